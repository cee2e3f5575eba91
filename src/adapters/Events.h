// What every adapter sends on the main session: client events by name, and
// single doubles into write-only definitions.
#pragma once

#include "host/Server.h"

#include <cstdint>
#include <string_view>

namespace tarvo::adapters {

// Sends a client event by its name; false when it could not be sent.
bool SendEvent(Server& server, std::string_view name, std::uint32_t data);
// Writes one double to a write-only definition; false when it failed.
bool WriteDefinition(Server& server, std::uint32_t definition, double value);

}  // namespace tarvo::adapters

// What the generic commands do to the simulator and to the aircraft's local
// variables. Every local-variable action needs the bridge in service and a
// slot the current aircraft filled; otherwise it does nothing.
#pragma once

#include "adapters/Events.h"
#include "adapters/Kit.h"
#include "adapters/Slots.h"
#include "adapters/generic/CommandTable.h"
#include "host/Server.h"
#include "sim/SessionState.h"

#include <cstdint>
#include <string_view>

namespace tarvo::adapters::generic {

// The kit's press, which the A320 family's handler shares.
using kit::kPressMilliseconds;
using kit::Press;

// A field of the last record received; records 0 to 4 are read as 32-bit integers.
std::int32_t StateValue(const Server& server, StateField state);
// The switch is on; the command asks it to be off, or the other way round.
bool Differs(const Server& server, StateField state, std::uint32_t value);

// The crew app's signed settings: a value above 50000 stands for -(value - 50000).
double SignedSetting(std::uint32_t value);

}  // namespace tarvo::adapters::generic

// What the Inibuilds commands and workers do to the aircraft's variables.
// A variable is reached through its slot at every use: a worker may outlive
// the aircraft it was started for.
#pragma once

#include "adapters/Slots.h"
#include "bridge/Registry.h"
#include "host/Server.h"

#include <string_view>

namespace tarvo::adapters::inibuilds {

inline bool IsA310(const Server& server) {
    return server.adapters.inibuilds.a310Flag;
}

// The A310's text of a command when the A310 is loaded, else the A300's.
inline std::string_view ForAircraft(const Server& server, std::string_view a300, std::string_view a310) {
    return IsA310(server) ? a310 : a300;
}

}  // namespace tarvo::adapters::inibuilds

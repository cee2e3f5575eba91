// The Asobo ATR 72-600: every cockpit action a write to one of its local
// variables, a few key events on the main session; radio frequencies and the
// transponder code are typed on the radio management panel's keypad.
#pragma once

#include "adapters/AircraftAdapter.h"
#include "bridge/Discovery.h"
#include "host/Server.h"

#include <cstdint>
#include <span>

namespace tarvo::adapters::atr {

// Fills the adapter table with the ATR's operations.
void Install(Server& server);
// Ends the running workers.
UnloadOperation Unload;

// Finds the aircraft's local variables (discovery thread).
void Discover(Server& server);
// The names discovery looks for, in the aircraft's order, each with its slot.
std::span<const bridge::WantedVariable> DiscoveryTable();

RunCommandOperation RunCommand;
QueryValueOperation QueryValue;
FillAutopilotStateOperation FillAutopilotState;
CountEngineStatesOperation CountEngineStates;

}  // namespace tarvo::adapters::atr

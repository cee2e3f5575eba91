// The PMDG 737: its own SDK link (data and control areas, "#N" events as mouse
// clicks), its local variables through the bridge, its own seven operations.
#pragma once

#include "adapters/AircraftAdapter.h"
#include "host/Server.h"

#include <cstdint>
#include <span>

namespace tarvo::adapters::pmdg737 {

// Connects the SDK link: 1 when ready or already connected, 0 when it stopped
// (an options file was just changed, no session, the data area refused).
int SetUp(Server& server);
// The catalogue's install: the set-up, then the table, whatever the set-up gave.
void Install(Server& server);

RunCommandOperation RunCommand;
QueryValueOperation QueryValue;
// Fills the panel words, then pumps the link once: that is how its data keeps coming.
FillAutopilotStateOperation FillAutopilotState;
CountEngineStatesOperation CountEngineStates;
UnloadOperation Unload;
SendTakeoffDataOperation SendTakeoffData;

// One CallDispatch on the link; a data record tells the crew app what changed.
void PumpLink(Server& server);

// Every event a command or worker can send, once each, ascending: the events
// the set-up maps.
std::span<const std::uint32_t> EventsSent();

// Finds the aircraft's local variables (discovery thread).
void Discover(Server& server);

}  // namespace tarvo::adapters::pmdg737

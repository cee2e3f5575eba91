// The generic adapter: the default aircraft, and the add-ons recognised by
// their ids and discovery flags (Fenix A320, FlyByWire A32NX, Asobo 747 and
// 787, Working Title CJ4, DC-6 and others without an adapter of their own).
#pragma once

#include "adapters/AircraftAdapter.h"
#include "host/Server.h"

#include <cstdint>

namespace tarvo::adapters::generic {

// Fills the table with the generic operations.
void InstallGenericAdapter(Server& server);

// The crew app's command set (Commands.cpp), a single value by query code
// (Queries.cpp), the panel and autopilot state for the snapshot record
// (State.cpp), and Unload, which ends the Fenix searches and closes its
// processes (other adapters reuse it).
TARVO_ADAPTER_OPERATIONS;
CountEngineStatesOperation CountEngineStates;
// The take-off data record; other adapters reuse it.
SendTakeoffDataOperation SendTakeoffData;

}  // namespace tarvo::adapters::generic

// The Maddog: no SDK area; its cockpit is read through the aircraft's local
// variables and operated with mouse events written into its panel event
// variables, always through the WASM bridge.
#pragma once

#include "adapters/AircraftAdapter.h"
#include "host/Server.h"

#include <cstdint>

namespace tarvo::adapters::maddog {

// Finds the aircraft's local variables (discovery thread).
void Discover(Server& server);

// Fills the table with the Maddog's operations.
void InstallMaddogAdapter(Server& server);

// The adapter's operations; each does nothing without a bridge in service.
// Unload stops the workers' writes, forgets the flap requests and steps.
TARVO_ADAPTER_OPERATIONS;
CountEngineStatesOperation CountEngineStates;
// A take-off data record of zeros: the aircraft offers none.
SendTakeoffDataOperation SendTakeoffData;

}  // namespace tarvo::adapters::maddog

// The PMDG 777: its own SDK link (data and control areas, "#N" events as mouse
// clicks), most of its cockpit state in local variables through the bridge,
// its own seven operations.
#pragma once

#include "adapters/pmdg/Aircraft.h"

namespace tarvo::adapters::pmdg777 {

// SetUp also makes the click event, and stops (0) when an options file was
// just changed or no session opened; a data record updates the remembered
// fields.
TARVO_PMDG_AIRCRAFT;

}  // namespace tarvo::adapters::pmdg777

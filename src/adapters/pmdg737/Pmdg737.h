// The PMDG 737: its own SDK link (data and control areas, "#N" events as mouse
// clicks), its local variables through the bridge, its own seven operations.
#pragma once

#include "adapters/pmdg/Aircraft.h"

namespace tarvo::adapters::pmdg737 {

// SetUp stops (0) when an options file was just changed, no session opened or
// the data area was refused; a data record tells the crew app what changed.
TARVO_PMDG_AIRCRAFT;

}  // namespace tarvo::adapters::pmdg737

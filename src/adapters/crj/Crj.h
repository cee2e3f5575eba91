// The Aerosoft CRJ: every cockpit action a write to one of its local
// variables, a few key events on the main session.
#pragma once

#include "adapters/LvarAircraft.h"

namespace tarvo::adapters::crj {

TARVO_LVAR_AIRCRAFT;

}  // namespace tarvo::adapters::crj

// The Asobo ATR 72-600: every cockpit action a write to one of its local
// variables, a few key events on the main session; radio frequencies and the
// transponder code are typed on the radio management panel's keypad.
#pragma once

#include "adapters/LvarAircraft.h"

namespace tarvo::adapters::atr {

TARVO_LVAR_AIRCRAFT;

}  // namespace tarvo::adapters::atr

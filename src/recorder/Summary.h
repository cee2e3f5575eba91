// What a flight recording says about the aircraft flown, as plain text: which
// aircraft were selected, the cockpit functions each one's discovery found
// and did not find, and the crew commands that did nothing because theirs was
// not found. A pilot's report ("the co-pilot did not switch the strobes on")
// is answered from it. docs/recorder.md shows how to read one.
#pragma once

#include "recorder/Reader.h"

#include <string>
#include <vector>

namespace tarvo::recorder {

// lines: every part of a recording as ReadRecording gives it, oldest part
// first, each with its header line.
std::string Summarize(const std::vector<Value>& lines);

}  // namespace tarvo::recorder

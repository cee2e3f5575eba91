// The in-process replay: the core runs again against ports that answer from
// a recording, and what it did that reaches the simulator or the crew app is
// compared with what the recording says it did.
#pragma once

#include "recorder/Reader.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tarvo::replay {

// A recording read from its files, oldest part first.
struct Recording {
    std::vector<recorder::Value> lines;
    // Why it could not be read (naming the file and the line); empty when it was.
    std::string error;
    // What the reader found worth saying (a cut last line, a dropped start).
    std::vector<std::string> notes;
    // The oldest part is the flight's first: the ring has not dropped its start.
    bool fromStart = true;
    // Where each file's lines begin in lines, to name a line by its file.
    std::vector<std::pair<std::string, std::size_t>> files;

    std::string Where(std::size_t index) const;
};

// path: the newest part (Tarvo81_Ldr.flight.jsonl); its older parts are read from beside it.
Recording Load(const std::string& path);

struct Outcome {
    bool matches = false;
    std::size_t calls = 0;       // calls that changed the simulator, alike in both
    std::size_t messages = 0;    // messages and records sent to the crew app, alike in both
    std::size_t outOfOrder = 0;  // steps let through the order gate out of the recorded order
    std::size_t passedOver = 0;  // recorded lines the core never came to
    // "replay matches: ..." or the first difference with the calls before it,
    // then anything else worth saying.
    std::string report;
};

Outcome Replay(const Recording& recording);

}  // namespace tarvo::replay

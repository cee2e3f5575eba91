// scripts/replay's program: replays a flight recording in-process and says
// whether the core did the same again, or prints its summary.
//   tarvo_replay RECORDING
//   tarvo_replay --summary RECORDING
#include "recorder/Summary.h"
#include "replay/Replay.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

int main(int argc, char** argv) {
    using namespace tarvo;
    bool summary = false;
    std::string path;
    for (int at = 1; at < argc; ++at) {
        const std::string_view arg = argv[at];
        if (arg == "--summary") {
            summary = true;
        } else if (path.empty() && !arg.starts_with("--")) {
            path = arg;
        } else {
            path.clear();
            break;
        }
    }
    if (path.empty()) {
        std::cerr << "usage: replay [--summary] RECORDING\n";
        return 2;
    }
    const replay::Recording recording = replay::Load(path);
    if (!recording.error.empty()) {
        std::cerr << "replay: " << recording.error << "\n";
        return 2;
    }
    if (summary) {
        for (const std::string& note : recording.notes) std::cout << "note: " << note << "\n";
        std::cout << recorder::Summarize(recording.lines);
        return 0;
    }
    if (!recording.fromStart) {
        for (const std::string& note : recording.notes) std::cerr << "note: " << note << "\n";
        std::cerr << "replay: a replay needs the flight from its start; --summary still reads what is left\n";
        return 2;
    }
    const replay::Outcome outcome = replay::Replay(recording);
    std::cout << outcome.report << std::flush;
    // Threads of the replay that did not end hold the server: leave without destroying it under them.
    std::_Exit(outcome.matches ? 0 : 1);
}

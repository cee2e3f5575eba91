// What the Inibuilds adapter keeps between commands: which of the two
// aircraft is loaded, and its worker threads.
#pragma once

#include "adapters/WorkerLifetime.h"

#include <atomic>
#include <cstdint>
#include <mutex>

namespace tarvo::adapters::inibuilds {

struct InibuildsState {
    // The loaded aircraft is the A310 (its own names were found), not the A300;
    // it picks the calculator code. Cleared at each discovery pass and at unload.
    std::atomic<bool> a310Flag{false};
    // The fire tests and transponder dials: unload ends them and waits for
    // them, so none writes into slots that the next aircraft fills.
    WorkerLifetime workers{.atShutdown = AtShutdown::WritesGoOn};
    // One transponder dialling at a time: two at once would mix their clicks.
    std::mutex transponderDial;
    // Dials that ran to their end, and the code the last of them left on the
    // knobs (under transponderDial): a dial that waited for another starts
    // from there, not from the code the simulator showed when it was asked for.
    std::atomic<std::uint32_t> dialsCompleted{0};
    std::int32_t lastDialledCode = 0;
};

}  // namespace tarvo::adapters::inibuilds

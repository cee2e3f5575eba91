// What the generic command set keeps between commands.
#pragma once

#include "adapters/WorkerLifetime.h"

#include <atomic>
#include <mutex>

namespace tarvo::adapters::generic {

struct CommandState {
    // A ground-services discovery started by the crew app runs.
    std::atomic<bool> groundServicesRunning{false};
    // Transponder codes typed into the Fenix's keypad follow each other: two
    // entries at once would mix their keys.
    std::mutex transponderEntry;
    // The workers serve whichever aircraft is loaded, so no unload ends them.
    // After shutdown a sequence's remaining steps still go out, without their
    // pauses, so no button is left held.
    WorkerLifetime workers{.unloadCheck = UnloadCheck::Never, .atShutdown = AtShutdown::WritesGoOn};
};

}  // namespace tarvo::adapters::generic

// Commands that run on worker threads of their own: they take seconds, and
// the main loop must not stop for that long.
#include "adapters/Kit.h"
#include "adapters/fenix/Sequences.h"
#include "adapters/generic/CommandActions.h"
#include "adapters/generic/CommandPrimitives.h"
#include "adapters/gsx/Gsx.h"
#include "bridge/WasmBridge.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <utility>

namespace tarvo::adapters::generic {
namespace {

constexpr std::uint32_t kClearPause = 700;
constexpr std::uint32_t kDigitPause = 300;
constexpr std::uint32_t kLargestTransponderCode = 9999;

// The Fenix's transponder keypad has the octal digits only.
constexpr Slot kTransponderKeys[] = {
    Slot::TransponderKey0, Slot::TransponderKey1, Slot::TransponderKey2, Slot::TransponderKey3,
    Slot::TransponderKey4, Slot::TransponderKey5, Slot::TransponderKey6, Slot::TransponderKey7,
};

void RunSequence(kit::WorkerSteps& steps, std::span<const SequenceStep> sequence) {
    // Once the server shuts down the remaining steps go without their pauses,
    // so no button is left held in the simulator.
    bool pausing = true;
    for (const SequenceStep& step : sequence) {
        steps.Set(step.slot, step.value);
        if (pausing && step.pauseAfter > 0) pausing = steps.Pause(step.pauseAfter);
    }
}

void TypeTransponderCode(kit::WorkerSteps& steps, std::uint32_t code) {
    Server& server = steps.server;
    // One entry at a time; a later one waits for this one to end.
    const std::lock_guard<std::mutex> entry(server.adapters.commands.transponderEntry);
    if (!steps.Live()) return;
    std::array<char, 8> digits{};
    std::snprintf(digits.data(), digits.size(), "%04u", static_cast<unsigned>(code));
    for (int clear = 0; clear < 4; ++clear) {
        Press(server, Slot::TransponderKeyClear);
        if (!steps.Pause(kClearPause)) return;
    }
    for (int i = 0; i < 4; ++i) {
        const int digit = digits[static_cast<std::size_t>(i)] - '0';
        if (digit < static_cast<int>(std::size(kTransponderKeys))) Press(server, kTransponderKeys[digit]);
        if (!steps.Pause(kDigitPause)) return;
        steps.Set(Slot::TransponderOperationSelector, 1.0);
        if (!steps.Pause(kDigitPause)) return;
        steps.Set(Slot::TransponderAltitudeReportingSwitch, 1.0);
    }
}

bool Start(Server& server, platform::ThreadPriority priority, std::function<void(kit::WorkerSteps&)> body,
           std::atomic<bool>* busy = nullptr) {
    return kit::StartWorker(server, server.adapters.commands.workers, priority, std::move(body), busy);
}

}  // namespace

void StartSequence(const Command& command, std::span<const SequenceStep> sequence) {
    Start(command.server, platform::ThreadPriority::Normal,
          [sequence](kit::WorkerSteps& steps) { RunSequence(steps, sequence); });
}

void StartTransponderEntry(const Command& command) {
    Server& server = command.server;
    if (!bridge::HasBridge(server)) return;
    if (command.value > kLargestTransponderCode) {
        server.log.Write("Transponder code " + std::to_string(command.value) + " has more than four digits");
        return;
    }
    // The code goes with its thread: a later command must not change an entry under way.
    const std::uint32_t code = command.value;
    Start(server, platform::ThreadPriority::Normal,
          [code](kit::WorkerSteps& steps) { TypeTransponderCode(steps, code); });
}

void StartOxygenMaskTest(const Command& command) {
    Server& server = command.server;
    if (!bridge::HasBridge(server)) return;
    Start(server, platform::ThreadPriority::AboveNormal,
          [](kit::WorkerSteps& steps) { fenix::TestFirstOfficerOxygenMask(steps.server); });
}

void StartGroundServicesDiscovery(const Command& command) {
    Server& server = command.server;
    AdapterState& adapters = server.adapters;
    if (adapters.groundServicesFound) return;
    // The flag is set before the thread exists, so that its own clearing cannot come first.
    Start(
        server, platform::ThreadPriority::Lowest, [](kit::WorkerSteps& steps) { gsx::Discover(steps.server); },
        &adapters.commands.groundServicesRunning);
}

}  // namespace tarvo::adapters::generic

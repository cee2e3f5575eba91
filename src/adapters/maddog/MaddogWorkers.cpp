#include "adapters/maddog/MaddogWorkers.h"

#include "adapters/Kit.h"
#include "adapters/maddog/Panel.h"
#include "base/Convert.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <span>
#include <utility>

namespace tarvo::adapters::maddog {
namespace {

using kit::WorkerSteps;

constexpr auto kPriority = platform::ThreadPriority::BelowNormal;

// Flap detents 1 to 5 as lever positions; other values are positions already.
constexpr std::int32_t kFlapDetents[] = {44, 60, 65, 83, 100};
constexpr std::int32_t kFlapLeverTop = 100;
// Nearer than this the lever is taken to be at the detent.
constexpr std::int32_t kFlapCloseEnough = 4;
constexpr std::uint32_t kFlapStepMilliseconds = 2000;
constexpr int kFlapStepsAtMost = 5;  // 10 s

// The engine-sync knob runs 0 to 100 in four positions.
constexpr std::int32_t kEngineSyncPositionWidth = 33;
constexpr std::int32_t kEngineSyncLastPosition = 3;
constexpr std::uint32_t kEngineSyncClickMilliseconds = 300;
constexpr Click kEngineSyncUp = Up(Panel::Overhead, 188);
constexpr Click kEngineSyncDown = Dn(Panel::Overhead, 188);

constexpr Click kFlapNotchOut = Dn(Panel::Pedestal, 4);
constexpr Click kFlapNotchIn = Up(Panel::Pedestal, 4);

struct TimedClick {
    Click click;
    std::uint32_t pauseAfter = 0;
};

constexpr TimedClick kFireTest[] = {
    {L(Panel::Fire, 3), 1500},
    {L(Panel::Fire, 4), 6000},
    {{Mouse::Middle, Panel::Fire, 5}, 1500},
    {{Mouse::MiddleRelease, Panel::Fire, 5}, 1000},
    {Rel(Panel::Fire, 3), 1500},
    {Rel(Panel::Fire, 4), 0},
};

constexpr TimedClick kClockChronograph[] = {
    {Dn(Panel::Cm1Clock, 1), 700},
    {Dn(Panel::Cm1Clock, 1), 700},
    {Up(Panel::Cm1Clock, 1), 0},
};

MaddogState& State(Server& server) {
    return server.adapters.maddog;
}

bool Start(Server& server, std::function<void(WorkerSteps&)> body) {
    return kit::StartWorker(server, State(server).workers, kPriority, std::move(body));
}

bool SendClick(WorkerSteps& steps, Click click) {
    return steps.Code(ClickCode(click).Text());
}

// Once the server shuts down the remaining clicks go without their pauses, so
// no button is left held in the simulator.
void RunTimedClicks(WorkerSteps& steps, std::span<const TimedClick> clicks) {
    bool pausing = true;
    for (const TimedClick& step : clicks) {
        if (!SendClick(steps, step.click)) return;
        if (pausing && step.pauseAfter > 0) pausing = steps.Pause(step.pauseAfter);
    }
}

void StartTimedClicks(Server& server, std::span<const TimedClick> clicks) {
    Start(server, [clicks](WorkerSteps& steps) { RunTimedClicks(steps, clicks); });
}

// The lever position to the nearest whole number, halves away from zero.
std::optional<std::int32_t> FlapLever(Server& server) {
    const std::optional<double> lever = ReadKnownSlot(server, Slot::FlapsLever);
    if (!lever) return std::nullopt;
    return TruncateToInt32(std::round(*lever));
}

// Asks the polls for one more notch, unless the last one has not been spent:
// with polls slower than the steps, piled-up notches would overshoot.
bool AskForFlapNotch(WorkerSteps& steps, bool out) {
    MaddogState& state = State(steps.server);
    const std::lock_guard<std::mutex> queue(state.queueLock);
    if (!steps.Loaded()) return false;
    if (state.extendSteps == 0 && state.retractSteps == 0) (out ? state.extendSteps : state.retractSteps) = 1;
    return true;
}

void MoveFlaps(WorkerSteps& steps, std::int32_t target) {
    std::optional<std::int32_t> lever = FlapLever(steps.server);
    // In 64 bits: the lever may read anything, down to the 32-bit minimum.
    if (!lever || std::abs(std::int64_t{target} - *lever) < kFlapCloseEnough) return;
    for (int step = 0; step < kFlapStepsAtMost && *lever != target; ++step) {
        if (!AskForFlapNotch(steps, target > *lever)) return;
        if (!steps.Pause(kFlapStepMilliseconds)) return;
        lever = FlapLever(steps.server);
        if (!lever) return;
    }
}

// Serves the requests until none is left, so none waits for a later command;
// each in the load it was asked for in.
void ServeFlapRequests(Server& server) {
    MaddogState& state = State(server);
    // Waits for an engine-sync movement, which is short, to end.
    const std::lock_guard<std::mutex> knob(state.knobLock);
    for (;;) {
        std::int32_t target = 0;
        std::uint32_t load = 0;
        {
            const std::lock_guard<std::mutex> queue(state.queueLock);
            if (state.flapRequests.empty() || !server.host.running) {
                state.flapRequests.clear();
                state.flapWorkerRunning = false;
                return;
            }
            target = state.flapRequests.front();
            state.flapRequests.pop_front();
            // Requests are emptied on unload, so those left belong to the current load.
            load = state.workers.generation;
        }
        WorkerSteps steps(server, state.workers, load);
        MoveFlaps(steps, target);
    }
}

// The knob's position 0 to 3; a reading beyond its travel counts as its
// nearest end, so the clicks stay within the knob's four positions.
std::optional<std::int32_t> EngineSyncPosition(Server& server) {
    const std::optional<std::int32_t> knob = ReadInt(server, Slot::EngineSyncSelector);
    if (!knob) return std::nullopt;
    return std::clamp(*knob / kEngineSyncPositionWidth, 0, kEngineSyncLastPosition);
}

void TurnEngineSyncKnob(WorkerSteps& steps, std::int32_t target) {
    const std::optional<std::int32_t> knob = EngineSyncPosition(steps.server);
    if (!knob) return;
    const std::int32_t position = *knob;
    const Click click = target > position ? kEngineSyncUp : kEngineSyncDown;
    for (std::int32_t n = std::abs(target - position); n > 0; --n) {
        if (!SendClick(steps, click) || !steps.Pause(kEngineSyncClickMilliseconds)) return;
    }
}

// Serves the knob until it has turned for the last request.
void ServeEngineSync(Server& server) {
    MaddogState& state = State(server);
    const std::lock_guard<std::mutex> knob(state.knobLock);
    for (;;) {
        std::int32_t target = 0;
        std::uint32_t seen = 0;
        std::uint32_t load = 0;
        {
            const std::lock_guard<std::mutex> queue(state.queueLock);
            // An unload while this worker waited for the knob served the
            // requests of the aircraft that has gone.
            if (state.engineSyncServed == state.engineSyncRequests || !server.host.running) {
                state.engineSyncWorkerRunning = false;
                return;
            }
            target = state.engineSyncTarget;
            seen = state.engineSyncRequests;
            load = state.workers.generation;
        }
        WorkerSteps steps(server, state.workers, load);
        TurnEngineSyncKnob(steps, target);
        const std::lock_guard<std::mutex> queue(state.queueLock);
        state.engineSyncServed = std::max(state.engineSyncServed, seen);
    }
}

bool TakeStep(std::atomic<std::int32_t>& steps) {
    std::int32_t left = steps;
    while (left > 0) {
        if (steps.compare_exchange_weak(left, left - 1)) return true;
    }
    return false;
}

}  // namespace

void QueueFlapDetent(Server& server, std::int32_t value) {
    const std::int32_t target = value >= 1 && value <= 5 ? kFlapDetents[value - 1] : value;
    // Anything else is no lever position; without the lever there is nothing to move toward.
    if (target < 0 || target > kFlapLeverTop || !ReadKnownSlot(server, Slot::FlapsLever)) return;
    MaddogState& state = State(server);
    bool start = false;
    {
        const std::lock_guard<std::mutex> queue(state.queueLock);
        state.flapRequests.push_back(target);
        start = !state.flapWorkerRunning;
        state.flapWorkerRunning = true;
    }
    if (start && !Start(server, [](WorkerSteps& steps) { ServeFlapRequests(steps.server); })) {
        const std::lock_guard<std::mutex> queue(state.queueLock);
        state.flapRequests.clear();
        state.flapWorkerRunning = false;
    }
}

void StartFireTest(Server& server) {
    StartTimedClicks(server, kFireTest);
}

void StartClockChronograph(Server& server) {
    StartTimedClicks(server, kClockChronograph);
}

void RequestEngineSync(Server& server, std::int32_t target) {
    if (target < 0 || target > kEngineSyncLastPosition) return;
    const std::optional<std::int32_t> position = EngineSyncPosition(server);
    if (!position) return;
    MaddogState& state = State(server);
    bool start = false;
    {
        const std::lock_guard<std::mutex> queue(state.queueLock);
        state.engineSyncTarget = target;
        ++state.engineSyncRequests;
        // A running worker takes the request when its turn ends; without one,
        // a knob already there needs nothing.
        if (!state.engineSyncWorkerRunning) {
            start = target != *position;
            if (!start) state.engineSyncServed = state.engineSyncRequests;
            state.engineSyncWorkerRunning = start;
        }
    }
    if (start && !Start(server, [](WorkerSteps& steps) { ServeEngineSync(steps.server); })) {
        const std::lock_guard<std::mutex> queue(state.queueLock);
        state.engineSyncServed = state.engineSyncRequests;
        state.engineSyncWorkerRunning = false;
    }
}

void SpendFlapStep(Server& server) {
    MaddogState& state = State(server);
    if (TakeStep(state.extendSteps)) {
        Send(server, kFlapNotchOut);
    } else if (TakeStep(state.retractSteps)) {
        Send(server, kFlapNotchIn);
    }
}

void StopWorkers(Server& server) {
    MaddogState& state = State(server);
    // The generation raised and the requests forgotten in one step under the
    // queue lock, under which a serving worker takes its next request and the
    // generation with it: no request of the aircraft gone runs in the new load.
    const std::lock_guard<std::mutex> queue(state.queueLock);
    kit::EndWorkers(state.workers);
    state.flapRequests.clear();
    state.engineSyncServed = state.engineSyncRequests;
    state.extendSteps = 0;
    state.retractSteps = 0;
}

}  // namespace tarvo::adapters::maddog

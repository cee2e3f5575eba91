#include "adapters/inibuilds/InibuildsWorkers.h"

#include "adapters/Kit.h"
#include "adapters/inibuilds/InibuildsActions.h"
#include "sim/SessionState.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <span>
#include <string>

namespace tarvo::adapters::inibuilds {
namespace {

using kit::WorkerSteps;

// ---- Fire tests ------------------------------------------------------------------------

// A test switch held on, then the pause before the next.
struct TestStep {
    Slot test;
    std::uint32_t hold;
    std::uint32_t pauseAfter;
};

constexpr std::uint32_t kSquibTest = 3000;
constexpr std::uint32_t kLoopTest = 6000;

// clang-format off
constexpr TestStep kEngine1Test[] = {{Slot::Engine1SquibTestButton, kSquibTest, 1500}, {Slot::Engine1FireTestButton, kLoopTest, 0}};
constexpr TestStep kEngine2Test[] = {{Slot::Engine2SquibTestButton, kSquibTest, 1500}, {Slot::Engine2FireTestButton, kLoopTest, 0}};
constexpr TestStep kApuTest[] =     {{Slot::ApuSquibTestButton,     kSquibTest, 1500}, {Slot::ApuFireTestButton,     kLoopTest, 0}};
constexpr TestStep kBothEnginesTest[] = {
    {Slot::Engine1SquibTestButton, kSquibTest, 1000}, {Slot::Engine1FireTestButton, kLoopTest, 1000},
    {Slot::Engine2SquibTestButton, kSquibTest, 1000}, {Slot::Engine2FireTestButton, kLoopTest, 0},
};
// clang-format on

void RunFireTest(WorkerSteps& steps, std::span<const TestStep> tests) {
    for (const TestStep& step : tests) {
        if (!steps.Set(step.test, 1.0)) return;
        const bool held = steps.Pause(step.hold);
        // A stopped test still lets its switch go.
        steps.LetGo(step.test, 0.0);
        if (!held || !steps.Pause(step.pauseAfter)) return;
    }
}

// ---- Transponder -----------------------------------------------------------------------

constexpr std::int32_t kLargestCode = 7777;
constexpr std::uint32_t kClickPause = 350;
constexpr std::uint32_t kBetweenKnobs = 1500;
constexpr std::uint32_t kTcasPause = 300;

// The code's two digit pairs as counts of knob clicks from 00: each knob turns
// through the octal digits, 8 clicks for each ten.
struct KnobPositions {
    std::int32_t outer;
    std::int32_t inner;
};

std::optional<KnobPositions> Positions(std::int32_t code) {
    if (!IsSquawkCode(code)) return std::nullopt;
    const std::int32_t d[] = {code / 1000, code / 100 % 10, code / 10 % 10, code % 10};
    return KnobPositions{d[0] * 8 + d[1], d[2] * 8 + d[3]};
}

struct Knob {
    std::string_view clockwise;
    std::string_view anticlockwise;
};
constexpr Knob kOuterKnob{"TRANSPONDER_OUTER_KNOB_TURNED_CLOCKWISE", "TRANSPONDER_OUTER_KNOB_TURNED_ANTICLOCKWISE"};
constexpr Knob kInnerKnob{"TRANSPONDER_INNER_KNOB_TURNED_CLOCKWISE", "TRANSPONDER_INNER_KNOB_TURNED_ANTICLOCKWISE"};

// False when the worker should stop.
bool Turn(WorkerSteps& steps, const Knob& knob, std::int32_t clicks) {
    const std::string_view name = clicks > 0 ? knob.clockwise : knob.anticlockwise;
    for (std::int32_t i = 0; i < std::abs(clicks); ++i) {
        const std::string prefix = IsA310(steps.server) ? "A310_" : "INI_";
        if (!steps.Code("1 (>L:" + prefix + std::string(name) + ")") || !steps.Pause(kClickPause)) return false;
    }
    return true;
}

// Autopilot record field: the code the transponder shows.
constexpr std::size_t kTransponderCode = 13;

// shown: the code the simulator showed when the dial was asked for (the
// records belong to the main thread); completed: the dials ended by then.
void DialTransponder(WorkerSteps& steps, std::int32_t shown, std::uint32_t completed, std::int32_t code) {
    InibuildsState& state = steps.server.adapters.inibuilds;
    const std::lock_guard<std::mutex> dial(state.transponderDial);
    // Waited for another dial: the adapter may have been unloaded meanwhile.
    if (!steps.Live()) return;
    if (state.dialsCompleted != completed) shown = state.lastDialledCode;
    const auto from = Positions(shown);
    const auto to = Positions(code);
    if (!from || !to) {
        steps.server.log.Write("Transponder shows code " + std::to_string(shown) + ", which cannot be dialled from");
        return;
    }
    if (!Turn(steps, kOuterKnob, to->outer - from->outer) || !steps.Pause(kBetweenKnobs) ||
        !Turn(steps, kInnerKnob, to->inner - from->inner)) {
        return;
    }
    state.lastDialledCode = code;
    ++state.dialsCompleted;
    (void)(steps.Pause(kTcasPause) && steps.Set(Slot::TransponderModeSelector, 2.0) && steps.Pause(kTcasPause) &&
           steps.Set(Slot::TcasAltitudeSourceSelector, 1.0));
}

void Start(Server& server, platform::ThreadPriority priority, std::function<void(WorkerSteps&)> body) {
    kit::StartWorker(server, server.adapters.inibuilds.workers, priority, std::move(body));
}

}  // namespace

void StartFireTest(Server& server, FireTest test) {
    std::span<const TestStep> steps;
    platform::ThreadPriority priority = platform::ThreadPriority::Normal;
    switch (test) {
        case FireTest::Engine1:
            steps = kEngine1Test;
            break;
        case FireTest::Engine2:
            steps = kEngine2Test;
            break;
        case FireTest::Apu:
            steps = kApuTest;
            break;
        case FireTest::BothEngines:
            steps = kBothEnginesTest;
            priority = platform::ThreadPriority::Lowest;
            break;
    }
    Start(server, priority, [steps](WorkerSteps& worker) { RunFireTest(worker, steps); });
}

bool IsSquawkCode(std::int32_t code) {
    if (code < 0 || code > kLargestCode) return false;
    for (std::int32_t rest = code; rest > 0; rest /= 10) {
        if (rest % 10 > 7) return false;
    }
    return true;
}

void StartTransponderDial(Server& server, std::int32_t code) {
    const std::int32_t shown = server.session.records[sim::kAutopilotRecord].Int32(kTransponderCode);
    const std::uint32_t completed = server.adapters.inibuilds.dialsCompleted;
    // The code goes with its thread: a later dial must not change one under way.
    Start(server, platform::ThreadPriority::BelowNormal,
          [shown, completed, code](WorkerSteps& steps) { DialTransponder(steps, shown, completed, code); });
}

}  // namespace tarvo::adapters::inibuilds

#include "adapters/Kit.h"
#include "adapters/Selection.h"
#include "adapters/maddog/Maddog.h"
#include "adapters/maddog/MaddogWorkers.h"
#include "adapters/maddog/Panel.h"
#include "base/Convert.h"
#include "bridge/WasmBridge.h"
#include "protocol/Send.h"
#include "sim/SessionState.h"

#include <optional>

namespace tarvo::adapters::maddog {
namespace {

// Autopilot flags of snapshot word 28 the kit does not name.
constexpr std::int32_t kVerticalSpeedMode = 0x2;
constexpr std::int32_t kOtherPitchMode = 0x2000;

// The autopilot's switches and buttons, each a flag while above 0.
constexpr kit::FlagLight kAutopilotSwitches[] = {
    {Slot::FgcpAutopilotSwitch, link::kAutopilotEngaged},
    {Slot::CaptainFlightDirectorSwitch, link::kFlightDirector},
    {Slot::FirstOfficerFlightDirectorSwitch, link::kFirstOfficerFlightDirector},
    {Slot::FgcpAutothrottleSwitch, link::kAutothrottle},
    {Slot::FgcpHeadingButton, link::kHeadingLock},
    {Slot::FgcpAltitudeHoldButton, link::kAltitudeLock},
};

// The flap lever (0 to 100) as the crew app's 0 to 16384.
constexpr double kFlapsLeverScale = 163.84;

// Engine record field: engine i's throttle lever at base + i.
constexpr std::size_t kThrottle = 12;

std::int32_t AutopilotFlags(Server& server) {
    std::int32_t flags = kit::LitFlags(server, kAutopilotSwitches);
    const std::optional<std::int32_t> pitchMode = ReadInt(server, Slot::FgcpVerticalSpeedButton);
    if (pitchMode == 1) flags |= kVerticalSpeedMode;
    if (pitchMode == 2) flags |= kOtherPitchMode;
    return flags;
}

// The lever runs 0 to 16383: the generic thresholds, not a fraction.
kit::Thrust ThrustOf(Server& server, std::int32_t engine) {
    return kit::ThrustOfLever(
        server.session.records[sim::kEngineRecord].Int32(kThrottle + static_cast<std::size_t>(engine)));
}

}  // namespace

void InstallMaddogAdapter(Server& server) {
    server.adapters.table = {RunCommand,      QueryValue, FillAutopilotState, CountEngineStates,
                             ForwardSimEvent, Unload,     SendTakeoffData};
}

void FillAutopilotState(Server& server, link::SnapshotRecord& record) {
    auto& w = record.words;
    // The Maddog's own lamps fill the shared lamp slots. Without a bridge the
    // word is 0: left as the flight record's altitude target it would read as lamps.
    w[link::kWordMasterLamps] = kit::MasterLampWord(server);
    if (!bridge::HasBridge(server)) return;
    kit::WordFromSlot(server, record, link::kWordSpeedTarget, Slot::FgcpSpeedTargetValue);
    kit::WordFromSlot(server, record, link::kWordHeadingTarget, Slot::FgcpHeadingTargetValue);
    kit::WordFromSlot(server, record, link::kWordAltitudeTarget, Slot::FgcpAltitudeTargetValue);
    // Only where the aircraft has the lever: otherwise the word keeps what the
    // simulator sent rather than becoming 0.
    if (const std::optional<double> lever = ReadKnownSlot(server, Slot::FlapsLever)) {
        w[link::kWordFlapsHandle] = TruncateToInt32(kFlapsLeverScale * *lever);
    }
    w[link::kWordAutopilotFlags] |= AutopilotFlags(server);
    SpendFlapStep(server);
}

void CountEngineStates(Server& server, link::SnapshotRecord& record, std::int32_t& running, std::int32_t& starting,
                       std::int32_t& takeoffPower, std::int32_t& reverse) {
    kit::CountTwoEngines(server, record, running, starting, takeoffPower, reverse, ThrustOf,
                         record.words[link::kWordNumberOfEngines]);
}

void Unload(Server& server) {
    StopWorkers(server);
}

void SendTakeoffData(Server& server, WindowId crewWindow, WindowId linkWindow) {
    if (!bridge::HasBridge(server)) return;
    link::SendTakeoffRecord(server, crewWindow, linkWindow, link::TakeoffDataRecord{});
}

}  // namespace tarvo::adapters::maddog

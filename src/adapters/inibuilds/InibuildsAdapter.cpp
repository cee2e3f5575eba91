// The Inibuilds adapter's table, its unload, and what it reports in the
// snapshot and the take-off data.
#include "adapters/Kit.h"
#include "adapters/Selection.h"
#include "adapters/generic/GenericAdapter.h"
#include "adapters/inibuilds/Inibuilds.h"
#include "adapters/inibuilds/InibuildsActions.h"
#include "protocol/Send.h"

namespace tarvo::adapters::inibuilds {
namespace {

using kit::Above0;
using kit::Truncated;

// Autopilot flags of snapshot word 28 besides the kit's.
// Word 37 besides the master lamps.
constexpr std::int32_t kFmsMessage = 0x100;

// The aircraft names no variables for the other two lamps (0x2000 and the
// speed bit 0x2), so they stay clear.
constexpr kit::FlagLight kModeLights[] = {
    {Slot::HeadingSelectLight, link::kHeadingLock},
    {Slot::AltitudeHoldModeState, link::kAltitudeLock},
    {Slot::FlightLevelChangeModeState, link::kLevelChange},
    {Slot::ApproachLight, link::kApproachHold},
};

std::int32_t AutopilotFlags(Server& server) {
    std::int32_t flags = 0;
    if (Above0(server, Slot::Autopilot1Light) || Above0(server, Slot::Autopilot2Light))
        flags |= link::kAutopilotEngaged;
    const bool firstOfficer = Above0(server, Slot::Efis2FlightDirectorButton);
    if (Above0(server, Slot::Efis1FlightDirectorButton) || firstOfficer) flags |= link::kFlightDirector;
    if (firstOfficer) flags |= link::kFirstOfficerFlightDirector;
    if ((flags & (link::kAutopilotEngaged | link::kFlightDirector)) != 0) flags |= kit::LitFlags(server, kModeLights);
    if (Above0(server, Slot::AutothrustLight)) flags |= link::kAutothrottle;
    return flags;
}

}  // namespace

void InstallInibuildsAdapter(Server& server) {
    // Engines are counted as for any aircraft: each its own record, take-off
    // power from a lever above 12000, at most four engines.
    server.adapters.table = {RunCommand,      QueryValue, FillAutopilotState, generic::CountEngineStates,
                             ForwardSimEvent, Unload,     SendTakeoffData};
}

void FillAutopilotState(Server& server, link::SnapshotRecord& record) {
    auto& w = record.words;
    if (!bridge::HasBridge(server)) {
        // Left as the flight record's altitude target, word 37 would read as lamps
        // (5000 ft is the FMS message bit).
        w[link::kWordMasterLamps] = 0;
        return;
    }
    w[link::kWordAutopilotFlags] = AutopilotFlags(server);
    // A dial the aircraft has replaces the simulator's target; otherwise the word keeps it.
    kit::WordFromSlot(server, record, link::kWordSpeedTarget, Slot::AirspeedDialValue);
    kit::WordFromSlot(server, record, link::kWordHeadingTarget, Slot::HeadingDialValue);
    kit::WordFromSlot(server, record, link::kWordAltitudeTarget, Slot::AltitudeDialValue);
    w[link::kWordMasterLamps] =
        kit::MasterLampWord(server) | (Above0(server, Slot::Fms1MessageLight) ? kFmsMessage : 0);
}

void SendTakeoffData(Server& server, WindowId crewWindow, WindowId linkWindow) {
    if (!bridge::HasBridge(server)) return;
    link::TakeoffDataRecord record;
    record.words[link::kTakeoffV1] = Truncated(server, Slot::TakeoffV1SpeedValue);
    record.words[link::kTakeoffVr] = Truncated(server, Slot::TakeoffVrSpeedValue);
    record.words[link::kTakeoffV2] = Truncated(server, Slot::TakeoffV2SpeedValue);
    record.words[link::kTakeoffTransitionAltitude] = Truncated(server, Slot::TransitionAltitudeValue);
    record.words[link::kTakeoffFlexTemperature] = Truncated(server, Slot::TakeoffFlexTemperatureValue);
    link::SendTakeoffRecord(server, crewWindow, linkWindow, record);
}

void Unload(Server& server) {
    kit::EndWorkersAndWait(server, server.adapters.inibuilds.workers);
    server.adapters.inibuilds.a310Flag = false;
}

}  // namespace tarvo::adapters::inibuilds

// The CRJ's single values, panel state and engine counts.
#include "adapters/Kit.h"
#include "adapters/crj/Crj.h"
#include "adapters/generic/GenericAdapter.h"
#include "base/Convert.h"
#include "bridge/WasmBridge.h"
#include "protocol/Records.h"

#include <algorithm>

namespace tarvo::adapters::crj {
namespace {

using namespace kit;
using Kind = RecordField::Kind;

constexpr double kDoorOpenAbove = 50.0;
constexpr std::int32_t kLeverIdle = 400;
constexpr std::size_t kWordSpoilersHandle = 22;
constexpr std::size_t kFlightDirector1 = 0;  // autopilot record: AUTOPILOT FLIGHT DIRECTOR ACTIVE:1

// 1.0 when the variable truncates to 0; a variable the aircraft does not have
// answers nothing rather than reading as 0.
void AnswerIfZero(Server& server, link::ValueQuery& query, Slot slot) {
    if (IsSlotKnown(server, slot)) Answer1If(query, Truncated(server, slot) == 0);
}

double SpoilerPosition(Server& server) {
    return kLeverFull * ReadSlot(server, Slot::SpoilerLeverValue) / 100.0;
}

// clang-format off
constexpr QueryRow kOwnRows[] = {
    Lvar(10, Slot::OverheadPanelLightKnob),
    Lvar(11, Slot::StrobeLightSwitch),
    Lvar(107, Slot::HeadingTargetValue),
    Lvar(109, Slot::AltitudeTargetValue),
    Lvar(116, Slot::SpeedTargetValue),
    Lvar(364, Slot::Battery1Switch),
    Lvar(368, Slot::BeaconLightSwitch),
    Lvar(563, Slot::Engine1StartLight),
    Lvar(573, Slot::Engine2StartLight),
    Lvar(615, Slot::CaptainDecisionHeightValue),
    Lvar(783, Slot::ElevatorTrimValue),
    Lvar(883, Slot::Engine1AntiIceSwitch),
    Lvar(884, Slot::Engine2AntiIceSwitch),
    Lvar(891, Slot::FuelLeftTankPump1Switch),
    Lvar(892, Slot::FuelRightTankPump1Switch),
    Lvar(921, Slot::DomeLightSwitch),
    Lvar(960, Slot::ContinuousIgnitionLight),
    Lvar(979, Slot::ApuGeneratorSwitch),
    Lvar(989, Slot::SeatbeltSignSwitch),
    Lvar(1034, Slot::Autopilot2Light),
    Lvar(1044, Slot::ContinuousIgnitionLight),
    Lvar(1056, Slot::ExternalPowerInUseState),
    Lvar(1066, Slot::AutoTransfer1Switch),
    Lvar(1067, Slot::AutoTransfer2Switch),
    Lvar(1072, Slot::DcServiceSwitch),
    Lvar(1088, Slot::WindshieldHeatLeftSwitch),
    Lvar(1089, Slot::WindshieldHeatLeftSwitch),
    Lvar(1090, Slot::WindshieldHeatRightSwitch),
    Lvar(1091, Slot::WindshieldHeatRightSwitch),
    Lvar(1095, Slot::HydraulicShutoffValve1Switch),
    Lvar(1096, Slot::AcEssFeedSwitch),
    Lvar(1105, Slot::StabTrim1Button),
    Lvar(1106, Slot::StabTrim2Button),
    Lvar(1141, Slot::BleedValvesSwitch),
    Lvar(1142, Slot::BleedValvesSwitch),
    Lvar(1149, Slot::CabinFansSwitch),
    Lvar(1150, Slot::CabinFansSwitch),
    Lvar(1161, Slot::EmergencyExitLightSwitch),
    Lvar(1197, Slot::Baro1UnitSelector),
    Lvar(1263, Slot::CaptainWiperSelector),
    Lvar(1264, Slot::FirstOfficerWiperSelector),
    Lvar(1280, Slot::EmergencyFlapSwitch),
    Lvar(1330, Slot::AftCargoDoorPositionValue),
    Lvar(1332, Slot::AftCargoDoorPositionValue),
    Lvar(1333, Slot::AftCargoDoorPositionValue),
    Lvar(1353, Slot::HydraulicShutoffValve1Cover),
    Lvar(1354, Slot::HydraulicShutoffValve2Cover),
    Lvar(1413, Slot::WeatherRadarModeSelector),
    Lvar(1416, Slot::Display1FormatValue),
    Lvar(1529, Slot::BleedValvesSwitch),
    Lvar(1556, Slot::FuelTransferLeftSwitch),
    Lvar(1557, Slot::FuelTransferRightSwitch),
    Lvar(1558, Slot::FuelTransferOverrideSwitch),
    Lvar(1580, Slot::HydraulicPump1Selector),
    Lvar(1581, Slot::HydraulicPump2Selector),
    Lvar(1582, Slot::HydraulicPump3ASelector),
    Lvar(1583, Slot::HydraulicPump3BSelector),
    Lvar(1627, Slot::ThrustReverser1ModeSwitch),
    Lvar(1628, Slot::ThrustReverser2ModeSwitch),
    Lvar(1707, Slot::CrossBleedSelector),
    Lvar(1759, Slot::Display2FormatValue),

    Computed(325, [](Server& server, link::ValueQuery& query) { kit::WriteDouble(query, SpoilerPosition(server)); }),
    Computed(308, [](Server& server, link::ValueQuery& query) {
        kit::WriteInt32(query, Truncated(server, Slot::FuelGravityFlowSwitch));
    }),
    Computed(1415, [](Server& server, link::ValueQuery& query) {
        kit::WriteDouble(query, kit::RangeIndex(ReadSlot(server, Slot::Display1RangeValue)));
    }),
    Computed(1758, [](Server& server, link::ValueQuery& query) {
        kit::WriteDouble(query, kit::RangeIndex(ReadSlot(server, Slot::Display2RangeValue)));
    }),
    Computed(13, [](Server& server, link::ValueQuery& query) {
        Answer1If(query, Above0(server, Slot::ProbeWindowHeatSwitch) || ReadSlot(server, Slot::ProbeHeatRightSwitch) != 0.0);
    }),
    Computed(14, [](Server& server, link::ValueQuery& query) {
        Answer1If(query, Above0(server, Slot::LandingLightLeftSwitch) || Above0(server, Slot::LandingLightRightSwitch) ||
                             Above0(server, Slot::LandingLightNoseSwitch));
    }),
    Computed(560, [](Server& server, link::ValueQuery& query) {
        Answer1If(query, Truncated(server, Slot::ThrustLever1Value) == kLeverIdle);
    }),
    Computed(570, [](Server& server, link::ValueQuery& query) {
        Answer1If(query, Truncated(server, Slot::ThrustLever2Value) == kLeverIdle);
    }),
    Computed(876, [](Server& server, link::ValueQuery& query) {
        Answer1If(query, Above0(server, Slot::AudioVhf1ReceiveSwitch) && Above0(server, Slot::AudioVhf2ReceiveSwitch));
    }),
    Computed(1040, [](Server& server, link::ValueQuery& query) {
        Answer1If(query, Truncated(server, Slot::YawDamper1State) == 1);
    }),
    Computed(1041, [](Server& server, link::ValueQuery& query) {
        Answer1If(query, Truncated(server, Slot::YawDamper2State) == 1);
    }),
    Computed(1051, [](Server& server, link::ValueQuery& query) {
        Answer1If(query, Above0(server, Slot::ApuStartAvailLight) || Above0(server, Slot::ApuStartOnLight));
    }),
    Computed(1053, [](Server& server, link::ValueQuery& query) {
        Answer1If(query, Above0(server, Slot::ApuStartAvailLight) || Above0(server, Slot::ApuStartOnLight));
    }),
    Computed(1140, [](Server& server, link::ValueQuery& query) {
        Answer1If(query, ReadSlot(server, Slot::BleedValvesSwitch) == 1.0);
    }),
    Computed(1228, [](Server& server, link::ValueQuery& query) {
        AnswerIfZero(server, query, Slot::BleedIsolationSwitch);
    }),
    Computed(1274, [](Server& server, link::ValueQuery& query) {
        Answer1If(query, Above0(server, Slot::ExternalPowerAvailableState) ||
                             Above0(server, Slot::ExternalPowerInUseState));
    }),
    Computed(1328, [](Server& server, link::ValueQuery& query) {
        Answer1If(query, ReadSlot(server, Slot::MainDoorPositionValue) > kDoorOpenAbove);
    }),
    Computed(1329, [](Server& server, link::ValueQuery& query) {
        Answer1If(query, ReadSlot(server, Slot::ServiceDoorPositionValue) > kDoorOpenAbove);
    }),
    Computed(1334, [](Server& server, link::ValueQuery& query) {
        Answer1If(query, ReadSlot(server, Slot::ForwardCargoDoorPositionValue) > kDoorOpenAbove);
    }),
    Computed(1335, [](Server& server, link::ValueQuery& query) {
        Answer1If(query, ReadSlot(server, Slot::AftCargoDoorPositionValue) > kDoorOpenAbove);
    }),
    Computed(1578, [](Server& server, link::ValueQuery& query) {
        AnswerIfZero(server, query, Slot::MachTrimInoperativeLight);
    }),
    Computed(953, [](Server& server, link::ValueQuery& query) {
        Answer1If(query, ReadSlot(server, Slot::MainDoorPositionValue) > kDoorOpenAbove);
    }),
    Zero(320), Zero(321), Zero(868), Zero(1331),
    // Functions the CRJ has no variable for: what an empty slot reads. 1544
    // answers only from 201 up, so never.
    Zero(1054), Zero(1073), Zero(1099), Zero(1357), Zero(1545),

    State(105, sim::kAutopilotRecord, 11),   // AUTOPILOT NAV1 LOCK
    State(114, sim::kSystemsRecord, 8),      // AUTOPILOT YAW DAMPER
    State(120, sim::kFlightRecord, 31),      // AUTOPILOT VERTICAL HOLD VAR
    State(123, sim::kAutopilotRecord, 2),    // AUTOPILOT THROTTLE ARM
    State(323, sim::kSystemsRecord, 3),      // BRAKE PARKING POSITION
    State(975, sim::kSystemsRecord, 26),     // APU PCT RPM
    State(976, sim::kSystemsRecord, 27),     // APU PCT STARTER
    State(792, sim::kAutopilotRecord, 0),    // AUTOPILOT FLIGHT DIRECTOR ACTIVE:1
    State(1036, sim::kAutopilotRecord, 0),   // AUTOPILOT FLIGHT DIRECTOR ACTIVE:1
    State(1115, sim::kEngineRecord, 20),     // FUELSYSTEM VALVE SWITCH:1
    State(1116, sim::kEngineRecord, 23),     // FUELSYSTEM VALVE SWITCH:4
    State(1275, sim::kSystemsRecord, 29),    // APU GENERATOR SWITCH:1
    State(1276, sim::kSystemsRecord, 30),    // APU GENERATOR SWITCH:2
};
// clang-format on
constexpr auto kRows = Joined(kOwnRows, kLvarAircraftQueries);

static_assert(kit::EveryQueryCodeOnce(kRows), "a query code belongs to one row");

constexpr kit::FlagLight kAutopilotLights[] = {
    {Slot::Autopilot1Light, link::kAutopilotEngaged},
    {Slot::Autopilot2Light, link::kAutopilotEngaged},
};

kit::Thrust ThrustOf(Server& server, std::int32_t engine) {
    constexpr std::size_t kThrottle = 12;  // engine record: GENERAL ENG THROTTLE LEVER POSITION:1 to :4
    return kit::ThrustOfLever(server.session.records[sim::kEngineRecord].Int32(kThrottle + engine));
}

}  // namespace

void QueryValue(Server& server, link::ValueQuery& query) {
    if (!bridge::HasBridge(server)) return;
    kit::AnswerQuery(server, kRows, generic::QueryValue, query);
}

void FillAutopilotState(Server& server, link::SnapshotRecord& record) {
    auto& w = record.words;
    kit::WordFromSlot(server, record, link::kWordSpeedTarget, Slot::SpeedTargetValue);
    kit::WordFromSlot(server, record, link::kWordHeadingTarget, Slot::HeadingTargetValue);
    kit::WordFromSlot(server, record, link::kWordAltitudeTarget, Slot::AltitudeTargetValue);
    kit::WordFromSlot(server, record, link::kWordFlapsHandle, Slot::FlapsLeverValue);
    if (IsSlotKnown(server, Slot::SpoilerLeverValue)) w[kWordSpoilersHandle] = TruncateToInt32(SpoilerPosition(server));

    std::int32_t flags = kit::LitFlags(server, kAutopilotLights);
    if (server.session.records[sim::kAutopilotRecord].Int32(kFlightDirector1) != 0) flags |= link::kFlightDirector;
    if ((flags & (link::kAutopilotEngaged | link::kFlightDirector)) != 0)
        flags |= kit::LitFlags(server, kit::kModeLights);
    w[link::kWordAutopilotFlags] |= flags;
    // Whole: the flight record's altitude target must not read as lamps.
    w[link::kWordMasterLamps] = kit::MasterLampWord(server);
}

void CountEngineStates(Server& server, link::SnapshotRecord& record, std::int32_t& running, std::int32_t& starting,
                       std::int32_t& takeoffPower, std::int32_t& reverse) {
    kit::CountTwoEngines(server, record, running, starting, takeoffPower, reverse, ThrustOf);
}

}  // namespace tarvo::adapters::crj

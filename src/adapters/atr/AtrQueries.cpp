// The ATR's single values, panel state and engine counts.
#include "adapters/Kit.h"
#include "adapters/atr/Atr.h"
#include "adapters/generic/GenericAdapter.h"
#include "base/Convert.h"
#include "bridge/WasmBridge.h"
#include "protocol/Records.h"

#include <algorithm>
#include <initializer_list>

namespace tarvo::adapters::atr {
namespace {

using namespace kit;
using Kind = RecordField::Kind;

constexpr double kConditionLeverFuel = 1.0;
constexpr double kTakeoffPowerLever = 40.0;    // above
constexpr double kReversePowerLever = -300.0;  // below
constexpr double kGreenDotAbove = 200.0;

// A computed answer is given only when the aircraft has every variable it
// reads: a variable never found reads 0.0, which would answer for it.
bool Known(Server& server, std::initializer_list<Slot> slots) {
    return std::all_of(slots.begin(), slots.end(), [&server](Slot slot) { return IsSlotKnown(server, slot); });
}
void Wiper(Server& server, link::ValueQuery& query, Slot wiper) {
    if (!Known(server, {wiper})) return;
    const std::int32_t position = Truncated(server, wiper);
    kit::WriteDouble(query, position == 0 ? 2.0 : position == 1 ? 1.0 : 0.0);
}

void ConditionLever(Server& server, link::ValueQuery& query, Slot lever) {
    if (!Known(server, {lever})) return;
    kit::WriteDouble(query, ReadSlot(server, lever) >= kConditionLeverFuel ? kLeverFull : 0.0);
}

void Range(Server& server, link::ValueQuery& query, Slot range) {
    if (Known(server, {range})) kit::WriteDouble(query, kit::RangeIndex(ReadSlot(server, range)));
}

// clang-format off
constexpr QueryRow kOwnRows[] = {
    Generic(700), Generic(708),

    Lvar(105, Slot::AtrNavModeState),
    Lvar(109, Slot::AtrSelectedAltitudeValue),
    Lvar(114, Slot::AtrYawDamperState),
    Lvar(1040, Slot::AtrYawDamperState),
    Lvar(120, Slot::AtrPitchWheelValue),
    Lvar(563, Slot::AtrEngine1StartLight),
    Lvar(1311, Slot::AtrEngine1StartLight),
    Lvar(573, Slot::AtrEngine2StartLight),
    Lvar(1312, Slot::AtrEngine2StartLight),
    Lvar(615, Slot::AtrDecisionHeight1Value),
    Lvar(783, Slot::AtrTrimIndicatorValue),
    Lvar(792, Slot::Efis1FlightDirectorLight),
    Lvar(1036, Slot::Efis2FlightDirectorLight),
    Lvar(868, Slot::AtrPassengerDoorState),
    Lvar(953, Slot::AtrPassengerDoorState),
    Lvar(1328, Slot::AtrPassengerDoorState),
    Lvar(1330, Slot::AtrPassengerDoorState),
    Lvar(1331, Slot::AtrServiceDoorState),
    Lvar(1334, Slot::AtrCargoDoorState),
    Lvar(960, Slot::EngineModeSelector),
    Lvar(1044, Slot::EngineModeSelector),
    Lvar(989, Slot::AtrOverheadSeatbeltLight),
    Lvar(1056, Slot::AtrGroundPowerInUseLight),
    Lvar(1072, Slot::AtrDcServiceUtilitySwitch),
    Lvar(1088, Slot::AtrSideWindowHeatSwitch),
    Lvar(1091, Slot::AtrSideWindowHeatSwitch),
    Lvar(1089, Slot::AtrWindshieldHeatLeftSwitch),
    Lvar(1090, Slot::AtrWindshieldHeatRightSwitch),
    Lvar(1095, Slot::AtrHydraulicBluePumpSwitch),
    Lvar(1096, Slot::AtrHydraulicGreenPumpSwitch),
    Lvar(1101, Slot::AtrHydraulicAuxPumpSwitch),
    Lvar(1105, Slot::AtrStabTrimChannel1Switch),
    Lvar(1106, Slot::AtrStabTrimChannel2Switch),
    Lvar(1117, Slot::AtrEec1Switch),
    Lvar(1118, Slot::AtrEec2Switch),
    Lvar(1141, Slot::Engine1BleedSwitch),
    Lvar(1142, Slot::Engine2BleedSwitch),
    Lvar(1149, Slot::AtrRecirculationFan1Switch),
    Lvar(1150, Slot::AtrRecirculationFan1Switch),
    Lvar(1161, Slot::AtrEmergencyLightSwitch),
    Lvar(1165, Slot::AtrProbeHeatStandbySwitch),
    Lvar(1175, Slot::FuelLeftTankPump1Switch),
    Lvar(1176, Slot::FuelRightTankPump1Switch),
    Lvar(1197, Slot::AtrBaroUnitSelector),
    Lvar(1205, Slot::AtrBatteryCover),
    Lvar(1228, Slot::RamAirSwitch),
    Lvar(1412, Slot::RamAirSwitch),
    Lvar(1280, Slot::AtrEmergencyFlapSwitch),
    Lvar(1299, Slot::AtrGustLockLever),
    Lvar(1357, Slot::AtrHydraulicCrossfeedSwitch),
    Lvar(1366, Slot::AtrDeiceOverrideSwitch),
    Lvar(1367, Slot::AtrAileronAntiIceSwitch),
    Lvar(1369, Slot::AtrRudderAntiIceSwitch),
    Lvar(1416, Slot::AtrDisplay1FormatValue),
    Lvar(1418, Slot::AtrBoostLight),
    Lvar(1476, Slot::AtrPowerManagement1Selector),
    Lvar(1499, Slot::AtrPropeller1AntiIceSwitch),
    Lvar(1500, Slot::AtrPropeller2AntiIceSwitch),
    Lvar(1529, Slot::AtrPackFlowSelector),
    Lvar(1532, Slot::RamAirCover),
    Lvar(1556, Slot::FuelCrossfeedSwitch),
    Lvar(1627, Slot::AtrReverser1ModeSwitch),
    Lvar(1628, Slot::AtrReverser2ModeSwitch),
    Lvar(1681, Slot::AtrOxygenMainSwitch),
    Lvar(1700, Slot::AtrDitchingLight),
    Lvar(1751, Slot::AtrStormLightSwitch),
    Lvar(1759, Slot::AtrDisplay2FormatValue),

    State(11, sim::kSystemsRecord, 9),        // LIGHT STROBE
    State(54, sim::kAutopilotRecord, 20),     // NAV OBS:2
    State(368, sim::kSystemsRecord, 17),      // LIGHT BEACON

    Computed(308, [](Server& server, link::ValueQuery& query) {
        if (Known(server, {Slot::FuelCrossfeedSwitch}))
            kit::WriteInt32(query, Truncated(server, Slot::FuelCrossfeedSwitch));
    }),
    Computed(320, [](Server&, link::ValueQuery& query) { kit::WriteDouble(query, 0.0); }),
    Computed(321, [](Server&, link::ValueQuery& query) { kit::WriteDouble(query, 0.0); }),
    Computed(13, [](Server& server, link::ValueQuery& query) {
        if (!Known(server, {Slot::ProbeWindowHeatSwitch, Slot::ProbeHeatRightSwitch, Slot::AtrProbeHeatStandbySwitch}))
            return;
        Answer1If(query, Above0(server, Slot::ProbeWindowHeatSwitch) &&
                             ReadSlot(server, Slot::ProbeHeatRightSwitch) != 0.0 &&
                             ReadSlot(server, Slot::AtrProbeHeatStandbySwitch) != 0.0);
    }),
    Computed(14, [](Server& server, link::ValueQuery& query) {
        if (!Known(server, {Slot::LandingLightLeftSwitch, Slot::LandingLightRightSwitch})) return;
        Answer1If(query, Above0(server, Slot::LandingLightLeftSwitch) && Above0(server, Slot::LandingLightRightSwitch));
    }),
    Computed(323, [](Server& server, link::ValueQuery& query) {
        if (Known(server, {Slot::ParkingBrakeLever})) Answer1If(query, Truncated(server, Slot::ParkingBrakeLever) == 2);
    }),
    Computed(364, [](Server& server, link::ValueQuery& query) {
        if (Known(server, {Slot::Battery1Switch})) Answer1If(query, Truncated(server, Slot::Battery1Switch) != 2);
    }),
    Computed(560, [](Server& server, link::ValueQuery& query) {
        ConditionLever(server, query, Slot::AtrConditionLever1Value);
    }),
    Computed(570, [](Server& server, link::ValueQuery& query) {
        ConditionLever(server, query, Slot::AtrConditionLever2Value);
    }),
    Computed(876, [](Server& server, link::ValueQuery& query) {
        if (!Known(server, {Slot::AudioVhf1ReceiveSwitch, Slot::AudioVhf2ReceiveSwitch})) return;
        Answer1If(query, Above0(server, Slot::AudioVhf1ReceiveSwitch) && Above0(server, Slot::AudioVhf2ReceiveSwitch));
    }),
    Computed(921, [](Server& server, link::ValueQuery& query) {
        if (Known(server, {Slot::DomeLightSwitch})) Answer1If(query, Truncated(server, Slot::DomeLightSwitch) == 0);
    }),
    Computed(1263, [](Server& server, link::ValueQuery& query) { Wiper(server, query, Slot::CaptainWiperSelector); }),
    Computed(1264, [](Server& server, link::ValueQuery& query) {
        Wiper(server, query, Slot::FirstOfficerWiperSelector);
    }),
    Computed(1274, [](Server& server, link::ValueQuery& query) {
        if (!Known(server, {Slot::ExternalPowerAvailLight, Slot::AtrGroundPowerInUseLight})) return;
        Answer1If(query, Above0(server, Slot::ExternalPowerAvailLight) || Above0(server, Slot::AtrGroundPowerInUseLight));
    }),
    Computed(1327, [](Server& server, link::ValueQuery& query) {
        if (Known(server, {Slot::AtrBusTieIsolationLight}))
            Answer1If(query, Truncated(server, Slot::AtrBusTieIsolationLight) == 0);
    }),
    // The mode as the crew app reads it, kept although 68557 sets 4 - value.
    Computed(1413, [](Server& server, link::ValueQuery& query) {
        if (Known(server, {Slot::WeatherRadarModeSelector}))
            kit::WriteDouble(query, static_cast<double>(Truncated(server, Slot::WeatherRadarModeSelector)) - 4.0);
    }),
    Computed(1415, [](Server& server, link::ValueQuery& query) { Range(server, query, Slot::AtrDisplay1RangeValue); }),
    Computed(1758, [](Server& server, link::ValueQuery& query) { Range(server, query, Slot::AtrDisplay2RangeValue); }),
    // A shared slot that the ATR does not fill: no answer on the ATR itself.
    Computed(1544, [](Server& server, link::ValueQuery& query) {
        if (!Known(server, {Slot::GreenDotSpeedValue})) return;
        const double speed = ReadSlot(server, Slot::GreenDotSpeedValue);
        if (speed > kGreenDotAbove) kit::WriteDouble(query, speed);
    }),
    Computed(1578, [](Server& server, link::ValueQuery& query) {
        if (Known(server, {Slot::AtrMachTrimInoperativeLight}))
            Answer1If(query, Truncated(server, Slot::AtrMachTrimInoperativeLight) == 0);
    }),
};
// clang-format on
constexpr auto kRows = Joined(kOwnRows, kLvarAircraftQueries);

static_assert(kit::EveryQueryCodeOnce(kRows), "a query code belongs to one row");

constexpr kit::FlagLight kEngageLights[] = {
    {Slot::Autopilot1Light, link::kAutopilotEngaged},
    {Slot::Efis1FlightDirectorLight, link::kFlightDirector},
    {Slot::Efis2FlightDirectorLight, link::kFlightDirector | link::kFirstOfficerFlightDirector},
};

kit::Thrust ThrustOf(Server& server, std::int32_t engine) {
    const double lever = ReadSlot(server, engine == 0 ? Slot::AtrPowerLever1Value : Slot::AtrPowerLever2Value);
    if (lever > kTakeoffPowerLever) return kit::Thrust::Takeoff;
    if (lever < kReversePowerLever) return kit::Thrust::Reverse;
    return kit::Thrust::Neither;
}

}  // namespace

void QueryValue(Server& server, link::ValueQuery& query) {
    kit::AnswerQuery(server, kRows, generic::QueryValue, query);
}

void FillAutopilotState(Server& server, link::SnapshotRecord& record) {
    kit::WordFromSlot(server, record, link::kWordHeadingTarget, Slot::AtrSelectedHeadingValue);
    kit::WordFromSlot(server, record, link::kWordAltitudeTarget, Slot::AtrSelectedAltitudeValue);
    std::int32_t flags = kit::LitFlags(server, kEngageLights);
    if ((flags & (link::kAutopilotEngaged | link::kFlightDirector)) != 0)
        flags |= kit::LitFlags(server, kit::kModeLights);
    record.words[link::kWordAutopilotFlags] |= flags;
    // Whole: the flight record's altitude target must not read as lamps.
    record.words[link::kWordMasterLamps] = kit::MasterLampWord(server);
}

void CountEngineStates(Server& server, link::SnapshotRecord& record, std::int32_t& running, std::int32_t& starting,
                       std::int32_t& takeoffPower, std::int32_t& reverse) {
    kit::CountTwoEngines(server, record, running, starting, takeoffPower, reverse, ThrustOf);
}

}  // namespace tarvo::adapters::atr

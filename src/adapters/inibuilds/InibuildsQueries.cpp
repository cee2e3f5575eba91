// Single values by query code: the aircraft's variables, a few simulator
// records, the generic answers, and conditions on the variables.
#include "adapters/Kit.h"
#include "adapters/generic/GenericAdapter.h"
#include "adapters/inibuilds/Inibuilds.h"
#include "base/Convert.h"
#include "bridge/Registry.h"
#include "protocol/Records.h"
#include "sim/SessionState.h"

namespace tarvo::adapters::inibuilds {
namespace {

using namespace kit;

template <Slot kSlot>
void Int32Of(Server& server, link::ValueQuery& query) {
    WriteInt32(query, Truncated(server, kSlot));
}

// A condition is answered only on variables the aircraft has: an unknown one
// reads 0.0, which would say "off" or "on" for a switch nobody looked at.
// 1.0 when it holds, else nothing.
template <Slot kSlot, bool (*kHolds)(double)>
void When(Server& server, link::ValueQuery& query) {
    if (IsSlotKnown(server, kSlot) && kHolds(ReadSlot(server, kSlot))) WriteDouble(query, 1.0);
}

bool AtMost1(double value) {
    return value <= 1.0;
}
bool IsZero(double value) {
    return value == 0.0;
}
bool TruncatesToZero(double value) {
    return TruncateToInt32(value) == 0;
}
bool IsAbove0(double value) {
    return value > 0.0;
}

// The right light is left out when the aircraft lacks it.
void BothLandingLightsOff(Server& server, link::ValueQuery& query) {
    if (!IsSlotKnown(server, Slot::LandingLightLeftSwitch)) return;
    if (ReadSlot(server, Slot::LandingLightLeftSwitch) == 0.0 &&
        (!IsSlotKnown(server, Slot::LandingLightRightSwitch) ||
         ReadSlot(server, Slot::LandingLightRightSwitch) == 0.0)) {
        WriteDouble(query, 1.0);
    }
}

void AnAutopilotEngaged(Server& server, link::ValueQuery& query) {
    if (!IsSlotKnown(server, Slot::Autopilot1Light)) return;
    if (Above0(server, Slot::Autopilot1Light) || Above0(server, Slot::Autopilot2Light)) WriteDouble(query, 1.0);
}

// The variable of each slot, per aircraft, is in the discovery list.
// clang-format off
constexpr QueryRow kRows[] = {
    Lvar(1085, Slot::Ir1ModeSelector),
    Lvar(1544, Slot::GreenDotSpeedValue),
    Lvar(1545, Slot::SSpeedValue),
    Lvar(13,   Slot::ProbeHeatLeftSwitch),
    Lvar(24,   Slot::Vor1FrequencyValue),
    Lvar(27,   Slot::Vor2FrequencyValue),
    Lvar(105,  Slot::NavModeLight),
    Lvar(106,  Slot::HeadingSelectLight),
    Lvar(107,  Slot::HeadingDialValue),
    Lvar(108,  Slot::AltitudeHoldModeState),
    Lvar(109,  Slot::AltitudeDialValue),
    Lvar(112,  Slot::ApproachLight),
    Lvar(115,  Slot::AutothrustLight),
    Lvar(123,  Slot::AutothrustLight),
    Lvar(116,  Slot::AirspeedDialValue),
    Lvar(120,  Slot::VerticalSpeedDialValue),
    Lvar(141,  Slot::Engine1AntiIceSwitch),
    Lvar(323,  Slot::ParkingBrakeLever),
    Lvar(324,  Slot::SpoilersArmedState),
    Lvar(364,  Slot::Battery1Switch),
    Lvar(368,  Slot::BeaconLightSwitch),
    Lvar(565,  Slot::Generator1Switch),
    Lvar(570,  Slot::Engine2MasterSwitch),
    Lvar(575,  Slot::Generator2Switch),
    Lvar(615,  Slot::CaptainMinimumsValue),
    Lvar(621,  Slot::WingLightSwitch),
    Lvar(624,  Slot::Engine1N1Value),
    Lvar(625,  Slot::Engine1N2Value),
    Lvar(631,  Slot::Engine1ExhaustGasTemperatureValue),
    Lvar(638,  Slot::Engine1FuelFlowValue),
    Lvar(643,  Slot::Engine2N1Value),
    Lvar(644,  Slot::Engine2N2Value),
    Lvar(650,  Slot::Engine2ExhaustGasTemperatureValue),
    Lvar(657,  Slot::Engine2FuelFlowValue),
    Lvar(872,  Slot::IlsFrequencyValue),
    Lvar(878,  Slot::AudioVor2ReceiveSwitch),
    Lvar(880,  Slot::AudioAdf1ReceiveSwitch),
    Lvar(881,  Slot::AudioMarkerReceiveSwitch),
    Lvar(905,  Slot::WingAntiIceSwitch),
    Lvar(921,  Slot::DomeLightSwitch),
    Lvar(979,  Slot::ApuGeneratorSwitch),
    Lvar(982,  Slot::LandingElevationKnob),
    Lvar(988,  Slot::NoSmokingSignSwitch),
    Lvar(989,  Slot::SeatbeltSignSwitch),
    Lvar(1034, Slot::Autopilot2Light),
    Lvar(1036, Slot::Efis2FlightDirectorButton),
    Lvar(1040, Slot::YawDamper1Switch),
    Lvar(1041, Slot::YawDamper2Switch),
    Lvar(1051, Slot::ApuMasterSwitch),
    Lvar(1086, Slot::Ir2ModeSelector),
    Lvar(1087, Slot::Ir3ModeSelector),
    Lvar(1088, Slot::WindowHeat1Switch),
    Lvar(1089, Slot::WindowHeat2Switch),
    Lvar(1090, Slot::WindowHeat3Switch),
    Lvar(1091, Slot::WindowHeat4Switch),
    Lvar(1095, Slot::HydraulicEngine1PumpSwitch),
    Lvar(1096, Slot::HydraulicEngine2PumpSwitch),
    Lvar(1097, Slot::HydraulicEngine1SecondPumpSwitch),
    Lvar(1098, Slot::HydraulicEngine2SecondPumpSwitch),
    Lvar(1745, Slot::FirstOfficerTerrainOnNdButton),
    Lvar(1751, Slot::StormLightSwitch),
    Lvar(1753, Slot::FlightLevelChangeModeState),
    Lvar(1758, Slot::Efis2NdRangeSelector),
    Lvar(1759, Slot::Efis2NdModeSelector),
    Lvar(1769, Slot::AltitudeIncrementSelector),
    Lvar(1413, Slot::WeatherRadarModeSelector),
    Lvar(1415, Slot::Efis1NdRangeSelector),
    Lvar(1416, Slot::Efis1NdModeSelector),
    Lvar(1456, Slot::CaptainTerrainOnNdButton),
    Lvar(1606, Slot::ChronoRunningState),
    Lvar(1137, Slot::Pack1Switch),
    Lvar(1138, Slot::Pack2Switch),
    Lvar(1140, Slot::ApuBleedSwitch),
    Lvar(1141, Slot::Engine1BleedSwitch),
    Lvar(1142, Slot::Engine2BleedSwitch),
    Lvar(1154, Slot::PressurizationModeSwitch),
    Lvar(1164, Slot::ProbeHeatRightSwitch),
    Lvar(1165, Slot::ProbeHeatStandbySwitch),
    Lvar(1175, Slot::FuelOuterTankLeftPump1Switch),
    Lvar(1176, Slot::FuelOuterTankLeftPump2Switch),
    Lvar(1177, Slot::FuelLeftTankPump1Switch),
    Lvar(1178, Slot::FuelLeftTankPump2Switch),
    Lvar(1179, Slot::FuelRightTankPump1Switch),
    Lvar(1180, Slot::FuelRightTankPump2Switch),
    Lvar(1181, Slot::FuelOuterTankRightPump1Switch),
    Lvar(1182, Slot::FuelOuterTankRightPump2Switch),
    Lvar(1183, Slot::FuelCenterTankPump1Switch),
    Lvar(1184, Slot::FuelCenterTankPump2Switch),
    Lvar(1185, Slot::FuelTrimTankPump1Switch),
    Lvar(1186, Slot::FuelTrimTankPump2Switch),
    Lvar(1200, Slot::TransponderModeSelector),
    Lvar(1208, Slot::Battery2Switch),
    Lvar(1209, Slot::Battery3Switch),
    Lvar(1228, Slot::CrossBleedSelector),
    Lvar(1229, Slot::CrossBleedSelector),
    Lvar(1263, Slot::CaptainWiperSelector),
    Lvar(1264, Slot::FirstOfficerWiperSelector),
    Lvar(1271, Slot::BrakeFanSwitch),
    Lvar(1274, Slot::GroundPowerUnitSwitch),
    Lvar(1357, Slot::HydraulicBluePtuSwitch),
    Lvar(1358, Slot::HydraulicYellowPtuSwitch),
    Lvar(1376, Slot::Engine1HighPressureValveSwitch),
    Lvar(1377, Slot::Engine2HighPressureValveSwitch),
    Computed(308, Int32Of<Slot::FuelCrossfeedSwitch>),
    Computed(743, Int32Of<Slot::AutobrakeLevelValue>),
    State(10,   sim::kSystemsRecord, 23),  // LIGHT PANEL
    State(11,   sim::kSystemsRecord, 9),   // LIGHT STROBE
    State(563,  sim::kEngineRecord, 4),   // GENERAL ENG STARTER:1
    State(573,  sim::kEngineRecord, 5),   // GENERAL ENG STARTER:2
    State(622,  sim::kSystemsRecord, 21),  // LIGHT RECOGNITION
    State(975,  sim::kSystemsRecord, 26),  // APU PCT RPM
    State(1301, sim::kEngineRecord, 4),   // GENERAL ENG STARTER:1
    Generic(16),   Generic(23),   Generic(38),   Generic(60),   Generic(71),   Generic(72),   Generic(75),
    Generic(76),   Generic(82),   Generic(86),   Generic(128),  Generic(163),  Generic(304),  Generic(305),
    Generic(331),  Generic(332),  Generic(333),  Generic(334),  Generic(336),  Generic(341),  Generic(343),
    Generic(344),  Generic(348),  Generic(617),  Generic(870),  Generic(871),  Generic(1031), Generic(1772),
    Generic(1773), Generic(1774), Generic(1775), Generic(1776), Generic(1777), Generic(1778), Generic(1779),
    Generic(1780), Generic(1781), Generic(1782), Generic(1783), Generic(1784), Generic(1785), Generic(1786),
    Generic(1787), Generic(1788), Generic(1789), Generic(1790), Generic(1610),
    Computed(14, BothLandingLightsOff),
    Computed(103, AnAutopilotEngaged),
    Computed(369, When<Slot::NoseLightSwitch, AtMost1>),
    Computed(619, When<Slot::NavLightSwitch, AtMost1>),
    Computed(620, When<Slot::NavLightSwitch, IsZero>),
    Computed(949, When<Slot::BrakeSystemSelector, TruncatesToZero>),
    Computed(1053, When<Slot::ApuStartAvailLight, IsAbove0>),
    Computed(1072, When<Slot::GalleyCabinSwitch, IsZero>),
};
// clang-format on

static_assert(EveryQueryCodeOnce(kRows), "a query code has one row");

}  // namespace

void QueryValue(Server& server, link::ValueQuery& query) {
    if (!bridge::HasBridge(server)) return;
    AnswerQuery(server, kRows, generic::QueryValue, query);
}

}  // namespace tarvo::adapters::inibuilds

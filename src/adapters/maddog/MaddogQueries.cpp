// Single values by query code: the Maddog's own from its variables, a list of
// others from the generic adapter's records. A row whose variable the
// aircraft lacks answers nothing: a "1.0 when it reads 0" must not come from
// a variable not there.
#include "adapters/Kit.h"
#include "adapters/generic/GenericAdapter.h"
#include "adapters/maddog/Maddog.h"
#include "base/Convert.h"
#include "bridge/WasmBridge.h"
#include "protocol/Records.h"

#include <iterator>
#include <optional>

namespace tarvo::adapters::maddog {
namespace {

using kit::Computed;
using kit::Generic;
using kit::Lvar;
using kit::QueryRow;
using kit::WriteDouble;
using kit::Zero;
using link::ValueQuery;
using S = Slot;

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kTrimNeutral = 50.0;
constexpr double kTrimUnitsPerDegree = 12.0;
constexpr double kBankAngleOffset = 2.0;

// Tests of a variable's value.
constexpr bool IsAbove0(double value) {
    return value > 0.0;
}
constexpr bool IsExactly2(double value) {
    return value == 2.0;
}
template <std::int32_t number>
bool Is(double value) {
    return TruncateToInt32(value) == number;
}
template <std::int32_t number>
bool IsNot(double value) {
    return TruncateToInt32(value) != number;
}
template <std::int32_t number>
bool IsAtLeast(double value) {
    return TruncateToInt32(value) >= number;
}
using Test = bool (*)(double);

bool Holds(Server& server, Slot slot, Test test) {
    const std::optional<double> value = ReadKnownSlot(server, slot);
    return value && test(*value);
}

// 1.0 when the test holds; otherwise the value is left as it is.
template <Slot slot, Test test>
void OneIf(Server& server, ValueQuery& query) {
    if (Holds(server, slot, test)) WriteDouble(query, 1.0);
}
template <Slot a, Slot b, Test test>
void OneIfBoth(Server& server, ValueQuery& query) {
    if (Holds(server, a, test) && Holds(server, b, test)) WriteDouble(query, 1.0);
}
template <Slot a, Slot b, Test test>
void OneIfEither(Server& server, ValueQuery& query) {
    if (Holds(server, a, test) || Holds(server, b, test)) WriteDouble(query, 1.0);
}

// b's value while a is above 0.
template <Slot a, Slot b>
void SecondIfAbove0(Server& server, ValueQuery& query) {
    if (!Holds(server, a, IsAbove0)) return;
    if (const std::optional<double> value = ReadKnownSlot(server, b)) WriteDouble(query, *value);
}

// The variable truncated, as a 32-bit integer.
template <Slot slot>
void Integer(Server& server, ValueQuery& query) {
    if (const std::optional<double> value = ReadKnownSlot(server, slot))
        kit::WriteInt32(query, TruncateToInt32(*value));
}
template <Slot slot>
void IntegerOneIfAbove0(Server& server, ValueQuery& query) {
    if (Holds(server, slot, IsAbove0)) kit::WriteInt32(query, 1);
}

// A trim indicator (50 neutral) in radians.
template <Slot slot>
void TrimAngle(Server& server, ValueQuery& query) {
    if (const std::optional<double> value = ReadKnownSlot(server, slot)) {
        WriteDouble(query, (*value - kTrimNeutral) / kTrimUnitsPerDegree / kDegreesPerRadian);
    }
}

template <Slot slot>
void PlusTwo(Server& server, ValueQuery& query) {
    if (const std::optional<double> value = ReadKnownSlot(server, slot)) WriteDouble(query, kBankAngleOffset + *value);
}

// A sign switch's position: 0 on, 1 off, 2 auto.
template <Slot slot>
void SignSelector(Server& server, ValueQuery& query) {
    const std::optional<double> value = ReadKnownSlot(server, slot);
    if (!value) return;
    switch (TruncateToInt32(*value)) {
        case 0:
            return WriteDouble(query, 1.0);
        case 1:
            return WriteDouble(query, 0.0);
        case 2:
            return WriteDouble(query, 2.0);
        default:
            return;
    }
}

// The TCAS knob's detents as modes 0 to 4.
template <Slot slot>
void TcasMode(Server& server, ValueQuery& query) {
    constexpr std::int32_t kDetents[] = {0, 6, 12, 15, 18};
    const std::optional<double> value = ReadKnownSlot(server, slot);
    if (!value) return;
    const std::int32_t knob = TruncateToInt32(*value);
    for (std::size_t mode = 0; mode < std::size(kDetents); ++mode) {
        if (knob == kDetents[mode]) return WriteDouble(query, static_cast<double>(mode));
    }
}

// Ground power available and switched to a bus.
void GroundPower(Server& server, ValueQuery& query) {
    const bool available =
        Holds(server, S::ExternalPowerAvailLight, IsAbove0) || Holds(server, S::ExternalPowerOnLight, IsAbove0);
    const bool switched =
        Holds(server, S::ExternalPowerLeftSwitch, IsAbove0) || Holds(server, S::ExternalPowerRightSwitch, IsAbove0);
    if (available && switched) WriteDouble(query, 1.0);
}

// In the crew app's order; the generic adapter answers the first from the
// simulator's records.
// clang-format off
constexpr QueryRow kRows[] = {
    Generic(16), Generic(23, 24), Generic(27), Generic(38), Generic(60), Generic(71, 72), Generic(75, 76), Generic(82), Generic(86), Generic(128), Generic(163), Generic(303, 305), Generic(324), Generic(331, 334), Generic(336), Generic(341), Generic(343, 344), Generic(348), Generic(617), Generic(831), Generic(870, 871), Generic(1031), Generic(1610), Generic(1772, 1790),

    Lvar(13, S::ElectricalMeterSelector),
    Lvar(1423, S::ElectricalMeterSelector),
    Lvar(106, S::FgcpHeadingButton),
    Lvar(108, S::FgcpAltitudeHoldButton),
    Lvar(114, S::YawDamperSwitch),
    Lvar(1040, S::YawDamperSwitch),
    Lvar(1041, S::YawDamperSwitch),
    Lvar(115, S::FgcpIasMachButton),
    Lvar(117, S::FgcpIasMachButton),
    Lvar(120, S::FgcpVerticalSpeedTargetValue),
    Lvar(123, S::FgcpAutothrottleSwitch),
    Lvar(141, S::Engine1AntiIceSwitch),
    Lvar(176, S::Engine2AntiIceSwitch),
    Lvar(323, S::ParkingBrakeLever),
    Lvar(364, S::Battery1Switch),
    Lvar(368, S::BeaconLightSwitch),
    Lvar(563, S::Engine1StartSwitch),
    Lvar(573, S::Engine2StartSwitch),
    Lvar(615, S::RadioAltitudeBugValue),
    Lvar(620, S::LogoLightSwitch),
    Lvar(621, S::WingLightSwitch),
    Lvar(783, S::PitchTrimIndicatorValue),
    Lvar(792, S::CaptainFlightDirectorSwitch),
    Lvar(1421, S::CaptainFlightDirectorSwitch),
    Lvar(975, S::ApuGaugeNeedleValue),
    Lvar(1036, S::FirstOfficerFlightDirectorSwitch),
    Lvar(1043, S::IgnitionSelector),
    Lvar(1048, S::EmergencyPowerSwitch),
    Lvar(1050, S::ExternalPowerAvailLight),
    Lvar(1274, S::ExternalPowerAvailLight),
    Lvar(1051, S::ApuMasterSwitch),
    Lvar(1060, S::Idg1DisconnectSwitch),
    Lvar(1061, S::Idg2DisconnectSwitch),
    Lvar(1066, S::DcBusCrossTieSwitch),
    Lvar(1072, S::GalleyCabinSwitch),
    Lvar(1088, S::WindshieldAntiIceSwitch),
    Lvar(1095, S::HydraulicPanel1Selector),
    Lvar(1096, S::HydraulicPanel2Selector),
    Lvar(1136, S::PassengerOxygenSwitch),
    Lvar(1140, S::ApuBleedSwitch),
    Lvar(1141, S::Pack1Switch),
    Lvar(1142, S::Pack2Switch),
    Lvar(1161, S::EmergencyExitLightSwitch),
    Lvar(1162, S::GroundProximitySwitch),
    Lvar(1192, S::TakeoffFlapSettingValue),
    Lvar(1206, S::Idg1DisconnectCover),
    Lvar(1207, S::Idg2DisconnectCover),
    Lvar(1211, S::GroundProximityCover),
    Lvar(1223, S::BusTieSwitch),
    Lvar(1263, S::WiperSelector),
    Lvar(1275, S::ApuPowerLeftBusSwitch),
    Lvar(1276, S::ApuPowerRightBusSwitch),
    Lvar(1277, S::ExternalPowerLeftSwitch),
    Lvar(1278, S::ExternalPowerRightSwitch),
    Lvar(1290, S::AcVoltsSelector),
    Lvar(1295, S::Engine1StartCover),
    Lvar(1296, S::Engine2StartCover),
    Lvar(1328, S::ForwardMainDoorToggle),
    Lvar(1329, S::ForwardServiceDoorToggle),
    Lvar(1330, S::AftDoorToggle),
    Lvar(1331, S::AftServiceDoorToggle),
    Lvar(1334, S::AftCargoDoorToggle),
    Lvar(1335, S::AftCargoDoorToggle),
    Lvar(1337, S::AftCargoDoorToggle),
    Lvar(1419, S::HydraulicPowerLever),
    Lvar(1420, S::AirConditioningShutoffSwitch),
    Lvar(1437, S::CaptainWindowPositionValue),
    Lvar(1438, S::FirstOfficerWindowPositionValue),
    Lvar(1443, S::AirfoilAntiIceRightSwitch),
    Lvar(1444, S::AirfoilAntiIceLeftSwitch),
    Lvar(1477, S::CabinPressureLever),
    Lvar(1478, S::ApuDoorsCover),
    Lvar(1479, S::ApuDoorsSwitch),
    Lvar(1497, S::FgcpVerticalSpeedButton),
    Lvar(1498, S::FgcpNavButton),
    Lvar(1539, S::InterphoneSwitch),
    Lvar(1614, S::AftStairsToggle),
    Lvar(1725, S::WindshieldAntiFogSwitch),
    Lvar(1748, S::FloodLightLeftSwitch),
    Lvar(1749, S::FloodLightRightSwitch),
    Lvar(1751, S::ThunderstormLightSwitch),
    Lvar(949, S::AntiSkidSwitch),
    Computed(785, TrimAngle<S::AileronTrimIndicatorValue>),
    Computed(787, TrimAngle<S::RudderTrimIndicatorValue>),
    Computed(958, PlusTwo<S::FgcpBankAngleSelector>),
    Computed(743, Integer<S::AutobrakeSelector>),
    Computed(308, IntegerOneIfAbove0<S::FuelCrossfeedSwitch>),
    Computed(130, OneIf<S::Engine1MasterSwitch, IsAbove0>),
    Computed(560, OneIf<S::Engine1MasterSwitch, IsAbove0>),
    Computed(165, OneIf<S::Engine2MasterSwitch, IsAbove0>),
    Computed(570, OneIf<S::Engine2MasterSwitch, IsAbove0>),
    Computed(369, OneIf<S::NoseLightSwitch, IsAbove0>),
    Computed(619, OneIf<S::StrobeLightSwitch, IsAbove0>),
    Computed(11, OneIf<S::StrobeLightSwitch, IsExactly2>),
    Computed(14, OneIfBoth<S::LandingLightLeftSwitch, S::LandingLightRightSwitch, Is<2>>),
    Computed(565, OneIf<S::Generator1Switch, Is<2>>),
    Computed(575, OneIf<S::Generator2Switch, Is<2>>),
    Computed(978, OneIfEither<S::ApuPowerLeftBusSwitch, S::ApuPowerRightBusSwitch, IsAtLeast<1>>),
    Computed(979, OneIfEither<S::ApuPowerLeftBusSwitch, S::ApuPowerRightBusSwitch, IsAtLeast<1>>),
    Computed(988, SignSelector<S::NoSmokingSignSwitch>),
    Computed(989, SignSelector<S::SeatbeltSignSwitch>),
    Computed(1056, GroundPower),
    Computed(1099, OneIf<S::HydraulicPanel4Selector, IsNot<1>>),
    Computed(1101, OneIf<S::HydraulicPanel4Selector, IsNot<1>>),
    Computed(1109, OneIf<S::FuelLeftTankPump2Switch, IsAbove0>),
    Computed(1110, OneIf<S::FuelLeftTankPump1Switch, IsAbove0>),
    Computed(1111, OneIf<S::FuelRightTankPump1Switch, IsAbove0>),
    Computed(1112, OneIf<S::FuelRightTankPump2Switch, IsAbove0>),
    Computed(1113, OneIf<S::FuelCenterTankPump2Switch, IsAbove0>),
    Computed(1114, OneIf<S::FuelCenterTankPump1Switch, IsAbove0>),
    Computed(1132, SecondIfAbove0<S::PneumaticCrossfeed1Lever, S::PneumaticPressureNeedleValue>),
    Computed(1133, SecondIfAbove0<S::PneumaticCrossfeed2Lever, S::PneumaticPressureNeedleValue>),
    Computed(1137, OneIf<S::Pack1Switch, Is<2>>),
    Computed(1138, OneIf<S::Pack2Switch, Is<2>>),
    Computed(1145, OneIf<S::PneumaticCrossfeed1Lever, IsAbove0>),
    Computed(1228, OneIf<S::PneumaticCrossfeed1Lever, IsAbove0>),
    Computed(1147, OneIf<S::PneumaticCrossfeed2Lever, IsAbove0>),
    Computed(1229, OneIf<S::PneumaticCrossfeed2Lever, IsAbove0>),
    Computed(1200, TcasMode<S::TcasModeSelector>),
    Computed(1357, OneIf<S::HydraulicPanel3Selector, Is<0>>),
    Computed(1446, OneIf<S::CaptainAlternateStaticSwitch, IsAbove0>),
    Computed(1465, OneIf<S::FirstOfficerAlternateStaticSwitch, IsAbove0>),
    Computed(1474, OneIf<S::FuelStartPumpSwitch, Is<0>>),
    Computed(1475, OneIf<S::RadioRackFanSwitch, Is<0>>),
    Computed(1578, OneIf<S::MachTrimCompensatorSwitch, Is<0>>),
    Computed(1606, OneIf<S::CaptainClockNeedleValue, IsNot<0>>),
    Computed(1412, OneIf<S::RamAirSwitch, IsAbove0>),
    Zero(630),
    Zero(649),
    Zero(1135),
    Zero(1480),
    Zero(1481),
    // The variables these were meant to read have no name.
    Zero(1413),
    Zero(1414),
    Zero(1496),
    Zero(1512),
};
// clang-format on
static_assert(kit::EveryQueryCodeOnce(kRows), "every code in one row");

}  // namespace

void QueryValue(Server& server, ValueQuery& query) {
    if (!bridge::HasBridge(server)) return;
    kit::AnswerQuery(server, kRows, generic::QueryValue, query);
}

}  // namespace tarvo::adapters::maddog

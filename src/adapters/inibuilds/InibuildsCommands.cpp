// The Inibuilds command set: CDU keys, the generic command set's share, the
// plain rows (variables set from the value, calculator code by aircraft),
// then the guarded switches and the sequences that do more than a row says.
#include "adapters/CduKeys.h"
#include "adapters/Kit.h"
#include "adapters/generic/GenericAdapter.h"
#include "adapters/inibuilds/Inibuilds.h"
#include "adapters/inibuilds/InibuildsActions.h"
#include "adapters/inibuilds/InibuildsWorkers.h"
#include "base/Convert.h"
#include "sim/SessionState.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

namespace tarvo::adapters::inibuilds {
namespace {

using namespace kit;

// Handed to the generic command set.
constexpr CodeRange kGenericCodes[] = {
    {65538, 65539}, {65564, 65564}, {65595, 65596}, {65598, 65598}, {65602, 65604}, {65609, 65609}, {65617, 65617},
    {65698, 65698}, {65707, 65707}, {65714, 65715}, {65752, 65752}, {65758, 65759}, {65762, 65764}, {65789, 65790},
    {66040, 66040}, {66172, 66181}, {66371, 66372}, {66442, 66444}, {66483, 66483}, {69109, 69109},
};

// The A300's code, and the A310's.
constexpr PlainRow Code(std::uint32_t code, std::string_view a300, std::string_view a310) {
    return RunCodeByVariant(code, a300, a310, IsA310);
}

// The variable of each slot, per aircraft, is in the discovery list.
// clang-format off
constexpr PlainRow kPlainRows[] = {
    SetToValue(68074, Slot::Ir1ModeSelector),
    SetToValue(68194, Slot::ProbeHeatRightSwitch),
    SetToValue(68453, Slot::WingAntiIceModeSelector),
    SetToValue(68729, Slot::RamAirCover),
    SetToValue(66719, Slot::SeatbeltSignSwitch),
    SetToValue(66364, Slot::Generator2Switch),
    SetToValue(67947, Slot::Efis2FlightDirectorButton),
    SetToValue(67961, Slot::FlightPathVectorButton),
    SetToValue(67967, Slot::Efis1NdModeSelector),
    SetToValue(67968, Slot::Efis1NdModeSelector),
    SetToValue(67970, Slot::Efis1NdRangeSelector),
    SetToValue(67971, Slot::Efis1NdRangeSelector),
    SetToValue(67979, Slot::CaptainTerrainOnNdButton),
    SetToValue(67997, Slot::HydraulicElecPumpSwitch),
    SetToValue(67999, Slot::YawDamper1Switch),
    SetToValue(68000, Slot::YawDamper2Switch),
    SetToValue(68001, Slot::ApuBleedSwitch),
    SetToValue(68002, Slot::Engine1BleedSwitch),
    SetToValue(68003, Slot::Engine2BleedSwitch),
    SetToValue(68012, Slot::HydraulicEngine1PumpSwitch),
    SetToValue(68013, Slot::HydraulicEngine2PumpSwitch),
    SetToValue(68014, Slot::HydraulicEngine1SecondPumpSwitch),
    SetToValue(68015, Slot::HydraulicEngine2SecondPumpSwitch),
    SetToValue(68020, Slot::Idg1DisconnectSwitch),
    SetToValue(68021, Slot::Idg2DisconnectSwitch),
    SetToValue(68024, Slot::CrossBleedSelector),
    SetToValue(68025, Slot::CrossBleedSelector),
    SetToValue(68026, Slot::CrossBleedSelector),
    SetToValue(68027, Slot::FuelOuterTankLeftPump1Switch),
    SetToValue(68028, Slot::FuelOuterTankLeftPump2Switch),
    SetToValue(68029, Slot::FuelLeftTankPump1Switch),
    SetToValue(68030, Slot::FuelLeftTankPump2Switch),
    SetToValue(68031, Slot::FuelRightTankPump1Switch),
    SetToValue(68032, Slot::FuelRightTankPump2Switch),
    SetToValue(68033, Slot::FuelOuterTankRightPump1Switch),
    SetToValue(68034, Slot::FuelOuterTankRightPump2Switch),
    SetToValue(68035, Slot::FuelCenterTankPump1Switch),
    SetToValue(68036, Slot::FuelCenterTankPump2Switch),
    SetToValue(68037, Slot::FuelTrimTankPump1Switch),
    SetToValue(68038, Slot::FuelTrimTankPump2Switch),
    SetToValue(68076, Slot::Ir2ModeSelector),
    SetToValue(68078, Slot::Ir3ModeSelector),
    SetToValue(68079, Slot::CargoValveSwitch),
    SetToValue(68111, Slot::EmergencyExitLightSwitch),
    SetToValue(68134, Slot::ApuMasterSwitch),
    SetToValue(66706, Slot::ApuGeneratorSwitch),
    SetToValue(66718, Slot::NoSmokingSignSwitch),
    SetToValue(69058, Slot::Efis2NdRangeSelector),
    SetToValue(69059, Slot::Efis2NdRangeSelector),
    SetToValue(69067, Slot::FirstOfficerTerrainOnNdButton),
    SetToValue(69068, Slot::FirstOfficerNavSourceSelector),
    SetToValue(68753, Slot::MaximumCoolingSwitch),
    SetToValue(68754, Slot::VentilationGroundOverrideSwitch),
    SetToValue(68755, Slot::VentilationGroundControlSwitch),
    SetToValue(68756, Slot::VentilationOutboardValveSwitch),
    SetToValue(68757, Slot::BleedIsolationValveLeftSwitch),
    SetToValue(68758, Slot::BleedIsolationValveRightSwitch),
    SetToValue(68855, Slot::FuelTrimTankModeSelector),
    SetToValue(68919, Slot::CrewOxygenSwitch),
    SetToValue(68942, Slot::Autothrottle1Switch),
    SetToValue(68943, Slot::Autothrottle2Switch),
    SetToValue(68944, Slot::Sgu1Switch),
    SetToValue(68945, Slot::Sgu2Switch),
    SetToValue(68455, Slot::ApuFuelOverrideSwitch),
    SetToValue(68467, Slot::Engine1HighPressureValveSwitch),
    SetToValue(68468, Slot::Engine2HighPressureValveSwitch),
    SetToValue(68471, Slot::PitchFeel1Switch),
    SetToValue(68472, Slot::PitchFeel2Switch),
    SetToValue(68473, Slot::RudderTravel1Switch),
    SetToValue(68474, Slot::RudderTravel2Switch),
    SetToValue(68475, Slot::PitchTrim1Switch),
    SetToValue(68476, Slot::PitchTrim2Switch),
    SetToValue(68486, Slot::Battery3Switch),
    SetToValue(68493, Slot::BrakeFanSwitch),
    SetToValue(68494, Slot::HydraulicBluePtuSwitch),
    SetToValue(68495, Slot::HydraulicYellowPtuSwitch),
    SetToValue(68516, Slot::CabinRegulator1Switch),
    SetToValue(68517, Slot::CabinRegulator2Switch),
    SetToValue(68542, Slot::LandRecoverySwitch),
    SetToValue(68546, Slot::Spoiler7Switch),
    SetToValue(68547, Slot::Spoiler6Switch),
    SetToValue(68548, Slot::Spoiler5Switch),
    SetToValue(68552, Slot::Spoiler4And1Switch),
    SetToValue(68553, Slot::Spoiler3And2Switch),
    SetToValue(68629, Slot::RecorderGroundControlSwitch),
    SetToValue(68660, Slot::EconomyFlowButton),
    SetToValue(68199, Slot::WindowHeat1Switch),
    SetToValue(68200, Slot::WindowHeat2Switch),
    SetToValue(68201, Slot::WindowHeat3Switch),
    SetToValue(68202, Slot::WindowHeat4Switch),
    SetToValue(68204, Slot::PressurizationModeSwitch),
    SetToValue(68205, Slot::EcamTakeoffConfigButton),
    SetToValue(68261, Slot::VentilationExtractSwitch),
    SetToValue(68270, Slot::Pack1Switch),
    SetToValue(68271, Slot::Pack2Switch),
    SetToValue(68314, Slot::StormLightSwitch),
    SetToValue(68329, Slot::StandbyCompassLightSwitch),
    SetToValue(68333, Slot::EngineIgnitionSelector),
    SetToValue(68337, Slot::Idg1DisconnectCover),
    SetToValue(68338, Slot::Idg2DisconnectCover),
    SetToValue(68379, Slot::GroundPowerUnitSwitch),
    SetToValue(68399, Slot::ElecDcIndicationSelector),
    SetToValue(68401, Slot::ElecAcIndicationSelector),
    SetToValue(68433, Slot::Battery2Switch),
    SetToValue(66378, Slot::WingLightSwitch),
    SetToValue(66478, Slot::AudioMarkerReceiveSwitch),
    SetToValue(66484, Slot::Engine1AntiIceSwitch),
    SetToValue(66485, Slot::Engine2AntiIceSwitch),
    SetToValue(66579, Slot::DomeLightSwitch),
    SetToValue(66596, Slot::FuelCrossfeedSwitch),
    SetToValue(66124, Slot::AltitudeDialValue),
    SetToValue(66239, Slot::BeaconLightSwitch),
    SetToValue(66241, Slot::Battery1Switch),
    SetToValue(66288, Slot::Efis1FlightDirectorButton),
    SetToValue(66337, Slot::WingAntiIceSwitch),
    SetToValue(66363, Slot::Generator1Switch),
    SetToValue(65858, Slot::ProbeHeatLeftSwitch),
    SetToValue(66037, Slot::AirspeedDialValue),
    SetToValue(66038, Slot::AirspeedDialValue),
    SetToValue(66042, Slot::HeadingDialValue),
    // A fixed value.
    SetToZero(68153, Slot::MasterCautionLight),
    SetToZero(68155, Slot::MasterWarningLight),
    SetToZero(66705, Slot::ApuMasterSwitch),
    SetToOne(68386, Slot::GearLever),
    SetToZero(66557, Slot::AudioAdf2ReceiveSwitch),
    SetToOne(66558, Slot::AudioAdf2ReceiveSwitch),
    SetToZero(65836, Slot::AudioAdf1ReceiveSwitch),
    SetToOne(65838, Slot::AudioVor2ReceiveSwitch),
    SetToOne(65841, Slot::AudioAdf1ReceiveSwitch),
    SetToOne(65894, Slot::VerticalSpeedDialUpButton),
    SetToZero(66079, Slot::GearLever),
    // For a value above 0, otherwise.
    SetByValue(66720, Slot::BrakeSystemSelector,     0, 2),
    SetByValue(68611, Slot::AnnunciatorLightSwitch,  0, 1),
    SetByValue(68656, Slot::ClockElapsedTimeSelector, 1, 2),
    SetByValue(68234, Slot::GalleyCabinSwitch,       0, 1),
    SetByValue(66376, Slot::NavLightSwitch,          0, 1),
    SetByValue(66240, Slot::NoseLightSwitch,         1, 2),
    SetByValue(65919, Slot::Engine1MasterSwitch,     1, 0),
    SetByValue(65920, Slot::Engine2MasterSwitch,     1, 0),
    // Calculator code: the A300's, then the A310's where the names differ.
    Code(67937, "1 (>L:INI_FCU_SELECTED_SPEED_BUTTON)", "1 (>L:A310_FCU_SELECTED_SPEED_BUTTON)"),
    Code(68115, "1 (>L:INI_FCU_SELECTED_SPEED_BUTTON)", "1 (>L:A310_FCU_SELECTED_SPEED_BUTTON)"),
    Code(67938, "1 (>L:INI_FCU_ALTITUDE_PULL_COMMAND)", "1 (>L:A310_FCU_ALTITUDE_PULL_COMMAND)"),
    Code(68166, "1 (>L:INI_FCU_ALTITUDE_PULL_COMMAND)", "1 (>L:A310_FCU_ALTITUDE_PULL_COMMAND)"),
    Code(67942, "1 (>L:INI_AP2_BUTTON)", "1 (>L:A310_AP2_BUTTON)"),
    RunCode(67950, "1 (>L:AP2_BUTTON)"),
    RunCode(67951, "1 (>L:AP3_BUTTON)"),
    Code(67952, "1 (>L:INI_FCU_MANAGED_HEADING_BUTTON)", "1 (>L:A310_FCU_MANAGED_HEADING_BUTTON)"),
    Code(67993, "1 (>L:INI_FCU_SYNC_HEADING_BUTTON)", "1 (>L:A310_FCU_SYNC_HEADING_BUTTON)"),
    // The A310's fire agent switches have "A300DR_" names.
    Code(68167, "(L:INI_engine1_agent1_disch) ! (>L:INI_engine1_agent1_disch)",
         "(L:A300DR_engine1_agent1_disch) ! (>L:A300DR_engine1_agent1_disch)"),
    Code(68168, "(L:INI_engine2_agent1_disch) ! (>L:INI_engine2_agent1_disch)",
         "(L:A300DR_engine2_agent1_disch) ! (>L:A300DR_engine2_agent1_disch)"),
    Code(68172, "(L:INI_engine1_agent2_disch) ! (>L:INI_engine1_agent2_disch)",
         "(L:A300DR_engine1_agent2_disch) ! (>L:A300DR_engine1_agent2_disch)"),
    Code(68836, "(L:INI_gpu_avail, Bool) (A:EXTERNAL POWER ON:1, Bool) ! and if{1 (> K:TOGGLE_EXTERNAL_POWER)} els{ (A:EXTERNAL POWER ON : 1, Bool) if{1 (> K:TOGGLE_EXTERNAL_POWER) } }",
         "(L:A310_gpu_avail, Bool) (A:EXTERNAL POWER ON:1, Bool) ! and if{1 (> K:TOGGLE_EXTERNAL_POWER)} els{ (A:EXTERNAL POWER ON : 1, Bool) if{1 (> K:TOGGLE_EXTERNAL_POWER) } }"),
    Code(68206, "1 (>L:INI_FCU_MANAGED_SPEED_BUTTON)", "1 (>L:A310_FCU_MANAGED_SPEED_BUTTON)"),
    Code(68207, "1 (>L:INI_FCU_MANAGED_HEADING_BUTTON)", "1 (>L:A310_FCU_MANAGED_HEADING_BUTTON)"),
    Code(68208, "1 (>L:INI_FCU_ALTITUDE_PUSH_COMMAND)", "1 (>L:A310_FCU_ALTITUDE_PUSH_COMMAND)"),
    RunCode(68237, "1 (>L:PUSH_EWD_CLR)"),
    RunCode(68238, "1 (>L:PUSH_EWD_RCL)"),
    RunCode(68239, "1 (>L:PUSH_ECAM_WHEEL)"),
    RunCode(68240, "1 (>L:PUSH_ECAM_HYD)"),
    RunCode(68241, "1 (>L:PUSH_ECAM_ENG)"),
    RunCode(68242, "1 (>L:PUSH_EWD_STS)"),
    RunCode(68243, "1 (>L:PUSH_ECAM_ELEC_DC)"),
    RunCode(68244, "1 (>L:PUSH_ECAM_FUEL)"),
    RunCode(68245, "1 (>L:PUSH_ECAM_COND)"),
    RunCode(68246, "1 (>L:PUSH_ECAM_DOOR)"),
    RunCode(68247, "1 (>L:PUSH_ECAM_PRESS)"),
    RunCode(68248, "1 (>L:PUSH_ECAM_BLEED)"),
    RunCode(68249, "1 (>L:PUSH_ECAM_FCTL)"),
    RunCode(68251, "1 (>L:PUSH_ECAM_APU)"),
    Code(66440, "(L:INI_RMP_COM2_STBY_INNER_KNOB_TURNED_CLOCKWISE, Number) ++ (>L:INI_RMP_COM2_STBY_INNER_KNOB_TURNED_CLOCKWISE, Number)",
         "(L:A310_RMP_COM2_STBY_INNER_KNOB_TURNED_CLOCKWISE, Number) ++ (>L:A310_RMP_COM2_STBY_INNER_KNOB_TURNED_CLOCKWISE, Number)"),
    Code(66300, "(L:INI_ENG1_STARTER) ! (>L:INI_ENG1_STARTER)", "(L:A310_ENG1_STARTER) ! (>L:A310_ENG1_STARTER)"),
    Code(66301, "(L:INI_ENG2_STARTER) ! (>L:INI_ENG2_STARTER)", "(L:A310_ENG2_STARTER) ! (>L:A310_ENG2_STARTER)"),
    RunCode(65859, "1 (>L:AP8_BUTTON)"),
    RunCode(65860, "1 (>L:AP8_BUTTON)"),
    Code(65861, "1 (> L:INI_takeoff_toggle)", "1 (> L:A310_takeoff_toggle)"),
    Code(65879, "1 (>L:INI_HEADING_DIAL_UP_COMMAND)", "1 (>L:A310_HEADING_DIAL_UP_COMMAND)"),
    Code(65880, "1 (>L:INI_HEADING_DIAL_DN_COMMAND)", "1 (>L:A310_HEADING_DIAL_DN_COMMAND)"),
    Code(65932, "(L:INI_ENG1_STARTER) ! (>L:INI_ENG1_STARTER)", "(L:A310_ENG1_STARTER) ! (>L:A310_ENG1_STARTER)"),
    Code(65938, "(L:INI_ENG2_STARTER) ! (>L:INI_ENG2_STARTER)", "(L:A310_ENG2_STARTER) ! (>L:A310_ENG2_STARTER)"),
    Code(65580, "1 (>L:INI_AP1_BUTTON)", "1 (>L:A310_AP1_BUTTON)"),
    Code(65639, "(L:INI_RMP_COM1_STBY_INNER_KNOB_TURNED_CLOCKWISE, Number) ++ (>L:INI_RMP_COM1_STBY_INNER_KNOB_TURNED_CLOCKWISE, Number)",
         "(L:A310_RMP_COM1_STBY_INNER_KNOB_TURNED_CLOCKWISE, Number) ++ (>L:A310_RMP_COM1_STBY_INNER_KNOB_TURNED_CLOCKWISE, Number)"),
    RunCode(65723, "1 (>L:AP6_BUTTON)"),
    RunCode(65729, "1 (>L:AP6_BUTTON)"),
    RunCode(65724, "1 (>L:AP7_BUTTON)"),
    RunCode(65726, "1 (>L:AP1_BUTTON)"),
};
// clang-format on

template <Slot kGuard, std::uint32_t kBefore, Slot kToggle, std::uint32_t kAfter>
void Guarded(Server& server, std::uint32_t, std::int32_t value) {
    SetSlot(server, kGuard, 1.0);
    Pause(server, kBefore);
    SetSlot(server, kToggle, static_cast<double>(value));
    if (value <= 0) return;  // switched off: the guard stays open
    Pause(server, kAfter);
    SetSlot(server, kGuard, 0.0);
}

// "1 (>L:INI_<tail>)" on the A300, "1 (>L:A310_<tail>)" on the A310.
void Press(Server& server, std::string_view tail, int number = 1) {
    const std::string prefix = IsA310(server) ? "A310_" : "INI_";
    RunCalculatorCode(server, std::to_string(number) + " (>L:" + prefix + std::string(tail) + ")");
}

void SelectHeading(Server& server, std::uint32_t, std::int32_t) {
    if (!IsSlotKnown(server, Slot::HeadingSelectLight)) return;
    if (ReadSlot(server, Slot::HeadingSelectLight) == 0.0) Press(server, "FCU_SELECTED_HEADING_BUTTON");
}

void SetStrobe(Server& server, std::uint32_t, std::int32_t value) {
    // The switch's positions in the order the crew app counts them.
    constexpr int kPosition[] = {2, 0, 1};
    if (value < 0 || value > 2) return;
    Press(server, "POTENTIOMETER_24", kPosition[value]);
}

void SetRunwayTurnoffLights(Server& server, std::uint32_t, std::int32_t value) {
    SetSlot(server, Slot::RunwayTurnoffLightSwitch, value);
    Pause(server, 1);
    SetSlot(server, Slot::RunwayTurnoffLightRightSwitch, value);
}

constexpr std::uint32_t kFireHandleMilliseconds = 500;

template <Slot kHandle, Slot kLatch>
void PushFireHandle(Server& server, std::uint32_t, std::int32_t) {
    SetSlot(server, kHandle, 0.0);
    Pause(server, kFireHandleMilliseconds);
    SetSlot(server, kLatch, 0.0);
}
template <Slot kHandle, Slot kLatch>
void PullFireHandle(Server& server, std::uint32_t, std::int32_t) {
    SetSlot(server, kLatch, 1.0);
    Pause(server, kFireHandleMilliseconds);
    SetSlot(server, kHandle, 1.0);
}

// The wiper knobs have three positions, 0 to 2.
template <Slot kKnob, int kStep>
void StepWiper(Server& server, std::uint32_t, std::int32_t) {
    const double position = ReadSlot(server, kKnob);
    // A reading that is no number (an infinity passes one of the tests) tells
    // nothing of where the knob stands, and is not written back.
    if (!std::isfinite(position)) return;
    if ((kStep < 0 && position > 0.0) || (kStep > 0 && position < 2.0)) SetSlot(server, kKnob, position + kStep);
}

template <FireTest kTest>
void TestFire(Server& server, std::uint32_t, std::int32_t value) {
    if (value > 0) StartFireTest(server, kTest);
}

void DialTransponder(Server& server, std::uint32_t, std::int32_t value) {
    if (!IsSquawkCode(value)) {
        server.log.Write("Transponder code " + std::to_string(value) + " cannot be dialled");
        return;
    }
    StartTransponderDial(server, value);
}

constexpr std::uint32_t kAutobrakePause = 200;

void SetAutobrake(Server& server, std::uint32_t, std::int32_t value) {
    if (value == 0) {
        // Medium, then low twice: the aircraft's way back to off.
        Press(server, "ABRK_MED_COMMAND");
        Pause(server, kAutobrakePause);
        Press(server, "ABRK_LOW_COMMAND");
        Pause(server, kAutobrakePause);
        Press(server, "ABRK_LOW_COMMAND");
        return;
    }
    struct Level {
        double level;
        std::string_view button;
    };
    constexpr Level kLevels[] = {
        {1, "ABRK_LOW_COMMAND"}, {2, "ABRK_MED_COMMAND"}, {3, "ABRK_HI_COMMAND"}, {3, "ABRK_HI_COMMAND"}};
    if (value < 1 || value > 4) return;
    // The button toggles its level, so it is pressed only when the level is known to differ.
    if (!IsSlotKnown(server, Slot::AutobrakeLevelValue)) return;
    const Level& wanted = kLevels[value - 1];
    if (ReadSlot(server, Slot::AutobrakeLevelValue) != wanted.level) Press(server, wanted.button);
}

template <std::uint32_t kExit>
void OpenExit(Server& server, std::uint32_t, std::int32_t) {
    SendEvent(server, "TOGGLE_AIRCRAFT_EXIT", kExit);
}

// A value below 10 is engine 1's loop, 10 and above engine 2's.
template <Slot kEngine1, Slot kEngine2>
void SelectFireLoop(Server& server, std::uint32_t, std::int32_t value) {
    constexpr std::int32_t kEngine2Values = 10;
    if (value < kEngine2Values) {
        SetSlot(server, kEngine1, value);
    } else {
        SetSlot(server, kEngine2, value - kEngine2Values);
    }
}

void SetLandingAndTaxiLights(Server& server, std::uint32_t, std::int32_t value) {
    const double position = value > 0 ? 0.0 : 2.0;
    SetSlot(server, Slot::LandingLightLeftSwitch, position);
    Pause(server, 1);
    SetSlot(server, Slot::LandingLightRightSwitch, position);
    Pause(server, 1);
    SetSlot(server, Slot::NoseLightSwitch, position);
}

// One position along 2, 1, 0 (down) or 0, 1, 2 (up).
template <Slot kLight, int kDirection>
void StepLandingLight(Server& server, std::uint32_t, std::int32_t) {
    constexpr double direction = kDirection;
    const double position = ReadSlot(server, kLight);
    if (position == 1.0 || position == 1.0 - direction) SetSlot(server, kLight, position + direction);
}

constexpr std::uint32_t kAutopilotPause = 300;
// Autopilot record fields.
constexpr std::size_t kAutopilotMaster1 = 3;
constexpr std::size_t kAutopilotMaster2 = 4;

void DisconnectAutopilots(Server& server, std::uint32_t, std::int32_t) {
    const sim::Record& autopilot = server.session.records[sim::kAutopilotRecord];
    if (autopilot.Int32(kAutopilotMaster2) > 0) Press(server, "AP2_BUTTON");
    if (autopilot.Int32(kAutopilotMaster1) > 0) {
        Pause(server, kAutopilotPause);
        Press(server, "AP1_BUTTON");
    }
    Pause(server, kAutopilotPause);
    RunCalculatorCode(server, "1 (>K:AUTOPILOT_OFF)");
}

void GearDown(Server& server, std::uint32_t, std::int32_t) {
    SetSlot(server, Slot::GearLever, 2.0);
}
void StartApu(Server& server, std::uint32_t, std::int32_t) {
    SetSlot(server, Slot::ApuStartButton, 1.0);
}

void StepVerticalSpeed(Server& server, std::uint32_t, std::int32_t value) {
    if (!IsSlotKnown(server, Slot::VerticalSpeedDialValue)) return;
    // Signed: a descent of 1000 ft/min arrives as 0xFFFFFC18.
    const std::int32_t dial = TruncateToInt32(ReadSlot(server, Slot::VerticalSpeedDialValue));
    if (value > dial) SetSlot(server, Slot::VerticalSpeedDialUpButton, 1.0);
    if (value < dial) SetSlot(server, Slot::VerticalSpeedDialDownButton, 1.0);
}

void ArmGroundSpoilers(Server& server, std::uint32_t, std::int32_t value) {
    if (!IsSlotKnown(server, Slot::SpoilersArmedState)) return;
    const double armed = ReadSlot(server, Slot::SpoilersArmedState);
    if (value <= 0 ? armed <= 0.0 : armed != 0.0) return;
    // The trailing blank is the aircraft's own.
    RunCalculatorCode(
        server, ForAircraft(server,
                            "(L:INI_SPOILERS_ARMED, Bool) ! (L:INI_SPOILERS_HANDLE_POSITION, position 16k) 0 == "
                            "and if{ 1 } els{ 0 } (> K:SPOILERS_ARM_SET) ",
                            "(L:A310_SPOILERS_ARMED, Bool) ! (L:A310_SPOILERS_HANDLE_POSITION, position 16k) 0 == "
                            "and if{ 1 } els{ 0 } (> K:SPOILERS_ARM_SET) "));
}

void TurnIlsKnob(Server& server, std::uint32_t, std::int32_t value) {
    switch (value) {
        case 0:
            return Press(server, "RMP_ILS_OUTER_KNOB_TURNED_ANTICLOCKWISE");
        case 1:
            return Press(server, "RMP_ILS_OUTER_KNOB_TURNED_CLOCKWISE");
        case 10:
            return Press(server, "RMP_ILS_INNER_KNOB_TURNED_ANTICLOCKWISE");
        case 11:
            return Press(server, "RMP_ILS_INNER_KNOB_TURNED_CLOCKWISE");
        default:
            return;
    }
}

constexpr std::uint32_t kSelectorPause = 400;

// 65640 to 65647, in order: VOR 1 then 2, outer then inner knob, anticlockwise then clockwise.
constexpr std::uint32_t kFirstVorKnob = 65640;
constexpr std::string_view kVorKnobs[] = {
    "RMP_VOR1_OUTER_KNOB_TURNED_ANTICLOCKWISE", "RMP_VOR1_OUTER_KNOB_TURNED_CLOCKWISE",
    "RMP_VOR1_INNER_KNOB_TURNED_ANTICLOCKWISE", "RMP_VOR1_INNER_KNOB_TURNED_CLOCKWISE",
    "RMP_VOR2_OUTER_KNOB_TURNED_ANTICLOCKWISE", "RMP_VOR2_OUTER_KNOB_TURNED_CLOCKWISE",
    "RMP_VOR2_INNER_KNOB_TURNED_ANTICLOCKWISE", "RMP_VOR2_INNER_KNOB_TURNED_CLOCKWISE",
};

// The VOR knobs tune the receiver the navigation selector shows: VOR first.
void TurnVorKnob(Server& server, std::uint32_t code, std::int32_t) {
    const std::uint32_t knob = code - kFirstVorKnob;
    const Slot selector = knob < 4 ? Slot::CaptainNavSourceSelector : Slot::FirstOfficerNavSourceSelector;
    if (ReadSlot(server, selector) != 0.0) {
        SetSlot(server, selector, 0.0);
        Pause(server, kSelectorPause);
    }
    Press(server, kVorKnobs[knob]);
}

void ResetRudderTrim(Server& server, std::uint32_t, std::int32_t) {
    constexpr std::uint32_t kHoldMilliseconds = 500;
    Press(server, "RESET_RUDDER_TRIM_COMMAND", 1);
    Pause(server, kHoldMilliseconds);
    Press(server, "RESET_RUDDER_TRIM_COMMAND", 0);
}

void SetNavAndLogoLights(Server& server, std::uint32_t, std::int32_t value) {
    if (value <= 0) {
        SetSlot(server, Slot::NavLightSwitch, 2.0);
    } else if (ReadSlot(server, Slot::NavLightSwitch) == 2.0) {
        SetSlot(server, Slot::NavLightSwitch, 1.0);
    }
}

template <Slot kGuard, Slot kToggle>
void SetServo(Server& server, std::uint32_t, std::int32_t value) {
    constexpr std::uint32_t kGuardPause = 500;
    SetSlot(server, kGuard, 1.0);
    Pause(server, kGuardPause);
    SetSlot(server, kToggle, value);
    Pause(server, kGuardPause);
    SetSlot(server, kGuard, value != 0 ? 0.0 : 1.0);
}

// An EFIS button toggles what the display shows; it is pressed only when the
// display is known to show otherwise. The aircraft's display states have no
// known names, so these slots stay empty on both aircraft.
template <Slot kCaptainButton, Slot kCaptainShown, Slot kFirstOfficerButton, Slot kFirstOfficerShown>
void ShowOnEfis(Server& server, std::uint32_t, std::int32_t value) {
    Slot button = kCaptainButton;
    Slot shown = kCaptainShown;
    std::int32_t wanted = value;
    if (wanted == 10 || wanted == 11) {
        button = kFirstOfficerButton;
        shown = kFirstOfficerShown;
        wanted -= 10;
    }
    if ((wanted != 0 && wanted != 1) || !IsSlotKnown(server, shown)) return;
    const bool showing = ReadSlot(server, shown) > 0.0;
    if (showing != (wanted == 1)) SetSlot(server, button, 1.0);
}

void RunChronometer(Server& server, std::uint32_t, std::int32_t value) {
    constexpr std::uint32_t kRestartPause = 300;
    if (!IsSlotKnown(server, Slot::ChronoRunningState)) return;
    const bool running = ReadSlot(server, Slot::ChronoRunningState) > 0.0;
    switch (value) {
        case 0:  // stop
            if (running) SetSlot(server, Slot::ChronoStartButton, 1.0);
            return;
        case 1:  // start
            if (!running) SetSlot(server, Slot::ChronoStartButton, 1.0);
            return;
        case 2:  // restart
            if (!running) return;
            SetSlot(server, Slot::ChronoStartButton, 1.0);
            Pause(server, kRestartPause);
            SetSlot(server, Slot::ChronoStartButton, 1.0);
            return;
        default:
            return;
    }
}

void SetTcas(Server& server, std::uint32_t, std::int32_t value) {
    double mode = 0;
    if (value == 1) mode = 1;
    if (value == 2) mode = 3;
    if (value == 3) mode = 2;
    SetSlot(server, Slot::TransponderModeSelector, mode);
    Pause(server, kSelectorPause);
    SetSlot(server, Slot::TcasAltitudeSourceSelector, value != 0 ? 1.0 : 0.0);
}

// The transfer button swaps the frequencies, so it is pressed only when the
// switch is known to be in the other position.
void TransferVhf(Server& server, std::int32_t value, Slot position, std::string_view button) {
    if (!IsSlotKnown(server, position)) return;
    const double at = ReadSlot(server, position);
    if ((value != 0 && at == 0.0) || (value == 0 && at >= 1.0)) Press(server, button);
}
void TransferCaptainVhf(Server& server, std::uint32_t, std::int32_t value) {
    TransferVhf(server, value, Slot::CaptainVhfTransferSwitch, "CPT_VHF_TRANSFER_SWITCH_COMMAND");
}
void TransferFirstOfficerVhf(Server& server, std::uint32_t, std::int32_t value) {
    TransferVhf(server, value, Slot::FirstOfficerVhfTransferSwitch, "FO_VHF_TRANSFER_SWITCH_COMMAND");
}

void SetDecisionHeight(Server& server, std::uint32_t, std::int32_t value) {
    if (ReadSlot(server, Slot::CaptainDecisionHeightSelector) == 0.0) {
        SetSlot(server, Slot::CaptainDecisionHeightSelector, 1.0);
        Pause(server, kSelectorPause);
    }
    SetSlot(server, Slot::CaptainMinimumsValue, value);
    if (ReadSlot(server, Slot::FirstOfficerDecisionHeightSelector) == 0.0) {
        Pause(server, kSelectorPause);
        SetSlot(server, Slot::FirstOfficerDecisionHeightSelector, 1.0);
    }
    Pause(server, kSelectorPause);
    SetSlot(server, Slot::FirstOfficerMinimumsValue, value);
}

void SetWeatherRadar(Server& server, std::uint32_t, std::int32_t value) {
    SetSlot(server, Slot::WeatherRadarSystemSelector, value != 0 ? 0.0 : 1.0);
    Pause(server, kSelectorPause);
    SetSlot(server, Slot::WeatherRadarModeSelector, value != 0 ? value : 1.0);
}

// clang-format off
constexpr SpecialRow kSpecialRows[] = {
    // Open the guard, set the switch; for a value above 0 close the guard again.
    {68069, Guarded<Slot::EngineTrimCover,                 500, Slot::EngineTrimSwitch,                 500>},
    {68131, Guarded<Slot::StandbyGeneratorCover,           500, Slot::StandbyGeneratorSwitch,           500>},
    {68957, Guarded<Slot::BatteryOverrideCover,            500, Slot::BatteryOverrideSwitch,            500>},
    {68470, Guarded<Slot::RamAirCover,                     400, Slot::RamAirSwitch,                     500>},
    {68506, Guarded<Slot::FuelIsolationValve1Cover,        400, Slot::FuelIsolationValve1Switch,        400>},
    {68507, Guarded<Slot::FuelIsolationValve2Cover,        400, Slot::FuelIsolationValve2Switch,        400>},
    {68508, Guarded<Slot::FuelIsolationValve3Cover,        400, Slot::FuelIsolationValve3Switch,        400>},
    {68509, Guarded<Slot::FuelIsolationValve4Cover,        400, Slot::FuelIsolationValve4Switch,        400>},
    {68304, Guarded<Slot::FuelTrimTankIsolationValveCover, 400, Slot::FuelTrimTankIsolationValveSwitch, 400>},
    // The sequences.
    {67939, SelectHeading},          {65725, SelectHeading},
    {65560, SetStrobe},
    {67994, SetRunwayTurnoffLights},
    {68059, PushFireHandle<Slot::Engine1FireButton, Slot::Engine1FireHandleLatch>},
    {68060, PushFireHandle<Slot::Engine2FireButton, Slot::Engine2FireHandleLatch>},
    {68064, PullFireHandle<Slot::Engine1FireButton, Slot::Engine1FireHandleLatch>},
    {68065, PullFireHandle<Slot::Engine2FireButton, Slot::Engine2FireHandleLatch>},
    {68089, StepWiper<Slot::CaptainWiperSelector, -1>},      {68090, StepWiper<Slot::CaptainWiperSelector, +1>},
    {68093, StepWiper<Slot::FirstOfficerWiperSelector, -1>}, {68094, StepWiper<Slot::FirstOfficerWiperSelector, +1>},
    {68097, TestFire<FireTest::BothEngines>},
    {69077, TestFire<FireTest::Engine1>},    {69078, TestFire<FireTest::Engine2>},
    {68940, TestFire<FireTest::Apu>},
    {68918, DialTransponder},
    {68352, SetAutobrake},
    {68368, OpenExit<0>}, {68369, OpenExit<2>}, {68370, OpenExit<3>}, {68371, OpenExit<4>},
    {68374, OpenExit<5>}, {68375, OpenExit<6>}, {68376, OpenExit<7>},
    {68397, SelectFireLoop<Slot::Engine1LoopASelector, Slot::Engine2LoopASelector>},
    {68976, SelectFireLoop<Slot::Engine1LoopBSelector, Slot::Engine2LoopBSelector>},
    {66061, SetLandingAndTaxiLights},
    {68162, StepLandingLight<Slot::LandingLightLeftSwitch, -1>},
    {68163, StepLandingLight<Slot::LandingLightLeftSwitch, +1>},
    {68164, StepLandingLight<Slot::LandingLightRightSwitch, -1>},
    {68165, StepLandingLight<Slot::LandingLightRightSwitch, +1>},
    {67936, DisconnectAutopilots},
    {66080, GearDown},
    {66704, StartApu},
    {66036, StepVerticalSpeed},
    {66067, ArmGroundSpoilers},
    {66447, TurnIlsKnob},
    {65640, TurnVorKnob}, {65641, TurnVorKnob}, {65642, TurnVorKnob}, {65643, TurnVorKnob},
    {65644, TurnVorKnob}, {65645, TurnVorKnob}, {65646, TurnVorKnob}, {65647, TurnVorKnob},
    {68843, ResetRudderTrim},
    {66379, SetNavAndLogoLights},
    {68477, SetServo<Slot::BlueServoCover, Slot::BlueServoOffSwitch>},
    {68478, SetServo<Slot::GreenServoCover, Slot::GreenServoOffSwitch>},
    // An EFIS button toggles what the display shows; it is pressed only when the
    // display is known to show otherwise. The aircraft's display states have no
    // known names, so the shown slots stay empty on both aircraft.
    {67975, ShowOnEfis<Slot::Efis1WaypointButton, Slot::Efis1WaypointLight, Slot::Efis2WaypointButton, Slot::Efis2WaypointLight>},
    {67976, ShowOnEfis<Slot::Efis1AirportButton, Slot::Efis1AirportLight, Slot::Efis2AirportButton, Slot::Efis2AirportLight>},
    {68543, ShowOnEfis<Slot::Efis1VorDmeButton, Slot::Efis1VorDmeLight, Slot::Efis2VorDmeButton, Slot::Efis2VorDmeLight>},
    {68544, ShowOnEfis<Slot::Efis1NdbButton, Slot::Efis1NdbLight, Slot::Efis2NdbButton, Slot::Efis2NdbLight>},
    {68545, ShowOnEfis<Slot::Efis1ConstraintButton, Slot::Efis1ConstraintLight, Slot::Efis2ConstraintButton, Slot::Efis2ConstraintLight>},
    {67989, RunChronometer},
    {68114, SetTcas},
    {69088, TransferCaptainVhf},     {69089, TransferFirstOfficerVhf},
    {69097, SetDecisionHeight},
    {68557, SetWeatherRadar},        {68558, SetWeatherRadar},
};
// clang-format on

// Every kind acts on the aircraft through the bridge, the hand-overs too.
constexpr CommandTables kTables{kGenericCodes, generic::RunCommand,      kPlainRows,
                                kSpecialRows,  WithoutBridge::DoNothing, kit::SetCduKey};
static_assert(EveryCodeOnce(kTables), "a code belongs to one row");

constexpr std::size_t kGenericCodeCount = [] {
    std::size_t count = 0;
    for (const CodeRange& range : kGenericCodes) count += range.last - range.first + 1;
    return count;
}();

constexpr auto kAllCodes = [] {
    std::array<std::uint32_t, kGenericCodeCount + std::size(kPlainRows) + std::size(kSpecialRows)> codes{};
    std::size_t next = 0;
    for (const CodeRange& range : kGenericCodes) {
        for (std::uint32_t code = range.first; code <= range.last; ++code) codes[next++] = code;
    }
    for (const PlainRow& row : kPlainRows) codes[next++] = row.code;
    for (const SpecialRow& row : kSpecialRows) codes[next++] = row.code;
    std::sort(codes.begin(), codes.end());
    return codes;
}();
static_assert(kAllCodes.back() < kFirstCduKey || kAllCodes.front() >= kFirstCduKey + kCduKeyCount);

}  // namespace

void RunCommand(Server& server, std::uint32_t code, std::int32_t value) {
    RouteCommand(server, kTables, code, value);
}

std::span<const std::uint32_t> CommandCodes() {
    return kAllCodes;
}

}  // namespace tarvo::adapters::inibuilds

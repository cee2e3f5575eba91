// The A320 family's own commands in three tables: the Fenix's, the A32NX's
// and the simulator's A320neo's (which drive every code alike), and those all
// three drive alike. The Fenix's and the A32NX's variables share a slot where
// their function is the same.
#include "adapters/a32nx/A32nx.h"

#include "adapters/Kit.h"
#include "adapters/RowCodes.h"

#include <cmath>

namespace tarvo::adapters::a32nx {
namespace {

using namespace kit;
using enum Slot;

constexpr std::uint32_t kSwitchPause = 300;
constexpr double kTrayTableOut = 200.0;
constexpr double kBrightnessStep = 0.1;
constexpr double kBrightnessTop = 1.0;

bool IsFenix(const Server& server) {
    return server.adapters.fenixFlag;
}

// The Fenix's navaid selectors: 2.0 for the crew app's 0 (off), 1.0 for any other.
template <Slot selector>
void FenixNavaid(Server& server, std::uint32_t, std::int32_t value) {
    SetSlot(server, selector, value == 0 ? 2.0 : 1.0);
}

// The A32NX's and the A320neo's: 2.0 for 0 (off), 0.0 for 1, 1.0 for 2 or any other.
template <Slot selector>
void Navaid(Server& server, std::uint32_t, std::int32_t value) {
    double position = 1.0;
    if (value == 0) position = 2.0;
    if (value == 1) position = 0.0;
    SetSlot(server, selector, position);
}

// The Fenix's crew oxygen is set only where its light already agrees.
void FenixCrewOxygen(Server& server, std::uint32_t, std::int32_t value) {
    const bool on = value != 0;
    if (on == Above0(server, CrewOxygenLight)) SetSlot(server, CrewOxygenSwitch, on ? 1.0 : 0.0);
}

// An A32NX with its events (and the Fenix, which has them too) pushes the
// button; without them the mode is written.
void TrackFpa(Server& server, std::uint32_t code, std::int32_t value) {
    RunPlainRow(server,
                server.adapters.a32nxEventFlag ? EventWithValue(code, "A32NX.FCU_TRK_FPA_TOGGLE_PUSH")
                                               : SetToUnsigned(code, TrackFpaModeState),
                value);
}

void StepBrightness(Server& server, Slot slot, bool up) {
    const double brightness = ReadSlot(server, slot);
    // A reading that is no number (an infinity passes one of the tests below)
    // tells nothing of the brightness, and is not written back.
    if (!std::isfinite(brightness)) return;
    // Tested before the step: 0.95 goes to 1.05, 1.0 stays.
    if (up && brightness < kBrightnessTop) SetSlot(server, slot, brightness + kBrightnessStep);
    if (!up && brightness >= kBrightnessStep) SetSlot(server, slot, brightness - kBrightnessStep);
}

// Both MCDUs one step up or down.
void McduBrightness(Server& server, std::uint32_t, std::int32_t value) {
    StepBrightness(server, Cdu1BrightnessValue, value != 0);
    StepBrightness(server, Cdu2BrightnessValue, value != 0);
}

// The cover open, the switch, the cover closed, 300 ms apart; the Fenix's
// switch stands the other way round. The variant is the one the command
// started on.
void EvacCommand(Server& server, std::uint32_t, std::int32_t) {
    const bool fenix = IsFenix(server);
    SetSlot(server, EvacCommandCover, 1.0);
    Pause(server, kSwitchPause);
    SetSlot(server, EvacCommandSwitch, fenix ? 0.0 : 1.0);
    Pause(server, kSwitchPause);
    SetSlot(server, EvacCommandCover, 0.0);
}

// The cover open and the switch in its other position, 300 ms apart.
void EvacCommandOtherPosition(Server& server, std::uint32_t, std::int32_t) {
    const bool fenix = IsFenix(server);
    SetSlot(server, EvacCommandCover, 1.0);
    Pause(server, kSwitchPause);
    SetSlot(server, EvacCommandSwitch, fenix ? 1.0 : 0.0);
}

// clang-format off
// The Fenix presses its buttons; its ADR and recorder buttons only where
// their lights show other than asked (the ADRs' lights are lit for off).
constexpr PlainRow kFenixPlain[] = {
    PressButton(68016, BusTieSwitch),
    PressButton(68017, BusTieSwitch),
    PressButton(68237, EcamClearRightButton),
    PressButton(68238, EcamRecallButton),
    PressButton(68239, EcamWheelButton),
    PressButton(68240, EcamHydraulicButton),
    PressButton(68241, EcamEngineButton),
    PressButton(68242, EcamStatusButton),
    PressButton(68243, EcamElecButton),
    PressButton(68244, EcamFuelButton),
    PressButton(68245, EcamConditioningButton),
    PressButton(68246, EcamDoorButton),
    PressButton(68247, EcamCabinPressureButton),
    PressButton(68248, EcamBleedButton),
    PressButton(68249, EcamFlightControlButton),
    PressButton(68251, EcamApuButton),
    SetToUnsigned(68510, PressurizationModeSwitch),
    PressToOffLight(68567, Adr1Switch, Adr1Light),
    PressToOffLight(68568, Adr2Switch, Adr2Light),
    PressToOffLight(68569, Adr3Switch, Adr3Light),
    SetToUnsigned(68573, GpwsGlideslopeModeSwitch),
    SetToUnsigned(68574, GpwsSystemSwitch),
    PressToLight(68629, RecorderGroundControlSwitch, RecorderGroundControlLight),
    SetToZero(69084, EvacCaptainPurserSwitch),
    SetToOne(69085, EvacCaptainPurserSwitch),
};
constexpr SpecialRow kFenixSpecial[] = {
    {68919, FenixCrewOxygen},
    {69002, FenixNavaid<Efis1Navaid1Selector>},
    {69003, FenixNavaid<Efis1Navaid2Selector>},
    {69068, FenixNavaid<Efis2Navaid1Selector>},
    {69069, FenixNavaid<Efis2Navaid2Selector>},
};

// The A32NX and the A320neo write their variables. Their ECAM keys are
// variables: firing one's id as an H: event would fire whatever H: event has
// that number. No A320 list fills the page keys' cells with H: events, so the
// A320neo writes the page index as the A32NX does.
constexpr PlainRow kA32nxPlain[] = {
    SetToUnsigned(68016, BusTieSwitch),
    SetToUnsigned(68017, BusTieSwitch),
    SetToOne(68237, EcamClearRightButton),
    SetToOne(68238, EcamRecallButton),
    SetToNumber(68239, EcamSystemPageSelector, 9),
    SetToNumber(68240, EcamSystemPageSelector, 4),
    SetToNumber(68241, EcamSystemPageSelector, 0),
    SetToNumber(68242, EcamSystemPageSelector, 11),
    SetToNumber(68243, EcamSystemPageSelector, 3),
    SetToNumber(68244, EcamSystemPageSelector, 5),
    SetToNumber(68245, EcamSystemPageSelector, 7),
    SetToNumber(68246, EcamSystemPageSelector, 8),
    SetToNumber(68247, EcamSystemPageSelector, 2),
    SetToNumber(68248, EcamSystemPageSelector, 1),
    SetToNumber(68249, EcamSystemPageSelector, 10),
    SetToNumber(68251, EcamSystemPageSelector, 6),
    SetToInverted(68510, PressurizationModeSwitch),
    SetToUnsigned(68567, Adr1Switch),
    SetToUnsigned(68568, Adr2Switch),
    SetToUnsigned(68569, Adr3Switch),
    SetToInverted(68573, GpwsGlideslopeModeSwitch),
    SetToInverted(68574, GpwsSystemSwitch),
    SetToUnsigned(68629, RecorderGroundControlSwitch),
    SetToInverted(68919, CrewOxygenSwitch),
    SetToOne(69084, EvacCaptainPurserSwitch),
    SetToZero(69085, EvacCaptainPurserSwitch),
};
constexpr SpecialRow kA32nxSpecial[] = {
    {69002, Navaid<Efis1Navaid1Selector>},
    {69003, Navaid<Efis1Navaid2Selector>},
    {69068, Navaid<Efis2Navaid1Selector>},
    {69069, Navaid<Efis2Navaid2Selector>},
};

// All three alike.
constexpr PlainRow kEveryPlain[] = {
    FireEvent(68195, ExpediteButtonEvent),
    CodeWithFlag(68493, "(>L:A32NX_BRAKE_FAN_BTN_PRESSED)"),
    SetToUnsigned(68494, HydraulicPtuSwitch),
    SetToUnsigned(68570, Ir1Switch),
    SetToUnsigned(68571, Ir2Switch),
    SetToUnsigned(68572, Ir3Switch),
    SetToUnsigned(68575, GpwsLandingFlap3Switch),
    SetToNumberIfOn(68816, CaptainTrayTableLever, kTrayTableOut),
    SetToNumberIfOn(68817, FirstOfficerTrayTableLever, kTrayTableOut),
    SetToUnsigned(68920, Engine1ManualStartCover),
    SetToUnsigned(68921, Engine2ManualStartCover),
    SetToUnsigned(68924, Engine1ManualStartSwitch),
    SetToUnsigned(68925, Engine2ManualStartSwitch),
    SetToUnsigned(68928, Engine1N1ModeCover),
    SetToUnsigned(68929, Engine2N1ModeCover),
    SetToUnsigned(68932, Engine1N1ModeSwitch),
    SetToUnsigned(68933, Engine2N1ModeSwitch),
    SetToUnsigned(68936, DitchingCover),
    SetToUnsigned(68937, DitchingSwitch),
    SetToOne(69083, EvacHornShutoffButton),
};
constexpr SpecialRow kEverySpecial[] = {
    {68160, TrackFpa},
    {69026, McduBrightness},
    {69081, EvacCommand},
    {69082, EvacCommandOtherPosition},
};
// clang-format on

constexpr CommandTables kFenix{{}, nullptr, kFenixPlain, kFenixSpecial};
constexpr CommandTables kA32nx{{}, nullptr, kA32nxPlain, kA32nxSpecial};
constexpr CommandTables kEvery{{}, nullptr, kEveryPlain, kEverySpecial};

static_assert(CodesAreDistinct(kFenixPlain, kFenixSpecial, kEveryPlain, kEverySpecial) &&
                  CodesAreDistinct(kA32nxPlain, kA32nxSpecial, kEveryPlain, kEverySpecial),
              "a code belongs to one row on each variant");
static_assert(SortedCodes(kFenixPlain, kFenixSpecial) == SortedCodes(kA32nxPlain, kA32nxSpecial),
              "every variant drives the same codes");

}  // namespace

void RunCommand(Server& server, std::uint32_t code, std::int32_t value) {
    if (!RouteCommand(server, IsFenix(server) ? kFenix : kA32nx, code, value)) {
        RouteCommand(server, kEvery, code, value);
    }
}

}  // namespace tarvo::adapters::a32nx

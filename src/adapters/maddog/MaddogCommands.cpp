// The Maddog's commands as kit rows, in the crew app's groups: plain mouse
// events, events chosen by the value, clicks sent only when the switch shows
// the other state, three-position controls, then targets and sequences.
#include "adapters/Kit.h"
#include "adapters/generic/GenericAdapter.h"
#include "adapters/maddog/Maddog.h"
#include "adapters/maddog/MaddogWorkers.h"
#include "adapters/maddog/Panel.h"
#include "bridge/WasmBridge.h"

#include <span>

namespace tarvo::adapters::maddog {
namespace {

using namespace kit;
using enum Panel;

// A press and its release on the throttle panel.
template <std::uint16_t index>
constexpr PlainRow PressAndRelease(std::uint32_t code) {
    return RunCodeThenOther(code, Code<L(Trp, index)>, Code<Rel(Trp, index)>);
}
// The number alone, without a mouse flag.
constexpr Click Number(Panel panel, std::uint16_t number) {
    return {Mouse::None, panel, number};
}

// Whether a three-position control is read for 0 and 2 as well.
constexpr bool kReadsEnds = true;
constexpr bool kEndsUnread = false;

// clang-format off
constexpr PlainRow kPlainRows[] = {
    // Mouse events, whatever the value.
    RunCode(65607, Code<R(Pedestal, 0)>),
    RunCode(65615, Code<L(Pedestal, 0)>),
    RunCode(65639, Code<Up(Radio, 12)>),
    RunCode(65640, Code<Dn(Nav1, 0)>),
    RunCode(65641, Code<Up(Nav1, 0)>),
    RunCode(65642, Code<Dn(Nav1, 1)>),
    RunCode(65643, Code<Up(Nav1, 1)>),
    RunCode(65644, Code<Dn(Nav2, 0)>),
    RunCode(65645, Code<Up(Nav2, 0)>),
    RunCode(65646, Code<Dn(Nav2, 1)>),
    RunCode(65647, Code<Up(Nav2, 1)>),
    RunCode(65723, Code<L(Fgcp, 9)>),
    RunCode(65724, Code<L(Fgcp, 10)>),
    RunCode(65725, Code<R(Fgcp, 13)>),
    RunCode(65726, Code<L(Fgcp, 18)>),
    RunCode(65758, Code<Dn(Pedestal, 4)>),
    RunCode(65759, Code<Up(Pedestal, 4)>),
    RunCode(65793, Code<L(Overhead, 84)>),
    RunCode(65859, Code<L(Fgcp, 3)>),
    RunCode(65860, Code<L(Fgcp, 7)>),
    RunCode(65861, Code<L(Pedestal, 10)>),
    RunCode(66096, Code<L(Fgcp, 4)>),
    RunCode(66099, Code<L(Fgcp, 15)>),
    RunCode(66239, Code<L(ExtLights, 6)>),
    RunCode(66276, Code<Dn(Pedestal, 10)>),
    RunCode(66277, Code<Up(Pedestal, 10)>),
    RunCode(66278, Code<Dn(Pedestal, 9)>),
    RunCode(66279, Code<Up(Pedestal, 9)>),
    RunCode(66288, Code<L(Fgcp, 0)>),
    RunCode(66298, Code<Up(Pedestal, 27)>),
    RunCode(66299, Code<Dn(Pedestal, 27)>),
    RunCode(66363, Code<L(Overhead, 30)>),
    RunCode(66364, Code<L(Overhead, 32)>),
    RunCode(66376, Code<L(Overhead, 87)>),
    RunCode(66440, Code<Up(Radio, 16)>),
    RunCode(66484, Code<L(Overhead, 23)>),
    RunCode(66485, Code<L(Overhead, 24)>),
    RunCode(66596, Code<L(Pedestal, 3)>),
    RunCode(66705, Code<R(Overhead, 46)>),
    RunCode(68126, Code<R(Overhead, 46)>),
    RunCode(68127, Code<L(Overhead, 46)>),
    RunCode(66710, Code<Dn(Fgcp, 12)>),
    RunCode(66711, Code<L(Fgcp, 5)>),
    RunCode(65580, Code<L(Fgcp, 19)>),
    RunCode(67939, Code<L(Fgcp, 13)>),
    RunCode(67947, Code<L(Fgcp, 1)>),
    RunCode(67950, Code<L(Fgcp, 23)>),
    RunCode(67951, Code<L(Fgcp, 17)>),
    RunCode(67952, Code<L(Fgcp, 8)>),
    RunCode(67958, Code<Up(Cm1Alt, 0)>),
    RunCode(67959, Code<Dn(Cm1Alt, 0)>),
    RunCode(67989, Code<L(Cm1Clock, 2)>),
    RunCode(68006, Code<R(Overhead, 54)>),
    RunCode(68007, Code<L(Overhead, 54)>),
    RunCode(68008, Code<R(Overhead, 55)>),
    RunCode(68009, Code<L(Overhead, 55)>),
    RunCode(68016, Code<L(Overhead, 39)>),
    RunCode(68017, Code<L(Overhead, 39)>),
    RunCode(68024, Code<L(Pedestal, 22)>),
    RunCode(68025, Code<L(Pedestal, 23)>),
    RunCode(68027, Code<L(Overhead, 11)>),
    RunCode(68028, Code<L(Overhead, 8)>),
    RunCode(68029, Code<L(Overhead, 10)>),
    RunCode(68030, Code<L(Overhead, 13)>),
    RunCode(68031, Code<L(Overhead, 12)>),
    RunCode(68032, Code<L(Overhead, 9)>),
    RunCode(68059, Code<R(Fire, 0)>),
    RunCode(68064, Code<L(Fire, 0)>),
    RunCode(68060, Code<R(Fire, 1)>),
    RunCode(68065, Code<L(Fire, 1)>),
    RunCode(68167, Code<Up(Fire, 0)>),
    RunCode(68172, Code<Dn(Fire, 0)>),
    RunCode(68168, Code<Up(Fire, 1)>),
    RunCode(68173, Code<Dn(Fire, 1)>),
    RunCode(68087, Code<R(Overhead, 1)>),
    RunCode(68088, Code<L(Overhead, 1)>),
    RunCode(68089, Code<Dn(Overhead, 64)>),
    RunCode(68090, Code<Up(Overhead, 64)>),
    RunCode(68112, Code<Dn(Radio, 0)>),
    RunCode(68113, Code<Up(Radio, 0)>),
    RunCode(68116, Code<R(Overhead, 15)>),
    RunCode(68117, Code<L(Overhead, 15)>),
    RunCode(68118, Code<R(Overhead, 16)>),
    RunCode(68119, Code<L(Overhead, 16)>),
    RunCode(68129, Code<L(Overhead, 94)>),
    RunCode(68198, Code<R(Fgcp, 6)>),
    RunCode(68199, Code<L(Overhead, 22)>),
    RunCode(68200, Code<L(Overhead, 22)>),
    RunCode(68234, Code<L(Overhead, 40)>),
    RunCode(68284, Code<Up(Pedestal, 19)>),
    RunCode(68285, Code<Dn(Pedestal, 19)>),
    RunCode(68314, Code<R(Overhead, 89)>),
    RunCode(68315, Code<R(Overhead, 14)>),
    RunCode(68316, Code<L(Overhead, 14)>),
    RunCode(68317, Code<L(Overhead, 38)>),
    RunCode(68318, Code<L(Overhead, 38)>),
    RunCode(68354, Code<L(Overhead, 5)>),
    RunCode(68358, Code<L(Overhead, 5)>),
    RunCode(68355, Code<L(Overhead, 7)>),
    RunCode(68359, Code<L(Overhead, 7)>),
    RunCode(68364, Code<L(Overhead, 34)>),
    RunCode(68365, Code<L(Overhead, 35)>),
    RunCode(68385, Code<Up(Tcas, 20)>),
    RunCode(68400, Code<Dn(Overhead, 33)>),
    RunCode(68401, Code<Up(Overhead, 33)>),
    RunCode(68414, Code<L(Overhead, 36)>),
    RunCode(68415, Code<L(Overhead, 37)>),
    RunCode(68494, Code<L(Cm2Hyd, 2)>),
    PressAndRelease<5>(68497),
    PressAndRelease<4>(68500),
    PressAndRelease<6>(68501),
    PressAndRelease<2>(68502),
    PressAndRelease<3>(68503),
    PressAndRelease<1>(68504),
    RunCode(68561, Code<L(Pedestal, 26)>),
    RunCode(68562, Code<L(Pedestal, 26)>),
    RunCode(68564, Code<L(Overhead, 61)>),
    RunCode(68585, Code<L(Overhead, 19)>),
    RunCode(68586, Code<L(Overhead, 18)>),
    RunCode(68603, Code<L(Overhead, 0)>),
    RunCode(68604, Code<L(Overhead, 52)>),
    RunCode(68606, Code<L(Overhead, 44)>),
    RunCode(68705, Code<L(Overhead, 107)>),
    RunCode(68720, Code<Up(Tcas, 18)>),
    RunCode(68966, Code<L(Overhead, 21)>),
    RunCode(69108, Code<Up(Tcas, 3)>),
    RunCode(67935, Code<Dn(Pedestal, 0)>),
    RunCode(68630, Code<Dn(Pedestal, 0)>),
    RunCode(68563, Code<Dn(Pedestal, 8)>),
    RunCode(68153, Code<Number(Cm1Glear, 2)>),
    RunCode(68155, Code<Number(Cm1Glear, 1)>),

    // The first event for any value but 0, the second for 0.
    RunCodeByValue(66706, Code<L(Overhead, 31)>, Code<R(Overhead, 31)>),
    RunCodeByValue(66720, Code<L(Overhead, 82)>, Code<R(Overhead, 82)>),
    RunCodeByValue(68001, Code<L(Overhead, 50)>, Code<R(Overhead, 50)>),
    RunCodeByValue(68002, Code<L(Overhead, 54)>, Code<R(Overhead, 54)>),
    RunCodeByValue(68003, Code<L(Overhead, 55)>, Code<R(Overhead, 55)>),
    RunCodeByValue(68470, Code<L(Overhead, 62)>, Code<R(Overhead, 62)>),
    RunCodeByValue(68605, Code<L(Pedestal, 14)>, Code<R(Pedestal, 14)>),
    RunCodeByValue(65919, Code<L(Pedestal, 11)>, Code<R(Pedestal, 11)>),
    RunCodeByValue(65920, Code<L(Pedestal, 12)>, Code<R(Pedestal, 12)>),
    RunCodeByValue(66036, Code<Dn(Fgcp, 14)>, Code<Up(Fgcp, 14)>),
    RunCodeByValue(66042, Code<Up(Fgcp, 13)>, Code<Dn(Fgcp, 13)>),
    RunCodeByValue(66124, Code<Up(Fgcp, 23)>, Code<Dn(Fgcp, 23)>),
    RunCodeByValue(66709, Code<Up(Fgcp, 12)>, Code<Dn(Fgcp, 12)>),
    RunCodeByValue(68333, Code<Up(Overhead, 1)>, Code<Dn(Overhead, 1)>),
    RunCodeByValue(68612, Code<Up(Overhead, 17)>, Code<Dn(Overhead, 17)>),
    RunCodeByValue(68424, Code<L(Overhead, 85)>, Code<R(Overhead, 85)>),
    RunCodeByValue(68425, Code<R(Overhead, 85)>, Code<L(Overhead, 85)>),
    RunCodeByValue(68426, Code<L(Overhead, 83)>, Code<R(Overhead, 83)>),
    RunCodeByValue(68427, Code<R(Overhead, 83)>, Code<L(Overhead, 83)>),
    RunCodeByValue(68611, Code<L(Overhead, 65)>, Code<R(Overhead, 65)>),
    RunCodeByValue(68423, Code<L(Overhead, 94)>, Code<Rel(Overhead, 94)>),
    RunCodeByValue(68848, Code<L(Overhead, 95)>, Code<L(Overhead, 95)>),

    // Sent only when the switch shows the state the click leaves; "" sends nothing.
    RunCodeIf(68132, Slot::EmergencyPowerSwitch, Code<L(Overhead, 41)>, Shows::Is0, Code<L(Overhead, 41)>, Shows::Above0),
    RunCodeIf(68133, Slot::EmergencyPowerSwitch, Code<L(Overhead, 41)>, Shows::Is0, Code<L(Overhead, 41)>, Shows::Above0),
    RunCodeIf(68337, Slot::Idg1DisconnectCover, Code<L(Overhead, 25)>, Shows::Is0, Code<L(Overhead, 25)>, Shows::Above0),
    RunCodeIf(68338, Slot::Idg2DisconnectCover, Code<L(Overhead, 27)>, Shows::Is0, Code<L(Overhead, 27)>, Shows::Above0),
    RunCodeIf(68341, Slot::GroundProximityCover, Code<L(Overhead, 93)>, Shows::Is0, Code<L(Overhead, 93)>, Shows::Above0, 250),
    RunCodeIf(68434, Slot::Engine1StartCover, Code<L(Overhead, 4)>, Shows::Is0, Code<L(Overhead, 4)>, Shows::Above0),
    RunCodeIf(68435, Slot::Engine2StartCover, Code<L(Overhead, 6)>, Shows::Is0, Code<L(Overhead, 6)>, Shows::Above0),
    RunCodeIf(68607, Slot::ApuDoorsCover, Code<L(Overhead, 45)>, Shows::Is0, Code<L(Overhead, 45)>, Shows::Above0),
    RunCodeIf(68767, Slot::MachTrimCompensatorSwitch, Code<L(Overhead, 86)>, Shows::Above0, Code<L(Overhead, 86)>, Shows::Is0),
    RunCodeIf(68814, Slot::CaptainWindowPositionValue, Code<L(Cockpit, 4)>, Shows::Is0, Code<L(Cockpit, 4)>, Shows::Above0),
    RunCodeIf(68815, Slot::FirstOfficerWindowPositionValue, Code<L(Cockpit, 5)>, Shows::Is0, Code<L(Cockpit, 5)>, Shows::Above0),
    RunCodeIf(68992, Slot::FloodLightLeftSwitch, Code<L(ExtLights, 3)>, Shows::Is0, Code<L(ExtLights, 3)>, Shows::Is1),
    RunCodeIf(68993, Slot::FloodLightRightSwitch, Code<L(ExtLights, 4)>, Shows::Is0, Code<L(ExtLights, 4)>, Shows::Is1),
    RunCodeIf(66378, Slot::WingLightSwitch, Code<L(ExtLights, 5)>, Shows::Is0, Code<R(ExtLights, 5)>, Shows::Is1),
    RunCodeIf(65560, Slot::StrobeLightSwitch, Code<L(ExtLights, 7)>, Shows::Is1, Code<R(ExtLights, 7)>, Shows::Is2),
    RunCodeIf(66379, Slot::StrobeLightSwitch, Code<L(ExtLights, 7)>, Shows::Is0, Code<R(ExtLights, 7)>, Shows::Anything),
    // Whatever the value: 68162 and 68164 extend, 68163 and 68165 retract.
    RunCodeIf(68162, Slot::LandingLightLeftSwitch, Code<L(ExtLights, 0)>, Shows::Is0, Code<L(ExtLights, 0)>, Shows::Is0),
    RunCodeIf(68163, Slot::LandingLightLeftSwitch, Code<R(ExtLights, 0)>, Shows::AtLeast1, Code<R(ExtLights, 0)>, Shows::AtLeast1),
    RunCodeIf(68164, Slot::LandingLightRightSwitch, Code<L(ExtLights, 1)>, Shows::Is0, Code<L(ExtLights, 1)>, Shows::Is0),
    RunCodeIf(68165, Slot::LandingLightRightSwitch, Code<R(ExtLights, 1)>, Shows::AtLeast1, Code<R(ExtLights, 1)>, Shows::AtLeast1),
    RunCodeIf(67936, Slot::FgcpAutopilotSwitch, Code<L(Fgcp, 19)>, Shows::Above0, "", Shows::Anything),

    // Three-position controls, stepped with a pause between two steps.
    StepTo(68012, Slot::HydraulicPanel1Selector, Code<L(Cm2Hyd, 0)>, Code<R(Cm2Hyd, 0)>, 300, kReadsEnds),
    StepTo(68013, Slot::HydraulicPanel2Selector, Code<L(Cm2Hyd, 1)>, Code<R(Cm2Hyd, 1)>, 300, kReadsEnds),
    StepTo(67997, Slot::HydraulicPanel4Selector, Code<L(Cm2Hyd, 3)>, Code<R(Cm2Hyd, 3)>, 250, kEndsUnread),
    StepTo(66240, Slot::NoseLightSwitch, Code<L(ExtLights, 2)>, Code<R(ExtLights, 2)>, 250, kEndsUnread),
    StepTo(68942, Slot::CadcSourceSelector, Code<Up(Overhead, 96)>, Code<Dn(Overhead, 96)>, 250, kEndsUnread),
    StepTo(68943, Slot::FlightDirectorCommandSourceSelector, Code<Up(Overhead, 97)>, Code<Dn(Overhead, 97)>, 300, kEndsUnread),
    StepTo(68944, Slot::AhrsSourceSelector, Code<Up(Overhead, 98)>, Code<Dn(Overhead, 98)>, 250, kEndsUnread),
    StepTo(68945, Slot::EfisSourceSelector, Code<Up(Overhead, 102)>, Code<Dn(Overhead, 102)>, 250, kEndsUnread),
    StepTo(68391, Slot::FmsSourceSelector, Code<Up(Overhead, 101)>, Code<Dn(Overhead, 101)>, 250, kEndsUnread),
    StepTo(68389, Slot::RadioNavSourceSelector, Code<Up(Overhead, 103)>, Code<Dn(Overhead, 103)>, 250, kEndsUnread),
};
// clang-format on

// ---- Targets and sequences ----------------------------------------------------

constexpr std::uint32_t kBatteryPause = 300;

// One knob step toward the crew app's speed per command; it repeats the command.
void SpeedTarget(Server& server, std::uint32_t, std::int32_t value) {
    const std::optional<std::int32_t> target = ReadInt(server, Slot::FgcpSpeedTargetValue);
    if (!target || value == *target) return;
    Send(server, value > *target ? Up(Fgcp, 6) : Dn(Fgcp, 6));
}

void Battery(Server& server, std::uint32_t, std::int32_t value) {
    if (value != 0) return Send(server, L(Overhead, 42));
    const std::optional<std::int32_t> battery = ReadInt(server, Slot::Battery1Switch);
    if (!battery) return;
    if (*battery == 2) {
        Send(server, R(Overhead, 42));
        Pause(server, kBatteryPause);
    }
    Send(server, R(Overhead, 42));
}

void Flaps(Server& server, std::uint32_t, std::int32_t value) {
    QueueFlapDetent(server, value);
}

void FireTest(Server& server, std::uint32_t, std::int32_t value) {
    if (value != 0) StartFireTest(server);
}

void Chronograph(Server& server, std::uint32_t, std::int32_t value) {
    if (value != 0) return StartClockChronograph(server);
    const std::optional<std::int32_t> clock = ReadInt(server, Slot::CaptainClockSwitch);
    if (clock && *clock != 0) Send(server, Dn(Cm1Clock, 1));
}

void EngineSync(Server& server, std::uint32_t, std::int32_t value) {
    RequestEngineSync(server, value);
}

// A door opens when closed and closes when open.
void ToggleDoor(Server& server, Slot door) {
    const std::optional<std::int32_t> open = ReadInt(server, door);
    if (!open) return;
    SetSlot(server, door, *open != 0 ? 0.0 : 1.0);
}

struct DoorChoice {
    std::int32_t value;
    Slot door;
};

// clang-format off
constexpr DoorChoice kDoorsByNumber[] = {
    {1, Slot::ForwardMainDoorToggle}, {2, Slot::ForwardServiceDoorToggle}, {5, Slot::AftDoorToggle},
    {6, Slot::AftServiceDoorToggle},  {7, Slot::ForwardCargoDoorToggle},   {8, Slot::AftCargoDoorToggle},
    {9, Slot::MidCargoDoorToggle},    {13, Slot::AftStairsToggle},
    {68374, Slot::ForwardCargoDoorToggle}, {68375, Slot::AftCargoDoorToggle}, {68377, Slot::MidCargoDoorToggle},
    {68525, Slot::AftStairsToggle},
};
constexpr DoorChoice kDoorsByCode[] = {
    {68368, Slot::ForwardMainDoorToggle}, {68369, Slot::ForwardServiceDoorToggle},
    {68374, Slot::ForwardCargoDoorToggle}, {68375, Slot::AftCargoDoorToggle}, {68525, Slot::AftStairsToggle},
};
// clang-format on

void ToggleChosenDoor(Server& server, std::span<const DoorChoice> doors, std::int32_t key) {
    for (const DoorChoice& choice : doors) {
        if (choice.value == key) return ToggleDoor(server, choice.door);
    }
}

void DoorByNumber(Server& server, std::uint32_t, std::int32_t value) {
    ToggleChosenDoor(server, kDoorsByNumber, value);
}

void DoorByCode(Server& server, std::uint32_t code, std::int32_t) {
    ToggleChosenDoor(server, kDoorsByCode, static_cast<std::int32_t>(code));
}

// No event is known for these; an empty calculator text would only be sent
// for nothing.
void Nothing(Server&, std::uint32_t, std::int32_t) {}

// 66720's control, but off for every value below 1, negative ones included.
void OnFromOne(Server& server, std::uint32_t, std::int32_t value) {
    Send(server, value >= 1 ? L(Overhead, 82) : R(Overhead, 82));
}

// On: two clicks, whatever the switch shows; off: one, from its position 2 only.
void StrobeTwiceOn(Server& server, std::uint32_t, std::int32_t value) {
    if (value == 0) {
        const std::optional<std::int32_t> strobe = ReadInt(server, Slot::StrobeLightSwitch);
        if (strobe == 2) Send(server, R(ExtLights, 7));
        return;
    }
    Send(server, L(ExtLights, 7));
    Send(server, L(ExtLights, 7));
}

// clang-format off
constexpr SpecialRow kSpecialRows[] = {
    {66241, Battery},
    {66037, SpeedTarget},
    {65595, Flaps}, {65698, Flaps},
    {68097, FireTest},
    {68656, Chronograph},
    {68849, EngineSync},
    {66389, DoorByNumber},
    {68368, DoorByCode}, {68369, DoorByCode}, {68374, DoorByCode}, {68375, DoorByCode}, {68525, DoorByCode},
    {68718, OnFromOne},
    {68266, StrobeTwiceOn},
    {68020, Nothing}, {68021, Nothing},
    {68348, Nothing}, {68349, Nothing},
    // They would write a variable the Maddog does not have.
    {68619, Nothing}, {68620, Nothing},
};
// clang-format on

// The simulation-rate event and the ground-services monitor, as on any aircraft.
constexpr CodeRange kGenericCodes[] = {{65789, 65789}, {69109, 69109}};

constexpr CommandTables kTables{kGenericCodes, generic::RunCommand, kPlainRows, kSpecialRows, WithoutBridge::DoNothing};
static_assert(EveryCodeOnce(kTables), "every code in one row");

}  // namespace

void RunCommand(Server& server, std::uint32_t code, std::int32_t value) {
    RouteCommand(server, kTables, code, value);
}

}  // namespace tarvo::adapters::maddog

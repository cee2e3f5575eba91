// What the 777 reports: single values by query code, the panel words of the
// snapshot record and its engine counts. Most of it comes from its local
// variables, which need the bridge; a variable the aircraft lacks reads 0.
#include "adapters/pmdg777/Pmdg777.h"

#include "adapters/Kit.h"
#include "adapters/generic/GenericAdapter.h"
#include "adapters/pmdg/Engines.h"
#include "adapters/pmdg/Patterns.h"
#include "base/Convert.h"
#include "bridge/Registry.h"
#include "protocol/Records.h"

#include <initializer_list>
#include <optional>

namespace tarvo::adapters::pmdg777 {
namespace {

const pmdg::SdkLink& Link(const Server& server) {
    return server.adapters.pmdg777.link;
}
double OneIf(bool condition) {
    return condition ? 1.0 : 0.0;
}
double Lvar(Server& server, Slot slot) {
    return ReadSlot(server, slot);
}
std::int32_t Whole(Server& server, Slot slot) {
    return TruncateToInt32(Lvar(server, slot));
}
bool On(Server& server, Slot slot) {
    return Lvar(server, slot) > 0.0;
}
bool AnyOn(Server& server, std::initializer_list<Slot> slots) {
    for (const Slot slot : slots) {
        if (On(server, slot)) return true;
    }
    return false;
}

// ---- Single values ------------------------------------------------------------

using kit::Block;
using kit::Generic;
using kit::Lvar;
constexpr auto kF32 = kit::BlockField::Width::F32;

double ReadBlock(const Server& server, kit::BlockField field) {
    return pmdg::Read(Link(server), field);
}
// 1.0 when the lvar reads above 0.0, else 0.0.
constexpr kit::QueryRow On(std::uint32_t code, Slot slot) {
    return kit::LvarShows(code, slot, kit::Shows::Above0);
}
// 1.0 when the lvar reads exactly 0.0, else 0.0.
constexpr kit::QueryRow Off(std::uint32_t code, Slot slot) {
    return kit::LvarShows(code, slot, kit::Shows::Zero);
}
// Its own function, reading lvars.
constexpr kit::QueryRow Calc(std::uint32_t code, std::optional<double> (*value)(Server&)) {
    return kit::NeedsBridge(kit::Value(code, value));
}
constexpr kit::QueryRow Calc(std::uint32_t code, Slot slot, std::optional<double> (*valueOf)(Server&, Slot)) {
    return kit::NeedsBridge(kit::ValueOf(code, slot, valueOf));
}
constexpr kit::QueryRow Int(std::uint32_t code, void (*compute)(Server&, link::ValueQuery&)) {
    return kit::NeedsBridge(kit::Computed(code, compute));
}

std::optional<double> Rudder(Server& server) {
    return (Lvar(server, Slot::T7xRudderValue) - 270.0) / 10.0;
}
std::optional<double> Aileron(Server& server) {
    // Whole tenths, as the aircraft's indicator shows them.
    const std::int64_t tenths = (350 - static_cast<std::int64_t>(Whole(server, Slot::T7xRightAileronValue))) / 10;
    return static_cast<double>(tenths);
}
std::optional<double> LandingLights(Server& server) {
    return OneIf(On(server, Slot::LandingLightLeftSwitch) && On(server, Slot::LandingLightRightSwitch) &&
                 On(server, Slot::NoseLightSwitch));
}
std::optional<double> RunwayTurnoffLights(Server& server) {
    return OneIf(On(server, Slot::T7xRunwayTurnoffLightLeftSwitch) &&
                 On(server, Slot::T7xRunwayTurnoffLightRightSwitch));
}
std::optional<double> GroundPower(Server& server) {
    return OneIf(AnyOn(server, {Slot::GroundPowerUnitSwitch, Slot::T7xTerminalPowerState}));
}
std::optional<double> Autopilot(Server& server) {
    return OneIf(AnyOn(server, {Slot::Autopilot1Light, Slot::Autopilot2Light}));
}
constexpr std::int32_t kWindowBlank = -1;
std::optional<double> SpeedWindowOpen(Server& server) {
    return OneIf(Whole(server, Slot::T7xSpeedWindowValue) != kWindowBlank);
}
std::optional<double> Query123(Server& server) {
    return OneIf(Whole(server, Slot::T7x204Switch) == 0 || Whole(server, Slot::T7x205Switch) == 0);
}
void Query308(Server& server, link::ValueQuery& query) {
    kit::WriteInt32(query, AnyOn(server, {Slot::T7x107Switch, Slot::T7x108Switch}) ? 1 : 0);
}
void Query743(Server& server, link::ValueQuery& query) {
    kit::WriteInt32(query, Whole(server, Slot::T7x292Switch) / 10);
}
std::optional<double> StartLever(Server& server, Slot lever) {
    return Whole(server, lever) == 0 ? 16384.0 : 0.0;
}
// Three-position selectors read at 0, 50 and 100; only two of them answer.
std::optional<double> Selector(Server& server, Slot slot) {
    switch (Whole(server, slot)) {
        case 100:
            return 2.0;
        case 50:
            return 1.0;
        default:
            return std::nullopt;
    }
}
constexpr std::uint8_t kVariantByteFreighter = 5;
// Without the bridge only while it reads no switch.
std::optional<double> Query1149(Server& server) {
    const pmdg::SdkLink& sdk = Link(server);
    if (pmdg::Byte(sdk, 489) != kVariantByteFreighter) return pmdg::Byte(sdk, 161);
    if (!bridge::HasBridge(server)) return std::nullopt;
    return OneIf(On(server, Slot::T7x1052Switch));
}

// Rows for data-block fields answer without the bridge; every other non-generic
// row reads lvars and needs it.
// clang-format off
constexpr kit::QueryRow kQueryRows[] = {
    Generic(163), Generic(304, 305), Generic(336), Generic(341), Generic(343, 344), Generic(348), Generic(617),
    Generic(624, 625), Generic(631), Generic(638), Generic(643, 644), Generic(650), Generic(657), Generic(870, 871),
    Generic(1031), Generic(1610), Generic(1772, 1790),
    Block(141, 155), Block(176, 156), Block(323, 404), Block(364, 31), Block(565, 45), Block(575, 46),
    Block(905, 154), Block(978, 32), Block(1072, 27), Block(1073, 29), Block(1088, 63), Block(1089, 64),
    Block(1090, 65), Block(1091, 66), Block(1150, 162), Block(1132, 464, kF32), Block(1133, 468, kF32),
    Lvar(105, Slot::LocalizerLight), Lvar(106, Slot::HeadingHoldModeState), Lvar(108, Slot::AltitudeHoldModeState),
    Lvar(112, Slot::ApproachLight), Lvar(117, Slot::T7xSpeedModeState), Lvar(118, Slot::T7xSpeedWindowValue),
    Lvar(120, Slot::T7xVerticalSpeedWindowValue), Lvar(979, Slot::T7x02Switch),
    Lvar(982, Slot::T7xLandingAltitudeSelector), Lvar(1033, Slot::T7xSpeedModeState), Lvar(1034, Slot::Autopilot2Light),
    Lvar(1084, Slot::T7x214Switch), Lvar(1095, Slot::T7x39Switch), Lvar(1096, Slot::T7x42Switch),
    Lvar(1099, Slot::T7x40Switch), Lvar(1100, Slot::T7x41Switch), Lvar(1101, Slot::T7x35Switch),
    Lvar(1102, Slot::T7x36Switch), Lvar(1103, Slot::T7x37Switch), Lvar(1104, Slot::T7x38Switch),
    Lvar(1105, Slot::T7x515Switch), Lvar(1106, Slot::T7x517Switch), Lvar(1117, Slot::T7x90Switch),
    Lvar(1118, Slot::T7x92Switch), Lvar(1134, Slot::T7xLandingAltitudeSelector), Lvar(1154, Slot::T7x126bSwitch),
    Lvar(1158, Slot::T7x102Switch), Lvar(1159, Slot::T7x97Switch), Lvar(1160, Slot::T7x99Switch),
    Lvar(1171, Slot::T7x96Switch), Lvar(1197, Slot::T7x190Switch), Lvar(1232, Slot::T7x91Switch),
    Lvar(1233, Slot::T7x93Switch), Lvar(1279, Slot::T7x511Switch), Lvar(1280, Slot::T7x510Switch),
    Lvar(1328, Slot::T7xCabinDoor1LeftValue), Lvar(1329, Slot::T7xCabinDoor1RightValue),
    Lvar(1332, Slot::T7xCabinDoor2LeftValue), Lvar(1333, Slot::T7xCabinDoor2RightValue),
    Lvar(1334, Slot::T7xForwardCargoDoorValue), Lvar(1335, Slot::T7xAftCargoDoorValue),
    Lvar(1336, Slot::T7xBulkCargoDoorValue), Lvar(1338, Slot::T7xMainCargoDoorValue),
    Lvar(1344, Slot::WheelChocksSwitch), Lvar(1412, Slot::T7x43Switch), Lvar(1424, Slot::T7x59Switch),
    Lvar(1465, Slot::T7x55Switch), Lvar(1503, Slot::T7x98Switch), Lvar(1504, Slot::T7x100Switch),
    Lvar(1532, Slot::T7x44Switch), Lvar(1533, Slot::T7x516Switch), Lvar(1534, Slot::T7x518Switch),
    Lvar(1536, Slot::T7x54Switch), Lvar(1537, Slot::T7x11Switch), Lvar(1538, Slot::T7x12Switch),
    Lvar(1539, Slot::T7x51Switch), Lvar(1540, Slot::T7x85Switch), Lvar(1541, Slot::T7x86Switch),
    Lvar(1551, Slot::AirStartCartState), Lvar(1330, Slot::T7xCabinDoor4LeftValue),
    Lvar(1331, Slot::T7xCabinDoor4RightValue),
    Lvar(783, Slot::ElevatorTrimValue, 6.0), Lvar(958, Slot::T7x2181Switch, 10.0), Lvar(1161, Slot::T7x49Switch, 50.0),
    Lvar(1200, Slot::T7x749Switch, 10.0), Lvar(1263, Slot::T7x20Switch, 10.0), Lvar(1264, Slot::T7x123Switch, 10.0),
    Lvar(1415, Slot::T7x187Switch, 10.0), Lvar(1416, Slot::T7x185Switch, 10.0),
    Calc(787, Rudder), Calc(785, Aileron),
    On(11, Slot::T7x122Switch), On(324, Slot::T7x498Switch), On(369, Slot::T7x121Switch),
    On(620, Slot::T7x116Switch), On(621, Slot::T7x117Switch), On(921, Slot::T7x26Switch),
    On(1060, Slot::T7x13Switch), On(1061, Slot::T7x15Switch), On(1066, Slot::T7x05Switch),
    On(1067, Slot::T7x06Switch), On(1109, Slot::T7x105Switch), On(1110, Slot::T7x103Switch),
    On(1111, Slot::T7x104Switch), On(1112, Slot::T7x106Switch), On(1113, Slot::T7x109Switch),
    On(1114, Slot::T7x110Switch), On(1115, Slot::T7x107Switch), On(1116, Slot::T7x108Switch),
    On(1136, Slot::T7x52Switch), On(1137, Slot::T7x135Switch), On(1138, Slot::T7x136Switch),
    On(1140, Slot::T7x131Switch), On(1141, Slot::T7x129Switch), On(1142, Slot::T7x130Switch),
    On(1145, Slot::T7x132Switch), On(1146, Slot::T7x133Switch), On(1147, Slot::T7x134Switch),
    On(1148, Slot::T7x137Switch), On(1162, Slot::T7x301Switch), On(1163, Slot::T7x299Switch),
    On(1199, Slot::T7x297Switch), On(1201, Slot::T7x53Switch), On(1202, Slot::T7x50Switch),
    On(1211, Slot::T7x302Switch), On(1212, Slot::T7x300Switch), On(1213, Slot::T7x298Switch),
    On(1221, Slot::T7x144Switch), On(1241, Slot::T7x127Switch), On(1242, Slot::T7x128Switch),
    On(1265, Slot::T7x145Switch), On(1535, Slot::T7x138Switch),
    Off(563, Slot::T7x94Switch), Off(573, Slot::T7x95Switch), Off(792, Slot::T7x202Switch),
    Off(1036, Slot::T7x230Switch), Off(1531, Slot::T7x56Switch),
    Calc(14, LandingLights), Calc(1191, RunwayTurnoffLights), Calc(1050, GroundPower), Calc(1274, GroundPower),
    Calc(103, Autopilot), Calc(115, SpeedWindowOpen), Calc(123, Query123),
    Int(308, Query308), Int(743, Query743),
    Calc(560, Slot::Engine1MasterSwitch, StartLever), Calc(570, Slot::Engine2MasterSwitch, StartLever),
    Calc(988, Slot::T7x29Switch, Selector), Calc(989, Slot::T7x30Switch, Selector),
    Calc(1051, Slot::T7x03Switch, Selector),
    kit::Value(1149, Query1149),
};
// clang-format on

static_assert(kit::EveryQueryCodeOnce(kQueryRows), "one row per code");

// ---- Panel words --------------------------------------------------------------

constexpr kit::FlagLight kAutopilotLights[] = {
    {Slot::HeadingHoldModeState, link::kHeadingLock},
    {Slot::AltitudeHoldModeState, link::kAltitudeLock},
    {Slot::ApproachLight, link::kApproachHold},
    {Slot::Autopilot1Light, link::kAutopilotEngaged},
    {Slot::Autopilot2Light, link::kAutopilotEngaged},
    {Slot::LnavArmedState, link::kLateralNavigationArmed},
    {Slot::VnavArmedState, link::kVerticalNavigation},
    {Slot::FlightLevelChangeModeState, link::kLevelChange},
    {Slot::VerticalSpeedModeState, link::kVerticalSpeedHold},
};

}  // namespace

void QueryValue(Server& server, link::ValueQuery& query) {
    kit::AnswerQuery(server, {kQueryRows, generic::QueryValue, ReadBlock}, query);
}

void FillAutopilotState(Server& server, link::SnapshotRecord& record) {
    auto& w = record.words;
    // Without the bridge the targets keep what the flight record gave them and
    // no mode bit is added.
    if (bridge::HasBridge(server)) {
        w[link::kWordSpeedTarget] = Whole(server, Slot::T7xSpeedWindowValue);
        w[link::kWordHeadingTarget] = Whole(server, Slot::T7xHeadingWindowValue);
        w[link::kWordAltitudeTarget] = Whole(server, Slot::T7xAltitudeWindowValue);
        std::int32_t bits = 0;
        if (Lvar(server, Slot::T7x202Switch) == 0.0) bits |= link::kFlightDirector;
        if (Whole(server, Slot::T7x204Switch) == 0 || Whole(server, Slot::T7x205Switch) == 0)
            bits |= link::kAutothrottle;
        if (Whole(server, Slot::T7xSpeedWindowValue) != kWindowBlank) bits |= link::kAirspeedHold;
        w[link::kWordAutopilotFlags] |= bits | kit::LitFlags(server, kAutopilotLights);
    }
    // Set, not ORed: the flight record's word here is something else.
    const pmdg::SdkLink& sdk = Link(server);
    std::int32_t lamps = 0;
    if (pmdg::Byte(sdk, 371) != 0) lamps |= link::kMasterCaution;
    if (pmdg::Byte(sdk, 369) > 0) lamps |= link::kMasterWarning;
    w[link::kWordMasterLamps] = lamps;
    PumpLink(server);
}

void CountEngineStates(Server& server, link::SnapshotRecord& record, std::int32_t& running, std::int32_t& starting,
                       std::int32_t& takeoffPower, std::int32_t& reverse) {
    pmdg::CountTwinEngines(server, Link(server), {460, 461}, record, running, starting, takeoffPower, reverse);
}

}  // namespace tarvo::adapters::pmdg777

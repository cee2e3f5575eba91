// What the 737 reports: single values by query code, the panel words of the
// snapshot record and its engine counts.
#include "adapters/pmdg737/Pmdg737.h"

#include "adapters/Kit.h"
#include "adapters/generic/GenericAdapter.h"
#include "adapters/pmdg/Engines.h"
#include "adapters/pmdg/Patterns.h"
#include "base/Convert.h"
#include "protocol/Records.h"
#include "sim/SessionState.h"

#include <initializer_list>
#include <optional>

namespace tarvo::adapters::pmdg737 {
namespace {

const pmdg::SdkLink& Link(const Server& server) {
    return server.adapters.pmdg737.link;
}
std::uint8_t B(const Server& server, std::size_t offset) {
    return pmdg::Byte(Link(server), offset);
}
double ReadBlock(const Server& server, kit::BlockField field) {
    return pmdg::Read(Link(server), field);
}
bool AnySet(const Server& server, std::initializer_list<std::size_t> offsets) {
    for (const std::size_t offset : offsets) {
        if (B(server, offset) != 0) return true;
    }
    return false;
}
double OneIf(bool condition) {
    return condition ? 1.0 : 0.0;
}

// Which 737 is loaded: its discovery found the variant's variable.
bool Has(const Server& server, Slot variant) {
    return SlotId(server, variant) != bridge::kNotFound;
}
bool Is600Or700(const Server& server) {
    return Has(server, Slot::Ngx600VariantState) || Has(server, Slot::Ngx700VariantState);
}

// ---- Single values ------------------------------------------------------------

using kit::Block;
using kit::BlockClear;
using kit::BlockInt32;
using kit::BlockSet;
using kit::Generic;
using kit::Lvar;
using kit::Value;
using kit::ValueOf;
constexpr auto kU8 = kit::BlockField::Width::U8;
constexpr auto kU16 = kit::BlockField::Width::U16;
constexpr auto kI16 = kit::BlockField::Width::I16;
constexpr auto kU32 = kit::BlockField::Width::U32;
constexpr auto kF32 = kit::BlockField::Width::F32;

// 1.0 when the lvar reads 1.0 or more, else 0.0.
constexpr kit::QueryRow On(std::uint32_t code, Slot slot) {
    return kit::LvarShows(code, slot, kit::Shows::AtLeast1);
}

std::optional<double> Airspeed200(Server& server) {
    return pmdg::F32(Link(server), 200) > 200.0f ? 100.0 : 0.0;
}
std::optional<double> Airspeed150(Server& server) {
    return OneIf(B(server, 379) != 0 && pmdg::F32(Link(server), 200) > 150.0f);
}
std::optional<double> AnyOf453To456(Server& server) {
    return OneIf(AnySet(server, {453, 455, 454, 456}));
}
std::optional<double> AnyOf147And148(Server& server) {
    return OneIf(AnySet(server, {147, 148}));
}
std::optional<double> AnyOf455And456(Server& server) {
    return OneIf(AnySet(server, {455, 456}));
}
std::optional<double> BothOf376And377(Server& server) {
    return OneIf(B(server, 376) != 0 && B(server, 377) != 0);
}
std::optional<double> LandingLights(Server& server) {
    return OneIf(B(server, 374) != 0 && B(server, 375) != 0 && B(server, 372) >= 2 && B(server, 373) >= 2);
}
std::optional<double> VerticalSpeed(Server& server) {
    return OneIf(pmdg::I16(Link(server), 432) >= 1);
}
std::optional<double> Lever49(Server& server) {
    return B(server, 49) != 0 ? kit::kLeverFull : 0.0;
}
std::optional<double> Lever51(Server& server) {
    return B(server, 51) != 0 ? kit::kLeverFull : 0.0;
}
std::optional<double> Lever506(Server& server) {
    return B(server, 506) == 2 ? kit::kLeverFull : 0.0;
}
std::optional<double> StartLever(Server& server, Slot lever) {
    const auto reading = ReadKnownSlot(server, lever);
    if (!reading) return std::nullopt;
    return *reading < 100.0 ? kit::kLeverFull : 0.0;
}
std::optional<double> Selector384(Server& server) {
    switch (B(server, 384)) {
        case 0:
            return 1.0;
        case 1:
            return 0.0;
        case 2:
            return 2.0;
        default:
            return std::nullopt;
    }
}
std::optional<double> Selector384Off(Server& server) {
    const std::uint8_t position = B(server, 384);
    return OneIf(position == 0 || position == 2);
}
std::optional<double> Variant1149(Server& server) {
    return OneIf(B(server, Is600Or700(server) ? 279 : 278) != 0);
}
std::optional<double> ByVariant(Server& server, std::uint16_t byte) {
    if (!Is600Or700(server)) return B(server, byte);
    const auto reading = ReadKnownSlot(server, Slot::Ngx974Switch);
    if (!reading) return std::nullopt;
    return OneIf(*reading > 0.0);
}
std::optional<double> Variant1072(Server& server) {
    return ByVariant(server, 135);
}
std::optional<double> Variant1073(Server& server) {
    return ByVariant(server, 134);
}
std::optional<double> Variant(Server& server) {
    if (Has(server, Slot::Ngx600VariantState)) return 1.0;
    if (Has(server, Slot::Ngx700VariantState)) return 2.0;
    if (Has(server, Slot::Ngx800VariantState)) return 5.0;
    return 8.0;
}
std::optional<double> Reverse(Server& server) {
    constexpr std::size_t kThrottle = 12;  // of the engine record, engine i at 12 + i
    const sim::Record& engines = server.session.records[sim::kEngineRecord];
    return OneIf(engines.Int32(kThrottle) < -100 || engines.Int32(kThrottle + 1) < -100);
}
std::optional<double> VhfReceivers(Server& server) {
    const auto first = ReadKnownSlot(server, Slot::AudioVhf1ReceiveSwitch);
    const auto second = ReadKnownSlot(server, Slot::AudioVhf2ReceiveSwitch);
    if (!first || !second) return std::nullopt;
    return OneIf(*first >= 1.0 && *second >= 1.0);
}

// clang-format off
constexpr kit::QueryRow kQueryRows[] = {
    Generic(16), Generic(23, 24), Generic(27), Generic(38), Generic(60), Generic(71, 72), Generic(75, 76),
    Generic(82), Generic(86), Generic(128), Generic(163), Generic(303, 305), Generic(336), Generic(341),
    Generic(343, 344), Generic(348), Generic(617), Generic(624, 625), Generic(631), Generic(638), Generic(643, 644),
    Generic(650), Generic(657), Generic(831), Generic(870, 871), Generic(1031), Generic(1610), Generic(1772, 1790),
    // Bytes as they are.
    Block(13, 242),    Block(114, 59),    Block(141, 251),   Block(176, 252),   Block(323, 574),   Block(324, 477),
    Block(368, 385),   Block(369, 378),   Block(565, 145),   Block(575, 146),   Block(620, 383),   Block(621, 386),
    Block(905, 250),   Block(988, 218),   Block(989, 219),   Block(1085, 11),   Block(1086, 12),   Block(1088, 230),
    Block(1089, 231),  Block(1090, 232),  Block(1091, 233),  Block(1095, 266),  Block(1096, 267),  Block(1099, 268),
    Block(1100, 269),  Block(1105, 572),  Block(1106, 573),  Block(1109, 91),   Block(1110, 89),   Block(1111, 90),
    Block(1112, 92),   Block(1113, 93),   Block(1114, 94),   Block(1117, 36),   Block(1118, 37),   Block(1140, 284),
    Block(1141, 282),  Block(1142, 283),  Block(1148, 271),  Block(1161, 217),  Block(1164, 243),  Block(1197, 406),
    Block(1198, 404),  Block(1263, 208),  Block(1264, 209),  Block(1274, 142),  Block(1282, 55),   Block(1284, 56),
    Block(1286, 57),   Block(1288, 58),   Block(1289, 131),  Block(1290, 132),  Block(1298, 52),   Block(1313, 620),
    Block(1314, 621),  Block(1315, 622),  Block(1316, 623),  Block(1317, 624),  Block(1318, 625),  Block(1323, 634),
    Block(1329, 345),  Block(1539, 34),   Block(1540, 600),  Block(1541, 601),  Block(1706, 654),  Block(1727, 0),
    Block(1750, 387),  Block(1765, 489),  Block(1793, 485),  Block(1794, 484),
    // Wider fields.
    Block(118, 420, kF32),  Block(981, 356, kU32),  Block(982, 360, kU32),  Block(1132, 296, kF32),
    Block(1133, 300, kF32), Block(1154, 368, kU32), Block(1319, 626, kU16), Block(1320, 628, kI16),
    Block(1321, 630, kU16), Block(1322, 632, kU16), Block(1324, 636, kF32), Block(1325, 640, kF32),
    // Single bytes, however the crew app names them as integers: the byte
    // alone, not the three after it.
    BlockInt32(308, 88), BlockInt32(743, 487),
    // Bytes times a factor.
    Block(563, 380, kU8, 10.0),  Block(573, 381, kU8, 10.0),  Block(1137, 280, kU8, 50.0), Block(1138, 281, kU8, 50.0),
    Block(1145, 285, kU8, 50.0), Block(1146, 285, kU8, 50.0), Block(1147, 285, kU8, 50.0), Block(1228, 285, kU8, 50.0),
    Value(975, Airspeed200), Value(1051, Airspeed150), Value(1053, Airspeed150),
    BlockSet(105, 449),  BlockSet(106, 447),  BlockSet(108, 451),  BlockSet(112, 450),  BlockSet(115, 444),
    BlockSet(119, 452),  BlockSet(123, 442),  BlockSet(792, 435),  BlockSet(956, 443),  BlockSet(1036, 436),
    BlockSet(1150, 279), BlockSet(1169, 454), BlockSet(1170, 456), BlockSet(1753, 446), BlockSet(1754, 448),
    BlockSet(1755, 445), BlockSet(364, 133),
    BlockClear(1162, 540), BlockClear(1163, 541), BlockClear(1199, 542), BlockClear(1221, 212), BlockClear(1222, 213),
    Value(103, AnyOf453To456), Value(978, AnyOf147And148), Value(1034, AnyOf455And456), Value(1191, BothOf376And377),
    Value(14, LandingLights), Value(120, VerticalSpeed), Value(333, Lever49), Value(334, Lever51), Value(331, Lever506),
    ValueOf(560, Slot::Engine1MasterSwitch, StartLever), ValueOf(570, Slot::Engine2MasterSwitch, StartLever),
    kit::Zero(615), Value(619, Selector384),
    Value(912, Selector384Off), Value(1149, Variant1149), Value(1072, Variant1072), Value(1073, Variant1073),
    Value(1752, Variant), Value(1766, Reverse),
    // Local variables.
    Lvar(325, Slot::SpeedBrakeLever),        Lvar(783, Slot::ElevatorTrimValue),     Lvar(785, Slot::AileronTrimValue),
    Lvar(1232, Slot::Ngx267Switch),          Lvar(1233, Slot::Ngx270Switch),         Lvar(1280, Slot::Ngx73Switch),
    Lvar(1297, Slot::Ngx299Switch),          Lvar(1326, Slot::Ngx19Switch),          Lvar(1327, Slot::Ngx18Switch),
    Lvar(1328, Slot::Door0PositionValue), Lvar(1330, Slot::Door2PositionValue), Lvar(1331, Slot::Door3PositionValue),
    Lvar(1334, Slot::Door4PositionValue), Lvar(1335, Slot::Door5PositionValue), Lvar(1340, Slot::AirStairRailsState),
    Lvar(1343, Slot::AntiSkidSwitch), Lvar(1344, Slot::WheelChocksSwitch), Lvar(1551, Slot::AirStartCartState),
    Lvar(787, Slot::RudderTrimValue, 2.0),   Lvar(877, Slot::AudioVor1ReceiveSwitch, 100.0),
    Lvar(878, Slot::AudioVor2ReceiveSwitch, 100.0), Lvar(880, Slot::AudioAdf1ReceiveSwitch, 100.0),
    Lvar(881, Slot::AudioMarkerReceiveSwitch, 100.0), Lvar(958, Slot::BankAngleSelector, 2.0),
    Lvar(1200, Slot::TransponderModeSelector, 10.0), Lvar(1736, Slot::Ngx335Switch, 10.0),
    Lvar(1737, Slot::Ngx336Switch, 50.0),
    On(1136, Slot::PassengerOxygenSwitch), On(1201, Slot::PassengerOxygenCover), On(1202, Slot::EmergencyExitLightCover),
    On(1205, Slot::Ngx02Switch),  On(1206, Slot::Idg1DisconnectCover), On(1207, Slot::Idg2DisconnectCover),
    On(1211, Slot::Ngx502Switch), On(1212, Slot::Ngx504Switch), On(1213, Slot::Ngx506Switch),
    On(1214, Slot::Ngx11Switch),  On(1279, Slot::Ngx74Switch),  On(1281, Slot::Ngx79Switch),
    On(1283, Slot::Ngx81Switch),  On(1285, Slot::Ngx66Switch),  On(1287, Slot::Ngx68Switch),
    On(1342, Slot::Ngx326Switch), On(1791, Slot::Ngx831Switch), On(1792, Slot::Ngx830Switch),
    Value(876, VhfReceivers),
};
// clang-format on

static_assert(kit::EveryQueryCodeOnce(kQueryRows), "one row per query code");

// ---- Panel words --------------------------------------------------------------

struct FlagBit {
    std::int32_t bit;
    std::initializer_list<std::size_t> bytes;  // any of them set
};

// Left outboard trailing-edge flap positions as the crew app's flap word.
struct FlapPosition {
    std::int32_t position;
    std::int32_t word;
};
constexpr FlapPosition kFlapPositions[] = {{0, 0},       {275, 2048},  {375, 4096},  {425, 6144},  {549, 8192},
                                           {625, 10240}, {750, 12288}, {950, 14336}, {1120, 16384}};

constexpr std::int32_t kFlapsLeverStep = 100;
constexpr int kFlapsLeverShift = 11;

std::int32_t Bits(const Server& server, std::initializer_list<FlagBit> flags) {
    std::int32_t word = 0;
    for (const FlagBit& flag : flags) {
        for (const std::size_t byte : flag.bytes) {
            if (B(server, byte) != 0) word |= flag.bit;
        }
    }
    return word;
}

}  // namespace

void QueryValue(Server& server, link::ValueQuery& query) {
    kit::AnswerQuery(server, {kQueryRows, generic::QueryValue, ReadBlock}, query);
}

void FillAutopilotState(Server& server, link::SnapshotRecord& record) {
    auto& w = record.words;
    const pmdg::SdkLink& sdk = Link(server);
    w[link::kWordSpeedTarget] = TruncateToInt32(pmdg::F32(sdk, 420));
    w[link::kWordHeadingTarget] = pmdg::U16(sdk, 428);
    w[link::kWordAltitudeTarget] = pmdg::U16(sdk, 430);
    // Written only where the aircraft's variable can be read; otherwise the
    // words keep what the flight record gave them.
    if (const auto speedBrake = ReadKnownSlot(server, Slot::SpeedBrakeLever)) {
        w[22] = TruncateToInt32(kit::kLeverFull * *speedBrake / 400.0);
    }
    if (const auto lever = ReadKnownSlot(server, Slot::FlapsLever)) {
        const auto notch = static_cast<std::uint32_t>(TruncateToInt32(*lever) / kFlapsLeverStep);
        w[link::kWordFlapsHandle] = static_cast<std::int32_t>(notch << kFlapsLeverShift);
    }
    if (const auto flaps = ReadKnownSlot(server, Slot::LeftFlapPositionValue)) {
        const std::int32_t position = TruncateToInt32(*flaps);
        for (const FlapPosition& flap : kFlapPositions) {
            if (position == flap.position) w[link::kWordTrailingEdgeFlaps] = flap.word;
        }
    }
    w[link::kWordAutopilotFlags] |= Bits(server, {{0x20, {435}},
                                                  {0x100, {436}},
                                                  {0x40, {442}},
                                                  {0x2, {444}},
                                                  {0x4, {447}},
                                                  {0x8, {451}},
                                                  {0x10, {450}},
                                                  {0x1, {453, 455, 454, 456}},
                                                  {0x200, {448}},
                                                  {0x400, {445}},
                                                  {0x800, {446}},
                                                  {0x4000, {449}},
                                                  {0x1000, {443}},
                                                  {0x2000, {452}}});
    w[link::kWordMasterLamps] = Bits(server, {{link::kMasterCaution, {390, 391}},
                                              {link::kMasterWarning, {388, 389}},
                                              {0x10000000, {400}},
                                              {0x1000, {396}},
                                              {0x200, {397}},
                                              {0x2000, {395}},
                                              {0x80, {394}},
                                              {0x100, {549, 550}}});
    PumpLink(server);
}

void CountEngineStates(Server& server, link::SnapshotRecord& record, std::int32_t& running, std::int32_t& starting,
                       std::int32_t& takeoffPower, std::int32_t& reverse) {
    pmdg::CountTwinEngines(server, Link(server), {44, 45}, record, running, starting, takeoffPower, reverse);
}

}  // namespace tarvo::adapters::pmdg737

// The PMDG 737's command set: the CDU keys, the rows that follow a common
// pattern, and the rows that decide more than a pattern can say.
#include "adapters/pmdg737/Pmdg737.h"

#include "adapters/pmdg/CduKeys.h"
#include "adapters/pmdg/Commands.h"
#include "adapters/pmdg/Patterns.h"
#include "adapters/pmdg/SdkWorkers.h"
#include "adapters/pmdg737/Pmdg737Workers.h"
#include "base/Convert.h"
#include "bridge/Registry.h"

#include <array>
#include <vector>

namespace tarvo::adapters::pmdg737 {
namespace {

using pmdg::Button;
using pmdg::BySign;
using pmdg::ByteBoth;
using pmdg::ByteInverse;
using pmdg::GuardedBoth;
using pmdg::GuardedOff;
using pmdg::Hold;
using pmdg::Mouse;
using pmdg::OnTest;
using pmdg::Press;
using pmdg::PressRight;
using pmdg::Steps;
using pmdg::ThreePosition;

// ---- CDU keys ---------------------------------------------------------------

constexpr std::uint32_t kCduClear = pmdg::kLastCduCode;

// clang-format off
constexpr pmdg::CduKeyRange kCduKeyRanges[] = {
    {69537, 69548, 70166}, {69549, 69549, 70188}, {69550, 69551, 70191}, {69552, 69552, 70186},
    {69554, 69554, 70190}, {69555, 69555, 70185}, {69556, 69556, 70183}, {69559, 69559, 70178},
    {69561, 69561, 70187}, {69565, 69565, 70184}, {69568, 69568, 70231}, {69570, 69570, 70179},
    {69572, 69574, 70180}, {69575, 69575, 70189}, {69580, 69580, 70232}, {69581, 69581, 70204},
    {69582, 69582, 70202}, {69583, 69583, 70233}, {69584, 69584, 70203}, {69585, 69593, 70193},
    {69601, 69626, 70205},
};
// clang-format on

constexpr auto kCduEvents = pmdg::CduEvents(kCduKeyRanges);
static_assert(kCduEvents[0] == 70166 && kCduEvents[69626 - kFirstCduKey] == 70230 &&
              kCduEvents[69553 - kFirstCduKey] == 0);

void PressCduKey(const pmdg::Sender& sender, std::uint32_t code, std::int32_t value) {
    Server& server = *sender.server;
    pmdg::SdkLink& sdk = server.adapters.pmdg737.link;
    server.ports.desktop.SetForegroundWindow(sdk.simulatorWindow);
    if (code == kCduClear) {
        StartCduClear(server, value);
        return;
    }
    const std::uint32_t left = kCduEvents[code - kFirstCduKey];
    if (left == 0) return;
    // Without a first officer's CDU every value presses the captain's key.
    const bool rightCdu = HasRightCdu(sdk);
    if (rightCdu && value == 2) {
        pmdg::Click(sender, left + kRightCdu, Button::Left);
    } else if (!rightCdu || value == 1) {
        pmdg::Click(sender, left, Button::Left);
    }
}

// ---- Rows that follow a pattern -----------------------------------------------

// clang-format off
constexpr pmdg::PatternRow kPatternRows[] = {
    // Press: left click, in code order; "then" rows click a second event at once.
    Press(65560, 69755),
    Press(65580, 70034),
    Press(65638, 70359),
    Press(65723, 70028),
    Press(65724, 70025),
    Press(65725, 70024),
    Press(65726, 70026),
    Press(65729, 70028),
    Press(65752, 70325),
    Press(65853, 76424),
    Press(65858, 69772),
    Press(65859, 70014),
    Press(65860, 70012),
    Press(65861, 70316),
    Press(66066, 76424),
    Press(66067, 76423),
    Press(66071, 69695),
    Press(66080, 70087),
    Press(66099, 70027),
    Press(66239, 69756),
    Press(66240, 69749),
    Press(66241, 69633),
    Press(66288, 70010),
    Press(66299, 70092),
    Press(66337, 69788),
    Press(66372, 70353),
    Press(66376, 69754),
    Press(66378, 69757),
    Press(66438, 70475),
    Press(66444, 70469),
    Press(66448, 70361),
    Press(66452, 70477),
    Press(66478, 70382),
    Press(66484, 69789),
    Press(66485, 69790),
    Press(66596, 69681),
    Press(66711, 70013),
    Press(66837, 69852),
    Press(67935, 70314),
    Press(67936, 70636),
    Press(67937, 70019),
    Press(67938, 70517),
    Press(67939, 70024),
    Press(67942, 70035),
    Press(67947, 70039),
    Press(67950, 70023),
    Press(67951, 70018),
    Press(67952, 70029),
    Press(67957, 69998),
    Press(67959, 69997),
    Press(67960, 69999),
    Press(67968, 69991),
    Press(67971, 69993),
    Press(67989, 70155),
    Press(67991, 84137),
    Press(67992, 84134),
    Press(67993, 84136),
    Press(67997, 69799),
    Press(67998, 69800),
    Press(68001, 69843),
    Press(68002, 69842),
    Press(68003, 69844),
    Press(68012, 69797),
    Press(68013, 69798),
    Press(68020, 69644),
    Press(68021, 69646),
    Press(68027, 69669),
    Press(68028, 69670),
    Press(68029, 69671),
    Press(68030, 69672),
    Press(68031, 69677),
    Press(68032, 69678),
    Press(68047, 69681),
    Press(68059, 76603),
    Press(68060, 76623),
    Press(68063, 76613),
    Press(68064, 76603),
    Press(68065, 76623),
    Press(68068, 76613),
    Press(68069, 69900),
    Press(68070, 69903),
    Press(68073, 69887),
    Press(68075, 69888),
    Press(68089, 69668),
    Press(68093, 69741),
    Press(68112, 70432),
    Press(68127, 69750),
    Press(68128, 69896),
    Press(68144, 69943),
    Press(68153, 70070),
    Press(68155, 70071),
    Press(68158, 70015),
    Press(68162, 69743, 69744),
    Press(68167, 70329),
    Press(68168, 70331),
    Press(68171, 70330),
    Press(68194, 69773),
    Press(68196, 69971),
    Press(68197, 69972),
    Press(68199, 69767),
    Press(68200, 69768),
    Press(68201, 69770),
    Press(68202, 69771),
    Press(68238, 69981),
    Press(68249, 70094),
    Press(68260, 69728),
    Press(68261, 69729),
    Press(68348, 69852),
    Press(68354, 69751),
    Press(68355, 69753),
    Press(68381, 69650),
    Press(68382, 70095),
    Press(68383, 70094),
    Press(68386, 74183),
    Press(68395, 70336),
    Press(68397, 70326),
    Press(68398, 69635),
    Press(68400, 69636),
    Press(68412, 69707),
    Press(68413, 79464),
    Press(68423, 70132),
    Press(68432, 69850),
    Press(68449, 70363),
    Press(68450, 70479),
    Press(68451, 70357),
    Press(68452, 70473),
    Press(68516, 69854),
    Press(68555, 70535),
    Press(68556, 70556),
    Press(68627, 84833),
    Press(68628, 69841),
    Press(68705, 69889),
    Press(68706, 70395),
    Press(68707, 70397),
    Press(68708, 70399),
    Press(68709, 70400),
    Press(68776, 76773),
    Press(68777, 76774),
    Press(68778, 76775),
    Press(68779, 76776),
    Press(68780, 76777),
    Press(68781, 76778),
    Press(68782, 76779),
    Press(68783, 76780),
    Press(68784, 76781),
    Press(68976, 70337),
    Press(68979, 70072),
    Press(68995, 69758),
    Press(68996, 69745, 69746),
    Press(69056, 70047),
    Press(69059, 70049),
    Press(69075, 70585),
    Press(69128, 70462),
    Press(69130, 70096),
    Press(69132, 70098),
    // PressRight: right click.
    PressRight(65639, 70359),
    PressRight(66079, 70087),
    PressRight(66298, 70092),
    PressRight(66440, 70475),
    PressRight(66836, 69852),
    PressRight(67958, 69997),
    PressRight(67967, 69991),
    PressRight(67970, 69993),
    PressRight(68074, 69887),
    PressRight(68076, 69888),
    PressRight(68090, 69668),
    PressRight(68094, 69741),
    PressRight(68113, 70432),
    PressRight(68126, 69750),
    PressRight(68163, 69743, 69744),
    PressRight(68172, 70329),
    PressRight(68173, 70331),
    PressRight(68176, 70330),
    PressRight(68349, 69852),
    PressRight(68358, 69751),
    PressRight(68359, 69753),
    PressRight(68385, 70433),
    PressRight(68399, 69635),
    PressRight(68401, 69636),
    PressRight(68431, 69850),
    PressRight(68980, 70072),
    PressRight(69055, 70047),
    PressRight(69058, 70049),
    PressRight(69129, 70096),
    PressRight(69131, 70098),
    // BySign: value <= 0 left click, else right click.
    BySign(65716, 70008),
    BySign(65717, 70041),
    BySign(66036, 70033),
    BySign(66037, 70016),
    BySign(66038, 70016),
    BySign(66042, 70022),
    BySign(66124, 70032),
    BySign(68120, 70466),
    BySign(69005, 69727),
    BySign(69007, 69960),
    BySign(69009, 70389),
    BySign(69010, 70388),
    BySign(69011, 69970),
    BySign(69024, 69966),
    BySign(69025, 69964),
    BySign(69027, 69726),
    BySign(69022, 69961, 70141, 1),
    BySign(69023, 69962, 70139, 1),
    BySign(69026, 70237, 70309),
    // Hold: value > 0 left press, else left release.
    Hold(68418, 70608),
    Hold(68419, 70610),
    Hold(68422, 70609),
    Hold(68424, 69933),
    Hold(68425, 69934),
    Hold(68426, 69935),
    Hold(68427, 69936),
    Hold(68428, 69810),
    Hold(68447, 70401),
    Hold(68732, 70100),
    Hold(68839, 69981),
    Hold(68947, 69841),
    Hold(69004, 69856),
    Hold(69134, 69738),
    Hold(69135, 69737),
    // GuardedOff: clicks toward off only while the switch reads on.
    GuardedOff(68186, 69733, Slot::EmergencyExitLightCover),
    GuardedOff(68336, 69634, Slot::Ngx02Switch),
    GuardedOff(68341, 70134, Slot::Ngx502Switch),
    GuardedOff(68342, 70136, Slot::Ngx504Switch),
    GuardedOff(68362, 70138, Slot::Ngx506Switch),
    GuardedOff(68366, 69643, Slot::Ngx11Switch),
    GuardedOff(68380, 69651, Slot::Ngx19Switch),
    GuardedOff(68387, 69958, Slot::Ngx326Switch),
    GuardedOff(68402, 69711, Slot::Ngx79Switch),
    GuardedOff(68403, 69713, Slot::Ngx81Switch),
    GuardedOff(68404, 69698, Slot::Ngx66Switch),
    GuardedOff(68405, 69700, Slot::Ngx68Switch),
    GuardedOff(68189, 69899, Slot::Ngx267Switch, OnTest::Above0),
    GuardedOff(68190, 69902, Slot::Ngx270Switch, OnTest::Above0),
    // The engine start levers are "on" (running) below 100.
    GuardedOff(65919, 70320, Slot::Engine1MasterSwitch, OnTest::Below100),
    GuardedOff(65920, 70321, Slot::Engine2MasterSwitch, OnTest::Below100),
    // GuardedBoth: clicks only toward the other state.
    GuardedBoth(68337, Button::Left,  69645, Slot::Idg1DisconnectCover),
    GuardedBoth(68338, Button::Left,  69647, Slot::Idg2DisconnectCover),
    GuardedBoth(68698, Button::Right, 70342, Slot::Ngx710Switch),
    GuardedBoth(68699, Button::Right, 70344, Slot::Ngx712Switch),
    GuardedBoth(69127, Button::Left,  70463, Slot::Ngx831Switch),
    GuardedBoth(68193, Button::Left,  69897, Slot::PassengerOxygenCover, OnTest::Above0),
    // ByteBoth: by a data byte.
    ByteBoth(67940, 454, 70036),
    ByteBoth(67941, 456, 70037),
    ByteBoth(67953, 404, 69988),
    ByteBoth(68388, 458, 69957),
    ByteBoth(68408, 57,  69697),
    ByteBoth(68409, 58,  69699),
    ByteBoth(68411, 60,  69705),
    ByteBoth(68696, 572, 70341),
    ByteBoth(68697, 573, 70343),
    ByteBoth(68105, 279, 69828),
    // ByteInverse: by a data byte, the other way round.
    ByteInverse(68129, 540, 70133),
    ByteInverse(68130, 541, 70135),
    ByteInverse(68363, 542, 70137),
    // ThreePosition: three-position switches, by the button that steps toward position 0.
    ThreePosition(Steps::S1, 68389, pmdg::AtByte(72),    69694, Button::Left),
    ThreePosition(Steps::S1, 68390, pmdg::AtByte(73),    69693, Button::Left),
    ThreePosition(Steps::S1, 68391, pmdg::AtByte(74),    69692, Button::Left),
    ThreePosition(Steps::S1, 68392, pmdg::AtByte(75),    69690, Button::Left),
    ThreePosition(Steps::S1, 68393, pmdg::AtByte(76),    69691, Button::Left),
    ThreePosition(Steps::S1, 68135, pmdg::AtByte(382),   69752, Button::Left),
    ThreePosition(Steps::S1, 68203, pmdg::AtWord32(368), 69855, Button::Left),
    ThreePosition(Steps::S1, 68204, pmdg::AtWord32(368), 69855, Button::Left),
    ThreePosition(Steps::S1, 68406, pmdg::AtByte(55),    69710, Button::Right),
    ThreePosition(Steps::S1, 68407, pmdg::AtByte(56),    69712, Button::Right),
    ThreePosition(Steps::S1, 68006, pmdg::AtByte(280),   69832, Button::Right),
    ThreePosition(Steps::S1, 68007, pmdg::AtByte(280),   69832, Button::Right),
    ThreePosition(Steps::S1, 68008, pmdg::AtByte(281),   69833, Button::Right),
    ThreePosition(Steps::S1, 68009, pmdg::AtByte(281),   69833, Button::Right),
    ThreePosition(Steps::S1, 68111, pmdg::AtByte(217),   69732, Button::Right),
    ThreePosition(Steps::S1, 68116, pmdg::AtByte(218),   69735, Button::Right),
    ThreePosition(Steps::S1, 68117, pmdg::AtByte(218),   69735, Button::Right),
    ThreePosition(Steps::S1, 68118, pmdg::AtByte(219),   69736, Button::Right),
    ThreePosition(Steps::S1, 68119, pmdg::AtByte(219),   69736, Button::Right),
    ThreePosition(Steps::S1, 68262, pmdg::AtByte(285),   69834, Button::Right),
    ThreePosition(Steps::S1, 68263, pmdg::AtByte(285),   69834, Button::Right),
    ThreePosition(Steps::S2, 69002, pmdg::AtByte(408),   69990, Button::Right),
    ThreePosition(Steps::S2, 69003, pmdg::AtByte(410),   70000, Button::Right),
    ThreePosition(Steps::S2, 69068, pmdg::AtByte(409),   70046, Button::Right),
    ThreePosition(Steps::S2, 69069, pmdg::AtByte(411),   70056, Button::Right),
    ThreePosition(Steps::S2, 68131, pmdg::AtByte(141),   69642, Button::Left),
};
// clang-format on

// ---- Rows that decide more than a pattern can say -------------------------------

using Command = pmdg::Command<Pmdg737State>;
using SpecialRow = pmdg::SpecialRow<Pmdg737State>;
using pmdg::Left;
using pmdg::Right;
using pmdg::Shared;
using pmdg::Whole;

void SendMouse(const Command& c, std::uint32_t event, pmdg::Mouse mouse) {
    pmdg::Send(c.sender, event, mouse);
}
void Wait(const Command& c, std::uint32_t milliseconds) {
    c.server.ports.clock.Sleep(milliseconds);
}
std::optional<double> Lvar(const Command& c, Slot slot) {
    return ReadKnownSlot(c.server, slot);
}
std::uint8_t Byte(const Command& c, std::size_t offset) {
    return pmdg::Byte(c.state.link, offset);
}
void SetLvar(const Command& c, Slot slot, double value) {
    if (IsSlotKnown(c.server, slot)) SetSlot(c.server, slot, value);
}

void ClickBothThenShared(const Command& c) {
    Left(c, 70536);
    Left(c, 70559);
    Shared(c);
}

void ClickThenShared(const Command& c) {
    Left(c, 70559);
    Shared(c);
}

// Audio receiver switches: one event toggles; each command clicks it only from
// the state it names. Nothing without the variable.
struct ReceiverRow {
    std::uint32_t code;
    std::uint32_t event;
    Slot lvar;
    bool fromOn;  // clicks while it reads 1.0 or more; otherwise while it truncates to 0
};
constexpr ReceiverRow kReceiverRows[] = {
    {65832, 70378, Slot::AudioVor1ReceiveSwitch, true}, {65837, 70378, Slot::AudioVor1ReceiveSwitch, false},
    {65833, 70379, Slot::AudioVor2ReceiveSwitch, true}, {65838, 70379, Slot::AudioVor2ReceiveSwitch, false},
    {65836, 70380, Slot::AudioAdf1ReceiveSwitch, true}, {65841, 70380, Slot::AudioAdf1ReceiveSwitch, false},
    {66557, 70381, Slot::AudioAdf2ReceiveSwitch, true}, {66558, 70381, Slot::AudioAdf2ReceiveSwitch, false},
};

void ReceiverSwitch(const Command& c) {
    for (const ReceiverRow& row : kReceiverRows) {
        if (row.code != c.code) continue;
        const auto reading = Lvar(c, row.lvar);
        if (reading && (row.fromOn ? *reading >= 1.0 : TruncateToInt32(*reading) == 0)) Left(c, row.event);
    }
}

// The four events of a pair of switches, then the two units each still in the other state.
void LandingLights(const Command& c) {
    const bool on = c.value > 0;
    const auto click = [&](std::uint32_t event) { on ? Left(c, event) : Right(c, event); };
    for (const std::uint32_t event : {69743u, 69744u, 69743u, 69744u}) click(event);
    if (c.code == 68997) return;
    if ((Byte(c, 374) != 0) != on) click(69745);
    if ((Byte(c, 375) != 0) != on) click(69746);
}

void RunwayTurnoffLights(const Command& c) {
    const bool on = c.value > 0;
    if ((Byte(c, 376) != 0) != on) on ? Left(c, 69747) : Right(c, 69747);
    if ((Byte(c, 377) != 0) != on) on ? Left(c, 69748) : Right(c, 69748);
}

// 66170, the weather radar selector: one event per value.
void WeatherRadarSelector(const Command& c) {
    switch (c.value) {
        case 1:
            return Left(c, 70001);
        case 2:
        case 12:
            return Left(c, 70423);
        case 4:
        case 14:
            return Left(c, 70424);
        case 5:
        case 15:
            return Left(c, 70550);
        case 6:
        case 16:
            return Left(c, 70548);
        default:
            return;
    }
}

// One event below 10, another from 10 on.
struct TensRow {
    std::uint32_t code;
    std::uint32_t below10;
    std::uint32_t from10;
};
// clang-format off
constexpr TensRow kTensRows[] = {
    {68994, 69992, 70048}, {67961, 69995, 70051}, {67962, 69996, 70052}, {67972, 69994, 70050},
    {67973, 70001, 70057}, {67974, 70002, 70058}, {67975, 70003, 70059}, {67976, 70004, 70060},
    {67977, 70005, 70061}, {67978, 70006, 70062}, {67979, 70007, 70063},
};
// clang-format on

void ByTens(const Command& c) {
    for (const TensRow& row : kTensRows) {
        if (row.code == c.code) Left(c, c.value < 10 ? row.below10 : row.from10);
    }
}

// #69755, the switch of the strobe (65560) and navigation lights (66379), at
// byte 384: off in the middle (1), steady at 0, strobe at 2.
void PositionLightsToMiddle(const Command& c) {
    const std::uint8_t position = Byte(c, 384);
    if (position == 2) Left(c, 69755);
    if (position == 0) Right(c, 69755);
}

void PositionLightsToEnd(const Command& c, Button button) {
    pmdg::Click(c.sender, 69755, button);
    Wait(c, 1);
    pmdg::Click(c.sender, 69755, button);
}

void PositionLightsOff(const Command& c) {
    PositionLightsToMiddle(c);
}
void PositionLightsStrobe(const Command& c) {
    PositionLightsToEnd(c, Button::Right);
}
void PositionLightsSteady(const Command& c) {
    PositionLightsToEnd(c, Button::Left);
}
void NavigationLights(const Command& c) {
    c.value <= 0 ? PositionLightsToMiddle(c) : PositionLightsToEnd(c, Button::Left);
}

// #69890 (68179, 68180): a fixed run of clicks for each of the values 0 to 2.
void ClicksByValue(const Command& c) {
    switch (c.value) {
        case 0:
            return Right(c, 69890);
        case 1:
            Right(c, 69890);
            Wait(c, 1);
            Right(c, 69890);
            Wait(c, 1);
            return Left(c, 69890);
        case 2:
            Left(c, 69890);
            Wait(c, 1);
            return Left(c, 69890);
        default:
            return;
    }
}

bool Is700(const Server& server) {
    return SlotId(server, Slot::Ngx700VariantState) != bridge::kNotFound;
}

// The galley (68234) and commercial (68235) power switches; the -700 has one.
void GalleyOrCommercial(const Command& c) {
    Left(c, Is700(c.server) ? 70606 : (c.code == 68234 ? 69638 : 69637));
}

// 68104, the recirculation fan (68105, the right one, is a ByteBoth row). The
// -700 has the switch of byte 279 where the others have byte 278's.
void RecirculationFan(const Command& c) {
    const pmdg::PatternRow row = Is700(c.server) ? ByteBoth(68104, 279, 69828) : ByteBoth(68104, 278, 70504);
    pmdg::RunPatternRow(c.sender, row, c.value);
}

// 68611, the annunciator light test switch (#69978).
void AnnunciatorLightTest(const Command& c) {
    if (c.value <= 0) return Left(c, 69978);
    Right(c, 69978);
    Right(c, 69978);
}

// #69861 (68968): clicks for 0 and 1, holds the left button for 2 and 3.
void ClickOrLeftHold(const Command& c) {
    switch (c.value) {
        case 0:
            return Left(c, 69861);
        case 1:
            return Right(c, 69861);
        case 2:
            return SendMouse(c, 69861, Mouse::LeftPress);
        case 3:
            return SendMouse(c, 69861, Mouse::LeftRelease);
        default:
            return;
    }
}

// #70347 (68396): the left button for 0 and 1, the right one for 10 and 11.
void HoldByTens(const Command& c) {
    switch (c.value) {
        case 0:
            return SendMouse(c, 70347, Mouse::LeftRelease);
        case 1:
            return SendMouse(c, 70347, Mouse::LeftPress);
        case 10:
            return SendMouse(c, 70347, Mouse::RightRelease);
        case 11:
            return SendMouse(c, 70347, Mouse::RightPress);
        default:
            return;
    }
}

// #69769 (68448): the left button for 0 and 1, the right one for 2 and 3.
void HoldByValue(const Command& c) {
    switch (c.value) {
        case 0:
            return SendMouse(c, 69769, Mouse::LeftRelease);
        case 1:
            return SendMouse(c, 69769, Mouse::LeftPress);
        case 2:
            return SendMouse(c, 69769, Mouse::RightRelease);
        case 3:
            return SendMouse(c, 69769, Mouse::RightPress);
        default:
            return;
    }
}

// #70328, the fire test switch: the fault test (68429) clicks it, the fire
// test (68097) holds it right.
void FireFaultTest(const Command& c) {
    if (c.value == 1) Left(c, 70328);
    if (c.value == 11) Right(c, 70328);
}

void RightHold(const Command& c, std::uint32_t event) {
    SendMouse(c, event, c.value > 0 ? Mouse::RightPress : Mouse::RightRelease);
}
void FireTest(const Command& c) {
    RightHold(c, 70328);
}
// #70100 held right (68384, 68977); the Hold row 68732 holds it left.
void SwitchHeldRight(const Command& c) {
    RightHold(c, 70100);
}

// Value 2 releases, any other presses.
void LeftSpring(const Command& c, std::uint32_t event) {
    SendMouse(c, event, c.value == 2 ? Mouse::LeftRelease : Mouse::LeftPress);
}
void RightSpring(const Command& c, std::uint32_t event) {
    SendMouse(c, event, c.value == 2 ? Mouse::RightRelease : Mouse::RightPress);
}
// The spring-loaded trim switches: aileron #70442, rudder #70443, elevator #70310.
void AileronTrimLeft(const Command& c) {
    LeftSpring(c, 70442);
}
void RudderTrimLeft(const Command& c) {
    LeftSpring(c, 70443);
}
void AileronTrimRight(const Command& c) {
    RightSpring(c, 70442);
}
void RudderTrimRight(const Command& c) {
    RightSpring(c, 70443);
}
void ElevatorTrimUp(const Command& c) {
    LeftSpring(c, 70310);
}
void ElevatorTrimDown(const Command& c) {
    RightSpring(c, 70310);
}

// #69649, the ground power switch (68836), held down with one button or the
// other; the release lets go of that one.
void GroundPower(const Command& c) {
    std::int32_t& held = c.state.groundPowerHeld;
    switch (c.value) {
        case 0:
            SendMouse(c, 69649, Mouse::RightPress);
            held = 0;
            return;
        case 2:
            SendMouse(c, 69649, Mouse::LeftPress);
            held = 2;
            return;
        case 1:
            if (held == 2) SendMouse(c, 69649, Mouse::LeftRelease);
            if (held == 0) SendMouse(c, 69649, Mouse::RightRelease);
            return;
        default:
            return;
    }
}

// #69659 to #69662: the generator switches 66363 and 66364 and the two between
// them (68364, 68365). The four share one memory: 1 held with the left button,
// 2 with the right.
void Generators(const Command& c) {
    std::uint32_t event = 0;
    switch (c.code) {
        case 66363:
            event = 69659;
            break;
        case 68364:
            event = 69660;
            break;
        case 68365:
            event = 69661;
            break;
        default:
            event = 69662;
            break;
    }
    std::int32_t& held = c.state.generatorsHeld;
    switch (c.value) {
        case 0:
            SendMouse(c, event, Mouse::RightPress);
            held = 2;
            return;
        case 2:
            SendMouse(c, event, Mouse::LeftPress);
            held = 1;
            return;
        case 1:
            if (held == 1) SendMouse(c, event, Mouse::LeftRelease);
            if (held == 2) SendMouse(c, event, Mouse::RightRelease);
            held = 0;
            return;
        default:
            return;
    }
}

struct Door {
    std::int32_t value;  // of command 66389
    std::uint32_t code;  // its own command
    std::uint32_t event;
    Slot lvar;
};
constexpr Door kDoors[] = {
    {1, 68368, 83637, Slot::Door0PositionValue}, {2, 68369, 83638, Slot::Door1PositionValue},
    {5, 68370, 83639, Slot::Door2PositionValue}, {6, 68371, 83640, Slot::Door3PositionValue},
    {7, 68374, 83645, Slot::Door4PositionValue}, {8, 68375, 83646, Slot::Door5PositionValue},
};

// Open doors close with the left button, others open with the right.
void DoorByValue(const Command& c) {
    for (const Door& door : kDoors) {
        if (door.value != c.value) continue;
        const auto reading = Lvar(c, door.lvar);
        if (reading && *reading >= 1.0) {
            Left(c, door.event);
        } else {
            Right(c, door.event);
        }
    }
}

void DoorByCode(const Command& c) {
    for (const Door& door : kDoors) {
        if (door.code == c.code) c.value < 1 ? Left(c, door.event) : Right(c, door.event);
    }
}

// Switches on each receiver that reads off; nothing for one that cannot be read.
void VhfReceivers(const Command& c) {
    if (!bridge::HasBridge(c.server)) return;
    const auto isOff = [&](Slot slot) {
        const auto reading = Lvar(c, slot);
        return reading && TruncateToInt32(*reading) == 0;
    };
    if (isOff(Slot::AudioVhf1ReceiveSwitch)) Left(c, 70371);
    Wait(c, 1);
    if (isOff(Slot::AudioVhf2ReceiveSwitch)) Left(c, 70372);
}

// 68410: switch 74 (#69706) toward the value, then switch 75 (#69707) on.
void Switch74ThenSwitch75(const Command& c) {
    const auto reading = Lvar(c, Slot::Ngx74Switch);
    if (!reading) return Left(c, 69706);
    if (c.value != 0 ? TruncateToInt32(*reading) == 0 : *reading >= 1.0) Left(c, 69706);
    if (Whole(c, Slot::Ngx75Switch) == 0) {
        Wait(c, 200);
        Left(c, 69707);
    }
}

void Set299(const Command& c) {
    SetLvar(c, Slot::Ngx299Switch, c.value > 0 ? 100.0 : 0.0);
}

// 69125: switches 298 (#69930) and 299 (#69931) both on, 299 first, or both
// off, 298 first.
void Switches298And299(const Command& c) {
    if (c.value != 0) {
        if (Whole(c, Slot::Ngx299Switch) == 0) {
            Left(c, 69931);
            Wait(c, 300);
        }
        if (Whole(c, Slot::Ngx298Switch) == 0) Left(c, 69930);
        return;
    }
    if (Whole(c, Slot::Ngx298Switch) > 0) {
        Left(c, 69930);
        Wait(c, 300);
    }
    if (Whole(c, Slot::Ngx299Switch) >= 1) Left(c, 69931);
}

void Switch299Off(const Command& c) {
    if (ReadSlot(c.server, Slot::Ngx299Switch) > 0.0) Left(c, 69931);
}

void SunVisors(const Command& c) {
    if (!bridge::HasBridge(c.server)) return;
    SetLvar(c, Slot::CaptainSunVisorSwitch, c.value);
    Wait(c, 400);
    SetLvar(c, Slot::FirstOfficerSunVisorSwitch, c.value);
}

// 69037 and 69038: #83635 or #83636, then #70237 and #70309 twice each, with
// the right button or the left.
void FixedClickSequence(const Command& c) {
    const bool left = c.code == 69038;
    const auto click = [&](std::uint32_t event) { left ? Left(c, event) : Right(c, event); };
    Left(c, left ? 83636 : 83635);
    Wait(c, 1);
    click(70237);
    click(70237);
    Wait(c, 1);
    click(70309);
    click(70309);
}

void StartSequence(const Command& c) {
    if (c.value <= 0) return Left(c, 69953);
    c.server.ports.desktop.SetForegroundWindow(c.state.link.simulatorWindow);
    StartStartSequence(c.server);
}

void TimedSequence(const Command& c) {
    StartTimedSequence(c.server);
}
void PressAndHold(const Command& c) {
    StartPressAndHold(c.server);
}
void PositionKnob(const Command& c) {
    StartPositionKnob(c.server, c.value);
}
void FourDigits(const Command& c) {
    if (pmdg::IsKnobBusy(c.state.link)) return;
    StartFourDigits(c.server, c.value);
}
void Rewind(const Command& c) {
    HandOverToRewind(c.server, c.code == 69097 ? 1 : 2, c.value);
}
void CduSequence(const Command& c) {
    StartCduSequence(c.server, c.code);
}

// The events these rows are said to send are named with four digits, outside
// the add-on range every other row uses: which events are meant is not known,
// so they send nothing.
void Nothing(const Command&) {}

// clang-format off
constexpr SpecialRow kSpecialRows[] = {
    {66040, Shared},
    {65707, ClickBothThenShared}, {66371, ClickBothThenShared},
    {66442, ClickThenShared},     {66443, ClickThenShared},
    {65832, ReceiverSwitch}, {65837, ReceiverSwitch}, {65833, ReceiverSwitch}, {65838, ReceiverSwitch},
    {65836, ReceiverSwitch}, {65841, ReceiverSwitch}, {66557, ReceiverSwitch}, {66558, ReceiverSwitch},
    {66061, LandingLights}, {68997, LandingLights},
    {67994, RunwayTurnoffLights},
    {66170, WeatherRadarSelector},
    {68994, ByTens}, {67961, ByTens}, {67962, ByTens}, {67972, ByTens}, {67973, ByTens}, {67974, ByTens},
    {67975, ByTens}, {67976, ByTens}, {67977, ByTens}, {67978, ByTens}, {67979, ByTens},
    {68265, PositionLightsOff}, {68266, PositionLightsStrobe}, {68267, PositionLightsSteady},
    {66379, NavigationLights},
    {68179, ClicksByValue}, {68180, ClicksByValue},
    {68234, GalleyOrCommercial}, {68235, GalleyOrCommercial},
    {68104, RecirculationFan},
    {68611, AnnunciatorLightTest},
    {68968, ClickOrLeftHold},
    {68396, HoldByTens},
    {68448, HoldByValue},
    {68429, FireFaultTest},
    {68097, FireTest},
    {68384, SwitchHeldRight}, {68977, SwitchHeldRight},
    {66276, AileronTrimLeft}, {66278, RudderTrimLeft}, {66277, AileronTrimRight}, {66279, RudderTrimRight},
    {65615, ElevatorTrimUp}, {65607, ElevatorTrimDown},
    {68836, GroundPower},
    {66363, Generators}, {68364, Generators}, {68365, Generators}, {66364, Generators},
    {66389, DoorByValue},
    {68368, DoorByCode}, {68369, DoorByCode}, {68370, DoorByCode}, {68371, DoorByCode},
    {68374, DoorByCode}, {68375, DoorByCode},
    {66466, VhfReceivers},
    {68410, Switch74ThenSwitch75},
    {68430, Set299},
    {69125, Switches298And299},
    {69126, Switch299Off},
    {69133, SunVisors},
    {69037, FixedClickSequence}, {69038, FixedClickSequence},
    {68656, StartSequence},
    {65852, TimedSequence},
    {68978, PressAndHold},
    {68715, PositionKnob},
    {65715, FourDigits},
    {69097, Rewind}, {69098, Rewind},
    {68367, CduSequence}, {68379, CduSequence}, {68730, CduSequence}, {68731, CduSequence},
    {68981, Nothing}, {68982, Nothing}, {69008, Nothing},
};
// clang-format on

// Every code in one row only, and none among the CDU keys or the generic codes.
constexpr pmdg::CommandTables<Pmdg737State> kTables{PressCduKey, kPatternRows, kSpecialRows};
static_assert(pmdg::EveryCodeOnce(kTables), "one row per code");

// Events of the special rows and the workers, which no pattern row names.
// clang-format off
constexpr std::uint32_t kOtherEvents[] = {
    70536, 70559, 70378, 70379, 70380, 70381, 69743, 69744, 69745, 69746, 69747, 69748,
    70001, 70423, 70424, 70550, 70548,
    69992, 70048, 69995, 70051, 69996, 70052, 69994, 70050,
    70002, 70003, 70004, 70005, 70006, 70007, 70057, 70058, 70059, 70060, 70061, 70062, 70063,
    69755, 69890, 69638, 69637, 70606, 70504, 69828, 69978, 69861, 70347, 69769, 70328, 70100,
    70442, 70443, 70310, 69649, 69659, 69660, 69661, 69662,
    83637, 83638, 83639, 83640, 83645, 83646, 70371, 70372, 69706, 69707, 69930, 69931,
    83635, 83636, 70237, 70309, 69952, 69953,
    // Workers: timed sequence, press and hold, position knob, four digits,
    // rewinds, CDU clear.
    71634, 71635, 71636, 71637, 70074, 70021, 70436, 70437, 70440, 70439, 69988, 69987,
    kCduClearLeft, kCduClearLeft + kRightCdu,
};
// clang-format on

}  // namespace

std::span<const std::uint32_t> EventsSent() {
    static const std::vector<std::uint32_t> events =
        pmdg::EventsSent({std::begin(kOtherEvents), std::end(kOtherEvents)}, kPatternRows, kCduEvents, kRightCdu);
    return events;
}

void RunCommand(Server& server, std::uint32_t code, std::int32_t value) {
    pmdg::RouteCommand(server, server.adapters.pmdg737, kTables, code, value);
}

}  // namespace tarvo::adapters::pmdg737

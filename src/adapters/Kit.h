// The kit the adapters stand on, beside slot access (Slots.h), events
// (Events.h) and the CDU keys (CduKeys.h): the counting discovery, the rows
// that route commands and queries, workers that end as their adapter says,
// the master-lamp word and the count of two engines. Each adapter calls these
// with its own tables.
#pragma once

#include "adapters/AircraftAdapter.h"
#include "adapters/Events.h"
#include "adapters/RowCodes.h"
#include "adapters/Slots.h"
#include "adapters/WorkerLifetime.h"
#include "bridge/Discovery.h"
#include "host/Server.h"
#include "platform/Threads.h"
#include "sim/SessionState.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace tarvo::link {
struct ValueQuery;
struct SnapshotRecord;
}  // namespace tarvo::link

namespace tarvo::adapters::kit {

// ---- Discovery ----------------------------------------------------------------

// Matches, counting every table entry matched: a name listed twice counts twice.
inline constexpr std::size_t kRequiredMatches = 360;

struct CountingDiscovery {
    std::span<const bridge::WantedVariable> wanted;
    // A module list this long needs no further pass.
    std::size_t totalNames = 0;
    std::string_view successLine;
    // Runs after the success line.
    void (*followUp)(Server&) = nullptr;
};

// Up to four passes; every entry equal to a module name fills its slot and
// counts. Too few matches: Escape, and the crew app is closed.
bridge::DiscoveryResult RunCountingDiscovery(Server& server, const CountingDiscovery& discovery);

// The discovery of an aircraft that names no thresholds (the PMDG aircraft):
// resetFlags first, then the names found fill their slots; no line is logged
// and an incomplete list ends nothing. A list as long as the table needs no
// further pass.
void RunQuietDiscovery(Server& server, std::span<const bridge::WantedVariable> wanted,
                       void (*resetFlags)(Server&) = nullptr);

// A discovery's follow-up: the first officer's armrest up for 4 s and down
// again, a sign in the cockpit that the crew is aboard.
inline constexpr std::uint32_t kArmrestMilliseconds = 4000;
void RaiseArmrest(Server& server, Slot armrest);

// ---- Commands -------------------------------------------------------------------

struct CodeRange {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
};

// Rows that a list can say: a slot set, pressed or fired, a main-session
// event sent, or a calculator code run.
enum class Plain : std::uint8_t {
    SetValue,         // the slot := the value, as a double
    SetOne,           // the slot := 1.0
    SetZero,          // the slot := 0.0
    EventWithValue,   // the event with the value as its data
    EventWithOne,     // the event with data 1
    EventWithZero,    // the event with data 0
    SetUnsigned,      // the slot := the value read as unsigned 32 bits, as a double
    SetNumber,        // the slot := the row's number
    SetNumberIfOn,    // the slot := the row's number for a value other than 0, else 0.0
    SetInverted,      // the slot := 0.0 for a value other than 0, else 1.0
    SetByValue,       // the slot := above0 for a value above 0, else otherwise
    SetInTurn,        // the slot := the value, a pause, the other := the value
    Fire,             // the slot fired as an H: event
    Press,            // the slot pressed (Press below)
    PressToLight,     // the slot pressed when its light (other, lit above 0) shows other than the value asks
    PressToOffLight,  // the same for a light lit for off
    CodeWithFlag,     // calculator code: 1 (a value other than 0) or 0, a space, then the row's text
    Code,             // the calculator code text, or variantText while variant(server) holds
    CodeThenOther,    // the code, then the other code
    CodeByValue,      // the code for any value but 0, the other for 0, each only while the slot shows its guard
    StepsTo,          // a three-position slot (0 to 2) read and stepped to the value: the code up, the other down
    StepsToEnds,      // the same, but 0 and 2 reached unread in two steps, which get there from anywhere
};

// What a slot must show for a row's code to go out; a slot the aircraft lacks shows nothing.
// Is0, Is1, Is2 and AtLeast1 read the value truncated; Zero reads it exactly 0.0.
enum class Shows : std::uint8_t { Anything, Above0, Is0, Is1, Is2, AtLeast1, Zero };

struct PlainRow {
    std::uint32_t code = 0;
    Plain kind = Plain::SetValue;
    Slot slot = Slot::None;
    std::string_view event{};
    Slot other = Slot::None;                   // the light that PressToLight and PressToOffLight read
    double number = 0.0;                       // what SetNumber and SetNumberIfOn write
    std::string_view text{};                   // calculator code; an empty one is not sent
    std::string_view otherText{};              // the value 0's code, the second code, or the step down
    Shows guard = Shows::Anything;             // the text's
    Shows otherGuard = Shows::Anything;        // the other text's
    std::uint32_t pause = 0;                   // after a code sent by value; between two steps or slots
    double above0 = 0.0;                       // what SetByValue writes for a value above 0
    double otherwise = 0.0;                    // and for any other
    std::string_view variantText{};            // Code: the text on the aircraft's other variant
    bool (*variant)(const Server&) = nullptr;  // Code: the other variant is loaded
};

constexpr PlainRow SetToValue(std::uint32_t code, Slot slot) {
    return {.code = code, .kind = Plain::SetValue, .slot = slot};
}
constexpr PlainRow SetToOne(std::uint32_t code, Slot slot) {
    return {.code = code, .kind = Plain::SetOne, .slot = slot};
}
constexpr PlainRow SetToZero(std::uint32_t code, Slot slot) {
    return {.code = code, .kind = Plain::SetZero, .slot = slot};
}
constexpr PlainRow EventWithValue(std::uint32_t code, std::string_view event) {
    return {.code = code, .kind = Plain::EventWithValue, .event = event};
}
constexpr PlainRow EventWithOne(std::uint32_t code, std::string_view event) {
    return {.code = code, .kind = Plain::EventWithOne, .event = event};
}
constexpr PlainRow EventWithZero(std::uint32_t code, std::string_view event) {
    return {.code = code, .kind = Plain::EventWithZero, .event = event};
}
constexpr PlainRow SetToUnsigned(std::uint32_t code, Slot slot) {
    return {.code = code, .kind = Plain::SetUnsigned, .slot = slot};
}
constexpr PlainRow SetToNumber(std::uint32_t code, Slot slot, double number) {
    return {.code = code, .kind = Plain::SetNumber, .slot = slot, .number = number};
}
constexpr PlainRow SetToNumberIfOn(std::uint32_t code, Slot slot, double number) {
    return {.code = code, .kind = Plain::SetNumberIfOn, .slot = slot, .number = number};
}
constexpr PlainRow SetToInverted(std::uint32_t code, Slot slot) {
    return {.code = code, .kind = Plain::SetInverted, .slot = slot};
}
constexpr PlainRow FireEvent(std::uint32_t code, Slot slot) {
    return {.code = code, .kind = Plain::Fire, .slot = slot};
}
constexpr PlainRow PressButton(std::uint32_t code, Slot button) {
    return {.code = code, .kind = Plain::Press, .slot = button};
}
constexpr PlainRow PressToLight(std::uint32_t code, Slot button, Slot light) {
    return {.code = code, .kind = Plain::PressToLight, .slot = button, .other = light};
}
constexpr PlainRow PressToOffLight(std::uint32_t code, Slot button, Slot light) {
    return {.code = code, .kind = Plain::PressToOffLight, .slot = button, .other = light};
}
constexpr PlainRow CodeWithFlag(std::uint32_t code, std::string_view text) {
    return {.code = code, .kind = Plain::CodeWithFlag, .text = text};
}
// Rows of calculator code (a click on a panel, say).
constexpr PlainRow RunCode(std::uint32_t code, std::string_view text) {
    return {.code = code, .kind = Plain::Code, .text = text};
}
constexpr PlainRow RunCodeThenOther(std::uint32_t code, std::string_view text, std::string_view other) {
    return {.code = code, .kind = Plain::CodeThenOther, .text = text, .otherText = other};
}
// ifNonZero for any value but 0, ifZero for 0.
constexpr PlainRow RunCodeByValue(std::uint32_t code, std::string_view ifNonZero, std::string_view ifZero) {
    return {.code = code, .kind = Plain::CodeByValue, .text = ifNonZero, .otherText = ifZero};
}
// The same, each code only while slot shows its guard; pause after a code sent.
constexpr PlainRow RunCodeIf(std::uint32_t code, Slot slot, std::string_view ifNonZero, Shows guard,
                             std::string_view ifZero, Shows zeroGuard, std::uint32_t pause = 0) {
    return {.code = code,
            .kind = Plain::CodeByValue,
            .slot = slot,
            .text = ifNonZero,
            .otherText = ifZero,
            .guard = guard,
            .otherGuard = zeroGuard,
            .pause = pause};
}
constexpr PlainRow StepTo(std::uint32_t code, Slot slot, std::string_view up, std::string_view down,
                          std::uint32_t pause, bool readsEnds) {
    return {.code = code,
            .kind = readsEnds ? Plain::StepsTo : Plain::StepsToEnds,
            .slot = slot,
            .text = up,
            .otherText = down,
            .pause = pause};
}

// A switch whose two positions depend on the value's sign.
constexpr PlainRow SetByValue(std::uint32_t code, Slot slot, double above0, double otherwise) {
    return {.code = code, .kind = Plain::SetByValue, .slot = slot, .above0 = above0, .otherwise = otherwise};
}
// Two switches set to the value one after the other.
constexpr PlainRow SetInTurn(std::uint32_t code, Slot first, Slot second, std::uint32_t pause) {
    return {.code = code, .kind = Plain::SetInTurn, .slot = first, .other = second, .pause = pause};
}
// Calculator code naming each variant's variables: variantText while variant(server) holds.
constexpr PlainRow RunCodeByVariant(std::uint32_t code, std::string_view text, std::string_view variantText,
                                    bool (*variant)(const Server&)) {
    return {.code = code, .kind = Plain::Code, .text = text, .variantText = variantText, .variant = variant};
}

// A command that does more than a list can say.
using SpecialAction = void (*)(Server&, std::uint32_t code, std::int32_t value);
struct SpecialRow {
    std::uint32_t code = 0;
    SpecialAction action = nullptr;
};

// Whether a command does anything while no bridge is in service.
enum class WithoutBridge : std::uint8_t { GoOn, DoNothing };

struct CommandTables {
    std::span<const CodeRange> generic;  // handed over to handOver (the generic adapter's RunCommand)
    RunCommandOperation* handOver = nullptr;
    std::span<const PlainRow> plain;
    std::span<const SpecialRow> special;
    // DoNothing: no bridge, no command at all, events and hand-overs included.
    WithoutBridge withoutBridge = WithoutBridge::GoOn;
    // The CDU keys' codes, before the rows; null: they go to the rows like any code.
    SpecialAction cduKey = nullptr;
};

// One table from two, the first's rows first: an adapter's own rows and
// those it shares with another, say (where every code is in one row, their
// order does not matter).
template <typename Row, std::size_t A, std::size_t B>
constexpr std::array<Row, A + B> Joined(const Row (&first)[A], const Row (&second)[B]) {
    std::array<Row, A + B> rows{};
    std::copy(std::begin(first), std::end(first), rows.begin());
    std::copy(std::begin(second), std::end(second), rows.begin() + A);
    return rows;
}

// A CDU key as most aircraft take it: the key's slot := 1.0 (the panel lets
// it go), nothing for a value that names no CDU.
void SetCduKey(Server& server, std::uint32_t code, std::int32_t value);

// No code in two rows, nor in a row and the generic ranges.
constexpr bool EveryCodeOnce(const CommandTables& tables) {
    return CodesAreDistinct(tables.plain, tables.special) &&
           NoCodeIn(
               [&tables](std::uint32_t code) {
                   return std::any_of(tables.generic.begin(), tables.generic.end(), [code](const CodeRange& range) {
                       return code >= range.first && code <= range.last;
                   });
               },
               tables.plain, tables.special);
}

// Nothing without a bridge where the tables say so; then a CDU key to the
// tables' cduKey; then the generic codes, the plain rows, the special rows.
// False (and nothing done) for a code none of them takes.
bool RouteCommand(Server& server, const CommandTables& tables, std::uint32_t code, std::int32_t value);
void RunPlainRow(Server& server, const PlainRow& row, std::int32_t value);

// Holds the calling thread.
void Pause(Server& server, std::uint32_t milliseconds);
// A button shown pressed around the change: animation 1.0, 300 ms, the
// target := value, animation 0.0.
void Animate(Server& server, Slot animation, Slot target, double value);

// A button held down this long: longer than the bridge's own 100 ms press, so
// the add-ons' panels register it.
inline constexpr std::uint32_t kPressMilliseconds = 800;
// 1.0, kPressMilliseconds on the calling thread, 0.0; for a slot the aircraft
// did not fill, nothing, and no pause either.
void Press(Server& server, Slot slot);

// ---- Workers --------------------------------------------------------------------

using adapters::WorkerLifetime;

// At unload: every running worker stops at its next step (its next write, as
// the lifetime's policies say).
void EndWorkers(WorkerLifetime& lifetime);

// What a worker does, each step only while its adapter is loaded and the
// server runs.
class WorkerSteps {
public:
    WorkerSteps(Server& server, const WorkerLifetime& lifetime, std::uint32_t generation);

    // Neither unloaded nor shutting down.
    bool Live() const;
    // False, possibly early, once no longer live.
    bool Pause(std::uint32_t milliseconds);
    // Each returns Live() (without shutdown under AtShutdown::WritesGoOn);
    // nothing is sent once it is false.
    bool Set(Slot slot, double value);
    bool Code(std::string_view code);
    bool Event(std::string_view name, std::uint32_t data);
    double Read(Slot slot) const;
    // Not unloaded since the worker started, shutting down or not.
    bool Loaded() const;
    // A held switch let go: written even once no longer live, so none stays held.
    void LetGo(Slot slot, double value);

    Server& server;

private:
    // write() when the lifetime's policies let it; whether they did.
    template <typename Write>
    bool WriteIfLive(Write write);

    const WorkerLifetime& lifetime_;
    std::uint32_t generation_;
};

// Runs body on a worker at that priority. With a busy flag: nothing when the
// flag is set; otherwise the flag is set until the worker ends (and cleared at
// once when no thread could be made). False when body will not run.
bool StartWorker(Server& server, WorkerLifetime& lifetime, platform::ThreadPriority priority,
                 std::function<void(WorkerSteps&)> body, std::atomic<bool>* busy = nullptr);

// At unload, when the workers must be gone before the next aircraft fills the
// slots: EndWorkers, then up to a second for the running ones to end.
void EndWorkersAndWait(Server& server, WorkerLifetime& lifetime);

// ---- Queries and panel state --------------------------------------------------

void WriteDouble(link::ValueQuery& query, double value);
void WriteInt32(link::ValueQuery& query, std::int32_t value);

// A field of an aircraft state record.
struct RecordField {
    enum class Kind : std::uint8_t { Int32, Float64 };
    sim::RecordId record = sim::kFlightRecord;
    std::uint8_t index = 0;
    Kind kind = Kind::Int32;
};
double ReadField(const Server& server, RecordField field);

// A field of the adapter's own data block (the PMDG aircraft's SDK area),
// and how the adapter reads one as a double.
struct BlockField {
    enum class Width : std::uint8_t { U8, U16, I16, U32, F32 };
    std::uint16_t offset = 0;
    Width width = Width::U8;
};
using BlockReader = double (*)(const Server&, BlockField);

// A query row: one code or a range of them, and how it is answered.
enum class Answer : std::uint8_t {
    Generic,     // the generic adapter's answer
    Lvar,        // the slot's variable divided by divisor; nothing when the aircraft lacks it
    LvarShows,   // 1.0 when the slot shows shows, else 0.0 (a slot the aircraft lacks reads 0.0)
    Field,       // an aircraft state field, as a double
    Int32,       // an aircraft state field, as a 32-bit integer
    Block,       // the block's field times factor, as a double
    BlockSet,    // 1.0 when the block's field is other than 0, else 0.0
    BlockClear,  // 1.0 when the block's field is 0, else 0.0
    BlockInt32,  // the block's field, as a 32-bit integer
    Computed,    // the row's own function
    Value,       // the row's own value; nothing when it gives none
    ValueOf,     // the same, of the row's slot
    Zero,        // 0.0
};

struct QueryRow {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    Answer answer = Answer::Generic;
    Slot slot = Slot::None;
    RecordField field{};
    void (*compute)(Server&, link::ValueQuery&) = nullptr;
    double divisor = 1.0;
    Shows shows = Shows::Anything;
    BlockField block{};
    double factor = 1.0;
    std::optional<double> (*value)(Server&) = nullptr;
    std::optional<double> (*valueOf)(Server&, Slot) = nullptr;
    // DoNothing: no answer at all without the bridge. Lvar and LvarShows rows
    // answer nothing without it anyway.
    WithoutBridge withoutBridge = WithoutBridge::GoOn;
};

constexpr QueryRow Generic(std::uint32_t first, std::uint32_t last = 0) {
    return {.first = first, .last = last == 0 ? first : last, .answer = Answer::Generic};
}
constexpr QueryRow Lvar(std::uint32_t code, Slot slot, double divisor = 1.0) {
    return {.first = code, .last = code, .answer = Answer::Lvar, .slot = slot, .divisor = divisor};
}
constexpr QueryRow LvarShows(std::uint32_t code, Slot slot, Shows shows) {
    return {.first = code, .last = code, .answer = Answer::LvarShows, .slot = slot, .shows = shows};
}
constexpr QueryRow State(std::uint32_t code, sim::RecordId record, std::uint8_t index,
                         RecordField::Kind kind = RecordField::Kind::Int32) {
    return {.first = code, .last = code, .answer = Answer::Field, .field = {record, index, kind}};
}
constexpr QueryRow StateAsInt32(std::uint32_t code, sim::RecordId record, std::uint8_t index) {
    return {.first = code, .last = code, .answer = Answer::Int32, .field = {record, index, RecordField::Kind::Int32}};
}
constexpr QueryRow Block(std::uint32_t code, std::uint16_t offset, BlockField::Width width = BlockField::Width::U8,
                         double factor = 1.0) {
    return {.first = code, .last = code, .answer = Answer::Block, .block = {offset, width}, .factor = factor};
}
constexpr QueryRow BlockSet(std::uint32_t code, std::uint16_t offset) {
    return {.first = code, .last = code, .answer = Answer::BlockSet, .block = {offset, BlockField::Width::U8}};
}
constexpr QueryRow BlockClear(std::uint32_t code, std::uint16_t offset) {
    return {.first = code, .last = code, .answer = Answer::BlockClear, .block = {offset, BlockField::Width::U8}};
}
constexpr QueryRow BlockInt32(std::uint32_t code, std::uint16_t offset) {
    return {.first = code, .last = code, .answer = Answer::BlockInt32, .block = {offset, BlockField::Width::U8}};
}
constexpr QueryRow Computed(std::uint32_t code, void (*compute)(Server&, link::ValueQuery&)) {
    return {.first = code, .last = code, .answer = Answer::Computed, .compute = compute};
}
constexpr QueryRow Value(std::uint32_t code, std::optional<double> (*value)(Server&)) {
    return {.first = code, .last = code, .answer = Answer::Value, .value = value};
}
// One function for several slots read alike (each start lever, say).
constexpr QueryRow ValueOf(std::uint32_t code, Slot slot, std::optional<double> (*valueOf)(Server&, Slot)) {
    return {.first = code, .last = code, .answer = Answer::ValueOf, .slot = slot, .valueOf = valueOf};
}
constexpr QueryRow Zero(std::uint32_t code) {
    return {.first = code, .last = code, .answer = Answer::Zero};
}
// The row, answering nothing without the bridge.
constexpr QueryRow NeedsBridge(QueryRow row) {
    row.withoutBridge = WithoutBridge::DoNothing;
    return row;
}

// Every row a range first to last, and no code in two rows. Sorting, not
// comparing pairs: long tables would run past the compilers' limits.
constexpr bool EveryQueryCodeOnce(std::span<const QueryRow> rows) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;
    for (const QueryRow& row : rows) {
        if (row.first > row.last) return false;
        ranges.emplace_back(row.first, row.last);
    }
    std::sort(ranges.begin(), ranges.end());
    for (std::size_t i = 1; i < ranges.size(); ++i) {
        if (ranges[i].first <= ranges[i - 1].second) return false;
    }
    return true;
}

struct QueryTables {
    std::span<const QueryRow> rows;
    QueryValueOperation* handOver = nullptr;  // Generic rows: the generic adapter's QueryValue
    BlockReader readBlock = nullptr;          // Block rows
};

// Answers by the row holding the query's code; a code in no row is left as it
// is.
void AnswerQuery(Server& server, const QueryTables& tables, link::ValueQuery& query);
void AnswerQuery(Server& server, std::span<const QueryRow> rows, QueryValueOperation* handOver,
                 link::ValueQuery& query);

// Small answers the computed rows share.
void Answer1If(link::ValueQuery& query, bool yes);
bool Above0(Server& server, Slot slot);
std::int32_t Truncated(Server& server, Slot slot);

// A display range (5, 10, 20, 40, 80, 160, 320 nm) as its index 0 to 6; any
// other range 0.
std::int32_t RangeIndex(double range);

struct FlagLight {
    Slot slot = Slot::None;
    std::int32_t flag = 0;
};
// The autopilot mode lamps of word 28 in their shared slots, counted while
// the autopilot or a flight director is on.
inline constexpr FlagLight kModeLights[] = {
    {Slot::HeadingHoldModeState, link::kHeadingLock},
    {Slot::AltitudeHoldModeState, link::kAltitudeLock},
    {Slot::VerticalSpeedModeState, link::kVerticalSpeedHold},
    {Slot::FlightLevelChangeModeState, link::kAirspeedHold},
    {Slot::ApproachLight, link::kApproachHold},
};
// The flags of the lamps that read above 0.
std::int32_t LitFlags(Server& server, std::span<const FlagLight> lights);

// Snapshot word 37 whole: 0x20000000 for the master caution lamp,
// 0x40000000 for the master warning lamp (the shared slots), 0 with neither
// or without a bridge.
std::int32_t MasterLampWord(Server& server);

// word := the slot's variable, truncated; left as it is when the bridge
// cannot read the variable.
void WordFromSlot(Server& server, link::SnapshotRecord& record, std::size_t word, Slot slot);

// ---- Engines --------------------------------------------------------------------

enum class Thrust : std::uint8_t { Neither, Takeoff, Reverse };
// How engine 0 or 1 stands, asked only while it runs.
using ThrustOf = Thrust (*)(Server&, std::int32_t engine);

// The generic count for engines 1 and 2: running, else starting on its
// starter, else failed in the air; a running engine's thrust by thrustOf.
// With engines below 2, only the first that many (none below 1).
void CountTwoEngines(Server& server, link::SnapshotRecord& record, std::int32_t& running, std::int32_t& starting,
                     std::int32_t& takeoffPower, std::int32_t& reverse, ThrustOf thrustOf, std::int32_t engines = 2);
// The crew app's levers run 0 to this (below 0 in reverse).
inline constexpr double kLeverFull = 16383.0;
// A lever position (0 to 16383): take-off above 12000, reverse below -100.
Thrust ThrustOfLever(std::int32_t lever);

}  // namespace tarvo::adapters::kit

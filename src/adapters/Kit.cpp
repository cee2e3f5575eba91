#include "adapters/Kit.h"

#include "adapters/CduKeys.h"
#include "adapters/Workers.h"
#include "base/Convert.h"
#include "bridge/Registry.h"
#include "protocol/Records.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace tarvo::adapters::kit {
namespace {

constexpr std::uint32_t kAnimationMilliseconds = 300;
constexpr std::uint32_t kEndPollMilliseconds = 10;
constexpr std::uint32_t kEndWaitLimitMilliseconds = 1000;

// Engine record fields, engine i at base + i.
constexpr std::size_t kCombustion = 0;
constexpr std::size_t kStarter = 4;
constexpr std::size_t kFailed = 36;
constexpr std::int32_t kEngines = 2;

constexpr std::int32_t kTakeoffLever = 12000;  // above
constexpr std::int32_t kReverseLever = -100;   // below

// Whether a reading shows what guard asks for.
bool ValueShows(double value, Shows guard) {
    const std::int32_t position = TruncateToInt32(value);
    switch (guard) {
        case Shows::Anything:
            return true;
        case Shows::Above0:
            return value > 0.0;
        case Shows::Is0:
            return position == 0;
        case Shows::Is1:
            return position == 1;
        case Shows::Is2:
            return position == 2;
        case Shows::AtLeast1:
            return position >= 1;
        case Shows::Zero:
            return value == 0.0;
    }
    return true;
}

// Whether the slot shows what guard asks for; a slot the aircraft lacks
// shows nothing, and is not read where anything will do.
bool SlotShows(Server& server, Slot slot, Shows guard) {
    if (guard == Shows::Anything) return true;
    const std::optional<double> value = ReadKnownSlot(server, slot);
    return value && ValueShows(*value, guard);
}

void SendCodeByValue(Server& server, const PlainRow& row, std::int32_t value) {
    const bool nonZero = value != 0;
    const std::string_view text = nonZero ? row.text : row.otherText;
    if (text.empty() || !SlotShows(server, row.slot, nonZero ? row.guard : row.otherGuard)) return;
    RunCalculatorCode(server, text);
    if (row.pause > 0) Pause(server, row.pause);
}

constexpr std::int32_t kStepsLast = 2;

void StepToValue(Server& server, const PlainRow& row, std::int32_t value) {
    if (value < 0 || value > kStepsLast) return;
    // Unread, an end is two steps away from the other end, and from anywhere.
    std::int32_t from = value == 0 ? kStepsLast : 0;
    if (row.kind == Plain::StepsTo || value == 1) {
        const std::optional<double> read = ReadKnownSlot(server, row.slot);
        if (!read) return;
        from = TruncateToInt32(*read);
        if (from < 0 || from > kStepsLast) return;
    }
    const std::string_view step = value > from ? row.text : row.otherText;
    for (std::int32_t n = value > from ? value - from : from - value; n > 0; --n) {
        RunCalculatorCode(server, step);
        if (n > 1) Pause(server, row.pause);
    }
}

}  // namespace

// ---- Discovery ----------------------------------------------------------------

bridge::DiscoveryResult RunCountingDiscovery(Server& server, const CountingDiscovery& discovery) {
    bridge::DiscoveryPlan plan;
    plan.successLine = discovery.successLine;
    plan.wanted = discovery.wanted;
    plan.totalNames = discovery.totalNames;
    plan.requiredFound = kRequiredMatches;
    plan.followUp = discovery.followUp;
    plan.everyEntry = true;
    return bridge::RunDiscoveryRoutine(server, plan);
}

void RunQuietDiscovery(Server& server, std::span<const bridge::WantedVariable> wanted, void (*resetFlags)(Server&)) {
    bridge::DiscoveryPlan plan;
    plan.wanted = wanted;
    plan.totalNames = wanted.size();
    plan.requiredFound = 0;
    plan.resetFlags = resetFlags;
    plan.closeCrewAppWhenIncomplete = false;
    bridge::RunDiscoveryRoutine(server, plan);
}

void RaiseArmrest(Server& server, Slot armrest) {
    SetSlot(server, armrest, 1.0);
    Pause(server, kArmrestMilliseconds);
    SetSlot(server, armrest, 0.0);
}

// ---- Commands -------------------------------------------------------------------

void SetCduKey(Server& server, std::uint32_t code, std::int32_t value) {
    const Slot key = CduKeySlot(code, value);
    if (key != Slot::None) SetSlot(server, key, 1.0);
}

bool RouteCommand(Server& server, const CommandTables& tables, std::uint32_t code, std::int32_t value) {
    if (tables.withoutBridge == WithoutBridge::DoNothing && !bridge::HasBridge(server)) return false;
    if (tables.cduKey != nullptr && IsCduKey(code)) {
        tables.cduKey(server, code, value);
        return true;
    }
    const auto covers = [code](const CodeRange& range) { return code >= range.first && code <= range.last; };
    if (std::any_of(tables.generic.begin(), tables.generic.end(), covers)) {
        tables.handOver(server, code, value);
        return true;
    }
    const auto plain = std::find_if(tables.plain.begin(), tables.plain.end(),
                                    [code](const PlainRow& row) { return row.code == code; });
    if (plain != tables.plain.end()) {
        RunPlainRow(server, *plain, value);
        return true;
    }
    const auto special = std::find_if(tables.special.begin(), tables.special.end(),
                                      [code](const SpecialRow& row) { return row.code == code; });
    if (special != tables.special.end()) {
        special->action(server, code, value);
        return true;
    }
    return false;
}

void RunPlainRow(Server& server, const PlainRow& row, std::int32_t value) {
    switch (row.kind) {
        case Plain::SetValue:
            return SetSlot(server, row.slot, static_cast<double>(value));
        case Plain::SetOne:
            return SetSlot(server, row.slot, 1.0);
        case Plain::SetZero:
            return SetSlot(server, row.slot, 0.0);
        case Plain::EventWithValue:
            SendEvent(server, row.event, static_cast<std::uint32_t>(value));
            return;
        case Plain::EventWithOne:
            SendEvent(server, row.event, 1);
            return;
        case Plain::EventWithZero:
            SendEvent(server, row.event, 0);
            return;
        case Plain::SetUnsigned:
            return SetSlot(server, row.slot, static_cast<double>(static_cast<std::uint32_t>(value)));
        case Plain::SetNumber:
            return SetSlot(server, row.slot, row.number);
        case Plain::SetNumberIfOn:
            return SetSlot(server, row.slot, value != 0 ? row.number : 0.0);
        case Plain::SetInverted:
            return SetSlot(server, row.slot, value != 0 ? 0.0 : 1.0);
        case Plain::Fire:
            return FireSlot(server, row.slot);
        case Plain::Press:
            return Press(server, row.slot);
        case Plain::PressToLight:
        case Plain::PressToOffLight: {
            // One reading for both requests: whatever the light shows, one of
            // the two presses the button.
            const bool lit = ReadSlot(server, row.other) > 0.0;
            const bool showsOn = row.kind == Plain::PressToLight ? lit : !lit;
            if (showsOn != (value != 0)) Press(server, row.slot);
            return;
        }
        case Plain::CodeWithFlag:
            return RunCalculatorCode(server, (value != 0 ? "1 " : "0 ") + std::string(row.text));
        case Plain::Code:
            return RunCalculatorCode(server,
                                     row.variant != nullptr && row.variant(server) ? row.variantText : row.text);
        case Plain::CodeThenOther:
            RunCalculatorCode(server, row.text);
            return RunCalculatorCode(server, row.otherText);
        case Plain::CodeByValue:
            return SendCodeByValue(server, row, value);
        case Plain::StepsTo:
        case Plain::StepsToEnds:
            return StepToValue(server, row, value);
        case Plain::SetByValue:
            return SetSlot(server, row.slot, value > 0 ? row.above0 : row.otherwise);
        case Plain::SetInTurn:
            SetSlot(server, row.slot, static_cast<double>(value));
            Pause(server, row.pause);
            return SetSlot(server, row.other, static_cast<double>(value));
    }
}

void Pause(Server& server, std::uint32_t milliseconds) {
    server.ports.clock.Sleep(milliseconds);
}

void Animate(Server& server, Slot animation, Slot target, double value) {
    SetSlot(server, animation, 1.0);
    Pause(server, kAnimationMilliseconds);
    SetSlot(server, target, value);
    SetSlot(server, animation, 0.0);
}

void Press(Server& server, Slot slot) {
    PressSlot(server, slot, kPressMilliseconds, UnknownSlot::Skip);
}

// ---- Workers --------------------------------------------------------------------

void EndWorkers(WorkerLifetime& lifetime) {
    std::unique_lock<std::mutex> unload(lifetime.unloadLock, std::defer_lock);
    if (lifetime.unloadCheck == UnloadCheck::UnderLock) unload.lock();
    ++lifetime.generation;
}

WorkerSteps::WorkerSteps(Server& server, const WorkerLifetime& lifetime, std::uint32_t generation)
    : server(server), lifetime_(lifetime), generation_(generation) {}

bool WorkerSteps::Live() const {
    return server.host.running && Loaded();
}

bool WorkerSteps::Pause(std::uint32_t milliseconds) {
    if (lifetime_.unloadCheck == UnloadCheck::Never) return WorkerPause(server, milliseconds);
    return WorkerPause(server, milliseconds, lifetime_.generation, generation_);
}

bool WorkerSteps::Loaded() const {
    return lifetime_.unloadCheck == UnloadCheck::Never || lifetime_.generation == generation_;
}

template <typename Write>
bool WorkerSteps::WriteIfLive(Write write) {
    std::unique_lock<std::mutex> unload(lifetime_.unloadLock, std::defer_lock);
    if (lifetime_.unloadCheck == UnloadCheck::UnderLock) unload.lock();
    if (!(lifetime_.atShutdown == AtShutdown::WritesGoOn ? Loaded() : Live())) return false;
    write();
    return true;
}

bool WorkerSteps::Set(Slot slot, double value) {
    return WriteIfLive([&] { SetSlot(server, slot, value); });
}

bool WorkerSteps::Code(std::string_view code) {
    return WriteIfLive([&] { RunCalculatorCode(server, code); });
}

bool WorkerSteps::Event(std::string_view name, std::uint32_t data) {
    return WriteIfLive([&] { SendEvent(server, name, data); });
}

double WorkerSteps::Read(Slot slot) const {
    return ReadSlot(server, slot);
}

void WorkerSteps::LetGo(Slot slot, double value) {
    SetSlot(server, slot, value);
}

bool StartWorker(Server& server, WorkerLifetime& lifetime, platform::ThreadPriority priority,
                 std::function<void(WorkerSteps&)> body, std::atomic<bool>* busy) {
    if (busy != nullptr && busy->exchange(true)) return false;
    const std::uint32_t generation = lifetime.generation;
    // Counted before the thread exists, so an unload that comes first still waits for it.
    ++lifetime.running;
    const bool started = adapters::StartWorker(
        server,
        [&server, &lifetime, generation, busy, body = std::move(body)] {
            // Cleared however the body ends.
            struct Release {
                std::atomic<bool>* flag;
                ~Release() {
                    if (flag != nullptr) *flag = false;
                }
            } release{busy};
            // Counted out however the body ends.
            struct Running {
                WorkerLifetime& lifetime;
                ~Running() { --lifetime.running; }
            } running{lifetime};
            WorkerSteps steps(server, lifetime, generation);
            body(steps);
        },
        priority);
    // No thread: nothing will ever clear the flag but this.
    if (!started && busy != nullptr) *busy = false;
    if (!started) --lifetime.running;
    return started;
}

void EndWorkersAndWait(Server& server, WorkerLifetime& lifetime) {
    EndWorkers(lifetime);
    for (std::uint32_t waited = 0; lifetime.running > 0 && waited < kEndWaitLimitMilliseconds;
         waited += kEndPollMilliseconds) {
        Pause(server, kEndPollMilliseconds);
    }
}

// ---- Queries and panel state --------------------------------------------------

void WriteDouble(link::ValueQuery& query, double value) {
    std::memcpy(query.value.data(), &value, sizeof value);
}

void WriteInt32(link::ValueQuery& query, std::int32_t value) {
    query.value.fill(0);
    std::memcpy(query.value.data(), &value, sizeof value);
}

void AnswerQuery(Server& server, const QueryTables& tables, link::ValueQuery& query) {
    const auto row = std::find_if(tables.rows.begin(), tables.rows.end(), [&query](const QueryRow& r) {
        return query.code >= r.first && query.code <= r.last;
    });
    if (row == tables.rows.end()) return;
    if (row->withoutBridge == WithoutBridge::DoNothing && !bridge::HasBridge(server)) return;
    const auto block = [&] { return tables.readBlock(server, row->block); };
    switch (row->answer) {
        case Answer::Generic:
            return tables.handOver(server, query);
        case Answer::Lvar:
            if (IsSlotKnown(server, row->slot)) WriteDouble(query, ReadSlot(server, row->slot) / row->divisor);
            return;
        case Answer::LvarShows:
            if (bridge::HasBridge(server)) Answer1If(query, ValueShows(ReadSlot(server, row->slot), row->shows));
            return;
        case Answer::Field:
            return WriteDouble(query, ReadField(server, row->field));
        case Answer::Int32:
            return WriteInt32(query, TruncateToInt32(ReadField(server, row->field)));
        case Answer::Block:
            return WriteDouble(query, row->factor * block());
        case Answer::BlockSet:
            return Answer1If(query, block() != 0.0);
        case Answer::BlockClear:
            return Answer1If(query, block() == 0.0);
        case Answer::BlockInt32:
            return WriteInt32(query, TruncateToInt32(block()));
        case Answer::Computed:
            return row->compute(server, query);
        case Answer::Value:
            if (const std::optional<double> value = row->value(server)) WriteDouble(query, *value);
            return;
        case Answer::ValueOf:
            if (const std::optional<double> value = row->valueOf(server, row->slot)) WriteDouble(query, *value);
            return;
        case Answer::Zero:
            return WriteDouble(query, 0.0);
    }
}

void AnswerQuery(Server& server, std::span<const QueryRow> rows, QueryValueOperation* handOver,
                 link::ValueQuery& query) {
    AnswerQuery(server, QueryTables{rows, handOver}, query);
}

void Answer1If(link::ValueQuery& query, bool yes) {
    WriteDouble(query, yes ? 1.0 : 0.0);
}

bool Above0(Server& server, Slot slot) {
    return ReadSlot(server, slot) > 0.0;
}

std::int32_t Truncated(Server& server, Slot slot) {
    return TruncateToInt32(ReadSlot(server, slot));
}

double ReadField(const Server& server, RecordField field) {
    const sim::Record& record = server.session.records[field.record];
    return field.kind == RecordField::Kind::Float64 ? record.Float64(field.index)
                                                    : static_cast<double>(record.Int32(field.index));
}

std::int32_t RangeIndex(double range) {
    constexpr std::array<std::int32_t, 7> kRanges = {5, 10, 20, 40, 80, 160, 320};
    const std::int32_t truncated = TruncateToInt32(range);
    const auto found = std::find(kRanges.begin(), kRanges.end(), truncated);
    return found == kRanges.end() ? 0 : static_cast<std::int32_t>(found - kRanges.begin());
}

std::int32_t LitFlags(Server& server, std::span<const FlagLight> lights) {
    std::int32_t flags = 0;
    for (const FlagLight& light : lights) {
        if (ReadSlot(server, light.slot) > 0.0) flags |= light.flag;
    }
    return flags;
}

std::int32_t MasterLampWord(Server& server) {
    if (!bridge::HasBridge(server)) return 0;
    const FlagLight lamps[] = {{Slot::MasterCautionLight, link::kMasterCaution},
                               {Slot::MasterWarningLight, link::kMasterWarning}};
    return LitFlags(server, lamps);
}

void WordFromSlot(Server& server, link::SnapshotRecord& record, std::size_t word, Slot slot) {
    if (word >= record.words.size() || !IsSlotKnown(server, slot)) return;
    record.words[word] = TruncateToInt32(ReadSlot(server, slot));
}

// ---- Engines --------------------------------------------------------------------

void CountTwoEngines(Server& server, link::SnapshotRecord& record, std::int32_t& running, std::int32_t& starting,
                     std::int32_t& takeoffPower, std::int32_t& reverse, ThrustOf thrustOf, std::int32_t count) {
    auto& w = record.words;
    const sim::Record& engines = server.session.records[sim::kEngineRecord];
    const bool airborne = w[link::kWordOnGround] == 0;
    for (std::int32_t engine = 0; engine < std::clamp(count, 0, kEngines); ++engine) {
        const auto i = static_cast<std::size_t>(engine);
        if (engines.Int32(kCombustion + i) != 0) {
            w[link::kWordEnginesRunning] |= 1 << engine;
            ++running;
            switch (thrustOf(server, engine)) {
                case Thrust::Takeoff:
                    ++takeoffPower;
                    break;
                case Thrust::Reverse:
                    ++reverse;
                    break;
                case Thrust::Neither:
                    break;
            }
        } else if (engines.Int32(kStarter + i) != 0) {
            ++starting;
        } else if (airborne && engines.Int32(kFailed + i) > 0) {
            w[link::kWordEnginesFailed] |= 1 << engine;
        }
    }
}

Thrust ThrustOfLever(std::int32_t lever) {
    if (lever > kTakeoffLever) return Thrust::Takeoff;
    if (lever < kReverseLever) return Thrust::Reverse;
    return Thrust::Neither;
}

}  // namespace tarvo::adapters::kit

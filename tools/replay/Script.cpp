#include "replay/Script.h"

#if defined(__linux__)
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <array>
#include <fstream>
#include <limits>
#include <thread>
#include <utility>

namespace tarvo::replay {
namespace {

using namespace std::chrono_literals;

thread_local std::uint32_t tThread = 0;
thread_local std::uint64_t tLive = 0;

// How often a thread waiting its turn looks whether anything can still move.
constexpr auto kLook = 1ms;
// A thread asleep in the system this long without being run once, while all
// the others wait on the script, is blocked on one of them.
constexpr auto kBlocked = 2ms;
// Where the system does not say whether a thread sleeps (the replay in the
// Windows test programs), a thread in the core that let nothing move this
// long while all the others wait is taken as blocked.
constexpr auto kBlockedUnseen = 1s;
#if defined(__linux__)
constexpr bool kSystemTellsSleep = true;
#else
constexpr bool kSystemTellsSleep = false;
#endif
// How far ahead a call that is not the next line looks for its own.
constexpr std::size_t kResyncWindow = 256;
constexpr std::size_t kMaxDivergences = 20;
// A thread that only polls this often with nothing moving anywhere while its
// next line is another call has had its chance to come to it by itself.
constexpr std::size_t kIdlePolls = 1000;

// Calls the recording writes only when they differ from the thread's last one.
bool IsPoll(std::string_view name) {
    static constexpr std::array<std::string_view, 9> kPolls = {
        "CallDispatch", "GetNextDispatch", "HasMessage", "WaitForMessageOrEvent", "WaitEvent",
        "TickCount",    "Sleep",           "KeyState",   "AllKeyStates"};
    return std::find(kPolls.begin(), kPolls.end(), name) != kPolls.end();
}

std::string_view StringOf(const Value& line, std::string_view key) {
    const Value* member = line.Find(key);
    return member != nullptr && member->type == Value::Type::String ? std::string_view(member->text)
                                                                    : std::string_view();
}

// The system's view of a thread: asleep (in a lock or a wait), and how
// often it has been run. Nothing when it cannot be read.
struct SystemThread {
    bool asleep = false;
    std::uint64_t runs = 0;
};
std::optional<SystemThread> ReadSystemThread([[maybe_unused]] int tid) {
#if defined(__linux__)
    const std::string task = "/proc/self/task/" + std::to_string(tid);
    std::ifstream stat(task + "/stat");
    std::string text;
    if (!std::getline(stat, text)) return std::nullopt;
    const std::size_t end = text.rfind(')');
    if (end == std::string::npos || end + 2 >= text.size()) return std::nullopt;
    const char state = text[end + 2];
    std::ifstream schedule(task + "/schedstat");
    std::uint64_t ran = 0;
    std::uint64_t waited = 0;
    SystemThread thread;
    if (!(schedule >> ran >> waited >> thread.runs)) return std::nullopt;
    thread.asleep = state == 'S' || state == 'D';
    return thread;
#else
    return std::nullopt;
#endif
}

// The system's id of the calling thread; 0 where it cannot be read.
int SystemThreadId() {
#if defined(__linux__)
    return static_cast<int>(::syscall(SYS_gettid));
#else
    return 0;
#endif
}

std::optional<std::uint64_t> FirstArg(const Value& line) {
    const Value* args = line.Find("args");
    if (args == nullptr || args->items.empty() || args->items[0].type != Value::Type::Number) return std::nullopt;
    return args->items[0].Unsigned();
}

// The number of a received message, and of the message an answer line answers.
std::string MessageNumber(const Value& message) {
    const Value* args = message.Find("args");
    return args != nullptr && args->items.size() > 1 ? args->items[1].text : std::string();
}

}  // namespace

std::string Script::AnswerOf(const Entry& entry) {
    const Value* answered = entry.line->Find("message");
    return answered != nullptr ? answered->text : std::string();
}

std::uint32_t Script::Thread() {
    return tThread;
}

std::uint64_t Script::Expect(std::uint32_t thread) {
    const std::lock_guard<std::mutex> lock(mutex_);
    const std::uint64_t live = nextLive_++;
    lives_[live].thread = thread;
    return live;
}

void Script::Arrive(std::uint64_t live) {
    const std::lock_guard<std::mutex> lock(mutex_);
    tLive = live;
    tThread = lives_[live].thread;
    lives_[live].tid = SystemThreadId();
}

void Script::Depart() {
    const std::lock_guard<std::mutex> lock(mutex_);
    lives_.erase(std::exchange(tLive, 0));
    moved_.notify_all();
}

Script::Live* Script::Me() {
    const auto found = lives_.find(tLive);
    return found != lives_.end() ? &found->second : nullptr;
}

Script::Script(const std::vector<Value>& lines) {
    for (const Value& line : lines) {
        const std::string_view kind = StringOf(line, "kind");
        Kind entryKind;
        if (kind == "call") {
            entryKind = Kind::Call;
        } else if (kind == "received") {
            entryKind = Kind::Received;
        } else if (kind == "message") {
            entryKind = Kind::Message;
        } else if (kind == "answer") {
            entryKind = Kind::Answer;
        } else if (kind == "started") {
            entryKind = Kind::Started;
        } else {
            continue;  // the header, quiet counts and the lines the program writes of its own
        }
        const Value* thread = line.Find("th");
        const auto th = static_cast<std::uint32_t>(thread != nullptr ? thread->Unsigned() : 0);
        streams_[th].entries.push_back(entries_.size());
        entries_.push_back({&line, th, entryKind, StringOf(line, "port"), StringOf(line, "name")});
    }
    taken_.assign(entries_.size(), false);
}

bool Script::Own(const Entry& entry, const Call& call) const {
    if (entry.kind != Kind::Call || entry.port != call.port || entry.name != call.name) return false;
    return !call.firstArg || FirstArg(*entry.line) == call.firstArg;
}

Script::Answer Script::Take(const Call& call) {
    std::unique_lock<std::mutex> lock(mutex_);
    const std::uint32_t th = tThread;
    Stream& stream = streams_[th];
    const auto last = [&]() -> Answer {
        const auto found = stream.lastPoll.find(call.name);
        return {found != stream.lastPoll.end() ? found->second : nullptr, false, false};
    };
    if (Live* me = Me()) me->state = Live::State::Running;
    // A poll without its line while the next line is another call: the last
    // answer, unless the line was passed over meanwhile. Let the others move.
    const auto idle = [&]() -> std::optional<Answer> {
        const std::size_t at = stream.next;
        if (Idle(stream) && Resolve() && stream.next != at) return std::nullopt;
        lock.unlock();
        std::this_thread::yield();
        lock.lock();
        return last();
    };
    for (;;) {
        if (stream.next >= stream.entries.size()) {
            if (!call.poll && th == 0 && !ranOut_) {
                ranOut_ = true;
                Diverge("thread 0: the recording ends before the core's " + std::string(call.name));
            }
            Answer answer = last();
            answer.exhausted = true;
            return answer;
        }
        const std::size_t index = stream.entries[stream.next];
        const Entry& entry = entries_[index];
        switch (entry.kind) {
            case Kind::Answer:
                if (!stream.handling.empty() && AnswerOf(entry) == stream.handling.back()) {
                    // The message being handled ends here: what its handler calls beyond
                    // its recorded lines is a repeat of a poll, or not in the recording.
                    if (call.poll) {
                        if (auto answer = idle()) return *answer;
                        continue;
                    }
                    Diverge("thread " + std::to_string(th) + ": handling message " + stream.handling.back() +
                            ", the core called " + std::string(call.port) + "." + std::string(call.name) +
                            " after what the recording has");
                    return {};
                }
                [[fallthrough]];
            case Kind::Started:
                // Written after a delivery or a start that went otherwise here.
                ++stream.next;
                MarkTaken(index);
                continue;
            case Kind::Message: {
                // Only a call into the window system hands messages over (as a message
                // loop, a send or a window's creation does), never one made elsewhere.
                if (call.port != "Desktop") {
                    if (!call.poll) return Resync(lock, stream, call);
                    if (auto answer = idle()) return *answer;
                    continue;
                }
                WaitTurn(lock, index);
                TakeNext(stream);
                const Value& message = *entry.line;
                stream.handling.push_back(MessageNumber(message));
                lock.unlock();
                if (deliverMessage_) deliverMessage_(message);
                lock.lock();
                stream.handling.pop_back();
                PassToAnswer(stream, message);
                continue;
            }
            case Kind::Received: {
                const Value* session = entry.line->Find("session");
                if (call.received && call.firstArg && session != nullptr && session->Unsigned() == *call.firstArg) {
                    WaitTurn(lock, index);
                    TakeNext(stream);
                    const Value& received = *entry.line;
                    lock.unlock();
                    call.received(received);
                    lock.lock();
                    continue;
                }
                if (!call.poll) return Resync(lock, stream, call);
                if (auto answer = idle()) return *answer;
                continue;
            }
            case Kind::Call:
                if (Own(entry, call)) {
                    WaitTurn(lock, index);
                    TakeNext(stream);
                    if (call.poll) stream.lastPoll[std::string(call.name)] = entry.line;
                    return {entry.line, true, false};
                }
                if (call.poll) {
                    // A repeat: without a line, as the last one.
                    if (auto answer = idle()) return *answer;
                    continue;
                }
                if (IsPoll(entry.name)) {
                    // A poll the core did not repeat here: its answer is the last one from now on.
                    stream.lastPoll[std::string(entry.name)] = entry.line;
                    ++stream.next;
                    MarkTaken(index);
                    continue;
                }
                return Resync(lock, stream, call);
        }
    }
}

Script::Answer Script::Resync(std::unique_lock<std::mutex>& lock, Stream& stream, const Call& call) {
    const std::uint32_t th = tThread;
    const Entry& expected = entries_[stream.entries[stream.next]];
    std::string what = "thread " + std::to_string(th) + ": the core called " + std::string(call.port) + "." +
                       std::string(call.name) + " where the recording has " + recorder::ToJson(*expected.line);
    const std::size_t end = std::min(stream.entries.size(), stream.next + kResyncWindow);
    for (std::size_t at = stream.next; at < end; ++at) {
        const std::size_t index = stream.entries[at];
        if (!Own(entries_[index], call)) continue;
        Diverge(what + " (lines skipped up to its own)");
        while (stream.next < at) MarkTaken(stream.entries[stream.next++]);
        WaitTurn(lock, index);
        TakeNext(stream);
        return {entries_[index].line, true, false};
    }
    Diverge(what);
    return {};
}

const Value* Script::Peek(const Call& call) const {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto found = streams_.find(tThread);
    if (found == streams_.end()) return nullptr;
    const Stream& stream = found->second;
    const std::size_t end = std::min(stream.entries.size(), stream.next + kResyncWindow);
    for (std::size_t at = stream.next; at < end; ++at) {
        const Entry& entry = entries_[stream.entries[at]];
        if (Own(entry, call)) return entry.line;
    }
    return nullptr;
}

void Script::PassToAnswer(Stream& stream, const Value& message) {
    const std::string number = MessageNumber(message);
    const std::size_t end = std::min(stream.entries.size(), stream.next + kResyncWindow);
    for (std::size_t at = stream.next; at < end; ++at) {
        const Entry& entry = entries_[stream.entries[at]];
        if (entry.kind != Kind::Answer || AnswerOf(entry) != number) continue;
        // What the recorded procedure did and this one did not is passed over.
        if (at > stream.next) {
            Diverge("thread " + std::to_string(entry.thread) + ": handling message " + number +
                    ", the core did not make " + recorder::ToJson(*entries_[stream.entries[stream.next]].line));
        }
        while (stream.next <= at) MarkTaken(stream.entries[stream.next++]);
        return;
    }
}

std::size_t Script::Position(std::uint32_t thread) const {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto found = streams_.find(thread);
    return found != streams_.end() ? found->second.next : 0;
}

const Value* Script::Started(std::uint32_t thread) {
    const std::lock_guard<std::mutex> lock(mutex_);
    Stream& stream = streams_[tThread];
    // The start's own result line follows its call; a delivery may come between.
    for (std::size_t at = stream.next; at < stream.entries.size() && at < stream.next + 4; ++at) {
        const Entry& entry = entries_[stream.entries[at]];
        const Value* started = entry.line->Find("thread");
        if (entry.kind != Kind::Started || started == nullptr || started->Unsigned() != thread) continue;
        MarkTaken(stream.entries[at]);
        if (at == stream.next) ++stream.next;
        return entry.line;
    }
    return nullptr;
}

bool Script::WaitForTick(std::uint32_t thread) {
    std::unique_lock<std::mutex> lock(mutex_);
    Stream& stream = streams_[thread];
    if (finished_ || stream.stopped || stream.next >= stream.entries.size()) return false;
    WaitTurn(lock, stream.entries[stream.next], &stream.stopped);
    return !finished_ && !stream.stopped;
}

void Script::StopTicks(std::uint32_t thread) {
    const std::lock_guard<std::mutex> lock(mutex_);
    streams_[thread].stopped = true;
    moved_.notify_all();
}

void Script::Finish() {
    const std::lock_guard<std::mutex> lock(mutex_);
    finished_ = true;
    moved_.notify_all();
}

void Script::WaitTurn(std::unique_lock<std::mutex>& lock, std::size_t index, const bool* stopped) {
    Live* me = Me();
    while (!finished_ && front_ < index && !(stopped != nullptr && *stopped)) {
        if (me != nullptr) {
            me->state = Live::State::Waiting;
            me->waitingFor = index;
            me->stopped = stopped;
        }
        const std::uint64_t moves = moves_;
        moved_.wait_for(lock, kLook);
        if (moves_ == moves && front_ < index) Resolve();
        me = Me();
    }
    if (me != nullptr) me->state = Live::State::Running;
}

bool Script::Idle(Stream& stream) {
    if (stream.idleSince != moves_) {
        stream.idleSince = moves_;
        stream.idlePolls = 0;
    }
    if (Live* me = Me()) me->state = Live::State::Idle;
    return ++stream.idlePolls > kIdlePolls;
}

bool Script::Resolve() {
    constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
    std::size_t earliestWaiter = kNone;
    std::size_t earliestIdle = kNone;
    for (auto& [id, live] : lives_) {
        switch (live.state) {
            case Live::State::Waiting:
                // One whose turn has come, or whose timer was stopped, is on its way.
                if (finished_ || live.waitingFor <= front_ || (live.stopped != nullptr && *live.stopped)) return false;
                earliestWaiter = std::min(earliestWaiter, live.waitingFor);
                break;
            case Live::State::Idle: {
                const Stream& stream = streams_[live.thread];
                // Between two polls it may have gone on into the core and be blocked there.
                if (stream.idleSince != moves_ || stream.idlePolls <= kIdlePolls) {
                    if (!Blocked(live)) return false;
                    break;
                }
                // A handler that polls past its recorded lines ends by itself or not at all.
                if (stream.next < stream.entries.size() && entries_[stream.entries[stream.next]].kind != Kind::Answer) {
                    earliestIdle = std::min(earliestIdle, stream.entries[stream.next]);
                }
                break;
            }
            case Live::State::Running:
                if (!Blocked(live)) return false;
                break;
        }
    }
    // Nothing moves by itself any more. The thread whose line is next only
    // polls: the core never comes to that line.
    if (earliestIdle <= front_ || (earliestIdle != kNone && earliestWaiter == kNone)) {
        PassOver(streams_[entries_[earliestIdle].thread]);
        return true;
    }
    // The line that is next is not coming (its thread waits on a waiter: a
    // lock taken in another order than in the flight; or it has ended): open
    // the way up to the earliest waiter's line. The lines passed stay for
    // their threads to take.
    if (earliestWaiter != kNone) {
        ++outOfOrder_;
        front_ = earliestWaiter;
        ++moves_;
        moved_.notify_all();
        return true;
    }
    return false;
}

bool Script::Blocked(Live& live) {
    const std::optional<SystemThread> system = live.tid != 0 ? ReadSystemThread(live.tid) : std::nullopt;
    const auto now = std::chrono::steady_clock::now();
    if (!system && !kSystemTellsSleep) {
        if (!live.still || live.movesSeen != moves_) {
            live.still = true;
            live.movesSeen = moves_;
            live.stillSince = now;
            return false;
        }
        return now - live.stillSince >= kBlockedUnseen;
    }
    if (!system || !system->asleep || !live.still || system->runs != live.runs) {
        live.still = system && system->asleep;
        live.runs = system ? system->runs : 0;
        live.stillSince = now;
        return false;
    }
    return now - live.stillSince >= kBlocked;
}

void Script::PassOver(Stream& stream) {
    const Entry& entry = entries_[stream.entries[stream.next]];
    Diverge("thread " + std::to_string(entry.thread) + ": the core never came to " + recorder::ToJson(*entry.line));
    ++passedOver_;
    TakeNext(stream);
}

void Script::TakeNext(Stream& stream) {
    MarkTaken(stream.entries[stream.next++]);
    stream.idlePolls = 0;
}

void Script::MarkTaken(std::size_t index) {
    taken_[index] = true;
    while (front_ < taken_.size() && taken_[front_]) ++front_;
    ++moves_;
    moved_.notify_all();
}

void Script::Diverge(std::string what) {
    if (divergences_.size() < kMaxDivergences) divergences_.push_back(std::move(what));
}

std::vector<std::string> Script::Divergences() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return divergences_;
}

std::size_t Script::OutOfOrder() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return outOfOrder_;
}

std::size_t Script::PassedOver() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return passedOver_;
}

std::size_t Script::Untaken() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    std::size_t count = 0;
    for (const auto& [thread, stream] : streams_) {
        for (std::size_t at = stream.next; at < stream.entries.size(); ++at) {
            const Entry& entry = entries_[stream.entries[at]];
            count += entry.kind == Kind::Call && !IsPoll(entry.name) ? 1 : 0;
        }
    }
    return count;
}

bool Script::RanOut() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return ranOut_;
}

}  // namespace tarvo::replay

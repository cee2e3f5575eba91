#include "replay/Script.h"

#include <algorithm>
#include <array>
#include <thread>

namespace tarvo::replay {
namespace {

using namespace std::chrono_literals;

thread_local std::uint32_t tThread = 0;

// A thread waiting for its turn goes on without it once nothing has moved
// for this long: the thread whose turn it is waits on the waiter itself (a
// lock taken in another order than in the flight), or never comes.
constexpr auto kStall = 1s;
// How far ahead a call that is not the next line looks for its own.
constexpr std::size_t kResyncWindow = 256;
constexpr std::size_t kMaxDivergences = 20;
// A thread that only polls this often and this long while its next line is
// another call never makes that call: it is passed over.
constexpr std::size_t kIdlePolls = 1000;
constexpr auto kNeverMade = 3s;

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

std::optional<std::uint64_t> FirstArg(const Value& line) {
    const Value* args = line.Find("args");
    if (args == nullptr || args->items.empty() || args->items[0].type != Value::Type::Number) return std::nullopt;
    return args->items[0].Unsigned();
}

}  // namespace

std::uint32_t Script::Thread() {
    return tThread;
}

void Script::SetThread(std::uint32_t thread) {
    tThread = thread;
}

Script::Script(const std::vector<Value>& lines) : lastMove_(std::chrono::steady_clock::now()) {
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
    // The thread only polls, a while now, and never takes the line it is at.
    const auto stuck = [&] {
        return ++stream.idlePolls > kIdlePolls && std::chrono::steady_clock::now() - stream.lastTaken > kNeverMade;
    };
    const auto passOver = [&](std::size_t index) {
        Diverge("thread " + std::to_string(th) + ": the core never came to " + recorder::ToJson(*entries_[index].line));
        TakeNext(stream);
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
                    if (stuck()) {
                        passOver(index);
                        continue;
                    }
                    return last();
                }
                WaitTurn(lock, index);
                TakeNext(stream);
                const Value& message = *entry.line;
                lock.unlock();
                if (deliverMessage_) deliverMessage_(message);
                lock.lock();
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
                if (stuck()) {
                    passOver(index);
                    continue;
                }
                return last();
            }
            case Kind::Call:
                if (Own(entry, call)) {
                    WaitTurn(lock, index);
                    TakeNext(stream);
                    if (call.poll) stream.lastPoll[std::string(call.name)] = entry.line;
                    return {entry.line, true, false};
                }
                if (call.poll) {
                    if (!IsPoll(entry.name) && stuck()) {
                        passOver(index);
                        continue;
                    }
                    // A repeat: without a line, as the last one. Let the others move meanwhile.
                    lock.unlock();
                    std::this_thread::yield();
                    lock.lock();
                    return last();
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
    const Value* args = message.Find("args");
    const std::string number = args != nullptr && args->items.size() > 1 ? args->items[1].text : "";
    const std::size_t end = std::min(stream.entries.size(), stream.next + kResyncWindow);
    for (std::size_t at = stream.next; at < end; ++at) {
        const Entry& entry = entries_[stream.entries[at]];
        const Value* answered = entry.line->Find("message");
        if (entry.kind != Kind::Answer || answered == nullptr || answered->text != number) continue;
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
    WaitTurn(lock, stream.entries[stream.next]);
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

void Script::WaitTurn(std::unique_lock<std::mutex>& lock, std::size_t index) {
    while (!finished_ && front_ < index) {
        const std::size_t front = front_;
        moved_.wait_for(lock, 50ms);
        if (front_ == front && std::chrono::steady_clock::now() - lastMove_ > kStall) {
            // Open the way up to this line; the lines passed stay for their threads to take.
            ++outOfOrder_;
            front_ = index;
            lastMove_ = std::chrono::steady_clock::now();
            moved_.notify_all();
        }
    }
}

void Script::TakeNext(Stream& stream) {
    MarkTaken(stream.entries[stream.next++]);
    stream.idlePolls = 0;
    stream.lastTaken = std::chrono::steady_clock::now();
}

void Script::MarkTaken(std::size_t index) {
    taken_[index] = true;
    while (front_ < taken_.size() && taken_[front_]) ++front_;
    lastMove_ = std::chrono::steady_clock::now();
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

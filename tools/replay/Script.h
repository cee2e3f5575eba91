// A recording as the replay's ports read it: each logical thread's lines in
// their order, taken one by one as the core makes the same calls again. Lines
// are taken in the order the recording holds them across threads too (a
// thread waits for its turn), so that what one thread leaves for another is
// there when the other looks, as it was in the flight.
#pragma once

#include "recorder/Reader.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo::replay {

using recorder::Value;

class Script {
public:
    // lines: every part of one recording, oldest first, headers included.
    explicit Script(const std::vector<Value>& lines);

    // The recorded logical thread the calling thread plays (0 unless set).
    static std::uint32_t Thread();

    // A thread of the replay is known to the script from its start to its
    // end, so that the order gate can tell when nothing can move any more:
    // Expect on the thread that starts it (before it runs), Arrive first
    // thing on the thread itself, Depart when its body has returned.
    std::uint64_t Expect(std::uint32_t thread);
    void Arrive(std::uint64_t live);
    void Depart();

    // How a call finds its line.
    struct Call {
        Call(std::string_view port, std::string_view name, bool poll = false,
             std::optional<std::uint64_t> firstArg = std::nullopt)
            : port(port), name(name), poll(poll), firstArg(firstArg) {}

        std::string_view port;
        std::string_view name;
        // A poll is not written when it repeats: without a line of its own
        // it is answered as the same thread's last one of that name.
        bool poll = false;
        // The recorded call's first argument must be this: a dispatch's session
        // (whose records alone are its own) or a key's code.
        std::optional<std::uint64_t> firstArg;
        // Each record the call delivers, in order (CallDispatch, GetNextDispatch).
        std::function<void(const Value& received)> received;
    };

    struct Answer {
        // The recorded line answering the call; null when the recording has
        // none there (the caller answers a failure or nothing).
        const Value* line = nullptr;
        // The line is the call's own, not a poll's repeat of the last one.
        bool fresh = false;
        // The thread's lines ran out before this call.
        bool exhausted = false;
    };
    // Answers the calling thread's call, after delivering what the recording
    // says arrived before it.
    Answer Take(const Call& call);
    // The calling thread's next line of its own for the call, not taken yet:
    // what a call whose callbacks make calls of their own (written before
    // its line) is to answer with.
    const Value* Peek(const Call& call) const;
    // How many of the thread's lines have been taken.
    std::size_t Position(std::uint32_t thread) const;

    // Messages the link window received are handed to this (on the thread
    // that makes the call they arrived in; it calls back into Take).
    void OnMessage(std::function<void(const Value& message)> deliver) { deliverMessage_ = std::move(deliver); }

    // The line that reports a started thread's or timer's result, after its call.
    const Value* Started(std::uint32_t thread);

    // A timer's ticks: blocks until the timer's next line is due; false when
    // it has none left (or the timer was stopped).
    bool WaitForTick(std::uint32_t thread);
    void StopTicks(std::uint32_t thread);

    // The core's run has ended: nothing waits for its turn any more.
    void Finish();

    // What went other than recorded, in the order it happened ("thread 2: ...").
    std::vector<std::string> Divergences() const;
    // Steps taken out of the recorded order because the thread whose turn it
    // was could not take it while every other thread waited.
    std::size_t OutOfOrder() const;
    // Recorded lines passed over because the core never came to them.
    std::size_t PassedOver() const;
    // Calls of the recording the replay never made.
    std::size_t Untaken() const;
    // The main thread's lines ran out while the core still made calls: the
    // recording ends before the run did (the program was killed, or the ring
    // of files dropped the end), so what the core did after it is not compared.
    bool RanOut() const;

private:
    enum class Kind { Call, Received, Message, Answer, Started };
    struct Entry {
        const Value* line;
        std::uint32_t thread;
        Kind kind;
        std::string_view port;
        std::string_view name;
    };
    struct Stream {
        std::vector<std::size_t> entries;  // indexes into entries_
        std::size_t next = 0;
        std::map<std::string, const Value*, std::less<>> lastPoll;
        bool stopped = false;
        // The messages the thread is handling, innermost last (a handler's call may deliver another).
        std::vector<std::string> handling;
        // Polls answered without a line while nothing moved anywhere (since moves_ was idleSince).
        std::size_t idlePolls = 0;
        std::uint64_t idleSince = 0;
    };
    // A thread of the replay, and where it is as far as the script can tell.
    struct Live {
        enum class State { Running, Waiting, Idle };
        std::uint32_t thread = 0;
        int tid = 0;  // the system's id, 0 until it arrived
        State state = State::Running;
        std::size_t waitingFor = 0;     // the line it waits its turn for
        const bool* stopped = nullptr;  // a timer's: it waits no more once stopped
        // Running but asleep in the system and not run since then: blocked in
        // the core (on a lock another thread holds while it waits its turn).
        std::uint64_t runs = 0;
        std::uint64_t movesSeen = 0;  // where the system cannot say: the script's moves when last looked
        std::chrono::steady_clock::time_point stillSince;
        bool still = false;
    };

    // Blocks until every line before index is taken, or the gate is opened
    // for it because nothing else can move.
    void WaitTurn(std::unique_lock<std::mutex>& lock, std::size_t index, const bool* stopped = nullptr);
    void MarkTaken(std::size_t index);
    // The stream's next line is taken by its thread.
    void TakeNext(Stream& stream);
    // A poll answered without a line; true once the thread has only polled
    // long enough, with nothing moving, to be taken as never coming to its next line.
    bool Idle(Stream& stream);
    // When every thread waits its turn, only polls, or is blocked in the core:
    // the one step that lets the replay go on (the front's line passed over
    // when its thread only polls, else the earliest waiter let through).
    // False when something can still move by itself.
    bool Resolve();
    bool Blocked(Live& live);
    void PassOver(Stream& stream);
    Live* Me();
    // After a message was handled: on past the procedure's answer.
    void PassToAnswer(Stream& stream, const Value& message);
    void Diverge(std::string what);
    Answer Resync(std::unique_lock<std::mutex>& lock, Stream& stream, const Call& call);
    bool Own(const Entry& entry, const Call& call) const;
    static std::string AnswerOf(const Entry& entry);

    std::vector<Entry> entries_;
    std::map<std::uint32_t, Stream> streams_;
    std::vector<bool> taken_;
    std::size_t front_ = 0;  // the first entry not taken
    std::function<void(const Value&)> deliverMessage_;

    mutable std::mutex mutex_;
    std::condition_variable moved_;
    std::uint64_t moves_ = 0;  // lines taken or passed, gate openings
    std::map<std::uint64_t, Live> lives_;
    std::uint64_t nextLive_ = 1;
    bool finished_ = false;
    bool ranOut_ = false;
    std::size_t outOfOrder_ = 0;
    std::size_t passedOver_ = 0;
    std::vector<std::string> divergences_;
};

}  // namespace tarvo::replay

// The flight recorder: a second channel beside the log, off unless the pilot
// puts the marker file in the crew app's folder. When on, every port the core
// reaches the outside through is a recording layer that forwards each call
// unchanged and writes it to the recording; when off the core gets the outside
// ports themselves, so it costs one choice at start-up and nothing per call.
// docs/recorder.md has the format and the decisions.
#pragma once

#include "platform/Ports.h"
#include "recorder/Json.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tarvo::recorder {

class Channel;
class Layers;
struct CommandRun;

// The marker that switches recording on, and the recording's file name, both
// in the crew app's folder.
inline constexpr std::string_view kMarkerFile = "Tarvo81_Ldr.record";
inline constexpr std::string_view kRecordingFile = "Tarvo81_Ldr.flight.jsonl";

struct Options {
    // The folder the recording goes to; none: recording is off.
    std::optional<std::string> folder;
    // The latest this many bytes of lines are kept, as a ring of parts: the
    // newest plain, the older ones compressed (so fewer bytes on disk).
    std::uint64_t boundBytes = std::uint64_t{512} << 20;
    std::uint32_t parts = 32;
    // A thread's counts of repeated polls go out at most this often, with its
    // next line after the period.
    std::chrono::milliseconds quietPeriod{1000};
};

// Writes one line of the program's own log; the recorder's only use of it is
// the line that says a recording stopped.
using LogLine = std::function<void(std::string_view)>;

class Recorder {
public:
    Recorder(const platform::Ports& outside, Options options, LogLine log);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // The ports the core uses: the recording layers when on, else the outside ones.
    const platform::Ports& Ports() const { return ports_; }
    bool On() const { return channel_ != nullptr; }

    // Writes a line of members ("kind":...) made elsewhere; nothing when off.
    // The time stamp and the thread id are added here.
    void Record(std::string_view members);
    void Record(const Json& members) { Record(members.Text()); }

    // The code of the crew command the calling thread runs (see CommandScope)
    // when fact is new to that command, so a fact is written once per command;
    // nothing when off, when no command runs or when the fact was noted.
    std::optional<std::uint32_t> FirstInCommand(std::string_view fact);

    // The outcome of a search of the simulator's or an add-on's memory: where
    // the block was found (0: not found), the bytes around it as the search
    // read them and where they begin; stopped when it was ended early.
    void RecordSearch(std::string_view search, std::uint64_t address, std::uint64_t bytesFrom,
                      std::span<const std::uint8_t> bytes, bool stopped);

    // The run is the server's (not a second copy or a refused start): starts
    // the file anew and the writer. Lines recorded before wait in memory.
    void Begin();
    // Writes out what waits and ends the writer; later lines are dropped.
    void Finish();

private:
    std::unique_ptr<Channel> channel_;
    std::unique_ptr<Layers> layers_;
    platform::Ports ports_;
};

// While it lives, the calling thread runs crew command code, and so does every
// thread it starts meanwhile (the command's workers); lines about what the
// command did name it. Costs one branch when the recorder is off.
class CommandScope {
public:
    CommandScope(Recorder& recorder, std::uint32_t code) {
        if (recorder.On()) Open(code);
    }
    ~CommandScope() {
        if (open_) Close();
    }
    CommandScope(const CommandScope&) = delete;
    CommandScope& operator=(const CommandScope&) = delete;

private:
    void Open(std::uint32_t code);
    void Close();

    bool open_ = false;
    std::shared_ptr<CommandRun> outer_;
};

}  // namespace tarvo::recorder

// The recording's writer: lines are stamped and queued on the thread that
// makes them, and a thread of its own appends them to the ring of files in
// batches, so a call being recorded pays for formatting its line and a queue
// push, never for the disk.
#pragma once

#include "platform/Files.h"
#include "recorder/Gzip.h"
#include "recorder/Recorder.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tarvo::recorder {

// A crew command being run, shared by the thread that runs it and the threads
// it starts: its code, and the facts already written about it.
struct CommandRun {
    std::uint32_t code = 0;
    std::mutex mutex;
    std::set<std::string, std::less<>> noted;
};

class Channel {
public:
    Channel(platform::Files& files, Options options, LogLine log);
    ~Channel();

    // One line: {"t":<µs>,"th":<logical thread>,<members>}.
    void Write(std::string_view members);
    // A reading or wait of a poll (named by call): written when its members
    // differ from this thread's last ones for the same call, else only counted;
    // the counts go out as one "quiet" line before the thread's next line, at
    // most once a quiet period.
    void Poll(std::string_view call, std::string_view members);

    void Begin();
    void Finish();

    // A new logical thread id (1, 2, ... in start order).
    std::uint32_t NewThreadId() { return ++lastThreadId_; }
    // Runs body with the calling thread's lines carrying id, running command
    // (the one of the thread that started it, if any).
    static void RunAs(std::uint32_t id, std::shared_ptr<CommandRun> command, const std::function<void()>& body);
    // The command the calling thread runs; null when none.
    static const std::shared_ptr<CommandRun>& CurrentCommand();
    // Makes command the calling thread's, returning the one it had.
    static std::shared_ptr<CommandRun> SwapCommand(std::shared_ptr<CommandRun> command);

    // Path of part n: 0 is the newest, the plain file named kRecordingFile;
    // the older ones are gzip files.
    std::string PartPath(std::uint32_t part) const;

private:
    void WriteQuietCounts();
    void Enqueue(std::string_view members);
    void WriterLoop();
    bool WriteBatch(const std::vector<std::string>& lines);
    bool StartPart();
    bool AppendToPart(std::string_view text);
    bool Rotate();
    void Stop(const std::string& path);

    platform::Files& files_;
    Options options_;
    LogLine log_;
    std::uint64_t partLimit_;
    std::string header_;
    std::chrono::steady_clock::time_point start_;
    std::atomic<std::uint32_t> lastThreadId_{0};
    std::atomic<bool> stopped_{false};

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<std::string> queue_;
    std::size_t queuedBytes_ = 0;
    std::uint64_t dropped_ = 0;
    bool begun_ = false;
    bool finishing_ = false;
    std::thread writer_;

    // The writer thread's own.
    std::uint64_t partBytes_ = 0;
    std::uint32_t partsWritten_ = 0;
    // The newest part as it will be kept once it is older (none with one part).
    std::unique_ptr<GzipFile> gzip_;
};

}  // namespace tarvo::recorder

#include "recorder/Channel.h"

#include "recorder/Json.h"

#include <algorithm>
#include <map>
#include <utility>

namespace tarvo::recorder {
namespace {

// The writer wakes this often, or sooner once this much waits.
constexpr auto kWriterPeriod = std::chrono::milliseconds(50);
constexpr std::size_t kWakeBytes = std::size_t{256} << 10;
// A disk that cannot keep up must not grow the server's memory without end:
// past this much waiting, lines are counted as dropped instead.
constexpr std::size_t kMaxQueuedBytes = std::size_t{64} << 20;
// deflate's level for the older parts: among the fast ones (1 to 3 take the
// same time here), the one that keeps the least; 6 would keep a sixth less for
// two and a half times the writer's time (docs/recorder.md, "What it costs").
constexpr int kGzipLevel = 3;
// The part being written before it takes its name.
constexpr const char* kWrittenSuffix = ".tmp";

// The calling thread's logical id: 0 on the main thread, and on any thread
// the Threads port did not start.
thread_local std::uint32_t tThread = 0;
// The crew command the calling thread runs, if any.
thread_local std::shared_ptr<CommandRun> tCommand;

// The calling thread's run of polls that found nothing new.
struct QuietRun {
    const Channel* owner = nullptr;
    std::map<std::string, std::string, std::less<>> last;      // call -> its last members
    std::map<std::string, std::uint64_t, std::less<>> counts;  // call -> repeats not written
    // The main loop's wait wakes for the simulator's event and for its time-out
    // in turn: both answers seen count as repeats.
    std::vector<std::string> waits;
    std::chrono::steady_clock::time_point lastCounts{};
};
thread_local QuietRun tQuiet;

QuietRun& QuietOf(const Channel* channel) {
    if (tQuiet.owner != channel) tQuiet = QuietRun{channel, {}, {}, {}, {}};
    return tQuiet;
}

// Only whether it failed steers the loop after a wait for a message or an event.
constexpr std::string_view kWaitCall = "WaitForMessageOrEvent";
constexpr std::size_t kWaitAnswers = 4;

}  // namespace

Channel::Channel(platform::Files& files, Options options, LogLine log)
    : files_(files),
      options_(std::move(options)),
      log_(std::move(log)),
      partLimit_(options_.boundBytes / (options_.parts == 0 ? 1 : options_.parts)),
      start_(std::chrono::steady_clock::now()) {
    if (options_.parts == 0) options_.parts = 1;
}

Channel::~Channel() {
    Finish();
}

void Channel::RunAs(std::uint32_t id, std::shared_ptr<CommandRun> command, const std::function<void()>& body) {
    struct Restore {
        std::uint32_t id;
        std::shared_ptr<CommandRun> command;
        ~Restore() {
            tThread = id;
            tCommand = std::move(command);
        }
    } restore{std::exchange(tThread, id), std::exchange(tCommand, std::move(command))};
    body();
}

const std::shared_ptr<CommandRun>& Channel::CurrentCommand() {
    return tCommand;
}

std::shared_ptr<CommandRun> Channel::SwapCommand(std::shared_ptr<CommandRun> command) {
    return std::exchange(tCommand, std::move(command));
}

std::string Channel::PartPath(std::uint32_t part) const {
    std::string path = *options_.folder + "\\";
    if (part == 0) return path + std::string(kRecordingFile);
    constexpr std::string_view stem = kRecordingFile.substr(0, kRecordingFile.size() - 6);  // without ".jsonl"
    return path + std::string(stem) + "." + std::to_string(part) + ".jsonl.gz";
}

void Channel::Write(std::string_view members) {
    if (stopped_) return;
    QuietRun& quiet = QuietOf(this);
    // The counts go out with the thread's next line once their period has passed.
    if (!quiet.counts.empty()) {
        const auto now = std::chrono::steady_clock::now();
        if (now - quiet.lastCounts >= options_.quietPeriod) {
            quiet.lastCounts = now;
            WriteQuietCounts();
        }
    }
    Enqueue(members);
}

void Channel::Poll(std::string_view call, std::string_view members) {
    if (stopped_) return;
    QuietRun& quiet = QuietOf(this);
    const auto last = quiet.last.find(call);
    const bool seenWait =
        call == kWaitCall && std::find(quiet.waits.begin(), quiet.waits.end(), members) != quiet.waits.end();
    if (call == kWaitCall && !seenWait) {
        if (quiet.waits.size() == kWaitAnswers) quiet.waits.erase(quiet.waits.begin());
        quiet.waits.emplace_back(members);
    }
    if ((last != quiet.last.end() && last->second == members) || seenWait) {
        const auto count = quiet.counts.find(call);
        if (count == quiet.counts.end()) {
            quiet.counts.emplace(std::string(call), 1);
        } else {
            ++count->second;
        }
        return;
    }
    if (last == quiet.last.end()) {
        quiet.last.emplace(std::string(call), std::string(members));
    } else {
        last->second.assign(members);
    }
    Write(members);
}

void Channel::WriteQuietCounts() {
    Json line;
    line.Key("kind").String("quiet").Key("calls").BeginObject();
    for (const auto& [call, count] : tQuiet.counts) line.Key(call).Unsigned(count);
    line.EndObject();
    tQuiet.counts.clear();
    Enqueue(line.Text());
}

void Channel::Enqueue(std::string_view members) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (finishing_) return;  // past the end of the recording
    if (queuedBytes_ >= kMaxQueuedBytes) {
        ++dropped_;
        return;
    }
    // Stamped under the lock, so the file's times never go back.
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_).count();
    std::string line;
    line.reserve(members.size() + 32);
    line += "{\"t\":";
    line += std::to_string(micros);
    line += ",\"th\":";
    line += std::to_string(tThread);
    if (!members.empty()) line += ',';
    line += members;
    line += "}\n";
    queuedBytes_ += line.size();
    queue_.push_back(std::move(line));
    if (begun_ && queuedBytes_ >= kWakeBytes) {
        lock.unlock();
        wake_.notify_one();
    }
}

void Channel::Begin() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (begun_ || stopped_) return;
        begun_ = true;
    }
    // Restarted on every run, like the log: no part of an earlier run stays
    // (nor an earlier version's plain older parts, nor a part cut short while written).
    std::vector<std::string> earlier{PartPath(1) + kWrittenSuffix};
    for (std::uint32_t part = 0; part < options_.parts; ++part) {
        const std::string path = PartPath(part);
        earlier.push_back(path);
        if (part > 0) earlier.push_back(path.substr(0, path.size() - 3));  // without ".gz"
    }
    for (const std::string& path : earlier) {
        if (files_.FileExists(path)) files_.RemoveFile(path);
    }
    if (options_.parts > 1) gzip_ = std::make_unique<GzipFile>(kGzipLevel);
    if (!StartPart()) return;
    writer_ = std::thread([this] { WriterLoop(); });
}

void Channel::Finish() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        finishing_ = true;
    }
    wake_.notify_one();
    if (writer_.joinable()) writer_.join();
    stopped_ = true;
    const std::lock_guard<std::mutex> lock(mutex_);
    queue_.clear();
    queuedBytes_ = 0;
}

void Channel::WriterLoop() {
    std::vector<std::string> batch;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait_for(lock, kWriterPeriod, [this] { return finishing_ || queuedBytes_ >= kWakeBytes; });
        batch.swap(queue_);
        queuedBytes_ = 0;
        const std::uint64_t dropped = std::exchange(dropped_, 0);
        const bool last = finishing_;
        lock.unlock();
        if (dropped != 0) {
            Json line;
            line.Key("kind").String("dropped").Key("lines").Unsigned(dropped);
            batch.push_back("{\"t\":0,\"th\":0," + line.Take() + "}\n");
        }
        const bool written = WriteBatch(batch);
        batch.clear();
        lock.lock();
        if (!written) {
            queue_.clear();
            queuedBytes_ = 0;
            return;
        }
        // What was queued when Finish came is written; a thread that goes on
        // recording after it cannot keep the writer, and so the program, alive.
        if (last) return;
    }
}

bool Channel::WriteBatch(const std::vector<std::string>& lines) {
    std::string chunk;
    for (const std::string& line : lines) {
        // A part holds at least one line after its header, however long.
        if (partBytes_ + chunk.size() + line.size() > partLimit_ && partBytes_ + chunk.size() > header_.size()) {
            if (!AppendToPart(chunk) || !Rotate()) return false;
            chunk.clear();
        }
        chunk += line;
    }
    return AppendToPart(chunk);
}

// The newest part takes text as it is and, for the day it is older, compressed.
bool Channel::AppendToPart(std::string_view text) {
    if (text.empty()) return true;
    if (!files_.AppendText(PartPath(0), text)) {
        Stop(PartPath(0));
        return false;
    }
    if (gzip_ && !gzip_->Add(text)) {
        Stop(PartPath(1));
        return false;
    }
    partBytes_ += text.size();
    return true;
}

// Every part begins with the line that says what the file is.
bool Channel::StartPart() {
    Json line;
    line.Key("kind")
        .String("recording")
        .Key("format")
        .Int(1)
        .Key("program")
        .String("Tarvo81_Ldr")
        .Key("part")
        .Unsigned(partsWritten_)
        .Key("bound")
        .Unsigned(options_.boundBytes)
        .Key("parts")
        .Unsigned(options_.parts);
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_).count();
    header_ = "{\"t\":" + std::to_string(micros) + ",\"th\":0," + line.Take() + "}\n";
    partBytes_ = 0;
    if (gzip_ && !gzip_->Restart()) {
        Stop(PartPath(1));
        return false;
    }
    if (!AppendToPart(header_)) return false;
    ++partsWritten_;
    return true;
}

// The newest part, compressed, becomes part 1; each older one moves up, the
// oldest goes.
bool Channel::Rotate() {
    const std::uint32_t oldest = options_.parts - 1;
    if (oldest > 0) {
        const std::optional<std::string> gzip = gzip_->End();
        if (!gzip) {
            Stop(PartPath(1));
            return false;
        }
        if (files_.FileExists(PartPath(oldest))) files_.RemoveFile(PartPath(oldest));
        for (std::uint32_t part = oldest - 1; part > 0; --part) {
            if (!files_.FileExists(PartPath(part))) continue;
            if (!files_.RenameFile(PartPath(part), PartPath(part + 1))) {
                Stop(PartPath(part + 1));
                return false;
            }
        }
        // Named only once whole: a program that ends while it is written
        // leaves no cut part among the ring's.
        const std::string written = PartPath(1) + kWrittenSuffix;
        if (!files_.AppendText(written, *gzip) || !files_.RenameFile(written, PartPath(1))) {
            if (files_.FileExists(written)) files_.RemoveFile(written);
            Stop(PartPath(1));
            return false;
        }
    }
    if (!files_.RemoveFile(PartPath(0))) {
        Stop(PartPath(0));
        return false;
    }
    return StartPart();
}

void Channel::Stop(const std::string& path) {
    if (stopped_.exchange(true)) return;
    log_("Flight recording stopped: " + path + " could not be written");
}

}  // namespace tarvo::recorder

#include "replay/Answers.h"

#include "host/Configuration.h"
#include "host/Log.h"
#include "platform/SimConnectAbi.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace tarvo::replay {
namespace {

using Call = Script::Call;

constexpr SIMCONNECT_HRESULT kFailed = static_cast<SIMCONNECT_HRESULT>(0x80004005);
// A thread whose lines ran out sees time go on by this much a reading, so a
// wait for a time-out still ends.
constexpr std::uint32_t kTimeAfterTheEnd = 10;

const Value* ResultOf(const Script::Answer& answer) {
    return answer.line != nullptr ? answer.line->Find("result") : nullptr;
}

std::int64_t IntOr(const Value* value, std::int64_t fallback) {
    return value != nullptr && value->type == Value::Type::Number ? value->Int() : fallback;
}

std::uint64_t UnsignedOr(const Value* value, std::uint64_t fallback) {
    return value != nullptr && value->type == Value::Type::Number ? value->Unsigned() : fallback;
}

bool BoolOr(const Value* value, bool fallback) {
    return value != nullptr && value->type == Value::Type::Bool ? value->boolean : fallback;
}

std::optional<std::string> OptionalText(const Value* value) {
    if (value == nullptr || value->type != Value::Type::String) return std::nullopt;
    return value->text;
}

}  // namespace

// ---- Clock -------------------------------------------------------------------

class Answers::ClockPort final : public platform::Clock {
public:
    explicit ClockPort(Script& script) : script_(script) {}

    std::uint32_t TickCount() override {
        const Script::Answer answer = script_.Take({"Clock", "TickCount", true});
        if (answer.fresh) {
            now_ = static_cast<std::uint32_t>(UnsignedOr(ResultOf(answer), now_));
        } else if (answer.exhausted) {
            now_ += kTimeAfterTheEnd;
        }
        return now_;
    }
    void Sleep(std::uint32_t /*milliseconds*/) override { script_.Take({"Clock", "Sleep", true}); }

private:
    Script& script_;
    // The latest reading any thread got: a repeat reads the time as it is now.
    std::atomic<std::uint32_t> now_{0};
};

// ---- Threads -----------------------------------------------------------------

class Answers::ThreadsPort final : public platform::Threads {
public:
    explicit ThreadsPort(Script& script) : script_(script) {}

    bool Start(std::function<void()> body, platform::ThreadPriority /*priority*/) override {
        const auto started = Started("Start");
        if (!started || !BoolOr(started->second, true)) return false;
        Launch(started->first, std::move(body));
        return true;
    }
    void SetCurrentThreadPriority(platform::ThreadPriority /*priority*/) override {
        script_.Take({"Threads", "SetCurrentThreadPriority"});
    }
    void SetProcessPriorityClass(std::uint32_t /*priorityClass*/) override {
        script_.Take({"Threads", "SetProcessPriorityClass"});
    }
    platform::NamedMutexResult CreateNamedMutex(std::string_view /*name*/) override {
        const Value* result = ResultOf(script_.Take({"Threads", "CreateNamedMutex"}));
        if (result == nullptr || result->items.size() != 2) return {true, false};
        return {result->items[0].boolean, result->items[1].boolean};
    }
    EventId NewEvent(bool /*manualReset*/, bool /*initiallySet*/) override {
        return UnsignedOr(ResultOf(script_.Take({"Threads", "NewEvent"})), 0);
    }
    void SignalEvent(EventId /*event*/) override { script_.Take({"Threads", "SignalEvent"}); }
    platform::WaitResult WaitEvent(EventId /*event*/, std::uint32_t /*timeoutMilliseconds*/) override {
        const Script::Answer answer = script_.Take({"Threads", "WaitEvent", true});
        if (answer.exhausted) return platform::WaitResult::TimedOut;
        return static_cast<platform::WaitResult>(
            IntOr(ResultOf(answer), static_cast<std::int64_t>(platform::WaitResult::TimedOut)));
    }
    void CloseEvent(EventId /*event*/) override { script_.Take({"Threads", "CloseEvent"}); }
    TimerId StartTimer(std::uint32_t /*dueMilliseconds*/, std::uint32_t /*periodMilliseconds*/,
                       std::function<void()> tick) override {
        const auto started = Started("StartTimer");
        if (!started) return 0;
        const std::uint32_t thread = started->first;
        const TimerId timer = UnsignedOr(started->second, 0);
        if (timer == 0) return 0;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            timers_[timer] = thread;
        }
        // Each tick runs when the recording has the timer's next line due.
        Launch(thread, [this, thread, tick = std::move(tick)] {
            while (script_.WaitForTick(thread)) {
                const std::size_t before = script_.Position(thread);
                tick();
                if (script_.Position(thread) == before) break;  // a tick that went otherwise
            }
        });
        return timer;
    }
    void StopTimer(TimerId timer) override {
        script_.Take({"Threads", "StopTimer"});
        const std::lock_guard<std::mutex> lock(mutex_);
        if (const auto found = timers_.find(timer); found != timers_.end()) script_.StopTicks(found->second);
    }

    bool Join() {
        std::unique_lock<std::mutex> lock(mutex_);
        const bool ended = ended_.wait_for(lock, std::chrono::seconds(10), [this] { return running_ == 0; });
        for (std::thread& thread : threads_) {
            if (ended) {
                thread.join();
            } else {
                thread.detach();  // the tool ends the process; nothing it uses goes away before
            }
        }
        threads_.clear();
        return ended;
    }

private:
    // A start's recorded logical thread and its result line's result (null
    // when none was written); nothing when the recording has no such start here.
    std::optional<std::pair<std::uint32_t, const Value*>> Started(std::string_view name) {
        const Script::Answer answer = script_.Take({"Threads", name});
        if (answer.line == nullptr) return std::nullopt;
        const auto thread = static_cast<std::uint32_t>(UnsignedOr(answer.line->Find("thread"), 0));
        const Value* started = script_.Started(thread);
        return std::pair{thread, started != nullptr ? started->Find("result") : nullptr};
    }

    // Runs body on a thread of the replay playing the recorded thread.
    void Launch(std::uint32_t thread, std::function<void()> body) {
        const std::uint64_t live = script_.Expect(thread);
        const std::lock_guard<std::mutex> lock(mutex_);
        ++running_;
        threads_.emplace_back([this, live, body = std::move(body)] {
            script_.Arrive(live);
            body();
            script_.Depart();
            const std::lock_guard<std::mutex> done(mutex_);
            --running_;
            ended_.notify_all();
        });
    }

    Script& script_;
    std::mutex mutex_;
    std::condition_variable ended_;
    std::vector<std::thread> threads_;
    std::size_t running_ = 0;
    std::map<TimerId, std::uint32_t> timers_;
};

// ---- Desktop -----------------------------------------------------------------

class Answers::DesktopPort final : public platform::Desktop {
public:
    explicit DesktopPort(Script& script) : script_(script) {
        script_.OnMessage([this](const Value& message) { Deliver(message); });
    }

    std::int32_t ShowMessageBox(WindowId /*owner*/, std::string_view /*text*/, std::string_view /*caption*/,
                                std::uint32_t /*style*/) override {
        return static_cast<std::int32_t>(IntOr(Result("ShowMessageBox"), 0));
    }
    void EnumerateWindows(const std::function<bool(WindowId)>& visit) override {
        // What the visits asked is written before the walk's own line.
        const Value* walk = script_.Peek({"Desktop", "EnumerateWindows"});
        const Value* visited = walk != nullptr ? walk->Find("visited") : nullptr;
        if (visited != nullptr) {
            for (const Value& window : visited->items) {
                if (!visit(window.Unsigned())) break;
            }
        }
        script_.Take({"Desktop", "EnumerateWindows"});
    }
    bool IsWindowVisible(WindowId /*window*/) override { return BoolOr(Result("IsWindowVisible"), false); }
    std::optional<std::string> ClassName(WindowId /*window*/, std::size_t /*maxChars*/) override {
        return OptionalText(Result("ClassName"));
    }
    std::optional<std::string> WindowTitle(WindowId /*window*/, std::size_t /*maxChars*/) override {
        return OptionalText(Result("WindowTitle"));
    }
    WindowId FindTopLevelWindow(std::string_view /*className*/, std::string_view /*title*/) override {
        return UnsignedOr(Result("FindTopLevelWindow"), 0);
    }
    ProcessId WindowProcess(WindowId /*window*/) override {
        return static_cast<ProcessId>(UnsignedOr(Result("WindowProcess"), 0));
    }
    bool RegisterWindowClass(const platform::WindowClassDesc& desc, platform::WindowProcedure& procedure) override {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            procedures_[std::string(desc.className)] = &procedure;
            lastProcedure_ = &procedure;
        }
        return BoolOr(Result("RegisterWindowClass"), false);
    }
    WindowId MakeWindow(const platform::WindowDesc& desc) override {
        const WindowId window = UnsignedOr(Result("MakeWindow"), 0);
        const std::lock_guard<std::mutex> lock(mutex_);
        if (const auto found = procedures_.find(desc.className); window != 0 && found != procedures_.end()) {
            windows_[window] = found->second;
        }
        return window;
    }
    void DestroyWindow(WindowId /*window*/) override { script_.Take({"Desktop", "DestroyWindow"}); }
    MessageResult DefaultProcedure(WindowId /*window*/, std::uint32_t /*message*/, WParam /*wParam*/,
                                   LParam /*lParam*/) override {
        return IntOr(Result("DefaultProcedure"), 0);
    }
    bool SetLayeredColourKey(WindowId /*window*/, std::uint32_t /*colourKey*/) override {
        return BoolOr(Result("SetLayeredColourKey"), false);
    }
    bool AllowMessage(WindowId /*window*/, std::uint32_t /*message*/) override {
        return BoolOr(Result("AllowMessage"), false);
    }
    bool HasMessage(WindowId /*window*/) override {
        const Script::Answer answer = script_.Take({"Desktop", "HasMessage", true});
        return !answer.exhausted && BoolOr(ResultOf(answer), false);
    }
    std::int32_t GetAndDispatchMessage() override {
        return static_cast<std::int32_t>(IntOr(Result("GetAndDispatchMessage"), 0));
    }
    platform::Wake WaitForMessageOrEvent(EventId /*event*/, std::uint32_t /*timeoutMilliseconds*/) override {
        const Script::Answer answer = script_.Take({"Desktop", "WaitForMessageOrEvent", true});
        if (answer.exhausted) return platform::Wake::TimeOut;
        return static_cast<platform::Wake>(IntOr(ResultOf(answer), static_cast<std::int64_t>(platform::Wake::TimeOut)));
    }
    bool Post(WindowId /*window*/, std::uint32_t /*message*/, WParam /*wParam*/, LParam /*lParam*/) override {
        return BoolOr(Result("Post"), false);
    }
    std::optional<MessageResult> SendCopyDataTimeout(WindowId /*to*/, WindowId /*from*/, std::uint64_t /*kind*/,
                                                     std::span<const std::uint8_t> /*bytes*/,
                                                     std::uint32_t /*timeoutMilliseconds*/) override {
        const Value* result = Result("SendCopyDataTimeout");
        if (result == nullptr || result->type != Value::Type::Number) return std::nullopt;
        return result->Int();
    }
    AtomId AddGlobalAtom(std::string_view /*text*/) override {
        return static_cast<AtomId>(UnsignedOr(Result("AddGlobalAtom"), 0));
    }
    std::optional<std::string> AtomText(AtomId /*atom*/, std::size_t /*maxChars*/) override {
        return OptionalText(Result("AtomText"));
    }
    std::string ProgramString(std::uint32_t /*id*/, std::size_t /*maxChars*/) override {
        return OptionalText(Result("ProgramString")).value_or(std::string());
    }
    // The keyboard is written only where it changed: no line, no change.
    std::int16_t KeyState(std::uint8_t virtualKey) override {
        const Script::Answer answer = script_.Take({"Desktop", "KeyState", true, virtualKey});
        const std::lock_guard<std::mutex> lock(mutex_);
        if (answer.fresh) keys_[virtualKey] = static_cast<std::int16_t>(IntOr(ResultOf(answer), 0));
        return keys_[virtualKey];
    }
    platform::KeyStates AllKeyStates() override {
        const Script::Answer answer = script_.Take({"Desktop", "AllKeyStates", true});
        const std::lock_guard<std::mutex> lock(mutex_);
        const Value* changes = answer.fresh ? answer.line->Find("changes") : nullptr;
        if (changes != nullptr) {
            for (const Value& change : changes->items) {
                if (change.items.size() == 2 && change.items[0].Unsigned() < keys_.size()) {
                    keys_[change.items[0].Unsigned()] = static_cast<std::int16_t>(change.items[1].Int());
                }
            }
        }
        return keys_;
    }
    std::uint32_t ScanCode(std::uint8_t /*virtualKey*/) override {
        return static_cast<std::uint32_t>(UnsignedOr(Result("ScanCode"), 0));
    }
    void SendKeyEvent(std::uint8_t /*virtualKey*/, std::uint8_t /*scanCode*/, std::uint32_t /*flags*/) override {
        script_.Take({"Desktop", "SendKeyEvent"});
    }
    void PlaceTopmost(WindowId /*window*/, std::int32_t /*x*/, std::int32_t /*y*/, std::int32_t /*width*/,
                      std::int32_t /*height*/) override {
        script_.Take({"Desktop", "PlaceTopmost"});
    }
    void DrawOverlayText(WindowId /*window*/, std::string_view /*text*/) override {
        script_.Take({"Desktop", "DrawOverlayText"});
    }
    void PaintBlack(WindowId /*window*/) override { script_.Take({"Desktop", "PaintBlack"}); }
    void HideWindow(WindowId /*window*/) override { script_.Take({"Desktop", "HideWindow"}); }
    void UpdateWindow(WindowId /*window*/) override { script_.Take({"Desktop", "UpdateWindow"}); }
    platform::Rect ScreenRect() override { return RectOf(Result("ScreenRect")).value_or(platform::Rect{}); }
    std::optional<platform::Rect> WindowRect(WindowId /*window*/) override { return RectOf(Result("WindowRect")); }
    WindowId ForegroundWindow() override { return UnsignedOr(Result("ForegroundWindow"), 0); }
    bool SetForegroundWindow(WindowId /*window*/) override { return BoolOr(Result("SetForegroundWindow"), false); }

private:
    const Value* Result(std::string_view name) { return ResultOf(script_.Take({"Desktop", name})); }

    static std::optional<platform::Rect> RectOf(const Value* result) {
        if (result == nullptr || result->items.size() != 4) return std::nullopt;
        return platform::Rect{
            static_cast<std::int32_t>(result->items[0].Int()), static_cast<std::int32_t>(result->items[1].Int()),
            static_cast<std::int32_t>(result->items[2].Int()), static_cast<std::int32_t>(result->items[3].Int())};
    }

    // A message the window received, handed to its class's procedure as it was.
    void Deliver(const Value& message) {
        const Value* args = message.Find("args");
        if (args == nullptr || args->items.size() != 4) return;
        const WindowId window = args->items[0].Unsigned();
        platform::WindowProcedure* procedure = nullptr;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            const auto found = windows_.find(window);
            // Before MakeWindow returns the window is not known yet: its class's was the last registered.
            procedure = found != windows_.end() ? found->second : lastProcedure_;
        }
        if (procedure == nullptr) return;
        std::vector<std::uint8_t> bytes;
        platform::CopyData copyData;
        const Value* kind = message.Find("copyKind");
        if (kind != nullptr) {
            const Value* data = message.Find("bytes");
            if (data != nullptr) bytes = data->Bytes();
            copyData = {kind->Unsigned(), bytes};
        }
        procedure->OnMessage(window, static_cast<std::uint32_t>(args->items[1].Unsigned()), args->items[2].Unsigned(),
                             args->items[3].Int(), kind != nullptr ? &copyData : nullptr);
    }

    Script& script_;
    std::mutex mutex_;
    std::map<std::string, platform::WindowProcedure*, std::less<>> procedures_;
    std::map<WindowId, platform::WindowProcedure*> windows_;
    platform::WindowProcedure* lastProcedure_ = nullptr;
    platform::KeyStates keys_{};
};

// ---- Files -------------------------------------------------------------------

// Files are not recorded: a folder of the replay's own, in memory, with the
// options as the start-up line says they were read.
class Answers::FilesPort final : public platform::Files {
public:
    explicit FilesPort(const std::vector<Value>& lines) {
        for (const Value& line : lines) {
            const Value* kind = line.Find("kind");
            if (kind == nullptr || kind->text != "startup") continue;
            catchScrollLock_ = IntOr(line.Find("catchScrollLock"), 0) != 0;
            fmaCallouts_ = IntOr(line.Find("fmaCallouts"), 1) != 0;
            // The options are read only from a file that exists.
            files_[host::CrewFolderPath(*RoamingAppDataFolder(), "zul.ini")];
        }
    }

    std::optional<std::string> RoamingAppDataFolder() override { return "R:\\AppData"; }
    std::optional<std::string> LocalAppDataFolder() override { return "R:\\LocalAppData"; }
    std::optional<std::string> ExecutablePath() override { return "R:\\Tarvo81_Ldr.exe"; }
    bool FileExists(std::string_view path) override {
        const std::lock_guard<std::mutex> lock(mutex_);
        return files_.contains(path);
    }
    bool RemoveFile(std::string_view path) override {
        const std::lock_guard<std::mutex> lock(mutex_);
        const auto found = files_.find(path);
        if (found == files_.end()) return false;
        files_.erase(found);
        return true;
    }
    bool AppendLine(std::string_view path, std::string_view text) override {
        return AppendText(path, std::string(text) + "\n");
    }
    bool AppendText(std::string_view path, std::string_view text) override {
        const std::lock_guard<std::mutex> lock(mutex_);
        files_[std::string(path)] += text;
        return true;
    }
    bool RenameFile(std::string_view from, std::string_view to) override {
        const std::lock_guard<std::mutex> lock(mutex_);
        const auto found = files_.find(from);
        if (found == files_.end()) return false;
        std::string text = std::move(found->second);
        files_.erase(found);
        files_[std::string(to)] = std::move(text);
        return true;
    }
    std::int32_t ReadProfileInt(std::string_view /*path*/, std::string_view /*section*/, std::string_view key,
                                std::int32_t fallback) override {
        if (key == host::kCatchScrollLockKey) return catchScrollLock_ ? 1 : 0;
        if (key == host::kNoFmaCalloutsKey) return fmaCallouts_ ? 0 : 1;
        return fallback;
    }
    bool WriteProfileValue(std::string_view /*path*/, std::string_view /*section*/, std::string_view /*key*/,
                           std::string_view /*value*/) override {
        return true;
    }

    std::string Text(std::string_view path) const {
        const std::lock_guard<std::mutex> lock(mutex_);
        const auto found = files_.find(path);
        return found != files_.end() ? found->second : std::string();
    }

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::string, std::less<>> files_;
    bool catchScrollLock_ = false;
    bool fmaCallouts_ = true;
};

// ---- ProcessMemory -----------------------------------------------------------

class Answers::MemoryPort final : public platform::ProcessMemory {
public:
    MemoryPort(Script& script, const std::vector<Value>& lines) : script_(script) {
        // The blocks the memory searches found: their large pieces are not
        // recorded, so a piece is read as zeros with the found blocks in place.
        for (const Value& line : lines) {
            const Value* kind = line.Find("kind");
            // The bytes begin where the search read them from, before the address it found.
            const Value* address = line.Find("bytesFrom") != nullptr ? line.Find("bytesFrom") : line.Find("address");
            const Value* bytes = line.Find("bytes");
            if (kind == nullptr || kind->text != "search" || address == nullptr || bytes == nullptr ||
                address->type != Value::Type::Number || bytes->type != Value::Type::String) {
                continue;
            }
            found_.push_back({address->Unsigned(), bytes->Bytes()});
        }
    }

    ProcessHandle Open(ProcessId /*process*/, std::uint32_t /*access*/) override {
        return UnsignedOr(ResultOf(script_.Take({"ProcessMemory", "Open"})), 0);
    }
    void Close(ProcessHandle /*process*/) override { script_.Take({"ProcessMemory", "Close"}); }
    bool EnableDebugPrivilege(ProcessHandle /*process*/) override {
        return BoolOr(ResultOf(script_.Take({"ProcessMemory", "EnableDebugPrivilege"})), false);
    }
    bool Terminate(ProcessId /*process*/, std::uint32_t /*exitCode*/) override {
        return BoolOr(ResultOf(script_.Take({"ProcessMemory", "Terminate"})), false);
    }
    std::optional<platform::MemoryRegion> QueryRegion(ProcessHandle /*process*/, std::uint64_t /*address*/) override {
        const Value* result = ResultOf(script_.Take({"ProcessMemory", "QueryRegion"}));
        if (result == nullptr || result->items.size() != 6) return std::nullopt;
        const auto& at = result->items;
        return platform::MemoryRegion{at[0].Unsigned(),
                                      at[1].Unsigned(),
                                      static_cast<std::uint32_t>(at[2].Unsigned()),
                                      static_cast<std::uint32_t>(at[3].Unsigned()),
                                      static_cast<std::uint32_t>(at[4].Unsigned()),
                                      static_cast<std::uint32_t>(at[5].Unsigned())};
    }
    std::optional<std::uint32_t> ProtectRegion(ProcessHandle /*process*/, std::uint64_t /*address*/,
                                               std::uint64_t /*size*/, std::uint32_t /*protect*/) override {
        const Value* result = ResultOf(script_.Take({"ProcessMemory", "ProtectRegion"}));
        if (result == nullptr || result->type != Value::Type::Number) return std::nullopt;
        return static_cast<std::uint32_t>(result->Unsigned());
    }
    std::size_t Read(ProcessHandle /*process*/, std::uint64_t address, std::span<std::uint8_t> into) override {
        const Script::Answer answer = script_.Take({"ProcessMemory", "Read"});
        std::fill(into.begin(), into.end(), std::uint8_t{0});
        const std::size_t read = std::min<std::size_t>(UnsignedOr(ResultOf(answer), 0), into.size());
        const Value* bytes = answer.line != nullptr ? answer.line->Find("bytes") : nullptr;
        if (bytes != nullptr && bytes->type == Value::Type::String) {
            const std::vector<std::uint8_t> recorded = bytes->Bytes();
            std::copy_n(recorded.begin(), std::min(recorded.size(), read), into.begin());
            return read;
        }
        for (const auto& [at, block] : found_) {
            // The part of the found block that lies in this piece.
            const std::uint64_t from = std::max(at, address);
            const std::uint64_t to = std::min(at + block.size(), address + read);
            if (from >= to) continue;
            std::copy_n(block.begin() + static_cast<std::ptrdiff_t>(from - at), to - from,
                        into.begin() + static_cast<std::ptrdiff_t>(from - address));
        }
        return read;
    }

private:
    Script& script_;
    std::vector<std::pair<std::uint64_t, std::vector<std::uint8_t>>> found_;
};

// ---- Sound -------------------------------------------------------------------

// Sound is not recorded, and nothing the server decides comes back from it: no devices.
class Answers::SoundPort final : public platform::Sound {
public:
    std::vector<platform::SoundDeviceInfo> EnumerateDevices() override { return {}; }
    platform::HResult CreateDevice(const platform::SoundDeviceInfo& /*device*/,
                                   platform::SoundDeviceId* /*created*/) override {
        return kFailed;
    }
    platform::HResult SetCooperativeLevel(platform::SoundDeviceId /*device*/, WindowId /*window*/,
                                          std::uint32_t /*level*/) override {
        return kFailed;
    }
    std::span<const std::uint8_t> WaveResource(std::uint32_t /*id*/) override { return {}; }
    platform::HResult CreateBuffer(platform::SoundDeviceId /*device*/, std::span<const std::uint8_t> /*format*/,
                                   std::uint32_t /*size*/, std::uint32_t /*flags*/,
                                   platform::SoundBufferId* /*created*/) override {
        return kFailed;
    }
    platform::HResult Fill(platform::SoundBufferId /*buffer*/, std::span<const std::uint8_t> /*pcm*/) override {
        return kFailed;
    }
    platform::HResult Restore(platform::SoundBufferId /*buffer*/) override { return kFailed; }
    platform::HResult SetPosition(platform::SoundBufferId /*buffer*/, std::uint32_t /*position*/) override {
        return kFailed;
    }
    platform::HResult Play(platform::SoundBufferId /*buffer*/, std::uint32_t /*flags*/) override { return kFailed; }
    platform::HResult Stop(platform::SoundBufferId /*buffer*/) override { return kFailed; }
    void Release(platform::SoundBufferId /*buffer*/) override {}
};

// ---- SimConnect --------------------------------------------------------------

class Answers::SimConnectPort final : public platform::SimConnect {
public:
    explicit SimConnectPort(Script& script) : script_(script) {}

    SIMCONNECT_HRESULT Open(SIMCONNECT_HANDLE* handle, const char* /*name*/, WindowId /*window*/,
                            std::uint32_t /*userMessage*/, EventId /*event*/, std::uint32_t /*configIndex*/) override {
        const Script::Answer answer = script_.Take({"SimConnect", "Open"});
        if (handle != nullptr) {
            const std::uint64_t opened = UnsignedOr(answer.line != nullptr ? answer.line->Find("handle") : nullptr, 0);
            *handle = reinterpret_cast<SIMCONNECT_HANDLE>(static_cast<std::uintptr_t>(opened));
        }
        return Hr(answer);
    }
    SIMCONNECT_HRESULT Close(SIMCONNECT_HANDLE handle) override {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            std::erase_if(areas_, [handle](const auto& area) { return area.first.first == Id(handle); });
        }
        return Hr(script_.Take({"SimConnect", "Close"}));
    }
    SIMCONNECT_HRESULT CallDispatch(SIMCONNECT_HANDLE handle, SIMCONNECT_DISPATCHPROC dispatch,
                                    void* context) override {
        Call call{"SimConnect", "CallDispatch", true, Id(handle)};
        call.received = [&](const Value& received) {
            Record record = Build(received);
            if (dispatch != nullptr) dispatch(record.Data(), record.size, context);
        };
        const Script::Answer answer = script_.Take(call);
        return answer.exhausted ? kFailed : Hr(answer);
    }
    SIMCONNECT_HRESULT GetNextDispatch(SIMCONNECT_HANDLE handle, SIMCONNECT_RECV** data, std::uint32_t* size) override {
        thread_local Record next;
        bool delivered = false;
        Call call{"SimConnect", "GetNextDispatch", true, Id(handle)};
        call.received = [&](const Value& received) {
            next = Build(received);
            delivered = true;
        };
        const Script::Answer answer = script_.Take(call);
        // Only a record of its own makes it a success: a repeat found nothing.
        if (!delivered || !answer.fresh || Hr(answer) < 0) return kFailed;
        if (data != nullptr) *data = next.Data();
        if (size != nullptr) *size = next.size;
        return Hr(answer);
    }
    SIMCONNECT_HRESULT AddToDataDefinition(SIMCONNECT_HANDLE, std::uint32_t, const char*, const char*, std::uint32_t,
                                           float, std::uint32_t) override {
        return Simple("AddToDataDefinition");
    }
    SIMCONNECT_HRESULT ClearDataDefinition(SIMCONNECT_HANDLE, std::uint32_t) override {
        return Simple("ClearDataDefinition");
    }
    SIMCONNECT_HRESULT RequestDataOnSimObject(SIMCONNECT_HANDLE, std::uint32_t, std::uint32_t, std::uint32_t,
                                              std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                                              std::uint32_t) override {
        return Simple("RequestDataOnSimObject");
    }
    SIMCONNECT_HRESULT RequestDataOnSimObjectType(SIMCONNECT_HANDLE, std::uint32_t, std::uint32_t, std::uint32_t,
                                                  std::uint32_t) override {
        return Simple("RequestDataOnSimObjectType");
    }
    SIMCONNECT_HRESULT SetDataOnSimObject(SIMCONNECT_HANDLE, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                                          std::uint32_t, void*) override {
        return Simple("SetDataOnSimObject");
    }
    SIMCONNECT_HRESULT SubscribeToSystemEvent(SIMCONNECT_HANDLE, std::uint32_t, const char*) override {
        return Simple("SubscribeToSystemEvent");
    }
    SIMCONNECT_HRESULT UnsubscribeFromSystemEvent(SIMCONNECT_HANDLE, std::uint32_t) override {
        return Simple("UnsubscribeFromSystemEvent");
    }
    SIMCONNECT_HRESULT MapClientEventToSimEvent(SIMCONNECT_HANDLE, std::uint32_t, const char*) override {
        return Simple("MapClientEventToSimEvent");
    }
    SIMCONNECT_HRESULT AddClientEventToNotificationGroup(SIMCONNECT_HANDLE, std::uint32_t, std::uint32_t,
                                                         std::int32_t) override {
        return Simple("AddClientEventToNotificationGroup");
    }
    SIMCONNECT_HRESULT SetNotificationGroupPriority(SIMCONNECT_HANDLE, std::uint32_t, std::uint32_t) override {
        return Simple("SetNotificationGroupPriority");
    }
    SIMCONNECT_HRESULT TransmitClientEvent(SIMCONNECT_HANDLE, std::uint32_t, std::uint32_t, std::uint32_t,
                                           std::uint32_t, std::uint32_t) override {
        return Simple("TransmitClientEvent");
    }
    SIMCONNECT_HRESULT FlightPlanLoad(SIMCONNECT_HANDLE, const char*) override { return Simple("FlightPlanLoad"); }
    SIMCONNECT_HRESULT RetrieveString(SIMCONNECT_RECV* /*data*/, std::uint32_t /*size*/, void* /*stringV*/, char** text,
                                      std::uint32_t* textSize) override {
        thread_local std::string retrieved;
        const Script::Answer answer = script_.Take({"SimConnect", "RetrieveString"});
        const Value* recorded = answer.line != nullptr ? answer.line->Find("text") : nullptr;
        if (Hr(answer) < 0 || recorded == nullptr) return Hr(answer) < 0 ? Hr(answer) : kFailed;
        retrieved = recorded->text;
        if (text != nullptr) *text = retrieved.data();
        if (textSize != nullptr) *textSize = static_cast<std::uint32_t>(retrieved.size() + 1);
        return Hr(answer);
    }
    SIMCONNECT_HRESULT MapClientDataNameToID(SIMCONNECT_HANDLE, const char*, std::uint32_t) override {
        return Simple("MapClientDataNameToID");
    }
    SIMCONNECT_HRESULT CreateClientData(SIMCONNECT_HANDLE, std::uint32_t, std::uint32_t, std::uint32_t) override {
        return Simple("CreateClientData");
    }
    SIMCONNECT_HRESULT AddToClientDataDefinition(SIMCONNECT_HANDLE, std::uint32_t, std::uint32_t, std::uint32_t, float,
                                                 std::uint32_t) override {
        return Simple("AddToClientDataDefinition");
    }
    SIMCONNECT_HRESULT ClearClientDataDefinition(SIMCONNECT_HANDLE, std::uint32_t) override {
        return Simple("ClearClientDataDefinition");
    }
    SIMCONNECT_HRESULT RequestClientData(SIMCONNECT_HANDLE handle, std::uint32_t, std::uint32_t requestId,
                                         std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                                         std::uint32_t) override {
        {
            // As the recording did: the request's next delivery is whole.
            const std::lock_guard<std::mutex> lock(mutex_);
            areas_.erase({Id(handle), requestId});
        }
        return Simple("RequestClientData");
    }
    SIMCONNECT_HRESULT SetClientData(SIMCONNECT_HANDLE, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                                     std::uint32_t, void*) override {
        return Simple("SetClientData");
    }
    SIMCONNECT_HRESULT GetLastSentPacketID(SIMCONNECT_HANDLE /*handle*/, std::uint32_t* sendId) override {
        const Script::Answer answer = script_.Take({"SimConnect", "GetLastSentPacketID"});
        if (sendId != nullptr && answer.line != nullptr) {
            *sendId = static_cast<std::uint32_t>(UnsignedOr(answer.line->Find("sendId"), 0));
        }
        return Hr(answer);
    }

private:
    // A record as the dispatch hands it over: aligned as SimConnect's are.
    struct Record {
        std::vector<std::uint64_t> words;
        std::uint32_t size = 0;
        bool none = false;
        SIMCONNECT_RECV* Data() { return none ? nullptr : reinterpret_cast<SIMCONNECT_RECV*>(words.data()); }
    };

    static std::uint64_t Id(SIMCONNECT_HANDLE handle) { return reinterpret_cast<std::uintptr_t>(handle); }

    static SIMCONNECT_HRESULT Hr(const Script::Answer& answer) {
        return static_cast<SIMCONNECT_HRESULT>(IntOr(ResultOf(answer), kFailed));
    }
    SIMCONNECT_HRESULT Simple(std::string_view name) { return Hr(script_.Take({"SimConnect", name})); }

    // A received line back into the record's bytes; a client-data area from
    // its changes over the same request's last delivery.
    Record Build(const Value& received) {
        Record record;
        record.size = static_cast<std::uint32_t>(UnsignedOr(received.Find("size"), 0));
        std::vector<std::uint8_t> bytes;
        if (const Value* whole = received.Find("bytes"); whole != nullptr) {
            if (whole->type == Value::Type::Null) {
                record.none = true;
                return record;
            }
            bytes = whole->Bytes();
        } else if (const Value* header = received.Find("header"); header != nullptr) {
            bytes = header->Bytes();
            std::uint32_t request = 0;
            if (bytes.size() >= kSimConnectDataOffset) {
                std::memcpy(&request, bytes.data() + offsetof(SIMCONNECT_RECV_CLIENT_DATA, dwRequestID), 4);
            }
            const std::size_t payloadSize = record.size > bytes.size() ? record.size - bytes.size() : 0;
            const std::lock_guard<std::mutex> lock(mutex_);
            std::vector<std::uint8_t>& area = areas_[{UnsignedOr(received.Find("session"), 0), request}];
            area.resize(payloadSize);
            if (const Value* changes = received.Find("changes"); changes != nullptr) {
                for (const Value& change : changes->items) {
                    if (change.items.size() != 2) continue;
                    const std::size_t offset = change.items[0].Unsigned();
                    const std::vector<std::uint8_t> run = change.items[1].Bytes();
                    if (offset >= area.size()) continue;
                    std::copy_n(run.begin(), std::min(run.size(), area.size() - offset),
                                area.begin() + static_cast<std::ptrdiff_t>(offset));
                }
            }
            bytes.insert(bytes.end(), area.begin(), area.end());
        }
        bytes.resize(std::max<std::size_t>(bytes.size(), record.size));
        record.words.assign((bytes.size() + 7) / 8, 0);
        std::memcpy(record.words.data(), bytes.data(), bytes.size());
        return record;
    }

    Script& script_;
    std::mutex mutex_;
    std::map<std::pair<std::uint64_t, std::uint32_t>, std::vector<std::uint8_t>> areas_;
};

// ---- Answers -----------------------------------------------------------------

Answers::Answers(Script& script, const std::vector<Value>& lines)
    : clock_(std::make_unique<ClockPort>(script)),
      threads_(std::make_unique<ThreadsPort>(script)),
      desktop_(std::make_unique<DesktopPort>(script)),
      files_(std::make_unique<FilesPort>(lines)),
      memory_(std::make_unique<MemoryPort>(script, lines)),
      sound_(std::make_unique<SoundPort>()),
      simConnect_(std::make_unique<SimConnectPort>(script)) {}

Answers::~Answers() {
    threads_->Join();
}

platform::Ports Answers::Ports() {
    return {*clock_, *threads_, *desktop_, *files_, *memory_, *sound_, *simConnect_};
}

std::string Answers::FileText(std::string_view path) const {
    return files_->Text(path);
}

bool Answers::JoinThreads() {
    return threads_->Join();
}

}  // namespace tarvo::replay

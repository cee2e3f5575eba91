#include "recorder/Layers.h"

#include "recorder/Json.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace tarvo::recorder {
namespace {

// Reads longer than this are written without their bytes: the memory
// searches read 1 MiB pieces, and their outcome is what matters.
constexpr std::size_t kMaxReadBytes = 4096;
// Changed runs closer than this are written as one.
constexpr std::size_t kJoinGap = 8;

void Arg(Json& json, const char* text) {
    json.Text(text);
}
void Arg(Json& json, std::string_view text) {
    json.String(text);
}
void Arg(Json& json, const std::string& text) {
    json.String(text);
}
void Arg(Json& json, std::span<const std::uint8_t> bytes) {
    json.Hex(bytes);
}
template <typename T>
void Arg(Json& json, T value) {
    json.Number(value);
}
template <typename T>
void Arg(Json& json, const std::optional<T>& value) {
    if (value) {
        Arg(json, *value);
    } else {
        json.Null();
    }
}

// {"kind":"call","port":...,"name":...,"args":[...]; the result follows.
template <typename... Args>
Json Call(std::string_view port, std::string_view name, const Args&... args) {
    Json json;
    json.Key("kind").String("call").Key("port").String(port).Key("name").String(name).Key("args").BeginArray();
    (Arg(json, args), ...);
    json.EndArray();
    return json;
}

template <typename Result>
std::string WithResult(Json json, const Result& result) {
    json.Key("result");
    Arg(json, result);
    return json.Take();
}

void RectMembers(Json& json, const platform::Rect& rect) {
    json.BeginArray().Int(rect.left).Int(rect.top).Int(rect.right).Int(rect.bottom).EndArray();
}

}  // namespace

// ---- Clock -------------------------------------------------------------------

std::uint32_t ClockLayer::TickCount() {
    const std::uint32_t result = inner_.TickCount();
    channel_.Poll("TickCount", WithResult(Call("Clock", "TickCount"), result));
    return result;
}

void ClockLayer::Sleep(std::uint32_t milliseconds) {
    inner_.Sleep(milliseconds);
    channel_.Poll("Sleep", Call("Clock", "Sleep", milliseconds).Take());
}

// ---- Threads -----------------------------------------------------------------

bool ThreadsLayer::Start(std::function<void()> body, platform::ThreadPriority priority) {
    // Written before the thread exists: it may run, and record, before Start returns.
    const std::uint32_t id = channel_.NewThreadId();
    Json start = Call("Threads", "Start", priority);
    start.Key("thread").Unsigned(id);
    channel_.Write(start.Text());
    // A thread a crew command starts (its worker) carries the command on.
    const bool result = inner_.Start(
        [id, command = Channel::CurrentCommand(), body = std::move(body)] { Channel::RunAs(id, command, body); },
        priority);
    Json done;
    done.Key("kind").String("started").Key("thread").Unsigned(id).Key("result").Bool(result);
    channel_.Write(done.Text());
    return result;
}

void ThreadsLayer::SetCurrentThreadPriority(platform::ThreadPriority priority) {
    inner_.SetCurrentThreadPriority(priority);
    channel_.Write(Call("Threads", "SetCurrentThreadPriority", priority).Text());
}

void ThreadsLayer::SetProcessPriorityClass(std::uint32_t priorityClass) {
    inner_.SetProcessPriorityClass(priorityClass);
    channel_.Write(Call("Threads", "SetProcessPriorityClass", priorityClass).Text());
}

platform::NamedMutexResult ThreadsLayer::CreateNamedMutex(std::string_view name) {
    const platform::NamedMutexResult result = inner_.CreateNamedMutex(name);
    Json json = Call("Threads", "CreateNamedMutex", name);
    json.Key("result").BeginArray().Bool(result.created).Bool(result.alreadyExisted).EndArray();
    channel_.Write(json.Text());
    return result;
}

EventId ThreadsLayer::NewEvent(bool manualReset, bool initiallySet) {
    const EventId result = inner_.NewEvent(manualReset, initiallySet);
    channel_.Write(WithResult(Call("Threads", "NewEvent", manualReset, initiallySet), result));
    return result;
}

void ThreadsLayer::SignalEvent(EventId event) {
    inner_.SignalEvent(event);
    channel_.Write(Call("Threads", "SignalEvent", event).Text());
}

platform::WaitResult ThreadsLayer::WaitEvent(EventId event, std::uint32_t timeoutMilliseconds) {
    const platform::WaitResult result = inner_.WaitEvent(event, timeoutMilliseconds);
    channel_.Poll("WaitEvent", WithResult(Call("Threads", "WaitEvent", event, timeoutMilliseconds), result));
    return result;
}

void ThreadsLayer::CloseEvent(EventId event) {
    inner_.CloseEvent(event);
    channel_.Write(Call("Threads", "CloseEvent", event).Text());
}

TimerId ThreadsLayer::StartTimer(std::uint32_t dueMilliseconds, std::uint32_t periodMilliseconds,
                                 std::function<void()> tick) {
    // Every tick runs as the timer's logical thread, whichever pool thread it is on.
    const std::uint32_t id = channel_.NewThreadId();
    Json start = Call("Threads", "StartTimer", dueMilliseconds, periodMilliseconds);
    start.Key("thread").Unsigned(id);
    channel_.Write(start.Text());
    const TimerId result = inner_.StartTimer(
        dueMilliseconds, periodMilliseconds,
        [id, command = Channel::CurrentCommand(), tick = std::move(tick)] { Channel::RunAs(id, command, tick); });
    Json done;
    done.Key("kind").String("started").Key("thread").Unsigned(id).Key("result").Unsigned(result);
    channel_.Write(done.Text());
    return result;
}

void ThreadsLayer::StopTimer(TimerId timer) {
    inner_.StopTimer(timer);
    channel_.Write(Call("Threads", "StopTimer", timer).Text());
}

// ---- Desktop -----------------------------------------------------------------

// The link window's procedure: each message as it arrives, then the answer.
class DesktopLayer::ProcedureLayer final : public platform::WindowProcedure {
public:
    ProcedureLayer(platform::WindowProcedure& inner, Channel& channel) : inner_(inner), channel_(channel) {}

    MessageResult OnMessage(WindowId window, std::uint32_t message, WParam wParam, LParam lParam,
                            const platform::CopyData* copyData) override {
        Json json;
        json.Key("kind").String("message").Key("args").BeginArray();
        json.Number(window).Number(message).Number(wParam).Number(lParam).EndArray();
        if (copyData != nullptr) json.Key("copyKind").Number(copyData->kind).Key("bytes").Hex(copyData->bytes);
        channel_.Write(json.Text());
        const MessageResult result = inner_.OnMessage(window, message, wParam, lParam, copyData);
        Json answer;
        answer.Key("kind").String("answer").Key("message").Number(message).Key("result").Number(result);
        channel_.Write(answer.Text());
        return result;
    }

private:
    platform::WindowProcedure& inner_;
    Channel& channel_;
};

DesktopLayer::DesktopLayer(platform::Desktop& inner, Channel& channel) : inner_(inner), channel_(channel) {}
DesktopLayer::~DesktopLayer() = default;

std::int32_t DesktopLayer::ShowMessageBox(WindowId owner, std::string_view text, std::string_view caption,
                                          std::uint32_t style) {
    const std::int32_t result = inner_.ShowMessageBox(owner, text, caption, style);
    channel_.Write(WithResult(Call("Desktop", "ShowMessageBox", owner, text, caption, style), result));
    return result;
}

void DesktopLayer::EnumerateWindows(const std::function<bool(WindowId)>& visit) {
    // The windows in the order the system gave them, up to the one that stopped the walk.
    std::vector<WindowId> visited;
    inner_.EnumerateWindows([&](WindowId window) {
        visited.push_back(window);
        return visit(window);
    });
    Json json = Call("Desktop", "EnumerateWindows");
    json.Key("visited").BeginArray();
    for (const WindowId window : visited) json.Number(window);
    json.EndArray();
    channel_.Write(json.Text());
}

bool DesktopLayer::IsWindowVisible(WindowId window) {
    const bool result = inner_.IsWindowVisible(window);
    channel_.Write(WithResult(Call("Desktop", "IsWindowVisible", window), result));
    return result;
}

std::optional<std::string> DesktopLayer::ClassName(WindowId window, std::size_t maxChars) {
    auto result = inner_.ClassName(window, maxChars);
    channel_.Write(WithResult(Call("Desktop", "ClassName", window, maxChars), result));
    return result;
}

std::optional<std::string> DesktopLayer::WindowTitle(WindowId window, std::size_t maxChars) {
    auto result = inner_.WindowTitle(window, maxChars);
    channel_.Write(WithResult(Call("Desktop", "WindowTitle", window, maxChars), result));
    return result;
}

WindowId DesktopLayer::FindTopLevelWindow(std::string_view className, std::string_view title) {
    const WindowId result = inner_.FindTopLevelWindow(className, title);
    channel_.Write(WithResult(Call("Desktop", "FindTopLevelWindow", className, title), result));
    return result;
}

ProcessId DesktopLayer::WindowProcess(WindowId window) {
    const ProcessId result = inner_.WindowProcess(window);
    channel_.Write(WithResult(Call("Desktop", "WindowProcess", window), result));
    return result;
}

bool DesktopLayer::RegisterWindowClass(const platform::WindowClassDesc& desc, platform::WindowProcedure& procedure) {
    procedures_.push_back(std::make_unique<ProcedureLayer>(procedure, channel_));
    const bool result = inner_.RegisterWindowClass(desc, *procedures_.back());
    channel_.Write(WithResult(
        Call("Desktop", "RegisterWindowClass", desc.className, desc.classStyle, desc.cursorResource), result));
    return result;
}

WindowId DesktopLayer::MakeWindow(const platform::WindowDesc& desc) {
    const WindowId result = inner_.MakeWindow(desc);
    channel_.Write(WithResult(Call("Desktop", "MakeWindow", desc.exStyle, desc.className, desc.title, desc.style,
                                   desc.x, desc.y, desc.width, desc.height),
                              result));
    return result;
}

void DesktopLayer::DestroyWindow(WindowId window) {
    inner_.DestroyWindow(window);
    channel_.Write(Call("Desktop", "DestroyWindow", window).Text());
}

MessageResult DesktopLayer::DefaultProcedure(WindowId window, std::uint32_t message, WParam wParam, LParam lParam) {
    const MessageResult result = inner_.DefaultProcedure(window, message, wParam, lParam);
    channel_.Write(WithResult(Call("Desktop", "DefaultProcedure", window, message, wParam, lParam), result));
    return result;
}

bool DesktopLayer::SetLayeredColourKey(WindowId window, std::uint32_t colourKey) {
    const bool result = inner_.SetLayeredColourKey(window, colourKey);
    channel_.Write(WithResult(Call("Desktop", "SetLayeredColourKey", window, colourKey), result));
    return result;
}

bool DesktopLayer::AllowMessage(WindowId window, std::uint32_t message) {
    const bool result = inner_.AllowMessage(window, message);
    channel_.Write(WithResult(Call("Desktop", "AllowMessage", window, message), result));
    return result;
}

bool DesktopLayer::HasMessage(WindowId window) {
    const bool result = inner_.HasMessage(window);
    channel_.Poll("HasMessage", WithResult(Call("Desktop", "HasMessage", window), result));
    return result;
}

std::int32_t DesktopLayer::GetAndDispatchMessage() {
    const std::int32_t result = inner_.GetAndDispatchMessage();
    channel_.Write(WithResult(Call("Desktop", "GetAndDispatchMessage"), result));
    return result;
}

platform::Wake DesktopLayer::WaitForMessageOrEvent(EventId event, std::uint32_t timeoutMilliseconds) {
    const platform::Wake result = inner_.WaitForMessageOrEvent(event, timeoutMilliseconds);
    channel_.Poll("WaitForMessageOrEvent",
                  WithResult(Call("Desktop", "WaitForMessageOrEvent", event, timeoutMilliseconds), result));
    return result;
}

bool DesktopLayer::Post(WindowId window, std::uint32_t message, WParam wParam, LParam lParam) {
    const bool result = inner_.Post(window, message, wParam, lParam);
    channel_.Write(WithResult(Call("Desktop", "Post", window, message, wParam, lParam), result));
    return result;
}

std::optional<MessageResult> DesktopLayer::SendCopyDataTimeout(WindowId to, WindowId from, std::uint64_t kind,
                                                               std::span<const std::uint8_t> bytes,
                                                               std::uint32_t timeoutMilliseconds) {
    const auto result = inner_.SendCopyDataTimeout(to, from, kind, bytes, timeoutMilliseconds);
    channel_.Write(
        WithResult(Call("Desktop", "SendCopyDataTimeout", to, from, kind, bytes, timeoutMilliseconds), result));
    return result;
}

AtomId DesktopLayer::AddGlobalAtom(std::string_view text) {
    const AtomId result = inner_.AddGlobalAtom(text);
    channel_.Write(WithResult(Call("Desktop", "AddGlobalAtom", text), result));
    return result;
}

std::optional<std::string> DesktopLayer::AtomText(AtomId atom, std::size_t maxChars) {
    auto result = inner_.AtomText(atom, maxChars);
    channel_.Write(WithResult(Call("Desktop", "AtomText", atom, maxChars), result));
    return result;
}

std::string DesktopLayer::ProgramString(std::uint32_t id, std::size_t maxChars) {
    std::string result = inner_.ProgramString(id, maxChars);
    channel_.Write(WithResult(Call("Desktop", "ProgramString", id, maxChars), std::string_view(result)));
    return result;
}

std::int16_t DesktopLayer::KeyState(std::uint8_t virtualKey) {
    const std::int16_t result = inner_.KeyState(virtualKey);
    {
        const std::lock_guard<std::mutex> lock(keysMutex_);
        if (std::exchange(keys_[virtualKey], result) == result) return result;
    }
    channel_.Write(WithResult(Call("Desktop", "KeyState", virtualKey), result));
    return result;
}

platform::KeyStates DesktopLayer::AllKeyStates() {
    const platform::KeyStates result = inner_.AllKeyStates();
    Json json = Call("Desktop", "AllKeyStates");
    json.Key("changes").BeginArray();
    bool changed = false;
    {
        const std::lock_guard<std::mutex> lock(keysMutex_);
        for (std::size_t key = 0; key < result.size(); ++key) {
            if (keys_[key] == result[key]) continue;
            keys_[key] = result[key];
            json.BeginArray().Unsigned(key).Int(result[key]).EndArray();
            changed = true;
        }
    }
    if (changed) channel_.Write(json.EndArray().Text());
    return result;
}

std::uint32_t DesktopLayer::ScanCode(std::uint8_t virtualKey) {
    const std::uint32_t result = inner_.ScanCode(virtualKey);
    channel_.Write(WithResult(Call("Desktop", "ScanCode", virtualKey), result));
    return result;
}

void DesktopLayer::SendKeyEvent(std::uint8_t virtualKey, std::uint8_t scanCode, std::uint32_t flags) {
    inner_.SendKeyEvent(virtualKey, scanCode, flags);
    channel_.Write(Call("Desktop", "SendKeyEvent", virtualKey, scanCode, flags).Text());
}

void DesktopLayer::PlaceTopmost(WindowId window, std::int32_t x, std::int32_t y, std::int32_t width,
                                std::int32_t height) {
    inner_.PlaceTopmost(window, x, y, width, height);
    channel_.Write(Call("Desktop", "PlaceTopmost", window, x, y, width, height).Text());
}

void DesktopLayer::DrawOverlayText(WindowId window, std::string_view text) {
    inner_.DrawOverlayText(window, text);
    channel_.Write(Call("Desktop", "DrawOverlayText", window, text).Text());
}

void DesktopLayer::PaintBlack(WindowId window) {
    inner_.PaintBlack(window);
    channel_.Write(Call("Desktop", "PaintBlack", window).Text());
}

void DesktopLayer::HideWindow(WindowId window) {
    inner_.HideWindow(window);
    channel_.Write(Call("Desktop", "HideWindow", window).Text());
}

void DesktopLayer::UpdateWindow(WindowId window) {
    inner_.UpdateWindow(window);
    channel_.Write(Call("Desktop", "UpdateWindow", window).Text());
}

platform::Rect DesktopLayer::ScreenRect() {
    const platform::Rect result = inner_.ScreenRect();
    Json json = Call("Desktop", "ScreenRect");
    json.Key("result");
    RectMembers(json, result);
    channel_.Write(json.Text());
    return result;
}

std::optional<platform::Rect> DesktopLayer::WindowRect(WindowId window) {
    const auto result = inner_.WindowRect(window);
    Json json = Call("Desktop", "WindowRect", window);
    json.Key("result");
    result ? RectMembers(json, *result) : void(json.Null());
    channel_.Write(json.Text());
    return result;
}

WindowId DesktopLayer::ForegroundWindow() {
    const WindowId result = inner_.ForegroundWindow();
    channel_.Write(WithResult(Call("Desktop", "ForegroundWindow"), result));
    return result;
}

bool DesktopLayer::SetForegroundWindow(WindowId window) {
    const bool result = inner_.SetForegroundWindow(window);
    channel_.Write(WithResult(Call("Desktop", "SetForegroundWindow", window), result));
    return result;
}

// ---- ProcessMemory -----------------------------------------------------------

ProcessHandle MemoryLayer::Open(ProcessId process, std::uint32_t access) {
    const ProcessHandle result = inner_.Open(process, access);
    channel_.Write(WithResult(Call("ProcessMemory", "Open", process, access), result));
    return result;
}

void MemoryLayer::Close(ProcessHandle process) {
    inner_.Close(process);
    channel_.Write(Call("ProcessMemory", "Close", process).Text());
}

bool MemoryLayer::EnableDebugPrivilege(ProcessHandle process) {
    const bool result = inner_.EnableDebugPrivilege(process);
    channel_.Write(WithResult(Call("ProcessMemory", "EnableDebugPrivilege", process), result));
    return result;
}

bool MemoryLayer::Terminate(ProcessId process, std::uint32_t exitCode) {
    const bool result = inner_.Terminate(process, exitCode);
    channel_.Write(WithResult(Call("ProcessMemory", "Terminate", process, exitCode), result));
    return result;
}

std::optional<platform::MemoryRegion> MemoryLayer::QueryRegion(ProcessHandle process, std::uint64_t address) {
    const auto result = inner_.QueryRegion(process, address);
    Json json = Call("ProcessMemory", "QueryRegion", process, address);
    json.Key("result");
    if (result) {
        json.BeginArray()
            .Unsigned(result->base)
            .Unsigned(result->size)
            .Unsigned(result->allocationProtect)
            .Unsigned(result->state)
            .Unsigned(result->protect)
            .Unsigned(result->type)
            .EndArray();
    } else {
        json.Null();
    }
    channel_.Write(json.Text());
    return result;
}

std::optional<std::uint32_t> MemoryLayer::ProtectRegion(ProcessHandle process, std::uint64_t address,
                                                        std::uint64_t size, std::uint32_t protect) {
    const auto result = inner_.ProtectRegion(process, address, size, protect);
    channel_.Write(WithResult(Call("ProcessMemory", "ProtectRegion", process, address, size, protect), result));
    return result;
}

std::size_t MemoryLayer::Read(ProcessHandle process, std::uint64_t address, std::span<std::uint8_t> into) {
    const std::size_t result = inner_.Read(process, address, into);
    Json json = Call("ProcessMemory", "Read", process, address, into.size());
    json.Key("result").Unsigned(result);
    if (into.size() <= kMaxReadBytes) json.Key("bytes").Hex(into.first(std::min(result, into.size())));
    channel_.Write(json.Text());
    return result;
}

// ---- SimConnect --------------------------------------------------------------

std::vector<std::pair<std::size_t, std::span<const std::uint8_t>>> ChangedRuns(std::span<const std::uint8_t> before,
                                                                               std::span<const std::uint8_t> after) {
    std::vector<std::pair<std::size_t, std::span<const std::uint8_t>>> runs;
    const std::size_t size = after.size();
    std::size_t at = 0;
    while (at < size) {
        if (at < before.size() && before[at] == after[at]) {
            ++at;
            continue;
        }
        std::size_t end = at + 1;
        std::size_t same = 0;
        // A run goes on through equal stretches shorter than the join gap.
        for (std::size_t i = end; i < size && same < kJoinGap; ++i) {
            if (i < before.size() && before[i] == after[i]) {
                ++same;
            } else {
                same = 0;
                end = i + 1;
            }
        }
        runs.emplace_back(at, after.subspan(at, end - at));
        at = end;
    }
    return runs;
}

void SimConnectLayer::Received(SIMCONNECT_HANDLE handle, const SIMCONNECT_RECV* data, std::uint32_t size) {
    Json json;
    json.Key("kind").String("received").Key("session").Number(handle).Key("size").Unsigned(size);
    if (data == nullptr) {
        json.Key("bytes").Null();
        channel_.Write(json.Text());
        return;
    }
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(data), size);
    std::uint32_t id = 0;
    if (size >= sizeof(SIMCONNECT_RECV)) std::memcpy(&id, bytes.data() + offsetof(SIMCONNECT_RECV, dwID), 4);
    json.Key("id").Unsigned(id);
    if (id != SIMCONNECT_RECV_ID_CLIENT_DATA || size < kSimConnectDataOffset) {
        json.Key("bytes").Hex(bytes);
        channel_.Write(json.Text());
        return;
    }
    // A client-data area: its header whole, its payload as what changed since
    // the same request's last delivery on this session.
    std::uint32_t request = 0;
    std::memcpy(&request, bytes.data() + offsetof(SIMCONNECT_RECV_CLIENT_DATA, dwRequestID), 4);
    const auto payload = bytes.subspan(kSimConnectDataOffset);
    json.Key("header").Hex(bytes.first(kSimConnectDataOffset)).Key("changes").BeginArray();
    {
        const std::lock_guard<std::mutex> lock(areasMutex_);
        std::vector<std::uint8_t>& last = areas_[{handle, request}];
        for (const auto& [offset, run] : ChangedRuns(last, payload)) {
            json.BeginArray().Unsigned(offset).Hex(run).EndArray();
        }
        last.assign(payload.begin(), payload.end());
    }
    channel_.Write(json.EndArray().Text());
}

namespace {

// The core's procedure and context, carried through our own.
struct DispatchHop {
    SimConnectLayer& layer;
    SIMCONNECT_HANDLE handle;
    SIMCONNECT_DISPATCHPROC dispatch;
    void* context;
    bool received = false;
};

void HopDispatch(SIMCONNECT_RECV* data, std::uint32_t size, void* context) {
    auto& hop = *static_cast<DispatchHop*>(context);
    hop.received = true;
    hop.layer.Received(hop.handle, data, size);
    hop.dispatch(data, size, hop.context);
}

// SetDataOnSimObject and SetClientData: the bytes handed over.
std::span<const std::uint8_t> DataBytes(const void* data, std::uint64_t size) {
    if (data == nullptr) return {};
    return {static_cast<const std::uint8_t*>(data), static_cast<std::size_t>(size)};
}

}  // namespace

SIMCONNECT_HRESULT SimConnectLayer::Open(SIMCONNECT_HANDLE* handle, const char* name, WindowId window,
                                         std::uint32_t userMessage, EventId event, std::uint32_t configIndex) {
    const SIMCONNECT_HRESULT result = inner_.Open(handle, name, window, userMessage, event, configIndex);
    Json json = Call("SimConnect", "Open", name, window, userMessage, event, configIndex);
    json.Key("handle").Number(handle != nullptr ? *handle : nullptr);
    channel_.Write(WithResult(std::move(json), result));
    return result;
}

SIMCONNECT_HRESULT SimConnectLayer::Close(SIMCONNECT_HANDLE handle) {
    {
        // A later session may get the same handle.
        const std::lock_guard<std::mutex> lock(areasMutex_);
        std::erase_if(areas_, [handle](const auto& area) { return area.first.first == handle; });
    }
    const SIMCONNECT_HRESULT result = inner_.Close(handle);
    channel_.Write(WithResult(Call("SimConnect", "Close", handle), result));
    return result;
}

SIMCONNECT_HRESULT SimConnectLayer::CallDispatch(SIMCONNECT_HANDLE handle, SIMCONNECT_DISPATCHPROC dispatch,
                                                 void* context) {
    DispatchHop hop{*this, handle, dispatch, context};
    const SIMCONNECT_HRESULT result = dispatch == nullptr ? inner_.CallDispatch(handle, dispatch, context)
                                                          : inner_.CallDispatch(handle, HopDispatch, &hop);
    // A dispatch that delivered nothing is a poll; one that did is written whole.
    std::string line = WithResult(Call("SimConnect", "CallDispatch", handle), result);
    hop.received ? channel_.Write(line) : channel_.Poll("CallDispatch", line);
    return result;
}

SIMCONNECT_HRESULT SimConnectLayer::GetNextDispatch(SIMCONNECT_HANDLE handle, SIMCONNECT_RECV** data,
                                                    std::uint32_t* size) {
    const SIMCONNECT_HRESULT result = inner_.GetNextDispatch(handle, data, size);
    if (result >= 0 && data != nullptr && size != nullptr) Received(handle, *data, *size);
    std::string line = WithResult(Call("SimConnect", "GetNextDispatch", handle), result);
    result >= 0 ? channel_.Write(line) : channel_.Poll("GetNextDispatch", line);
    return result;
}

SIMCONNECT_HRESULT SimConnectLayer::AddToDataDefinition(SIMCONNECT_HANDLE handle, std::uint32_t defineId,
                                                        const char* datumName, const char* unitsName,
                                                        std::uint32_t datumType, float epsilon, std::uint32_t datumId) {
    const SIMCONNECT_HRESULT result =
        inner_.AddToDataDefinition(handle, defineId, datumName, unitsName, datumType, epsilon, datumId);
    channel_.Write(WithResult(
        Call("SimConnect", "AddToDataDefinition", handle, defineId, datumName, unitsName, datumType, epsilon, datumId),
        result));
    return result;
}

SIMCONNECT_HRESULT SimConnectLayer::ClearDataDefinition(SIMCONNECT_HANDLE handle, std::uint32_t defineId) {
    const SIMCONNECT_HRESULT result = inner_.ClearDataDefinition(handle, defineId);
    channel_.Write(WithResult(Call("SimConnect", "ClearDataDefinition", handle, defineId), result));
    return result;
}

SIMCONNECT_HRESULT SimConnectLayer::RequestDataOnSimObject(SIMCONNECT_HANDLE handle, std::uint32_t requestId,
                                                           std::uint32_t defineId, std::uint32_t objectId,
                                                           std::uint32_t period, std::uint32_t flags,
                                                           std::uint32_t origin, std::uint32_t interval,
                                                           std::uint32_t limit) {
    const SIMCONNECT_HRESULT result =
        inner_.RequestDataOnSimObject(handle, requestId, defineId, objectId, period, flags, origin, interval, limit);
    channel_.Write(WithResult(Call("SimConnect", "RequestDataOnSimObject", handle, requestId, defineId, objectId,
                                   period, flags, origin, interval, limit),
                              result));
    return result;
}

SIMCONNECT_HRESULT SimConnectLayer::RequestDataOnSimObjectType(SIMCONNECT_HANDLE handle, std::uint32_t requestId,
                                                               std::uint32_t defineId, std::uint32_t radiusMeters,
                                                               std::uint32_t objectType) {
    const SIMCONNECT_HRESULT result =
        inner_.RequestDataOnSimObjectType(handle, requestId, defineId, radiusMeters, objectType);
    channel_.Write(WithResult(
        Call("SimConnect", "RequestDataOnSimObjectType", handle, requestId, defineId, radiusMeters, objectType),
        result));
    return result;
}

SIMCONNECT_HRESULT SimConnectLayer::SetDataOnSimObject(SIMCONNECT_HANDLE handle, std::uint32_t defineId,
                                                       std::uint32_t objectId, std::uint32_t flags,
                                                       std::uint32_t arrayCount, std::uint32_t unitSize, void* data) {
    // Read before the call: the receiver may not change them, but nothing after it needs them.
    Json json = Call("SimConnect", "SetDataOnSimObject", handle, defineId, objectId, flags, arrayCount, unitSize,
                     DataBytes(data, std::uint64_t{unitSize} * std::max<std::uint32_t>(arrayCount, 1)));
    const SIMCONNECT_HRESULT result =
        inner_.SetDataOnSimObject(handle, defineId, objectId, flags, arrayCount, unitSize, data);
    channel_.Write(WithResult(std::move(json), result));
    return result;
}

SIMCONNECT_HRESULT SimConnectLayer::SubscribeToSystemEvent(SIMCONNECT_HANDLE handle, std::uint32_t eventId,
                                                           const char* systemEventName) {
    const SIMCONNECT_HRESULT result = inner_.SubscribeToSystemEvent(handle, eventId, systemEventName);
    channel_.Write(WithResult(Call("SimConnect", "SubscribeToSystemEvent", handle, eventId, systemEventName), result));
    return result;
}

SIMCONNECT_HRESULT SimConnectLayer::UnsubscribeFromSystemEvent(SIMCONNECT_HANDLE handle, std::uint32_t eventId) {
    const SIMCONNECT_HRESULT result = inner_.UnsubscribeFromSystemEvent(handle, eventId);
    channel_.Write(WithResult(Call("SimConnect", "UnsubscribeFromSystemEvent", handle, eventId), result));
    return result;
}

SIMCONNECT_HRESULT SimConnectLayer::MapClientEventToSimEvent(SIMCONNECT_HANDLE handle, std::uint32_t eventId,
                                                             const char* eventName) {
    const SIMCONNECT_HRESULT result = inner_.MapClientEventToSimEvent(handle, eventId, eventName);
    channel_.Write(WithResult(Call("SimConnect", "MapClientEventToSimEvent", handle, eventId, eventName), result));
    return result;
}

SIMCONNECT_HRESULT SimConnectLayer::AddClientEventToNotificationGroup(SIMCONNECT_HANDLE handle, std::uint32_t groupId,
                                                                      std::uint32_t eventId, std::int32_t maskable) {
    const SIMCONNECT_HRESULT result = inner_.AddClientEventToNotificationGroup(handle, groupId, eventId, maskable);
    channel_.Write(WithResult(
        Call("SimConnect", "AddClientEventToNotificationGroup", handle, groupId, eventId, maskable), result));
    return result;
}

SIMCONNECT_HRESULT SimConnectLayer::SetNotificationGroupPriority(SIMCONNECT_HANDLE handle, std::uint32_t groupId,
                                                                 std::uint32_t priority) {
    const SIMCONNECT_HRESULT result = inner_.SetNotificationGroupPriority(handle, groupId, priority);
    channel_.Write(WithResult(Call("SimConnect", "SetNotificationGroupPriority", handle, groupId, priority), result));
    return result;
}

SIMCONNECT_HRESULT SimConnectLayer::TransmitClientEvent(SIMCONNECT_HANDLE handle, std::uint32_t objectId,
                                                        std::uint32_t eventId, std::uint32_t data,
                                                        std::uint32_t groupId, std::uint32_t flags) {
    const SIMCONNECT_HRESULT result = inner_.TransmitClientEvent(handle, objectId, eventId, data, groupId, flags);
    channel_.Write(
        WithResult(Call("SimConnect", "TransmitClientEvent", handle, objectId, eventId, data, groupId, flags), result));
    return result;
}

SIMCONNECT_HRESULT SimConnectLayer::FlightPlanLoad(SIMCONNECT_HANDLE handle, const char* fileName) {
    const SIMCONNECT_HRESULT result = inner_.FlightPlanLoad(handle, fileName);
    channel_.Write(WithResult(Call("SimConnect", "FlightPlanLoad", handle, fileName), result));
    return result;
}

SIMCONNECT_HRESULT SimConnectLayer::RetrieveString(SIMCONNECT_RECV* data, std::uint32_t size, void* stringV,
                                                   char** text, std::uint32_t* textSize) {
    const SIMCONNECT_HRESULT result = inner_.RetrieveString(data, size, stringV, text, textSize);
    // Where the record and the string lie means nothing in a replay; what was read does.
    Json json = Call("SimConnect", "RetrieveString", size);
    if (result >= 0 && text != nullptr && *text != nullptr && textSize != nullptr) {
        json.Key("text").String(std::string_view(*text, strnlen(*text, *textSize)));
    }
    channel_.Write(WithResult(std::move(json), result));
    return result;
}

SIMCONNECT_HRESULT SimConnectLayer::MapClientDataNameToID(SIMCONNECT_HANDLE handle, const char* name,
                                                          std::uint32_t clientDataId) {
    const SIMCONNECT_HRESULT result = inner_.MapClientDataNameToID(handle, name, clientDataId);
    channel_.Write(WithResult(Call("SimConnect", "MapClientDataNameToID", handle, name, clientDataId), result));
    return result;
}

SIMCONNECT_HRESULT SimConnectLayer::CreateClientData(SIMCONNECT_HANDLE handle, std::uint32_t clientDataId,
                                                     std::uint32_t size, std::uint32_t flags) {
    const SIMCONNECT_HRESULT result = inner_.CreateClientData(handle, clientDataId, size, flags);
    channel_.Write(WithResult(Call("SimConnect", "CreateClientData", handle, clientDataId, size, flags), result));
    return result;
}

SIMCONNECT_HRESULT SimConnectLayer::AddToClientDataDefinition(SIMCONNECT_HANDLE handle, std::uint32_t defineId,
                                                              std::uint32_t offset, std::uint32_t sizeOrType,
                                                              float epsilon, std::uint32_t datumId) {
    const SIMCONNECT_HRESULT result =
        inner_.AddToClientDataDefinition(handle, defineId, offset, sizeOrType, epsilon, datumId);
    channel_.Write(WithResult(
        Call("SimConnect", "AddToClientDataDefinition", handle, defineId, offset, sizeOrType, epsilon, datumId),
        result));
    return result;
}

SIMCONNECT_HRESULT SimConnectLayer::ClearClientDataDefinition(SIMCONNECT_HANDLE handle, std::uint32_t defineId) {
    const SIMCONNECT_HRESULT result = inner_.ClearClientDataDefinition(handle, defineId);
    channel_.Write(WithResult(Call("SimConnect", "ClearClientDataDefinition", handle, defineId), result));
    return result;
}

SIMCONNECT_HRESULT SimConnectLayer::RequestClientData(SIMCONNECT_HANDLE handle, std::uint32_t clientDataId,
                                                      std::uint32_t requestId, std::uint32_t defineId,
                                                      std::uint32_t period, std::uint32_t flags, std::uint32_t origin,
                                                      std::uint32_t interval, std::uint32_t limit) {
    const SIMCONNECT_HRESULT result =
        inner_.RequestClientData(handle, clientDataId, requestId, defineId, period, flags, origin, interval, limit);
    {
        // A request made anew starts its area over: the next delivery is written whole.
        const std::lock_guard<std::mutex> lock(areasMutex_);
        areas_.erase({handle, requestId});
    }
    channel_.Write(WithResult(Call("SimConnect", "RequestClientData", handle, clientDataId, requestId, defineId, period,
                                   flags, origin, interval, limit),
                              result));
    return result;
}

SIMCONNECT_HRESULT SimConnectLayer::SetClientData(SIMCONNECT_HANDLE handle, std::uint32_t clientDataId,
                                                  std::uint32_t defineId, std::uint32_t flags, std::uint32_t reserved,
                                                  std::uint32_t unitSize, void* data) {
    Json json = Call("SimConnect", "SetClientData", handle, clientDataId, defineId, flags, reserved, unitSize,
                     DataBytes(data, unitSize));
    const SIMCONNECT_HRESULT result =
        inner_.SetClientData(handle, clientDataId, defineId, flags, reserved, unitSize, data);
    channel_.Write(WithResult(std::move(json), result));
    return result;
}

SIMCONNECT_HRESULT SimConnectLayer::GetLastSentPacketID(SIMCONNECT_HANDLE handle, std::uint32_t* sendId) {
    const SIMCONNECT_HRESULT result = inner_.GetLastSentPacketID(handle, sendId);
    Json json = Call("SimConnect", "GetLastSentPacketID", handle);
    if (result >= 0 && sendId != nullptr) json.Key("sendId").Unsigned(*sendId);
    channel_.Write(WithResult(std::move(json), result));
    return result;
}

}  // namespace tarvo::recorder

// The recording layers: one per port, each implementing the port's interface,
// forwarding every call unchanged to the outside port and writing it (name,
// arguments, result) to the channel. Files and Sound pass through unrecorded.
#pragma once

#include "platform/Ports.h"
#include "recorder/Channel.h"

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace tarvo::recorder {

class ClockLayer final : public platform::Clock {
public:
    ClockLayer(platform::Clock& inner, Channel& channel) : inner_(inner), channel_(channel) {}
    std::uint32_t TickCount() override;
    void Sleep(std::uint32_t milliseconds) override;

private:
    platform::Clock& inner_;
    Channel& channel_;
};

class ThreadsLayer final : public platform::Threads {
public:
    ThreadsLayer(platform::Threads& inner, Channel& channel) : inner_(inner), channel_(channel) {}
    bool Start(std::function<void()> body, platform::ThreadPriority priority) override;
    void SetCurrentThreadPriority(platform::ThreadPriority priority) override;
    void SetProcessPriorityClass(std::uint32_t priorityClass) override;
    platform::NamedMutexResult CreateNamedMutex(std::string_view name) override;
    EventId NewEvent(bool manualReset, bool initiallySet) override;
    void SignalEvent(EventId event) override;
    platform::WaitResult WaitEvent(EventId event, std::uint32_t timeoutMilliseconds) override;
    void CloseEvent(EventId event) override;
    TimerId StartTimer(std::uint32_t dueMilliseconds, std::uint32_t periodMilliseconds,
                       std::function<void()> tick) override;
    void StopTimer(TimerId timer) override;

private:
    platform::Threads& inner_;
    Channel& channel_;
};

class DesktopLayer final : public platform::Desktop {
public:
    DesktopLayer(platform::Desktop& inner, Channel& channel);
    ~DesktopLayer() override;

    std::int32_t ShowMessageBox(WindowId owner, std::string_view text, std::string_view caption,
                                std::uint32_t style) override;
    void EnumerateWindows(const std::function<bool(WindowId)>& visit) override;
    bool IsWindowVisible(WindowId window) override;
    std::optional<std::string> ClassName(WindowId window, std::size_t maxChars) override;
    std::optional<std::string> WindowTitle(WindowId window, std::size_t maxChars) override;
    WindowId FindTopLevelWindow(std::string_view className, std::string_view title) override;
    ProcessId WindowProcess(WindowId window) override;
    bool RegisterWindowClass(const platform::WindowClassDesc& desc, platform::WindowProcedure& procedure) override;
    WindowId MakeWindow(const platform::WindowDesc& desc) override;
    void DestroyWindow(WindowId window) override;
    MessageResult DefaultProcedure(WindowId window, std::uint32_t message, WParam wParam, LParam lParam) override;
    bool SetLayeredColourKey(WindowId window, std::uint32_t colourKey) override;
    bool AllowMessage(WindowId window, std::uint32_t message) override;
    bool HasMessage(WindowId window) override;
    std::int32_t GetAndDispatchMessage() override;
    platform::Wake WaitForMessageOrEvent(EventId event, std::uint32_t timeoutMilliseconds) override;
    bool Post(WindowId window, std::uint32_t message, WParam wParam, LParam lParam) override;
    std::optional<MessageResult> SendCopyDataTimeout(WindowId to, WindowId from, std::uint64_t kind,
                                                     std::span<const std::uint8_t> bytes,
                                                     std::uint32_t timeoutMilliseconds) override;
    AtomId AddGlobalAtom(std::string_view text) override;
    std::optional<std::string> AtomText(AtomId atom, std::size_t maxChars) override;
    std::string ProgramString(std::uint32_t id, std::size_t maxChars) override;
    std::int16_t KeyState(std::uint8_t virtualKey) override;
    platform::KeyStates AllKeyStates() override;
    std::uint32_t ScanCode(std::uint8_t virtualKey) override;
    void SendKeyEvent(std::uint8_t virtualKey, std::uint8_t scanCode, std::uint32_t flags) override;
    void PlaceTopmost(WindowId window, std::int32_t x, std::int32_t y, std::int32_t width,
                      std::int32_t height) override;
    void DrawOverlayText(WindowId window, std::string_view text) override;
    void PaintBlack(WindowId window) override;
    void HideWindow(WindowId window) override;
    void UpdateWindow(WindowId window) override;
    platform::Rect ScreenRect() override;
    std::optional<platform::Rect> WindowRect(WindowId window) override;
    WindowId ForegroundWindow() override;
    bool SetForegroundWindow(WindowId window) override;

private:
    class ProcedureLayer;

    platform::Desktop& inner_;
    Channel& channel_;
    // Kept as long as the layer: the system may call a procedure until the end.
    std::vector<std::unique_ptr<ProcedureLayer>> procedures_;
    // The keyboard as last read; a read is written only where it differs.
    std::mutex keysMutex_;
    platform::KeyStates keys_{};
};

class MemoryLayer final : public platform::ProcessMemory {
public:
    MemoryLayer(platform::ProcessMemory& inner, Channel& channel) : inner_(inner), channel_(channel) {}
    ProcessHandle Open(ProcessId process, std::uint32_t access) override;
    void Close(ProcessHandle process) override;
    bool EnableDebugPrivilege(ProcessHandle process) override;
    bool Terminate(ProcessId process, std::uint32_t exitCode) override;
    std::optional<platform::MemoryRegion> QueryRegion(ProcessHandle process, std::uint64_t address) override;
    std::optional<std::uint32_t> ProtectRegion(ProcessHandle process, std::uint64_t address, std::uint64_t size,
                                               std::uint32_t protect) override;
    std::size_t Read(ProcessHandle process, std::uint64_t address, std::span<std::uint8_t> into) override;

private:
    platform::ProcessMemory& inner_;
    Channel& channel_;
};

class SimConnectLayer final : public platform::SimConnect {
public:
    SimConnectLayer(platform::SimConnect& inner, Channel& channel) : inner_(inner), channel_(channel) {}

    TARVO_SIMCONNECT_OVERRIDES

    // Writes a record a dispatch delivered on the session.
    void Received(SIMCONNECT_HANDLE handle, const SIMCONNECT_RECV* data, std::uint32_t size);

private:
    platform::SimConnect& inner_;
    Channel& channel_;
    // Each client-data request's last payload, by session and request, so a
    // delivery is written as the bytes that changed since.
    std::mutex areasMutex_;
    std::map<std::pair<SIMCONNECT_HANDLE, std::uint32_t>, std::vector<std::uint8_t>> areas_;
};

// Every layer over one set of outside ports.
class Layers {
public:
    Layers(const platform::Ports& outside, Channel& channel)
        : clock_(outside.clock, channel),
          threads_(outside.threads, channel),
          desktop_(outside.desktop, channel),
          memory_(outside.memory, channel),
          simConnect_(outside.simConnect, channel),
          ports_{clock_, threads_, desktop_, outside.files, memory_, outside.sound, simConnect_} {}

    const platform::Ports& Ports() const { return ports_; }

private:
    ClockLayer clock_;
    ThreadsLayer threads_;
    DesktopLayer desktop_;
    MemoryLayer memory_;
    SimConnectLayer simConnect_;
    platform::Ports ports_;
};

// The changed runs between two payloads of one size: (offset, bytes), runs
// closer than a few bytes joined.
std::vector<std::pair<std::size_t, std::span<const std::uint8_t>>> ChangedRuns(std::span<const std::uint8_t> before,
                                                                               std::span<const std::uint8_t> after);

}  // namespace tarvo::recorder

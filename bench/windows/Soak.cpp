// A long flight compressed into minutes: the real exe against the stand-ins
// for as long as asked, first cruising (frames at 60 a second, the crew
// stand-in polling the snapshot every 250 ms, nothing else), then busy
// (commands from every adapter's table, single-value queries, an aircraft
// change every round, ATC menu reads and choices, notices, the position line
// switched by Shift+Z). This program is the crew app's other half: it sends
// the crew app's messages itself, each with SendMessageTimeout, and times them.
//
//   tarvo_soak.exe [--minutes M] [--round SECONDS] [--folder NAME] [--only AIRCRAFT] [--record]
//
// --record puts the flight recorder's marker in the crew app's folder before
// the server starts (and takes it away at the end), so the run records; the
// outside measures the recording's files there.
//
// Before the server starts, each probe of this program is checked against
// tarvo_leaker.exe, which leaks on purpose. Lines on stdout are for
// scripts/soak, which samples the server from outside (/proc under Wine) and
// prints the table; everything else goes to stderr:
//
//   mark NAME                 a moment to sample from outside (this program waits a moment after it)
//   unsettled NAME            the next mark's threads were still changing after a minute
//   handle-kinds KIND=N ...   after each mark's sample: the server's handles by kind of object
//   sample SECONDS handles=N threads=N ws=MIB gdi=N user=N log=BYTES
//                             the server, every 5 s and at each mark (handles from the
//                             system's handle list; ws: its working set)
//   probe NAME before=A after=B expected=E result=RESULT
//   kind NAME sent=N answered=N timedout=N longest=MS over=MS wait=MS what=TEXT
//                             over: the most a send took beyond what the protocol makes
//                             it wait (wait), and which send that was (what)
//   slow KIND took=MS wait=MS what=TEXT   the sends of a kind most beyond their wait
//   keys typed-seen=yes|no    whether the server's keyboard watcher saw a typed Delete
//   count SECONDS N NAME      events (commands, polls, selections, ...) over so many seconds
//   phase cruise|busy SECONDS
//   liveness ok | liveness failed: WHY
//
// The exit code is the liveness verdict alone (no hang, every message
// answered, an orderly end, nothing lost): the bounds on memory, handles and
// threads are measurements, which scripts/soak applies.
#include "Harness.h"
#include "wire/PipeIo.h"

#include <psapi.h>
#include <tlhelp32.h>
#include <winternl.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace tarvo;

// ---- Output -------------------------------------------------------------------

void Out(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vfprintf(stdout, format, args);
    va_end(args);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void Note(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::fputs("soak: ", stderr);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

ULONGLONG Now() {
    return ::GetTickCount64();
}

double Milliseconds(LONGLONG ticks) {
    static const double perMillisecond = [] {
        LARGE_INTEGER frequency;
        ::QueryPerformanceFrequency(&frequency);
        return static_cast<double>(frequency.QuadPart) / 1000.0;
    }();
    return static_cast<double>(ticks) / perMillisecond;
}

LONGLONG Ticks() {
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    return now.QuadPart;
}

// ---- Probes -------------------------------------------------------------------

// What the system says about one process, from NtQuerySystemInformation
// (SystemProcessInformation): Wine fills it from its server's own records.
struct SystemFigures {
    double handles = 0;
    double threads = 0;
    double workingSetMiB = 0;
    double privateMiB = 0;
    double processorSeconds = 0;
};

std::optional<SystemFigures> FiguresOf(DWORD processId) {
    using Query = NTSTATUS(WINAPI*)(SYSTEM_INFORMATION_CLASS, void*, ULONG, ULONG*);
    static const auto query = reinterpret_cast<Query>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
    if (query == nullptr) return std::nullopt;
    std::vector<unsigned char> buffer(1 << 18);
    ULONG needed = 0;
    NTSTATUS status;
    while ((status = query(SystemProcessInformation, buffer.data(), static_cast<ULONG>(buffer.size()), &needed)) ==
           static_cast<NTSTATUS>(0xC0000004L)) {  // STATUS_INFO_LENGTH_MISMATCH
        buffer.resize(std::max<std::size_t>(buffer.size() * 2, needed + 4096));
    }
    if (status < 0) return std::nullopt;
    for (std::size_t at = 0;;) {
        const auto* process = reinterpret_cast<const SYSTEM_PROCESS_INFORMATION*>(buffer.data() + at);
        if (reinterpret_cast<ULONG_PTR>(process->UniqueProcessId) == processId) {
            constexpr double kMiB = 1 << 20;
            return SystemFigures{static_cast<double>(process->HandleCount),
                                 static_cast<double>(process->NumberOfThreads),
                                 static_cast<double>(process->VirtualMemoryCounters.WorkingSetSize) / kMiB,
                                 static_cast<double>(process->PrivatePageCount) / kMiB,
                                 static_cast<double>(process->UserTime.QuadPart + process->KernelTime.QuadPart) / 1e7};
        }
        if (process->NextEntryOffset == 0) return std::nullopt;
        at += process->NextEntryOffset;
    }
}

// The names of the kinds of object, by the index the handle list gives them.
const std::vector<std::string>& ObjectTypeNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> found;
        using Query = NTSTATUS(WINAPI*)(HANDLE, ULONG, void*, ULONG, ULONG*);
        const auto query = reinterpret_cast<Query>(
            reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("ntdll.dll"), "NtQueryObject")));
        constexpr ULONG kObjectTypesInformation = 3;
        std::vector<unsigned char> buffer(1 << 16);
        ULONG needed = 0;
        if (query == nullptr ||
            query(nullptr, kObjectTypesInformation, buffer.data(), static_cast<ULONG>(buffer.size()), &needed) < 0) {
            return found;
        }
        // A count, then each type's record, its name right behind it, aligned.
        const ULONG count = *reinterpret_cast<const ULONG*>(buffer.data());
        const unsigned char* at = buffer.data() + sizeof(void*);
        const unsigned char* end = buffer.data() + buffer.size();
        for (ULONG i = 0; i < count && at + sizeof(UNICODE_STRING) <= end; ++i) {
            const auto* name = reinterpret_cast<const UNICODE_STRING*>(at);
            const auto* text = reinterpret_cast<const unsigned char*>(name->Buffer);
            if (text < at || text + name->MaximumLength > end) break;
            std::string ascii;
            for (USHORT c = 0; c < name->Length / 2; ++c) ascii += static_cast<char>(name->Buffer[c] & 0x7F);
            found.push_back(ascii);
            at = text + ((name->MaximumLength + sizeof(void*) - 1) & ~(sizeof(void*) - 1));
        }
        return found;
    }();
    return names;
}

// The handles a process holds, counted in the system's list of every handle
// (SystemHandleInformation), in all and by kind of object. Under Wine the
// per-process HandleCount above is the size of the process's handle table,
// which grows by doubling, not the handles in it.
double HandlesInUse(DWORD processId, std::map<std::string, int>* byKind = nullptr) {
    struct HandleEntry {
        ULONG ownerProcessId;
        BYTE objectType;
        BYTE flags;
        USHORT value;
        PVOID object;
        ULONG access;
    };
    struct HandleList {
        ULONG count;
        HandleEntry entries[1];
    };
    using Query = NTSTATUS(WINAPI*)(ULONG, void*, ULONG, ULONG*);
    static const auto query = reinterpret_cast<Query>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
    constexpr ULONG kSystemHandleInformation = 16;
    if (query == nullptr) return -1;
    std::vector<unsigned char> buffer(1 << 20);
    ULONG needed = 0;
    NTSTATUS status;
    while ((status = query(kSystemHandleInformation, buffer.data(), static_cast<ULONG>(buffer.size()), &needed)) ==
           static_cast<NTSTATUS>(0xC0000004L)) {  // STATUS_INFO_LENGTH_MISMATCH
        buffer.resize(std::max<std::size_t>(buffer.size() * 2, needed + 4096));
    }
    if (status < 0) return -1;
    const auto* list = reinterpret_cast<const HandleList*>(buffer.data());
    const std::size_t room = (buffer.size() - offsetof(HandleList, entries)) / sizeof(HandleEntry);
    double count = 0;
    for (std::size_t i = 0; i < std::min<std::size_t>(list->count, room); ++i) {
        const HandleEntry& entry = list->entries[i];
        if (entry.ownerProcessId != processId) continue;
        ++count;
        if (byKind != nullptr) {
            const auto& names = ObjectTypeNames();
            ++(*byKind)[entry.objectType < names.size() ? names[entry.objectType] : std::to_string(entry.objectType)];
        }
    }
    return count;
}

double SystemFigure(DWORD processId, double SystemFigures::*field) {
    const auto figures = FiguresOf(processId);
    return figures ? (*figures).*field : -1;
}

// What the leaker is told to do, one step at a time, and how much.
enum class Leak { Memory, Handles, Threads, Gdi, User, Spin };
struct LeakStep {
    Leak leak;
    const char* command;
    double amount;
};
// clang-format off
constexpr LeakStep kLeakSteps[] = {
    {Leak::Memory,  "memory",  64},
    {Leak::Handles, "handles", 200},
    {Leak::Threads, "threads", 8},
    {Leak::Gdi,     "gdi",     50},
    {Leak::User,    "user",    50},
    {Leak::Spin,    "spin",    1500},  // ms of processor time
};
// clang-format on

// One way of asking about another process, and the leak it must see.
struct Probe {
    const char* name;
    Leak leak;
    double perUnit;    // the figure's change for one unit of the step (a MiB, a handle, a ms)
    double tolerance;  // how far the change may be from the step's amount times perUnit
    double (*read)(DWORD processId);
};

double WithProcess(DWORD processId, double (*use)(HANDLE)) {
    HANDLE process = ::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    if (process == nullptr) return -1;
    const double value = use(process);
    ::CloseHandle(process);
    return value;
}

double ToolhelpThreads(DWORD processId) {
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return -1;
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof(entry);
    int count = 0;
    for (BOOL more = ::Thread32First(snapshot, &entry); more; more = ::Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID == processId) ++count;
    }
    ::CloseHandle(snapshot);
    return count;
}

// clang-format off
const Probe kProbes[] = {
    {"NtQuerySystemInformation handles",          Leak::Handles, 1,     5,   [](DWORD id) { return SystemFigure(id, &SystemFigures::handles); }},
    {"NtQuerySystemInformation handle list",      Leak::Handles, 1,     5,   [](DWORD id) { return HandlesInUse(id); }},
    {"NtQuerySystemInformation threads",          Leak::Threads, 1,     0.5, [](DWORD id) { return SystemFigure(id, &SystemFigures::threads); }},
    {"NtQuerySystemInformation working set MiB",  Leak::Memory,  1,     8,   [](DWORD id) { return SystemFigure(id, &SystemFigures::workingSetMiB); }},
    {"NtQuerySystemInformation private MiB",      Leak::Memory,  1,     8,   [](DWORD id) { return SystemFigure(id, &SystemFigures::privateMiB); }},
    {"NtQuerySystemInformation processor s",      Leak::Spin,    0.001, 0.5, [](DWORD id) { return SystemFigure(id, &SystemFigures::processorSeconds); }},
    {"GetProcessHandleCount",                     Leak::Handles, 1,     5,
     [](DWORD id) {
         return WithProcess(id, [](HANDLE p) {
             DWORD count = 0;
             return ::GetProcessHandleCount(p, &count) ? static_cast<double>(count) : -1.0;
         });
     }},
    {"GetProcessMemoryInfo working set MiB",      Leak::Memory,  1,     8,
     [](DWORD id) {
         return WithProcess(id, [](HANDLE p) {
             PROCESS_MEMORY_COUNTERS counters = {};
             return ::GetProcessMemoryInfo(p, &counters, sizeof(counters))
                        ? static_cast<double>(counters.WorkingSetSize) / (1 << 20)
                        : -1.0;
         });
     }},
    {"GetProcessTimes processor s",               Leak::Spin,    0.001, 0.5,
     [](DWORD id) {
         return WithProcess(id, [](HANDLE p) {
             FILETIME created, ended, kernel, user;
             if (!::GetProcessTimes(p, &created, &ended, &kernel, &user)) return -1.0;
             const auto value = [](FILETIME t) {
                 return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
             };
             return static_cast<double>(value(kernel) + value(user)) / 1e7;
         });
     }},
    {"Toolhelp threads",                          Leak::Threads, 1,     0.5, ToolhelpThreads},
    {"GetGuiResources GDI objects",               Leak::Gdi,     1,     5,
     [](DWORD id) {
         return WithProcess(id, [](HANDLE p) { return static_cast<double>(::GetGuiResources(p, GR_GDIOBJECTS)); });
     }},
    {"GetGuiResources USER objects",              Leak::User,    1,     5,
     [](DWORD id) {
         return WithProcess(id, [](HANDLE p) { return static_cast<double>(::GetGuiResources(p, GR_USEROBJECTS)); });
     }},
};
// clang-format on

std::optional<std::string> LeakerControl(const std::string& command) {
    return wire::SendLine("\\\\.\\pipe\\Tarvo81_Leaker", command);
}

// Each probe is read for the leaker before and after it leaks a known amount
// of what the probe counts, and for this process: a figure that does not move
// by that amount, or that is 0, or this process's own, cannot be trusted for
// the server. Marks around each step let the outside prove its own probes.
void ProveProbes() {
    e2e::ChildProcess leaker = e2e::ChildProcess::Start(e2e::BinFolder() + "\\tarvo_leaker.exe", "");
    if (!leaker.IsValid() ||
        !e2e::WaitUntil([] { return LeakerControl("ping") == std::optional<std::string>("ok"); }, 60000)) {
        Note("the leaker did not start: no probe can be proven");
        return;
    }
    const DWORD id = leaker.Id();
    const DWORD self = ::GetCurrentProcessId();
    for (const LeakStep& step : kLeakSteps) {
        std::vector<double> before, own;
        for (const Probe& probe : kProbes) {
            before.push_back(probe.read(id));
            own.push_back(probe.read(self));
        }
        Out("mark leaker %s before %lu", step.command, id);
        ::Sleep(1000);  // the outside samples the leaker
        const std::string command = std::string(step.command) + " " + std::to_string(static_cast<int>(step.amount));
        const auto reply = LeakerControl(command);
        if (reply != std::optional<std::string>("ok")) {
            Note("the leaker refused %s: %s", command.c_str(), reply.value_or("no reply").c_str());
        }
        ::Sleep(300);  // the threads it started are running
        Out("mark leaker %s after %lu %.0f", step.command, id, step.amount);
        for (std::size_t i = 0; i < std::size(kProbes); ++i) {
            const Probe& probe = kProbes[i];
            if (probe.leak != step.leak) continue;
            const double after = probe.read(id);
            const double ownAfter = probe.read(self);
            const double expected = step.amount * probe.perUnit;
            const char* result = "not-measurable";
            if (before[i] < 0 || after < 0) {
                result = "refused";
            } else if (before[i] == 0 && after == 0) {
                result = "zero";
            } else if (before[i] == own[i] && after == ownAfter) {
                result = "own";
            } else if (std::abs(after - before[i] - expected) <= probe.tolerance) {
                result = "proven";
            }
            Out("probe %s before=%.2f after=%.2f expected=%.2f result=%s", probe.name, before[i], after, expected,
                result);
        }
        ::Sleep(1000);
    }
    LeakerControl("quit");
    leaker.WaitForExit(5000);
}

// ---- The crew app's messages ----------------------------------------------------

// Longer than the server's longest wait by design (leaving the Fenix with its
// searches running: the searches' stops and the bridge's, about 6 s), so a send
// times out only when the server does not answer.
constexpr UINT kSendTimeoutMilliseconds = 10000;

// One answered send, for the list of the slowest.
struct SlowSend {
    double over = 0;  // ms beyond what the protocol makes it wait
    double took = 0;
    double wait = 0;
    std::string what;
};

struct KindFigures {
    std::uint64_t sent = 0;
    std::uint64_t answered = 0;
    std::uint64_t timedOut = 0;
    double longest = 0;             // the slowest answered send, ms
    std::vector<SlowSend> slowest;  // the sends most beyond their wait, most first
};

class Sender {
public:
    static constexpr std::size_t kSlowestKept = 5;

    explicit Sender(HWND link) : link_(link) {}

    // Sends and times one message; nullopt when it was not answered. wait:
    // what the protocol itself makes the window procedure wait for this one.
    std::optional<LRESULT> Send(const std::string& kind, UINT message, WPARAM wParam, LPARAM lParam, double wait = 0,
                                const std::string& what = "") {
        KindFigures& figures = kinds_[kind];
        ++figures.sent;
        DWORD_PTR result = 0;
        const LONGLONG start = Ticks();
        if (::SendMessageTimeoutA(link_, message, wParam, lParam, SMTO_NORMAL, kSendTimeoutMilliseconds, &result) ==
            0) {
            ++figures.timedOut;
            Note("%s %u %llu %lld was not answered within %u ms (error %lu)", kind.c_str(), message,
                 static_cast<unsigned long long>(wParam), static_cast<long long>(lParam), kSendTimeoutMilliseconds,
                 ::GetLastError());
            return std::nullopt;
        }
        const double took = Milliseconds(Ticks() - start);
        ++figures.answered;
        figures.longest = std::max(figures.longest, took);
        auto& slowest = figures.slowest;
        if (slowest.size() < kSlowestKept || took - wait > slowest.back().over) {
            const SlowSend send{took - wait, took, wait,
                                what.empty() ? std::to_string(wParam) + " " + std::to_string(lParam) : what};
            slowest.insert(std::upper_bound(slowest.begin(), slowest.end(), send,
                                            [](const SlowSend& a, const SlowSend& b) { return a.over > b.over; }),
                           send);
            if (slowest.size() > kSlowestKept) slowest.pop_back();
        }
        return static_cast<LRESULT>(result);
    }

    const std::map<std::string, KindFigures>& Kinds() const { return kinds_; }
    bool AllAnswered() const {
        return std::all_of(kinds_.begin(), kinds_.end(), [](const auto& k) { return k.second.timedOut == 0; });
    }

private:
    HWND link_;
    std::map<std::string, KindFigures> kinds_;
};

// ---- The aircraft of the rounds --------------------------------------------------

struct Aircraft {
    const char* name;
    std::int32_t id;
    std::vector<const char*> module;  // the profile loaded before it is selected
    bool hasBridge;                   // its selection starts discovery, which brings the bridge up
    double unloadWait;                // ms its unload holds the main thread, at most
    bool fenix = false;               // the crew app searches for its window first
};

// The adapters with tables of their own first, so a ten-minute run meets the
// Fenix and both PMDG links; the default aircraft comes back every cycle.
// Unloads: the Fenix stops its two searches when they run (1.5 s each), the
// 737 closes its link after 500 ms.
// clang-format off
const Aircraft kRounds[] = {
    {"Fenix A320",         58, {"wasm profile fenix", "wasm filler 2100"},                        true,  3000, true},
    {"PMDG 737",           17, {"wasm profile pmdg737", "wasm filler 200"},                       true,  500},
    {"PMDG 777",           34, {"wasm profile pmdg777", "wasm filler 300"},                       true,  0},
    {"default",            1,  {},                                                                false, 0},
    {"Aerosoft CRJ",       51, {"wasm profile crj", "wasm filler 1450"},                          true,  0},
    {"ATR",                78, {"wasm profile atr", "wasm filler 1400"},                          true,  0},
    {"Maddog",             45, {"wasm profile maddog", "wasm filler 1500"},                       true,  0},
    {"Inibuilds A310",     77, {"wasm profile a310", "wasm filler 3000"},                         true,  0},
    {"Asobo 747 with GSX", 57, {"wasm profile asobo747", "wasm profile gsx 31", "wasm filler 80"}, true,  0},
};
// clang-format on
const Aircraft& kDefaultAircraft = kRounds[3];

// What the protocol makes a selection wait on the main thread, at most: the
// unload of the aircraft left, then the bridge's stop (3 s) when it had one.
// A round is long enough for its discovery to end, so the default aircraft
// has no bridge of its own.
double SelectionWait(const Aircraft& from) {
    return from.unloadWait + (from.hasBridge ? 3000 : 0);
}

std::optional<std::string> FenixControl(const std::string& role, const std::string& command) {
    return wire::SendLine("\\\\.\\pipe\\Tarvo81_Fenix" + role, command);
}

std::string PmdgOptions(const std::string& package, const std::string& file) {
    return e2e::RoamingFolder() + "\\Microsoft Flight Simulator\\Packages\\" + package + "\\work\\" + file;
}

const std::vector<std::string>& OptionsFiles() {
    static const std::vector<std::string> files = {
        PmdgOptions("pmdg-aircraft-737", "737_Options.ini"), PmdgOptions("pmdg-aircraft-773", "777X_Options.ini"),
        PmdgOptions("pmdg-aircraft-772", "777X_Options.ini"), PmdgOptions("pmdg-aircraft-77F", "777X_Options.ini")};
    return files;
}

// ---- The run ------------------------------------------------------------------------

struct Options {
    double minutes = 10;
    double roundSeconds = 120;
    std::string folder = "soak-run";
    std::string only;  // every round on this aircraft (by its name), to see what one adapter leaves
    bool record = false;
};

constexpr UINT kMsgNotice = 39177;
constexpr UINT kMsgSelect = 39189;
constexpr UINT kMsgReadAtc = 39191;
constexpr UINT kMsgCrewLeaving = 39369;
constexpr UINT kMsgAtcSource = 39370;
constexpr UINT kMsgChooseAtc = 39373;
constexpr UINT kMsgCommand = 39374;
constexpr UINT kMsgQuery = 39383;
constexpr std::uint32_t kFirstCode = 65538;
constexpr std::uint32_t kLastCode = 69629;
// SIM_RATE_INCR carries its value to the simulator on every aircraft (each
// adapter hands 65789 to the generic one; 65698, FLAPS_SET, the Maddog keeps
// for its own flaps): a command of it carrying a number no other command
// sends shows at the simulator whether the commands before it got there.
constexpr std::uint32_t kSimRateIncrease = 65789;
constexpr std::uint32_t kSimRateIncreaseEvent = 318;
constexpr std::uint32_t kSentinelBase = 0x40000000;
constexpr int kCommandsPerSentinel = 50;

class Soak {
public:
    explicit Soak(const Options& options) : options_(options) {}

    int Run();

private:
    bool SetUp();
    void Sample();
    void Tick() {
        if (Now() >= nextSample_) Sample();
    }
    // Waits while sampling; the crew stand-in polls on its own meanwhile.
    void Idle(ULONGLONG milliseconds) {
        const ULONGLONG end = Now() + milliseconds;
        while (Now() < end) {
            Tick();
            ::Sleep(static_cast<DWORD>(std::min<ULONGLONG>(100, end - Now())));
        }
    }
    void Mark(const std::string& name) {
        Out("mark %s", name.c_str());
        Sample();
        // Which kinds of object the server's handles are, so a count that grows
        // says what grew.
        std::map<std::string, int> byKind;
        HandlesInUse(server_.Id(), &byKind);
        std::string kinds;
        for (const auto& [kind, count] : byKind) kinds += " " + kind + "=" + std::to_string(count);
        Out("handle-kinds%s", kinds.c_str());
        Idle(1500);  // the outside samples the server
    }
    void Settle(const std::string& name);
    void Select(const Aircraft& aircraft);
    void BusyRound(const Aircraft& aircraft, ULONGLONG milliseconds);
    void NextCommand();
    void Sentinel();
    void TakeArrivals();
    void DrainStandIn();
    void AtcTurn();
    void ValueQueries();
    void PositionLine();
    void Fail(const std::string& why) {
        Note("liveness: %s", why.c_str());
        failures_.push_back(why);
    }
    bool EndInOrder();

    Options options_;
    e2e::ChildProcess simulator_, crew_, server_, fenixSystem_, fenixDisplay_;
    HWND link_ = nullptr;
    std::unique_ptr<Sender> sender_;
    ULONGLONG start_ = 0, nextSample_ = 0;
    const Aircraft* current_ = &kDefaultAircraft;
    std::vector<std::string> failures_;
    std::map<std::string, std::uint64_t> counts_;
    std::uint32_t code_ = kFirstCode;
    std::size_t valueIndex_ = 0;
    int sinceSentinel_ = 0;
    std::uint32_t sentinelsSent_ = 0;
    std::set<std::uint32_t> sentinelsArrived_;
    std::uint32_t queryCode_ = 1;
    std::size_t nameIndex_ = 0;
};

std::string RecorderMarker() {
    return e2e::CrewFolder() + "\\Tarvo81_Ldr.record";
}

// Says why the run cannot go on; false, for the caller to return.
bool CannotSetUp(const std::string& why) {
    Note("cannot set up: %s", why.c_str());
    return false;
}

bool Soak::SetUp() {
    std::string folder = options_.folder;
    std::replace(folder.begin(), folder.end(), '/', '\\');
    e2e::UseRunFolder(e2e::BinFolder() + "\\" + folder);
    e2e::CrewFolder();
    ::DeleteFileA(e2e::LogPath().c_str());
    ::DeleteFileA((e2e::CrewFolder() + "\\zul.ini").c_str());
    // A marker left by an earlier run must not make this one record.
    ::DeleteFileA(RecorderMarker().c_str());
    if (options_.record && !e2e::WriteTextFile(RecorderMarker(), "")) {
        return CannotSetUp("cannot write the recorder's marker " + RecorderMarker());
    }
    for (const std::string& file : OptionsFiles()) {
        if (!e2e::WriteTextFile(file, "[SDK]\r\nEnableDataBroadcast=1\r\n")) Note("cannot write %s", file.c_str());
    }
    // No trace of the simulator: a run of hours would fill the disk with frames.
    simulator_ = e2e::StartSimulator("");
    if (!simulator_.IsValid()) return CannotSetUp(simulator_.error());
    crew_ = e2e::StartCrew(e2e::TraceFolder() + "\\soak-crew.jsonl");
    if (!crew_.IsValid()) return CannotSetUp(crew_.error());
    for (const char* role : {"system", "display"}) {
        e2e::ChildProcess process =
            e2e::ChildProcess::Start(e2e::BinFolder() + "\\tarvo_fenix_standin.exe", std::string("--role ") + role);
        const std::string pipe = role[0] == 's' ? "System" : "Display";
        if (!process.IsValid() ||
            !e2e::WaitUntil([&] { return FenixControl(pipe, "ping") == std::optional<std::string>("ok"); }, 60000)) {
            return CannotSetUp(std::string("the Fenix stand-in (") + role + ") did not start");
        }
        (role[0] == 's' ? fenixSystem_ : fenixDisplay_) = std::move(process);
    }
    // The Fenix's blocks, inside the range its searches go through; on the
    // ground with an engine burning, so asking for the take-off data starts
    // the searches.
    const std::vector<std::pair<std::string, std::string>> layout = {
        {"System", "image data 65536 0x30000000"},
        {"System", "fcu data 4096 250 123 12000 1500"},
        {"System", "takeoff data 8192 140 145 150 5000 1 58.5"},
        {"Display", "image fma 65536 0x30000000"},
        {"Display", R"(fma fma 4099 "SPEED    F-ALT      F-NAV      F-1   2    F-")"},
    };
    for (const auto& [role, command] : layout) {
        const auto reply = FenixControl(role, command);
        if (!reply || reply->rfind("ok", 0) != 0)
            return CannotSetUp("Fenix " + command + ": " + reply.value_or("no reply"));
    }
    for (const char* command : {R"(string TITLE "Soak Test Jet")", R"(set "SIM ON GROUND" Bool 1)",
                                R"(set "GENERAL ENG COMBUSTION:1" Bool 1)",
                                R"(atc "1 - Request IFR Clearance" "2 - Contact Ground on 121.900" "3 - Say Again")",
                                "sdk area PMDG_NG3_Data 912", "sdk area PMDG_NG3_Control 8",
                                "sdk area PMDG_777X_Data 728", "sdk area PMDG_777X_Control 8", "wasm install"}) {
        if (e2e::SimControl(command) != std::optional<std::string>("ok")) {
            return CannotSetUp(std::string("the simulator refused ") + command);
        }
    }
    server_ = e2e::StartServerWithSimConnect("2970");
    if (!server_.IsValid()) return CannotSetUp(server_.error());
    if (!e2e::WaitForLine(e2e::LogPath(), "About to enter main loop", 60000)) {
        return CannotSetUp("the server did not reach its main loop");
    }
    link_ = ::FindWindowA("SimConnector", "Tarvo81_Ldr");
    if (link_ == nullptr) return CannotSetUp("no link window");
    sender_ = std::make_unique<Sender>(link_);
    if (e2e::CrewControl("announce") != std::optional<std::string>("ok 1"))
        return CannotSetUp("the crew did not announce");
    return true;
}

void Soak::Sample() {
    nextSample_ = Now() + 5000;
    WIN32_FILE_ATTRIBUTE_DATA log = {};
    const ULONGLONG logBytes = ::GetFileAttributesExA(e2e::LogPath().c_str(), GetFileExInfoStandard, &log)
                                   ? (static_cast<ULONGLONG>(log.nFileSizeHigh) << 32) | log.nFileSizeLow
                                   : 0;
    const auto figures = FiguresOf(server_.Id());
    if (!figures) return;
    // GDI and USER objects read 0 under Wine; on Windows they are the count to keep.
    double gdi = -1, user = -1;
    if (HANDLE process = ::OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, server_.Id())) {
        gdi = ::GetGuiResources(process, GR_GDIOBJECTS);
        user = ::GetGuiResources(process, GR_USEROBJECTS);
        ::CloseHandle(process);
    }
    Out("sample %.1f handles=%.0f threads=%.0f ws=%.1f gdi=%.0f user=%.0f log=%llu",
        static_cast<double>(Now() - start_) / 1000, HandlesInUse(server_.Id()), figures->threads,
        figures->workingSetMiB, gdi, user, logBytes);
}

// Stops asking for anything but the polls and waits until the server's threads
// stop changing (workers, searches and discovery ended), then marks the
// moment; a moment whose threads still changed after a minute is marked
// unsettled.
void Soak::Settle(const std::string& name) {
    const ULONGLONG give = Now() + 60000;
    double last = -1;
    ULONGLONG steadySince = Now();
    while (Now() < give && Now() - steadySince < 5000) {
        const auto figures = FiguresOf(server_.Id());
        const double threads = figures ? figures->threads : -1;
        if (threads != last) {
            last = threads;
            steadySince = Now();
        }
        TakeArrivals();
        DrainStandIn();
        Idle(500);
    }
    if (Now() - steadySince < 5000) Out("unsettled %s", name.c_str());
    Mark(name);
}

void Soak::Select(const Aircraft& aircraft) {
    for (const char* command : aircraft.module) {
        if (e2e::SimControl(command) != std::optional<std::string>("ok")) Note("simulator: %s failed", command);
    }
    if (!aircraft.module.empty() && e2e::SimControl("wasm load") != std::optional<std::string>("ok")) {
        Note("simulator: wasm load failed");
    }
    if (aircraft.fenix) {
        // The crew app's search for its window, then the selection.
        sender_->Send("39189 Fenix search", kMsgSelect, 5, 2, 2000);
    }
    const double wait = SelectionWait(*current_);
    sender_->Send("39189 aircraft change", kMsgSelect, static_cast<WPARAM>(aircraft.id), 0, wait,
                  std::string(current_->name) + " to " + aircraft.name);
    ++counts_["aircraft changes"];
    current_ = &aircraft;
}

// Every code in turn, each with values that act: off, on, a second position, a typical target.
void Soak::NextCommand() {
    static constexpr std::uint32_t kValues[] = {0, 1, 2, 1500};
    sender_->Send("39374 command", kMsgCommand, code_, static_cast<LPARAM>(kValues[valueIndex_]), 0,
                  std::to_string(code_) + "=" + std::to_string(kValues[valueIndex_]) + " on " + current_->name);
    ++counts_["commands"];
    if (++valueIndex_ == std::size(kValues)) {
        valueIndex_ = 0;
        code_ = code_ == kLastCode ? kFirstCode : code_ + 1;
    }
    if (++sinceSentinel_ == kCommandsPerSentinel) {
        sinceSentinel_ = 0;
        Sentinel();
    }
}

void Soak::Sentinel() {
    sender_->Send("39374 command", kMsgCommand, kSimRateIncrease, static_cast<LPARAM>(kSentinelBase + sentinelsSent_),
                  0, "65789 (numbered)");
    ++sentinelsSent_;
    ++counts_["commands"];
}

// The key events that reached the simulator; the numbered commands among them.
void Soak::TakeArrivals() {
    const auto reply = e2e::SimControl("arrivals");
    if (!reply || reply->rfind("ok", 0) != 0) return;
    std::istringstream list(reply->substr(2));
    std::string item;
    while (list >> item) {
        unsigned long long ticks = 0;
        unsigned long event = 0, data = 0;
        if (std::sscanf(item.c_str(), "%llu:%lu:%lu", &ticks, &event, &data) != 3) continue;
        ++counts_["key events at the simulator"];
        if (event == kSimRateIncreaseEvent && data >= kSentinelBase) {
            sentinelsArrived_.insert(static_cast<std::uint32_t>(data - kSentinelBase));
        }
    }
}

// What the module and the SDK areas received since the last ask: counted, and
// so forgotten by the stand-in.
void Soak::DrainStandIn() {
    const auto count = [&](const std::string& command, const std::string& what) {
        const auto reply = e2e::SimControl(command);
        if (!reply || reply->rfind("ok", 0) != 0) return;
        counts_[what] += static_cast<std::uint64_t>(std::count(reply->begin(), reply->end(), ' '));
    };
    count("wasm writes new", "lvar writes at the module");
    count("wasm fired new", "H: events at the module");
    count("wasm code new", "calculator code at the module");
    count("sdk events new", "SDK events at the aircraft");
    count("sdk writes PMDG_NG3_Control new", "SDK control writes");
    count("sdk writes PMDG_777X_Control new", "SDK control writes");
}

void Soak::AtcTurn() {
    sender_->Send("39191 ATC menu read", kMsgReadAtc, 0, 1);
    sender_->Send("39383/11 ATC text", kMsgQuery, 11, 1);
    // "Request IFR Clearance": runs the menu's command for its line.
    sender_->Send("39373 ATC choice", kMsgChooseAtc, 64708, 0);
    counts_["ATC menu reads"] += 2;
    ++counts_["ATC choices"];
}

void Soak::ValueQueries() {
    static const char* const kNames[] = {"(A:TITLE,string)", "(A:GROUND VELOCITY,knots)", "(A:TOTAL WEIGHT,pounds)",
                                         "(A:SEA LEVEL PRESSURE,millibars)", "(A:NO SUCH THING,number)"};
    // The crew app owns the atoms of the answers and deletes them once read.
    const auto forget = [](std::optional<LRESULT> answer) {
        if (answer && (static_cast<std::uint64_t>(*answer) & 0xFFFF0000u) == 0xFFFF0000u) {
            ::GlobalDeleteAtom(static_cast<ATOM>(*answer & 0xFFFF));
        }
    };
    forget(sender_->Send("39383/1 value", kMsgQuery, 1, static_cast<LPARAM>(queryCode_)));
    queryCode_ = queryCode_ % 2000 + 1;
    const ATOM name = ::GlobalAddAtomA(kNames[nameIndex_]);
    nameIndex_ = (nameIndex_ + 1) % std::size(kNames);
    forget(sender_->Send("39383/14 named value", kMsgQuery, 14, name));
    ::GlobalDeleteAtom(name);
    sender_->Send("39383/6 snapshot", kMsgQuery, 6, 0);
    sender_->Send("39383/24 take-off data", kMsgQuery, 24, 0);
    counts_["single-value queries"] += 2;
    counts_["snapshot polls"] += 1;
    counts_["take-off data"] += 1;
}

// Shift+Z, pressed and released as a user does it, typed into the desktop.
void Soak::PositionLine() {
    const auto key = [](WORD vk, bool up) {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = vk;
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        ::SendInput(1, &input, sizeof(input));
        ::Sleep(40);  // a key press lasts tens of milliseconds
    };
    key(VK_SHIFT, false);
    key('Z', false);
    key('Z', true);
    key(VK_SHIFT, true);
    ++counts_["position line switches"];
}

void Soak::BusyRound(const Aircraft& aircraft, ULONGLONG milliseconds) {
    const ULONGLONG end = Now() + milliseconds;
    Note("round: %s for %.0f s", aircraft.name, static_cast<double>(milliseconds) / 1000);
    Select(aircraft);
    ULONGLONG nextSecond = Now(), nextAtc = Now(), nextNotice = Now(), nextKeys = Now() + 7000;
    std::uint32_t notice = 1000;
    while (Now() < end) {
        NextCommand();
        Tick();
        if (Now() >= nextSecond) {
            nextSecond = Now() + 1000;
            ValueQueries();
            TakeArrivals();
            DrainStandIn();
        }
        if (Now() >= nextAtc) {
            nextAtc = Now() + 3000;
            AtcTurn();
        }
        if (Now() >= nextNotice) {
            nextNotice = Now() + 5000;
            sender_->Send("39177 notice", kMsgNotice, notice, 1500);
            notice = notice == 1073 ? 1000 : notice + 1;
            ++counts_["notices"];
        }
        if (Now() >= nextKeys) {
            nextKeys = Now() + 15000;
            PositionLine();
        }
    }
}

// The crew app leaves: the server shows its farewell, ends its loop and unloads.
bool Soak::EndInOrder() {
    sender_->Send("39369 crew leaving", kMsgCrewLeaving, 0, 0, 3700);
    const auto code = server_.WaitForExit(60000);
    if (!code) {
        Fail("the server did not end within 60 s of the crew app leaving");
        return false;
    }
    if (*code != 0) Fail("the server ended with exit code " + std::to_string(*code));
    const auto log = e2e::ReadLines(e2e::LogPath());
    if (log.empty() || log.back() != "Tarvo81_Ldr unloading") {
        Fail("the log's last line is \"" + (log.empty() ? std::string() : log.back()) +
             "\", not Tarvo81_Ldr unloading");
    }
    return *code == 0;
}

int Soak::Run() {
    start_ = Now();
    Note("proving the probes against the leaker");
    ProveProbes();

    if (!SetUp()) {
        Out("liveness failed: the run could not be set up");
        return 2;
    }
    // Settled first: the session's start-up records and the default aircraft.
    sender_->Send("39189 aircraft change", kMsgSelect, 1, 0, 0, "none to default");
    sender_->Send("39370 ATC source", kMsgAtcSource, 0, 0);
    e2e::SimControl("frames 60 60 1");
    e2e::CrewControl("poll 39383 6 0 250");
    const ULONGLONG pollStart = Now();
    // The keyboard watcher under this desktop: a Delete press typed into it
    // reaches the crew app as 39183 only if the watcher sees typed keys.
    for (const bool up : {false, true}) {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = VK_DELETE;
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        ::SendInput(1, &input, sizeof(input));
        ::Sleep(60);
    }
    const bool keysSeen = e2e::WaitForLine(e2e::TraceFolder() + "\\soak-crew.jsonl", "\"msg\":39183,", 10000);
    Out("keys typed-seen=%s", keysSeen ? "yes" : "no");

    // Each round ends back on the default aircraft, whose unload of the round's
    // aircraft ends its workers: every settled moment is then the same phase,
    // and is compared with the first, the cruise's start, which follows the
    // first aircraft change.
    const double total = options_.minutes * 60000;
    const double cruise = std::min(120000.0, total / 5);
    const double busy = total - cruise;
    const int rounds = std::max(1, static_cast<int>(busy / (options_.roundSeconds * 1000) + 0.5));
    const double settle = 20000;  // at most; a settle ends once the threads are steady
    const double roundLength = std::max(5000.0, busy / rounds - settle);
    double busySeconds = 0;
    const auto aircraftOf = [&](int index) -> const Aircraft& {
        for (const Aircraft& aircraft : kRounds) {
            if (aircraft.name == options_.only) return aircraft;
        }
        return kRounds[index % std::size(kRounds)];
    };
    const auto round = [&](int index) {
        const Aircraft& aircraft = aircraftOf(index);
        const ULONGLONG begun = Now();
        BusyRound(aircraft, static_cast<ULONGLONG>(roundLength));
        if (current_->id != kDefaultAircraft.id) Select(kDefaultAircraft);
        busySeconds += static_cast<double>(Now() - begun) / 1000;
    };
    round(0);
    Settle("cruise-begin");
    TakeArrivals();
    const ULONGLONG cruiseStart = Now();
    Idle(static_cast<ULONGLONG>(cruise));
    Out("phase cruise %.0f", static_cast<double>(Now() - cruiseStart) / 1000);
    Mark("cruise-end");
    TakeArrivals();

    for (int index = 1; index < rounds; ++index) {
        round(index);
        Settle("after round " + std::to_string(index + 1) + ", " + aircraftOf(index).name);
    }

    // The last numbered command must have arrived before anything is counted as lost.
    e2e::WaitUntil(
        [&] {
            TakeArrivals();
            return sentinelsArrived_.size() >= sentinelsSent_;
        },
        10000);
    Settle("end");
    const auto polls = e2e::CrewControl("poll off");
    const double polledSeconds = static_cast<double>(Now() - pollStart) / 1000;
    e2e::SimControl("frames off");
    Out("phase busy %.0f", busySeconds);

    // The crew stand-in's polls: "ok sent=N answered=N zero=N failed=N longest=MS".
    unsigned long long pollSent = 0, pollAnswered = 0, pollZero = 0, pollFailed = 0, pollLongest = 0;
    if (!polls || std::sscanf(polls->c_str(), "ok sent=%llu answered=%llu zero=%llu failed=%llu longest=%llu",
                              &pollSent, &pollAnswered, &pollZero, &pollFailed, &pollLongest) != 5) {
        Fail("the crew stand-in did not report its polls");
    }
    // A poll waits behind whatever the server is doing: its wait is the longest of the others'.
    Out("kind 39383/6 crew poll sent=%llu answered=%llu timedout=%llu longest=%llu over=%llu wait=0 what=every 250 ms, "
        "behind the other messages",
        pollSent, pollAnswered, pollFailed, pollLongest, pollLongest);
    if (pollFailed > 0) Fail(std::to_string(pollFailed) + " of the crew stand-in's polls were not answered");
    if (pollZero > 0) Fail(std::to_string(pollZero) + " snapshots of the crew stand-in's polls were not delivered");

    EndInOrder();
    for (const auto& [name, figures] : sender_->Kinds()) {
        const SlowSend slowest = figures.slowest.empty() ? SlowSend{} : figures.slowest.front();
        Out("kind %s sent=%llu answered=%llu timedout=%llu longest=%.0f over=%.0f wait=%.0f what=%s", name.c_str(),
            static_cast<unsigned long long>(figures.sent), static_cast<unsigned long long>(figures.answered),
            static_cast<unsigned long long>(figures.timedOut), figures.longest, slowest.over, slowest.wait,
            slowest.what.c_str());
        for (const SlowSend& send : figures.slowest) {
            Out("slow %s took=%.0f wait=%.0f what=%s", name.c_str(), send.took, send.wait, send.what.c_str());
        }
    }
    // Each count with the seconds it was counted over: the busy phase's, the polls' whole run.
    for (const auto& [name, count] : counts_) {
        Out("count %.0f %llu %s", busySeconds, static_cast<unsigned long long>(count), name.c_str());
    }
    Out("count %.0f %llu crew stand-in snapshot polls", polledSeconds, pollSent);
    Out("count %.0f %u numbered commands sent", busySeconds, sentinelsSent_);
    Out("count %.0f %zu numbered commands arrived", busySeconds, sentinelsArrived_.size());

    if (!sender_->AllAnswered()) Fail("messages to the server were not answered (see above)");
    if (sentinelsArrived_.size() != sentinelsSent_) {
        Fail(std::to_string(sentinelsSent_ - sentinelsArrived_.size()) + " of " + std::to_string(sentinelsSent_) +
             " numbered commands never reached the simulator");
    }
    for (const std::string& file : OptionsFiles()) ::DeleteFileA(file.c_str());
    ::DeleteFileA(RecorderMarker().c_str());
    // The log lives in the desktop's prefix, which the next run there starts afresh.
    ::CopyFileA(e2e::LogPath().c_str(), (e2e::TraceFolder() + "\\Tarvo81_Ldr.log").c_str(), FALSE);
    e2e::SimControl("quit");
    FenixControl("System", "quit");
    FenixControl("Display", "quit");
    simulator_.WaitForExit(10000);

    if (failures_.empty()) {
        Out("liveness ok");
        return 0;
    }
    std::string why;
    for (const std::string& failure : failures_) why += (why.empty() ? "" : "; ") + failure;
    Out("liveness failed: %s", why.c_str());
    return 1;
}

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--record") {
            options.record = true;
            continue;
        }
        if (i + 1 >= argc) {
            Note("option %s needs a value", option.c_str());
            break;
        }
        const char* value = argv[++i];
        if (option == "--minutes") {
            options.minutes = std::max(1.0, std::atof(value));
        } else if (option == "--round") {
            options.roundSeconds = std::max(30.0, std::atof(value));
        } else if (option == "--folder") {
            options.folder = value;
        } else if (option == "--only") {
            options.only = value;
        } else {
            Note("unknown option %s", option.c_str());
        }
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    Soak soak(ParseOptions(argc, argv));
    return soak.Run();
}

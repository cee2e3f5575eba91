// A program that leaks on purpose, so each probe of the soak (memory,
// handles, threads, processor time, GDI and USER objects) is checked against a
// known change before its figure about the server is trusted.
//
//   tarvo_leaker.exe        serves commands on \\.\pipe\Tarvo81_Leaker:
//     memory MB             commits MB MiB and writes every page; kept
//     handles N             opens N events; kept
//     threads N             starts N threads that wait for ever
//     spin MS               uses MS ms of processor time, then replies
//     gdi N / user N        makes N brushes / N menus; kept
//     ping / quit
#include "wire/PipeIo.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr const char* kPipe = "\\\\.\\pipe\\Tarvo81_Leaker";

bool ParseCount(const std::string& text, unsigned long& count) {
    char* end = nullptr;
    count = std::strtoul(text.c_str(), &end, 10);
    return !text.empty() && *end == '\0' && count > 0 && count <= 4096;
}

double OwnProcessorMilliseconds() {
    FILETIME created, ended, kernel, user;
    ::GetProcessTimes(::GetCurrentProcess(), &created, &ended, &kernel, &user);
    const auto value = [](FILETIME t) {
        return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    return static_cast<double>(value(kernel) + value(user)) / 1e4;
}

DWORD WINAPI WaitForEver(void*) {
    ::Sleep(INFINITE);
    return 0;
}

std::string Run(const std::string& line) {
    const auto space = line.find(' ');
    const std::string command = line.substr(0, space);
    unsigned long count = 0;
    const bool counted = space != std::string::npos && ParseCount(line.substr(space + 1), count);
    if (command == "ping") return "ok";
    if (command == "quit") ::ExitProcess(0);
    if (!counted) return "error " + command + " wants a count from 1 to 4096";
    if (command == "memory") {
        const std::size_t size = static_cast<std::size_t>(count) << 20;
        auto* bytes =
            static_cast<volatile char*>(::VirtualAlloc(nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
        if (bytes == nullptr) return "error cannot commit " + std::to_string(count) + " MiB";
        for (std::size_t at = 0; at < size; at += 4096) bytes[at] = 1;
        return "ok";
    }
    for (unsigned long i = 0; i < count; ++i) {
        bool made = false;
        if (command == "handles") {
            made = ::CreateEventA(nullptr, TRUE, FALSE, nullptr) != nullptr;
        } else if (command == "threads") {
            HANDLE thread = ::CreateThread(nullptr, 0, WaitForEver, nullptr, 0, nullptr);
            made = thread != nullptr;
            if (made) ::CloseHandle(thread);  // the thread, not its handle, is what is counted
        } else if (command == "gdi") {
            made = ::CreateSolidBrush(RGB(i & 0xFF, 1, 2)) != nullptr;
        } else if (command == "user") {
            made = ::CreatePopupMenu() != nullptr;
        } else if (command == "spin") {
            // Processor time, not wall time: on a busy machine a second of
            // wall time may hold much less of it.
            const double start = OwnProcessorMilliseconds();
            volatile unsigned long long sum = 0;
            while (OwnProcessorMilliseconds() - start < count) {
                for (int n = 0; n < 100000; ++n) sum = sum + 1;
            }
            return "ok";
        } else {
            return "error unknown command: " + line;
        }
        if (!made) return "error " + command + " failed after " + std::to_string(i);
    }
    return "ok";
}

}  // namespace

int main() {
    tarvo::wire::ServeLines(kPipe, Run);
    return 1;
}

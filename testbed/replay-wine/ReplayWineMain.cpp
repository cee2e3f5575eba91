// scripts/replay --wine: a recording's crew-app messages played to the real
// exe under Wine, with the stand-ins for the simulator and the crew app and
// the flight recorder on. A smoke check that the exe takes what the crew app
// sent in that flight and records its own run, which scripts/replay then
// replays in-process. The stand-in simulator is not the one recorded, so its
// answers, and what the exe does with them, may differ.
//   tarvo_replay_wine.exe RECORDING OUT
#include "Harness.h"
#include "replay/Replay.h"

#include <cstdio>
#include <string>

namespace {

using namespace tarvo::e2e;

constexpr unsigned kCopyData = 74;  // WM_COPYDATA
constexpr unsigned kFirstCrewMessage = 0x8000;
constexpr unsigned kAnnounce = 39368;  // its wParam is the crew app's own window

void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// The driver command that makes the crew stand-in send this message; empty
// for a message the crew app does not send (the window's own).
std::string CrewCommand(const tarvo::recorder::Value& message) {
    const auto* args = message.Find("args");
    if (args == nullptr || args->items.size() != 4) return {};
    const unsigned number = static_cast<unsigned>(args->items[1].Unsigned());
    if (number == kCopyData) {
        const auto* kind = message.Find("copyKind");
        const auto* bytes = message.Find("bytes");
        if (kind == nullptr || bytes == nullptr || bytes->text.empty()) return {};
        return "copydata " + kind->text + " " + bytes->text;
    }
    if (number == kAnnounce) return "announce";
    if (number < kFirstCrewMessage) return {};
    return "send " + args->items[1].text + " " + args->items[2].text + " " + args->items[3].text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        Say("usage: tarvo_replay_wine RECORDING OUT");
        return 2;
    }
    const tarvo::replay::Recording recording = tarvo::replay::Load(argv[1]);
    if (!recording.error.empty()) return Say("replay: " + recording.error), 2;

    const std::string simTrace = TraceFolder() + "\\replay-wine-sim.jsonl";
    const std::string crewTrace = TraceFolder() + "\\replay-wine-crew.jsonl";
    const std::string marker = CrewFolder() + "\\Tarvo81_Ldr.record";
    const std::string recorded = CrewFolder() + "\\Tarvo81_Ldr.flight.jsonl";
    ::DeleteFileA(LogPath().c_str());
    ::DeleteFileA(recorded.c_str());
    ChildProcess simulator = StartSimulator(simTrace);
    if (!simulator.IsValid()) return Say("replay: the simulator stand-in did not start: " + simulator.error()), 1;
    ChildProcess crew = StartCrew(crewTrace);
    if (!crew.IsValid()) return Say("replay: the crew stand-in did not start: " + crew.error()), 1;
    if (!WriteTextFile(marker, "")) return Say("replay: cannot write " + marker), 1;
    ChildProcess server = StartServerWithSimConnect("2970");
    if (!server.IsValid()) return Say("replay: " + server.error()), 1;
    if (!WaitForLine(LogPath(), "About to enter main loop", 60000)) return Say("replay: the server did not start"), 1;

    std::size_t played = 0;
    std::size_t refused = 0;
    for (const auto& line : recording.lines) {
        const auto* kind = line.Find("kind");
        const auto* thread = line.Find("th");
        if (kind == nullptr || kind->text != "message" || thread == nullptr || thread->text != "0") continue;
        const std::string command = CrewCommand(line);
        if (command.empty()) continue;
        const auto reply = CrewControl(command);
        ++played;
        refused += reply && reply->rfind("ok", 0) == 0 ? 0 : 1;
    }
    SimControl("quit");
    const auto code = server.WaitForExit(15000);
    ::DeleteFileA(marker.c_str());
    const bool copied = ::CopyFileA(recorded.c_str(), argv[2], FALSE) != 0;
    Say("played " + std::to_string(played) + " of the recording's crew-app messages to Tarvo81_Ldr.exe" +
        (refused > 0 ? " (" + std::to_string(refused) + " not taken by the crew stand-in)" : std::string()) +
        "; it exited with " + (code ? std::to_string(*code) : std::string("nothing (still running)")));
    if (!copied) return Say("replay: the exe left no recording"), 1;
    return code ? 0 : 1;
}

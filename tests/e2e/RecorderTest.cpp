// The flight recorder on the real exe: a session with the pilot's marker file
// leaves a recording of what it did, which replays in-process to a match; the
// same session without the marker leaves no file and the simulator sees the
// same calls.
#include "StandInFixture.h"
#include "replay/Replay.h"

#include <algorithm>
#include <set>

namespace tarvo::e2e {
namespace {

class RecorderTest : public StandInFixture {
protected:
    RecorderTest() : StandInFixture("recorder") {}

    void TearDown() override {
        SimControl("quit");
        ::DeleteFileA(MarkerPath().c_str());
    }

    static std::string MarkerPath() { return CrewFolder() + "\\Tarvo81_Ldr.record"; }
    static std::string RecordingPath() { return CrewFolder() + "\\Tarvo81_Ldr.flight.jsonl"; }

    // An add-on aircraft selected and discovered, a command, a snapshot, the
    // ATC menu read, then the simulator quits. The calls the simulator saw,
    // each once (how often a poll repeats is the machine's, not the server's).
    std::set<std::string> RunSession(const std::string& simPath, const std::string& crewPath) {
        for (const char* command : {"wasm install", "wasm lvars 60 LVAR_", "wasm hvar H:TARVO_PUSH", "wasm load",
                                    R"(atc "1 - Request IFR Clearance" "2 - Contact Ground on 121.900")"}) {
            EXPECT_EQ(SimControl(command), std::optional<std::string>("ok")) << command;
        }
        StartServer();
        EXPECT_EQ(CrewControl("announce"), std::optional<std::string>("ok 1"));
        EXPECT_EQ(CrewControl("send 39189 10 0"), std::optional<std::string>("ok 0"));
        EXPECT_TRUE(WaitForLine(crewPath, "\"msg\":39255,", 60000)) << "the aircraft was not made ready";
        EXPECT_TRUE(WaitForLine(crewPath, "\"msg\":39372,", 10000)) << "the ATC menu was not found";
        EXPECT_EQ(CrewControl("query 11 0"), std::optional<std::string>("ok 1")) << "the ATC menu's text";
        EXPECT_EQ(CrewControl("query 6 0"), std::optional<std::string>("ok 1")) << "a snapshot";
        CrewControl("post 39374 66079 0");  // gear up
        EXPECT_TRUE(WaitForLine(simPath, R"("fn":"TransmitClientEvent","args":[0,)", 5000));
        SimControl("quit");
        EXPECT_TRUE(server.WaitForExit(15000).has_value()) << "the server did not leave";
        std::set<std::string> calls;
        for (const std::string& line : ReadLines(simPath)) {
            if (line.find(R"("dir":"call")") == std::string::npos) continue;
            // A session's event handle is the system's to choose.
            calls.insert(line.find(R"("fn":"Open")") != std::string::npos ? line.substr(0, line.find("\"args\""))
                                                                          : line);
        }
        return calls;
    }

    static bool Holds(const replay::Recording& recording, const std::function<bool(const recorder::Value&)>& wanted) {
        return std::any_of(recording.lines.begin(), recording.lines.end(), wanted);
    }
    static std::string Member(const recorder::Value& line, std::string_view key) {
        const recorder::Value* member = line.Find(key);
        return member != nullptr ? member->text : std::string();
    }
    static std::string Arg(const recorder::Value& line, std::size_t at) {
        const recorder::Value* args = line.Find("args");
        return args != nullptr && args->items.size() > at ? args->items[at].text : std::string();
    }
};

// Slow by nature (twice the module's 35 s): the recorder's one slow case.
TEST_F(RecorderTest, ARecordedSessionReplaysToAMatchAndRecordingChangesNothingOutside) {
    ::DeleteFileA(RecordingPath().c_str());
    ASSERT_TRUE(WriteTextFile(MarkerPath(), ""));
    const std::set<std::string> recordedCalls = RunSession(simTrace, crewTrace);

    const replay::Recording recording = replay::Load(RecordingPath());
    ASSERT_EQ(recording.error, "");
    EXPECT_TRUE(recording.fromStart);
    EXPECT_TRUE(Holds(recording, [](const auto& line) {
        return Member(line, "kind") == "slots" && Member(line, "aircraft") == "10";
    })) << "the discovery's slot table";
    EXPECT_TRUE(Holds(recording, [](const auto& line) {
        return Member(line, "kind") == "message" && Arg(line, 1) == "39374" && Arg(line, 2) == "66079";
    })) << "the command";
    EXPECT_TRUE(Holds(recording, [](const auto& line) {
        return Member(line, "name") == "SendCopyDataTimeout" && Arg(line, 2) == "611";
    })) << "the snapshot";
    EXPECT_TRUE(Holds(recording, [](const auto& line) {
        return Member(line, "name") == "SendCopyDataTimeout" && Arg(line, 2) == "612";
    })) << "the ATC menu's text";
    EXPECT_TRUE(Holds(recording, [](const auto& line) { return Member(line, "name") == "TransmitClientEvent"; }))
        << "the events the simulator got";
    const replay::Outcome outcome = replay::Replay(recording);
    EXPECT_TRUE(outcome.matches) << outcome.report;

    // Again without the marker: no file, and the simulator sees the same calls.
    ASSERT_TRUE(::DeleteFileA(MarkerPath().c_str()));
    ASSERT_TRUE(::DeleteFileA(RecordingPath().c_str()));
    const std::string simPath = TraceFolder() + "\\recorder-unmarked-sim.jsonl";
    const std::string crewPath = TraceFolder() + "\\recorder-unmarked-crew.jsonl";
    // The stand-ins of the first session go first: the new ones take their names.
    crew = ChildProcess();
    simulator = ChildProcess();
    ::DeleteFileA(LogPath().c_str());  // the new server's start is waited for in it
    simulator = StartSimulator(simPath);
    ASSERT_TRUE(simulator.IsValid()) << simulator.error();
    crew = StartCrew(crewPath);
    ASSERT_TRUE(crew.IsValid()) << crew.error();
    const std::set<std::string> unrecordedCalls = RunSession(simPath, crewPath);
    EXPECT_EQ(::GetFileAttributesA(RecordingPath().c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(recordedCalls, unrecordedCalls);
}

}  // namespace
}  // namespace tarvo::e2e

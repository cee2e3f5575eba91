// The in-process replay: a session recorded on the fakes plays back to the
// same calls, and a recording that says the core did otherwise is caught.
#include "fakes/FakeServer.h"
#include "host/StartUp.h"
#include "protocol/Messages.h"
#include "recorder/Gzip.h"
#include "recorder/Reader.h"
#include "recorder/Recorder.h"
#include "replay/Replay.h"
#include "replay/Script.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace tarvo::replay {
namespace {

constexpr ProcessId kSimulatorProcess = 4242;
constexpr std::uint32_t kCommandMessage = 39374;
constexpr std::uint32_t kAskAtcNotice = 39192;

// A short session on the fakes, recorded: start-up, a crew command (65538
// with 7 transmits event 388 with 7), a question the crew app answers
// itself, then the simulator quits.
recorder::Reading RecordSession() {
    fakes::FakePorts fake;
    fake.desktop.WaitThrough(fake.clock, fake.threads);
    fake.clock.SetAutoAdvance(true);
    fake.files.MakeFolder(fakes::kFakeCrewFolder);
    fake.memory.openable.insert(kSimulatorProcess);
    fake.desktop.AddWindow({"AceApp", "Microsoft Flight Simulator - 1.37.19.0", true, kSimulatorProcess});
    fake.desktop.AddWindow({"CSpeaker", "Zulcrest", true, 11});
    fake.threads.FailNextThread();  // the ATC reader: these fakes would never run it

    recorder::Options options;
    options.folder = fakes::kFakeCrewFolder;
    Server server(fake.Ports(), std::move(options));
    int pass = 0;
    fake.simConnect.onCallDispatch = [&](SIMCONNECT_DISPATCHPROC dispatch, void* context) {
        switch (++pass) {
            case 2:
                fake.desktop.Post(server.host.linkWindow, kCommandMessage, 65538, 7);
                break;
            case 4:
                fake.desktop.Post(server.host.linkWindow, kAskAtcNotice, 0, 0);
                break;
            case 6: {
                SIMCONNECT_RECV_QUIT quit{sizeof(SIMCONNECT_RECV_QUIT), 4, SIMCONNECT_RECV_ID_QUIT};
                dispatch(reinterpret_cast<SIMCONNECT_RECV*>(&quit), sizeof(quit), context);
                break;
            }
            default:
                break;
        }
    };
    EXPECT_EQ(host::RunServer(server, host::kVersionToken), 0);
    server.recorder.Finish();
    EXPECT_FALSE(fake.journal.EntriesStartingWith("SimConnect.TransmitClientEvent").empty());
    return recorder::ReadRecording(
        fake.files.ReadFile(std::string(fakes::kFakeCrewFolder) + "\\Tarvo81_Ldr.flight.jsonl").value_or(""));
}

TEST(Replay, ARecordedSessionReplaysToTheSameCallsAndMessages) {
    recorder::Reading reading = RecordSession();
    ASSERT_EQ(reading.error, "");
    Recording recording;
    recording.lines = std::move(reading.lines);
    const Outcome outcome = Replay(recording);
    EXPECT_TRUE(outcome.matches) << outcome.report;
    EXPECT_GE(outcome.calls, 1u) << outcome.report;     // the command's event
    EXPECT_GE(outcome.messages, 2u) << outcome.report;  // the notice, the leaving
    EXPECT_EQ(outcome.report.substr(0, 15), "replay matches:") << outcome.report;
}

TEST(Replay, ARecordingThatExpectsAnotherEventFailsNamingIt) {
    recorder::Reading reading = RecordSession();
    ASSERT_EQ(reading.error, "");
    // The recording now says the command transmitted event 389.
    bool edited = false;
    for (recorder::Value& line : reading.lines) {
        const recorder::Value* name = line.Find("name");
        if (name == nullptr || name->text != "TransmitClientEvent") continue;
        for (recorder::Member& member : line.members) {
            if (member.name == "args" && member.value.items.size() > 2 && member.value.items[2].text == "388") {
                member.value.items[2].text = "389";
                edited = true;
            }
        }
    }
    ASSERT_TRUE(edited);
    Recording recording;
    recording.lines = std::move(reading.lines);
    const Outcome outcome = Replay(recording);
    EXPECT_FALSE(outcome.matches);
    EXPECT_NE(outcome.report.find("replay differs"), std::string::npos) << outcome.report;
    EXPECT_NE(outcome.report.find(",0,389,7,"), std::string::npos) << outcome.report;
    EXPECT_NE(outcome.report.find(",0,388,7,"), std::string::npos) << outcome.report;
}

TEST(Replay, LinesOfAThreadThatNeverComesAreSteppedPastWithoutWaitingOnTheClock) {
    recorder::Reading reading = RecordSession();
    ASSERT_EQ(reading.error, "");
    // Before each of the main thread's calls from the tenth on, a line of a
    // thread the replay never starts: the main thread's turn comes only
    // through the gate. The gate used to open after a second of nothing
    // moving (a hundred such lines, minutes); it opens as soon as nothing
    // else can move, once for each.
    constexpr std::size_t kForeign = 100;
    std::vector<recorder::Value> lines;
    std::size_t calls = 0;
    std::size_t foreign = 0;
    for (recorder::Value& line : reading.lines) {
        const recorder::Value* kind = line.Find("kind");
        const recorder::Value* thread = line.Find("th");
        if (kind != nullptr && kind->text == "call" && thread != nullptr && thread->text == "0" && ++calls > 10 &&
            foreign < kForeign) {
            lines.push_back(recorder::ReadRecording(
                                R"({"t":0,"th":0,"kind":"recording","format":1,"program":"Tarvo81_Ldr"})"
                                "\n"
                                R"({"t":1,"th":99,"kind":"call","port":"Threads","name":"SignalEvent","args":[7]})"
                                "\n")
                                .lines.back());
            ++foreign;
        }
        lines.push_back(std::move(line));
    }
    ASSERT_EQ(foreign, kForeign);
    Recording recording;
    recording.lines = std::move(lines);
    const Outcome outcome = Replay(recording);
    EXPECT_TRUE(outcome.matches) << outcome.report;
    EXPECT_EQ(outcome.outOfOrder, kForeign) << outcome.report;
    EXPECT_EQ(outcome.passedOver, 0u) << outcome.report;
    EXPECT_NE(outcome.report.find("note: 100 steps went out of the recorded order"), std::string::npos)
        << outcome.report;
}

// A message delivered inside another's handler (the crew app's command
// arriving while the server's reply to its poll is being sent): a poll the
// inner handler repeats after its recorded lines must leave its answer to it,
// or the handler's end skips ahead to the next answer of that number.
TEST(Replay, AMessageHandledInsideAnotherKeepsItsAnswer) {
    const recorder::Reading reading = recorder::ReadRecording(
        R"({"t":0,"th":0,"kind":"recording","format":1,"program":"Tarvo81_Ldr","part":0})"
        "\n"
        R"({"t":1,"th":0,"kind":"message","args":[5,39383,6,0]})"
        "\n"
        R"({"t":2,"th":0,"kind":"message","args":[5,39374,65538,7]})"
        "\n"
        R"({"t":3,"th":0,"kind":"call","port":"Clock","name":"TickCount","result":100})"
        "\n"
        R"({"t":4,"th":0,"kind":"answer","message":39374,"result":1})"
        "\n"
        R"({"t":5,"th":0,"kind":"call","port":"Desktop","name":"SendCopyDataTimeout","args":[9,5,611],"result":1})"
        "\n"
        R"({"t":6,"th":0,"kind":"answer","message":39383,"result":1})"
        "\n"
        R"({"t":7,"th":0,"kind":"call","port":"Desktop","name":"GetAndDispatchMessage","result":1})"
        "\n"
        R"({"t":8,"th":0,"kind":"message","args":[5,39374,65538,8]})"
        "\n"
        R"({"t":9,"th":0,"kind":"answer","message":39374,"result":1})"
        "\n"
        R"({"t":10,"th":0,"kind":"call","port":"Desktop","name":"GetAndDispatchMessage","result":1})"
        "\n");
    ASSERT_EQ(reading.error, "");
    Script script(reading.lines);
    std::vector<std::string> handled;
    std::vector<bool> sentFresh;
    script.OnMessage([&](const Value& message) {
        const std::string number = message.Find("args")->items[1].text;
        handled.push_back(number);
        if (number == "39383") {
            sentFresh.push_back(script.Take({"Desktop", "SendCopyDataTimeout"}).fresh);
        } else if (handled.size() == 2) {
            // The inner handler reads the clock twice; the recording wrote the repeat as nothing.
            EXPECT_EQ(script.Take({"Clock", "TickCount", true}).line->Find("result")->text, "100");
            EXPECT_EQ(script.Take({"Clock", "TickCount", true}).line->Find("result")->text, "100");
        }
    });
    EXPECT_TRUE(script.Take({"Desktop", "GetAndDispatchMessage"}).fresh);
    EXPECT_TRUE(script.Take({"Desktop", "GetAndDispatchMessage"}).fresh);
    script.Finish();
    EXPECT_EQ(handled, (std::vector<std::string>{"39383", "39374", "39374"}));
    EXPECT_EQ(sentFresh, std::vector<bool>{true});
    EXPECT_EQ(script.Divergences(), std::vector<std::string>{});
    EXPECT_EQ(script.Position(0), 10u);
}

TEST(Replay, LoadReadsTheRingOldestFirstAndSaysWhatIsWrongWithAFile) {
    // A folder of this process's own: the sanitizer builds run the same test beside it.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tarvo-replay-load-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(folder / name, std::ios::binary) << text;
        return (folder / name).string();
    };
    const auto header = [](int part) {
        return R"({"t":0,"th":0,"kind":"recording","format":1,"program":"Tarvo81_Ldr","part":)" + std::to_string(part) +
               "}\n";
    };
    const std::string line = R"({"t":5,"th":0,"kind":"call","port":"Clock","name":"TickCount","args":[],"result":7})";

    // Two parts: the older one's lines first, the newest part's cut last line left out and said.
    write("Tarvo81_Ldr.flight.1.jsonl", header(0) + line + "\n");
    const std::string newest = write("Tarvo81_Ldr.flight.jsonl", header(1) + line + "\n" + R"({"t":9,"th")");
    Recording ring = Load(newest);
    EXPECT_EQ(ring.error, "");
    EXPECT_TRUE(ring.fromStart);
    ASSERT_EQ(ring.lines.size(), 4u);
    EXPECT_EQ(ring.lines[0].Find("part")->text, "0");
    EXPECT_EQ(ring.notes.size(), 1u);
    EXPECT_NE(ring.notes[0].find("cut short"), std::string::npos);
    EXPECT_EQ(ring.Where(3), newest + " line 2");

    // A ring that has dropped the flight's start.
    std::filesystem::remove(folder / "Tarvo81_Ldr.flight.1.jsonl");
    EXPECT_FALSE(Load(newest).fromStart);

    const struct {
        std::string text;
        std::string error;
    } refused[] = {
        {"{\"kind\":\"log\"}\n", ": line 1: not a Tarvo81_Ldr recording"},
        {header(0) + "{broken\n" + line + "\n", ": line 2: "},
    };
    for (const auto& file : refused) {
        const std::string path = write("other.jsonl", file.text);
        const Recording recording = Load(path);
        EXPECT_EQ(recording.error.substr(0, path.size() + file.error.size()), path + file.error) << recording.error;
    }
    EXPECT_NE(Load((folder / "none.jsonl").string()).error.find("cannot be read"), std::string::npos);
    std::filesystem::remove_all(folder);
}

TEST(Replay, TheWritersRingKeepsOlderPartsAsGzipAndLoadsBackOldestFirstWhole) {
    constexpr std::uint64_t kBound = 8192;
    constexpr std::uint32_t kParts = 4;
    constexpr int kNotes = 400;
    fakes::FakePorts fake;
    fake.files.MakeFolder(fakes::kFakeCrewFolder);
    recorder::Options options;
    options.folder = fakes::kFakeCrewFolder;
    options.boundBytes = kBound;
    options.parts = kParts;
    std::vector<std::string> log;
    {
        recorder::Recorder recorder(fake.Ports(), options, [&](std::string_view text) { log.emplace_back(text); });
        recorder.Begin();
        for (int note = 0; note < kNotes; ++note) recorder.Record(R"("kind":"note","n":)" + std::to_string(note));
        recorder.Finish();
    }
    EXPECT_TRUE(log.empty());

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tarvo-replay-ring-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto name = [](std::uint32_t part) {
        return part == 0 ? std::string("Tarvo81_Ldr.flight.jsonl")
                         : "Tarvo81_Ldr.flight." + std::to_string(part) + ".jsonl.gz";
    };
    const auto crewFile = [&](std::uint32_t part) {
        return fake.files.ReadFile(std::string(fakes::kFakeCrewFolder) + "\\" + name(part));
    };
    const auto write = [&](std::uint32_t part, const std::string& bytes) {
        std::ofstream(folder / name(part), std::ios::binary) << bytes;
    };
    std::uint64_t kept = 0;
    for (std::uint32_t part = 0; part < kParts; ++part) {
        const auto bytes = crewFile(part);
        ASSERT_TRUE(bytes.has_value()) << name(part);
        std::string text = *bytes;
        if (part > 0) {
            EXPECT_EQ(bytes->substr(0, 2), "\x1f\x8b") << name(part);
            text = recorder::Inflate(*bytes).value_or("");
        }
        EXPECT_LE(text.size(), kBound / kParts + 64) << name(part);  // the bound is of lines
        kept += text.size();
        write(part, *bytes);
    }
    EXPECT_LE(kept, kBound + kParts * 64);
    EXPECT_FALSE(crewFile(kParts).has_value());
    EXPECT_FALSE(crewFile(1).value_or("").empty());

    // Oldest first: each part's header, then the notes on from where the part before ended, to the last.
    const std::string newest = (folder / name(0)).string();
    const Recording ring = Load(newest);
    ASSERT_EQ(ring.error, "");
    EXPECT_FALSE(ring.fromStart);
    std::vector<std::int64_t> headers;
    std::int64_t next = -1;
    for (const recorder::Value& line : ring.lines) {
        if (line.Find("kind")->text == "recording") {
            headers.push_back(line.Find("part")->Int());
            continue;
        }
        const std::int64_t n = line.Find("n")->Int();
        if (next >= 0) {
            EXPECT_EQ(n, next);
        }
        next = n + 1;
    }
    ASSERT_EQ(headers.size(), kParts);
    for (std::size_t at = 1; at < headers.size(); ++at) EXPECT_EQ(headers[at], headers[0] + std::int64_t(at));
    EXPECT_EQ(next, kNotes);

    // The program ended between naming part 1 and removing the plain part it was.
    const std::size_t whole = ring.lines.size();
    const std::string plainOfPart1 = recorder::Inflate(*crewFile(1)).value_or("");
    write(0, plainOfPart1);
    const Recording twice = Load(newest);
    EXPECT_EQ(twice.error, "");
    EXPECT_EQ(twice.lines.size(), whole - recorder::ReadRecording(*crewFile(0)).lines.size());
    EXPECT_NE(twice.notes.back().find("the same part"), std::string::npos);

    // A compressed part cut short is refused, naming it.
    const std::string part2 = crewFile(2).value_or("");
    write(2, part2.substr(0, part2.size() / 2));
    EXPECT_EQ(Load(newest).error, (folder / name(2)).string() + ": not a whole gzip file (it does not inflate)");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tarvo::replay

// The flight recorder: its layers pass every call through unchanged and write
// it; the writer keeps a bounded ring and stops alone when it cannot write;
// the reader takes back what the writer wrote.
#include "adapters/AircraftCatalogue.h"
#include "adapters/Selection.h"
#include "adapters/Slots.h"
#include "atc/AtcMenu.h"
#include "fakes/AdapterRig.h"
#include "fakes/FakeServer.h"
#include "host/StartUp.h"
#include "link/LinkWindow.h"
#include "recorder/Channel.h"
#include "recorder/Gzip.h"
#include "recorder/Json.h"
#include "recorder/Layers.h"
#include "recorder/Reader.h"
#include "recorder/Summary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace tarvo::recorder {
namespace {

using fakes::kFakeCrewFolder;

using Fakes = fakes::FakePorts;

// A recorder over fake ports, writing into the fake crew folder.
struct RecordedRig {
    explicit RecordedRig(std::uint64_t bound = std::uint64_t{512} << 20, std::uint32_t parts = 8) {
        fakes.files.MakeFolder(kFakeCrewFolder);
        Options options;
        options.folder = kFakeCrewFolder;
        options.boundBytes = bound;
        options.parts = parts;
        recorder = std::make_unique<Recorder>(ports, std::move(options),
                                              [this](std::string_view line) { logLines.emplace_back(line); });
        recorder->Begin();
    }

    // Every line written so far (the writer finished), header first.
    std::vector<Value> Lines(std::uint32_t part = 0) {
        recorder->Finish();
        const auto text = fakes.files.ReadFile(PartPath(part));
        EXPECT_TRUE(text.has_value());
        Reading reading = ReadRecording(text.value_or(""));
        EXPECT_EQ(reading.error, "");
        return reading.lines;
    }
    static std::string PartPath(std::uint32_t part) {
        return std::string(kFakeCrewFolder) + (part == 0
                                                   ? "\\Tarvo81_Ldr.flight.jsonl"
                                                   : "\\Tarvo81_Ldr.flight." + std::to_string(part) + ".jsonl.gz");
    }
    // A part's lines as text: the older parts inflated.
    std::optional<std::string> PartText(std::uint32_t part) const {
        const auto bytes = fakes.files.ReadFile(PartPath(part));
        return part == 0 || !bytes ? bytes : Inflate(*bytes);
    }

    Fakes fakes;
    platform::Ports ports = fakes.Ports();
    std::vector<std::string> logLines;
    std::unique_ptr<Recorder> recorder;
};

// The last line naming a call, or null.
const Value* LastCall(const std::vector<Value>& lines, std::string_view name) {
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        const Value* called = line->Find("name");
        if (called != nullptr && called->text == name) return &*line;
    }
    return nullptr;
}

TEST(Recorder, OffGivesTheOutsidePortsThemselvesAndWritesNothing) {
    Fakes fakes;
    fakes.files.MakeFolder(kFakeCrewFolder);
    Recorder recorder(fakes.Ports(), Options{}, [](std::string_view) {});
    EXPECT_FALSE(recorder.On());
    EXPECT_EQ(&recorder.Ports().simConnect, &fakes.simConnect);
    EXPECT_EQ(&recorder.Ports().desktop, &fakes.desktop);
    EXPECT_EQ(&recorder.Ports().clock, &fakes.clock);
    recorder.Begin();
    recorder.Record("\"kind\":\"note\"");
    recorder.Finish();
    EXPECT_FALSE(fakes.files.FileExists(RecordedRig::PartPath(0)));
}

TEST(Recorder, TheMarkerInTheCrewFolderSwitchesItOn) {
    fakes::Journal journal;
    fakes::FakeFiles files{journal};
    files.MakeFolder(kFakeCrewFolder);
    EXPECT_EQ(host::RecordingFolder(files), std::nullopt);
    files.WriteFile(std::string(kFakeCrewFolder) + "\\Tarvo81_Ldr.record", "");
    EXPECT_EQ(host::RecordingFolder(files), std::string(kFakeCrewFolder));
    files.appDataFolder = std::nullopt;
    EXPECT_EQ(host::RecordingFolder(files), std::nullopt);
}

// Each row: a call through the layer, what the fake must show afterwards, and
// the call's name in the recording.
struct PassThroughCase {
    const char* name;
    std::function<void(const platform::Ports&, Fakes&)> call;
};

TEST(Recorder, EveryLayerPassesCallsThroughUnchangedAndWritesThem) {
    const std::vector<PassThroughCase> cases = {
        {"Open",
         [](const platform::Ports& ports, Fakes& fakes) {
             SIMCONNECT_HANDLE handle = nullptr;
             EXPECT_EQ(ports.simConnect.Open(&handle, "ZULtoMSFS", 0, 0, 77, 0), SIMCONNECT_S_OK);
             EXPECT_NE(handle, nullptr);
             EXPECT_EQ(fakes.simConnect.openedEvent.load(), EventId{77});
         }},
        {"TransmitClientEvent",
         [](const platform::Ports& ports, Fakes& fakes) {
             int session = 0;
             EXPECT_EQ(ports.simConnect.TransmitClientEvent(&session, 0, 12, 34, 1, 16), SIMCONNECT_S_OK);
             EXPECT_EQ(fakes.journal.EntriesStartingWith("SimConnect.TransmitClientEvent").size(), 1u);
         }},
        {"Post",
         [](const platform::Ports& ports, Fakes& fakes) {
             ports.desktop.Post(5, 39176, 1, 2);
             EXPECT_EQ(fakes.journal.EntriesStartingWith("Desktop.Post").size(), 1u);
         }},
        {"ShowMessageBox",
         [](const platform::Ports& ports, Fakes& fakes) {
             ports.desktop.ShowMessageBox(0, "text", "caption", 0x40);
             EXPECT_EQ(fakes.journal.EntriesStartingWith("Desktop.ShowMessageBox").size(), 1u);
         }},
        {"TickCount",
         [](const platform::Ports& ports, Fakes& fakes) {
             fakes.clock.Advance(250);
             EXPECT_EQ(ports.clock.TickCount(), fakes.clock.TickCount());
         }},
        {"NewEvent",
         [](const platform::Ports& ports, Fakes& fakes) {
             const EventId event = ports.threads.NewEvent(true, false);
             EXPECT_TRUE(fakes.threads.IsEventOpen(event));
         }},
        {"Open",  // ProcessMemory's
         [](const platform::Ports& ports, Fakes& fakes) {
             const ProcessHandle handle = ports.memory.Open(1234, platform::kProcessAllAccess);
             EXPECT_EQ(handle, fakes.memory.Open(1234, platform::kProcessAllAccess));
         }},
    };
    for (const PassThroughCase& row : cases) {
        SCOPED_TRACE(row.name);
        RecordedRig rig;
        ASSERT_TRUE(rig.recorder->On());
        row.call(rig.recorder->Ports(), rig.fakes);
        const auto lines = rig.Lines();
        const Value* line = LastCall(lines, row.name);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->Find("kind")->text, "call");
        EXPECT_NE(line->Find("args"), nullptr);
        EXPECT_EQ(line->Find("th")->Int(), 0);
    }
}

TEST(Recorder, ACallIsWrittenWithItsArgumentsAndResult) {
    RecordedRig rig;
    int session = 0;
    rig.recorder->Ports().simConnect.MapClientEventToSimEvent(&session, 7, "AP_MASTER");
    const auto lines = rig.Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0].Find("kind")->text, "recording");
    const Value* line = LastCall(lines, "MapClientEventToSimEvent");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Find("port")->text, "SimConnect");
    const auto& args = line->Find("args")->items;
    ASSERT_EQ(args.size(), 3u);
    EXPECT_EQ(args[0].Unsigned(), reinterpret_cast<std::uintptr_t>(&session));
    EXPECT_EQ(args[1].Int(), 7);
    EXPECT_EQ(args[2].text, "AP_MASTER");
    EXPECT_EQ(line->Find("result")->Int(), SIMCONNECT_S_OK);
}

TEST(Recorder, ADispatchWritesEachRecordBeforeTheCoreSeesItAndAreasAsTheirChanges) {
    RecordedRig rig;
    std::vector<std::vector<std::uint8_t>> deliveries = {
        fakes::ClientDataRecord(3, 0, std::vector<std::uint8_t>(64, 0)),
        fakes::ClientDataRecord(3, 0, std::vector<std::uint8_t>(64, 0))};
    deliveries[1][kSimConnectDataOffset + 10] = 0xAB;
    rig.fakes.simConnect.onCallDispatch = [&](SIMCONNECT_DISPATCHPROC dispatch, void* context) {
        for (auto& record : deliveries) {
            dispatch(reinterpret_cast<SIMCONNECT_RECV*>(record.data()), static_cast<std::uint32_t>(record.size()),
                     context);
        }
    };
    int session = 0;
    std::vector<std::uint32_t> seen;
    struct Context {
        std::vector<std::uint32_t>* seen;
    } context{&seen};
    rig.recorder->Ports().simConnect.CallDispatch(
        &session,
        [](SIMCONNECT_RECV* data, std::uint32_t size, void* passed) {
            static_cast<Context*>(passed)->seen->push_back(size);
            EXPECT_EQ(data->dwID, SIMCONNECT_RECV_ID_CLIENT_DATA);
        },
        &context);
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{104, 104}));  // the core's own procedure and context

    const auto lines = rig.Lines();
    std::vector<const Value*> received;
    for (const Value& line : lines) {
        if (line.Find("kind")->text == "received") received.push_back(&line);
    }
    ASSERT_EQ(received.size(), 2u);
    const auto& first = received[0]->Find("changes")->items;
    ASSERT_EQ(first.size(), 1u);  // a first delivery is one change, whole
    EXPECT_EQ(first[0].items[1].Bytes().size(), 64u);
    const auto& second = received[1]->Find("changes")->items;
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].items[0].Int(), 10);
    EXPECT_EQ(second[0].items[1].text, "ab");
    EXPECT_NE(LastCall(lines, "CallDispatch"), nullptr);
}

TEST(Recorder, ChangedRunsJoinNearChangesAndKeepFarOnesApart) {
    std::vector<std::uint8_t> before(40, 0), after(40, 0);
    after[2] = after[5] = 1;  // three apart: one run
    after[30] = 2;            // far: a run of its own
    const auto runs = ChangedRuns(before, after);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].first, 2u);
    EXPECT_EQ(runs[0].second.size(), 4u);
    EXPECT_EQ(runs[1].first, 30u);
    EXPECT_EQ(runs[1].second.size(), 1u);
    EXPECT_TRUE(ChangedRuns(after, after).empty());
}

TEST(Recorder, PollsThatFindNothingNewAreCountedNotWrittenOneByOne) {
    RecordedRig rig;
    platform::Desktop& desktop = rig.recorder->Ports().desktop;
    for (int pass = 0; pass < 100; ++pass) desktop.HasMessage(9);
    desktop.Post(5, 1, 0, 0);
    const auto lines = rig.Lines();
    std::size_t hasMessage = 0;
    const Value* quiet = nullptr;
    for (const Value& line : lines) {
        if (const Value* name = line.Find("name"); name != nullptr && name->text == "HasMessage") ++hasMessage;
        if (line.Find("kind")->text == "quiet") quiet = &line;
    }
    EXPECT_EQ(hasMessage, 1u);
    ASSERT_NE(quiet, nullptr);
    EXPECT_EQ(quiet->Find("calls")->Find("HasMessage")->Int(), 99);
}

TEST(Recorder, TheLoopsWaitCountsBothItsAnswersAndCountsGoOutOncePerPeriod) {
    // A period longer than the test: the counts go out with the first line only.
    Fakes fakes;
    fakes.files.MakeFolder(kFakeCrewFolder);
    Options options;
    options.folder = kFakeCrewFolder;
    options.quietPeriod = std::chrono::hours(1);
    Channel channel(fakes.files, options, [](std::string_view) {});
    channel.Begin();
    for (int pass = 0; pass < 50; ++pass) {
        channel.Poll("WaitForMessageOrEvent", R"("name":"WaitForMessageOrEvent","result":0)");
        channel.Poll("WaitForMessageOrEvent", R"("name":"WaitForMessageOrEvent","result":2)");
        channel.Poll("HasMessage", R"("name":"HasMessage","result":false)");
        channel.Poll("HasMessage", R"("name":"HasMessage","result":true)");
    }
    std::size_t waits = 0;
    std::size_t hasMessages = 0;
    std::vector<std::int64_t> quietWaits;
    channel.Finish();
    const Reading reading = ReadRecording(fakes.files.ReadFile(RecordedRig::PartPath(0)).value_or(""));
    for (const Value& line : reading.lines) {
        const Value* name = line.Find("name");
        waits += name != nullptr && name->text == "WaitForMessageOrEvent" ? 1 : 0;
        hasMessages += name != nullptr && name->text == "HasMessage" ? 1 : 0;
        if (line.Find("kind") != nullptr && line.Find("kind")->text == "quiet") {
            quietWaits.push_back(line.Find("calls")->Find("WaitForMessageOrEvent")->Int());
        }
    }
    EXPECT_EQ(waits, 2u) << "each answer once";
    EXPECT_EQ(hasMessages, 100u) << "a poll whose answer steers is written whenever it changes";
    EXPECT_EQ(quietWaits, (std::vector<std::int64_t>{2})) << "the second pass's, then none within the period";
}

TEST(Recorder, FinishEndsTheWriterWhileAThreadGoesOnRecording) {
    // A worker that did not end at shutdown records a line during every write
    // of the writer: the program must still end.
    Fakes fakes;
    fakes.files.MakeFolder(kFakeCrewFolder);
    struct BusyFiles final : platform::Files {
        explicit BusyFiles(platform::Files& inner) : inner(inner) {}
        std::optional<std::string> RoamingAppDataFolder() override { return inner.RoamingAppDataFolder(); }
        std::optional<std::string> LocalAppDataFolder() override { return inner.LocalAppDataFolder(); }
        std::optional<std::string> ExecutablePath() override { return inner.ExecutablePath(); }
        bool FileExists(std::string_view path) override { return inner.FileExists(path); }
        bool RemoveFile(std::string_view path) override { return inner.RemoveFile(path); }
        bool AppendLine(std::string_view path, std::string_view text) override { return inner.AppendLine(path, text); }
        bool AppendText(std::string_view path, std::string_view text) override {
            if (during) during();
            return inner.AppendText(path, text);
        }
        bool RenameFile(std::string_view from, std::string_view to) override { return inner.RenameFile(from, to); }
        std::int32_t ReadProfileInt(std::string_view path, std::string_view section, std::string_view key,
                                    std::int32_t fallback) override {
            return inner.ReadProfileInt(path, section, key, fallback);
        }
        bool WriteProfileValue(std::string_view path, std::string_view section, std::string_view key,
                               std::string_view value) override {
            return inner.WriteProfileValue(path, section, key, value);
        }
        platform::Files& inner;
        std::function<void()> during;
    } files(fakes.files);
    Options options;
    options.folder = kFakeCrewFolder;
    Channel channel(files, options, [](std::string_view) {});
    channel.Begin();
    channel.Write(R"("kind":"note")");
    files.during = [&] { channel.Write(R"("kind":"note")"); };
    channel.Finish();
    files.during = nullptr;
    const auto text = fakes.files.ReadFile(RecordedRig::PartPath(0));
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(ReadRecording(*text).error, "");
}

TEST(Recorder, KeyStatesAreWrittenOnlyWhereTheyChanged) {
    RecordedRig rig;
    platform::Desktop& desktop = rig.recorder->Ports().desktop;
    desktop.AllKeyStates();  // all up: nothing changed
    rig.fakes.desktop.SetKeyState(0x2E, static_cast<std::int16_t>(0x8000));
    desktop.AllKeyStates();
    desktop.AllKeyStates();
    const auto lines = rig.Lines();
    std::vector<const Value*> reads;
    for (const Value& line : lines) {
        if (const Value* name = line.Find("name"); name != nullptr && name->text == "AllKeyStates") {
            reads.push_back(&line);
        }
    }
    ASSERT_EQ(reads.size(), 1u);
    const auto& changes = reads[0]->Find("changes")->items;
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].items[0].Int(), 0x2E);
    EXPECT_EQ(changes[0].items[1].Int(), static_cast<std::int16_t>(0x8000));
}

TEST(Recorder, ThreadsAndTimersGetLogicalIdsTheirLinesCarry) {
    RecordedRig rig;
    platform::Threads& threads = rig.recorder->Ports().threads;
    platform::Clock& clock = rig.recorder->Ports().clock;
    ASSERT_TRUE(threads.Start([&] { clock.Sleep(5); }, platform::ThreadPriority::Normal));
    const TimerId timer = threads.StartTimer(0, 1000, [&] { clock.Sleep(7); });
    rig.fakes.clock.SetAutoAdvance(true);
    ASSERT_TRUE(rig.fakes.threads.RunNextThread());
    rig.fakes.threads.FireTimer(timer);
    clock.Sleep(9);
    const auto lines = rig.Lines();
    std::map<std::int64_t, std::int64_t> sleepThreads;  // pause -> th
    for (const Value& line : lines) {
        if (const Value* name = line.Find("name"); name != nullptr && name->text == "Sleep") {
            sleepThreads[line.Find("args")->items[0].Int()] = line.Find("th")->Int();
        }
    }
    EXPECT_EQ(sleepThreads, (std::map<std::int64_t, std::int64_t>{{5, 1}, {7, 2}, {9, 0}}));
    const Value* start = LastCall(lines, "Start");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->Find("thread")->Int(), 1);
}

TEST(Recorder, TheRingKeepsTheLatestPartsWithinItsBound) {
    constexpr std::uint64_t kBound = 4096;
    RecordedRig rig(kBound, 4);
    for (int note = 0; note < 200; ++note) {
        rig.recorder->Record("\"kind\":\"note\",\"n\":" + std::to_string(note));
    }
    rig.recorder->Finish();
    std::uint64_t total = 0;
    for (std::uint32_t part = 0; part < 4; ++part) {
        const auto text = rig.PartText(part);
        ASSERT_TRUE(text.has_value()) << part;
        EXPECT_LE(text->size(), kBound / 4 + 64) << part;  // a part ends at the line that filled it
        total += text->size();
        const Reading reading = ReadRecording(*text);
        EXPECT_EQ(reading.error, "") << part;
        EXPECT_EQ(reading.lines.front().Find("kind")->text, "recording");
    }
    EXPECT_LE(total, kBound + 4 * 64);
    EXPECT_FALSE(rig.fakes.files.FileExists(RecordedRig::PartPath(4)));
    // The newest part ends with the last note; the oldest notes are gone.
    const Reading newest = ReadRecording(*rig.fakes.files.ReadFile(RecordedRig::PartPath(0)));
    EXPECT_EQ(newest.lines.back().Find("n")->Int(), 199);
    const Reading oldest = ReadRecording(*rig.PartText(3));
    EXPECT_GT(oldest.lines[1].Find("n")->Int(), 0);
}

TEST(Recorder, ARunStartsTheFilesAnew) {
    Fakes fakes;
    fakes.files.MakeFolder(kFakeCrewFolder);
    fakes.files.WriteFile(RecordedRig::PartPath(0), "old\n");
    fakes.files.WriteFile(RecordedRig::PartPath(2), "old\n");
    // An earlier version's plain older part.
    fakes.files.WriteFile(std::string(kFakeCrewFolder) + "\\Tarvo81_Ldr.flight.3.jsonl", "old\n");
    const platform::Ports ports = fakes.Ports();
    Options options;
    options.folder = kFakeCrewFolder;
    Recorder recorder(ports, options, [](std::string_view) {});
    recorder.Begin();
    recorder.Finish();
    EXPECT_EQ(ReadRecording(*fakes.files.ReadFile(RecordedRig::PartPath(0))).error, "");
    EXPECT_FALSE(fakes.files.FileExists(RecordedRig::PartPath(2)));
    EXPECT_FALSE(fakes.files.FileExists(std::string(kFakeCrewFolder) + "\\Tarvo81_Ldr.flight.3.jsonl"));
}

TEST(Recorder, AFailingWriteStopsTheRecordingWithOneLogLineAndCallsGoOn) {
    RecordedRig rig;
    rig.fakes.files.failAppendText = true;
    int session = 0;
    platform::SimConnect& simConnect = rig.recorder->Ports().simConnect;
    for (int call = 0; call < 5; ++call) {
        EXPECT_EQ(simConnect.TransmitClientEvent(&session, 0, 1, 2, 3, 4), SIMCONNECT_S_OK);
        rig.recorder->Finish();  // the writer meets the failure
    }
    EXPECT_EQ(rig.logLines, std::vector<std::string>{"Flight recording stopped: " + RecordedRig::PartPath(0) +
                                                     " could not be written"});
    EXPECT_EQ(rig.fakes.journal.EntriesStartingWith("SimConnect.TransmitClientEvent").size(), 5u);
}

TEST(Recorder, AnOlderPartThatCannotBeWrittenStopsTheRecordingWithOneLogLine) {
    RecordedRig rig(4096, 4);
    rig.fakes.files.FailAppendTextTo(RecordedRig::PartPath(1));
    for (int note = 0; note < 200; ++note) rig.recorder->Record("\"kind\":\"note\",\"n\":" + std::to_string(note));
    rig.recorder->Finish();
    EXPECT_EQ(rig.logLines, std::vector<std::string>{"Flight recording stopped: " + RecordedRig::PartPath(1) +
                                                     " could not be written"});
    EXPECT_FALSE(rig.fakes.files.FileExists(RecordedRig::PartPath(1)));
    // The newest part keeps what it held when the ring could not turn.
    const Reading newest = ReadRecording(*rig.PartText(0));
    EXPECT_EQ(newest.error, "");
    EXPECT_EQ(newest.lines[1].Find("n")->Int(), 0);
}

TEST(Recorder, AFolderThatCannotBeWrittenStopsItAtTheStart) {
    Fakes fakes;  // no crew folder
    const platform::Ports ports = fakes.Ports();
    std::vector<std::string> log;
    Options options;
    options.folder = kFakeCrewFolder;
    Recorder recorder(ports, options, [&](std::string_view line) { log.emplace_back(line); });
    recorder.Begin();
    recorder.Ports().desktop.Post(1, 2, 3, 4);
    recorder.Finish();
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(fakes.journal.EntriesStartingWith("Desktop.Post").size(), 1u);
}

TEST(Recorder, TheServerRecordsWhenAskedAndBehavesAlikeEitherWay) {
    // The same start-up with and without the recorder: the same calls on every fake.
    const auto run = [](bool recorded) {
        Fakes fakes;
        fakes.files.MakeFolder(kFakeCrewFolder);
        Options options;
        if (recorded) options.folder = kFakeCrewFolder;
        fakes.clock.SetAutoAdvance(true);
        Server server(fakes.Ports(), options);
        EXPECT_EQ(server.recorder.On(), recorded);
        host::RunServer(server, "");  // a bare start: one message box
        server.recorder.Begin();
        server.recorder.Finish();
        std::vector<std::string> entries;
        for (auto& entry : fakes.journal.Entries()) {
            if (!entry.starts_with("Files.")) entries.push_back(entry);
        }
        return entries;
    };
    EXPECT_EQ(run(true), run(false));
}

// ---- The server's own lines ---------------------------------------------------

// A session on the fakes: the start-up (no simulator, so it ends after the
// options), the CRJ selected, its discovery against a module that has GSX's
// variables and none of the CRJ's, the strobe command twice through the link
// window, then one command's own slot accesses and a worker it starts.
struct Session {
    std::vector<std::string> journal;  // every fake's calls but the files'
    std::optional<std::string> recording;
};

Session RunSession(bool recorded) {
    using adapters::Slot;
    Fakes fakes;
    fakes.files.MakeFolder(kFakeCrewFolder);
    fakes.clock.SetAutoAdvance(true);
    Options options;
    if (recorded) options.folder = kFakeCrewFolder;
    Server server(fakes.Ports(), options);
    EXPECT_EQ(host::RunServer(server, host::kVersionToken), 1) << "MSFS not running";

    adapters::SelectAdapter(server, adapters::kCrjId, 0);
    fakes::PutBridgeInService(server, std::array<double, fakes::kRigLvars>{}, true);
    server.bridge.lvarsReceived = true;
    EXPECT_TRUE(fakes.threads.RunNextThread()) << "the discovery thread";

    // The simulator's ATC menu, with its marker at 0x10040.
    fakes::FakeProcessMemory::Region menu{{0x10000, 0x4000, platform::kPageNoAccess, platform::kMemCommit,
                                           platform::kPageReadWrite, platform::kMemPrivate},
                                          std::vector<std::uint8_t>(0x4000, 0)};
    std::memcpy(menu.bytes.data() + 0x40, "PANEL_ATC", 9);
    std::memcpy(menu.bytes.data() + 0x40 + 280, "1 - Request Taxi IFR", 20);
    fakes.memory.regions = {menu};
    server.host.simulatorProcess = 0x7001;
    EXPECT_TRUE(atc::StartAtcReader(server));
    EXPECT_TRUE(fakes.threads.RunNextThread()) << "the ATC menu's reader";

    link::LinkWindowProcedure procedure(server);
    constexpr std::uint32_t kStrobe = 65560;
    procedure.OnMessage(server.host.linkWindow, 39374, kStrobe, 1, nullptr);
    procedure.OnMessage(server.host.linkWindow, 39374, kStrobe, 0, nullptr);

    adapters::SetSlot(server, Slot::BeaconLightSwitch, 1.0);  // no command runs: no line
    {
        const CommandScope command(server.recorder, 70001);
        adapters::SetSlot(server, Slot::TaxiLightSwitch, 1.0);
        adapters::ReadSlot(server, Slot::TaxiLightSwitch);  // the same slot: written once
        adapters::SetSlot(server, Slot::GsxState, 1.0);     // found: no line
        server.ports.threads.Start([&server] { adapters::FireSlot(server, Slot::NavLightSwitch); },
                                   platform::ThreadPriority::Normal);
    }
    EXPECT_TRUE(fakes.threads.RunNextThread()) << "the command's worker, run after the command returned";
    server.recorder.Finish();

    Session session;
    for (auto& entry : fakes.journal.Entries()) {
        if (!entry.starts_with("Files.")) session.journal.push_back(entry);
    }
    session.recording = fakes.files.ReadFile(RecordedRig::PartPath(0));
    return session;
}

// The lines of one kind, in their order.
std::vector<const Value*> OfKind(const std::vector<Value>& lines, std::string_view kind) {
    std::vector<const Value*> found;
    for (const Value& line : lines) {
        if (line.Find("kind")->text == kind) found.push_back(&line);
    }
    return found;
}

// A slot table's row for a variable, or null.
const Value* RowOf(const Value& table, std::string_view variable) {
    for (const Value& row : table.Find("slots")->items) {
        if (row.Find("variable")->text == variable) return &row;
    }
    return nullptr;
}

TEST(RecorderFacts, ASessionLeavesWhatThePortsDoNotSeeAndBehavesAlikeWithout) {
    const Session recorded = RunSession(true);
    const Session plain = RunSession(false);
    EXPECT_EQ(recorded.journal, plain.journal) << "the server does the same with and without recording";
    EXPECT_EQ(plain.recording, std::nullopt);
    ASSERT_TRUE(recorded.recording.has_value());
    const Reading reading = ReadRecording(*recorded.recording);
    ASSERT_EQ(reading.error, "");
    const auto& lines = reading.lines;

    const auto startup = OfKind(lines, "startup");
    ASSERT_EQ(startup.size(), 1u);
    EXPECT_EQ(startup[0]->Find("version")->text, "2970");
    EXPECT_EQ(startup[0]->Find("catchScrollLock")->type, Value::Type::Number);
    EXPECT_EQ(startup[0]->Find("fmaCallouts")->type, Value::Type::Number);

    const auto aircraft = OfKind(lines, "aircraft");
    ASSERT_EQ(aircraft.size(), 1u);
    EXPECT_EQ(aircraft[0]->Find("id")->Int(), adapters::kCrjId);
    EXPECT_TRUE(aircraft[0]->Find("discovers")->boolean);

    const auto tables = OfKind(lines, "slots");
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0]->Find("aircraft")->Int(), adapters::kCrjId);
    const Value* strobe = RowOf(*tables[0], "L:ASCRJ_EXTL_STROBE");
    ASSERT_NE(strobe, nullptr);
    EXPECT_EQ(strobe->Find("slot")->text, "StrobeLightSwitch");
    EXPECT_EQ(strobe->Find("id")->type, Value::Type::Null);
    const Value* gsx = RowOf(*tables[0], "L:FSDT_GSX_STATE");
    ASSERT_NE(gsx, nullptr);
    EXPECT_EQ(gsx->Find("slot")->text, "GsxState");
    EXPECT_EQ(gsx->Find("id")->Unsigned(), 0u);

    // One line per command and slot; a worker's miss is its command's.
    std::vector<std::string> misses;
    for (const Value* miss : OfKind(lines, "slotMiss")) {
        EXPECT_EQ(miss->Find("aircraft")->Int(), adapters::kCrjId);
        const Value* variable = miss->Find("variable");
        misses.push_back(std::to_string(miss->Find("code")->Int()) + " " + miss->Find("slot")->text + " " +
                         (variable->type == Value::Type::Null ? "null" : variable->text));
    }
    EXPECT_EQ(misses, (std::vector<std::string>{
                          "65560 StrobeLightSwitch L:ASCRJ_EXTL_STROBE",
                          "65560 StrobeLightSwitch L:ASCRJ_EXTL_STROBE",
                          "70001 TaxiLightSwitch L:ASCRJ_OVHD_TAXI",
                          "70001 NavLightSwitch L:ASCRJ_EXTL_NAV",
                      }));

    const auto searches = OfKind(lines, "search");
    ASSERT_EQ(searches.size(), 1u);
    EXPECT_EQ(searches[0]->Find("search")->text, "atcMenu");
    EXPECT_TRUE(searches[0]->Find("found")->boolean);
    EXPECT_EQ(searches[0]->Find("address")->Unsigned(), 0x10040u);
    EXPECT_EQ(searches[0]->Find("bytesFrom")->Unsigned(), 0x10040u);
    const std::vector<std::uint8_t> block = searches[0]->Find("bytes")->Bytes();
    ASSERT_EQ(block.size(), 4096u) << "as much as the search read, up to 4 KiB";
    EXPECT_EQ(std::string(block.begin(), block.begin() + 9), "PANEL_ATC");
    EXPECT_EQ(std::string(block.begin() + 280, block.begin() + 300), "1 - Request Taxi IFR");

    const std::string summary = Summarize(lines);
    EXPECT_NE(summary.find("Aircraft 51, selected at "), std::string::npos) << summary;
    EXPECT_NE(summary.find("    StrobeLightSwitch (L:ASCRJ_EXTL_STROBE)\n"), std::string::npos) << summary;
    EXPECT_NE(summary.find("    command 65560: StrobeLightSwitch (L:ASCRJ_EXTL_STROBE), 2 times\n"), std::string::npos)
        << summary;
}

// ---- The reader --------------------------------------------------------------

TEST(RecorderReader, RoundTripsWhatTheWriterWrites) {
    Json json;
    const std::string bytes("\x00\x01\"\\\xE9 end", 9);
    json.Key("s")
        .String(bytes)
        .Key("n")
        .Int(-5)
        .Key("u")
        .Unsigned(UINT64_MAX)
        .Key("f")
        .Float(0.1)
        .Key("nan")
        .Float(std::numeric_limits<double>::quiet_NaN())
        .Key("a")
        .BeginArray()
        .Null()
        .Bool(true)
        .EndArray()
        .Key("h")
        .Hex(std::vector<std::uint8_t>{0, 0xFF, 0x10});
    const auto value = ParseLine("{" + json.Text() + "}");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->Find("s")->text, bytes);
    EXPECT_EQ(value->Find("n")->Int(), -5);
    EXPECT_EQ(value->Find("u")->Unsigned(), UINT64_MAX);
    EXPECT_EQ(value->Find("f")->Number(), 0.1);
    EXPECT_TRUE(std::isnan(value->Find("nan")->Number()));
    EXPECT_EQ(value->Find("a")->items[0].type, Value::Type::Null);
    EXPECT_TRUE(value->Find("a")->items[1].boolean);
    EXPECT_EQ(value->Find("h")->Bytes(), (std::vector<std::uint8_t>{0, 0xFF, 0x10}));
    // Written back, it is the same text.
    EXPECT_EQ(ToJson(*value), "{" + json.Text() + "}");
}

constexpr const char* kHeader = R"({"t":0,"th":0,"kind":"recording","format":1,"program":"Tarvo81_Ldr","part":0})";

TEST(RecorderReader, AcceptsACutLastLineAndSaysSo) {
    const Reading reading = ReadRecording(std::string(kHeader) + "\n{\"t\":1,\"th\":0}\n{\"t\":2,\"th");
    EXPECT_EQ(reading.error, "");
    EXPECT_TRUE(reading.lastLineCut);
    EXPECT_EQ(reading.lines.size(), 2u);
}

TEST(RecorderReader, RefusesWhatIsNotAWholeRecordingNamingTheLine) {
    struct Case {
        std::string text;
        std::string errorStart;
    };
    const std::vector<Case> cases = {
        {std::string(kHeader) + "\n{\"t\":1,\"th\":0}\n{\"t\":2,,}\n{\"t\":3}\n", "line 3: "},
        {std::string(kHeader) + "\n{\"t\":1}\n{\"t\":2,\"th\n", "line 3: "},  // cut, yet a line follows
        {"{\"t\":0,\"kind\":\"log\"}\n", "line 1: not a Tarvo81_Ldr recording"},
        {"Logging started\n", "line 1: "},
        {"[1,2]\n", "line 1: not an object"},
        {"", "line 1: the file is empty"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.text);
        const Reading reading = ReadRecording(row.text);
        EXPECT_TRUE(reading.error.starts_with(row.errorStart)) << reading.error;
    }
}

}  // namespace
}  // namespace tarvo::recorder

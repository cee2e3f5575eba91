// The real exe against peers that misbehave: a crew app that sends anything,
// a crew app or a simulator that disappears mid-session, and a WASM module
// that does not answer or keeps changing its configuration. The server must
// stay responsive, end in order when its peers go, and say in its log what
// happened.
#include "StandInFixture.h"

#include <tlhelp32.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

namespace tarvo::e2e {
namespace {

// What the crew app waits for an answer; no handler may take longer.
constexpr UINT kSendTimeoutMilliseconds = 5000;

// What a barrage draws from besides the protocol's other messages: the
// aircraft it selects, the commands it sends and their values, and how long
// it leaves a selection alone before the next (0: any time).
struct Barrage {
    std::vector<std::uint32_t> aircraft;
    std::vector<std::uint32_t> commands;
    std::vector<std::uint32_t> commandValues;
    DWORD selectionGapMilliseconds = 0;
    std::vector<std::uint32_t> firstAircraft;  // the first selection's ids (empty: as any other)
    // A pause after each message (0: none): the crew app, the Wine server and
    // the server share the machine with the tests beside this one.
    DWORD pauseMilliseconds = 0;
};

class HostilePeersTest : public StandInFixture {
protected:
    HostilePeersTest() : StandInFixture("hostile") {}

    void TearDown() override { SimControl("quit"); }

    int CountIn(const std::string& path, const std::string& fragment) {
        int count = 0;
        for (const std::string& line : ReadLines(path)) count += line.find(fragment) != std::string::npos ? 1 : 0;
        return count;
    }

    // The threads of the server's process.
    int ServerThreads() {
        HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
        if (snapshot == INVALID_HANDLE_VALUE) return -1;
        THREADENTRY32 entry = {};
        entry.dwSize = sizeof(entry);
        int count = 0;
        for (BOOL more = ::Thread32First(snapshot, &entry); more; more = ::Thread32Next(snapshot, &entry)) {
            if (entry.th32OwnerProcessID == server.Id()) ++count;
        }
        ::CloseHandle(snapshot);
        return count;
    }

    // The server ends in order: exit code 0, and the log's last line is its last.
    void ExpectOrderlyEnd(DWORD timeoutMilliseconds) {
        EXPECT_EQ(server.WaitForExit(timeoutMilliseconds), std::optional<DWORD>(0));
        const auto log = ReadLines(LogPath());
        EXPECT_EQ(MissingInOrder(log, {"Leaving main loop", "Closing Simconnect session", "Tarvo81_Ldr unloading"}),
                  std::nullopt);
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back(), "Tarvo81_Ldr unloading");
    }

    // The server still answers: a snapshot and the title, read back.
    void ExpectQueriesAnswered() {
        ASSERT_EQ(SimControl(R"(set "INDICATED ALTITUDE" feet 7321)"), std::optional<std::string>("ok"));
        const bool altitude = WaitUntil(
            [&] {
                if (CrewControl("query 6 0") != std::optional<std::string>("ok 1")) return false;
                return LastSnapshotLine().find(",7321,") != std::string::npos;
            },
            10000);
        EXPECT_TRUE(altitude) << "the snapshot never showed the new altitude: " << LastSnapshotLine();
        const auto atom = CrewControl(R"x(atom "(A:TITLE,string)")x");
        ASSERT_TRUE(atom && atom->rfind("ok ", 0) == 0);
        const auto reply = CrewControl("query 14 " + atom->substr(3));
        ASSERT_TRUE(reply && reply->rfind("ok ", 0) == 0);
        EXPECT_EQ(CrewControl("atomtext " + reply->substr(3)),
                  std::optional<std::string>("ok 000000000000000000000000Hostile Test Jet"));
    }

    std::string LastSnapshotLine() {
        std::string last;
        for (const std::string& line : ReadLines(crewTrace)) {
            if (line.find("\"kind\":611,") != std::string::npos) last = line;
        }
        return last;
    }

    void RunBarrage(std::uint32_t seed, Barrage barrage, DWORD milliseconds,
                    std::vector<std::uint32_t>* selected = nullptr);

    void StartSession() {
        ASSERT_EQ(SimControl(R"(string TITLE "Hostile Test Jet")"), std::optional<std::string>("ok"));
        ASSERT_NO_FATAL_FAILURE(StartServer());
        ASSERT_EQ(CrewControl("announce"), std::optional<std::string>("ok 1"));
    }
};

// ---- A crew app that sends anything ---------------------------------------------

// The aircraft and commands of the barrage that once left the server
// unanswering (seed 2110343623): the generic adapter's aircraft and add-ons
// with links of their own (PMDG 737 and 777, the A320 family, the ATR), each
// unloaded by the next. Changing these lists changes every message after the
// first selection, so they stay as they were.
Barrage LinkedAircraftBarrage() {
    return {{0, 1, 10, 17, 34, 58, 61, 78, 80}, {65538, 65737, 66172, 69629, 0}, {0, 1, 0xFFFFFFFF}, 0, {}, 0};
}

// Adds the aircraft whose adapters start workers of their own (Maddog 45,
// CRJ 51, Inibuilds 77) and aircraft that are only discovered (a CaptainSim
// 777 30, the CJ4's 39, the 787 56, the 747 57), and the commands that start
// their workers: transponder entries, fuel levers, APU, yaw dampers, heading
// sync, RTU and stall test sequences, trim engage, fire tests, flaps,
// chronograph, engine sync, gravity gear, rudder trim. A selection is left
// alone long enough for its discovery (35 s of waiting, then the routines) to
// fill the slots, so those workers run under the barrage.
Barrage WorkerAircraftBarrage() {
    Barrage barrage = LinkedAircraftBarrage();
    barrage.aircraft.insert(barrage.aircraft.end(), {45, 51, 77, 30, 39, 56, 57});
    barrage.commands.insert(barrage.commands.end(),
                            {68918, 65919, 65920, 66704, 66705, 65793, 67993, 68385, 68426, 68767, 65716, 68097,
                             69077, 69078, 68940, 68656, 68849, 65698, 65852, 66732});
    barrage.commandValues.insert(barrage.commandValues.end(), {1200, 7000, 8191, 16383});
    barrage.selectionGapMilliseconds = 70000;
    barrage.firstAircraft = {45, 51, 77};
    barrage.pauseMilliseconds = 1;
    return barrage;
}

// The crew app's messages with random parameters, WM_COPYDATA records of random
// kinds and lengths, atoms of random text. Left out: what legitimately ends the
// session (WM_CLOSE, 39369, another version) and keys typed into the shared
// desktop (39190, 39221, 39222), which would reach other programs.
class HostileCrew {
public:
    HostileCrew(HWND link, HWND crew, std::uint32_t seed, Barrage barrage)
        : link_(link), crew_(crew), random_(seed), barrage_(std::move(barrage)) {
        rows_ = {
            {39177, {0, 1042, 1074, 1000, 64704}, {0, 100, 3000}},
            {39178, {0}, {0}},
            {39189, barrage_.aircraft, {0, 0, 0, 2}},
            {39191, {0}, {0, 1}},
            {39192, {0}, {0}},
            {39193, {0}, {0}},
            {39194, {0}, {0}},
            {39196, {0}, {0}},
            {39198, {0}, {0}},
            {39244, {0}, {0}},
            {39245, {0}, {0}},
            {39368, {0, 1}, {0}},
            {39370, {0, 1, 2}, {0}},
            {39373, {64704, 64708, 64857, 64914, 64915}, {0}},
            {39374, barrage_.commands, barrage_.commandValues},
            {39379, {0, 1, 7}, {0, 1, 3, 5}},
            {39383, {1, 6, 11, 12, 14, 15, 24, 2}, {0, 1, 7, 0xC000}},
            {39404, {0}, {0}},
            {39405, {0}, {0}},
            {39406, {0}, {0}},
            {39372, {0}, {0}},  // allowed through the filter, handled by nobody
            {39401, {0}, {0}},
        };
    }

    void SendOne() {
        switch (Pick(10)) {
            case 0:
                return CopyData();
            case 1:
                return AtomQuery();
            default:
                return Message();
        }
    }

    int sends = 0;
    int timeouts = 0;
    std::string lastTimedOut;
    std::vector<std::uint32_t> selected;  // the aircraft ids selected, in order

private:
    struct Row {
        UINT message;
        std::vector<std::uint32_t> wParams;
        std::vector<std::uint32_t> lParams;
    };

    std::uint32_t Pick(std::uint32_t count) {
        return std::uniform_int_distribution<std::uint32_t>(0, count - 1)(random_);
    }
    std::uint32_t Any() { return static_cast<std::uint32_t>(random_()); }
    // Mostly values a crew app would use, sometimes anything.
    std::uint32_t Value(const std::vector<std::uint32_t>& likely) {
        if (Pick(4) == 0) return Any();
        return likely[Pick(static_cast<std::uint32_t>(likely.size()))];
    }

    void Send(UINT message, WPARAM wParam, LPARAM lParam) {
        ++sends;
        DWORD_PTR result = 0;
        if (::SendMessageTimeoutA(link_, message, wParam, lParam, SMTO_ABORTIFHUNG, kSendTimeoutMilliseconds,
                                  &result) == 0 &&
            ::GetLastError() == ERROR_TIMEOUT) {
            ++timeouts;
            std::ostringstream what;
            what << message << " " << wParam << " " << lParam;
            lastTimedOut = what.str();
        }
    }

    // A selection is due when the barrage allows one now.
    bool SelectionDue() const {
        return barrage_.selectionGapMilliseconds == 0 || selected.empty() ||
               ::GetTickCount() - lastSelection_ >= barrage_.selectionGapMilliseconds;
    }

    void Message() {
        const Row* row = nullptr;
        do {
            row = &rows_[Pick(static_cast<std::uint32_t>(rows_.size()))];
        } while (row->message == 39189 && !SelectionDue());
        WPARAM wParam = row->message == 39189 && selected.empty() && !barrage_.firstAircraft.empty()
                            ? barrage_.firstAircraft[Pick(static_cast<std::uint32_t>(barrage_.firstAircraft.size()))]
                            : Value(row->wParams);
        if (row->message == 39368 && Pick(2) == 0) wParam = reinterpret_cast<WPARAM>(crew_);
        const auto lParam = static_cast<LPARAM>(static_cast<std::int32_t>(Value(row->lParams)));
        // lParam 2 asks for a Fenix search and selects nothing.
        if (row->message == 39189 && lParam != 2) {
            selected.push_back(static_cast<std::uint32_t>(wParam));
            lastSelection_ = ::GetTickCount();
        }
        // A posted aircraft selection may pause the server for seconds; the
        // sends behind it in the queue would wait for all of them.
        if (row->message != 39189 && Pick(4) == 0) {
            ::PostMessageA(link_, row->message, wParam, lParam);
        } else {
            Send(row->message, wParam, lParam);
        }
    }

    void CopyData() {
        static const ULONG_PTR kinds[] = {613, 617, 618, 887, 611, 0};
        const ULONG_PTR kind = kinds[Pick(std::size(kinds))];
        std::vector<std::uint8_t> bytes(Pick(4) == 0 ? 0 : Pick(600));
        for (auto& byte : bytes) byte = static_cast<std::uint8_t>(Any());
        // Another version would end the session: the handshake is right, or empty.
        if (kind == 887) {
            const std::int32_t version = 2970;
            bytes.resize(bytes.empty() ? 0 : sizeof(version));
            if (!bytes.empty()) std::memcpy(bytes.data(), &version, sizeof(version));
        }
        COPYDATASTRUCT record = {};
        record.dwData = kind;
        record.cbData = static_cast<DWORD>(bytes.size());
        record.lpData = bytes.empty() ? nullptr : bytes.data();
        Send(WM_COPYDATA, reinterpret_cast<WPARAM>(crew_), reinterpret_cast<LPARAM>(&record));
    }

    void AtomQuery() {
        // A few texts, reused: the global atom table is small and shared. Atoms
        // ignore case, so the title's own spelling stays the one checked at the end.
        static const char* const texts[] = {"(A:TITLE,string)",
                                            "(a:atc airline,STRING)",
                                            "00010001FFFFFFFB",
                                            "000100C9000000011234",
                                            "ZZZZZZZZZZZZZZZZ",
                                            "(A:",
                                            "",
                                            "(A:FUEL TANK CENTER QUANTITY,pound"};
        const ATOM atom = ::GlobalAddAtomA(texts[Pick(std::size(texts))]);
        Send(39383, Pick(2) == 0 ? 14 : 15, Pick(8) == 0 ? static_cast<LPARAM>(Any() & 0xFFFF) : atom);
    }

    HWND link_;
    HWND crew_;
    std::mt19937 random_;
    Barrage barrage_;
    std::vector<Row> rows_;
    DWORD lastSelection_ = 0;
};

// One barrage: for the given time the crew app (the test itself) sends
// anything while the simulator streams as a running one does; afterwards the
// server still answers and ends in order. The seed is printed with a failure.
void HostilePeersTest::RunBarrage(std::uint32_t seed, Barrage barrage, DWORD milliseconds,
                                  std::vector<std::uint32_t>* selected) {
    HWND link = ::FindWindowA("SimConnector", "Tarvo81_Ldr");
    HWND crewWindow = ::FindWindowA("CSpeaker", "Zulcrest");
    ASSERT_TRUE(link != nullptr && crewWindow != nullptr);

    // Frames (about 50 a second: the pause paces this load, it waits for
    // nothing), the simulation starting and stopping now and then, a climbing
    // aircraft.
    std::atomic<bool> stop{false};
    std::thread simulator([&] {
        for (int step = 0; !stop; ++step) {
            SimControl("frame 30 1");
            if (step % 100 == 0) SimControl(step % 200 == 0 ? "event Sim 1" : "event Sim 0");
            if (step % 10 == 0) SimControl(R"(set "INDICATED ALTITUDE" feet )" + std::to_string(1000 + step));
            ::Sleep(20);
        }
    });

    SCOPED_TRACE("seed " + std::to_string(seed));
    const DWORD pause = barrage.pauseMilliseconds;
    HostileCrew hostile(link, crewWindow, seed, std::move(barrage));
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < milliseconds && server.IsRunning()) {
        hostile.SendOne();
        if (pause != 0) ::Sleep(pause);
    }
    stop = true;
    simulator.join();
    if (selected != nullptr) *selected = hostile.selected;

    ASSERT_TRUE(server.IsRunning()) << "the server ended under the crew app's messages";
    EXPECT_GT(hostile.sends, 100);
    EXPECT_EQ(hostile.timeouts, 0) << "the last one that timed out: " << hostile.lastTimedOut;
    ASSERT_EQ(CrewControl("announce"), std::optional<std::string>("ok 1"));
    ASSERT_NO_FATAL_FAILURE(ExpectQueriesAnswered());
    EXPECT_EQ(CountIn(LogPath(), "Unexpected failure"), 0);

    ASSERT_EQ(SimControl("quit"), std::optional<std::string>("ok"));
    ExpectOrderlyEnd(20000);
    EXPECT_EQ(CountIn(LogPath(), "Worker threads still running"), 0);
}

// The seed that once left the server unanswering, with the aircraft it failed
// with: replayed every time.
TEST_F(HostilePeersTest, ACrewAppSendingAnythingReplaysTheSeedThatOnceHungTheServer) {
    ASSERT_NO_FATAL_FAILURE(StartSession());
    RunBarrage(2110343623, LinkedAircraftBarrage(), 60000);
}

// A random seed (TARVO_HOSTILE_SEED replays one) over every kind of adapter:
// the add-ons' workers run under the barrage once their discovery, from a
// module that lists every profiled aircraft's names, has filled their slots.
// The first selection is an aircraft with workers of its own, left alone long
// enough to be discovered.
TEST_F(HostilePeersTest, ACrewAppSendingAnythingFindsEveryAdaptersWorkersAnswering) {
    for (const char* command : {"wasm install", "wasm profile crj", "wasm profile maddog", "wasm profile a310",
                                "wasm profile atr", "wasm profile a32nx", "wasm profile pmdg737",
                                "wasm profile pmdg777", "wasm profile asobo747", "wasm profile asobo787",
                                "wasm profile cj4", "wasm profile gsx", "wasm filler 2700", "wasm load"}) {
        ASSERT_EQ(SimControl(command), std::optional<std::string>("ok")) << command;
    }
    ASSERT_NO_FATAL_FAILURE(StartSession());
    const char* replay = std::getenv("TARVO_HOSTILE_SEED");
    const std::uint32_t seed =
        replay != nullptr ? static_cast<std::uint32_t>(std::strtoul(replay, nullptr, 10)) : std::random_device{}();
    std::vector<std::uint32_t> selected;
    RunBarrage(seed, WorkerAircraftBarrage(), 150000, &selected);
    std::string ids;
    for (const std::uint32_t id : selected) ids += " " + std::to_string(id);
    std::printf("seed %u, aircraft selected:%s\n", seed, ids.c_str());
    // The barrage moves the crew window (39368 with any handle), so the
    // aircraft-ready message may go elsewhere: the log says what was found.
    EXPECT_GE(CountIn(LogPath(), "Retrieved all"), 1) << "no aircraft was discovered; selected:" << ids;
}

// ---- Peers that disappear ------------------------------------------------------

TEST_F(HostilePeersTest, ACrewAppKilledMidSessionIsNoticedByTheHeartbeatAndTheServerEndsInOrder) {
    ASSERT_NO_FATAL_FAILURE(StartSession());
    crew.Kill();
    // The fuel record, every 21 s, looks for the crew app; then 3.7 s of goodbye.
    ExpectOrderlyEnd(40000);
}

TEST_F(HostilePeersTest, ASimulatorKilledMidSessionEndsTheSessionWithoutAQuitRecord) {
    ASSERT_NO_FATAL_FAILURE(StartSession());
    simulator.Kill();
    EXPECT_EQ(server.WaitForExit(20000), std::optional<DWORD>(0)) << "the server hung after losing its simulator";
    const auto log = ReadLines(LogPath());
    EXPECT_EQ(MissingInOrder(log, {"About to enter main loop", "Simconnect session lost", "Leaving main loop",
                                   "Closing Simconnect session", "Tarvo81_Ldr unloading"}),
              std::nullopt);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "Tarvo81_Ldr unloading");
    EXPECT_TRUE(WaitForLine(crewTrace, R"({"dir":"recv","msg":39176,"wParam":0,"lParam":0})", 2000))
        << "the crew app is told the server is going";
}

// ---- A WASM module that does not behave ----------------------------------------

// Installed but silent: the bridge asks for its configuration once a second,
// the log says so, and no thread is left behind by the asking. Then it answers
// once and falls silent again; the crew app leaves while discovery still waits,
// and the server ends at once, its discovery and bridge threads with it.
TEST_F(HostilePeersTest, AWasmModuleThatStopsAnsweringLeavesNoThreadBehind) {
    ASSERT_EQ(SimControl("wasm install"), std::optional<std::string>("ok"));
    ASSERT_EQ(SimControl("wasm silent on"), std::optional<std::string>("ok"));
    ASSERT_NO_FATAL_FAILURE(StartSession());
    ASSERT_EQ(CrewControl("send 39189 10 0"), std::optional<std::string>("ok 0"));

    ASSERT_TRUE(WaitUntil([&] { return CountIn(LogPath(), "Config data requested...") >= 3; }, 15000));
    const int threadsEarly = ServerThreads();
    ASSERT_TRUE(WaitUntil([&] { return CountIn(LogPath(), "Config data requested...") >= 8; }, 15000));
    // The system's timer pool may keep a thread more or less at any moment; a
    // leak would add one for every configuration request.
    EXPECT_LE(ServerThreads(), threadsEarly + 2) << "threads grew while the module stayed silent";

    for (const char* command : {"wasm lvars 60 LVAR_", "wasm silent off", "wasm load", "wasm silent on"}) {
        ASSERT_EQ(SimControl(command), std::optional<std::string>("ok")) << command;
    }
    EXPECT_TRUE(WaitForLine(LogPath(), "Lvars received", 10000));
    ASSERT_EQ(SimControl("wasm set LVAR_3 1"), std::optional<std::string>("ok"));  // not published: silent

    const DWORD leaving = ::GetTickCount();
    ASSERT_EQ(CrewControl("post 39369 0 0"), std::optional<std::string>("ok 1"));
    ExpectOrderlyEnd(15000);
    EXPECT_LT(::GetTickCount() - leaving, 10000u) << "3.7 s of goodbye, then no wait for the discovery's 35 s";
    EXPECT_EQ(CountIn(LogPath(), "Worker threads still running"), 0);
}

// A module whose configuration changes as fast as the bridge takes it: each
// one is taken over in full, no thread piles up, and the server answers.
TEST_F(HostilePeersTest, AWasmModuleWhoseConfigurationKeepsChangingIsFollowedWithoutLeaks) {
    for (const char* command : {"wasm install", "wasm lvars 40 FIRST_", "wasm load"}) {
        ASSERT_EQ(SimControl(command), std::optional<std::string>("ok")) << command;
    }
    ASSERT_NO_FATAL_FAILURE(StartSession());
    ASSERT_EQ(CrewControl("send 39189 10 0"), std::optional<std::string>("ok 0"));
    ASSERT_TRUE(WaitForLine(LogPath(), "Lvars received", 15000));
    const int threadsBefore = ServerThreads();

    for (int change = 1; change <= 10; ++change) {
        const int taken = CountIn(LogPath(), "Config data updates requested.");
        // Each profile has its own number of names, so its areas and configuration differ.
        ASSERT_EQ(
            SimControl("wasm lvars " + std::to_string(40 + change * 7) + " CHANGE" + std::to_string(change) + "_"),
            std::optional<std::string>("ok"));
        ASSERT_EQ(SimControl("wasm load"), std::optional<std::string>("ok"));
        ASSERT_TRUE(WaitUntil([&] { return CountIn(LogPath(), "Config data updates requested.") > taken; }, 5000))
            << "configuration " << change << " was not taken over";
    }
    EXPECT_LE(ServerThreads(), threadsBefore + 2) << "threads piled up";
    EXPECT_EQ(CountIn(LogPath(), "Unexpected failure"), 0);
    ASSERT_NO_FATAL_FAILURE(ExpectQueriesAnswered());

    ASSERT_EQ(SimControl("quit"), std::optional<std::string>("ok"));
    ExpectOrderlyEnd(15000);
    EXPECT_EQ(CountIn(LogPath(), "Worker threads still running"), 0);
}

}  // namespace
}  // namespace tarvo::e2e

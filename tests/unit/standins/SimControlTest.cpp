#include "standin-sim/Control.h"

#include "simworld/InProcessSimConnect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

namespace tarvo::standin {
namespace {

// Images kept in plain memory, addressed from 0x1000.
struct InMemoryImages final : MemoryImages {
    std::optional<std::uint64_t> Create(const std::string& name, std::size_t size) override {
        images[name].assign(size, 0);
        return 0x1000;
    }
    bool Write(const std::string& name, std::size_t offset, const std::vector<std::uint8_t>& bytes) override {
        auto& image = images[name];
        if (offset > image.size() || bytes.size() > image.size() - offset) return false;
        std::copy(bytes.begin(), bytes.end(), image.begin() + static_cast<std::ptrdiff_t>(offset));
        return true;
    }
    std::map<std::string, std::vector<std::uint8_t>> images;
};

TEST(SimControl, CommandsActOnTheWorldAndBadOnesSayWhy) {
    simworld::SimWorld world;
    InMemoryImages images;
    WasmModuleHost wasm(world);
    FrameStream frames;
    int quits = 0;
    const auto run = [&](const std::string& line) {
        return RunCommand(world, images, wasm, frames, line, [&] { ++quits; });
    };

    EXPECT_EQ(run(R"(set "INDICATED ALTITUDE" feet 5000)"), "ok");
    EXPECT_EQ(run(R"(get "INDICATED ALTITUDE" feet)"), "ok 5000");
    EXPECT_EQ(run(R"(string TITLE "Tarvo Test Jet")"), "ok");
    EXPECT_EQ(run("getstring TITLE"), "ok Tarvo Test Jet");
    EXPECT_EQ(run("event Sim 1"), "ok");
    EXPECT_EQ(run("frame 30 1"), "ok");
    EXPECT_EQ(run("key SPOILERS_SET 8192"), "ok");
    EXPECT_EQ(run("ping"), "ok");
    EXPECT_EQ(run("image blob 16"), "ok 4096");
    EXPECT_EQ(run("poke blob 14 abCD"), "ok");
    EXPECT_EQ(images.images["blob"][15], 0xCD);
    EXPECT_EQ(run("quit"), "ok");
    EXPECT_EQ(quits, 1);

    EXPECT_EQ(run(R"(atc "1 - Request IFR Clearance" "2 - Contact Ground on 121.9")"), "ok");
    const auto& atc = images.images["atc"];
    EXPECT_EQ(std::string(atc.begin(), atc.begin() + 9), "PANEL_ATC");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(atc.data() + 280 + 536)), "2 - Contact Ground on 121.9");
    EXPECT_EQ(run("atc"), "ok");
    EXPECT_EQ(images.images["atc"][280], 0) << "an empty menu";
    EXPECT_EQ(run("ballast 2"), "ok");
    EXPECT_EQ(images.images["ballast0"].size(), 2u << 20);

    EXPECT_EQ(run("wasm install"), "ok");
    EXPECT_EQ(run("wasm lvars 3 LVAR_"), "ok");
    EXPECT_EQ(run("wasm lvar I_FCU_AP1 1"), "ok");
    EXPECT_EQ(run("wasm hvar H:A320_Neo_FCU_HDG_PUSH"), "ok");
    EXPECT_EQ(run("wasm profile nosuch"), "error no profile named nosuch");
    EXPECT_EQ(run("wasm filler 6"), "ok");
    EXPECT_EQ(run("wasm load"), "ok");
    EXPECT_EQ(run("wasm get i_fcu_ap1"), "ok 1");
    EXPECT_EQ(run("wasm set LVAR_2 4.5"), "ok");
    EXPECT_EQ(run("wasm get LVAR_2"), "ok 4.5");
    EXPECT_EQ(run("wasm silent on"), "ok");
    EXPECT_EQ(run("wasm reloads"), "ok 0");
    EXPECT_FALSE(world.ReadClientArea("FSUIPC_lvarnames0").empty()) << "the names are published";

    // What a client sent the module, as a bridge would send it.
    simworld::InProcessSimConnect api(world);
    SIMCONNECT_HANDLE client = nullptr;
    api.Open(&client, "FSUIPC-WASM-IF", 0, 0, 0, 0);
    api.MapClientDataNameToID(client, "FSUIPC_SetLvar", 1);
    api.AddToClientDataDefinition(client, 1, SIMCONNECT_CLIENTDATAOFFSET_AUTO, 12, 0, 0);
    api.MapClientDataNameToID(client, "FSUIPC_CalcCode", 2);
    api.AddToClientDataDefinition(client, 2, SIMCONNECT_CLIENTDATAOFFSET_AUTO, 1024, 0, 0);
    api.MapClientEventToSimEvent(client, 3, "FSUIPC.SetHvar");
    std::uint8_t set[12] = {};
    const std::uint32_t lvar = 3;  // I_FCU_AP1
    const double value = 0.5;
    std::memcpy(set, &lvar, 4);
    std::memcpy(set + 4, &value, 8);
    api.SetClientData(client, 1, 1, 0, 0, sizeof set, set);
    char code[1024] = "2 (>L:LVAR_0)";
    api.SetClientData(client, 2, 2, 0, 0, sizeof code, code);
    api.TransmitClientEvent(client, 0, 3, 0, 1, 16);
    EXPECT_EQ(run("wasm writes"), "ok I_FCU_AP1=0.5");
    EXPECT_EQ(run("wasm code"), R"x(ok "2 (>L:LVAR_0)")x");
    EXPECT_EQ(run("wasm fired"), "ok H:A320_Neo_FCU_HDG_PUSH");

    // An add-on aircraft's SDK areas and what clients sent it.
    EXPECT_EQ(run("sdk area PMDG_NG3_Data 912"), "ok");
    EXPECT_EQ(run("sdk area PMDG_NG3_Control 8"), "ok");
    EXPECT_EQ(run("sdk set PMDG_NG3_Data 620 u8 5 630 u16 300"), "ok");
    const auto data = world.ReadClientArea("PMDG_NG3_Data");
    EXPECT_EQ(data[620], 5);
    EXPECT_EQ(data[630] + 256 * data[631], 300);
    api.MapClientEventToSimEvent(client, 70166, "#70166");
    api.TransmitClientEvent(client, 0, 70166, 0x20000000, 1, 16);
    api.TransmitClientEvent(client, 0, 70166, 0x00020000, 1, 16);
    EXPECT_EQ(run("sdk events"), "ok #70166=536870912 #70166=131072");
    api.MapClientDataNameToID(client, "PMDG_NG3_Control", 9);
    api.AddToClientDataDefinition(client, 9, 0, 8, 0, 0);
    const std::uint8_t control[8] = {0xAB, 1, 0, 0, 0, 0, 0, 0x10};
    api.SetClientData(client, 9, 9, 0, 0, sizeof control, const_cast<std::uint8_t*>(control));
    EXPECT_EQ(run("sdk writes PMDG_NG3_Control"), "ok ab01000000000010");
    EXPECT_EQ(run("sdk failmap PMDG_NG3_Data"), "ok");
    EXPECT_EQ(api.MapClientDataNameToID(client, "PMDG_NG3_Data", 10), SIMCONNECT_E_FAIL);

    // Each refusal starts with "error" and names what was wrong.
    for (const char* bad : {"", "fly", "set ALT feet", "set ALT feet high", "event Sim yes", "event Sim 99999999999",
                            "get \"NO SUCH VARIABLE\" feet", "quit now", "image blob 0", "poke blob 15 abcd",
                            "poke blob 0 abc", "poke blob 0 zz", "wasm", "wasm install", "wasm lvar X high",
                            "wasm lvars many L_", "wasm silent maybe", "wasm fly", "ballast 0", "ballast",
                            "atc 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16", "sdk", "sdk area X 0",
                            "sdk set NONE 0 u8 1", "sdk set PMDG_NG3_Data 911 u16 1", "sdk set PMDG_NG3_Data 0 u64 1",
                            "sdk set PMDG_NG3_Data 0 u8"}) {
        const std::string reply = run(bad);
        EXPECT_TRUE(reply.starts_with("error ")) << bad << " -> " << reply;
    }
}

// A client of the module and of an add-on aircraft's SDK, as the server's bridge and links are.
class SinceLastAskedTest : public ::testing::Test {
protected:
    SinceLastAskedTest() {
        EXPECT_EQ(Run("wasm install"), "ok");
        EXPECT_EQ(Run("wasm lvars 2 L_"), "ok");
        EXPECT_EQ(Run("wasm hvar H:PUSH"), "ok");
        EXPECT_EQ(Run("wasm load"), "ok");
        EXPECT_EQ(Run("sdk area PMDG_NG3_Control 8"), "ok");
        api.Open(&client, "FSUIPC-WASM-IF", 0, 0, 0, 0);
        api.MapClientDataNameToID(client, "FSUIPC_SetLvar", 1);
        api.AddToClientDataDefinition(client, 1, SIMCONNECT_CLIENTDATAOFFSET_AUTO, 12, 0, 0);
        api.MapClientDataNameToID(client, "FSUIPC_CalcCode", 2);
        api.AddToClientDataDefinition(client, 2, SIMCONNECT_CLIENTDATAOFFSET_AUTO, 1024, 0, 0);
        api.MapClientEventToSimEvent(client, 3, "FSUIPC.SetHvar");
        api.MapClientEventToSimEvent(client, 70166, "#70166");
        api.MapClientDataNameToID(client, "PMDG_NG3_Control", 9);
        api.AddToClientDataDefinition(client, 9, 0, 8, 0, 0);
    }

    std::string Run(const std::string& line) {
        return RunCommand(world, images, wasm, frames, line, [] {});
    }

    // One of each: an lvar write, calculator code, an H: event, an SDK event and an area write.
    void SendOneOfEach(std::uint8_t n) {
        std::uint8_t set[12] = {};
        const std::uint32_t lvar = 1;  // L_1
        const double value = n;
        std::memcpy(set, &lvar, 4);
        std::memcpy(set + 4, &value, 8);
        api.SetClientData(client, 1, 1, 0, 0, sizeof set, set);
        char code[1024] = {};
        std::snprintf(code, sizeof code, "%d (>L:L_0)", n);
        api.SetClientData(client, 2, 2, 0, 0, sizeof code, code);
        api.TransmitClientEvent(client, 0, 3, 0, 1, 16);
        api.TransmitClientEvent(client, 0, 70166, n, 1, 16);
        std::uint8_t control[8] = {n, 0, 0, 0, 0, 0, 0, 0};
        api.SetClientData(client, 9, 9, 0, 0, sizeof control, control);
    }

    simworld::SimWorld world;
    InMemoryImages images;
    WasmModuleHost wasm{world};
    FrameStream frames;
    simworld::InProcessSimConnect api{world};
    SIMCONNECT_HANDLE client = nullptr;
};

TEST_F(SinceLastAskedTest, EachNewAskGivesWhatCameSinceTheLastAndForgetsIt) {
    SendOneOfEach(1);
    // The plain forms show everything kept and forget nothing.
    EXPECT_EQ(Run("wasm writes"), "ok L_1=1");
    EXPECT_EQ(Run("wasm writes"), "ok L_1=1");

    // Columns: the ask, its answer after the first round, after a second round, and asked again at once.
    struct Row {
        const char* ask;
        const char* first;
        const char* second;
    };
    const Row rows[] = {
        {"wasm writes new", "ok L_1=1", "ok L_1=2"},
        {"wasm code new", R"x(ok "1 (>L:L_0)")x", R"x(ok "2 (>L:L_0)")x"},
        {"wasm fired new", "ok H:PUSH", "ok H:PUSH"},
        {"sdk events new", "ok #70166=1", "ok #70166=2"},
        {"sdk writes PMDG_NG3_Control new", "ok 0100000000000000", "ok 0200000000000000"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.ask);
        EXPECT_EQ(Run(row.ask), row.first);
    }
    SendOneOfEach(2);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.ask);
        EXPECT_EQ(Run(row.ask), row.second);
        EXPECT_EQ(Run(row.ask), "ok") << "asked again at once";
    }
    // What a new ask took is no longer kept for the plain forms either.
    EXPECT_EQ(Run("wasm writes"), "ok");
    EXPECT_EQ(Run("wasm code"), "ok");
    EXPECT_EQ(Run("sdk events"), "ok");
    EXPECT_EQ(Run("sdk writes PMDG_NG3_Control"), "ok");

    for (const char* bad :
         {"wasm writes old", "wasm fired new now", "sdk events old", "sdk writes PMDG_NG3_Control old"}) {
        EXPECT_TRUE(Run(bad).starts_with("error ")) << bad;
    }
}

TEST_F(SinceLastAskedTest, TakingOneKindLeavesTheOthersKept) {
    SendOneOfEach(3);
    EXPECT_EQ(Run("wasm fired new"), "ok H:PUSH");
    EXPECT_EQ(Run("wasm writes"), "ok L_1=3");
    EXPECT_EQ(Run("wasm code"), R"x(ok "3 (>L:L_0)")x");
    EXPECT_EQ(Run("wasm fired"), "ok");
}

TEST(FrameStream, FiresUntilStoppedAndNeverAfter) {
    FrameStream frames;
    std::mutex mutex;
    std::condition_variable arrived;
    int fired = 0;
    bool stopped = false;
    int firedAfterStop = 0;
    frames.Start(200, [&] {
        const std::lock_guard<std::mutex> lock(mutex);
        ++fired;
        if (stopped) ++firedAfterStop;
        arrived.notify_all();
    });
    EXPECT_TRUE(frames.IsRunning());
    {
        std::unique_lock<std::mutex> lock(mutex);
        EXPECT_TRUE(arrived.wait_for(lock, std::chrono::seconds(20), [&] { return fired >= 3; }));
    }
    frames.Stop();
    {
        const std::lock_guard<std::mutex> lock(mutex);
        stopped = true;
    }
    EXPECT_FALSE(frames.IsRunning()) << "Stop returns once the thread has ended";
    frames.Stop();  // a second stop is harmless

    // A restart replaces the stream; the old one's calls are over.
    int restarted = 0;
    frames.Start(200, [&] {
        const std::lock_guard<std::mutex> lock(mutex);
        ++restarted;
        arrived.notify_all();
    });
    {
        std::unique_lock<std::mutex> lock(mutex);
        EXPECT_TRUE(arrived.wait_for(lock, std::chrono::seconds(20), [&] { return restarted >= 1; }));
    }
    frames.Stop();
    const std::lock_guard<std::mutex> lock(mutex);
    EXPECT_EQ(firedAfterStop, 0);
}

TEST(FrameStream, TheControlCommandStreamsFramesToSubscribers) {
    simworld::SimWorld world;
    InMemoryImages images;
    WasmModuleHost wasm(world);
    FrameStream frames;
    const auto run = [&](const std::string& line) { return RunCommand(world, images, wasm, frames, line, [] {}); };
    simworld::InProcessSimConnect api(world);
    SIMCONNECT_HANDLE client = nullptr;
    ASSERT_EQ(api.Open(&client, "ZULtoMSFS", 0, 0, 0, 0), SIMCONNECT_S_OK);
    api.SubscribeToSystemEvent(client, 151, "Frame");

    EXPECT_EQ(run("frames 100 59.5 1"), "ok");
    EXPECT_TRUE(frames.IsRunning());
    // Frames keep coming without another command: wait for a few.
    int seen = 0;
    float rate = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (seen < 3 && std::chrono::steady_clock::now() < deadline) {
        SIMCONNECT_RECV* data = nullptr;
        std::uint32_t size = 0;
        if (api.GetNextDispatch(client, &data, &size) != SIMCONNECT_S_OK) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        if (data->dwID == SIMCONNECT_RECV_ID_EVENT_FRAME) {
            SIMCONNECT_RECV_EVENT_FRAME frame;
            std::memcpy(&frame, data, sizeof frame);
            rate = frame.fFrameRate;
            ++seen;
        }
    }
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(rate, 59.5f);
    EXPECT_EQ(run("frames off"), "ok");
    EXPECT_FALSE(frames.IsRunning());

    for (const char* bad : {"frames", "frames 0 60 1", "frames 1001 60 1", "frames 60 fast 1", "frames on"}) {
        EXPECT_TRUE(run(bad).starts_with("error ")) << bad;
        EXPECT_FALSE(frames.IsRunning()) << bad;
    }
}

}  // namespace
}  // namespace tarvo::standin

// The golden record: what every adapter does today with every command code
// and every value query, call by call through the ports, kept in
// golden/adapters.txt. A change that means to keep the adapters' behaviour
// (moving code, renaming, sharing rows) leaves that file as it is, byte for
// byte; one that means to change it writes the file again
// (TARVO_WRITE_GOLDEN=1 and this test) and shows the change in review.
//
// For each aircraft of the rig and each of three bridges (none; every slot
// found; none found), one server over fakes: the aircraft installed, then
// each command code from 65538 to 69629 with the values -1, 0, 1, 2, 3, 10,
// INT_MIN and INT_MAX in turn, the workers a command starts run to their end
// on this thread before the next (the clock moves by itself), then each value
// query from 10 to 1800, the snapshot's autopilot words and engine counts, and
// the unload. The commands run one after the other on the same server, as a
// crew app's would: what one leaves (a latch, a toggle) is part of the record.
// A code or query that does nothing with any value is left out; values that
// do the same are written on one line.
#include "adapters/AircraftCatalogue.h"
#include "adapters/Slots.h"
#include "adapters/pmdg/Sdk.h"
#include "adapters/pmdg737/Pmdg737State.h"
#include "adapters/pmdg777/Pmdg777State.h"
#include "fakes/AdapterRig.h"
#include "fakes/FakeServer.h"
#include "protocol/Records.h"
#include "sim/Definitions.h"
#include "wire/Wire.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// The record is about behaviour, which a sanitizer does not change; memory
// and thread errors in the adapters are the fuzz target's and the adapters'
// own tests' to find. Under a sanitizer it would take 30 times as long.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer) || __has_feature(address_sanitizer)
#define TARVO_GOLDEN_UNDER_SANITIZER 1
#endif
#endif

namespace tarvo::adapters {
namespace {

constexpr std::int32_t kValues[] = {
    -1, 0, 1, 2, 3, 10, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
constexpr std::uint32_t kFirstCommand = 65538;
constexpr std::uint32_t kLastCommand = 69629;
constexpr std::uint32_t kFirstQuery = 10;
constexpr std::uint32_t kLastQuery = 1800;

// The module's areas the bridge writes: an lvar and its value, calculator code.
constexpr std::uint32_t kSetLvarArea = 2;
constexpr std::uint32_t kCalcCodeArea = 3;

enum class Bridge { None, SlotsFound, NoSlotFound };
constexpr std::pair<Bridge, std::string_view> kBridges[] = {
    {Bridge::None, "no bridge"}, {Bridge::SlotsFound, "every slot found"}, {Bridge::NoSlotFound, "no slot found"}};

std::string Hex(const void* data, std::size_t size) {
    return wire::HexText({static_cast<const std::uint8_t*>(data), size});
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// Every call is journaled: by its name, or, for those that carry what reaches
// the simulator, with their contents.
class GoldenSimConnect final : public fakes::RigSimConnect {
public:
    fakes::Journal* journal = nullptr;

    SIMCONNECT_HRESULT Open(SIMCONNECT_HANDLE* handle, const char* name, WindowId, std::uint32_t, EventId,
                            std::uint32_t) override {
        const std::string_view client = name != nullptr ? name : "";
        Note("Open " + std::string(client));
        *handle = client == "ZUL_To_NGX" ? &link737_ : client == "ZUL_To_777X" ? &link777_ : &main_;
        return SIMCONNECT_S_OK;
    }

    // The PMDG links receive data and control blocks of zeros.
    SIMCONNECT_HRESULT CallDispatch(SIMCONNECT_HANDLE handle, SIMCONNECT_DISPATCHPROC dispatch,
                                    void* context) override {
        const std::size_t data = handle == &link737_   ? pmdg737::kDataBlockBytes
                                 : handle == &link777_ ? pmdg777::kDataBlockBytes
                                                       : 0;
        if (data != 0) {
            Deliver(dispatch, context, pmdg::kDataRequest, std::vector<std::uint8_t>(data, 0));
            Deliver(dispatch, context, pmdg::kControlRequest,
                    std::vector<std::uint8_t>(pmdg::kControlRecordBytes, 0));
        }
        return SIMCONNECT_S_OK;
    }
    SIMCONNECT_HRESULT MapClientEventToSimEvent(SIMCONNECT_HANDLE handle, std::uint32_t eventId,
                                                const char* eventName) override {
        Note("MapClientEventToSimEvent " + Link(handle) + " " + std::to_string(eventId) + " " +
             (eventName != nullptr ? eventName : "(null)"));
        return SIMCONNECT_S_OK;
    }

    SIMCONNECT_HRESULT TransmitClientEvent(SIMCONNECT_HANDLE handle, std::uint32_t objectId, std::uint32_t eventId,
                                           std::uint32_t data, std::uint32_t groupId, std::uint32_t flags) override {
        Note("TransmitClientEvent " + Link(handle) + " " + std::to_string(objectId) + " " + std::to_string(eventId) +
             " " + std::to_string(data) + " " + std::to_string(groupId) + " " + std::to_string(flags));
        return SIMCONNECT_S_OK;
    }

    SIMCONNECT_HRESULT SetDataOnSimObject(SIMCONNECT_HANDLE, std::uint32_t defineId, std::uint32_t objectId,
                                          std::uint32_t flags, std::uint32_t arrayCount, std::uint32_t unitSize,
                                          void* data) override {
        const std::size_t size = static_cast<std::size_t>(unitSize) * std::max<std::uint32_t>(arrayCount, 1);
        Note("SetDataOnSimObject " + std::to_string(defineId) + " " + std::to_string(objectId) + " " +
             std::to_string(flags) + " " + Hex(data, size));
        return SIMCONNECT_S_OK;
    }

    SIMCONNECT_HRESULT SetClientData(SIMCONNECT_HANDLE, std::uint32_t area, std::uint32_t defineId,
                                     std::uint32_t flags, std::uint32_t, std::uint32_t unitSize, void* data) override {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        std::string what;
        if (area == kSetLvarArea && unitSize >= 12) {
            std::uint32_t lvar = 0;
            double value = 0;
            std::memcpy(&lvar, bytes, sizeof lvar);
            std::memcpy(&value, bytes + 4, sizeof value);
            what = "lvar " + std::to_string(lvar) + " = " + Number(value);
        } else if (area == kCalcCodeArea) {
            what = "code \"" +
                   std::string(reinterpret_cast<const char*>(bytes),
                               ::strnlen(reinterpret_cast<const char*>(bytes), unitSize)) +
                   "\"";
        } else {
            what = Hex(data, unitSize);
        }
        Note("SetClientData " + std::to_string(area) + " " + std::to_string(defineId) + " " + std::to_string(flags) +
             " " + what);
        return SIMCONNECT_S_OK;
    }

private:
    std::string Link(SIMCONNECT_HANDLE handle) const {
        return handle == &link737_ ? "737" : handle == &link777_ ? "777" : "main";
    }

    void Called(std::string_view name) override { Note(std::string(name)); }
    void Note(std::string entry) const { journal->Add("SimConnect." + std::move(entry)); }

    int main_ = 0;
    int link737_ = 0;
    int link777_ = 0;
};

// The entries joined, a run of the same few entries written once with its count
// ("[press | release | Sleep 100] x1100"): a rewind clicks thousands of times.
std::string Joined(const std::vector<std::string>& entries) {
    constexpr std::size_t kLongestRepeat = 8;
    std::string text;
    const auto add = [&text](const std::string& part) {
        if (!text.empty()) text += " | ";
        text += part;
    };
    for (std::size_t at = 0; at < entries.size();) {
        std::size_t bestLength = 1, bestCount = 1;
        for (std::size_t length = 1; length <= kLongestRepeat && at + 2 * length <= entries.size(); ++length) {
            std::size_t count = 1;
            while (at + (count + 1) * length <= entries.size() &&
                   std::equal(entries.begin() + at, entries.begin() + at + length,
                              entries.begin() + at + count * length)) {
                ++count;
            }
            if (count > 1 && count * length > bestCount * bestLength) {
                bestLength = length;
                bestCount = count;
            }
        }
        if (bestCount == 1) {
            add(entries[at]);
        } else {
            std::string block;
            for (std::size_t i = at; i < at + bestLength; ++i) block += (i == at ? "" : " | ") + entries[i];
            add("[" + block + "] x" + std::to_string(bestCount));
        }
        at += bestLength * bestCount;
    }
    return text;
}

class Recorder {
public:
    Recorder(const fakes::AircraftUnderTest& aircraft, Bridge bridge) : fake_(&simulator_) {
        simulator_.journal = &fake_.journal;
        fake_.clock.OnSleep(
            [this](std::uint32_t milliseconds) { fake_.journal.Add("Sleep " + std::to_string(milliseconds)); });
        fakes::SetUpSession(fake_, simulator_);
        Server& server = fake_.server;

        if (bridge != Bridge::None) {
            // Each lvar reads 0, 1, 2 or 3.
            std::array<double, fakes::kRigLvars> values{};
            for (std::size_t id = 0; id < values.size(); ++id) values[id] = static_cast<double>(id % 4);
            fakes::PutBridgeInService(server, values, false);
        }
        if (bridge == Bridge::SlotsFound) {
            for (std::size_t cell = 1; cell < kSlotCount; ++cell) {
                server.bridge.slots.Set(cell, static_cast<std::uint16_t>(cell % fakes::kRigLvars));
            }
        }

        const std::int32_t id = aircraft.id != 0 ? aircraft.id : 1;
        server.adapters.currentAircraftId = id;
        server.adapters.lastSelectedId = id;
        if (aircraft.found != nullptr) aircraft.found(server, {.a32nxEvents = true});
        LookUpAircraft(id).install(server);
        RunWorkers();
        fake_.journal.Clear();
    }

    // What each code did, the values that did the same on one line.
    using Codes = std::map<std::uint32_t, std::string>;

    // Leaves out each code that did just what it did on the default aircraft
    // (given as asDefault), as an add-on's hand-over to the generic adapter does.
    std::string Record(Codes& codes, const Codes* asDefault) {
        std::ostringstream out;
        std::size_t handedOver = 0;
        Server& server = fake_.server;
        const AircraftAdapter table = server.adapters.table;
        for (std::uint32_t code = kFirstCommand; code <= kLastCommand; ++code) {
            std::vector<std::pair<std::string, std::string>> lines;  // the values, what they did
            bool acted = false;
            for (const std::int32_t value : kValues) {
                table.RunCommand(server, code, value);
                RunWorkers();
                const std::string did = Taken();
                acted = acted || !did.empty();
                auto same = std::find_if(lines.begin(), lines.end(), [&](const auto& line) { return line.second == did; });
                if (same == lines.end()) {
                    lines.emplace_back(std::to_string(value), did);
                } else {
                    same->first += " " + std::to_string(value);
                }
            }
            if (!acted) continue;
            std::string text;
            for (const auto& [values, did] : lines) text += std::to_string(code) + " (" + values + "): " + Said(did) + "\n";
            codes[code] = text;
            if (asDefault != nullptr) {
                if (const auto it = asDefault->find(code); it != asDefault->end() && it->second == text) {
                    ++handedOver;
                    continue;
                }
            }
            out << text;
        }
        if (asDefault != nullptr) out << handedOver << " more codes did as on the default aircraft\n";
        for (std::uint32_t code = kFirstQuery; code <= kLastQuery; ++code) {
            link::ValueQuery query;
            query.code = code;
            table.QueryValue(server, query);
            RunWorkers();
            const std::string did = Taken();
            const bool answered = query.value != decltype(query.value){};
            if (!answered && did.empty()) continue;
            out << "query " << code << " = " << Hex(query.value.data(), query.value.size()) << ": " << Said(did) << "\n";
        }
        link::SnapshotRecord record;
        table.FillAutopilotState(server, record);
        std::int32_t running = 0, starting = 0, takeoffPower = 0, reverse = 0;
        table.CountEngineStates(server, record, running, starting, takeoffPower, reverse);
        RunWorkers();
        out << "snapshot " << Hex(record.words.data(), sizeof record.words) << " engines " << running << " " << starting
            << " " << takeoffPower << " " << reverse << ": " << Said(Taken()) << "\n";
        if (table.Unload != nullptr) table.Unload(server);
        RunWorkers();
        out << "unload: " << Said(Taken()) << "\n";
        return out.str();
    }

private:
    void RunWorkers() {
        while (fake_.threads.RunNextThread()) {
        }
    }

    std::string Taken() {
        std::string text = Joined(fake_.journal.Entries());
        fake_.journal.Clear();
        return text;
    }

    static std::string Said(const std::string& did) { return did.empty() ? "nothing" : did; }

    GoldenSimConnect simulator_;
    fakes::FakeServer fake_;
};

static_assert(fakes::kEveryAircraft[0].id == 0, "the default aircraft is recorded first, the others beside it");

std::string RecordEveryAdapter() {
    std::string text;
    std::map<Bridge, Recorder::Codes> onDefault;
    for (const auto& aircraft : fakes::kEveryAircraft) {
        const bool isDefault = aircraft.id == 0;
        for (const auto& [bridge, bridgeName] : kBridges) {
            text += "== " + std::string(aircraft.name) + ", " + std::string(bridgeName) + "\n";
            Recorder::Codes codes;
            text += Recorder(aircraft, bridge).Record(codes, isDefault ? nullptr : &onDefault[bridge]);
            if (isDefault) onDefault[bridge] = std::move(codes);
        }
    }
    return text;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(GoldenRecordTest, EveryAdapterDoesWhatItsRecordSays) {
#ifdef TARVO_GOLDEN_UNDER_SANITIZER
    GTEST_SKIP() << "behaviour only: the native build keeps the record";
#endif
    const std::string actual = RecordEveryAdapter();
    const std::string path = TARVO_GOLDEN_FILE;
    if (const char* write = std::getenv("TARVO_WRITE_GOLDEN"); write != nullptr && *write == '1') {
        std::ofstream(path, std::ios::binary) << actual;
        GTEST_SKIP() << "wrote " << path;
    }
    const std::string expected = ReadFile(path);
    if (actual == expected) return;

    // The first line that differs, and the whole record beside the golden one.
    std::istringstream a(actual), e(expected);
    std::string actualLine, expectedLine, section;
    for (int line = 1;; ++line) {
        const bool more = static_cast<bool>(std::getline(a, actualLine));
        const bool moreExpected = static_cast<bool>(std::getline(e, expectedLine));
        if (!more && !moreExpected) break;
        if (more && actualLine.starts_with("== ")) section = actualLine;
        if (!more || !moreExpected || actualLine != expectedLine) {
            const std::string written = "golden-adapters.actual.txt";
            std::ofstream(written, std::ios::binary) << actual;
            ADD_FAILURE() << "the adapters no longer do what " << path << " records; first at line " << line << " ("
                          << section << "):\n  recorded: " << (moreExpected ? expectedLine : "(the end)")
                          << "\n  now:      " << (more ? actualLine : "(the end)") << "\nthe whole record of now is in "
                          << written << " (in the test's working folder)";
            return;
        }
    }
}

}  // namespace
}  // namespace tarvo::adapters

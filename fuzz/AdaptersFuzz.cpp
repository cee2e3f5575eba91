// Every aircraft adapter's four operations (RunCommand, QueryValue,
// FillAutopilotState, CountEngineStates) against hostile values: crew commands
// of any code and value, aircraft state records, local variables found and not
// found, and PMDG data blocks, full of NaN, infinities, huge numbers and random
// bytes. One input drives every aircraft of the catalogue in turn on one server
// over the fake ports; the workers a call starts run to their end right after
// it, on the driven clock. An input fails (abort, with the finding on stderr)
// on:
// - a non-finite number written to the simulator: an lvar write, a data
//   definition write, a client data write, or calculator code holding "nan"
//   or "inf";
// - more than 10,000 steps (events sent, where a mouse click's press and
//   release count once; lvar, definition and code writes; pauses that follow
//   no action) for one call, its workers included;
// - a command that keeps the main thread longer than 3.7 s: its own sleeps
//   during RunCommand, not its workers'.
//
// The input, read front to back (zeros past its end):
//   u8 flags (kFlag... below), u8 slot density, u32 slot seed, u8 the default
//   aircraft's id (one of kDefaultIds),
//   u8 command count, each a code choice and a value choice,
//   u8 query count, each a query code choice and the 8 bytes the answer starts as,
//   the snapshot words, 64 lvar values, the state records, the session's
//   rates, the 737's and the 777's data and control blocks, the Fenix's FCU
//   values and annunciation block.
// fuzz/corpus/make-seeds writes inputs in this layout.
#include "adapters/AircraftCatalogue.h"
#include "adapters/Slots.h"
#include "adapters/fenix/MemorySearch.h"
#include "adapters/pmdg/Sdk.h"
#include "adapters/pmdg737/Pmdg737State.h"
#include "adapters/pmdg777/Pmdg777State.h"
#include "fakes/AdapterRig.h"
#include "fakes/FakeServer.h"
#include "protocol/Records.h"
#include "sim/Definitions.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo::fuzz {
namespace {

namespace pmdg = adapters::pmdg;

constexpr std::size_t kMostSteps = 10000;
constexpr std::uint64_t kLongestHoldMilliseconds = 3700;

// ---- The input ------------------------------------------------------------------

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> input) : input_(input) {}

    std::uint8_t U8() { return at_ < input_.size() ? input_[at_++] : 0; }
    template <typename T>
    T Raw() {
        std::array<std::uint8_t, sizeof(T)> bytes{};
        for (auto& byte : bytes) byte = U8();
        return std::bit_cast<T>(bytes);
    }
    void Fill(std::span<std::uint8_t> into) {
        for (auto& byte : into) byte = U8();
    }

private:
    std::span<const std::uint8_t> input_;
    std::size_t at_ = 0;
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kLargest = std::numeric_limits<double>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();

// A choice byte picks one of these, or (0xFF) the raw bits that follow, or a
// small whole number.
constexpr double kDoubles[] = {0.0,       1.0,     -1.0,  2.0,          3.0,           0.5,          10.0,
                               100.0,     16383.0, kNaN,  -kNaN,        kInfinity,     -kInfinity,   kLargest,
                               -kLargest, 1e18,    -1e18, 2147483648.0, -2147483649.0, 4294967296.0, 1e-310,
                               -0.0,      400.0,   500.0, 1e9,          -1e9,          0.95,         1.05};
constexpr std::int32_t kInt32s[] = {0,     1,       -1,     2,     3,       10,      kIntMin, kIntMax, kIntMin + 1,
                                    99000, 16383,   -16384, 16384, 5000,    7777,    9999,    50001,   65535,
                                    -100,  1000000, 12001,  -101,  0x20000, 0x80000, 1100,    4300,    -4300};

double DoubleChoice(Reader& in) {
    const std::uint8_t choice = in.U8();
    if (choice == 0xFF) return in.Raw<double>();
    if (choice < std::size(kDoubles)) return kDoubles[choice];
    return static_cast<double>(choice) - 128.0;
}

std::int32_t Int32Choice(Reader& in) {
    const std::uint8_t choice = in.U8();
    if (choice == 0xFF) return in.Raw<std::int32_t>();
    if (choice < std::size(kInt32s)) return kInt32s[choice];
    return static_cast<std::int32_t>(choice) - 128;
}

// The crew app's commands lie from 65538 to 69629; any other code may come too.
constexpr std::uint32_t kFirstCommand = 65538;
constexpr std::uint32_t kCommandCodes = 69629 - kFirstCommand + 1;
constexpr std::uint32_t kOddCodes[] = {0, 1, 0xFFFFFFFF, 0x80000000, 0x7FFFFFFF, 65537, 69630, 70000, 100000, 1790};

std::uint32_t CommandCode(Reader& in) {
    const std::uint8_t choice = in.U8();
    if (choice < 0xE0) return kFirstCommand + in.Raw<std::uint16_t>() % kCommandCodes;
    if (choice == 0xE0) return in.Raw<std::uint32_t>();
    return kOddCodes[(choice - 0xE1) % std::size(kOddCodes)];
}

// Value queries lie from 10 to 1800.
std::uint32_t QueryCode(Reader& in) {
    const std::uint8_t choice = in.U8();
    if (choice < 0xE0) return 10 + in.Raw<std::uint16_t>() % 1791;
    if (choice == 0xE0) return in.Raw<std::uint32_t>();
    return kOddCodes[(choice - 0xE1) % std::size(kOddCodes)];
}

enum Flag : std::uint8_t {
    kFlagBridge = 1,            // a bridge is in service
    kFlagA32nxEvents = 2,       // the A32NX's custom events were found
    kFlagGroundServices = 4,    // GSX was found
    kFlagFmaCallouts = 8,       // the crew app's option
    kFlagGsxNames = 16,         // the module lists GSX's variables first
    kFlagPmdgNoSession = 32,    // the PMDG links cannot be opened
    kFlagPmdgRefused = 64,      // the PMDG data areas cannot be mapped
    kFlagFenixProcesses = 128,  // the Fenix's processes are open, FCU and annunciations found
};

// The aircraft the generic adapter serves as it serves the default one, but
// for a row or two of their own (engine start, flaps); one per input.
constexpr std::int32_t kDefaultIds[] = {1, 31, 60, 61, 74, 80, 10, 39, 64};

struct Command {
    std::uint32_t code = 0;
    std::int32_t value = 0;
};

struct Query {
    std::uint32_t code = 0;
    std::array<std::uint8_t, 8> before{};
};

constexpr std::size_t kLvars = fakes::kRigLvars;
constexpr std::size_t kMostCommands = 8;
constexpr std::size_t kMostQueries = 8;

struct Input {
    std::uint8_t flags = 0;
    std::uint8_t slotDensity = 0;
    std::uint32_t slotSeed = 0;
    std::int32_t defaultId = 1;
    std::vector<Command> commands;
    std::vector<Query> queries;
    link::SnapshotRecord snapshot;
    std::array<double, kLvars> lvars{};
    std::array<std::vector<std::uint8_t>, sim::kRecordCount> records;
    double simulationRate = 0;
    double averageFrameRate = 0;
    std::vector<std::uint8_t> block737;
    std::vector<std::uint8_t> block777;
    std::array<std::uint8_t, pmdg::kControlRecordBytes> control737{};
    std::array<std::uint8_t, pmdg::kControlRecordBytes> control777{};
    std::array<std::uint8_t, 32> fcu{};
    adapters::fenix::FmaBlock fma{};

    bool Has(Flag flag) const { return (flags & flag) != 0; }
};

// A state record: zeros, one value in every field, each field its own value, or raw bytes.
void ReadRecord(Reader& in, const sim::Definition& definition, std::vector<std::uint8_t>& bytes) {
    const std::uint8_t mode = in.U8() % 4;
    if (mode == 0) return;
    if (mode == 3) return in.Fill(bytes);
    const double same = mode == 1 ? DoubleChoice(in) : 0.0;
    const std::int32_t sameInt = mode == 1 ? Int32Choice(in) : 0;
    std::size_t offset = 0;
    for (const sim::Datum& datum : definition.datums) {
        if (datum.type == SIMCONNECT_DATATYPE_FLOAT64) {
            const double value = mode == 1 ? same : DoubleChoice(in);
            std::memcpy(bytes.data() + offset, &value, sizeof value);
            offset += sizeof value;
        } else {
            const std::int32_t value = mode == 1 ? sameInt : Int32Choice(in);
            std::memcpy(bytes.data() + offset, &value, sizeof value);
            offset += sizeof value;
        }
    }
}

// A PMDG block: zeros, one byte throughout, raw bytes, or a few bytes set.
std::vector<std::uint8_t> ReadBlock(Reader& in, std::size_t size) {
    std::vector<std::uint8_t> block(size, 0);
    switch (in.U8() % 4) {
        case 0:
            break;
        case 1:
            std::fill(block.begin(), block.end(), in.U8());
            break;
        case 2:
            in.Fill(block);
            break;
        case 3:
            for (std::uint8_t count = in.U8() % 32; count > 0; --count) {
                const std::size_t offset = in.Raw<std::uint16_t>() % size;
                block[offset] = in.U8();
            }
            break;
    }
    return block;
}

Input ReadInput(std::span<const std::uint8_t> data) {
    Reader in(data);
    Input input;
    input.flags = in.U8();
    input.slotDensity = in.U8();
    input.slotSeed = in.Raw<std::uint32_t>();
    input.defaultId = kDefaultIds[in.U8() % std::size(kDefaultIds)];
    for (std::size_t n = in.U8() % (kMostCommands + 1); n > 0; --n) {
        Command command;
        command.code = CommandCode(in);
        command.value = Int32Choice(in);
        input.commands.push_back(command);
    }
    for (std::size_t n = in.U8() % (kMostQueries + 1); n > 0; --n) {
        Query query;
        query.code = QueryCode(in);
        in.Fill(query.before);
        input.queries.push_back(query);
    }
    switch (in.U8() % 3) {
        case 0:
            break;
        case 1:
            for (auto& word : input.snapshot.words) word = Int32Choice(in);
            break;
        case 2:
            for (auto& word : input.snapshot.words) word = in.Raw<std::int32_t>();
            break;
    }
    for (double& value : input.lvars) value = DoubleChoice(in);
    const sim::SessionState fresh;
    for (const sim::Definition& definition : sim::Definitions()) {
        if (definition.id >= sim::kRecordCount || definition.id == sim::kIdentityStrings) continue;
        auto& bytes = input.records[definition.id];
        bytes = fresh.records[definition.id].bytes;
        ReadRecord(in, definition, bytes);
    }
    input.simulationRate = DoubleChoice(in);
    input.averageFrameRate = DoubleChoice(in);
    input.block737 = ReadBlock(in, adapters::pmdg737::kDataBlockBytes);
    input.block777 = ReadBlock(in, adapters::pmdg777::kDataBlockBytes);
    in.Fill(input.control737);
    in.Fill(input.control777);
    const double speed = DoubleChoice(in);
    std::memcpy(input.fcu.data(), &speed, sizeof speed);
    for (std::size_t field = 1; field < 4; ++field) {
        const std::int32_t value = Int32Choice(in);
        std::memcpy(input.fcu.data() + 8 * field, &value, sizeof value);
    }
    in.Fill(input.fma);
    return input;
}

// ---- What is being run, and the findings ----------------------------------------

struct Watch {
    std::string_view aircraft;
    std::int32_t aircraftId = 0;
    std::string_view operation;
    std::uint32_t code = 0;
    std::int32_t value = 0;
    // RunCommand itself is on the stack, not a worker it started.
    bool inCommand = false;
    std::size_t steps = 0;
    bool actedSincePause = false;
    std::uint64_t heldMilliseconds = 0;

    void Begin(std::string_view what, std::uint32_t codeNow = 0, std::int32_t valueNow = 0) {
        operation = what;
        code = codeNow;
        value = valueNow;
        inCommand = false;
        steps = 0;
        actedSincePause = false;
        heldMilliseconds = 0;
    }

    [[noreturn]] void Fail(const std::string& finding) const {
        std::fprintf(stderr, "tarvo_fuzz_adapters: %s; aircraft %.*s (%d), %.*s code %u value %d\n", finding.c_str(),
                     static_cast<int>(aircraft.size()), aircraft.data(), static_cast<int>(aircraftId),
                     static_cast<int>(operation.size()), operation.data(), static_cast<unsigned>(code),
                     static_cast<int>(value));
        std::abort();
    }

    void Step() {
        Count();
        actedSincePause = true;
    }

    void Count() {
        if (++steps > kMostSteps) Fail("more than " + std::to_string(kMostSteps) + " steps");
    }

    // A pause after an action is part of its step (a click and the pause
    // before the next); a pause on its own is a step, so a worker that only
    // waits cannot go on for ever either.
    void Slept(std::uint32_t milliseconds) {
        if (!actedSincePause) Count();
        actedSincePause = false;
        if (!inCommand) return;
        heldMilliseconds += milliseconds;
        if (heldMilliseconds > kLongestHoldMilliseconds) {
            Fail("the main thread held " + std::to_string(heldMilliseconds) + " ms");
        }
    }

    void CheckFinite(double number, std::string_view where) const {
        if (!std::isfinite(number)) Fail("non-finite number " + std::to_string(number) + " in " + std::string(where));
    }
};

// "nan" or "inf" as a number of its own, not inside a name.
bool HoldsNonFiniteNumber(std::string_view code) {
    const auto letter = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    };
    std::string lower(code);
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    for (std::string_view word : {"nan", "inf"}) {
        for (std::size_t at = lower.find(word); at != std::string::npos; at = lower.find(word, at + 1)) {
            const bool starts = at == 0 || (!letter(lower[at - 1]) && lower[at - 1] != ':' && lower[at - 1] != '.');
            const bool ends = at + word.size() == lower.size() || !letter(lower[at + word.size()]);
            if (starts && ends) return true;
        }
    }
    return false;
}

// ---- A simulator that checks what reaches it --------------------------------------

// The bridge's client data areas (the module's fixed ones).
constexpr std::uint32_t kSetLvarArea = 2;
constexpr std::uint32_t kCalcCodeArea = 3;
constexpr std::uint32_t kNoLvar = 0xFFFFFFFF;

class CheckingSimConnect final : public fakes::RigSimConnect {
public:
    CheckingSimConnect(Watch& watch, const Input& input) : watch_(watch), input_(input) {}

    SIMCONNECT_HRESULT Open(SIMCONNECT_HANDLE* handle, const char* name, WindowId, std::uint32_t, EventId,
                            std::uint32_t) override {
        const std::string_view client = name != nullptr ? name : "";
        const bool pmdg = client == "ZUL_To_NGX" || client == "ZUL_To_777X";
        if (pmdg && input_.Has(kFlagPmdgNoSession)) {
            *handle = nullptr;
            return SIMCONNECT_E_FAIL;
        }
        *handle = client == "ZUL_To_NGX" ? &link737_ : client == "ZUL_To_777X" ? &link777_ : &other_;
        return SIMCONNECT_S_OK;
    }

    SIMCONNECT_HRESULT MapClientDataNameToID(SIMCONNECT_HANDLE, const char* name, std::uint32_t) override {
        const bool pmdg = name != nullptr && std::string_view(name).starts_with("PMDG_");
        return pmdg && input_.Has(kFlagPmdgRefused) ? SIMCONNECT_E_FAIL : SIMCONNECT_S_OK;
    }

    // The PMDG links receive the input's data and control blocks.
    SIMCONNECT_HRESULT CallDispatch(SIMCONNECT_HANDLE handle, SIMCONNECT_DISPATCHPROC dispatch,
                                    void* context) override {
        if (handle == &link737_) {
            Deliver(dispatch, context, pmdg::kDataRequest, input_.block737);
            Deliver(dispatch, context, pmdg::kControlRequest, input_.control737);
        } else if (handle == &link777_) {
            Deliver(dispatch, context, pmdg::kDataRequest, input_.block777);
            Deliver(dispatch, context, pmdg::kControlRequest, input_.control777);
        }
        return SIMCONNECT_S_OK;
    }

    SIMCONNECT_HRESULT TransmitClientEvent(SIMCONNECT_HANDLE handle, std::uint32_t, std::uint32_t eventId,
                                           std::uint32_t data, std::uint32_t, std::uint32_t) override {
        // A click is a press and its release: one step.
        const bool release = (data == pmdg::kLeftUp && last_.data == pmdg::kLeftDown) ||
                             (data == pmdg::kRightUp && last_.data == pmdg::kRightDown);
        const bool completesClick = release && last_.handle == handle && last_.event == eventId;
        last_ = {handle, eventId, data};
        if (!completesClick) watch_.Step();
        return SIMCONNECT_S_OK;
    }

    SIMCONNECT_HRESULT SetDataOnSimObject(SIMCONNECT_HANDLE, std::uint32_t defineId, std::uint32_t, std::uint32_t,
                                          std::uint32_t arrayCount, std::uint32_t unitSize, void* data) override {
        watch_.Step();
        const std::size_t size = static_cast<std::size_t>(unitSize) * std::max<std::uint32_t>(arrayCount, 1);
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        const std::string where = "a write of definition " + std::to_string(defineId);
        for (const sim::Definition& definition : sim::Definitions()) {
            if (definition.id != defineId) continue;
            std::size_t offset = 0;
            for (const sim::Datum& datum : definition.datums) {
                if (datum.type == SIMCONNECT_DATATYPE_FLOAT64 && offset + 8 <= size) {
                    double number = 0;
                    std::memcpy(&number, bytes + offset, sizeof number);
                    watch_.CheckFinite(number, where);
                }
                offset += datum.type == SIMCONNECT_DATATYPE_FLOAT64 ? 8 : 4;
            }
            return SIMCONNECT_S_OK;
        }
        watch_.Fail("a write of definition " + std::to_string(defineId) + ", which the session never made");
    }

    SIMCONNECT_HRESULT SetClientData(SIMCONNECT_HANDLE, std::uint32_t area, std::uint32_t, std::uint32_t, std::uint32_t,
                                     std::uint32_t unitSize, void* data) override {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        if (area == kSetLvarArea && unitSize >= 12) {
            std::uint32_t lvar = 0;
            double number = 0;
            std::memcpy(&lvar, bytes, sizeof lvar);
            std::memcpy(&number, bytes + 4, sizeof number);
            if (lvar == kNoLvar) return SIMCONNECT_S_OK;  // the neutral record after each write
            watch_.Step();
            watch_.CheckFinite(number, "a write of lvar " + std::to_string(lvar));
        } else if (area == kCalcCodeArea) {
            const std::string_view code(reinterpret_cast<const char*>(bytes),
                                        ::strnlen(reinterpret_cast<const char*>(bytes), unitSize));
            if (code == "1") return SIMCONNECT_S_OK;  // the neutral code after each
            watch_.Step();
            if (HoldsNonFiniteNumber(code)) watch_.Fail("calculator code \"" + std::string(code) + "\"");
        } else {
            watch_.Step();
            for (std::size_t at = 0; at + 8 <= unitSize; at += 8) {
                double number = 0;
                std::memcpy(&number, bytes + at, sizeof number);
                watch_.CheckFinite(number, "client data area " + std::to_string(area));
            }
        }
        return SIMCONNECT_S_OK;
    }

private:
    struct Transmission {
        SIMCONNECT_HANDLE handle = nullptr;
        std::uint32_t event = 0;
        std::uint32_t data = 0;
    };

    Watch& watch_;
    const Input& input_;
    int link737_ = 0;
    int link777_ = 0;
    int other_ = 0;
    Transmission last_;
};

// ---- The slots the bridge found ----------------------------------------------------

std::uint32_t Mix(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}

// Each slot found with the input's density, at an id the seed gives: in the
// list, or now and then past its end (an id the module no longer lists).
void FillSlots(Server& server, const Input& input) {
    for (std::size_t cell = 1; cell < adapters::kSlotCount; ++cell) {
        const std::uint32_t hash = Mix(static_cast<std::uint32_t>(cell) ^ input.slotSeed);
        if ((hash & 0xFF) >= input.slotDensity) continue;
        // One in 64 past the list.
        const std::uint32_t id = (hash >> 8) % 64 == 0 ? kLvars + (hash >> 16) % 1000 : (hash >> 8) % kLvars;
        server.bridge.slots.Set(cell, static_cast<std::uint16_t>(id));
    }
}

// ---- The Fenix's processes -----------------------------------------------------------

constexpr ProcessId kFenixSystem = 41;
constexpr ProcessId kFenixDisplay = 42;
constexpr std::uint64_t kFcuBase = 0x10000;
constexpr std::uint64_t kFmaBase = 0x20000;

void OpenFenixProcesses(fakes::FakeServer& fake, const Input& input) {
    auto region = [](std::uint64_t base, std::span<const std::uint8_t> bytes) {
        fakes::FakeProcessMemory::Region r;
        r.info.base = base;
        r.info.size = bytes.size();
        r.info.state = 0x1000;  // committed
        r.info.protect = 0x04;  // read and write
        r.info.type = 0x20000;  // private
        r.bytes.assign(bytes.begin(), bytes.end());
        return r;
    };
    fake.memory.RegionsOf(kFenixSystem) = {region(kFcuBase, input.fcu)};
    fake.memory.RegionsOf(kFenixDisplay) = {region(kFmaBase, input.fma)};
    auto& fenix = fake.server.adapters.fenix;
    fenix.systemProcess = fakes::FakeProcessMemory::HandleOf(kFenixSystem);
    fenix.fcuSetUpFor = fenix.systemProcess.load();
    for (std::size_t field = 0; field < fenix.fcuAddresses.size(); ++field)
        fenix.fcuAddresses[field] = kFcuBase + 8 * field;
    fenix.displayProcess = fakes::FakeProcessMemory::HandleOf(kFenixDisplay);
    fenix.fmaAddress = kFmaBase;
}

// ---- One input, every aircraft in turn -----------------------------------------------

class Run {
public:
    explicit Run(const Input& input) : input_(input), simulator_(watch_, input), fake_(&simulator_) {
        fake_.clock.OnSleep([this](std::uint32_t milliseconds) { watch_.Slept(milliseconds); });
        fakes::SetUpSession(fake_, simulator_);
        Server& server = fake_.server;
        server.host.fmaCallouts = input.Has(kFlagFmaCallouts) ? 1 : 0;

        for (std::size_t record = 0; record < input.records.size(); ++record) {
            if (!input.records[record].empty()) server.session.records[record].bytes = input.records[record];
        }
        server.session.simulationRate = input.simulationRate;
        server.session.averageFrameRate = input.averageFrameRate;
        server.adapters.groundServicesFound = input.Has(kFlagGroundServices);
        if (input.Has(kFlagBridge)) {
            fakes::PutBridgeInService(server, input.lvars, input.Has(kFlagGsxNames));
            FillSlots(server, input);
        }
    }

    void Drive(const fakes::AircraftUnderTest& aircraft) {
        Server& server = fake_.server;
        watch_.aircraft = aircraft.name;
        fakes::ForgetDiscovery(server);
        if (input_.Has(kFlagFenixProcesses)) OpenFenixProcesses(fake_, input_);
        const std::int32_t id = aircraft.id != 0 ? aircraft.id : input_.defaultId;
        watch_.aircraftId = id;
        server.adapters.currentAircraftId = id;
        server.adapters.lastSelectedId = id;
        if (aircraft.found != nullptr) aircraft.found(server, {.a32nxEvents = input_.Has(kFlagA32nxEvents)});

        watch_.Begin("install");
        adapters::LookUpAircraft(id).install(server);
        RunWorkers();
        const adapters::AircraftAdapter table = server.adapters.table;

        for (const Command& command : input_.commands) {
            watch_.Begin("RunCommand", command.code, command.value);
            watch_.inCommand = true;
            table.RunCommand(server, command.code, command.value);
            watch_.inCommand = false;
            RunWorkers();
        }
        for (const Query& query : input_.queries) {
            watch_.Begin("QueryValue", query.code);
            link::ValueQuery asked;
            asked.code = query.code;
            asked.value = query.before;
            table.QueryValue(server, asked);
            RunWorkers();
        }
        link::SnapshotRecord record = input_.snapshot;
        watch_.Begin("FillAutopilotState");
        table.FillAutopilotState(server, record);
        RunWorkers();
        std::int32_t running = 0, starting = 0, takeoffPower = 0, reverse = 0;
        watch_.Begin("CountEngineStates");
        table.CountEngineStates(server, record, running, starting, takeoffPower, reverse);
        RunWorkers();

        watch_.Begin("unload");
        if (table.Unload != nullptr) table.Unload(server);
        RunWorkers();
    }

private:
    // On this thread, each to its end, the ones they start too.
    void RunWorkers() {
        while (fake_.threads.RunNextThread()) {
        }
    }

    const Input& input_;
    Watch watch_;
    CheckingSimConnect simulator_;
    fakes::FakeServer fake_;
};

}  // namespace
}  // namespace tarvo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tarvo::fuzz;
    const Input input = ReadInput({data, size});
    Run run(input);
    for (const auto& aircraft : tarvo::fakes::kEveryAircraft) run.Drive(aircraft);
    return 0;
}

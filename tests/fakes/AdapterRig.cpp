#include "fakes/AdapterRig.h"

#include "adapters/Slots.h"
#include "bridge/WasmBridge.h"
#include "platform/SimConnectAbi.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace tarvo::fakes {
namespace {

void Dispatch(bridge::WasmBridge& bridge, std::vector<std::uint8_t> record) {
    bridge::WasmBridge::Dispatch(reinterpret_cast<SIMCONNECT_RECV*>(record.data()),
                                 static_cast<std::uint32_t>(record.size()), &bridge);
}

// The module's configuration: one area of lvar names, one of values. As the
// bridge numbers them, the names are definition 1 (request 30), the values
// definition 2 (request 10).
std::vector<std::uint8_t> Configuration() {
    std::vector<std::uint8_t> config(6056, 0);
    std::memcpy(config.data(), "1.0.3", 6);
    const auto area = [&config](std::size_t i, std::string_view name, std::int32_t size, std::int32_t kind) {
        std::memcpy(config.data() + 8 + 64 * i, name.data(), name.size());
        std::memcpy(config.data() + 5384 + 4 * i, &size, sizeof size);
        std::memcpy(config.data() + 5720 + 4 * i, &kind, sizeof kind);
    };
    area(0, "FSUIPC_lvarnames0", static_cast<std::int32_t>(56 * kRigLvars), 0);
    area(1, "FSUIPC_lvarvalues0", 8192, 2);
    return config;
}

}  // namespace

void SetUpSession(FakeServer& fake, platform::SimConnect& simulator) {
    fake.clock.SetAutoAdvance(true);
    fake.files.MakeFolder(kFakeCrewFolder);
    host::HostState& host = fake.server.host;
    host.versionNumber = 2970;
    host.simulatorWindow = fake.desktop.AddWindow({"AceApp", "Microsoft Flight Simulator", true, 1, {0, 0, 800, 600}});
    host.crewWindow = 0x5150;
    host.linkWindow = 0x7070;
    fake.desktop.SetForeground(host.simulatorWindow);
    simulator.Open(&host.session, "ZULtoMSFS", 0, 0, 0, 0);
}

std::vector<std::uint8_t> ClientDataRecord(std::uint32_t request, std::uint32_t define,
                                           std::span<const std::uint8_t> payload) {
    std::vector<std::uint8_t> record(kSimConnectDataOffset + payload.size());
    SIMCONNECT_RECV_CLIENT_DATA header{};
    header.dwSize = static_cast<std::uint32_t>(record.size());
    header.dwVersion = 6;
    header.dwID = SIMCONNECT_RECV_ID_CLIENT_DATA;
    header.dwRequestID = request;
    header.dwDefineID = define;
    std::memcpy(record.data(), &header, kSimConnectDataOffset);
    std::copy(payload.begin(), payload.end(), record.begin() + kSimConnectDataOffset);
    return record;
}

void PutBridgeInService(Server& server, std::span<const double, kRigLvars> values, bool groundServicesNames) {
    auto& state = server.bridge;
    state.instance = std::make_shared<bridge::WasmBridge>(server);
    state.current = state.instance.get();
    state.valueDelivery = true;
    bridge::WasmBridge& bridge = *state.instance;
    Dispatch(bridge, ClientDataRecord(9, 1, Configuration()));

    // GSX's names first when asked for, so that its discovery finds them.
    std::vector<std::uint8_t> names(56 * kRigLvars, 0);
    const auto firstGsx = static_cast<std::size_t>(adapters::Slot::GsxState);
    for (std::size_t id = 0; id < kRigLvars; ++id) {
        std::string name = "LVAR_" + std::to_string(id);
        const auto slot = static_cast<adapters::Slot>(firstGsx + id);
        if (groundServicesNames && adapters::SlotName(slot).starts_with("Gsx")) {
            name = std::string(adapters::SlotLabel(slot));
        }
        std::memcpy(names.data() + 56 * id, name.data(), std::min<std::size_t>(name.size(), 55));
    }
    Dispatch(bridge, ClientDataRecord(30, 1, names));
    std::vector<std::uint8_t> bytes(values.size_bytes());
    std::memcpy(bytes.data(), values.data(), bytes.size());
    Dispatch(bridge, ClientDataRecord(10, 2, bytes));
}

}  // namespace tarvo::fakes

// What the adapters' fuzz target and golden record drive every aircraft on:
// each adapter of the catalogue, and the generic one as each of its add-ons
// sees it, with what discovery would have found out about the aircraft; and a
// bridge in service without its worker, filled through its dispatch procedure.
#pragma once

#include "fakes/FakeServer.h"
#include "host/Server.h"
#include "platform/SimConnect.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo::fakes {

// What discovery may or may not find on an aircraft that has it.
struct Discovered {
    bool a32nxEvents = false;  // the A32NX's custom events
};

struct AircraftUnderTest {
    std::string_view name;
    std::int32_t id;  // 0: the default aircraft, whichever id the caller gives it
    void (*found)(Server&, const Discovered&) = nullptr;
};

namespace every_aircraft {
inline void Asobo747(Server& server, const Discovered&) { server.adapters.asobo747Flag = true; }
inline void Cj4(Server& server, const Discovered&) { server.adapters.cj4Flag = true; }
inline void Fenix(Server& server, const Discovered&) {
    server.adapters.fenixFlag = true;
    server.adapters.a320LvarsFound = true;
}
inline void A32nx(Server& server, const Discovered& discovered) {
    server.adapters.a320LvarsFound = true;
    server.adapters.a32nxEventFlag = discovered.a32nxEvents;
}
inline void A310(Server& server, const Discovered&) { server.adapters.inibuilds.a310Flag = true; }
}  // namespace every_aircraft

inline constexpr AircraftUnderTest kEveryAircraft[] = {
    {"default", 0},
    {"CaptainSim 777", 30, every_aircraft::Asobo747},
    {"Asobo 787", 56},
    {"Asobo 747", 57, every_aircraft::Asobo747},
    {"CJ4", 59, every_aircraft::Cj4},
    {"Fenix A320", 58, every_aircraft::Fenix},
    {"A32NX", 58, every_aircraft::A32nx},
    {"A320neo", 58},
    {"PMDG 737", 17},
    {"PMDG 777", 34},
    {"Maddog", 45},
    {"CRJ", 51},
    {"ATR", 78},
    {"Inibuilds A300", 77},
    {"Inibuilds A310", 77, every_aircraft::A310},
};

// What an earlier aircraft's discovery left, forgotten before the next.
inline void ForgetDiscovery(Server& server) {
    auto& adapters = server.adapters;
    adapters.asobo747Flag = false;
    adapters.cj4Flag = false;
    adapters.fenixFlag = false;
    adapters.a320LvarsFound = false;
    adapters.a32nxEventFlag = false;
    adapters.inibuilds.a310Flag = false;
}

// The server as a session leaves it: the crew app's version, window and
// folder, the simulator's window in front, the main session opened on
// simulator; the clock moves by itself.
void SetUpSession(FakeServer& fake, platform::SimConnect& simulator);

// A client data record as SimConnect hands it to a dispatch procedure.
std::vector<std::uint8_t> ClientDataRecord(std::uint32_t request, std::uint32_t define,
                                           std::span<const std::uint8_t> payload);

namespace rig {
template <typename... Ts>
void Ignore(const Ts&...) {}

// Accepts every call; Called sees each one a subclass does not take over.
class AcceptingSimConnect : public platform::SimConnect {
public:
#define TARVO_RIG_CALL(name, where, params, args) \
    SIMCONNECT_HRESULT name params override {     \
        Ignore args;                              \
        Called(#name);                            \
        return SIMCONNECT_S_OK;                   \
    }
    TARVO_SIMCONNECT_METHODS(TARVO_RIG_CALL)
#undef TARVO_RIG_CALL

protected:
    virtual void Called(std::string_view) {}
};
}  // namespace rig

// The rig's simulator: every call accepted, no record waiting and no string
// to give; Deliver hands a client data record to a dispatch procedure.
class RigSimConnect : public rig::AcceptingSimConnect {
public:
    SIMCONNECT_HRESULT GetNextDispatch(SIMCONNECT_HANDLE, SIMCONNECT_RECV**, std::uint32_t*) override {
        return SIMCONNECT_E_FAIL;
    }
    SIMCONNECT_HRESULT RetrieveString(SIMCONNECT_RECV*, std::uint32_t, void*, char**, std::uint32_t*) override {
        return SIMCONNECT_E_FAIL;
    }
    SIMCONNECT_HRESULT GetLastSentPacketID(SIMCONNECT_HANDLE, std::uint32_t* sendId) override {
        *sendId = 0;
        return SIMCONNECT_S_OK;
    }

protected:
    static void Deliver(SIMCONNECT_DISPATCHPROC dispatch, void* context, std::uint32_t request,
                        std::span<const std::uint8_t> payload) {
        std::vector<std::uint8_t> record = ClientDataRecord(request, 0, payload);
        dispatch(reinterpret_cast<SIMCONNECT_RECV*>(record.data()), static_cast<std::uint32_t>(record.size()), context);
    }
};

// The module's lvars the rig's bridge lists: "LVAR_0" to "LVAR_63", or with
// the ground services' names in their slots' places when asked for.
inline constexpr std::size_t kRigLvars = 64;

// A bridge in service on server, without a worker: the module's configuration,
// its lvar names and values (kRigLvars of them) handed to the bridge's dispatch
// procedure. No slot is found yet.
void PutBridgeInService(Server& server, std::span<const double, kRigLvars> values, bool groundServicesNames);

}  // namespace tarvo::fakes

// The aircraft adapter table: the seven operations through which the rest of
// the server acts on whatever aircraft is loaded.
#pragma once

#include "platform/Types.h"

#include <cstdint>

namespace tarvo {
struct Server;
}

namespace tarvo::link {
struct ValueQuery;      // the value query block of a single-value request
struct SnapshotRecord;  // the 45-word status record
}  // namespace tarvo::link

namespace tarvo::adapters {

// The seven operations, declared once: an adapter declares the ones it
// defines by these types (`RunCommandOperation RunCommand;`), so that their
// parameters are written here alone.
using RunCommandOperation = void(Server&, std::uint32_t code, std::int32_t value);
using QueryValueOperation = void(Server&, link::ValueQuery& query);
using FillAutopilotStateOperation = void(Server&, link::SnapshotRecord& record);
using CountEngineStatesOperation = void(Server&, link::SnapshotRecord& record, std::int32_t& running,
                                        std::int32_t& starting, std::int32_t& takeoffPower, std::int32_t& reverse);
using ForwardSimEventOperation = void(Server&, std::uint32_t eventId, std::uint32_t data, std::uint32_t unused);
using UnloadOperation = void(Server&);
using SendTakeoffDataOperation = void(Server&, WindowId crewWindow, WindowId linkWindow);

// Declares, in an adapter's namespace, the four operations every installed
// adapter defines for itself. CountEngineStates and SendTakeoffData are
// declared by their types where an adapter defines them: some take the
// generic adapter's count or send no take-off data, and a declaration
// without a definition would only fail at link time.
#define TARVO_ADAPTER_OPERATIONS                                       \
    ::tarvo::adapters::RunCommandOperation RunCommand;                 \
    ::tarvo::adapters::QueryValueOperation QueryValue;                 \
    ::tarvo::adapters::FillAutopilotStateOperation FillAutopilotState; \
    ::tarvo::adapters::UnloadOperation Unload

// Plain function pointers, in this order; every entry is set once the session
// is set up, except SendTakeoffData, which an adapter may leave empty.
struct AircraftAdapter {
    RunCommandOperation* RunCommand = nullptr;
    QueryValueOperation* QueryValue = nullptr;
    FillAutopilotStateOperation* FillAutopilotState = nullptr;
    CountEngineStatesOperation* CountEngineStates = nullptr;
    ForwardSimEventOperation* ForwardSimEvent = nullptr;
    UnloadOperation* Unload = nullptr;
    SendTakeoffDataOperation* SendTakeoffData = nullptr;
};

}  // namespace tarvo::adapters

#include "adapters/Events.h"

#include "sim/ClientEvents.h"

#include <string>

namespace tarvo::adapters {

bool SendEvent(Server& server, std::string_view name, std::uint32_t data) {
    const auto id = sim::ClientEventId(name);
    if (!id) {
        server.log.Write("No client event named " + std::string(name));
        return false;
    }
    return sim::TransmitEvent(server, *id, data);
}

bool WriteDefinition(Server& server, std::uint32_t definition, double value) {
    return server.ports.simConnect.SetDataOnSimObject(server.host.session, definition, SIMCONNECT_OBJECT_ID_USER, 0, 0,
                                                      sizeof value, &value) >= 0;
}

}  // namespace tarvo::adapters

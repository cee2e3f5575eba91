// The reports the crew app polls for: the snapshot, and a single value by
// simulation-variable name. The records themselves are in protocol/.
#pragma once

#include "platform/Types.h"
#include "protocol/Records.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvo {
struct Server;
}

namespace tarvo::link {

// Fills the snapshot record from the received records and the adapter.
void BuildSnapshot(Server& server);

// Query 6: builds the snapshot record and sends it to the crew app; 1 when it
// was delivered, 0 when the send failed or timed out (whatever the crew app's
// window answered).
MessageResult SendSnapshot(Server& server);

// The flight phase, 0 to 15, of a built snapshot record. previousGroundSpeed
// persists between calls.
std::int32_t FlightPhase(const SnapshotRecord& record, std::int32_t groundSpeed, std::int32_t pushbackState,
                         std::int32_t& previousGroundSpeed);

// Query 14: a value by simulation-variable name; an unknown name leaves both
// answers as they are. Text answers are cut to 63 characters.
void LookUpNamedVariable(Server& server, std::string_view name, std::int32_t& integer, std::string& text);

}  // namespace tarvo::link

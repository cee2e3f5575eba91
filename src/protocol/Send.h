// Sending the server's records to the crew app.
#pragma once

#include "platform/Types.h"
#include "protocol/Records.h"

#include <cstdint>
#include <span>

namespace tarvo {
struct Server;
}

namespace tarvo::link {

// Sends bytes as WM_COPYDATA of the given kind, waiting at most 4 s. 1 when
// the crew app took the record, 0 when the send failed or timed out.
MessageResult SendRecord(Server& server, WindowId to, WindowId from, std::uint64_t kind,
                         std::span<const std::uint8_t> bytes);

// Sends a take-off data record to the crew app; 1 when delivered, else 0.
MessageResult SendTakeoffRecord(Server& server, WindowId crewWindow, WindowId linkWindow,
                                const TakeoffDataRecord& record);

}  // namespace tarvo::link

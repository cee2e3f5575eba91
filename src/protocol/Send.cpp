#include "protocol/Send.h"

#include "host/Server.h"

namespace tarvo::link {
namespace {

constexpr std::uint32_t kSendTimeoutMilliseconds = 4000;

}  // namespace

// What the crew app's window procedure answered is not passed on: a crew app
// that answers 0 must not look like one that never got the record.
MessageResult SendRecord(Server& server, WindowId to, WindowId from, std::uint64_t kind,
                         std::span<const std::uint8_t> bytes) {
    return server.ports.desktop.SendCopyDataTimeout(to, from, kind, bytes, kSendTimeoutMilliseconds) ? 1 : 0;
}

MessageResult SendTakeoffRecord(Server& server, WindowId crewWindow, WindowId linkWindow,
                                const TakeoffDataRecord& record) {
    return SendRecord(server, crewWindow, linkWindow, kTakeoffDataKind,
                      {reinterpret_cast<const std::uint8_t*>(record.words.data()), sizeof(record.words)});
}

}  // namespace tarvo::link

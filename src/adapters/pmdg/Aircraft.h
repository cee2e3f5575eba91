// What the PMDG 737 and 777 adapters each declare in their namespace.
#pragma once

#include "adapters/AircraftAdapter.h"
#include "host/Server.h"

#include <cstdint>
#include <span>

// SetUp connects the SDK link: 1 when ready or already connected, 0 when it
// stopped. Install, the catalogue's: the set-up, then the table, whatever the
// set-up gave. FillAutopilotState fills the panel words, then pumps the link
// once: that is how its data keeps coming. PumpLink: one CallDispatch on the
// link. EventsSent: every event a command or worker can send, once each,
// ascending: the events the set-up maps. Discover finds the aircraft's local
// variables (discovery thread).
#define TARVO_PMDG_AIRCRAFT                                          \
    int SetUp(::tarvo::Server& server);                              \
    void Install(::tarvo::Server& server);                           \
    TARVO_ADAPTER_OPERATIONS;                                        \
    ::tarvo::adapters::CountEngineStatesOperation CountEngineStates; \
    ::tarvo::adapters::SendTakeoffDataOperation SendTakeoffData;     \
    void PumpLink(::tarvo::Server& server);                          \
    std::span<const std::uint32_t> EventsSent();                     \
    void Discover(::tarvo::Server& server)

// Everything the server knows about each aircraft id the crew app sends: the
// adapter it installs, its discovery, and how many variable names the module
// must have sent before that discovery may start. One row per id, sorted by id;
// any other id is the default aircraft.
#pragma once

#include "host/Server.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace tarvo::adapters {

// The aircraft ids the crew app sends, named for the code that tests them.
inline constexpr std::int32_t kPmdg737Id = 17;
inline constexpr std::int32_t kCaptainSim777Id = 30;
inline constexpr std::int32_t kTurbopropId = 31;  // engine start: ignition, starter, fuel
inline constexpr std::int32_t kPmdg777Id = 34;
inline constexpr std::int32_t kJustFlight146Id = 39;
inline constexpr std::int32_t kMaddogId = 45;
inline constexpr std::int32_t kCrjId = 51;
inline constexpr std::int32_t kAsobo787Id = 56;
inline constexpr std::int32_t kAsobo747Id = 57;
inline constexpr std::int32_t kA320FamilyId = 58;  // the Fenix, the A32NX or the simulator's A320neo
inline constexpr std::int32_t kCj4Id = 59;
inline constexpr std::int32_t kPistonId = 60;          // engine start: fuel, mixture, starter
inline constexpr std::int32_t kOtherTurbopropId = 61;  // as kTurbopropId
inline constexpr std::int32_t kDc6Id = 74;
inline constexpr std::int32_t kInibuildsId = 77;
inline constexpr std::int32_t kAtrId = 78;
inline constexpr std::int32_t kFssEJetsId = 80;

using DiscoveryRoutine = void (*)(Server&);

struct AircraftEntry {
    std::int32_t id = 0;
    // Fills the adapter table, after whatever set-up the aircraft needs.
    void (*install)(Server&) = nullptr;
    // Selection starts the discovery thread for this aircraft.
    bool discovers = false;
    // The aircraft's own discovery routines, in the order they run; null for
    // none. The ground-services routine runs after them on every aircraft.
    std::array<DiscoveryRoutine, 2> routines{};
    // The module's lvar list must be at least this long before discovery starts.
    std::size_t lvarNamesWanted = 10;
    // Logged before and after the table is filled, when not empty.
    std::string_view installingLine;
    std::string_view installedLine;
};

std::span<const AircraftEntry> AircraftCatalogue();
// The row for id, or the default aircraft's (generic adapter, no discovery).
const AircraftEntry& LookUpAircraft(std::int32_t id);

// What the discovery thread and selection need of particular aircraft: they
// reach the aircraft folders only through the catalogue.
// The Fenix A320's window, by its known versions or by enumerating windows.
void FindFenixByKnownVersions(Server& server);
void FindFenixByEnumeration(Server& server);
// The Fenix's FCU reader, set up once per system process.
bool IsFenixFcuReaderSetUp(const Server& server);
bool SetUpFenixFcuReader(Server& server);
// Without a Fenix, the addresses of its take-off data are forgotten.
void ForgetFenixTakeoffDataAddresses(Server& server);
// The ground-services routine, run after every aircraft's own routines.
void DiscoverGroundServices(Server& server);

}  // namespace tarvo::adapters

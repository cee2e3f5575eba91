// The records the server sends the crew app: the snapshot, the take-off data
// and the block of a single value asked by code. Data only: the state headers
// hold these records, and every adapter fills them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tarvo::link {

// WM_COPYDATA kinds of the records below.
inline constexpr std::uint64_t kSnapshotKind = 611;
inline constexpr std::uint64_t kTakeoffDataKind = 615;

// The 45-word status record sent as WM_COPYDATA kind 611. One buffer is reused
// for every report, so a word nobody writes keeps its previous value.
struct SnapshotRecord {
    std::array<std::int32_t, 45> words{};
};
static_assert(sizeof(SnapshotRecord) == 180);

// Words of the snapshot record that more than one place reads or writes.
enum SnapshotWord : std::size_t {
    kWordOnGround = 0,
    kWordIndicatedAirspeed = 2,
    kWordRadioHeight = 5,
    kWordVerticalSpeed = 6,
    kWordNumberOfEngines = 15,
    kWordSpeedTarget = 16,
    kWordHeadingTarget = 17,
    kWordAltitudeTarget = 18,
    kWordFlapsHandle = 19,
    kWordTrailingEdgeFlaps = 20,
    kWordGearHandle = 21,
    kWordPartialPanel = 27,
    kWordAutopilotFlags = 28,
    kWordEnginesRunning = 29,
    kWordEnginesFailed = 30,
    kWordEngineActivity = 31,
    kWordFlightPhase = 32,
    kWordTickCount = 33,
    kWordSurfaceType = 34,
    kWordGearRetractable = 35,
    kWordAircraftId = 36,
    // Copied from the flight record (the altitude target of autopilot 1); the
    // generic adapter writes the master warning and caution lamps over it.
    kWordMasterLamps = 37,
    // The first of six flight-mode annunciation words (38 to 43).
    kWordFlightModes = 38,
};

// Engine-activity flags of word 31.
inline constexpr std::int32_t kEveryEngineRuns = 0x10;
inline constexpr std::int32_t kEngineStarting = 0x20;
inline constexpr std::int32_t kTakeoffPower = 0x40;
inline constexpr std::int32_t kReverseThrust = 0x80;

// Autopilot flags of word 28.
inline constexpr std::int32_t kAutopilotEngaged = 0x1;
inline constexpr std::int32_t kAirspeedHold = 0x2;
inline constexpr std::int32_t kHeadingLock = 0x4;
inline constexpr std::int32_t kAltitudeLock = 0x8;
inline constexpr std::int32_t kApproachHold = 0x10;
inline constexpr std::int32_t kFlightDirector = 0x20;
inline constexpr std::int32_t kAutothrottle = 0x40;
inline constexpr std::int32_t kFirstOfficerFlightDirector = 0x100;
inline constexpr std::int32_t kLateralNavigationArmed = 0x200;
inline constexpr std::int32_t kVerticalNavigation = 0x400;
inline constexpr std::int32_t kLevelChange = 0x800;
inline constexpr std::int32_t kVerticalSpeedHold = 0x2000;

// The lamps of word 37, where an adapter writes them.
inline constexpr std::int32_t kMasterCaution = 0x20000000;
inline constexpr std::int32_t kMasterWarning = 0x40000000;

// The 16-word take-off data record sent as WM_COPYDATA kind 615; a word no
// adapter fills stays 0.
struct TakeoffDataRecord {
    std::array<std::int32_t, 16> words{};
};
static_assert(sizeof(TakeoffDataRecord) == 64);

// Words of the take-off data record. Speeds in knots, the altitude in feet,
// the temperature in degrees. Words 3, 6 and 9 only the PMDG adapters fill,
// each with a field of the aircraft's data block that the crew app reads as
// it is; they are named by their place.
enum TakeoffWord : std::size_t {
    kTakeoffV1 = 0,
    kTakeoffVr = 1,
    kTakeoffV2 = 2,
    kTakeoffPmdgWord3 = 3,
    kTakeoffTransitionAltitude = 4,
    // The Fenix's setting field (1 or 2), the PMDG's first take-off field.
    kTakeoffSetting = 5,
    kTakeoffPmdgWord6 = 6,
    kTakeoffPmdgWord9 = 9,
    kTakeoffFlexTemperature = 12,
};

// The block an adapter's QueryValue fills for a single value asked by code.
struct ValueQuery {
    std::uint32_t code = 0;
    std::uint32_t reserved[2] = {};
    std::uint32_t tag = 0;
    // A double, or a signed 32-bit integer in the first four bytes.
    std::array<std::uint8_t, 8> value{};
    std::array<std::uint8_t, 8> unused{};
};

}  // namespace tarvo::link

// The CDU keys: key k of a CDU command (code kFirstCduKey + k) to the slot of
// that key on the captain's and on the first officer's CDU, both tables built
// from the one list in CduKeys.def. Slot::None: no key.
#pragma once

#include "adapters/Slots.h"

#include <cstddef>
#include <cstdint>

namespace tarvo::adapters {

inline constexpr std::uint32_t kFirstCduKey = 69537;
inline constexpr std::size_t kCduKeyCount = 93;

// The command's value names the CDU.
inline constexpr std::int32_t kCaptainsCdu = 1;
inline constexpr std::int32_t kFirstOfficersCdu = 2;

#define TARVO_NO_CDU_KEY Slot::None,
inline constexpr Slot kCaptainCduKeys[] = {
#define TARVO_CDU_KEY(name) Slot::Cdu1Key##name,
#include "adapters/CduKeys.def"
#undef TARVO_CDU_KEY
};
inline constexpr Slot kFirstOfficerCduKeys[] = {
#define TARVO_CDU_KEY(name) Slot::Cdu2Key##name,
#include "adapters/CduKeys.def"
#undef TARVO_CDU_KEY
};
#undef TARVO_NO_CDU_KEY
static_assert(std::size(kCaptainCduKeys) == kCduKeyCount && std::size(kFirstOfficerCduKeys) == kCduKeyCount);

constexpr bool IsCduKey(std::uint32_t code) {
    return code >= kFirstCduKey && code < kFirstCduKey + kCduKeyCount;
}

// How many CDUs the aircraft has: one (the 787's single FMC serves both seats)
// or one a seat.
enum class Cdus : std::uint8_t { OneASeat, OneForBoth };

// The key's slot on the CDU the value names; Slot::None for any other value,
// a code that is no key, or a key without a slot.
constexpr Slot CduKeySlot(std::uint32_t code, std::int32_t value, Cdus cdus = Cdus::OneASeat) {
    if (!IsCduKey(code)) return Slot::None;
    const std::size_t key = code - kFirstCduKey;
    if (value == kCaptainsCdu) return kCaptainCduKeys[key];
    if (value != kFirstOfficersCdu) return Slot::None;
    return cdus == Cdus::OneForBoth ? kCaptainCduKeys[key] : kFirstOfficerCduKeys[key];
}

}  // namespace tarvo::adapters

// The PMDG aircraft's CDU key events: codes from kFirstCduKey on press the
// captain's keys, listed as ranges of codes whose events follow one another.
#pragma once

#include "adapters/CduKeys.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace tarvo::adapters::pmdg {

// The last CDU code, a key of each aircraft's own (the 737's CLR, the 777's
// hold key), and how many codes there are from the first.
inline constexpr std::uint32_t kLastCduCode = 69629;
inline constexpr std::size_t kCduCodes = kLastCduCode - kFirstCduKey + 1;

constexpr bool IsCduCode(std::uint32_t code) {
    return code >= kFirstCduKey && code <= kLastCduCode;
}

// Codes first to last press the captain's keys from event on, in order.
struct CduKeyRange {
    std::uint32_t first;
    std::uint32_t last;
    std::uint32_t event;
};

// The captain's event by key (code - kFirstCduKey); 0 for a key the CDU does
// not have.
template <std::size_t N>
constexpr std::array<std::uint32_t, kCduCodes> CduEvents(const CduKeyRange (&ranges)[N]) {
    std::array<std::uint32_t, kCduCodes> events{};
    for (const CduKeyRange& range : ranges) {
        for (std::uint32_t code = range.first; code <= range.last; ++code) {
            events[code - kFirstCduKey] = range.event + (code - range.first);
        }
    }
    return events;
}

}  // namespace tarvo::adapters::pmdg

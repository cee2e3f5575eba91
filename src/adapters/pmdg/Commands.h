// The PMDG adapters' command routing: each adapter's CDU keys, pattern rows
// and special rows, and the codes both hand to the generic adapter.
#pragma once

#include "adapters/Kit.h"
#include "adapters/RowCodes.h"
#include "adapters/generic/GenericAdapter.h"
#include "adapters/pmdg/CduKeys.h"
#include "adapters/pmdg/Patterns.h"
#include "adapters/pmdg/Sdk.h"
#include "base/Convert.h"

#include <algorithm>
#include <cstdint>
#include <span>

namespace tarvo::adapters::pmdg {

// A command as a special row gets it: the sender of the current session and
// the adapter's state (State::link, its SDK link).
template <typename State>
struct Command {
    const Sender& sender;
    Server& server;
    State& state;
    std::uint32_t code;
    std::int32_t value;
};

template <typename State>
struct SpecialRow {
    std::uint32_t code;
    void (*run)(const Command<State>&);
};

// Handed to the generic command set, on the main connection, by both aircraft.
// clang-format off
inline constexpr kit::CodeRange kGenericCodes[] = {
    {65538, 65539}, {65564, 65564}, {65595, 65596}, {65598, 65598}, {65602, 65604}, {65609, 65609},
    {65617, 65617}, {65698, 65698}, {65708, 65709}, {65714, 65714}, {65758, 65759}, {65762, 65764},
    {65789, 65790}, {66172, 66181}, {66483, 66483}, {69109, 69109},
};
// clang-format on

constexpr bool IsGenericCode(std::uint32_t code) {
    return std::any_of(std::begin(kGenericCodes), std::end(kGenericCodes),
                       [code](const kit::CodeRange& range) { return code >= range.first && code <= range.last; });
}

template <typename State>
struct CommandTables {
    void (*pressCduKey)(const Sender& sender, std::uint32_t code, std::int32_t value) = nullptr;
    std::span<const PatternRow> patterns;
    std::span<const SpecialRow<State>> special;
};

// No code in two rows, nor in a row and the CDU keys or the generic codes.
template <typename State>
constexpr bool EveryCodeOnce(const CommandTables<State>& tables) {
    return CodesAreDistinct(tables.patterns, tables.special) && NoCodeIn(IsCduCode, tables.patterns, tables.special) &&
           NoCodeIn(IsGenericCode, tables.patterns, tables.special);
}

// A CDU key, then the pattern rows, the special rows and the generic codes;
// every step sent in the session current now.
template <typename State>
void RouteCommand(Server& server, State& state, const CommandTables<State>& tables, std::uint32_t code,
                  std::int32_t value) {
    const Sender sender = CurrentSender(server, state.link);
    if (IsCduCode(code)) return tables.pressCduKey(sender, code, value);
    if (const PatternRow* row = FindPatternRow(tables.patterns, code)) return RunPatternRow(sender, *row, value);
    for (const SpecialRow<State>& row : tables.special) {
        if (row.code == code) return row.run({sender, server, state, code, value});
    }
    if (IsGenericCode(code)) generic::RunCommand(server, code, value);
}

// The special rows' small steps.
template <typename State>
void Left(const Command<State>& c, std::uint32_t event) {
    Click(c.sender, event, Button::Left);
}
template <typename State>
void Right(const Command<State>& c, std::uint32_t event) {
    Click(c.sender, event, Button::Right);
}
// The lvar truncated, 0 when it cannot be read (as the bridge reads it then).
template <typename State>
std::int32_t Whole(const Command<State>& c, Slot slot) {
    return TruncateToInt32(ReadSlot(c.server, slot));
}
// The generic command set, on the main connection.
template <typename State>
void Shared(const Command<State>& c) {
    generic::RunCommand(c.server, c.code, c.value);
}

}  // namespace tarvo::adapters::pmdg

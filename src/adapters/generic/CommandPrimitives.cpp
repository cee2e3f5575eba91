#include "adapters/generic/CommandPrimitives.h"

namespace tarvo::adapters::generic {

std::int32_t StateValue(const Server& server, StateField state) {
    if (state.record >= sim::kRecordCount) return 0;
    return server.session.records[state.record].Int32(state.field);
}

bool Differs(const Server& server, StateField state, std::uint32_t value) {
    return (StateValue(server, state) != 0) != (value != 0);
}

double SignedSetting(std::uint32_t value) {
    constexpr std::uint32_t kNegativeAbove = 50000;
    if (value <= kNegativeAbove) return static_cast<double>(value);
    return -static_cast<double>(value - kNegativeAbove);
}

}  // namespace tarvo::adapters::generic

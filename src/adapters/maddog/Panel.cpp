#include "adapters/maddog/Panel.h"

#include "base/Convert.h"

namespace tarvo::adapters::maddog {

std::string MouseEvent(Click click) {
    return std::string(ClickCode(click).Text());
}

void Send(Server& server, Click click) {
    RunCalculatorCode(server, ClickCode(click).Text());
}

std::optional<std::int32_t> ReadInt(Server& server, Slot slot) {
    const std::optional<double> value = ReadKnownSlot(server, slot);
    if (!value) return std::nullopt;
    return TruncateToInt32(*value);
}

}  // namespace tarvo::adapters::maddog

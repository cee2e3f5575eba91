#include "adapters/Slots.h"

#include "bridge/Registry.h"
#include "bridge/WasmBridge.h"
#include "host/Server.h"

#include <array>

namespace tarvo::adapters {
namespace {

struct SlotText {
    std::string_view name;
    std::string_view label;
};

constexpr std::array<SlotText, kSlotCount> kSlotTexts = {{
#define TARVO_SLOT(name, label) {#name, label},
#include "adapters/Slots.def"
#undef TARVO_SLOT
}};

}  // namespace

std::string_view SlotName(Slot slot) {
    const auto index = static_cast<std::size_t>(slot);
    return index < kSlotCount ? kSlotTexts[index].name : std::string_view{};
}

std::string_view SlotLabel(Slot slot) {
    const auto index = static_cast<std::size_t>(slot);
    return index < kSlotCount ? kSlotTexts[index].label : std::string_view{};
}

bool IsSlotKnown(Server& server, Slot slot) {
    return bridge::HasBridge(server) && SlotId(server, slot) != bridge::kNotFound;
}

double ReadSlot(Server& server, Slot slot) {
    return bridge::GetLvarValue(server, SlotId(server, slot));
}

std::optional<double> ReadKnownSlot(Server& server, Slot slot) {
    if (!IsSlotKnown(server, slot)) return std::nullopt;
    return ReadSlot(server, slot);
}

void SetSlot(Server& server, Slot slot, double value) {
    bridge::SetLvarValue(server, SlotId(server, slot), value);
}

void FireSlot(Server& server, Slot slot) {
    bridge::FireHvar(server, SlotId(server, slot));
}

void RunCalculatorCode(Server& server, std::string_view code) {
    bridge::ExecuteCalculatorCode(server, code);
}

void PressSlot(Server& server, Slot slot, std::uint32_t holdMilliseconds, UnknownSlot unknown) {
    if (unknown == UnknownSlot::Skip && !IsSlotKnown(server, slot)) return;
    SetSlot(server, slot, 1.0);
    server.ports.clock.Sleep(holdMilliseconds);
    SetSlot(server, slot, 0.0);
}

}  // namespace tarvo::adapters

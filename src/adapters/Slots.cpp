#include "adapters/Slots.h"

#include "bridge/Discovery.h"
#include "bridge/Registry.h"
#include "bridge/WasmBridge.h"
#include "host/Server.h"

#include <array>
#include <set>
#include <utility>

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

// A crew command that reaches a slot the aircraft did not fill does nothing
// there; the recording says so, once per command and slot.
void RecordMiss(Server& server, Slot slot) {
    const auto code = server.recorder.FirstInCommand(SlotName(slot));
    if (!code) return;
    const std::optional<std::string> variable = bridge::SoughtName(server, Cell(slot));
    recorder::Json line;
    line.Key("kind").String("slotMiss").Key("aircraft").Int(server.adapters.currentAircraftId);
    line.Key("code").Unsigned(*code).Key("slot").String(SlotName(slot)).Key("variable");
    if (variable) {
        line.String(*variable);
    } else {
        line.Null();  // this aircraft's discovery looks for no variable for it
    }
    server.recorder.Record(line);
}

// Returns id; with recording off this is one comparison or two.
std::uint16_t Noted(Server& server, Slot slot, std::uint16_t id) {
    if (id == bridge::kNotFound && server.recorder.On()) RecordMiss(server, slot);
    return id;
}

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
    return bridge::GetLvarValue(server, Noted(server, slot, SlotId(server, slot)));
}

std::optional<double> ReadKnownSlot(Server& server, Slot slot) {
    if (!IsSlotKnown(server, slot)) {
        Noted(server, slot, SlotId(server, slot));
        return std::nullopt;
    }
    return ReadSlot(server, slot);
}

void SetSlot(Server& server, Slot slot, double value) {
    bridge::SetLvarValue(server, Noted(server, slot, SlotId(server, slot)), value);
}

void FireSlot(Server& server, Slot slot) {
    bridge::FireHvar(server, Noted(server, slot, SlotId(server, slot)));
}

void RunCalculatorCode(Server& server, std::string_view code) {
    bridge::ExecuteCalculatorCode(server, code);
}

void PressSlot(Server& server, Slot slot, std::uint32_t holdMilliseconds, UnknownSlot unknown) {
    if (unknown == UnknownSlot::Skip && !IsSlotKnown(server, slot)) {
        Noted(server, slot, SlotId(server, slot));
        return;
    }
    SetSlot(server, slot, 1.0);
    server.ports.clock.Sleep(holdMilliseconds);
    SetSlot(server, slot, 0.0);
}

void RecordSlotTable(Server& server, std::int32_t aircraftId) {
    recorder::Json line;
    line.Key("kind").String("slots").Key("aircraft").Int(aircraftId).Key("slots").BeginArray();
    // A name listed twice (to count twice) is one row.
    std::set<std::pair<std::uint16_t, std::string>> written;
    for (const bridge::SoughtVariable& variable : bridge::SoughtVariables(server)) {
        if (!written.emplace(variable.slot, variable.name).second) continue;
        line.BeginObject().Key("slot").String(SlotName(static_cast<Slot>(variable.slot)));
        line.Key("variable").String(variable.name).Key("id");
        if (variable.id == bridge::kNotFound) {
            line.Null();
        } else {
            line.Unsigned(variable.id);
        }
        line.EndObject();
    }
    line.EndArray();
    server.recorder.Record(line);
}

}  // namespace tarvo::adapters

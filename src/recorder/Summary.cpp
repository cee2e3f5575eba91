#include "recorder/Summary.h"

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace tarvo::recorder {
namespace {

// Found cockpit functions are listed by name, wrapped at this width.
constexpr std::size_t kWidth = 100;

// A member's text, or empty when the line has none.
std::string TextOf(const Value& line, std::string_view key) {
    const Value* member = line.Find(key);
    return member != nullptr && member->type == Value::Type::String ? member->text : std::string();
}

std::int64_t IntOf(const Value& line, std::string_view key) {
    const Value* member = line.Find(key);
    return member != nullptr && member->type == Value::Type::Number ? member->Int() : 0;
}

std::string Seconds(const Value& line) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", static_cast<double>(IntOf(line, "t")) / 1e6);
    return text;
}

struct SlotFacts {
    std::string slot;
    std::vector<std::string> variables;  // each name sought, once
    bool found = false;
};

struct Miss {
    std::int64_t code = 0;
    std::string slot;
    std::string variable;  // empty: the aircraft's discovery looks for none
    std::uint64_t count = 0;
};

struct Selection {
    std::int64_t id = 0;
    std::string at;  // empty: in use before the recording's first selection
    bool discovers = true;
    bool hasTable = false;
    std::vector<SlotFacts> slots;  // the last table recorded for it
    std::vector<Miss> misses;      // in the order first seen
};

// The slots of one table, in its order: a slot counts as found when any name
// sought for it was.
std::vector<SlotFacts> ReadTable(const Value& line) {
    std::vector<SlotFacts> slots;
    const Value* rows = line.Find("slots");
    if (rows == nullptr) return slots;
    for (const Value& row : rows->items) {
        const std::string slot = TextOf(row, "slot");
        auto facts = std::find_if(slots.begin(), slots.end(), [&](const SlotFacts& s) { return s.slot == slot; });
        if (facts == slots.end()) facts = slots.insert(slots.end(), SlotFacts{slot, {}, false});
        const std::string variable = TextOf(row, "variable");
        if (std::find(facts->variables.begin(), facts->variables.end(), variable) == facts->variables.end()) {
            facts->variables.push_back(variable);
        }
        const Value* id = row.Find("id");
        if (id != nullptr && id->type == Value::Type::Number) facts->found = true;
    }
    return slots;
}

std::string Joined(const std::vector<std::string>& names, std::string_view between) {
    std::string text;
    for (const std::string& name : names) {
        if (!text.empty()) text += between;
        text += name;
    }
    return text;
}

void WriteSelection(std::string& out, const Selection& selection) {
    out += "\nAircraft " + std::to_string(selection.id);
    out += selection.at.empty() ? ", in use before the recording's first selection:\n"
                                : ", selected at " + selection.at + ":\n";
    if (!selection.hasTable) {
        if (selection.at.empty()) {
            out += "  No slot table recorded for it.\n";
        } else {
            out += selection.discovers ? "  No slot table: its discovery did not finish while recording.\n"
                                       : "  No slot table: this aircraft has no discovery.\n";
        }
    } else {
        std::vector<std::string> found;
        std::vector<const SlotFacts*> missing;
        for (const SlotFacts& facts : selection.slots) {
            if (facts.found) {
                found.push_back(facts.slot);
            } else {
                missing.push_back(&facts);
            }
        }
        out += "  Cockpit functions found: " + std::to_string(found.size()) + " of " +
               std::to_string(selection.slots.size()) + ".\n";
        std::string row = "   ";
        for (const std::string& name : found) {
            if (row.size() + 1 + name.size() > kWidth && row.size() > 3) {
                out += row + "\n";
                row = "   ";
            }
            row += " " + name;
        }
        if (row.size() > 3) out += row + "\n";
        if (missing.empty()) {
            out += "  Every cockpit function looked for was found.\n";
        } else {
            out += "  Cockpit functions not found: " + std::to_string(missing.size()) + ".\n";
            for (const SlotFacts* facts : missing) {
                out += "    " + facts->slot + " (" + Joined(facts->variables, " or ") + ")\n";
            }
        }
    }
    if (selection.misses.empty()) {
        out += "  No crew command missed a cockpit function.\n";
        return;
    }
    out += "  Crew commands that did nothing for want of their cockpit function:\n";
    for (const Miss& miss : selection.misses) {
        out += "    command " + std::to_string(miss.code) + ": " + miss.slot + " (" +
               (miss.variable.empty() ? std::string("no variable on this aircraft") : miss.variable) + ")";
        out += miss.count == 1 ? std::string(", once\n") : ", " + std::to_string(miss.count) + " times\n";
    }
}

}  // namespace

std::string Summarize(const std::vector<Value>& lines) {
    std::size_t parts = 0;
    std::uint64_t dropped = 0;
    const Value* startup = nullptr;
    std::vector<Selection> selections;
    std::vector<std::string> searches;

    // The selection a line about aircraft id belongs to: the latest one of
    // that id, or one in use before the first selection recorded.
    const auto selectionOf = [&](std::int64_t id) -> Selection& {
        for (auto it = selections.rbegin(); it != selections.rend(); ++it) {
            if (it->id == id) return *it;
        }
        Selection before;
        before.id = id;
        return *selections.insert(selections.begin(), before);
    };

    for (const Value& line : lines) {
        const std::string kind = TextOf(line, "kind");
        if (kind == "recording") {
            ++parts;
        } else if (kind == "dropped") {
            dropped += static_cast<std::uint64_t>(IntOf(line, "lines"));
        } else if (kind == "startup") {
            startup = &line;
        } else if (kind == "aircraft") {
            Selection selection;
            selection.id = IntOf(line, "id");
            selection.at = Seconds(line);
            const Value* discovers = line.Find("discovers");
            selection.discovers = discovers == nullptr || discovers->boolean;
            selections.push_back(std::move(selection));
        } else if (kind == "slots") {
            Selection& selection = selectionOf(IntOf(line, "aircraft"));
            selection.hasTable = true;
            selection.slots = ReadTable(line);
        } else if (kind == "slotMiss") {
            Selection& selection = selectionOf(IntOf(line, "aircraft"));
            const Miss seen{IntOf(line, "code"), TextOf(line, "slot"), TextOf(line, "variable"), 1};
            auto miss = std::find_if(selection.misses.begin(), selection.misses.end(), [&](const Miss& m) {
                return m.code == seen.code && m.slot == seen.slot && m.variable == seen.variable;
            });
            if (miss == selection.misses.end()) {
                selection.misses.push_back(seen);
            } else {
                ++miss->count;
            }
        } else if (kind == "search") {
            std::string text = "  " + TextOf(line, "search") + " at " + Seconds(line) + ": ";
            const Value* found = line.Find("found");
            if (found != nullptr && found->boolean) {
                char address[32];
                std::snprintf(address, sizeof address, "0x%" PRIx64, line.Find("address")->Unsigned());
                text += std::string("found at ") + address;
            } else {
                const Value* stopped = line.Find("stopped");
                text += stopped != nullptr && stopped->boolean ? "not found (stopped early)" : "not found";
            }
            searches.push_back(text + "\n");
        }
    }

    std::string out = "Flight recording: " + std::to_string(parts) + (parts == 1 ? " part, " : " parts, ") +
                      std::to_string(lines.size()) + " lines.\n";
    if (dropped != 0) {
        out += std::to_string(dropped) + " lines were dropped (the disk could not keep up): facts may be missing.\n";
    }
    if (startup != nullptr) {
        out += "Started by crew app version " + TextOf(*startup, "version") + ", catch scroll lock " +
               std::to_string(IntOf(*startup, "catchScrollLock")) + ", FMA callouts " +
               std::to_string(IntOf(*startup, "fmaCallouts")) + ".\n";
    } else {
        out += "The start-up is not in the recording: it does not reach back that far.\n";
    }
    if (selections.empty()) out += "\nNo aircraft was selected.\n";
    for (const Selection& selection : selections) WriteSelection(out, selection);
    if (!searches.empty()) {
        out += "\nMemory searches:\n";
        for (const std::string& search : searches) out += search;
    }
    return out;
}

}  // namespace tarvo::recorder

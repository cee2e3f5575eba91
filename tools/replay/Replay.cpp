#include "replay/Replay.h"

#include "host/Server.h"
#include "host/StartUp.h"
#include "recorder/Gzip.h"
#include "recorder/Recorder.h"
#include "replay/Answers.h"
#include "replay/Script.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <utility>

namespace tarvo::replay {
namespace {

using recorder::Value;

// How many of the thread's calls before a difference the report shows.
constexpr std::size_t kCallsBefore = 6;
constexpr std::uint32_t kMaxParts = 64;

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string_view StringOf(const Value& line, std::string_view key) {
    const Value* member = line.Find(key);
    return member != nullptr && member->type == Value::Type::String ? std::string_view(member->text)
                                                                    : std::string_view();
}

std::uint64_t ThreadOf(const Value& line) {
    const Value* thread = line.Find("th");
    return thread != nullptr ? thread->Unsigned() : 0;
}

// What the core did that reaches the outside: one stream per thread and
// connection (a SimConnect session, a window written to).
struct Effect {
    std::size_t line;
    std::string text;
};
struct Stream {
    bool toCrew = false;
    std::vector<Effect> effects;
};
struct Effects {
    std::map<std::string, Stream> streams;
    std::vector<std::string> order;  // the streams as they first appear

    const Stream& Of(const std::string& key) const {
        static const Stream kNone;
        const auto found = streams.find(key);
        return found != streams.end() ? found->second : kNone;
    }
};

Effects EffectsOf(const std::vector<Value>& lines) {
    Effects effects;
    for (std::size_t at = 0; at < lines.size(); ++at) {
        const Value& line = lines[at];
        if (StringOf(line, "kind") != "call") continue;
        const std::string_view port = StringOf(line, "port");
        const std::string_view name = StringOf(line, "name");
        const bool simulator = port == "SimConnect" && (name == "TransmitClientEvent" || name == "SetDataOnSimObject" ||
                                                        name == "SetClientData");
        const bool crew = port == "Desktop" && (name == "Post" || name == "SendCopyDataTimeout");
        if (!simulator && !crew) continue;
        const Value* args = line.Find("args");
        const std::string to = args != nullptr && !args->items.empty() ? args->items[0].text : "?";
        const std::string key =
            "thread " + std::to_string(ThreadOf(line)) + (simulator ? ", session " : ", window ") + to;
        auto [stream, added] = effects.streams.try_emplace(key, Stream{crew, {}});
        if (added) effects.order.push_back(key);
        stream->second.effects.push_back(
            {at, std::string(name) + " " + (args != nullptr ? recorder::ToJson(*args) : "[]")});
    }
    return effects;
}

struct Difference {
    std::string stream;
    std::size_t index = 0;                                       // in the stream
    std::size_t line = std::numeric_limits<std::size_t>::max();  // the recording's line
};

std::string CallsBefore(const Recording& recording, std::size_t line) {
    const std::uint64_t thread = ThreadOf(recording.lines[line]);
    std::vector<std::size_t> before;
    for (std::size_t at = line; at-- > 0 && before.size() < kCallsBefore;) {
        const Value& earlier = recording.lines[at];
        if (ThreadOf(earlier) == thread && StringOf(earlier, "kind") == "call") before.push_back(at);
    }
    std::string text;
    for (auto at = before.rbegin(); at != before.rend(); ++at) {
        const Value& call = *recording.lines[*at].Find("args");
        text += "    " + recording.Where(*at) + ": " + std::string(StringOf(recording.lines[*at], "port")) + "." +
                std::string(StringOf(recording.lines[*at], "name")) + " " + recorder::ToJson(call) + "\n";
    }
    return text;
}

}  // namespace

std::string Recording::Where(std::size_t index) const {
    std::string file;
    std::size_t first = 0;
    for (const auto& [name, start] : files) {
        if (start > index) break;
        file = name;
        first = start;
    }
    return (files.size() > 1 ? file + " " : std::string()) + "line " + std::to_string(index - first + 1);
}

Recording Load(const std::string& path) {
    Recording recording;
    // The ring's older parts: stem.1.jsonl.gz (newer) ... stem.N.jsonl.gz
    // (oldest), or plain stem.N.jsonl as an earlier version wrote them.
    const std::string stem = path.size() > 6 && path.ends_with(".jsonl") ? path.substr(0, path.size() - 6) : path;
    std::vector<std::string> parts;
    for (std::uint32_t part = 1; part <= kMaxParts; ++part) {
        const std::string older = stem + "." + std::to_string(part) + ".jsonl";
        if (std::ifstream(older + ".gz")) {
            parts.insert(parts.begin(), older + ".gz");
        } else if (std::ifstream(older)) {
            parts.insert(parts.begin(), older);
        } else {
            break;
        }
    }
    parts.push_back(path);
    std::string lastPart;
    for (const std::string& part : parts) {
        auto text = ReadFile(part);
        if (!text) {
            recording.error = part + ": cannot be read";
            return recording;
        }
        if (part.ends_with(".gz") && !(text = recorder::Inflate(*text))) {
            recording.error = part + ": not a whole gzip file (it does not inflate)";
            return recording;
        }
        recorder::Reading reading = recorder::ReadRecording(*text);
        if (!reading.error.empty()) {
            recording.error = part + ": " + reading.error;
            return recording;
        }
        if (reading.lastLineCut) {
            recording.notes.push_back(part +
                                      ": its last line was cut short (the program ended while writing it); "
                                      "it is left out");
        }
        // A program ended between naming a compressed part and removing its
        // plain newest copy leaves the same part twice.
        const Value* number = reading.lines.front().Find("part");
        const std::string partNumber = number != nullptr ? number->text : std::string();
        if (!partNumber.empty() && partNumber == std::exchange(lastPart, partNumber)) {
            recording.notes.push_back(part + ": the same part as the one before it; read once");
            continue;
        }
        if (part == parts.front()) {
            recording.fromStart = number == nullptr || number->Unsigned() == 0;
            if (!recording.fromStart) {
                recording.notes.push_back(part +
                                          ": the ring of files has dropped the flight's start (the oldest "
                                          "part is part " +
                                          number->text + ")");
            }
        }
        recording.files.emplace_back(part, recording.lines.size());
        for (Value& line : reading.lines) recording.lines.push_back(std::move(line));
    }
    return recording;
}

Outcome Replay(const Recording& recording) {
    Script script(recording.lines);
    Answers answers(script, recording.lines);
    recorder::Options options;
    options.folder = std::string(Answers::kFolder);
    options.boundBytes = std::numeric_limits<std::uint64_t>::max() / 2;
    options.parts = 1;  // one part that never ends: nothing to compress
    auto server = std::make_unique<Server>(answers.Ports(), std::move(options));
    script.Arrive(script.Expect(0));
    try {
        host::RunServer(*server, host::kVersionToken);
    } catch (...) {
        host::ShutDownAfterFailure(*server);
    }
    script.Depart();
    server->recorder.Finish();
    script.Finish();
    const bool joined = answers.JoinThreads();
    // A thread that did not end still uses the server: it stays for the process's end.
    if (!joined) static_cast<void>(server.release());

    const recorder::Reading replayed = recorder::ReadRecording(
        answers.FileText(std::string(Answers::kFolder) + "\\" + std::string(recorder::kRecordingFile)));

    const Effects recorded = EffectsOf(recording.lines);
    const Effects done = EffectsOf(replayed.lines);
    Outcome outcome;
    Difference first;
    const bool ranOut = script.RanOut();
    outcome.outOfOrder = script.OutOfOrder();
    outcome.passedOver = script.PassedOver();
    std::vector<std::string> keys = recorded.order;
    for (const std::string& key : done.order) {
        if (!recorded.streams.contains(key)) keys.push_back(key);
    }
    for (const std::string& key : keys) {
        const auto& was = recorded.Of(key).effects;
        const auto& now = done.Of(key).effects;
        const bool crew = recorded.streams.contains(key) ? recorded.Of(key).toCrew : done.Of(key).toCrew;
        std::size_t alike = 0;
        while (alike < was.size() && alike < now.size() && was[alike].text == now[alike].text) ++alike;
        (crew ? outcome.messages : outcome.calls) += alike;
        const bool differs = alike < was.size() || (alike < now.size() && !ranOut);
        if (!differs) continue;
        // The earliest difference in the recording's order; one the recording lacks comes last.
        const std::size_t line = alike < was.size() ? was[alike].line : std::numeric_limits<std::size_t>::max() - 1;
        if (line < first.line) first = {key, alike, line};
    }

    std::string& report = outcome.report;
    if (first.stream.empty()) {
        outcome.matches = true;
        report = "replay matches: " + std::to_string(outcome.calls) + " calls, " + std::to_string(outcome.messages) +
                 " messages\n";
    } else {
        const auto& was = recorded.Of(first.stream).effects;
        const auto& now = done.Of(first.stream).effects;
        report = "replay differs (" + first.stream + "):\n";
        if (first.index < was.size()) {
            report += "  the recording has, " + recording.Where(first.line) + ": " + was[first.index].text + "\n";
        } else {
            report += "  the recording has nothing more there\n";
        }
        report += "  the replay did:  " + (first.index < now.size() ? now[first.index].text : "nothing more") + "\n";
        if (first.index < was.size()) {
            report += "  the recorded thread's calls just before it:\n" + CallsBefore(recording, first.line);
        }
    }
    for (const std::string& note : recording.notes) report += "note: " + note + "\n";
    if (ranOut) report += "note: the recording ends before the run did; what the core did after it is not compared\n";
    for (const std::string& divergence : script.Divergences()) report += "note: " + divergence + "\n";
    if (outcome.outOfOrder > 0) {
        report += "note: " + std::to_string(outcome.outOfOrder) +
                  " steps went out of the recorded order (a thread's turn did not come)\n";
    }
    if (outcome.passedOver > 0) {
        report +=
            "note: " + std::to_string(outcome.passedOver) + " recorded lines the core never came to were passed over\n";
    }
    if (!joined) report += "note: threads of the replay did not end\n";
    return outcome;
}

}  // namespace tarvo::replay

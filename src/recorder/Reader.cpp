#include "recorder/Reader.h"

#include "recorder/Json.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <limits>

namespace tarvo::recorder {
namespace {

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::optional<Value> Whole(std::string* why) {
        SkipSpace();
        auto value = ParseValue();
        SkipSpace();
        if (value && at_ != text_.size()) Fail("text after the object");
        if (value && value->type != Value::Type::Object) Fail("not an object");
        if (!error_.empty()) {
            if (why != nullptr) *why = error_ + " at column " + std::to_string(at_ + 1);
            return std::nullopt;
        }
        return value;
    }

private:
    static constexpr int kMaxDepth = 32;

    void Fail(const char* what) {
        if (error_.empty()) error_ = what;
    }
    void SkipSpace() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\r')) ++at_;
    }
    bool Take(char c) {
        SkipSpace();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    bool Word(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }

    std::optional<Value> ParseValue() {
        if (++depth_ > kMaxDepth) {
            Fail("nested too deep");
            return std::nullopt;
        }
        SkipSpace();
        std::optional<Value> value;
        if (at_ >= text_.size()) {
            Fail("unexpected end");
        } else if (text_[at_] == '{') {
            value = ParseObject();
        } else if (text_[at_] == '[') {
            value = ParseArray();
        } else if (text_[at_] == '"') {
            if (auto text = ParseString()) value = Value{Value::Type::String, false, std::move(*text), {}, {}};
        } else if (Word("null")) {
            value = Value{};
        } else if (Word("true")) {
            value = Value{Value::Type::Bool, true, {}, {}, {}};
        } else if (Word("false")) {
            value = Value{Value::Type::Bool, false, {}, {}, {}};
        } else {
            value = ParseNumber();
        }
        --depth_;
        return value;
    }

    std::optional<Value> ParseNumber() {
        const std::size_t start = at_;
        if (at_ < text_.size() && text_[at_] == '-') ++at_;
        while (at_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[at_])) || text_[at_] == '.' ||
                                      text_[at_] == 'e' || text_[at_] == 'E' || text_[at_] == '+' ||
                                      (text_[at_] == '-' && (text_[at_ - 1] == 'e' || text_[at_ - 1] == 'E')))) {
            ++at_;
        }
        const std::string_view number = text_.substr(start, at_ - start);
        if (number.empty() || number == "-" || !std::isdigit(static_cast<unsigned char>(number.back()))) {
            Fail("not a value");
            return std::nullopt;
        }
        return Value{Value::Type::Number, false, std::string(number), {}, {}};
    }

    std::optional<std::string> ParseString() {
        ++at_;  // the opening quote
        std::string text;
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"') return text;
            if (static_cast<unsigned char>(c) < 0x20) break;
            if (c != '\\') {
                text += c;
                continue;
            }
            if (at_ >= text_.size()) break;
            const char escape = text_[at_++];
            switch (escape) {
                case '"':
                case '\\':
                case '/':
                    text += escape;
                    break;
                case 'n':
                    text += '\n';
                    break;
                case 't':
                    text += '\t';
                    break;
                case 'r':
                    text += '\r';
                    break;
                case 'b':
                    text += '\b';
                    break;
                case 'f':
                    text += '\f';
                    break;
                case 'u': {
                    unsigned code = 0;
                    const std::string_view digits = text_.substr(at_, 4);
                    const auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), code, 16);
                    // Ours are bytes (\u00XX); a wider one is not from our writer.
                    if (failure != std::errc() || end != digits.data() + 4 || code > 0xFF) {
                        Fail("bad escape");
                        return std::nullopt;
                    }
                    at_ += 4;
                    text += static_cast<char>(code);
                    break;
                }
                default:
                    Fail("bad escape");
                    return std::nullopt;
            }
        }
        Fail("unterminated string");
        return std::nullopt;
    }

    std::optional<Value> ParseArray() {
        ++at_;
        Value array{Value::Type::Array, false, {}, {}, {}};
        if (Take(']')) return array;
        do {
            auto item = ParseValue();
            if (!item) return std::nullopt;
            array.items.push_back(std::move(*item));
        } while (Take(','));
        if (!Take(']')) {
            Fail("expected , or ]");
            return std::nullopt;
        }
        return array;
    }

    std::optional<Value> ParseObject() {
        ++at_;
        Value object{Value::Type::Object, false, {}, {}, {}};
        if (Take('}')) return object;
        do {
            SkipSpace();
            if (at_ >= text_.size() || text_[at_] != '"') {
                Fail("expected a key");
                return std::nullopt;
            }
            auto key = ParseString();
            if (!key) return std::nullopt;
            if (!Take(':')) {
                Fail("expected :");
                return std::nullopt;
            }
            auto value = ParseValue();
            if (!value) return std::nullopt;
            object.members.push_back({std::move(*key), std::move(*value)});
        } while (Take(','));
        if (!Take('}')) {
            Fail("expected , or }");
            return std::nullopt;
        }
        return object;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    int depth_ = 0;
    std::string error_;
};

bool IsHeader(const Value& line) {
    const Value* kind = line.Find("kind");
    const Value* format = line.Find("format");
    const Value* program = line.Find("program");
    return kind != nullptr && kind->text == "recording" && format != nullptr && format->text == "1" &&
           program != nullptr && program->text == "Tarvo81_Ldr";
}

}  // namespace

const Value* Value::Find(std::string_view key) const {
    for (const auto& [name, value] : members) {
        if (name == key) return &value;
    }
    return nullptr;
}

std::int64_t Value::Int() const {
    return std::strtoll(text.c_str(), nullptr, 10);
}
std::uint64_t Value::Unsigned() const {
    return std::strtoull(text.c_str(), nullptr, 10);
}
double Value::Number() const {
    if (type == Type::String && text == "nan") return std::numeric_limits<double>::quiet_NaN();
    if (type == Type::String && text == "inf") return std::numeric_limits<double>::infinity();
    if (type == Type::String && text == "-inf") return -std::numeric_limits<double>::infinity();
    return std::strtod(text.c_str(), nullptr);
}

std::vector<std::uint8_t> Value::Bytes() const {
    std::vector<std::uint8_t> bytes;
    for (std::size_t at = 0; at + 1 < text.size(); at += 2) {
        unsigned byte = 0;
        std::from_chars(text.data() + at, text.data() + at + 2, byte, 16);
        bytes.push_back(static_cast<std::uint8_t>(byte));
    }
    return bytes;
}

std::optional<Value> ParseLine(std::string_view line, std::string* why) {
    return Parser(line).Whole(why);
}

Reading ReadRecording(std::string_view text) {
    Reading reading;
    std::size_t number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        const bool terminated = end != std::string_view::npos;
        const std::string_view line = text.substr(0, end);
        text = terminated ? text.substr(end + 1) : std::string_view();
        std::string why;
        auto value = ParseLine(line, &why);
        if (!value) {
            // Only the last line may be cut: the program stopped while writing it.
            if (!terminated && number > 1) {
                reading.lastLineCut = true;
                break;
            }
            reading.error = "line " + std::to_string(number) + ": " + why;
            return reading;
        }
        if (number == 1 && !IsHeader(*value)) {
            reading.error = "line 1: not a Tarvo81_Ldr recording";
            return reading;
        }
        reading.lines.push_back(std::move(*value));
    }
    if (number == 0) reading.error = "line 1: the file is empty";
    return reading;
}

namespace {

void WriteValue(Json& json, const Value& value) {
    switch (value.type) {
        case Value::Type::Null:
            json.Null();
            break;
        case Value::Type::Bool:
            json.Bool(value.boolean);
            break;
        case Value::Type::Number:
            json.Raw(value.text);
            break;
        case Value::Type::String:
            json.String(value.text);
            break;
        case Value::Type::Array:
            json.BeginArray();
            for (const Value& item : value.items) WriteValue(json, item);
            json.EndArray();
            break;
        case Value::Type::Object:
            json.BeginObject();
            for (const Member& member : value.members) {
                json.Key(member.name);
                WriteValue(json, member.value);
            }
            json.EndObject();
            break;
    }
}

}  // namespace

std::string ToJson(const Value& value) {
    Json json;
    WriteValue(json, value);
    return json.Take();
}

}  // namespace tarvo::recorder

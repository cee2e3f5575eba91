#include "recorder/Json.h"

#include <cmath>
#include <cstdio>

namespace tarvo::recorder {

void Json::Separate() {
    if (needComma_) text_ += ',';
    needComma_ = true;
}

Json& Json::Key(std::string_view key) {
    Separate();
    text_ += '"';
    text_ += key;
    text_ += "\":";
    needComma_ = false;
    return *this;
}

Json& Json::Null() {
    Separate();
    text_ += "null";
    return *this;
}

Json& Json::Bool(bool value) {
    Separate();
    text_ += value ? "true" : "false";
    return *this;
}

Json& Json::Int(std::int64_t value) {
    Separate();
    text_ += std::to_string(value);
    return *this;
}

Json& Json::Raw(std::string_view number) {
    Separate();
    text_ += number;
    return *this;
}

Json& Json::Unsigned(std::uint64_t value) {
    Separate();
    text_ += std::to_string(value);
    return *this;
}

Json& Json::Float(double value, int digits) {
    // JSON has no NaN or infinity; they go as strings the reader knows.
    if (std::isnan(value)) return String("nan");
    if (std::isinf(value)) return String(value > 0 ? "inf" : "-inf");
    Separate();
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
    text_ += buffer;
    return *this;
}

Json& Json::String(std::string_view text) {
    static constexpr char kDigits[] = "0123456789abcdef";
    Separate();
    text_ += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '"' || byte == '\\') {
            text_ += '\\';
            text_ += c;
        } else if (byte < 0x20 || byte >= 0x7F) {
            text_ += "\\u00";
            text_ += kDigits[byte >> 4];
            text_ += kDigits[byte & 15];
        } else {
            text_ += c;
        }
    }
    text_ += '"';
    return *this;
}

Json& Json::Text(const char* text) {
    return text == nullptr ? Null() : String(text);
}

Json& Json::Hex(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    Separate();
    text_ += '"';
    for (const std::uint8_t byte : bytes) {
        text_ += kDigits[byte >> 4];
        text_ += kDigits[byte & 15];
    }
    text_ += '"';
    return *this;
}

Json& Json::BeginArray() {
    Separate();
    text_ += '[';
    needComma_ = false;
    return *this;
}

Json& Json::EndArray() {
    text_ += ']';
    needComma_ = true;
    return *this;
}

Json& Json::BeginObject() {
    Separate();
    text_ += '{';
    needComma_ = false;
    return *this;
}

Json& Json::EndObject() {
    text_ += '}';
    needComma_ = true;
    return *this;
}

}  // namespace tarvo::recorder

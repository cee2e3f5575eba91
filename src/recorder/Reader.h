// Reads a recording back: each line parsed as JSON, the first one checked to
// be our header. The replay stands on it; the tests round-trip the writer's
// lines through it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo::recorder {

struct Member;

struct Value {
    enum class Type { Null, Bool, Number, String, Array, Object };
    Type type = Type::Null;
    bool boolean = false;
    // A number's text as written (so 64-bit values come back exact), or a string's bytes.
    std::string text;
    std::vector<Value> items;
    std::vector<Member> members;  // an object's, in their order

    // The member named key of an object; null when there is none.
    const Value* Find(std::string_view key) const;
    std::int64_t Int() const;
    std::uint64_t Unsigned() const;
    double Number() const;
    // A string of hexadecimal digits as bytes.
    std::vector<std::uint8_t> Bytes() const;
};

struct Member {
    std::string name;
    Value value;
};

// One line; nullopt when it is not one JSON object (why says what is wrong).
std::optional<Value> ParseLine(std::string_view line, std::string* why = nullptr);

struct Reading {
    std::vector<Value> lines;  // the header first
    // The last line was cut short (the program ended while writing it); it is left out.
    bool lastLineCut = false;
    // Empty when the file was read; else names the line at fault ("line 7: ...").
    std::string error;
};

// A value written back as JSON, as the writer writes it (numbers as read).
std::string ToJson(const Value& value);

// A whole file (one part of the ring).
Reading ReadRecording(std::string_view text);

}  // namespace tarvo::recorder

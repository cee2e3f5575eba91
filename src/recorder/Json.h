// The recording's JSON, written by hand: one object per line, built member by
// member on the thread that makes the call. Strings are written byte for byte
// with every byte outside printable ASCII escaped as \u00XX, so a file stays
// valid JSON whatever code page a window title or a variable name came in, and
// the reader gets the same bytes back.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace tarvo::recorder {

class Json {
public:
    // A member of the object being built, or the next element of an open array.
    Json& Key(std::string_view key);
    Json& Null();
    Json& Bool(bool value);
    Json& Int(std::int64_t value);
    Json& Unsigned(std::uint64_t value);
    Json& Float(double value, int digits = 17);
    Json& String(std::string_view text);
    // A C string that may be null (written as null).
    Json& Text(const char* text);
    // A number as it was read back: its text as it stands.
    Json& Raw(std::string_view number);
    // Bytes as one lowercase hexadecimal string.
    Json& Hex(std::span<const std::uint8_t> bytes);
    Json& BeginArray();
    Json& EndArray();
    Json& BeginObject();
    Json& EndObject();

    // Integers of any width, handles and addresses as numbers.
    template <typename T>
    Json& Number(T value) {
        if constexpr (std::is_same_v<T, bool>) {
            return Bool(value);
        } else if constexpr (std::is_floating_point_v<T>) {
            return Float(value, std::is_same_v<T, float> ? 9 : 17);
        } else if constexpr (std::is_pointer_v<T>) {
            return Unsigned(reinterpret_cast<std::uintptr_t>(value));
        } else if constexpr (std::is_enum_v<T>) {
            return Int(static_cast<std::int64_t>(value));
        } else if constexpr (std::is_signed_v<T>) {
            return Int(value);
        } else {
            return Unsigned(value);
        }
    }

    const std::string& Text() const { return text_; }
    std::string Take() { return std::move(text_); }

private:
    void Separate();

    std::string text_;
    bool needComma_ = false;
};

}  // namespace tarvo::recorder

#include "standin-crew/CrewRecords.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tarvo::crew {
namespace {

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof(escaped), "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string Hex(const std::uint8_t* bytes, std::uint32_t size) {
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    for (std::uint32_t i = 0; i < size; ++i) {
        out += kDigits[bytes[i] >> 4];
        out += kDigits[bytes[i] & 0xF];
    }
    return out;
}

}  // namespace

std::optional<PollSchedule> ParsePoll(const std::vector<std::string>& tokens) {
    if (tokens.size() != 4) return std::nullopt;
    long long numbers[4] = {};
    for (std::size_t i = 0; i < 4; ++i) {
        char* end = nullptr;
        numbers[i] = std::strtoll(tokens[i].c_str(), &end, 0);
        if (tokens[i].empty() || end == nullptr || *end != '\0') return std::nullopt;
    }
    if (numbers[0] < 0 || numbers[0] > 0xFFFF || numbers[1] < 0) return std::nullopt;
    // Faster than 10 ms would only measure the stand-in; slower than an hour is not a poll.
    if (numbers[3] < 10 || numbers[3] > 3600000) return std::nullopt;
    return PollSchedule{static_cast<std::uint32_t>(numbers[0]), static_cast<std::uint64_t>(numbers[1]), numbers[2],
                        static_cast<std::uint32_t>(numbers[3])};
}

void PollCounts::Count(std::optional<std::int64_t> answer, std::uint32_t milliseconds) {
    ++sent;
    if (!answer) {
        ++failed;
        return;
    }
    ++answered;
    if (*answer == 0) ++zero;
    longestMilliseconds = std::max(longestMilliseconds, milliseconds);
}

std::string DescribePoll(const PollCounts& counts) {
    return "sent=" + std::to_string(counts.sent) + " answered=" + std::to_string(counts.answered) +
           " zero=" + std::to_string(counts.zero) + " failed=" + std::to_string(counts.failed) +
           " longest=" + std::to_string(counts.longestMilliseconds);
}

std::string DescribeMessage(std::uint32_t message, std::uint64_t wParam, std::int64_t lParam) {
    return "{\"dir\":\"recv\",\"msg\":" + std::to_string(message) + ",\"wParam\":" + std::to_string(wParam) +
           ",\"lParam\":" + std::to_string(lParam) + "}";
}

std::string DescribeCopyData(std::uint64_t from, std::uint64_t kind, const std::uint8_t* bytes, std::uint32_t size) {
    std::string line = "{\"dir\":\"recv\",\"msg\":74,\"from\":" + std::to_string(from) + ",\"kind\":" +
                       std::to_string(kind) + ",\"size\":" + std::to_string(size);
    if (bytes == nullptr) size = 0;
    if (kind == 611 || kind == 615) {
        line += ",\"words\":[";
        for (std::uint32_t at = 0; at + 4 <= size; at += 4) {
            std::int32_t word;
            std::memcpy(&word, bytes + at, 4);
            line += (at == 0 ? "" : ",") + std::to_string(word);
        }
        line += "]";
    } else if (kind == 612) {
        line += ",\"text\":" + JsonString(std::string(reinterpret_cast<const char*>(bytes), size));
    } else {
        line += ",\"hex\":\"" + Hex(bytes, size) + "\"";
    }
    return line + "}";
}

}  // namespace tarvo::crew

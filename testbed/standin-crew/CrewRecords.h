// How the crew stand-in writes down what it received, and parses its driver
// commands. Portable, so the decoding is tested natively.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvo::crew {

// A message the crew stand-in sends on its own, every so often, until told to
// stop, as the crew app polls the snapshot: "poll MSG W L EVERY_MS".
struct PollSchedule {
    std::uint32_t message = 0;
    std::uint64_t wParam = 0;
    std::int64_t lParam = 0;
    std::uint32_t everyMilliseconds = 0;  // 10 to 3,600,000
};
// tokens: the command's words after "poll"; nullopt when they are not a schedule.
std::optional<PollSchedule> ParsePoll(const std::vector<std::string>& tokens);

// What a poll sent and what came back.
struct PollCounts {
    std::uint64_t sent = 0;
    std::uint64_t answered = 0;             // returned within the time-out
    std::uint64_t zero = 0;                 // of those, answered 0 (for a query: the record was not delivered)
    std::uint64_t failed = 0;               // timed out, or no link window to send to
    std::uint32_t longestMilliseconds = 0;  // the slowest answered send

    // One send: its answer (nullopt: failed) and how long it took.
    void Count(std::optional<std::int64_t> answer, std::uint32_t milliseconds);
};
// "sent=N answered=N zero=N failed=N longest=MS"
std::string DescribePoll(const PollCounts& counts);

// {"dir":"recv","msg":39170,"wParam":0,"lParam":0}
std::string DescribeMessage(std::uint32_t message, std::uint64_t wParam, std::int64_t lParam);
// {"dir":"recv","msg":74,"from":N,"kind":611,"size":180,"words":[...]}: kinds 611
// and 615 as signed 32-bit words, 612 as text, others as hexadecimal.
std::string DescribeCopyData(std::uint64_t from, std::uint64_t kind, const std::uint8_t* bytes, std::uint32_t size);


}  // namespace tarvo::crew

#include "standin-crew/CrewRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace tarvo::crew {
namespace {

TEST(CrewRecords, CopyDataIsDecodedByKind) {
    const std::int32_t words[] = {1, -2, 70000};
    const auto* wordBytes = reinterpret_cast<const std::uint8_t*>(words);
    const char text[] = "1 - Request \"IFR\"\n";
    const std::uint8_t raw[] = {0x00, 0xAB, 0x7F};
    struct Case {
        std::uint64_t kind;
        const std::uint8_t* bytes;
        std::uint32_t size;
        std::string expected;
    };
    const Case cases[] = {
        {611, wordBytes, 12, R"({"dir":"recv","msg":74,"from":5,"kind":611,"size":12,"words":[1,-2,70000]})"},
        {615, wordBytes, 6, R"({"dir":"recv","msg":74,"from":5,"kind":615,"size":6,"words":[1]})"},  // ragged tail
        {612, reinterpret_cast<const std::uint8_t*>(text), 18,
         R"({"dir":"recv","msg":74,"from":5,"kind":612,"size":18,"text":"1 - Request \"IFR\"\u000a"})"},
        {999, raw, 3, R"({"dir":"recv","msg":74,"from":5,"kind":999,"size":3,"hex":"00ab7f"})"},
        {611, nullptr, 8, R"({"dir":"recv","msg":74,"from":5,"kind":611,"size":8,"words":[]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(DescribeCopyData(5, c.kind, c.bytes, c.size), c.expected);
    }
    EXPECT_EQ(DescribeMessage(39175, 243, 8192), R"({"dir":"recv","msg":39175,"wParam":243,"lParam":8192})");
}

TEST(CrewPoll, ASchedulePartsAreCheckedAndBadOnesRefused) {
    const auto snapshot = ParsePoll({"39383", "6", "0", "250"});
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->message, 39383u);
    EXPECT_EQ(snapshot->wParam, 6u);
    EXPECT_EQ(snapshot->lParam, 0);
    EXPECT_EQ(snapshot->everyMilliseconds, 250u);
    const auto hex = ParsePoll({"0x9987", "1", "-5", "10"});
    ASSERT_TRUE(hex);
    EXPECT_EQ(hex->message, 39303u);
    EXPECT_EQ(hex->lParam, -5);

    const std::vector<std::vector<std::string>> bad = {
        {},
        {"39383", "6", "0"},              // no period
        {"39383", "6", "0", "250", "1"},  // one too many
        {"39383", "6", "0", "9"},         // faster than the stand-in could mean
        {"39383", "6", "0", "3600001"},   // slower than an hour
        {"39383", "six", "0", "250"},
        {"39383", "6", "0", "250ms"},
        {"70000", "6", "0", "250"},  // not a message number
        {"39383", "-1", "0", "250"},
        {"", "6", "0", "250"},
    };
    for (const auto& tokens : bad) {
        std::string joined;
        for (const auto& token : tokens) joined += "[" + token + "]";
        EXPECT_FALSE(ParsePoll(tokens)) << joined;
    }
}

TEST(CrewPoll, CountsTellAnswersZerosAndFailuresApart) {
    PollCounts counts;
    EXPECT_EQ(DescribePoll(counts), "sent=0 answered=0 zero=0 failed=0 longest=0");
    counts.Count(1, 3);
    counts.Count(0, 40);
    counts.Count(std::nullopt, 10000);  // a time-out is not the slowest answer
    counts.Count(1, 7);
    EXPECT_EQ(DescribePoll(counts), "sent=4 answered=3 zero=1 failed=1 longest=40");
}

}  // namespace
}  // namespace tarvo::crew

/*
 * Checks the text form of the progress record without any file or window. A table of texts goes
 * through ParseProgressRecord, and FormatProgressRecord is checked against a fixed line and by
 * reading its own output back. Here index 0 is the first value, unlike Tutorial::Progress, whose
 * slot 0 is unused.
 */
#include <gtest/gtest.h>

#include "shell.h"

namespace tutorial {
namespace {

struct ReadCase {
    std::string_view text;
    int count;
    std::vector<std::int16_t> first;  // the leading values; the rest must be 0
    bool whole = false;               // read to its end: nothing to keep before a save
};

class ParseProgressRecordTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ParseProgressRecordTest, ReadsAsFarAsTheRecordGoes) {
    const ProgressReading reading = ParseProgressRecord(GetParam().text);
    EXPECT_EQ(reading.count, GetParam().count);
    // Completeness depends on the count alone: the last case has sixteen values and is complete,
    // yet the 77 behind them keeps it from being whole.
    EXPECT_EQ(reading.complete(), GetParam().count == ProgressValueCount);
    EXPECT_EQ(reading.whole(), GetParam().whole);
    for (std::size_t i = 0; i < reading.values.size(); ++i) {
        const std::int16_t expected = i < GetParam().first.size() ? GetParam().first[i] : 0;
        EXPECT_EQ(reading.values[i], expected) << "value " << i + 1;
    }
}

// A number must fill its field: 2.5 stops the reading after the 1, and with semicolons the entire
// text is one bad field, giving a count of 0. Blanks around a comma belong to that one separator,
// but two commas in a row enclose a 0.
INSTANTIATE_TEST_SUITE_P(
    Records, ParseProgressRecordTest,
    testing::Values(ReadCase{"3,1,0,0,0,0,0,0,0,0,0,0,0,0,0,-1\r\n",
                             16,
                             {3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1},
                             true},
                    ReadCase{"3,1\r\n", 2, {3, 1}}, ReadCase{"", 0, {}},
                    ReadCase{"1,2,3,1,99999,1,1,1,1,1,1,1,1,1,1,0\r\n", 4, {1, 2, 3, 1}},
                    ReadCase{"1,2,3,1,-32769,1,1,1,1,1,1,1,1,1,1,0\r\n", 4, {1, 2, 3, 1}},
                    ReadCase{"32767,-32768", 2, {32767, -32768}},
                    ReadCase{"1 2\r\n3 , 0,\t0\n0,0,0,0,0,0,0,5,7,0,-1",
                             16,
                             {1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 7, 0, -1},
                             true},
                    ReadCase{"1,two,3", 1, {1}}, ReadCase{"1,2.5,3", 1, {1}},
                    ReadCase{"1,,3", 3, {1, 0, 3}},
                    ReadCase{"\xEF\xBB\xBF"
                             "3,1",
                             0,
                             {}},
                    ReadCase{"3;1;0;0;0;0;0;0;0;0;0;0;0;0;0;0\r\n", 0, {}},
                    ReadCase{"1,2,3,3,3,3,3,3,3,3,3,3,3,3,3,0,77\r\n",
                             16,
                             {1, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 0}}));

TEST(FormatProgressRecord, WritesOneLineWithCrLf) {
    ProgressValues values{};
    values[0] = 3;
    values[1] = 1;
    values[13] = 5;
    values[15] = -1;
    EXPECT_EQ(FormatProgressRecord(values), "3,1,0,0,0,0,0,0,0,0,0,0,0,5,0,-1\r\n");
}

TEST(FormatProgressRecord, RoundTripsEveryValue) {
    ProgressValues values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Runs from -16000 at index 0 to 15665 at index 15, within 16 bits. The unsigned
        // subtraction wraps for the first eight values, and the cast brings back the negative
        // number.
        values[i] = static_cast<std::int16_t>(i * 2111 - 16000);
    }
    const ProgressReading reading = ParseProgressRecord(FormatProgressRecord(values));
    EXPECT_TRUE(reading.complete());
    EXPECT_EQ(reading.values, values);
}

}  // namespace
}  // namespace tutorial

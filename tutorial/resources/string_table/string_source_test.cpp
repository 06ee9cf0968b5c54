/*
 * Checks the parser with two tables of cases, one of contents that must parse without errors and
 * one of contents that must give exactly one error, then checks merging on parsed pairs of files.
 * The tables feed parameterised tests, so a new rule of the format needs only a new row.
 */
#include "string_source.h"

#include <gtest/gtest.h>

namespace resources {
namespace {

// The expected pairs are compared in order, so a case also fixes the order of the entries.
struct GoodCase {
    const char* name;
    const char* content;
    std::vector<std::pair<int, std::string>> expected;
};

class ParsesGoodSource : public testing::TestWithParam<GoodCase> {};

TEST_P(ParsesGoodSource, GivesEntriesInFileOrder) {
    const GoodCase& c = GetParam();
    ParsedSource parsed = parseStringSource(c.content, "good.txt");
    // The message is built only when the assertion fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE(parsed.errors.empty()) << describe(parsed.errors.front());
    std::vector<std::pair<int, std::string>> got;
    for (const SourceEntry& entry : parsed.entries) {
        got.emplace_back(entry.id, entry.text);
    }
    EXPECT_EQ(got, c.expected);
}

// In the escapes case the ten characters after the tab become seven: a, line feed, b, tab, c,
// backslash, d. The case names become part of the test names, hence underscores instead of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParsesGoodSource,
    testing::Values(
        GoodCase{"plain", "1\tHello\n2\tWorld\n", {{1, "Hello"}, {2, "World"}}},
        GoodCase{"escapes", "7\ta\\nb\\tc\\\\d\n", {{7, "a\nb\tc\\d"}}},
        GoodCase{"comments_and_blank_lines", "# head\n\n3\tx\n#4\ty\n", {{3, "x"}}},
        GoodCase{"crlf_line_ends", "5\tx\r\n6\ty\r\n", {{5, "x"}, {6, "y"}}},
        GoodCase{"no_final_line_feed", "8\tlast", {{8, "last"}}},
        GoodCase{"empty_text", "9\t\n", {{9, ""}}},
        GoodCase{"tabs_after_the_first_belong_to_the_text", "4\ta\tb\n", {{4, "a\tb"}}},
        GoodCase{"largest_id", "65535\tmax\n", {{65535, "max"}}},
        GoodCase{"utf8_passes_through", "2\t\xc3\xa9t\xc3\xa9\n", {{2, "\xc3\xa9t\xc3\xa9"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// messagePart is only a fragment of the message, so the wording around it can change freely.
struct BadCase {
    const char* name;
    const char* content;
    int line;
    const char* messagePart;
};

class RejectsBadSource : public testing::TestWithParam<BadCase> {};

TEST_P(RejectsBadSource, NamesFileLineAndFault) {
    const BadCase& c = GetParam();
    ParsedSource parsed = parseStringSource(c.content, "bad.txt");
    ASSERT_EQ(parsed.errors.size(), 1u);
    const SourceError& error = parsed.errors.front();
    EXPECT_EQ(error.file, "bad.txt");
    EXPECT_EQ(error.line, c.line);
    EXPECT_NE(error.message.find(c.messagePart), std::string::npos) << error.message;
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(describe(error).rfind("bad.txt:" + std::to_string(c.line) + ": ", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RejectsBadSource,
    testing::Values(BadCase{"no_tab", "1\tok\n2 missing tab\n", 2, "no tab"},
                    BadCase{"id_not_a_number", "x1\ttext\n", 1, "'x1'"},
                    BadCase{"empty_id", "\ttext\n", 1, "''"},
                    BadCase{"negative_id", "-1\ttext\n", 1, "'-1'"},
                    BadCase{"id_too_large", "65536\ttext\n", 1, "'65536'"},
                    BadCase{"unknown_escape", "1\tbad \\q\n", 1, "\\q"},
                    BadCase{"backslash_at_end", "1\tbad \\\n", 1, "end of the text"},
                    BadCase{"duplicate_id", "1\ta\n\n1\tb\n", 3, "already defined on line 1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MergeSources, RejectsAnIdDefinedInTwoFilesAndNamesBoth) {
    std::vector<NamedSource> sources = {
        {"a.txt", parseStringSource("1\tone\n2\ttwo\n", "a.txt")},
        {"b.txt", parseStringSource("# c\n2\tzwei\n3\tdrei\n", "b.txt")},
    };
    ParsedSource merged = mergeSources(sources);
    ASSERT_EQ(merged.errors.size(), 1u);
    EXPECT_EQ(describe(merged.errors[0]), "b.txt:2: id 2 is already defined at a.txt:2");
    EXPECT_EQ(merged.entries.size(), 3u);
}

TEST(MergeSources, KeepsErrorsOfEachFile) {
    std::vector<NamedSource> sources = {
        {"a.txt", parseStringSource("oops\n", "a.txt")},
        {"b.txt", parseStringSource("1\t\\z\n", "b.txt")},
    };
    ParsedSource merged = mergeSources(sources);
    ASSERT_EQ(merged.errors.size(), 2u);
    EXPECT_EQ(merged.errors[0].file, "a.txt");
    EXPECT_EQ(merged.errors[1].file, "b.txt");
}

}  // namespace
}  // namespace resources

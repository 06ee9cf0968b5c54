/*
 * Checks lookups and the record of missed ids on a small table with gaps, then the order of the
 * compiled texts that the binary search depends on.
 */
#include "string_table.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace resources {
namespace {

constexpr StringEntry kEntries[] = {{1, "one"}, {5, "five"}, {60000, "large"}};

TEST(StringTable, FindsEveryPresentText) {
    StringTable table(kEntries);
    EXPECT_EQ(table.text(1), "one");
    EXPECT_EQ(table.text(5), "five");
    EXPECT_EQ(table.text(60000), "large");
    EXPECT_TRUE(table.absentIds().empty());
}

// The ids 0, 4 and 70000 fall before, between and after the entries. Asking for 4 twice leaves one
// record, since the ids are kept in a set.
TEST(StringTable, AbsentIdGivesEmptyTextAndIsRemembered) {
    StringTable table(kEntries);
    EXPECT_EQ(table.text(0), "");
    EXPECT_EQ(table.text(4), "");
    EXPECT_EQ(table.text(70000), "");
    EXPECT_EQ(table.text(4), "");
    EXPECT_EQ(table.absentIds(), (std::set<int>{0, 4, 70000}));
    EXPECT_FALSE(table.contains(4));
    table.forgetAbsentIds();
    EXPECT_TRUE(table.absentIds().empty());
}

TEST(StringTable, ContainsDoesNotCountAsAQuestion) {
    StringTable table(kEntries);
    EXPECT_TRUE(table.contains(5));
    EXPECT_FALSE(table.contains(6));
    EXPECT_TRUE(table.absentIds().empty());
}

TEST(StringTable, EmptyTableAnswersEveryIdAsAbsent) {
    StringTable table({});
    EXPECT_EQ(table.text(1), "");
    EXPECT_EQ(table.absentIds(), std::set<int>{1});
}

// The search looks for a neighbouring pair that does not ascend. Because the test is >=, two equal
// ids count as such a pair too.
TEST(CompiledTutorialStrings, AreStrictlyAscendingAndHoldTheHelpTitle) {
    auto entries = tutorialStringEntries();
    EXPECT_TRUE(std::adjacent_find(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
                    return a.id >= b.id;
                }) == entries.end());
    StringTable table(entries);
    EXPECT_EQ(table.text(63), "Help for Learning Skemra");
}

}  // namespace
}  // namespace resources

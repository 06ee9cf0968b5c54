// The chunked table and its permutation, over several chunks.

#include "chunked_table.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace netfmt {
namespace {

// Enough chunks for them to come in groups of several, the largest made ready on several
// threads, and a last chunk only partly filled.
constexpr std::size_t kEntries = entriesPerHugePage(sizeof(std::uint64_t)) * 20 + 1000;

ChunkedTable<std::uint64_t> numbered(std::size_t count) {
    ChunkedTable<std::uint64_t> table;
    for (std::size_t i = 0; i < count; ++i)
        table.push_back(i * 7);
    return table;
}

TEST(ChunkedTableTest, KeepsEveryEntryAcrossChunks) {
    ChunkedTable<std::uint64_t> table = numbered(kEntries);
    ASSERT_EQ(table.size(), kEntries);
    for (std::size_t i = 0; i < kEntries; ++i)
        ASSERT_EQ(table[i], i * 7) << i;
    ChunkedTable<std::uint64_t> moved = std::move(table);
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(moved.back(), (kEntries - 1) * 7);
    // Emptied, it fills again from its first chunk.
    moved.clear();
    moved.push_back(5);
    EXPECT_EQ(moved.size(), 1U);
    EXPECT_EQ(moved.front(), 5U);
}

TEST(ChunkedTableTest, PermuteMovesEachEntryToItsNewPlace) {
    // Reversed: entries cross from the first chunk to the last and back.
    ChunkedTable<std::uint64_t> table = numbered(kEntries);
    LargeTable<std::uint32_t> from(kEntries);
    for (std::size_t i = 0; i < kEntries; ++i)
        from[i] = static_cast<std::uint32_t>(kEntries - 1 - i);
    Permute(table, from);
    ASSERT_EQ(table.size(), kEntries);
    for (std::size_t i = 0; i < kEntries; ++i)
        ASSERT_EQ(table[i], (kEntries - 1 - i) * 7) << i;
}

TEST(ChunkedTableTest, PermuteOfAnEmptyTableLeavesItEmpty) {
    ChunkedTable<std::uint64_t> table;
    LargeTable<std::uint32_t> from;
    Permute(table, from);
    EXPECT_TRUE(table.empty());
}

}  // namespace
}  // namespace netfmt

// The notation of the screen tables, read as the rows are written.
#include "screen_notation.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tutorial::lessons::notation {
namespace {

// Checks each cell reader alone, on literal cells, without a form or a tutorial. Where a reader
// returns a list, the count is asserted before the elements are indexed, because ASSERT_EQ leaves
// the test on a mismatch and an index past the end would be undefined. The last test holds the
// cells that must throw std::invalid_argument.
TEST(ScreenNotation, ControlListsKeepOrderAndFrontMarks) {
    const auto list = ReadControlList("Skm27, Pointer1 (front),Pointer2 (front)");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].name, "Skm27");
    EXPECT_FALSE(list[0].front);
    EXPECT_EQ(list[1].name, "Pointer1");
    EXPECT_TRUE(list[1].front);
    EXPECT_EQ(list[2].name, "Pointer2");
    EXPECT_TRUE(ReadControlList("").empty());
}

// One entry for each accepted count of numbers, one, two and four, and one relative to another
// control.
TEST(ScreenNotation, PlacesOfEveryForm) {
    const auto places = ReadPlaces(
        "Skm01 300; Pointer1 1620,5640; Hilite1 300,5865,8500,345; Shadow1 at Label1 +100,+100");
    ASSERT_EQ(places.size(), 4u);
    EXPECT_EQ(places[0].left, 300);
    // What the cell leaves out must stay unset rather than become 0, since 0 is a valid position.
    EXPECT_FALSE(places[0].top);
    EXPECT_EQ(places[1].top, 5640);
    EXPECT_FALSE(places[1].width);
    EXPECT_EQ(places[2].width, 8500);
    EXPECT_EQ(places[2].height, 345);
    EXPECT_EQ(places[3].relativeTo, "Label1");
    EXPECT_EQ(places[3].left, 100);
    EXPECT_EQ(places[3].top, 100);
}

TEST(ScreenNotation, PanelCells) {
    EXPECT_EQ(ReadPanel("").kind, PanelCell::Kind::Unchanged);
    const PanelCell placed = ReadPanel("ShowDBox 225,240,3585,2700");
    EXPECT_EQ(placed.kind, PanelCell::Kind::Place);
    EXPECT_EQ(placed.left, 225);
    EXPECT_EQ(placed.height, 2700);
    // Both halves matter: the cleared mark must survive the reading of the kind that follows it.
    const PanelCell cleared = ReadPanel("cleared, hidden");
    EXPECT_TRUE(cleared.cleared);
    EXPECT_EQ(cleared.kind, PanelCell::Kind::Hidden);
    EXPECT_EQ(ReadPanel("shown").kind, PanelCell::Kind::Shown);
}

TEST(ScreenNotation, TextsWithTheirJoins) {
    // Uses each join once, the double slash before the single one, so that reading "//" as two
    // line joins would fail here.
    const TextsCell texts = ReadTexts("empty, then 1500 // 1501 / 1502 + 1503");
    EXPECT_TRUE(texts.emptyFirst);
    ASSERT_EQ(texts.parts.size(), 4u);
    EXPECT_EQ(texts.parts[0].join, Join::None);
    EXPECT_EQ(texts.parts[1].join, Join::BlankLine);
    EXPECT_EQ(texts.parts[2].join, Join::Line);
    EXPECT_EQ(texts.parts[3].join, Join::Nothing);
    EXPECT_EQ(texts.parts[3].id, 1503);
}

TEST(ScreenNotation, Callouts) {
    const auto callouts =
        ReadCallouts("Label1 1560 at 8280,2575, front; Label2 1149; Label1 at 1920,4320");
    ASSERT_EQ(callouts.size(), 3u);
    EXPECT_EQ(callouts[0].text, 1560);
    EXPECT_EQ(callouts[0].left, 8280);
    EXPECT_TRUE(callouts[0].front);
    EXPECT_EQ(callouts[1].label, "Label2");
    EXPECT_FALSE(callouts[1].left);
    // This entry has a place but no id, and 0 tells the caller to leave the caption alone.
    EXPECT_EQ(callouts[2].text, 0);
    EXPECT_EQ(callouts[2].top, 4320);
}

TEST(ScreenNotation, MalformedCellsThrow) {
    // A join with no id after it, a text that is no number, and an opening with no text to follow.
    for (std::string_view cell : {"1100 //", "x", "empty, then"}) {
        EXPECT_THROW(ReadTexts(cell), std::invalid_argument) << cell;
    }
    EXPECT_THROW(ReadPanel("ShowDBox 1,2,3"), std::invalid_argument);
    EXPECT_THROW(ReadPanel("sideways"), std::invalid_argument);
    // Three numbers fall between the accepted forms: a width with no height.
    EXPECT_THROW(ReadPlaces("Pointer1 1,2,3"), std::invalid_argument);
    EXPECT_THROW(ReadControlList("Skm01 (back)"), std::invalid_argument);
}

}  // namespace
}  // namespace tutorial::lessons::notation

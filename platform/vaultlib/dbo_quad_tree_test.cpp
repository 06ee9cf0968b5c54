/*
 * Compares the quad tree's answers with a plain scan of the page, which is slow but simple enough
 * to serve as the reference. One test uses thousands of random wires and some at the limits of the
 * coordinates; the other uses a regular grid whose answers can be worked out by hand and reads
 * them through the iterator.
 */
#include <random>

#include <gtest/gtest.h>

#include "vaultlib.h"

namespace vaultlib {
namespace {

// Walks the wires in page order, so comparing the vectors checks the order of the tree's answer as
// well as its content.
std::vector<DboWire*> ByScan(const DboPage& page, CPoint point) {
    std::vector<DboWire*> found;
    for (const auto& wire : page.Wires()) {
        if (wire->PointOnWire(point) == 0) {
            found.push_back(wire.get());
        }
    }
    return found;
}

TEST(DboQuadTree, FindsTheSameWiresAsAScanOfThePage) {
    DboDesign design("D");
    DboPage& page = design.AddSchematic("S", "SCH").AddPage("P", "PG");
    // The fixed seed gives the same engine sequence on each run, which helps to repeat a failure.
    std::mt19937 random(17);
    std::uniform_int_distribution<int> coordinate(-2000, 2000);
    std::uniform_int_distribution<int> length(0, 300);
    for (int i = 0; i < 3000; ++i) {
        const CPoint start{coordinate(random), coordinate(random)};
        // Even wires run right and odd ones run towards smaller y, so both orders of start and end
        // occur; a length of 0 makes a wire of a single point.
        const CPoint end = (i % 2 == 0) ? CPoint{start.x + length(random), start.y}
                                        : CPoint{start.x, start.y - length(random)};
        page.AddWire("W" + std::to_string(i), start, end);
    }
    // Long wires across the midlines and wires at the far corners of the plane.
    page.AddWire("across", {-2000, 0}, {2000, 0});
    page.AddWire("corner", {2147483600, -2147483648}, {2147483647, -2147483648});
    // This box is 4294967295 long, which takes 32 bits, so it reaches the highest level a pair of
    // 32-bit coordinates can need.
    page.AddWire("everywhere", {-2147483648, 7}, {2147483647, 7});
    for (int i = 0; i < 3000; ++i) {
        const auto& wire = page.Wires()[std::uniform_int_distribution<std::size_t>(
            0, page.Wires().size() - 1)(random)];
        // The ends of an existing wire make sure that many probes hit something; the random point
        // adds probes that may hit nothing.
        const CPoint probes[] = {
            wire->Start(), wire->End(), {coordinate(random), coordinate(random)}};
        for (CPoint probe : probes) {
            EXPECT_EQ(page.QuadTree()->WiresAtPoint(probe), ByScan(page, probe))
                << probe.x << "," << probe.y;
        }
    }
    EXPECT_EQ(page.QuadTree()->WiresAtPoint({2147483647, -2147483648}).size(), 1u);
    EXPECT_EQ(page.QuadTree()->WiresAtPoint({-2147483648, 7}).size(), 1u);
}

TEST(DboQuadTree, GivesTheWiresThroughAPointInPageOrder) {
    DboDesign design("D");
    DboPage& page = design.AddSchematic("S", "SCH").AddPage("P", "PG");
    // More wires through one point than a leaf holds, so the tree has split around them.
    for (int i = 0; i < 20; ++i) {
        page.AddWire("W" + std::to_string(i), {i * 10, 0}, {i * 10, 100});
        page.AddWire("H" + std::to_string(i), {-50, i * 5}, {300, i * 5});
    }
    // At (30,25) the vertical with x = 3 * 10 crosses the horizontal with y = 5 * 5. W3 was added
    // in round 3 and H5 in round 5, so W3 comes first.
    DboQuadTreeWiresAtPointIter wires(page.QuadTree(), {30, 25});
    DboState state;
    DboWire* first = wires.NextWire(state);
    DboWire* second = wires.NextWire(state);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->Id().str(), "W3");
    EXPECT_EQ(second->Id().str(), "H5");
    EXPECT_EQ(wires.NextWire(state), nullptr);
    EXPECT_EQ(state.GetCode(), DboState::kEndOfList);
    // No vertical has x = 31 and no horizontal has y = 26, so the iterator is empty from the
    // start.
    DboQuadTreeWiresAtPointIter nothing(page.QuadTree(), {31, 26});
    EXPECT_EQ(nothing.NextWire(state), nullptr);
}

}  // namespace
}  // namespace vaultlib

/*
 * Finds the wires through a point without testing every wire of the page. Each wire is filed once,
 * under the grid square that holds the centre of its bounding box, on a level whose squares are at
 * least as large as that box. A lookup goes through the occupied levels, searches the squares near
 * the point and lets PointOnWire decide. Insert and WiresAtPoint must keep to the same levels and
 * rounding, or wires are missed.
 */
#include <algorithm>
#include <bit>

#include "vaultlib.h"

namespace vaultlib {
namespace {

std::uint64_t SquarePlace(std::int64_t column, std::int64_t row) {
    // The casts to 32 bits stop the sign of a negative row from spilling into the column's half:
    // column 1, row -1 gives 0x00000001FFFFFFFF.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(column)) << 32) |
           static_cast<std::uint32_t>(row);
}

}  // namespace

std::size_t DboQuadTree::Hash(const Square& square) {
    // Mixes the level into the place and spreads the bits (a 64-bit finaliser).
    std::uint64_t h = square.place ^ (static_cast<std::uint64_t>(square.level) << 58);
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return static_cast<std::size_t>(h);
}

const std::uint32_t* DboQuadTree::CellOf(const Square& square) const {
    // Different squares can share a hash, so the squares themselves are compared.
    return squares_.Find(Hash(square),
                         [&](std::uint32_t cell) { return cells_[cell].square == square; });
}

void DboQuadTree::Insert(DboWire* wire) {
    // Held in 64 bits, because the difference of two 32-bit coordinates can overflow 32 bits.
    const std::int64_t minX = std::min(wire->Start().x, wire->End().x);
    const std::int64_t maxX = std::max(wire->Start().x, wire->End().x);
    const std::int64_t minY = std::min(wire->Start().y, wire->End().y);
    const std::int64_t maxY = std::max(wire->Start().y, wire->End().y);
    const auto size = static_cast<std::uint64_t>(std::max(maxX - minX, maxY - minY));
    // The smallest level whose squares are at least as large as the wire's box.
    const int level = std::max(kFinestLevel, static_cast<int>(std::bit_width(size)));
    // Halves rounded down: the centre lies within the box, so the box stays in the reach.
    const std::int64_t centreX = minX + (maxX - minX) / 2;
    const std::int64_t centreY = minY + (maxY - minY) / 2;
    const Square square{.level = level, .place = SquarePlace(centreX >> level, centreY >> level)};
    if (const std::uint32_t* cell = CellOf(square)) {
        cells_[*cell].wires.push_back(wire);
    } else {
        // The index is the size before the new cell is pushed, so this line must come first.
        squares_.Insert(Hash(square), static_cast<std::uint32_t>(cells_.size()));
        cells_.push_back({.square = square, .wires = {wire}});
    }
    occupiedLevels_ |= std::uint64_t{1} << level;
}

std::vector<DboWire*> DboQuadTree::WiresAtPoint(CPoint point) const {
    std::vector<DboWire*> found;
    for (int level = kFinestLevel; level < kLevels; ++level) {
        if ((occupiedLevels_ & (std::uint64_t{1} << level)) == 0) {
            continue;
        }
        // Half a square is the furthest a wire can extend from its centre: a box 15 long on level
        // 4 has its centre 7 from one end and 8 from the other, and the reach is 8. The window is
        // thus one square wide and touches two columns and two rows; the shift rounds down for
        // negative values too.
        const std::int64_t reach = std::int64_t{1} << (level - 1);
        for (std::int64_t column = (point.x - reach) >> level; column <= (point.x + reach) >> level;
             ++column) {
            for (std::int64_t row = (point.y - reach) >> level; row <= (point.y + reach) >> level;
                 ++row) {
                const std::uint32_t* cell =
                    CellOf({.level = level, .place = SquarePlace(column, row)});
                if (cell == nullptr) {
                    continue;
                }
                for (DboWire* wire : cells_[*cell].wires) {
                    if (wire->PointOnWire(point) == 0) {
                        found.push_back(wire);
                    }
                }
            }
        }
    }
    // Wires were gathered level by level, so their order is restored here. None occurs twice,
    // since each is filed in one cell.
    std::sort(found.begin(), found.end(),
              [](const DboWire* a, const DboWire* b) { return a->Sequence() < b->Sequence(); });
    return found;
}

}  // namespace vaultlib

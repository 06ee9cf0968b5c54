#include <algorithm>
#include <limits>

#include "vaultlib.h"

namespace vaultlib {
namespace {

// A leaf splits when it holds more wires than this.
constexpr std::size_t kLeafCapacity = 8;

struct Box {
    std::int64_t minX, minY, maxX, maxY;
};

Box BoundsOf(const DboWire& wire) {
    return {std::min(wire.Start().x, wire.End().x), std::min(wire.Start().y, wire.End().y),
            std::max(wire.Start().x, wire.End().x), std::max(wire.Start().y, wire.End().y)};
}

}  // namespace

DboQuadTree::DboQuadTree() {
    constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
    nodes_.push_back(Node{.minX = low, .minY = low, .maxX = high, .maxY = high});
}

// The quadrant of `node` that holds the whole box, or -1 when the box straddles a midline.
int DboQuadTree::ChildFor(const Node& node, std::int64_t minX, std::int64_t minY, std::int64_t maxX,
                          std::int64_t maxY) const {
    const std::int64_t midX = node.minX + (node.maxX - node.minX) / 2;
    const std::int64_t midY = node.minY + (node.maxY - node.minY) / 2;
    int quadrant = 0;
    if (maxX <= midX) {
    } else if (minX > midX) {
        quadrant |= 1;
    } else {
        return -1;
    }
    if (maxY <= midY) {
    } else if (minY > midY) {
        quadrant |= 2;
    } else {
        return -1;
    }
    return quadrant;
}

void DboQuadTree::Split(int index) {
    const Node parent = nodes_[index];
    const std::int64_t midX = parent.minX + (parent.maxX - parent.minX) / 2;
    const std::int64_t midY = parent.minY + (parent.maxY - parent.minY) / 2;
    for (int quadrant = 0; quadrant < 4; ++quadrant) {
        Node child{.minX = (quadrant & 1) ? midX + 1 : parent.minX,
                   .minY = (quadrant & 2) ? midY + 1 : parent.minY,
                   .maxX = (quadrant & 1) ? parent.maxX : midX,
                   .maxY = (quadrant & 2) ? parent.maxY : midY};
        nodes_[index].children[quadrant] = static_cast<int>(nodes_.size());
        nodes_.push_back(std::move(child));
    }
    std::vector<DboWire*> wires = std::move(nodes_[index].wires);
    nodes_[index].wires.clear();
    for (DboWire* wire : wires) {
        const Box box = BoundsOf(*wire);
        const int quadrant = ChildFor(nodes_[index], box.minX, box.minY, box.maxX, box.maxY);
        if (quadrant < 0) {
            nodes_[index].wires.push_back(wire);
        } else {
            nodes_[nodes_[index].children[quadrant]].wires.push_back(wire);
        }
    }
}

void DboQuadTree::InsertAt(int index, DboWire* wire) {
    const Box box = BoundsOf(*wire);
    for (;;) {
        Node& node = nodes_[index];
        const bool leaf = node.children[0] < 0;
        if (leaf) {
            node.wires.push_back(wire);
            const bool canSplit = node.maxX > node.minX && node.maxY > node.minY;
            if (node.wires.size() > kLeafCapacity && canSplit) {
                Split(index);
            }
            return;
        }
        const int quadrant = ChildFor(node, box.minX, box.minY, box.maxX, box.maxY);
        if (quadrant < 0) {
            node.wires.push_back(wire);
            return;
        }
        index = node.children[quadrant];
    }
}

void DboQuadTree::Insert(DboWire* wire) {
    InsertAt(0, wire);
}

std::vector<DboWire*> DboQuadTree::WiresAtPoint(CPoint point) const {
    std::vector<DboWire*> found;
    int index = 0;
    while (index >= 0) {
        const Node& node = nodes_[index];
        for (DboWire* wire : node.wires) {
            if (wire->PointOnWire(point) == 0) {
                found.push_back(wire);
            }
        }
        if (node.children[0] < 0) {
            break;
        }
        index = node.children[ChildFor(node, point.x, point.y, point.x, point.y)];
    }
    std::sort(found.begin(), found.end(),
              [](const DboWire* a, const DboWire* b) { return a->Sequence() < b->Sequence(); });
    return found;
}

}  // namespace vaultlib

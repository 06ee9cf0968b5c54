// Linking the nodes of a network section into their parts' node lists. A part's nodes come in
// the order of the nets, so they are gathered part by part once the section is read and
// ordered by their pins' places in the component's pin list, instead of being inserted one
// by one into lists spread over the whole design.

#include <algorithm>
#include <limits>

#include "design_tables.h"

namespace netfmt {
namespace {

struct GatheredNode {
    NodeRecord* node;
    int pinNumber;  // -1 for a pin without number
    int position;   // the pin's place in its component's pin list
    int ordinal;    // file order; -1 for a node listed by an earlier section
};

// The key under which two nodes of a part repeat each other: the same pin number, or, for
// pins without number, the same pin.
bool sameDuplicateKey(const GatheredNode& a, const GatheredNode& b) {
    if (a.pinNumber >= 0 || b.pinNumber >= 0)
        return a.pinNumber == b.pinNumber;
    return a.position == b.position;
}

bool beforeByDuplicateKey(const GatheredNode& a, const GatheredNode& b) {
    bool aNumbered = a.pinNumber >= 0;
    bool bNumbered = b.pinNumber >= 0;
    if (aNumbered != bNumbered)
        return aNumbered;
    int aKey = aNumbered ? a.pinNumber : a.position;
    int bKey = bNumbered ? b.pinNumber : b.position;
    if (aKey != bKey)
        return aKey < bKey;
    return a.ordinal < b.ordinal;
}

bool beforeByPinPlace(const GatheredNode& a, const GatheredNode& b) {
    if (a.position != b.position)
        return a.position < b.position;
    return a.ordinal < b.ordinal;
}

void renumberPinsWhereNeeded(Design& design) {
    for (ComponentRecord* component : design.components) {
        if (component->positionsValid)
            continue;
        int position = 0;
        for (ComponentPin* pin = component->firstPin; pin != nullptr; pin = pin->next) {
            pin->position = position++;
        }
        component->positionsValid = true;
    }
}

}  // namespace

NodeRecord* PlacePendingNodes(Design& design, std::size_t firstNet) {
    // The section's nodes in file order are its nets' node lists one after the other.
    auto forEachPending = [&](auto&& visit) {
        for (std::size_t n = firstNet; n < design.nets.size(); ++n) {
            for (NodeRecord* node = design.nets[n]->firstNode; node != nullptr;
                 node = node->nextOfNet) {
                visit(node);
            }
        }
    };
    std::size_t pendingCount = 0;
    forEachPending([&](NodeRecord*) { ++pendingCount; });
    if (pendingCount == 0)
        return nullptr;
    renumberPinsWhereNeeded(design);

    // Count the nodes of each part, with the nodes earlier sections gave it.
    std::size_t partCount = design.parts.size();
    std::vector<std::uint32_t> start(partCount + 1, 0);
    forEachPending(
        [&](NodeRecord* node) { ++start[static_cast<std::size_t>(node->partIndex) + 1]; });
    for (std::size_t i = 0; i < partCount; ++i) {
        if (start[i + 1] == 0)
            continue;
        for (NodeRecord* node = design.parts[i]->firstNode; node != nullptr;
             node = node->nextOfPart) {
            ++start[i + 1];
        }
    }
    for (std::size_t i = 0; i < partCount; ++i)
        start[i + 1] += start[i];

    std::vector<GatheredNode> gathered(start[partCount]);
    std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
    auto gather = [&](NodeRecord* node, int ordinal) {
        gathered[next[static_cast<std::size_t>(node->partIndex)]++] = {
            .node = node,
            .pinNumber = node->pin->pinNumber,
            .position = node->pin->position,
            .ordinal = ordinal};
    };
    for (std::size_t i = 0; i < partCount; ++i) {
        if (start[i + 1] == start[i])
            continue;
        for (NodeRecord* node = design.parts[i]->firstNode; node != nullptr;
             node = node->nextOfPart) {
            gather(node, -1);
        }
    }
    int ordinal = 0;
    forEachPending([&](NodeRecord* node) { gather(node, ordinal++); });

    int firstDuplicate = std::numeric_limits<int>::max();
    NodeRecord* duplicate = nullptr;
    for (std::size_t i = 0; i < partCount; ++i) {
        auto begin = gathered.begin() + start[i];
        auto end = gathered.begin() + start[i + 1];
        if (end - begin > 1) {
            std::sort(begin, end, beforeByDuplicateKey);
            for (auto it = begin + 1; it != end; ++it) {
                if (sameDuplicateKey(*(it - 1), *it) && it->ordinal < firstDuplicate) {
                    firstDuplicate = it->ordinal;
                    duplicate = it->node;
                }
            }
            std::sort(begin, end, beforeByPinPlace);
        }
        PartRecord& part = *design.parts[i];
        if (begin == end)
            continue;
        part.firstNode = begin->node;
        for (auto it = begin; it != end; ++it) {
            it->node->nextOfPart = (it + 1 == end) ? nullptr : (it + 1)->node;
        }
    }
    return duplicate;
}

}  // namespace netfmt

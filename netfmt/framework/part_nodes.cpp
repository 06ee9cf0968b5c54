// Placing the nodes of a network section. A part's nodes come in the order of the nets, so
// they are gathered part by part once the section is read, ordered by their pins' places in
// the component's pin list and written into the node table part after part; each net then
// lists its nodes' places in file order.

#include <algorithm>
#include <limits>

#include "design_tables.h"

namespace netfmt {
namespace {

// A node in its part's stretch: its place in file order and its pin's place in the pin list.
struct PlacedNode {
    std::uint32_t ordinal;
    std::uint32_t pinPosition;
};

bool beforeByPinPlace(const PlacedNode& a, const PlacedNode& b) {
    if (a.pinPosition != b.pinPosition)
        return a.pinPosition < b.pinPosition;
    return a.ordinal < b.ordinal;
}

// Components in which two different pins have the same number ("1" and "01"): their nodes
// repeat each other by number, not only by pin.
std::vector<bool> componentsWithRepeatedNumbers(const Design& design) {
    std::vector<bool> repeated(design.components.size(), false);
    std::vector<int> numbers;
    for (std::size_t c = 0; c < design.components.size(); ++c) {
        numbers.clear();
        for (const ComponentPin* pin = design.components[c]->firstPin; pin != nullptr;
             pin = pin->next) {
            if (pin->pinNumber >= 0)
                numbers.push_back(pin->pinNumber);
        }
        std::sort(numbers.begin(), numbers.end());
        repeated[c] = std::adjacent_find(numbers.begin(), numbers.end()) != numbers.end();
    }
    return repeated;
}

// The nodes of one part in pin order; the smallest ordinal among those that repeat an earlier
// node of the part (by pin, or by pin number where the component has repeated numbers) goes
// to `firstRepeat`.
void orderPartNodes(PlacedNode* begin, PlacedNode* end, bool byNumber,
                    const ChunkedTable<PendingNode>& nodes, std::uint32_t& firstRepeat) {
    if (end - begin < 2)
        return;
    if (byNumber) {
        auto keyOf = [&](const PlacedNode& placed) {
            int number = nodes[placed.ordinal].pin->pinNumber;
            // Numbered pins first, by number; the others by pin.
            return number >= 0 ? std::pair<int, std::uint32_t>(0, static_cast<std::uint32_t>(number))
                               : std::pair<int, std::uint32_t>(1, placed.pinPosition);
        };
        std::sort(begin, end, [&](const PlacedNode& a, const PlacedNode& b) {
            auto keyA = keyOf(a);
            auto keyB = keyOf(b);
            return keyA != keyB ? keyA < keyB : a.ordinal < b.ordinal;
        });
        for (PlacedNode* at = begin + 1; at != end; ++at) {
            if (keyOf(*(at - 1)) == keyOf(*at))
                firstRepeat = std::min(firstRepeat, at->ordinal);
        }
        std::sort(begin, end, beforeByPinPlace);
        return;
    }
    // Stretches are short: an insertion sort, stable, as they come in file order.
    for (PlacedNode* at = begin + 1; at != end; ++at) {
        PlacedNode moving = *at;
        PlacedNode* to = at;
        while (to != begin && beforeByPinPlace(moving, *(to - 1))) {
            *to = *(to - 1);
            --to;
        }
        *to = moving;
    }
    for (PlacedNode* at = begin + 1; at != end; ++at) {
        if ((at - 1)->pinPosition == at->pinPosition)
            firstRepeat = std::min(firstRepeat, at->ordinal);
    }
}

// The nodes placed before, back in file order as pending nodes ahead of the new ones.
void takeBackPlacedNodes(Design& design) {
    if (design.netNodes.empty())
        return;
    ChunkedTable<PendingNode> all;
    for (std::uint32_t place : design.netNodes) {
        const NodeRecord& node = design.nodes[place];
        all.push_back({.pin = node.pin,
                       .partIndex = node.partIndex,
                       .netIndex = node.netIndex,
                       .properties = node.properties,
                       .pinPosition = static_cast<std::uint32_t>(node.pin->position)});
    }
    for (std::size_t i = 0; i < design.pendingNodes.size(); ++i)
        all.push_back(design.pendingNodes[i]);
    design.pendingNodes = std::move(all);
}

}  // namespace

std::optional<PendingNode> PlacePendingNodes(Design& design) {
    if (design.pendingNodes.empty())
        return std::nullopt;
    takeBackPlacedNodes(design);
    const ChunkedTable<PendingNode>& pending = design.pendingNodes;
    std::size_t count = pending.size();
    std::size_t partCount = design.parts.size();

    // Each part's stretch, from the count of its nodes.
    LargeTable<std::uint32_t> start(partCount + 1, 0);
    for (std::size_t o = 0; o < count; ++o)
        ++start[static_cast<std::size_t>(pending[o].partIndex) + 1];
    for (std::size_t i = 0; i < partCount; ++i)
        start[i + 1] += start[i];
    LargeTable<PlacedNode> placed(count);
    {
        LargeTable<std::uint32_t> next(start.begin(), start.end() - 1);
        for (std::size_t o = 0; o < count; ++o) {
            const PendingNode& node = pending[o];
            placed[next[static_cast<std::size_t>(node.partIndex)]++] = {
                .ordinal = static_cast<std::uint32_t>(o), .pinPosition = node.pinPosition};
        }
    }

    std::vector<bool> byNumber = componentsWithRepeatedNumbers(design);
    std::uint32_t firstRepeat = std::numeric_limits<std::uint32_t>::max();
    for (std::size_t i = 0; i < partCount; ++i) {
        PartRecord& part = design.parts[i];
        part.firstNode = start[i];
        part.nodeCount = start[i + 1] - start[i];
        auto component = static_cast<std::size_t>(part.componentIndex);
        orderPartNodes(placed.data() + start[i], placed.data() + start[i + 1],
                       component < byNumber.size() && byNumber[component], pending, firstRepeat);
    }

    // The node table in part order; each node's place goes to its ordinal in the nets' list.
    // The pending nodes are read in no order here: each is fetched a few nodes ahead.
    LargeTable<NodeRecord> nodes(count);
    LargeTable<std::uint32_t> netNodes(count);
    constexpr std::size_t kAhead = 16;
    for (std::size_t k = 0; k < count; ++k) {
        if (k + kAhead < count)
            Prefetch(&pending[placed[k + kAhead].ordinal]);
        std::uint32_t ordinal = placed[k].ordinal;
        const PendingNode& node = pending[ordinal];
        nodes[k] = {.pin = node.pin,
                    .partIndex = node.partIndex,
                    .netIndex = node.netIndex,
                    .properties = node.properties,
                    .lastOfNet = ordinal + 1 == count || pending[ordinal + 1].netIndex != node.netIndex};
        netNodes[ordinal] = static_cast<std::uint32_t>(k);
    }

    // Each net's stretch of the list: its nodes follow one another in file order.
    for (std::size_t o = 0; o < count; ++o) {
        NetRecord& net = design.nets[static_cast<std::size_t>(pending[o].netIndex)];
        if (o == 0 || pending[o - 1].netIndex != pending[o].netIndex) {
            net.firstNode = static_cast<std::uint32_t>(o);
            net.nodeCount = 0;
        }
        ++net.nodeCount;
    }

    std::optional<PendingNode> repeat;
    if (firstRepeat != std::numeric_limits<std::uint32_t>::max())
        repeat = pending[firstRepeat];
    design.nodes = std::move(nodes);
    design.netNodes = std::move(netNodes);
    design.pendingNodes.clear();
    return repeat;
}

}  // namespace netfmt

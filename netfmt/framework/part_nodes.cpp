// Placing the nodes of a network section. A part's nodes come in the order of the nets, so
// they are gathered into their parts' stretches of the node table once the section is read
// and ordered there by their pins' places in the component's pin list; each net then lists
// its nodes' places in file order.

#include <malloc.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "design_tables.h"
#include "parallel.h"

namespace netfmt {
namespace {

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

// While the nodes are placed, a node's part field holds its place in file order: the
// stretch it stands in says its part.
std::uint32_t ordinalOf(const NodeRecord& node) {
    return static_cast<std::uint32_t>(node.partIndex);
}

bool beforeByPinPlace(const NodeRecord& a, const NodeRecord& b) {
    if (a.pin->position != b.pin->position)
        return a.pin->position < b.pin->position;
    return ordinalOf(a) < ordinalOf(b);
}

void insertionSort(NodeRecord* begin, NodeRecord* end) {
    for (NodeRecord* at = begin + 1; at < end; ++at) {
        NodeRecord moving = *at;
        NodeRecord* to = at;
        while (to != begin && beforeByPinPlace(moving, *(to - 1))) {
            *to = *(to - 1);
            --to;
        }
        *to = moving;
    }
}

// The first node in file order that repeats an earlier node of its part.
struct Repeat {
    std::uint32_t ordinal = std::numeric_limits<std::uint32_t>::max();
    PendingNode node;

    void consider(const NodeRecord& candidate, std::uint32_t part) {
        if (ordinalOf(candidate) < ordinal) {
            ordinal = ordinalOf(candidate);
            node = {.pin = candidate.pin->id, .partIndex = part};
        }
    }
};

// The nodes of part `part`, in file order, put in pin order; those that repeat an earlier
// node of the part (by pin, or by pin number where the component has repeated numbers) go
// to `repeat`.
void orderPartNodes(NodeRecord* begin, NodeRecord* end, std::uint32_t part, bool byNumber,
                    Repeat& repeat) {
    if (end - begin < 2)
        return;
    if (byNumber) {
        auto keyOf = [](const NodeRecord& node) {
            int number = node.pin->pinNumber;
            // Numbered pins first, by number; the others by pin.
            return number >= 0 ? std::pair<int, int>(0, number)
                               : std::pair<int, int>(1, node.pin->position);
        };
        std::sort(begin, end, [&](const NodeRecord& a, const NodeRecord& b) {
            auto keyA = keyOf(a);
            auto keyB = keyOf(b);
            return keyA != keyB ? keyA < keyB : ordinalOf(a) < ordinalOf(b);
        });
        for (NodeRecord* at = begin + 1; at != end; ++at) {
            if (keyOf(*(at - 1)) == keyOf(*at))
                repeat.consider(*at, part);
        }
        std::sort(begin, end, beforeByPinPlace);
        return;
    }
    // The file order breaks ties, so any sort gives the one order. Most stretches are a few
    // nodes long, for which an insertion sort is quickest; a part of many pins, whose nets
    // come in any order, is sorted in n log n.
    constexpr std::ptrdiff_t kInsertionSortLimit = 32;
    if (end - begin > kInsertionSortLimit) {
        std::sort(begin, end, beforeByPinPlace);
    } else {
        insertionSort(begin, end);
    }
    for (NodeRecord* at = begin + 1; at != end; ++at) {
        if ((at - 1)->pin == at->pin)
            repeat.consider(*at, part);
    }
}

// Puts the pending nodes of the parts from `first` to `last` in their parts' stretches of
// `nodes`, in file order, each with its net; `cursor` holds each part's next place, and only
// the entries of these parts move. False when a node lies past the last net.
bool scatterNodes(const Design& design, NodeRecord* nodes, std::uint32_t* cursor,
                  std::uint32_t first, std::uint32_t last) {
    constexpr std::size_t kAhead = 16;  // how many nodes ahead of a random access it is fetched
    const ChunkedTable<PendingNode>& pending = design.pendingNodes;
    std::size_t count = pending.size();
    auto ours = [&](std::uint32_t part) { return part - first < last - first; };
    std::size_t net = 0;
    for (std::size_t o = 0; o < count; ++o) {
        while (net < design.nets.size() &&
               o >= std::size_t{design.nets[net].firstNode} + design.nets[net].nodeCount) {
            ++net;
        }
        if (net == design.nets.size())
            return false;
        // Two steps ahead: the place of a part twice as far on, then its node's place.
        if (o + 2 * kAhead < count && ours(pending[o + 2 * kAhead].partIndex))
            Prefetch(&cursor[pending[o + 2 * kAhead].partIndex]);
        if (o + kAhead < count && ours(pending[o + kAhead].partIndex))
            Prefetch(&nodes[cursor[pending[o + kAhead].partIndex]]);
        const PendingNode& node = pending[o];
        if (!ours(node.partIndex))
            continue;
        const NetRecord& record = design.nets[net];
        nodes[cursor[node.partIndex]++] = {
            .pin = design.pins[node.pin],
            .partIndex = static_cast<int>(o),
            .lastOfNet = o + 1 == std::size_t{record.firstNode} + record.nodeCount,
            .netIndex = static_cast<int>(net)};
    }
    return true;
}

// The tables the ordering of the parts' nodes works on.
struct NodeTables {
    LargeTable<NodeRecord>& nodes;
    const LargeTable<std::uint32_t>& start;  // each part's stretch of `nodes`
    LargeTable<std::uint32_t>& netNodes;
};

// Parts from this many on are ordered on several threads.
constexpr std::size_t kPartsPerRun = 16384;

// Puts the nodes of the parts from `first` to `last` in pin order, lists their places in
// the nets' list and gives them their part.
void orderParts(Design& design, const NodeTables& tables, std::size_t first, std::size_t last,
                const std::vector<bool>& byNumber, Repeat& repeat) {
    const auto& start = tables.start;
    NodeRecord* nodes = tables.nodes.data();
    // The pins and the places in the nets' list lie all over their tables: those of the nodes
    // of a part a few parts on are fetched ahead.
    constexpr std::size_t kPartsAhead = 16;
    auto prefetchPart = [&](std::size_t i) {
        for (std::uint32_t k = start[i]; k < start[i + 1]; ++k) {
            Prefetch(nodes[k].pin);
            Prefetch(&tables.netNodes[ordinalOf(nodes[k])]);
        }
    };
    for (std::size_t i = first; i < std::min(first + kPartsAhead, last); ++i)
        prefetchPart(i);
    for (std::size_t i = first; i < last; ++i) {
        if (i + kPartsAhead < last)
            prefetchPart(i + kPartsAhead);
        PartRecord& part = design.parts[i];
        part.firstNode = start[i];
        part.nodeCount = start[i + 1] - start[i];
        auto component = static_cast<std::size_t>(part.componentIndex);
        orderPartNodes(nodes + start[i], nodes + start[i + 1], static_cast<std::uint32_t>(i),
                       component < byNumber.size() && byNumber[component], repeat);
        for (std::uint32_t k = start[i]; k < start[i + 1]; ++k) {
            tables.netNodes[ordinalOf(nodes[k])] = k;
            nodes[k].partIndex = static_cast<int>(i);
        }
    }
}

void sortByNode(std::vector<NodePropertyLink>& links) {
    std::sort(links.begin(), links.end(),
              [](const NodePropertyLink& a, const NodePropertyLink& b) { return a.node < b.node; });
}

// The nodes placed before, back in file order as pending nodes ahead of the section's, with
// their property links by place in file order. The nets keep their stretches.
void takeBackPlacedNodes(Design& design) {
    std::size_t count = design.netNodes.size();
    if (count == 0)
        return;
    ChunkedTable<PendingNode> all;
    for (std::uint32_t place : design.netNodes) {
        const NodeRecord& node = design.nodes[place];
        all.push_back(
            {.pin = node.pin->id, .partIndex = static_cast<std::uint32_t>(node.partIndex)});
    }
    for (std::size_t i = 0; i < design.pendingNodes.size(); ++i)
        all.push_back(design.pendingNodes[i]);
    design.pendingNodes = std::move(all);

    std::vector<NodePropertyLink> links;
    if (!design.nodePropertyLinks.empty()) {
        std::vector<std::uint32_t> ordinalOfPlace(design.nodes.size());
        for (std::size_t o = 0; o < count; ++o)
            ordinalOfPlace[design.netNodes[o]] = static_cast<std::uint32_t>(o);
        for (const NodePropertyLink& link : design.nodePropertyLinks)
            links.push_back({.node = ordinalOfPlace[link.node], .list = link.list});
        sortByNode(links);
    }
    for (const NodePropertyLink& link : design.pendingPropertyLinks)
        links.push_back({.node = static_cast<std::uint32_t>(link.node + count), .list = link.list});
    design.pendingPropertyLinks = std::move(links);
    design.nodePropertyLinks.clear();
}

}  // namespace

std::optional<PendingNode> PlacePendingNodes(Design& design, unsigned threads) {
    if (design.pendingNodes.empty())
        return std::nullopt;
    // The section's scans have freed what they built on their threads; the placing is where
    // the design is largest, so those free pages go back to the system first.
    malloc_trim(0);
    takeBackPlacedNodes(design);
    ChunkedTable<PendingNode>& pending = design.pendingNodes;
    std::size_t count = pending.size();
    std::size_t partCount = design.parts.size();

    // Each part's stretch, from the count of its nodes; the nodes go to their parts'
    // stretches in file order, each with its net (the nets' stretches of the list follow one
    // another in file order).
    if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::length_error("too many nodes");
    // The pins' keys served the lookups of the section's nodes, all made by now: their memory
    // goes before the design's largest table comes. The next section builds them again.
    ReleaseTable(design.pinKeys);
    design.pinLookups.clear();
    // The tables grown so far have their last chunks made ready ahead; those that stay empty
    // go back until they are needed.
    design.pendingNodes.releaseSpareChunks();
    design.parts.releaseSpareChunks();
    design.nets.releaseSpareChunks();
    design.pool.releaseUnusedRoom();
    LargeTable<std::uint32_t> start(partCount + 1, 0);
    for (std::size_t o = 0; o < count; ++o)
        ++start[pending[o].partIndex + 1];
    for (std::size_t i = 0; i < partCount; ++i)
        start[i + 1] += start[i];
    // Parts are placed and ordered independently of one another: large tables are split into
    // runs of parts with about as many nodes each, one thread each.
    std::size_t runs = partCount >= kPartsPerRun ? (threads == 0 ? ThreadsToUse() : threads) : 1;
    std::vector<std::uint32_t> runStart(runs + 1, static_cast<std::uint32_t>(partCount));
    for (std::size_t r = 0; r < runs; ++r) {
        runStart[r] = static_cast<std::uint32_t>(
            std::lower_bound(start.begin(), start.end() - 1, count * r / runs) - start.begin());
    }
    // The nodes go to their parts' stretches of the node table in file order; each run reads
    // all the pending nodes and takes its own. The table's pages are made on several threads
    // before it is written in no order.
    LargeTable<NodeRecord> nodes(count);
    std::vector<char> scattered(runs, 0);  // not vector<bool>, whose runs would share bytes
    RunSideBySide(
        runs,
        [&](std::size_t run) {
            scattered[run] = static_cast<char>(
                scatterNodes(design, nodes.data(), start.data(), runStart[run], runStart[run + 1]));
        },
        runs);
    if (std::find(scattered.begin(), scattered.end(), 0) != scattered.end())
        throw std::logic_error("a node outside the nets");
    // Each part's entry of `start` has moved along its stretch as its nodes came, and so ends
    // at the start of the next part's; the table is moved one place on.
    std::copy_backward(start.begin(), start.end() - 1, start.end());
    start[0] = 0;
    design.pendingNodes.clear();

    // Each part's nodes in pin order; then each node's place goes to the nets' list, which is
    // in file order, and the node gets its part.
    std::vector<bool> byNumber = componentsWithRepeatedNumbers(design);
    LargeTable<std::uint32_t> netNodes(count);
    std::vector<Repeat> repeats(runs);
    RunSideBySide(
        runs,
        [&](std::size_t run) {
            orderParts(design, {.nodes = nodes, .start = start, .netNodes = netNodes},
                       runStart[run], runStart[run + 1], byNumber, repeats[run]);
        },
        runs);
    Repeat repeat;
    for (const Repeat& found : repeats) {
        if (found.ordinal < repeat.ordinal)
            repeat = found;
    }
    ReleaseTable(start);

    design.nodePropertyLinks.clear();
    for (const NodePropertyLink& link : design.pendingPropertyLinks)
        design.nodePropertyLinks.push_back({.node = netNodes[link.node], .list = link.list});
    sortByNode(design.nodePropertyLinks);

    design.nodes = std::move(nodes);
    design.netNodes = std::move(netNodes);
    design.pendingPropertyLinks.clear();
    if (repeat.ordinal == std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    return repeat.node;
}

}  // namespace netfmt

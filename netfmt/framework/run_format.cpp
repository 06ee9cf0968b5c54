// The driver of the six format hooks.

#include "call_state.h"

namespace netfmt {
namespace {

// The nodes of the nets lie all over the node table: the walk fetches the node a good way
// ahead of the one it stands on, the part and pin of two thirds as far ahead, whose node has
// arrived by then, and that part's reference and that pin's text a third as far. The list
// runs on from net to net in file order.
void prefetchNetNodesAhead(const Design& design, std::uint32_t at) {
    constexpr std::uint32_t kAhead = 48;
    std::size_t count = design.netNodes.size();
    if (at + kAhead < count)
        PrefetchRecord(&design.nodes[design.netNodes[at + kAhead]]);
    if (at + kAhead * 2 / 3 < count) {
        const NodeRecord& node = design.nodes[design.netNodes[at + kAhead * 2 / 3]];
        PrefetchRecord(&design.parts[static_cast<std::size_t>(node.partIndex)]);
        Prefetch(node.pin);
    }
    // The reference of the part and the text of the pin fetched above, which have come by now.
    if (at + kAhead / 3 < count) {
        const NodeRecord& node = design.nodes[design.netNodes[at + kAhead / 3]];
        Prefetch(design.parts[static_cast<std::size_t>(node.partIndex)].reference);
        Prefetch(node.pin->pinText);
    }
}

}  // namespace

int Formatter::RunFormat(const FormatHooks& hooks) {
    CallState& s = *state_;
    s.numberWidth = 1;
    s.netCounter = 0;
    s.partCursor = 0;
    s.userSymbols.resize(2);
    for (UserSymbolEntry& entry : s.userSymbols) {
        entry.text = std::string();
        entry.capacity = 0;
    }
    s.partSortKey = 0;
    s.blockHeading.clear();
    for (std::string& text : s.tableTexts)
        text.clear();

    hooks.FormatInit(*this);
    hooks.FormatBeforeNets(*this);

    // The loop takes its place from NetCounter, which the hooks' own walks may move; a hook
    // that leaves it outside the net table ends the loop.
    s.netCounter = 0;
    const Design& design = s.design;
    const bool seesNodes = hooks.FormatNode != EmptyHook;
    while (s.netCounter >= 0 && static_cast<std::size_t>(s.netCounter) < design.nets.size()) {
        const NetRecord& net = design.nets[static_cast<std::size_t>(s.netCounter)];
        s.currentNet = net;
        ++s.netCounter;
        // The net's stretch is taken now: a hook may sort the nets.
        std::uint32_t first = net.firstNode;
        std::uint32_t end = net.firstNode + net.nodeCount;
        hooks.FormatNetBegin(*this);
        if (seesNodes) {
            for (std::uint32_t o = first; o < end; ++o) {
                prefetchNetNodesAhead(design, o);
                const NodeRecord& node = design.nodes[design.netNodes[o]];
                SetCurrentNode(s, node);
                s.currentPart = design.parts[static_cast<std::size_t>(node.partIndex)];
                hooks.FormatNode(*this);
            }
        } else if (first < end) {
            // A format that does nothing at a node sees only where the walk leaves the records:
            // at the net's last node.
            const NodeRecord& node = design.nodes[design.netNodes[end - 1]];
            SetCurrentNode(s, node);
            s.currentPart = design.parts[static_cast<std::size_t>(node.partIndex)];
        }
        hooks.FormatNetEnd(*this);
    }

    hooks.FormatEnd(*this);

    const std::string& exitType = s.userSymbols[0].text;
    if (exitType.starts_with('E'))
        return kErrors;
    if (exitType.starts_with('W'))
        return kWarnings;
    return kSuccess;
}

}  // namespace netfmt

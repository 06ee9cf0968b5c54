// The walks over parts, pins and nets, and the named iterations.

#include <algorithm>

#include "call_state.h"
#include "design_tables.h"
#include "system_symbol_table.h"

namespace netfmt {
namespace {

using State = Formatter::CallState;

std::string_view groupKey(const State& s, const PartRecord& part) {
    switch (s.partSortKey) {
        case 1:
            return part.value;
        case 2:
            return ComponentSourceOfPart(s.design, part);
        case 3:
            return ComponentNameOfPart(s.design, part);
        default:
            return part.reference;
    }
}

int partCount(const State& s) {
    return static_cast<int>(s.design.parts.size());
}

const PartRecord& partAt(const State& s, int index) {
    return s.design.parts[static_cast<std::size_t>(index)];
}

// The net of the current node becomes the current net: NC for an unconnected pin.
void pinToNet(State& s) {
    if (s.currentNode.netIndex < 0 ||
        static_cast<std::size_t>(s.currentNode.netIndex) >= s.design.nets.size()) {
        NetRecord nc;
        nc.name = "NC";
        nc.type = 'U';
        nc.direction = s.currentNet.direction;
        nc.number = s.currentNet.number;
        s.currentNet = nc;
        s.netCounter = -1;
        return;
    }
    s.currentNet = s.design.nets[static_cast<std::size_t>(s.currentNode.netIndex)];
    s.netCounter = s.currentNode.netIndex + 1;
}

// The signal walk reaches each net's first node and that node's part, which lie anywhere in
// their tables: it fetches the node of a net a good way ahead, and the part of one half as far,
// whose node has come by then.
void prefetchSignalsAhead(const Design& design, std::size_t at) {
    constexpr std::size_t kAhead = 16;
    if (at + kAhead < design.nets.size()) {
        const NetRecord& net = design.nets[at + kAhead];
        if (net.nodeCount > 0)
            Prefetch(&design.nodes[design.netNodes[net.firstNode]]);
    }
    if (at + kAhead / 2 < design.nets.size()) {
        const NetRecord& net = design.nets[at + kAhead / 2];
        if (net.nodeCount > 0) {
            const NodeRecord& node = design.nodes[design.netNodes[net.firstNode]];
            PrefetchRecord(&design.parts[static_cast<std::size_t>(node.partIndex)]);
        }
    }
}

// Makes the net at NetCounter current, with its first node and that node's part.
int nextSignal(State& s) {
    if (s.netCounter < 0 || static_cast<std::size_t>(s.netCounter) >= s.design.nets.size()) {
        return 0;
    }
    prefetchSignalsAhead(s.design, static_cast<std::size_t>(s.netCounter));
    const NetRecord& net = s.design.nets[static_cast<std::size_t>(s.netCounter)];
    s.currentNet = net;
    ++s.netCounter;
    if (net.nodeCount > 0) {
        const NodeRecord& node = s.design.nodes[s.design.netNodes[net.firstNode]];
        SetCurrentNode(s, node);
        s.currentPart = partAt(s, node.partIndex);
        s.partCursor = node.partIndex + 1;
    }
    return 1;
}

int pinPosition(const ComponentPin& pin) {
    return pin.position;
}

// How far ahead of the walks their records are fetched: enough nodes or parts for the fetches
// to overlap, which they cannot do when each waits for the one before.
constexpr std::uint32_t kNodesAhead = 28;
constexpr int kPartsAhead = 8;

// The node the part-pin walk stands on, or nullptr at the end of the part's nodes.
const NodeRecord* walkNodeOf(const State& s) {
    return s.walkNode < s.walkNodeEnd ? &s.design.nodes[s.walkNode] : nullptr;
}

// The net of a node further on in the table (pinToNet copies it), and the name of a nearer
// one's, whose net has come by then: the table's order is the walk's order while the parts
// keep the order they were placed in.
void prefetchNetsAhead(const State& s) {
    const Design& design = s.design;
    std::uint32_t ahead = s.walkNode + kNodesAhead;
    if (ahead < design.nodes.size()) {
        auto net = static_cast<std::size_t>(design.nodes[ahead].netIndex);
        if (net < design.nets.size())
            PrefetchRecord(&design.nets[net]);
    }
    ahead = s.walkNode + kNodesAhead / 2;
    if (ahead < design.nodes.size()) {
        auto net = static_cast<std::size_t>(design.nodes[ahead].netIndex);
        if (net < design.nets.size())
            Prefetch(design.nets[net].name);
    }
}

// Step 1 of the part-pin walk: the pin is the next node's, comes before it, or the lists are
// out of step.
int matchPinAndNode(Formatter& formatter, State& s) {
    const NodeRecord* node = walkNodeOf(s);
    if (node == nullptr)
        return formatter.SelectUnconnectedNode();
    if (node->pin == s.walkPin) {
        SetCurrentNode(s, *node);
        prefetchNetsAhead(s);
        return 1;
    }
    if (pinPosition(*s.walkPin) < pinPosition(*node->pin)) {
        return formatter.SelectUnconnectedNode();
    }
    return 0;
}

ComponentRecord* componentOfCurrentPart(State& s) {
    int index = s.currentPart.componentIndex;
    if (index < 0 || static_cast<std::size_t>(index) >= s.design.components.size())
        return nullptr;
    return s.design.components[static_cast<std::size_t>(index)];
}

// Starts fetching the records a part a few places on will need: its texts, its nodes, its
// component and that component's pins. Only hints: nothing is read that may not be there.
void prefetchPartAhead(const State& s, int cursor) {
    int ahead = cursor + kPartsAhead;
    if (ahead < 0 || ahead >= partCount(s))
        return;
    const PartRecord& part = partAt(s, ahead);
    Prefetch(part.reference);
    Prefetch(part.value);
    // A part's properties are stored one after another, with their texts.
    if (const PropertyEntry* first = part.properties) {
        Prefetch(first);
        Prefetch(reinterpret_cast<const char*>(first) + 64);
    }
    if (part.nodeCount > 0)
        Prefetch(&s.design.nodes[part.firstNode]);
    auto component = static_cast<std::size_t>(part.componentIndex);
    if (component < s.design.components.size()) {
        const ComponentRecord* record = s.design.components[component];
        Prefetch(record);
        if (ahead + kPartsAhead < partCount(s)) {
            auto further = static_cast<std::size_t>(partAt(s, ahead + kPartsAhead).componentIndex);
            if (further < s.design.components.size())
                Prefetch(s.design.components[further]);
        }
        // Pins are stored one after another, each with its text: the lines that hold a small
        // component's.
        if (const ComponentPin* pin = record->firstPin) {
            std::size_t bytes = std::min<std::size_t>(
                static_cast<std::size_t>(record->pinCount) * (sizeof(ComponentPin) + 8), 1024);
            for (std::size_t line = 0; line < bytes; line += 64)
                Prefetch(reinterpret_cast<const char*>(pin) + line);
        }
    }
}

}  // namespace

int Formatter::NextPart() {
    CallState& s = *state_;
    if (s.partCursor < 0 || s.partCursor >= partCount(s)) {
        ++s.partCursor;
        return 0;
    }
    s.currentPart = partAt(s, s.partCursor);
    prefetchPartAhead(s, s.partCursor);
    ++s.partCursor;
    return 1;
}

int Formatter::ResetPartCursor() {
    state_->partCursor = 0;
    return 0;
}

int Formatter::FindPartByRef(std::string_view reference, int count) const {
    return netfmt::FindPartByRef(state_->design, reference, count);
}

int Formatter::SelectPartByRef(int id) {
    const UserSymbolEntry* entry = UserSymbolOf(*state_, id);
    if (entry == nullptr)
        return 0;
    CallState& s = *state_;
    int found = -1;
    if (s.partSortKey == 0) {
        found = FindPartByRef(entry->text, partCount(s));
    } else {
        for (int i = 0; i < partCount(s) && found < 0; ++i) {
            if (entry->text == partAt(s, i).referenceText())
                found = i;
        }
    }
    if (found < 0)
        return 0;
    s.partCursor = found;
    return NextPart();
}

int Formatter::SelectPart(int id) {
    return SelectPartByRef(id);
}

int Formatter::SkipPartGroup() {
    CallState& s = *state_;
    if (s.partCursor < 0 || s.partCursor >= partCount(s))
        return 0;
    if (s.partSortKey == 0) {
        s.currentPart = partAt(s, s.partCursor);
        return 1;
    }
    std::string_view key = groupKey(s, s.currentPart);
    for (int i = s.partCursor; i < partCount(s); ++i) {
        if (groupKey(s, partAt(s, i)) == key)
            continue;
        s.partCursor = i > s.partCursor ? i + 1 : i;
        s.currentPart = partAt(s, i);
        return 1;
    }
    return 0;
}

int Formatter::NextPartInGroup() {
    CallState& s = *state_;
    if (s.partCursor < 0 || s.partCursor >= partCount(s) || s.partSortKey == 0)
        return 0;
    const PartRecord& part = partAt(s, s.partCursor);
    if (groupKey(s, part) != groupKey(s, s.currentPart))
        return 0;
    s.currentPart = part;
    ++s.partCursor;
    return 1;
}

int Formatter::FirstPartNode() {
    CallState& s = *state_;
    ComponentRecord* component = componentOfCurrentPart(s);
    if (component == nullptr || component->firstPin == nullptr)
        return 0;
    RenumberPins(*component);
    s.walkComponent = component;
    s.walkPin = component->firstPin;
    s.walkNode = s.currentPart.firstNode;
    s.walkNodeEnd = s.currentPart.firstNode + s.currentPart.nodeCount;
    return matchPinAndNode(*this, s);
}

int Formatter::NextPartNode() {
    CallState& s = *state_;
    if (s.walkPin == nullptr)
        return 0;
    const NodeRecord* node = walkNodeOf(s);
    if (node == nullptr) {
        s.walkPin = s.walkPin->next;
        if (s.walkPin == nullptr)
            return 0;
        return SelectUnconnectedNode();
    }
    if (node->pin == s.walkPin) {
        s.walkPin = s.walkPin->next;
        ++s.walkNode;
        if (s.walkPin == nullptr)
            return 0;
        return matchPinAndNode(*this, s);
    }
    if (pinPosition(*s.walkPin) < pinPosition(*node->pin)) {
        s.walkPin = s.walkPin->next;
        if (s.walkPin == nullptr)
            return 0;
        return matchPinAndNode(*this, s);
    }
    return 0;
}

int Formatter::SelectUnconnectedNode() {
    CallState& s = *state_;
    NodeRecord node;
    node.pin = s.walkPin;
    node.partIndex = s.partCursor;
    node.netIndex = -1;
    s.currentNode = node;
    s.currentNodeProperties = s.walkPin != nullptr ? s.walkPin->properties() : nullptr;
    return 1;
}

int Formatter::IsLastNetNode() const {
    return state_->currentNode.lastOfNet ? 1 : 0;
}

int Formatter::IterateFirst(int id) {
    const UserSymbolEntry* entry = UserSymbolOf(*state_, id);
    if (entry == nullptr)
        return 0;
    CallState& s = *state_;
    if (std::string_view(entry->text) == std::string_view("ALL")) {
        s.partCursor = 0;
        if (NextPart() == 0)
            return 0;
        if (FirstPartNode() == 1)
            pinToNet(s);
        return 1;
    }
    if (std::string_view(entry->text) == std::string_view("SIGNALS")) {
        s.netCounter = 0;
        return nextSignal(s);
    }
    if (std::string_view(entry->text) == std::string_view("NODES")) {
        if (FirstPartNode() == 0)
            return 0;
        pinToNet(s);
        return 1;
    }
    return 0;
}

int Formatter::IterateNext(int id) {
    const UserSymbolEntry* entry = UserSymbolOf(*state_, id);
    if (entry == nullptr)
        return 0;
    CallState& s = *state_;
    if (std::string_view(entry->text) == std::string_view("ALL")) {
        if (s.partCursor >= partCount(s))
            return 0;
        NextPart();
        if (FirstPartNode() == 1)
            pinToNet(s);
        return 1;
    }
    if (std::string_view(entry->text) == std::string_view("SIGNALS"))
        return nextSignal(s);
    if (std::string_view(entry->text) == std::string_view("NODES")) {
        if (NextPartNode() == 0)
            return 0;
        pinToNet(s);
        return 1;
    }
    return 0;
}

}  // namespace netfmt

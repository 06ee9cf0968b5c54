// The driver of the six format hooks.

#include "call_state.h"

namespace netfmt {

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
    const auto& nets = s.design.nets;
    while (s.netCounter >= 0 && static_cast<std::size_t>(s.netCounter) < nets.size()) {
        const NetRecord& net = *nets[static_cast<std::size_t>(s.netCounter)];
        s.currentNet = net;
        ++s.netCounter;
        hooks.FormatNetBegin(*this);
        for (const NodeRecord* node = net.firstNode; node != nullptr; node = node->nextOfNet) {
            // The next node's part is fetched while this node's hook runs.
            if (node->nextOfNet != nullptr)
                __builtin_prefetch(
                    s.design.parts[static_cast<std::size_t>(node->nextOfNet->partIndex)]);
            s.currentNode = *node;
            s.currentPart = *s.design.parts[static_cast<std::size_t>(node->partIndex)];
            hooks.FormatNode(*this);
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

// The call state: its making and release, the design as a whole and the switches.

#include <cstdio>

#include "call_state.h"
#include "design_tables.h"
#include "reader/netlist_reader.h"

namespace netfmt {

// Builds and releases the state of one formatter call, and passes the Formatter's simpler
// operations on to it. Messages go through the two Report overloads to the sink given at
// construction, and a missing sink drops them. The read methods hand the state to the netlist
// reader, which fills the design that the counts and sorts then use. FreeDesign empties that
// design together with the current records and walk positions that refer to it.
int EmptyHook(Formatter&) {
    return 0;
}
void DoNothing() {}

Formatter::CallState::CallState(std::string_view designPathText, std::string_view switches,
                                std::string_view switchDeclaration, MessageSink sink)
    : designPath(designPathText),
      switchString(switches),
      hasSecondOutput(switchDeclaration.find("/2") != std::string_view::npos),
      report(std::move(sink)) {
    // The order matters: these two take ids 100 and 101 (kExitType and kLocalSignal), and symbols
    // declared later follow from 102.
    userSymbols.push_back({.name = "ExitType"});
    userSymbols.push_back({.name = "LocalSignal"});
    currentNet.type = 'L';
}

Formatter::CallState::~CallState() {
    // Values are held as void*, so each is deleted through the function stored with its type. A
    // slot stays null if making its value threw.
    for (FormatStateSlot& slot : formatStates) {
        if (slot.value != nullptr)
            slot.destroy(slot.value);
    }
}

void SetCurrentNode(Formatter::CallState& state, const NodeRecord& node) {
    state.currentNode = node;
    state.currentNodeProperties = NodeProperties(state.design, node);
}

void Report(Formatter::CallState& state, std::string_view text) {
    if (!state.report)
        return;
    // A view need not end in a NUL, but the sink takes a C string, hence the copy.
    std::string message(text);
    state.report(message.c_str());
}

void Report(Formatter::CallState& state, const std::string& text) {
    // A text of its own is whole already: it ends at its first NUL, as a copy would.
    if (state.report)
        state.report(text.c_str());
}

Formatter::Formatter(std::string_view designPath, std::string_view switches,
                     std::string_view switchDeclaration, MessageSink report)
    : state_(std::make_unique<CallState>(designPath, switches, switchDeclaration,
                                         std::move(report))) {}

// Defaulted here rather than in the header, because unique_ptr can delete a CallState only where
// that type is complete.
Formatter::~Formatter() = default;

void*& Formatter::formatStateSlot(std::type_index type, void (*destroy)(void*)) {
    auto& slots = state_->formatStates;
    for (CallState::FormatStateSlot& slot : slots) {
        if (slot.type == type)
            return slot.value;
    }
    // The new slot's value is null, which tells FormatState to create the object.
    slots.push_back({.type = type, .destroy = destroy});
    return slots.back().value;
}

int Formatter::SwitchGiven(std::string_view text) const {
    if (text.empty())
        return 0;
    // Only the first character counts: with switches "QW", both "W" and "Warn" give 1, while "w"
    // gives 0.
    return state_->switchString.find(text[0]) != std::string::npos ? 1 : 0;
}

int Formatter::ReadIntermediateNetlist(const std::string& path) {
    return ReadNetlistFile(*state_, path);
}

int Formatter::ReadIntermediateNetlistText(std::string_view text) {
    TokenReader tokens(text);
    return ReadNetlist(*state_, tokens);
}

void Formatter::FreeDesign() {
    CallState& s = *state_;
    s.design.parts.clear();
    s.design.components = {};
    s.design.pins = {};
    s.design.nets.clear();
    s.design.nodes = {};
    s.design.netNodes = {};
    s.design.nodeProperties = {};
    s.design.nodePropertyLinks = {};
    s.design.pendingNodes.clear();
    s.design.pendingPropertyLinks = {};
    s.design.componentByName = {};
    s.design.pinMaps.clear();
    s.design.partIndex.clear();
    s.design.partIndexValid = false;
    s.design.pinKeys = {};
    s.design.pinLookups = {};
    s.design.pinCount = 0;
    s.design.description = {};
    s.design.partValueCombine = {};
    s.design.footprintCombine = {};
    s.design.firstPipeTextLine = nullptr;
    // Drops ids from 102 on; ExitType and LocalSignal keep their texts.
    s.userSymbols.resize(2);
    for (std::string& text : s.tableTexts)
        text = {};
    s.blockHeading = {};
    s.currentNet = {};
    s.currentPart = {};
    s.currentNode = {};
    s.currentNodeProperties = nullptr;
    // These pointers lead into the component records, so they must not outlast them. With walkPin
    // null, NextPartNode returns 0.
    s.walkComponent = nullptr;
    s.walkPin = nullptr;
    // Equal bounds mean that the part walk has no node left.
    s.walkNode = s.walkNodeEnd = 0;
    s.partPropertyCursor = s.netPropertyCursor = s.pinPropertyCursor = nullptr;
    s.nextPipeTextLine = nullptr;
    s.currentPipeTextLine = {};
    s.pipeTextStarted = false;
    s.design.propertyNames.clear();
    s.design.propertyValues.clear();
    s.design.pinTexts.clear();
    s.design.partPropertyLists.clear();
    s.design.pool.clear();
}

int Formatter::PartCount() const {
    return static_cast<int>(state_->design.parts.size());
}
int Formatter::ComponentCount() const {
    return static_cast<int>(state_->design.components.size());
}
int Formatter::NetCount() const {
    return static_cast<int>(state_->design.nets.size());
}
int Formatter::PinCount() const {
    return state_->design.pinCount;
}
int Formatter::PartSortKey() const {
    return state_->partSortKey;
}

int Formatter::SortPartsByRef() {
    SortParts(*state_, 0);
    return 1;
}

int Formatter::SortNetsByName() {
    SortNets(state_->design);
    return 1;
}

int Formatter::SortPartsBy(std::string_view key) {
    static constexpr std::string_view kKeys[] = {"REFERENCE", "PARTVALUE", "LIBRARY", "LOOKUP"};
    for (int number = 0; number < 4; ++number) {
        if (key != kKeys[number])
            continue;
        CallState& s = *state_;
        // The key also steers later calls: SelectPartByRef uses a binary search under key 0 and a
        // linear scan otherwise. "LIBRARY" stores 2 and returns 3, leaving 0 for an unknown key.
        s.partSortKey = number;
        SortParts(s, number);
        // Part 0 is made current below, so the next NextPart takes index 1.
        s.partCursor = 1;
        if (!s.design.parts.empty())
            s.currentPart = s.design.parts.front();
        return number + 1;
    }
    return 0;
}

}  // namespace netfmt

// The reader of the intermediate netlist: one parenthesised list of sections, each read by its
// own reader into the design tables.

#include "netlist_reader.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>

#include "design_tables.h"
#include "messages.h"
#include "network_scan.h"
#include "placement_scan.h"
#include "section_tokens.h"

namespace netfmt {
namespace {

class NetlistReader {
  public:
    NetlistReader(Formatter::CallState& state, TokenReader& tokens)
        : state_(state), design_(state.design), tokens_(tokens) {}

    int read();

  private:
    bool next() { return tokens_.NextToken(token_) == 1; }
    void report(std::string text) { Report(state_, text); }

    int ReadPlacement();
    int readPlacementSection();
    ScanEnd readPlacementEntries(PlacementEntries& entries, PendingScans<PlacementScan>& scans,
                                 PlacementPlace& at);
    ScanEnd takePlacementScan(PlacementScan& scan, PlacementPlace& at);
    int ReadLibrary();
    int ReadNetwork();
    int readNetworkSection(NetworkEntries& entries);
    ScanEnd readNetworkEntries(NetworkEntries& entries, PendingScans<NetworkScan>& scans,
                               int& netIndex);
    ScanEnd takeNetworkScan(NetworkScan& scan, NetworkEntries& entries, int& netIndex);
    int ReadDescription();
    int ReadPipeText();
    int SkipList();
    int ReadPropertyList(PropertyList& list);
    int ReadImageProperties(ComponentRecord& component);
    int ReadPinProperties(ComponentPin& pin);
    int ReadNetProperties(int netIndex);
    PropertyList& lastNodeProperties();
    bool checkReferences();

    template <class TakePair>
    int readPairs(const TakePair& takePair);

    Formatter::CallState& state_;
    Design& design_;
    TokenReader& tokens_;
    std::string_view token_;   // valid as long as the token reader lives
    std::string nodeFailure_;  // the message of a node that failed, sent after the repeat check
    // The tail of the property list of the net last read into: a net keeps no tail, and its
    // property lists follow its name, so the next list of the same net appends here.
    int tailNet_ = -1;
    PropertyEntry* netPropertyTail_ = nullptr;
    // The property list of the library pin last read, with its tail.
    PropertyList lastPinProperties_;
    // The part whose property list the reader made itself, and so may append to, with its tail.
    int ownListPart_ = -1;
    PropertyList ownList_;
};

int NetlistReader::read() {
    if (!next() || !isOpen(token_))
        return 0;
    if (!next() || !EqualsKeyword(token_, "pcb"))
        return 0;
    int depth = 1;
    while (next()) {
        if (isOpen(token_)) {
            ++depth;
            continue;
        }
        if (isClose(token_)) {
            --depth;
            continue;
        }
        if (depth != 2)
            continue;
        int result = -1;
        if (EqualsKeyword(token_, "placement")) {
            result = ReadPlacement();
        } else if (EqualsKeyword(token_, "library")) {
            result = ReadLibrary();
        } else if (EqualsKeyword(token_, "network")) {
            result = ReadNetwork();
        } else if (EqualsKeyword(token_, "description")) {
            result = ReadDescription();
        } else if (EqualsKeyword(token_, "pipetext")) {
            result = ReadPipeText();
        }
        if (result == 0)
            return 0;
        if (result == 1)
            depth = 1;
    }
    return 1;
}

template <class TakePair>
int NetlistReader::readPairs(const TakePair& takePair) {
    return ReadPairs(tokens_, token_, takePair) ? 1 : 0;
}

int NetlistReader::ReadPropertyList(PropertyList& list) {
    return readPairs([&](std::string_view name, std::string_view value) {
        AppendProperty(design_, list, name, value);
    });
}

int NetlistReader::ReadImageProperties(ComponentRecord& component) {
    return readPairs([&](std::string_view name, std::string_view value) {
        if (name == "sourcelib") {
            component.sourceLibrary = design_.pool.copy(value);
        } else {
            AppendProperty(design_, component.properties, name, value);
        }
    });
}

// `pin` is the library pin last read.
int NetlistReader::ReadPinProperties(ComponentPin& pin) {
    auto details = [&]() -> PinDetails& {
        if (pin.details == nullptr)
            pin.details = design_.pool.make<PinDetails>();
        return *pin.details;
    };
    return readPairs([&](std::string_view name, std::string_view value) {
        if (name == "pinname") {
            details().pinName = design_.pool.copy(value);
        } else if (name == "lpinname") {
            details().logicalPinName = design_.pool.copy(value);
        } else if (name == "pintype") {
            pin.pinType = (value.empty() ? 0 : static_cast<signed char>(value[0])) - '0';
        } else {
            AppendProperty(design_, lastPinProperties_, name, value);
            details().properties = lastPinProperties_.first;
        }
    });
}

int NetlistReader::ReadNetProperties(int netIndex) {
    NetRecord& net = design_.nets[static_cast<std::size_t>(netIndex)];
    PropertyList list{.first = net.properties,
                      .last = netIndex == tailNet_ ? netPropertyTail_ : net.properties};
    while (list.last != nullptr && list.last->next != nullptr)
        list.last = list.last->next;
    int result = readPairs([&](std::string_view name, std::string_view value) {
        if (name == "nettype") {
            net.type = value.empty() ? '\0' : value[0];
        } else if (name == "netdir") {
            net.direction = static_cast<std::uint8_t>(
                (value.empty() ? 0 : static_cast<signed char>(value[0])) - '0');
        } else {
            AppendProperty(design_, list, name, value);
        }
    });
    net.properties = list.first;
    tailNet_ = netIndex;
    netPropertyTail_ = list.last;
    return result;
}

int NetlistReader::SkipList() {
    int depth = 1;
    while (next()) {
        if (isOpen(token_)) {
            ++depth;
        } else if (isClose(token_) && --depth == 0) {
            return 1;
        }
    }
    return 0;
}

// The scans have all ended before the parts are sorted and the text read is given back.
int NetlistReader::ReadPlacement() {
    if (readPlacementSection() == 0)
        return 0;
    return checkReferences() ? 1 : 0;
}

// The plain entries are read by their own grammar, on several threads where the section is
// large; this reads only what they refuse, token by token, and hands back to them wherever it
// stands between two entries again. 1 at the section's end.
int NetlistReader::readPlacementSection() {
    PlacementPlace at;
    ownListPart_ = -1;
    PlacementEntries entries(design_, tokens_);
    PendingScans<PlacementScan> scans =
        ScanPlacement(design_, tokens_, state_.sectionStretchBytes, state_.readThreads);
    if (PlacementScan* first = scans.first()) {
        if (takePlacementScan(*first, at) == ScanEnd::kSectionEnd)
            return 1;
    }
    for (;;) {
        if (PlacementEntries::CanRead(at) &&
            readPlacementEntries(entries, scans, at) == ScanEnd::kSectionEnd) {
            return 1;
        }
        if (!next())
            return 0;
        if (isOpen(token_)) {
            ++at.depth;
        } else if (isClose(token_)) {
            if (--at.depth == 0)
                return 1;
        } else if (at.depth == 2 && EqualsKeyword(token_, "component")) {
            if (!next())
                return 0;
            AddComponent(design_, token_, at.componentIndex);
        } else if (at.depth == 3 && EqualsKeyword(token_, "place")) {
            if (!next())
                return 0;
            // A part belongs to the component named before it; without one the file is bad.
            if (at.componentIndex < 0)
                return 0;
            AddPart(design_, token_, at.lastPart, at.componentIndex).value =
                design_.components[static_cast<std::size_t>(at.componentIndex)]->name;
            ownListPart_ = at.lastPart;
            ownList_ = {};
        } else if (at.depth == 4 && EqualsKeyword(token_, "property")) {
            if (at.lastPart < 0)
                return 0;
            PartRecord& part = design_.parts[static_cast<std::size_t>(at.lastPart)];
            // A part read whole by the entries may share its list: it is appended to in a copy.
            if (ownListPart_ != at.lastPart) {
                ownList_ = CopyPropertyList(design_, part.properties);
                ownListPart_ = at.lastPart;
            }
            int read = ReadPropertyList(ownList_);
            part.properties = ownList_.first;
            if (read == 0)
                return 0;
            --at.depth;
            part.value = ExpandCombineText(design_.pool, design_.partValueCombine, part.properties,
                                           state_.expansion);
        }
    }
}

// Plain entries from `at`, taking the scan of each stretch arrived at, up to what they refuse
// (kStopped) or the section's end.
ScanEnd NetlistReader::readPlacementEntries(PlacementEntries& entries,
                                            PendingScans<PlacementScan>& scans,
                                            PlacementPlace& at) {
    for (;;) {
        std::size_t endToken = 0;
        ScanEnd end = entries.read(scans.nextStart(), endToken, at);
        if (end != ScanEnd::kBound)
            return end;
        // The stretches after the first start inside a component.
        if (PlacementScan* scan =
                scans.arrivedAt(endToken, PlacementEntries::CanRead(at) && at.depth == 2)) {
            if (takePlacementScan(*scan, at) == ScanEnd::kSectionEnd)
                return ScanEnd::kSectionEnd;
        }
    }
}

// A scan's components and parts in file order, its storage taken on by the design, the reader
// left where the scan ended, in the state it ended in.
ScanEnd NetlistReader::takePlacementScan(PlacementScan& scan, PlacementPlace& at) {
    int inherited = at.componentIndex;
    auto firstComponent = static_cast<int>(design_.components.size());
    AddComponents(design_, scan.components, at.componentIndex);
    for (std::size_t i = 0; i < scan.parts.size(); ++i) {
        PartRecord part = scan.parts[i];
        part.componentIndex = part.componentIndex == PlacementScan::kInheritedComponent
                                  ? inherited
                                  : firstComponent + part.componentIndex;
        // A stretch taken starts inside a component: its parts always have one.
        if (part.componentIndex < 0)
            throw std::logic_error("a part outside the components");
        AddReadPart(design_, at, part);
    }
    design_.pool.adopt(scan.pool);
    scan.parts.clear();
    scan.components = {};
    scan.tokens.reset();
    at.depth = scan.endDepth;
    tokens_.resume(scan.resume);
    // The reading goes on from where the scan ended: the text before it has done its work, and
    // its memory goes while the section's nodes grow.
    tokens_.ReleaseTextRead();
    return scan.end;
}

// Sorts the parts by reference and refuses references that differ only in case.
bool NetlistReader::checkReferences() {
    tokens_.ReleaseTextRead();
    SortParts(state_, 0);
    const auto& parts = design_.parts;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        if (EqualsKeyword(parts[i - 1].referenceText(), parts[i].referenceText())) {
            report(formatMessage(17, {textArgument(parts[i - 1].referenceText())}));
            return false;
        }
    }
    return true;
}

int NetlistReader::ReadLibrary() {
    int depth = 1;
    ComponentRecord* image = nullptr;
    int imageIndex = -1;
    int imageDepth = 0;
    ComponentPin* lastPin = nullptr;
    int nextImage = 0;  // where the component of the next image most likely is
    while (next()) {
        if (isOpen(token_)) {
            ++depth;
        } else if (isClose(token_)) {
            if (--depth == 0)
                return 1;
            if (image != nullptr && depth < imageDepth) {
                image = nullptr;
                lastPin = nullptr;
            }
        } else if (EqualsKeyword(token_, "image")) {
            if (!next())
                return 0;
            image = FindComponent(design_, token_, imageIndex, nextImage);
            if (image != nullptr)
                nextImage = imageIndex + 1;
            lastPin = nullptr;
            if (image == nullptr) {
                if (SkipList() == 0)
                    return 0;
                if (--depth == 0)
                    return 1;
            } else {
                imageDepth = depth;
            }
        } else if (image != nullptr && EqualsKeyword(token_, "pin")) {
            if (!next() || !next())
                return 0;
            lastPin = AddComponentPin(design_, *image, imageIndex, token_);
            lastPinProperties_ = {};
        } else if (image != nullptr && depth == 3 && EqualsKeyword(token_, "property")) {
            if (ReadImageProperties(*image) == 0)
                return 0;
            --depth;
        } else if (image != nullptr && depth == 4 && EqualsKeyword(token_, "property")) {
            if (lastPin == nullptr)
                return 0;
            if (ReadPinProperties(*lastPin) == 0)
                return 0;
            --depth;
        }
    }
    return 0;
}

// A node that repeats a pin of its part stops the read where it stands, before any later
// failure, so the repeat check of the section's nodes comes first.
int NetlistReader::ReadNetwork() {
    nodeFailure_.clear();
    // The pins keep their places while the section is read: the nodes take them along.
    RenumberPins(design_);
    NetworkEntries entries(design_, tokens_);
    int result = readNetworkSection(entries);
    // The lookups and the text read have done their work: their memory goes before the nodes
    // are placed (a later section builds the lookups again).
    tokens_.ReleaseTextRead();
    design_.partIndex.clear();
    design_.partIndexValid = false;
    design_.pinKeys = {};
    design_.pinLookups = {};
    if (std::optional<PendingNode> repeat = PlacePendingNodes(design_, state_.readThreads)) {
        const PartRecord& part = design_.parts[static_cast<std::size_t>(repeat->partIndex)];
        const ComponentPin& pin = *design_.pins[repeat->pin];
        report(formatMessage(3, {textArgument(part.referenceText()),
                                 textArgument(std::string_view(pin.pinText, pin.pinTextLength))}));
        return 0;
    }
    if (result == 0 && nodeFailure_.empty())
        nodeFailure_ = entries.failureMessage();
    if (result == 0 && !nodeFailure_.empty())
        report(nodeFailure_);
    return result;
}

// The plain entries are read by their own grammar, on several threads where the section is
// large; this reads only what they refuse, token by token, and hands back to them wherever it
// stands between two entries again. Every node goes through the entries' lookups.
int NetlistReader::readNetworkSection(NetworkEntries& entries) {
    int depth = 1;
    int netIndex = -1;
    design_.pendingNodes.clear();
    design_.pendingPropertyLinks.clear();
    PendingScans<NetworkScan> scans =
        ScanNetwork(design_, tokens_, state_.sectionStretchBytes, state_.readThreads);
    // Without scans the text goes as the entries are read; with them, as their scans are taken.
    entries.releaseTextAsRead(scans.empty());
    if (NetworkScan* first = scans.first()) {
        ScanEnd end = takeNetworkScan(*first, entries, netIndex);
        if (end == ScanEnd::kSectionEnd || end == ScanEnd::kFailed)
            return end == ScanEnd::kSectionEnd ? 1 : 0;
    }
    for (;;) {
        if (depth == 1) {
            ScanEnd end = readNetworkEntries(entries, scans, netIndex);
            if (end == ScanEnd::kSectionEnd || end == ScanEnd::kFailed)
                return end == ScanEnd::kSectionEnd ? 1 : 0;
        }
        if (!next())
            break;
        if (isOpen(token_)) {
            ++depth;
        } else if (isClose(token_)) {
            if (--depth == 0)
                return entries.flush() ? 1 : 0;
        } else if (EqualsKeyword(token_, "net")) {
            if (!next())
                break;
            AddNet(design_, token_, netIndex);
        } else if (EqualsKeyword(token_, "pins")) {
            continue;
        } else if (depth == 3 && EqualsKeyword(token_, "property")) {
            if (netIndex < 0 || !entries.flush())
                return 0;
            if (ReadNetProperties(netIndex) == 0)
                break;
            --depth;
        } else if (depth == 4 && EqualsKeyword(token_, "property")) {
            if (!entries.flush() || design_.pendingNodes.empty())
                return 0;
            if (ReadPropertyList(lastNodeProperties()) == 0)
                break;
            --depth;
        } else {
            std::string_view reference;
            std::string_view pin;
            if (!splitNode(token_, reference, pin)) {
                entries.flush();
                return 0;
            }
            if (!entries.queueNode(reference, pin, netIndex))
                return 0;
        }
    }
    // The end of the file inside the section: the nodes read so far still count.
    entries.flush();
    return 0;
}

// Plain entries from between two entries, taking the scan of each stretch arrived at, up to
// what they refuse (kStopped), a node that fails, or the section's end.
ScanEnd NetlistReader::readNetworkEntries(NetworkEntries& entries, PendingScans<NetworkScan>& scans,
                                          int& netIndex) {
    for (;;) {
        std::size_t endToken = 0;
        ScanEnd end = entries.read(scans.nextStart(), endToken, netIndex);
        if (end != ScanEnd::kBound)
            return end;
        if (NetworkScan* scan = scans.arrivedAt(endToken, true)) {
            end = takeNetworkScan(*scan, entries, netIndex);
            if (end != ScanEnd::kBound)
                return end;
        }
    }
}

// A scan's nets and nodes in file order after those read before, the reader left where the
// scan ended.
ScanEnd NetlistReader::takeNetworkScan(NetworkScan& scan, NetworkEntries& entries, int& netIndex) {
    if (!entries.flush())
        return ScanEnd::kFailed;
    std::size_t node = 0;
    for (std::size_t n = 0; n < scan.nets.size(); ++n) {
        const ScannedNet& scanned = scan.nets[n];
        NetRecord& net = AddNet(design_, scanned.name, netIndex);
        if (scanned.nodeCount > 0) {
            net.firstNode =
                static_cast<std::uint32_t>(design_.netNodes.size() + design_.pendingNodes.size());
            net.nodeCount = scanned.nodeCount;
        }
        for (std::uint32_t n = 0; n < scanned.nodeCount; ++n)
            design_.pendingNodes.push_back(scan.nodes[node++]);
    }
    design_.pinCount += static_cast<int>(node);
    scan.nodes.clear();
    scan.nets.clear();
    if (scan.end == ScanEnd::kFailed) {
        ++design_.pinCount;
        nodeFailure_ = NodeFailureMessage(scan.failedNode);
        return ScanEnd::kFailed;
    }
    scan.tokens.reset();
    tokens_.resume(scan.resume);
    // The reading goes on from where the scan ended: the text before it has done its work, and
    // its memory goes while the section's nodes grow.
    tokens_.ReleaseTextRead();
    return scan.end;
}

// The property list of the last node read, made at its first property list.
PropertyList& NetlistReader::lastNodeProperties() {
    auto node = static_cast<std::uint32_t>(design_.pendingNodes.size() - 1);
    auto& links = design_.pendingPropertyLinks;
    if (links.empty() || links.back().node != node) {
        links.push_back(
            {.node = node, .list = static_cast<std::uint32_t>(design_.nodeProperties.size())});
        design_.nodeProperties.emplace_back();
    }
    return design_.nodeProperties[links.back().list];
}

int NetlistReader::ReadDescription() {
    struct DescriptionKeyword {
        std::string_view keyword;
        const char* DescriptionTexts::*text;
    };
    static constexpr DescriptionKeyword kTexts[] = {
        {.keyword = "title", .text = &DescriptionTexts::title},
        {.keyword = "date", .text = &DescriptionTexts::date},
        {.keyword = "document", .text = &DescriptionTexts::document},
        {.keyword = "revision", .text = &DescriptionTexts::revision},
        {.keyword = "organization", .text = &DescriptionTexts::organization},
        {.keyword = "timestamp", .text = &DescriptionTexts::timestamp},
        {.keyword = "Program", .text = &DescriptionTexts::program},
        {.keyword = "source", .text = &DescriptionTexts::source},
    };
    static constexpr std::string_view kAddresses[] = {"address1", "address2", "address3",
                                                      "address4"};
    int depth = 1;
    while (next()) {
        if (isOpen(token_)) {
            ++depth;
            continue;
        }
        if (isClose(token_)) {
            if (--depth == 0)
                return 1;
            continue;
        }
        const char** target = nullptr;
        CombineTemplate* combine = nullptr;
        for (const DescriptionKeyword& entry : kTexts) {
            if (EqualsKeyword(token_, entry.keyword))
                target = &(design_.description.*entry.text);
        }
        for (std::size_t i = 0; i < 4; ++i) {
            if (EqualsKeyword(token_, kAddresses[i]))
                target = &design_.description.address[i];
        }
        if (EqualsKeyword(token_, "partvaluecombine"))
            combine = &design_.partValueCombine;
        if (EqualsKeyword(token_, "pcbfootprintcombine"))
            combine = &design_.footprintCombine;
        if (target == nullptr && combine == nullptr)
            continue;
        if (!next())
            return 0;
        if (token_.empty())
            continue;
        if (target != nullptr) {
            *target = design_.pool.copy(token_);
        } else {
            ParseCombine(design_, token_, *combine);
        }
    }
    return 0;
}

int NetlistReader::ReadPipeText() {
    PipeTextLine* first = nullptr;
    PipeTextLine** tail = &first;
    while (next()) {
        if (isClose(token_)) {
            if (first != nullptr)
                design_.firstPipeTextLine = first;
            return 1;
        }
        auto* line = design_.pool.make<PipeTextLine>();
        line->text = design_.pool.copy(token_);
        *tail = line;
        tail = &line->next;
    }
    return 0;
}

}  // namespace

int ReadNetlistFile(Formatter::CallState& state, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return 0;
    TokenReader tokens(file, state.whileReadingNetlist);
    std::fclose(file);
    return tokens.readWhole() ? ReadNetlist(state, tokens) : 0;
}

int ReadNetlist(Formatter::CallState& state, TokenReader& tokens) {
    if (std::optional<std::size_t> line = tokens.firstLongLine()) {
        state.netlistWarned = true;
        Report(state, "WARNING: line " + std::to_string(*line) +
                          " of the intermediate file is longer than " +
                          std::to_string(TokenReader::kLinePiece) +
                          " characters and is read as several lines");
    }
    Design& design = state.design;
    design.parts.clear();
    design.components.clear();
    design.pins.clear();
    design.nets.clear();
    design.nodes.clear();
    design.netNodes.clear();
    design.nodeProperties.clear();
    design.nodePropertyLinks.clear();
    design.pendingNodes.clear();
    design.pendingPropertyLinks.clear();
    design.componentByName.clear();
    design.pinCount = 0;
    NetlistReader reader(state, tokens);
    int result = reader.read();
    design.partIndex.clear();
    design.partIndexValid = false;
    ReleaseTable(design.pinKeys);
    ReleaseTable(design.pinLookups);
    return result;
}

}  // namespace netfmt

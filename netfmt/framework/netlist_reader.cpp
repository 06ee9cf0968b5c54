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

    // Where the placement reader stands between two tokens.
    struct PlacementState {
        int depth = 1;
        ComponentRecord* component = nullptr;
        int componentIndex = -1;
        int lastPart = -1;
    };
    int ReadPlacement();
    int takePlacementScans(PlacementState& at);
    int ReadLibrary();
    int ReadNetwork();
    int readNetworkEntries();
    int ReadDescription();
    int ReadPipeText();
    int SkipList();
    int ReadPropertyList(PropertyList& list);
    int ReadImageProperties(ComponentRecord& component);
    int ReadPinProperties(ComponentPin& pin);
    int ReadNetProperties(int netIndex);
    int takeNetworkScans(int& netIndex);
    bool queueNode(int netIndex);
    PropertyList& lastNodeProperties();
    bool flushNodes();
    bool checkReferences();

    template <class TakePair>
    int readPairs(const TakePair& takePair);

    Formatter::CallState& state_;
    Design& design_;
    TokenReader& tokens_;
    std::string_view token_;   // valid as long as the token reader lives
    std::string nodeFailure_;  // the message of a node that failed, sent after the check below
    // The tail of the property list of the net last read into: a net keeps no tail, and its
    // property lists follow its name, so the next list of the same net appends here.
    int tailNet_ = -1;
    PropertyEntry* netPropertyTail_ = nullptr;

    // Nodes go through a short pipeline, so that the memory fetches of the lookups overlap:
    // a node's part slot is fetched as it is read, its part is looked up and its
    // component's pin keys fetched some nodes later, and its pin looked up and the node kept
    // some nodes after that. Nothing between two nodes needs the first one's record except a
    // node property list, which empties the pipeline first.
    struct QueuedNode {
        std::string_view reference;
        std::string_view pin;
        int netIndex = -1;
        std::uint64_t hash = 0;
        int partIndex = -1;
        std::uint32_t pinLookup = 0;
    };
    static constexpr std::size_t kPartLookupDistance = 16;
    static constexpr std::size_t kPinLookupDistance = 8;
    static constexpr std::size_t kPipeline = 32;  // room for both distances and one more
    std::vector<QueuedNode> queue_ = std::vector<QueuedNode>(kPipeline);
    std::size_t queued_ = 0;  // nodes read, parts looked up, and nodes kept so far
    std::size_t partsLooked_ = 0;
    std::size_t kept_ = 0;
    void lookUpPart();
    bool keepNode();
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
        if (result == 1) {
            depth = 1;
            tokens_.releaseReadPages();
        }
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

int NetlistReader::ReadPinProperties(ComponentPin& pin) {
    return readPairs([&](std::string_view name, std::string_view value) {
        if (name == "pinname") {
            pin.pinName = design_.pool.copy(value);
        } else if (name == "lpinname") {
            pin.logicalPinName = design_.pool.copy(value);
        } else if (name == "pintype") {
            pin.pinType = (value.empty() ? 0 : static_cast<signed char>(value[0])) - '0';
        } else {
            AppendProperty(design_, pin.properties, name, value);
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

int NetlistReader::ReadPlacement() {
    PlacementState at;
    if (takePlacementScans(at) == 1)
        return checkReferences() ? 1 : 0;
    auto& [depth, component, componentIndex, lastPart] = at;
    while (next()) {
        if (isOpen(token_)) {
            ++depth;
        } else if (isClose(token_)) {
            if (--depth == 0)
                return checkReferences() ? 1 : 0;
        } else if (depth == 2 && EqualsKeyword(token_, "component")) {
            if (!next())
                return 0;
            component = AddComponent(design_, token_, componentIndex);
        } else if (depth == 3 && EqualsKeyword(token_, "place")) {
            if (!next())
                return 0;
            // A part belongs to the component named before it; without one the file is bad.
            if (component == nullptr)
                return 0;
            AddPart(design_, token_, lastPart, componentIndex).value = component->name;
        } else if (depth == 4 && EqualsKeyword(token_, "property")) {
            if (lastPart < 0)
                return 0;
            PartRecord& part = design_.parts[static_cast<std::size_t>(lastPart)];
            if (ReadPropertyList(part.properties) == 0)
                return 0;
            --depth;
            part.value = ExpandCombineText(design_.pool, design_.partValueCombine, part.properties,
                                           state_.expansion);
        }
    }
    return 0;
}

// The section as far as the scans on several threads take it: their components and parts in
// file order, their storage taken on by the design, the reader left where the last scan
// taken ended, in the state it ended in. 1 when that was the section's end.
int NetlistReader::takePlacementScans(PlacementState& at) {
    std::vector<PlacementScan> scans =
        ScanPlacement(design_, tokens_, state_.sectionStretchBytes, state_.readThreads);
    auto take = [&](PlacementScan& scan) {
        int inherited = at.componentIndex;
        auto firstComponent = static_cast<int>(design_.components.size());
        for (std::string_view name : scan.components)
            at.component = AddComponent(design_, name, at.componentIndex);
        for (std::size_t i = 0; i < scan.parts.size(); ++i) {
            PartRecord part = scan.parts[i];
            part.componentIndex = part.componentIndex == PlacementScan::kInheritedComponent
                                      ? inherited
                                      : firstComponent + part.componentIndex;
            // A stretch taken starts inside a component: its parts always have one.
            if (part.componentIndex < 0)
                throw std::logic_error("a part outside the components");
            if (part.value == nullptr)
                part.value =
                    design_.components[static_cast<std::size_t>(part.componentIndex)]->name;
            at.lastPart = static_cast<int>(design_.parts.size());
            design_.parts.push_back(part);
            design_.partIndexValid = false;
        }
        design_.pool.adopt(scan.pool);
        at.depth = scan.endDepth;
    };
    // The stretches after the first start inside a component.
    return TakeScansInOrder(scans, tokens_, take,
                            [](const PlacementScan& scan) { return scan.endDepth == 2; });
}

// Sorts the parts by reference and refuses references that differ only in case.
bool NetlistReader::checkReferences() {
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
            image = FindComponent(design_, token_, imageIndex);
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
    int result = readNetworkEntries();
    // The index has done its work: its memory goes before the nodes are placed.
    design_.partIndex.clear();
    design_.partIndexValid = false;
    tokens_.releaseReadPages();
    if (std::optional<PendingNode> repeat = PlacePendingNodes(design_, state_.readThreads)) {
        const PartRecord& part = design_.parts[static_cast<std::size_t>(repeat->partIndex)];
        const ComponentPin& pin = *design_.pins[repeat->pin];
        report(formatMessage(3, {textArgument(part.referenceText()),
                                 textArgument(std::string_view(pin.pinText, pin.pinTextLength))}));
        return 0;
    }
    if (result == 0 && !nodeFailure_.empty())
        report(nodeFailure_);
    return result;
}

int NetlistReader::readNetworkEntries() {
    int depth = 1;
    int netIndex = -1;
    queued_ = partsLooked_ = kept_ = 0;
    design_.pendingNodes.clear();
    design_.pendingPropertyLinks.clear();
    if (takeNetworkScans(netIndex) == 1)
        return 1;
    while (next()) {
        if (isOpen(token_)) {
            ++depth;
        } else if (isClose(token_)) {
            if (--depth == 0)
                return flushNodes() ? 1 : 0;
        } else if (EqualsKeyword(token_, "net")) {
            if (!next())
                break;
            AddNet(design_, token_, netIndex);
        } else if (EqualsKeyword(token_, "pins")) {
            continue;
        } else if (depth == 3 && EqualsKeyword(token_, "property")) {
            if (netIndex < 0)
                return 0;
            if (ReadNetProperties(netIndex) == 0)
                break;
            --depth;
        } else if (depth == 4 && EqualsKeyword(token_, "property")) {
            if (!flushNodes() || design_.pendingNodes.empty())
                return 0;
            if (ReadPropertyList(lastNodeProperties()) == 0)
                break;
            --depth;
        } else if (!queueNode(netIndex)) {
            return 0;
        }
    }
    // The end of the file inside the section: the nodes read so far still count.
    flushNodes();
    return 0;
}

// The section as far as the scans on several threads take it: their nets and nodes in file
// order, the reader left where the last scan taken ended. 1 when that was the section's end.
int NetlistReader::takeNetworkScans(int& netIndex) {
    std::vector<NetworkScan> scans =
        ScanNetwork(design_, tokens_, state_.sectionStretchBytes, state_.readThreads);
    auto take = [&](NetworkScan& scan) {
        std::size_t node = 0;
        for (const ScannedNet& scanned : scan.nets) {
            NetRecord& net = AddNet(design_, scanned.name, netIndex);
            if (scanned.nodeCount > 0) {
                net.firstNode = static_cast<std::uint32_t>(design_.netNodes.size() +
                                                           design_.pendingNodes.size());
                net.nodeCount = scanned.nodeCount;
            }
            for (std::uint32_t n = 0; n < scanned.nodeCount; ++n)
                design_.pendingNodes.push_back(scan.nodes[node++]);
        }
        design_.pinCount += static_cast<int>(node);
        scan.nodes.clear();
        // The reading goes on from where this scan ended.
        tokens_.releasePagesBefore(scan.resume.piece);
    };
    return TakeScansInOrder(scans, tokens_, take, [](const NetworkScan&) { return true; });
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

bool NetlistReader::queueNode(int netIndex) {
    std::string_view reference;
    std::string_view pinText;
    if (!splitNode(token_, reference, pinText)) {
        flushNodes();
        return false;
    }
    PrepareNodeLookups(design_);
    QueuedNode& queued = queue_[queued_++ % kPipeline];
    queued.reference = reference;
    queued.pin = pinText;
    queued.netIndex = netIndex;
    queued.hash = PartIndex::hashOf(reference);
    design_.partIndex.prefetch(queued.hash);
    if (queued_ - partsLooked_ > kPartLookupDistance)
        lookUpPart();
    if (partsLooked_ - kept_ > kPinLookupDistance)
        return keepNode();
    return true;
}

void NetlistReader::lookUpPart() {
    QueuedNode& queued = queue_[partsLooked_++ % kPipeline];
    queued.partIndex =
        design_.partIndex.find(queued.reference, queued.hash, design_.parts, queued.pinLookup);
    if (queued.partIndex >= 0 && (queued.pinLookup & Design::kMappedPins) == 0)
        PrefetchRecord(&design_.pinKeys[queued.pinLookup]);
}

// Keeps the oldest node looked up; false, with the pipeline emptied, when it fails.
bool NetlistReader::keepNode() {
    const QueuedNode& queued = queue_[kept_++ % kPipeline];
    auto fail = [&] {
        partsLooked_ = kept_ = queued_;
        return false;
    };
    ++design_.pinCount;
    if (queued.partIndex < 0) {
        nodeFailure_ = formatMessage(24);
        return fail();
    }
    int pin = FindComponentPin(design_, queued.pinLookup, queued.pin);
    if (pin < 0) {
        nodeFailure_ =
            formatMessage(23, {textArgument(queued.reference), textArgument(queued.pin)});
        return fail();
    }
    // A node belongs to the net named before it; without one the file is bad.
    if (queued.netIndex < 0)
        return fail();
    // A net's nodes follow one another in file order, after those of the sections before:
    // its stretch starts at its first node.
    NetRecord& net = design_.nets[static_cast<std::size_t>(queued.netIndex)];
    if (net.nodeCount++ == 0) {
        net.firstNode =
            static_cast<std::uint32_t>(design_.netNodes.size() + design_.pendingNodes.size());
    }
    design_.pendingNodes.push_back({.pin = static_cast<std::uint32_t>(pin),
                                    .partIndex = static_cast<std::uint32_t>(queued.partIndex)});
    return true;
}

bool NetlistReader::flushNodes() {
    while (partsLooked_ < queued_)
        lookUpPart();
    while (kept_ < queued_) {
        if (!keepNode())
            return false;
    }
    return true;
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

int ReadNetlist(Formatter::CallState& state, TokenReader& tokens) {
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

#pragma once
// The state of one call of the entry: design tables, symbols, channels and walks. Internal to
// the framework; formats reach it only through Formatter's operations.

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "channels.h"
#include "chunked_table.h"
#include "large_blocks.h"
#include "name_index.h"
#include "netfmt_framework.h"
#include "part_index.h"
#include "prefetch.h"
#include "text_pool.h"

namespace netfmt {

struct PropertyEntry {
    PropertyEntry* next = nullptr;
    const char* name = kEmptyText;
    const char* value = kEmptyText;
};

// A property list with its tail, so that appending stays cheap.
struct PropertyList {
    PropertyEntry* first = nullptr;
    PropertyEntry* last = nullptr;
};

// Property lists that come again and again (most parts have one of a few value and footprint
// pairs): a list read whole that equals one made lately shares its entries, so that millions of
// parts hold a few dozen lists. A shared list is never appended to.
class RecentPropertyLists {
  public:
    struct Pair {
        std::string_view name;
        std::string_view value;
    };
    // The list of `pairs`, in order: a recent one equal to it, or one made in `pool` with texts
    // from `names` and `values`.
    PropertyList take(TextPool& pool, RecentTexts& names, RecentTexts& values,
                      const std::vector<Pair>& pairs);
    void clear() { *this = RecentPropertyLists(); }

  private:
    std::array<PropertyList, 64> lists_{};  // by a hash of their texts
};

// What few library pins have: names and properties. Its properties are a list without a tail;
// the reader appends with one.
struct PinDetails {
    const char* pinName = kEmptyText;
    const char* logicalPinName = kEmptyText;
    PropertyEntry* properties = nullptr;
};

// Forty-eight bytes: a design may have millions of library pins, and the walks visit one a node.
struct ComponentPin {
    ComponentPin* next = nullptr;  // pin order
    const char* pinText = kEmptyText;
    std::uint32_t id = 0;  // its place in Design::pins
    std::uint32_t pinTextLength = 0;
    int componentIndex = 0;
    int pinNumber = -1;  // value of an all-digit pin text, else -1
    int pinType = 0;
    int position = 0;  // place in the component's pin list (valid while the list is unchanged)
    PinDetails* details = nullptr;  // none: no names and no properties

    const char* pinName() const { return details != nullptr ? details->pinName : kEmptyText; }
    PropertyEntry* properties() const { return details != nullptr ? details->properties : nullptr; }
};
static_assert(sizeof(ComponentPin) == 48);

struct PinKey {
    std::uint64_t prefix = 0;  // the first 8 bytes of the pin text
    std::uint32_t length = 0;
    std::uint32_t pin = 0;  // the pin's id
};

struct ComponentRecord {
    const char* name = kEmptyText;
    const char* sourceLibrary = kEmptyText;
    PropertyList properties;
    ComponentPin* firstPin = nullptr;
    ComponentPin* lastPin = nullptr;
    int pinCount = 0;
    bool positionsValid = true;
    bool hasNumberedPins = false;
    bool hasUnnumberedPins = false;
    // Pins by text (first of equal texts), built for components with many pins.
    std::unordered_map<std::string_view, ComponentPin*>* pinsByText = nullptr;
};

// A node as the walks see it. The nodes live in one table, each part's together in the
// order of its pins; each net lists its nodes in file order in a second table of places.
// Sixteen bytes, so that four share a cache line.
struct NodeRecord {
    ComponentPin* pin = nullptr;
    int partIndex : 31 = 0;
    bool lastOfNet : 1 = true;
    int netIndex = 0;  // -1 only for the unconnected pin of the part-pin walk
};

static_assert(sizeof(NodeRecord) == 16);

// A node of a network section being read, in file order, until the section ends and the
// nodes are placed.
struct PendingNode {
    std::uint32_t pin = 0;  // the pin's id
    std::uint32_t partIndex = 0;
};

// A node's property list: `node` is a place in the node table (or, while a section is read,
// a place in file order), `list` a place in Design::nodeProperties.
struct NodePropertyLink {
    std::uint32_t node = 0;
    std::uint32_t list = 0;
};

// Forty bytes: a million parts take a table of forty megabytes. Its properties are a list
// without a tail (parts with equal lists share one); the reader appends with one.
struct PartRecord {
    const char* reference = kEmptyText;
    const char* value = kEmptyText;
    PropertyEntry* properties = nullptr;
    int componentIndex = 0;
    std::uint32_t referenceLength = 0;  // so that the walks need not measure it
    std::uint32_t firstNode = 0;        // the part's nodes: a stretch of Design::nodes
    std::uint32_t nodeCount = 0;

    std::string_view referenceText() const { return {reference, referenceLength}; }
};
static_assert(sizeof(PartRecord) == 40);

// Thirty-two bytes, so that a net never straddles two cache lines: the walks reach nets in
// no order. Its properties are a list without a tail; the reader appends with one.
struct NetRecord {
    const char* name = kEmptyText;
    PropertyEntry* properties = nullptr;
    std::uint32_t firstNode = 0;  // the net's nodes: a stretch of Design::netNodes
    std::uint32_t nodeCount = 0;
    std::uint32_t nameLength = 0;  // so that the walks need not measure it
    std::int16_t number = 0;
    std::uint8_t direction = 0;
    char type = 'L';

    std::string_view nameText() const { return {name, nameLength}; }
};
static_assert(sizeof(NetRecord) == 32);

struct CombinePiece {
    CombinePiece* next = nullptr;
    int isProperty = 0;
    const char* text = kEmptyText;
};

struct CombineTemplate {
    CombinePiece* first = nullptr;
};

struct PipeTextLine {
    PipeTextLine* next = nullptr;
    const char* text = kEmptyText;
};

// The twelve description texts.
struct DescriptionTexts {
    const char* title = kEmptyText;
    const char* date = kEmptyText;
    const char* document = kEmptyText;
    const char* revision = kEmptyText;
    const char* organization = kEmptyText;
    std::array<const char*, 4> address{kEmptyText, kEmptyText, kEmptyText, kEmptyText};
    const char* timestamp = kEmptyText;
    const char* program = kEmptyText;
    const char* source = kEmptyText;
};

// The design as read. Parts, nets and nodes are tables of records, so that the walks go
// through memory in order; components, pins and texts live in the pool. Parts and nets are
// added one by one, so their tables grow by chunks.
struct Design {
    TextPool pool;
    RecentTexts propertyNames;   // copies in `pool`
    RecentTexts propertyValues;  // copies in `pool`: values such as "10K" come again and again
    RecentTexts pinTexts;        // copies in `pool`: every component has its pin "1"
    RecentPropertyLists partPropertyLists;  // in `pool`
    ChunkedTable<PartRecord> parts;
    std::vector<ComponentRecord*> components;
    std::vector<ComponentPin*> pins;  // by id
    ChunkedTable<NetRecord> nets;
    LargeTable<NodeRecord> nodes;
    LargeTable<std::uint32_t> netNodes;  // places in `nodes`, the nodes of each net in turn
    // The few nodes with properties: their lists, and links by node place in order.
    std::vector<PropertyList> nodeProperties;
    std::vector<NodePropertyLink> nodePropertyLinks;
    ChunkedTable<PendingNode> pendingNodes;
    std::vector<NodePropertyLink> pendingPropertyLinks;  // by place in file order
    int pinCount = 0;
    NameIndex componentByName;  // first index of each name
    // Part positions by reference while the table is in reference order (references are
    // unique then).
    PartIndex partIndex;
    bool partIndexValid = false;
    // The pins' keys of each small component in pin order, each component's closed by an end
    // key, in one table, so that a node finds its pin without visiting the component and pin
    // records; and what a node of each component looks its pin up by (kMappedPins marks a
    // large component, whose pins are found through a map). Built when a node first looks a
    // pin up, dropped when a component or a pin is added.
    LargeTable<PinKey> pinKeys;
    std::vector<std::uint32_t> pinLookups;
    static constexpr std::uint32_t kMappedPins = std::uint32_t{1} << 31;
    static constexpr std::uint32_t kEndOfKeys = 0xFFFFFFFF;  // the length of an end key
    // The length of the one key of a component whose pins are "1" to "n" in order, with ids
    // one after another: its prefix is n, its pin the id of pin "1".
    static constexpr std::uint32_t kNumberedPins = 0xFFFFFFFE;
    std::vector<std::unique_ptr<std::unordered_map<std::string_view, ComponentPin*>>> pinMaps;
    DescriptionTexts description;
    CombineTemplate partValueCombine;
    CombineTemplate footprintCombine;
    PipeTextLine* firstPipeTextLine = nullptr;
};

struct Formatter::CallState {
    CallState(std::string_view designPath, std::string_view switches,
              std::string_view switchDeclaration, MessageSink report);

    // Entry.
    std::string designPath;
    std::string switchString;
    bool hasSecondOutput = false;
    MessageSink report;

    // Design tables.
    Design design;
    int partSortKey = 0;
    // A placement or network section with at least two stretches of this many bytes still to
    // read is scanned on several threads, and the nodes of many parts are ordered on several
    // threads (`readThreads`; 0: ThreadsToUse(), the processors the process may run on, up to
    // eight; never more than those). Tests make the stretches small.
    std::size_t sectionStretchBytes = std::size_t{128} << 10;
    unsigned readThreads = 0;
    // Runs once the first stretch of the netlist file is read: tests change the file there.
    std::function<void()> whileReadingNetlist;
    // The reader sent a warning: the call's result says so, whatever the format's ExitType.
    bool netlistWarned = false;

    // Symbols.
    std::vector<UserSymbolEntry> userSymbols;

    // Channels.
    std::string messageLine;
    std::array<ChannelFile, 4> channels;  // index 0 unused: channel 0 is the message line
    bool outputFailed = false;            // a write, flush or close failed: nothing more is written
    int numberWidth = 1;
    std::array<std::string, 16> tableTexts;

    // Current records and walks.
    NetRecord currentNet;
    PartRecord currentPart;
    NodeRecord currentNode;
    PropertyEntry* currentNodeProperties = nullptr;
    int partCursor = 0;
    int netCounter = 0;
    ComponentRecord* walkComponent = nullptr;
    ComponentPin* walkPin = nullptr;
    std::uint32_t walkNode = 0;  // the next of the part's nodes in Design::nodes
    std::uint32_t walkNodeEnd = 0;
    PropertyEntry* partPropertyCursor = nullptr;
    PropertyEntry* netPropertyCursor = nullptr;
    PropertyEntry* pinPropertyCursor = nullptr;
    PipeTextLine* nextPipeTextLine = nullptr;
    std::string currentPipeTextLine;
    bool pipeTextStarted = false;
    std::string blockHeading;

    // Shared result area of ExpandCombine.
    mutable std::string expansion;

    // States of the format itself.
    // A format keeps one to three of them and asks for one in nearly every hook: they are
    // found by a look along a short table, most by their type's identity alone.
    struct FormatStateSlot {
        std::type_index type = std::type_index(typeid(void));
        void* value = nullptr;
        void (*destroy)(void*) = nullptr;
    };
    std::vector<FormatStateSlot> formatStates;

    // Tables of the legal character sets set so far (a few: formats switch between two of
    // them on every node), and the one in force (none before the first is set).
    struct LegalCharTable {
        std::string chars;
        std::array<bool, 256> legal{};
    };
    std::vector<LegalCharTable> legalCharTables;
    std::size_t legalCharTable = 0;

    ~CallState();
};

// Makes `node` the current node.
void SetCurrentNode(Formatter::CallState& state, const NodeRecord& node);

// Sends one message to the host.
void Report(Formatter::CallState& state, std::string_view text);
void Report(Formatter::CallState& state, const std::string& text);

}  // namespace netfmt

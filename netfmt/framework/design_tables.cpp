#include "design_tables.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <limits>
#include <utility>

namespace netfmt {
namespace {

// Components with more pins than this find their pins through a map.
constexpr int kLinearPinSearchLimit = 16;

// Tables grow by whole steps of 256 entries, at least doubling, so that adding stays cheap.
template <class T>
void reserveForOneMore(std::vector<T*>& table) {
    if (table.size() < table.capacity())
        return;
    std::size_t room = std::max<std::size_t>(256, table.capacity() * 2);
    table.reserve((room + 255) / 256 * 256);
}

int pinNumberOf(std::string_view text) {
    if (text.empty())
        return -1;
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    bool allDigits =
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!allDigits || error != std::errc() || end != text.data() + text.size())
        return -1;
    return value;
}

}  // namespace

PartRecord& AddPart(Design& design, std::string_view reference, int& index, int componentIndex) {
    index = static_cast<int>(design.parts.size());
    PartRecord part;
    part.reference = design.pool.copy(reference);
    part.referenceLength = static_cast<std::uint32_t>(reference.size());
    part.componentIndex = componentIndex;
    design.parts.push_back(part);
    design.partIndexValid = false;
    return design.parts.back();
}

namespace {

ComponentRecord* appendComponent(Design& design, std::string_view name, int& index) {
    reserveForOneMore(design.components);
    auto* component = design.pool.make<ComponentRecord>();
    component->name = design.pool.copy(name);
    index = static_cast<int>(design.components.size());
    design.components.push_back(component);
    return component;
}

}  // namespace

ComponentRecord* AddComponent(Design& design, std::string_view name, int& index) {
    ComponentRecord* component = appendComponent(design, name, index);
    design.componentByName.insert(std::string_view(component->name), index);
    return component;
}

void AddComponents(Design& design, const std::vector<std::string_view>& names, int& index) {
    auto first = design.components.size();
    for (std::string_view name : names)
        appendComponent(design, name, index);
    // Each name's place is a random one in a table that outgrows the caches with the design:
    // the places are fetched a few names ahead of their inserts.
    NameIndex& byName = design.componentByName;
    byName.reserve(names.size());
    constexpr std::size_t kAhead = 16;
    std::array<std::uint64_t, kAhead> hashes{};
    auto nameAt = [&](std::size_t i) {
        return std::string_view(design.components[first + i]->name);
    };
    auto fetch = [&](std::size_t i) {
        hashes[i % kAhead] = NameIndex::hashOf(nameAt(i));
        byName.prefetch(hashes[i % kAhead]);
    };
    for (std::size_t i = 0; i < std::min(kAhead, names.size()); ++i)
        fetch(i);
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::uint64_t hash = hashes[i % kAhead];
        if (i + kAhead < names.size())
            fetch(i + kAhead);
        byName.insert(nameAt(i), hash, static_cast<int>(first + i));
    }
}

NetRecord& AddNet(Design& design, std::string_view name, int& index) {
    index = static_cast<int>(design.nets.size());
    NetRecord net;
    net.name = design.pool.copy(name);
    net.nameLength = static_cast<std::uint32_t>(std::strlen(net.name));
    design.nets.push_back(net);
    return design.nets.back();
}

ComponentRecord* FindComponent(const Design& design, std::string_view name, int& index,
                               int expected) {
    // While no name came twice, a component of that name is the first of it.
    auto place = static_cast<std::size_t>(expected);
    if (place < design.components.size() && design.componentByName.namesUnique() &&
        std::string_view(design.components[place]->name) == name) {
        index = expected;
        return design.components[place];
    }
    index = design.componentByName.find(name);
    return index < 0 ? nullptr : design.components[static_cast<std::size_t>(index)];
}

namespace {

std::uint64_t pinPrefix(std::string_view text) {
    std::uint64_t prefix = 0;
    std::memcpy(&prefix, text.data(), std::min<std::size_t>(text.size(), 8));
    return prefix;
}

// The map of a large component's pins by text (the first of equal texts), kept up to date as
// pins are added once it exists.
void mapPinsByText(Design& design, ComponentRecord& component) {
    if (component.pinsByText != nullptr)
        return;
    design.pinMaps.push_back(
        std::make_unique<std::unordered_map<std::string_view, ComponentPin*>>());
    component.pinsByText = design.pinMaps.back().get();
    for (ComponentPin* pin = component.firstPin; pin != nullptr; pin = pin->next)
        component.pinsByText->emplace(std::string_view(pin->pinText, pin->pinTextLength), pin);
}

// The number a pin text stands for when it is written as numbers are, without a sign or
// leading zeros ("1" to "999999999"); 0 for any other text.
std::uint32_t plainPinNumber(std::string_view text) {
    if (text.empty() || text.size() > 9 || text[0] == '0')
        return 0;
    std::uint32_t number = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return 0;
        number = number * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return number;
}

// n when the component's pins are "1" to "n" in list order, their ids one after another, as
// most libraries give them (a node's pin text then says its pin without a look at the
// texts); else 0.
std::uint32_t numberedInOrder(const ComponentRecord& component) {
    if (component.firstPin == nullptr)
        return 0;
    std::uint32_t number = 1;
    for (const ComponentPin* pin = component.firstPin; pin != nullptr; pin = pin->next, ++number) {
        if (plainPinNumber({pin->pinText, pin->pinTextLength}) != number ||
            pin->id != component.firstPin->id + number - 1) {
            return 0;
        }
    }
    return number - 1;
}

void buildPinKeys(Design& design) {
    // Taken at its size: a table grown by doubling would make twice the pages.
    std::size_t keys = 0;
    for (const ComponentRecord* component : design.components) {
        if (component->pinCount <= kLinearPinSearchLimit) {
            keys += numberedInOrder(*component) > 0
                        ? 1
                        : static_cast<std::size_t>(component->pinCount) + 1;
        }
    }
    ReleaseTable(design.pinKeys);
    design.pinKeys.reserve(keys);
    design.pinLookups.assign(design.components.size(), 0);
    for (std::size_t c = 0; c < design.components.size(); ++c) {
        const ComponentRecord& component = *design.components[c];
        if (component.pinCount > kLinearPinSearchLimit) {
            design.pinLookups[c] = Design::kMappedPins | static_cast<std::uint32_t>(c);
            mapPinsByText(design, *design.components[c]);
            continue;
        }
        design.pinLookups[c] = static_cast<std::uint32_t>(design.pinKeys.size());
        if (std::uint32_t count = numberedInOrder(component)) {
            design.pinKeys.push_back(
                {.prefix = count, .length = Design::kNumberedPins, .pin = component.firstPin->id});
            continue;
        }
        for (ComponentPin* pin = component.firstPin; pin != nullptr; pin = pin->next) {
            std::string_view text(pin->pinText, pin->pinTextLength);
            design.pinKeys.push_back(
                {.prefix = pinPrefix(text), .length = pin->pinTextLength, .pin = pin->id});
        }
        design.pinKeys.push_back({.length = Design::kEndOfKeys});
    }
}

// Puts the pins of a component whose pins are all numbered or all unnumbered in pin order,
// equal pins in file order. They are in file order, or in pin order up to where later
// sections appended theirs.
void putPinsInOrder(ComponentRecord& component) {
    std::vector<ComponentPin*> pins;
    for (ComponentPin* pin = component.firstPin; pin != nullptr; pin = pin->next)
        pins.push_back(pin);
    auto before = [](const ComponentPin* a, const ComponentPin* b) {
        return ComparePinNumbers(*a, *b) < 0;
    };
    if (std::is_sorted(pins.begin(), pins.end(), before))
        return;
    std::stable_sort(pins.begin(), pins.end(), before);
    for (std::size_t i = 0; i + 1 < pins.size(); ++i)
        pins[i]->next = pins[i + 1];
    pins.back()->next = nullptr;
    component.firstPin = pins.front();
    component.lastPin = pins.back();
    component.positionsValid = false;
}

}  // namespace

int FindComponentPin(const Design& design, std::uint32_t pinLookup, std::string_view text) {
    if ((pinLookup & Design::kMappedPins) == 0) {
        if (const PinKey& first = design.pinKeys[pinLookup]; first.length == Design::kNumberedPins) {
            std::uint32_t number = plainPinNumber(text);
            return number >= 1 && number <= first.prefix ? static_cast<int>(first.pin + number - 1)
                                                         : -1;
        }
        std::uint64_t prefix = pinPrefix(text);
        for (const PinKey* key = &design.pinKeys[pinLookup]; key->length != Design::kEndOfKeys;
             ++key) {
            if (key->length != text.size() || key->prefix != prefix)
                continue;
            if (text.size() <= 8 || std::memcmp(design.pins[key->pin]->pinText + 8, text.data() + 8,
                                                text.size() - 8) == 0) {
                return static_cast<int>(key->pin);
            }
        }
        return -1;
    }
    const ComponentRecord& component = *design.components[pinLookup & ~Design::kMappedPins];
    auto found = component.pinsByText->find(text);
    if (found == component.pinsByText->end())
        return -1;
    return static_cast<int>(found->second->id);
}

ComponentPin* AddComponentPin(Design& design, ComponentRecord& component, int componentIndex,
                              std::string_view pinText) {
    auto* pin = design.pool.make<ComponentPin>();
    pin->id = static_cast<std::uint32_t>(design.pins.size());
    design.pins.push_back(pin);
    pin->pinText = design.pinTexts.copy(design.pool, pinText);
    pin->pinTextLength = static_cast<std::uint32_t>(pinText.size());
    pin->componentIndex = componentIndex;
    pin->pinNumber = pinNumberOf(pinText);

    // Before the first pin that sorts after it; equal pins keep file order. While all pins
    // are numbered or none is, pin order is a total order, so the pins are appended in file
    // order and put in pin order by one stable sort when the list is next needed
    // (RenumberPins): a library listing thousands of pins out of order ("1", "10", "100")
    // would otherwise walk the list for each. Mixed pins do not sort consistently, so a mixed
    // component inserts each pin where the walk from the first pin puts it.
    bool wasConsistent = !(component.hasNumberedPins && component.hasUnnumberedPins);
    (pin->pinNumber >= 0 ? component.hasNumberedPins : component.hasUnnumberedPins) = true;
    bool consistent = !(component.hasNumberedPins && component.hasUnnumberedPins);
    if (component.lastPin == nullptr) {
        component.firstPin = pin;
        component.lastPin = pin;
    } else if (consistent) {
        if (ComparePinNumbers(*component.lastPin, *pin) > 0)
            component.positionsValid = false;
        pin->position = component.lastPin->position + 1;
        component.lastPin->next = pin;
        component.lastPin = pin;
    } else {
        if (wasConsistent)
            putPinsInOrder(component);
        ComponentPin** link = &component.firstPin;
        while (*link != nullptr && ComparePinNumbers(**link, *pin) <= 0)
            link = &(*link)->next;
        pin->next = *link;
        *link = pin;
        if (pin->next == nullptr)
            component.lastPin = pin;
        component.positionsValid = false;
    }
    ++component.pinCount;
    design.pinLookups.clear();
    if (component.pinsByText != nullptr) {
        component.pinsByText->emplace(std::string_view(pin->pinText, pin->pinTextLength), pin);
    }
    return pin;
}

void AppendProperty(const PropertyStore& store, PropertyList& list, std::string_view name,
                    std::string_view value) {
    auto* entry = store.pool.make<PropertyEntry>();
    entry->name = store.names.copy(store.pool, name);
    entry->value = store.values.copy(store.pool, value);
    (list.last == nullptr ? list.first : list.last->next) = entry;
    list.last = entry;
}

PropertyList CopyPropertyList(Design& design, const PropertyEntry* first) {
    PropertyList copy;
    for (const PropertyEntry* entry = first; entry != nullptr; entry = entry->next) {
        auto* made = design.pool.make<PropertyEntry>();
        made->name = entry->name;
        made->value = entry->value;
        (copy.last == nullptr ? copy.first : copy.last->next) = made;
        copy.last = made;
    }
    return copy;
}

PropertyList RecentPropertyLists::take(TextPool& pool, RecentTexts& names, RecentTexts& values,
                                       const std::vector<Pair>& pairs) {
    std::uint64_t hash = 14695981039346656037ULL;
    auto mix = [&](std::string_view text) {
        for (char c : text)
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
        hash = (hash ^ 0xFF) * 1099511628211ULL;
    };
    for (const Pair& pair : pairs) {
        mix(pair.name);
        mix(pair.value);
    }
    PropertyList& recent = lists_[(hash ^ (hash >> 32)) % lists_.size()];
    const PropertyEntry* entry = recent.first;
    std::size_t same = 0;
    while (entry != nullptr && same < pairs.size() && pairs[same].name == entry->name &&
           pairs[same].value == entry->value) {
        entry = entry->next;
        ++same;
    }
    if (recent.first != nullptr && entry == nullptr && same == pairs.size())
        return recent;
    PropertyList list;
    PropertyStore store{.pool = pool, .names = names, .values = values, .lists = *this};
    for (const Pair& pair : pairs)
        AppendProperty(store, list, pair.name, pair.value);
    if (list.first != nullptr)
        recent = list;
    return list;
}

void RenumberPins(ComponentRecord& component) {
    if (component.positionsValid)
        return;
    if (!(component.hasNumberedPins && component.hasUnnumberedPins))
        putPinsInOrder(component);
    int position = 0;
    for (ComponentPin* pin = component.firstPin; pin != nullptr; pin = pin->next)
        pin->position = position++;
    component.positionsValid = true;
}

void RenumberPins(Design& design) {
    for (ComponentRecord* component : design.components)
        RenumberPins(*component);
}

void PrepareNodeLookups(Design& design) {
    if (design.pinLookups.size() != design.components.size()) {
        buildPinKeys(design);
        design.partIndexValid = false;
    }
    if (!design.partIndexValid) {
        // The nodes come next, and with them the design's largest tables: the parts and
        // texts read so far give back the room their tables took ahead and have not used.
        design.parts.releaseSpareChunks();
        design.pool.releaseUnusedRoom();
        design.partIndex.build(design.parts, design.pinLookups);
        design.partIndexValid = true;
    }
}

int FindPartByRef(const Design& design, std::string_view reference, int count) {
    count = std::min(count, static_cast<int>(design.parts.size()));
    int low = 0;
    int high = count - 1;
    while (low <= high) {
        int middle = low + (high - low) / 2;
        int order =
            CompareTexts(reference, design.parts[static_cast<std::size_t>(middle)].referenceText());
        if (order == 0)
            return middle;
        if (order < 0) {
            high = middle - 1;
        } else {
            low = middle + 1;
        }
    }
    return -1;
}

int ComparePinNumbers(const ComponentPin& a, const ComponentPin& b) {
    if (a.pinNumber != -1 && b.pinNumber != -1) {
        return a.pinNumber < b.pinNumber ? -1 : (a.pinNumber > b.pinNumber ? 1 : 0);
    }
    return CompareTexts(std::string_view(a.pinText, a.pinTextLength),
                        std::string_view(b.pinText, b.pinTextLength));
}

int CompareTexts(std::string_view a, std::string_view b) {
    int order = a.compare(b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

const char* FindPropertyText(std::string_view name, const PropertyEntry* first) {
    for (const PropertyEntry* entry = first; entry != nullptr; entry = entry->next) {
        // Compared where they are, without measuring the stored name first; most differ in
        // their first character.
        if (!name.empty() && entry->name[0] != name[0])
            continue;
        if (std::strncmp(entry->name, name.data(), name.size()) == 0 &&
            entry->name[name.size()] == '\0') {
            return entry->value;
        }
    }
    return kEmptyText;
}

PropertyEntry* NodeProperties(const Design& design, const NodeRecord& node) {
    const auto& links = design.nodePropertyLinks;
    if (links.empty() || &node < design.nodes.data() ||
        &node >= design.nodes.data() + design.nodes.size()) {
        return nullptr;
    }
    auto place = static_cast<std::uint32_t>(&node - design.nodes.data());
    auto found = std::lower_bound(
        links.begin(), links.end(), place,
        [](const NodePropertyLink& link, std::uint32_t value) { return link.node < value; });
    if (found == links.end() || found->node != place)
        return nullptr;
    return design.nodeProperties[found->list].first;
}

int NodePinNumber(const NodeRecord& node) {
    return node.pin == nullptr ? -1 : node.pin->pinNumber;
}

std::string_view NodePinText(const NodeRecord& node) {
    // The stored length spares a strlen per node in the walks; pin texts hold no NUL.
    return node.pin == nullptr ? std::string_view(kEmptyText)
                               : std::string_view(node.pin->pinText, node.pin->pinTextLength);
}

namespace {
const ComponentRecord* componentOf(const Design& design, const PartRecord& part) {
    if (part.componentIndex < 0 ||
        static_cast<std::size_t>(part.componentIndex) >= design.components.size()) {
        return nullptr;
    }
    return design.components[static_cast<std::size_t>(part.componentIndex)];
}
}  // namespace

std::string_view ComponentNameOfPart(const Design& design, const PartRecord& part) {
    const ComponentRecord* component = componentOf(design, part);
    return component == nullptr ? kEmptyText : component->name;
}

std::string_view ComponentSourceOfPart(const Design& design, const PartRecord& part) {
    const ComponentRecord* component = componentOf(design, part);
    return component == nullptr ? kEmptyText : component->sourceLibrary;
}

namespace {
// The property a template consists of, alone; nullptr for any other template.
const char* solePropertyOf(const CombineTemplate& combine) {
    const CombinePiece* piece = combine.first;
    return piece != nullptr && piece->next == nullptr && piece->isProperty != 0 ? piece->text
                                                                                : nullptr;
}
}  // namespace

std::string_view ExpandCombine(const CombineTemplate& combine, const PropertyEntry* properties,
                               std::string& scratch) {
    if (const char* name = solePropertyOf(combine))
        return FindProperty(name, properties);
    scratch.clear();
    for (const CombinePiece* piece = combine.first; piece != nullptr; piece = piece->next) {
        scratch += piece->isProperty != 0 ? FindProperty(piece->text, properties)
                                          : std::string_view(piece->text);
    }
    return scratch;
}

const char* ExpandCombineText(TextPool& pool, const CombineTemplate& combine,
                              const PropertyEntry* properties, std::string& scratch) {
    if (const char* name = solePropertyOf(combine))
        return FindPropertyText(name, properties);
    return pool.copy(ExpandCombine(combine, properties, scratch));
}

bool ParseCombine(Design& design, std::string_view text, CombineTemplate& combine) {
    combine.first = nullptr;
    CombinePiece** tail = &combine.first;
    auto addPiece = [&](int isProperty, std::string_view pieceText) {
        auto* piece = design.pool.make<CombinePiece>();
        piece->isProperty = isProperty;
        piece->text = design.pool.copy(pieceText);
        *tail = piece;
        tail = &piece->next;
    };
    std::string literal;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '{') {
            if (!literal.empty())
                addPiece(0, literal);
            literal.clear();
            std::size_t close = text.find('}', i + 1);
            if (close == std::string_view::npos)
                return false;
            addPiece(1, text.substr(i + 1, close - i - 1));
            i = close;
        } else if (c == '\\') {
            if (i + 1 == text.size())
                return false;
            char escaped = text[++i];
            if (escaped == 't') {
                literal += '\t';
            } else if (escaped == 'n') {
                literal += '\n';
            } else {
                literal += '\\';
                literal += escaped;
            }
        } else {
            literal += c;
        }
    }
    if (!literal.empty())
        addPiece(0, literal);
    return true;
}

void RenumberPartNodes(Design& design) {
    for (std::size_t j = 0; j < design.parts.size(); ++j) {
        const PartRecord& part = design.parts[j];
        for (std::uint32_t k = 0; k < part.nodeCount; ++k)
            design.nodes[part.firstNode + k].partIndex = static_cast<int>(j);
    }
}

void RenumberNetNodes(Design& design) {
    for (std::size_t i = 0; i < design.nets.size(); ++i) {
        const NetRecord& net = design.nets[i];
        for (std::uint32_t k = 0; k < net.nodeCount; ++k)
            design.nodes[design.netNodes[net.firstNode + k]].netIndex = static_cast<int>(i);
    }
}

namespace {

// Eight bytes of a key, from `offset`, as a number that orders as the bytes do (NUL-padded),
// and the key's length: keys that agree before `offset` and are at most `offset` + 8 bytes long
// compare without the text (texts hold no NUL). The place breaks ties, which keeps equal keys
// in their order.
struct SortEntry {
    std::uint64_t prefix;
    std::uint32_t length;
    std::uint32_t place;
};

std::uint64_t bytesAt(std::string_view text, std::size_t offset) {
    unsigned char bytes[8] = {};
    if (offset < text.size())
        std::memcpy(bytes, text.data() + offset, std::min<std::size_t>(text.size() - offset, 8));
    std::uint64_t prefix = 0;
    for (unsigned char byte : bytes)
        prefix = prefix << 8 | byte;
    return prefix;
}

// A stable sort of `count` entries by prefix, a byte at a time from the last, through
// `scratch` of as many; bytes that all the entries share are passed over.
void sortByPrefix(SortEntry* entries, SortEntry* scratch, std::size_t count) {
    std::array<std::array<std::uint32_t, 256>, 8> counts{};
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t b = 0; b < 8; ++b)
            ++counts[b][(entries[i].prefix >> (8 * b)) & 0xFF];
    }
    SortEntry* from = entries;
    SortEntry* to = scratch;
    for (std::size_t b = 0; b < 8; ++b) {
        auto& histogram = counts[b];
        if (std::find(histogram.begin(), histogram.end(), count) != histogram.end())
            continue;
        std::uint32_t start = 0;
        for (std::uint32_t& bucket : histogram)
            start += std::exchange(bucket, start);
        for (std::size_t i = 0; i < count; ++i)
            to[histogram[(from[i].prefix >> (8 * b)) & 0xFF]++] = from[i];
        std::swap(from, to);
    }
    if (from != entries)
        std::copy(from, from + count, entries);
}

// How many times a run of keys that agree on their first bytes is ordered by the eight bytes
// after those; a run that still holds equal bytes and longer keys is sorted by comparing its
// keys whole.
constexpr int kPrefixRounds = 8;

// Orders entries sorted by their eight bytes at `offset`, whose keys agree before it: each run
// of equal bytes that holds a longer key is ordered by the eight bytes after the start all its
// keys share, and so on.
template <class KeyOf>
void orderRunsBeyond(SortEntry* entries, SortEntry* scratch, std::size_t count, std::size_t offset,
                     int rounds, const KeyOf& keyOf) {
    std::size_t next = offset + 8;
    for (std::size_t first = 0; first < count;) {
        std::size_t end = first + 1;
        bool longKey = entries[first].length > next;
        for (; end < count && entries[end].prefix == entries[first].prefix; ++end)
            longKey = longKey || entries[end].length > next;
        // Keys no longer than `next` with equal bytes are equal: such a run stays as it is.
        if (longKey && rounds == 0) {
            std::stable_sort(entries + first, entries + end,
                             [&](const SortEntry& a, const SortEntry& b) {
                                 return keyOf(a.place) < keyOf(b.place);
                             });
        } else if (longKey) {
            // The start the run's keys share, which its next eight bytes follow.
            std::string_view firstKey = keyOf(entries[first].place);
            std::size_t shared = firstKey.size();
            for (std::size_t i = first + 1; i < end && shared > next; ++i) {
                std::string_view key = keyOf(entries[i].place);
                std::size_t limit = std::min(shared, key.size());
                shared = next;
                while (shared < limit && key[shared] == firstKey[shared])
                    ++shared;
            }
            for (std::size_t i = first; i < end; ++i)
                entries[i].prefix = bytesAt(keyOf(entries[i].place), shared);
            sortByPrefix(entries + first, scratch, end - first);
            orderRunsBeyond(entries + first, scratch, end - first, shared, rounds - 1, keyOf);
        }
        first = end;
    }
}

// The places 0 to count - 1 in the byte order of their keys, equal keys in the order of their
// places, as std::stable_sort by the keys would give them; empty when they are in that order
// already. Sorting texts by comparing them costs n log n comparisons that reach into the
// texts all over the pool, the more where keys share a long start: here keys are ordered by
// linear passes over eight bytes at a time, a shared start passed over in one.
template <class KeyOf>
LargeTable<std::uint32_t> orderByText(std::size_t count, const KeyOf& keyOf) {
    LargeTable<SortEntry> entries(count);
    bool sorted = true;
    for (std::size_t i = 0; i < count; ++i) {
        std::string_view text = keyOf(static_cast<std::uint32_t>(i));
        std::uint64_t prefix = bytesAt(text, 0);
        entries[i] = {
            .prefix = prefix,
            .length = static_cast<std::uint32_t>(std::min<std::size_t>(text.size(), UINT32_MAX)),
            .place = static_cast<std::uint32_t>(i)};
        if (i > 0 && sorted) {
            const SortEntry& before = entries[i - 1];
            sorted =
                before.prefix < prefix || (before.prefix == prefix && keyOf(before.place) <= text);
        }
    }
    if (sorted)
        return {};
    {
        LargeTable<SortEntry> scratch(count);
        sortByPrefix(entries.data(), scratch.data(), count);
        orderRunsBeyond(entries.data(), scratch.data(), count, 0, kPrefixRounds, keyOf);
    }
    LargeTable<std::uint32_t> from(count);
    for (std::size_t i = 0; i < count; ++i)
        from[i] = entries[i].place;
    return from;
}

}  // namespace

void SortParts(Formatter::CallState& state, int key) {
    Design& design = state.design;
    auto keyOf = [&](std::uint32_t i) -> std::string_view {
        const PartRecord& part = design.parts[i];
        switch (key) {
            case 1:
                return part.value;
            case 2:
                return ComponentSourceOfPart(design, part);
            case 3:
                return ComponentNameOfPart(design, part);
            default:
                return part.referenceText();
        }
    };
    LargeTable<std::uint32_t> from = orderByText(design.parts.size(), keyOf);
    if (from.empty())
        return;
    Permute(design.parts, from);
    design.partIndexValid = false;
    RenumberPartNodes(design);
}

void SortNets(Design& design) {
    LargeTable<std::uint32_t> from = orderByText(
        design.nets.size(), [&](std::uint32_t i) { return std::string_view(design.nets[i].name); });
    if (from.empty())
        return;
    Permute(design.nets, from);
    RenumberNetNodes(design);
}

}  // namespace netfmt

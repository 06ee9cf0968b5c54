#pragma once
// Operations on the design tables, used by the reader, the symbols and the walks.

#include <optional>
#include <string_view>
#include <vector>

#include "call_state.h"

namespace netfmt {

// Parts and nets are added at the end of their tables, where they stay until a sort.
PartRecord& AddPart(Design& design, std::string_view reference, int& index, int componentIndex);
ComponentRecord* AddComponent(Design& design, std::string_view name, int& index);
// Adds components of these names in turn; `index` becomes the last one's.
void AddComponents(Design& design, const std::vector<std::string_view>& names, int& index);
NetRecord& AddNet(Design& design, std::string_view name, int& index);
// The first component of that exact name, or nullptr and -1. The component at `expected` is
// tried first, without a visit to the index: a library lists its images in the order the
// placement named their components, so the one after the last image found is most likely.
ComponentRecord* FindComponent(const Design& design, std::string_view name, int& index,
                               int expected = -1);
// The id of the first pin with that exact pin text of the component that `pinLookup` (from
// the part index) stands for, or -1, found without a visit to the pin records. Reads the
// design only (PrepareNodeLookups made all it needs), so several threads may look up at once.
int FindComponentPin(const Design& design, std::uint32_t pinLookup, std::string_view text);

// Appends a new pin in pin order (equal pins keep file order).
ComponentPin* AddComponentPin(Design& design, ComponentRecord& component, int componentIndex,
                              std::string_view pinText);
// Gives every pin its place in its component's pin list, where pins came out of order: of
// one component, or of all.
void RenumberPins(ComponentRecord& component);
void RenumberPins(Design& design);
// Places the pending nodes (one network section's, in file order) with the nodes placed
// before into the node tables: each part's nodes in the order of their pins, each net's in
// file order. Returns the first pending node in file order that repeats a pin, or a pin
// number, of its part (the tables are not to be used then), or nothing.
// A large table is ordered on up to `threads` threads (0: as many as the machine runs at once).
std::optional<PendingNode> PlacePendingNodes(Design& design, unsigned threads);
// Where new properties are stored: a design's pool, or a scan's own until the design takes it.
struct PropertyStore {
    TextPool& pool;
    RecentTexts& names;
    RecentTexts& values;
    RecentPropertyLists& lists;
};
void AppendProperty(const PropertyStore& store, PropertyList& list, std::string_view name,
                    std::string_view value);
inline void AppendProperty(Design& design, PropertyList& list, std::string_view name,
                           std::string_view value) {
    AppendProperty({.pool = design.pool,
                    .names = design.propertyNames,
                    .values = design.propertyValues,
                    .lists = design.partPropertyLists},
                   list, name, value);
}
// A copy of the list from `first` on that may be appended to (the list may be shared).
PropertyList CopyPropertyList(Design& design, const PropertyEntry* first);

// Binary search among the first `count` parts (the table in reference order); -1 when absent.
int FindPartByRef(const Design& design, std::string_view reference, int count);

// Builds the part index and the pin keys when the tables changed since they were built.
void PrepareNodeLookups(Design& design);

// Pin order: by number when both pins have one, else by pin text in byte order.
int ComparePinNumbers(const ComponentPin& a, const ComponentPin& b);
// Byte order of two texts, as -1, 0 or 1.
int CompareTexts(std::string_view a, std::string_view b);
// Keywords compare without regard to case (A to Z only). Inline: the reader asks it of
// nearly every token.
inline bool EqualsKeyword(std::string_view text, std::string_view keyword) {
    if (text.size() != keyword.size())
        return false;
    // Equal letters agree in every bit but the case bit: a quick refusal of most tokens.
    if (!text.empty() && ((text[0] ^ keyword[0]) & ~0x20) != 0)
        return false;
    auto lower = [](char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (lower(text[i]) != lower(keyword[i]))
            return false;
    }
    return true;
}

// The value of the first property called `name`, NUL-terminated where it is stored (kEmptyText
// for none).
const char* FindPropertyText(std::string_view name, const PropertyEntry* first);
inline std::string_view FindProperty(std::string_view name, const PropertyEntry* first) {
    return FindPropertyText(name, first);
}
inline std::string_view FindProperty(std::string_view name, const PropertyList& list) {
    return FindProperty(name, list.first);
}
int NodePinNumber(const NodeRecord& node);
// The node's property list (empty for none).
PropertyEntry* NodeProperties(const Design& design, const NodeRecord& node);
std::string_view NodePinText(const NodeRecord& node);
std::string_view ComponentNameOfPart(const Design& design, const PartRecord& part);
std::string_view ComponentSourceOfPart(const Design& design, const PartRecord& part);

// The expansion of a template over a property list. A template of one property gives that
// property's value where it is stored; any other is built in `scratch`, which the result views.
std::string_view ExpandCombine(const CombineTemplate& combine, const PropertyEntry* properties,
                               std::string& scratch);
// The expansion as a text of the pool: a value where it is stored is shared, not copied.
const char* ExpandCombineText(TextPool& pool, const CombineTemplate& combine,
                              const PropertyEntry* properties, std::string& scratch);
// Parses a combine text into a new template; false when it stopped early.
bool ParseCombine(Design& design, std::string_view text, CombineTemplate& combine);

// Sorting the part table by one of the four keys; every node's part index follows.
void SortParts(Formatter::CallState& state, int key);
// Sorting the net table by name, equal names in their order; every node's net index follows.
void SortNets(Design& design);
void RenumberPartNodes(Design& design);
void RenumberNetNodes(Design& design);

}  // namespace netfmt

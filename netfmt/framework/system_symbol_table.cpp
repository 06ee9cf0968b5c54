/*
 * Answers what a system symbol stands for at the moment it is asked. The position in the table is
 * the symbol id, and an entry holds a kind and a function that reads the value from the
 * formatter's call state: the current net, part and node, the counters or the design. Because
 * values are fetched at the call, the same id follows whatever net or part was made current last.
 * The small builder functions fill the field that fits the kind and leave the other function
 * pointer null, so a caller must look at the kind, or test the pointer, before calling.
 */
#include "system_symbol_table.h"

#include <array>

#include "design_tables.h"

namespace netfmt {
namespace {

using State = Formatter::CallState;

std::string_view partProperty(const State& s, std::string_view name) {
    return FindProperty(name, s.currentPart.properties);
}

// The part's footprint: the footprint template over its properties, else its value.
std::string_view footprint(const State& s) {
    // The template is expanded anew for the current part. In the tests U1 gives DIP14 through
    // {PKG}.
    std::string_view expansion =
        ExpandCombine(s.design.footprintCombine, s.currentPart.properties, s.expansion);
    if (expansion.empty())
        return s.currentPart.value;
    return expansion;
}

// Takes a plain function pointer, so the lambdas in the table can't capture and get everything
// from the state. The cut and skip values stay 0, which means the whole text.
constexpr SystemSymbolDefinition text(std::string_view (*value)(const State&)) {
    return {.kind = SymbolKind::kText, .text = value};
}
// Uses the same text field as a text symbol; just the kind differs, so code that picks the
// function by kind must handle both.
constexpr SystemSymbolDefinition description(std::string_view (*value)(const State&)) {
    return {.kind = SymbolKind::kDescription, .text = value};
}
constexpr SystemSymbolDefinition number(int (*value)(const State&)) {
    return {.kind = SymbolKind::kNumber, .number = value};
}
// A letter travels as an int character code in the number field. The value 0 stands for no letter,
// but the symbol still has length 1.
constexpr SystemSymbolDefinition letter(int (*value)(const State&)) {
    return {.kind = SymbolKind::kLetter, .number = value};
}

// Named functions rather than lambdas because two ids share them: direction serves 1 and 40, type
// serves 2 and 39.
int netDirection(const State& s) {
    return s.currentNet.direction;
}
int netType(const State& s) {
    // The cast keeps the value in the signed byte range, so a type byte of 0xE9 reads as -23, in
    // line with SymbolChar.
    return static_cast<signed char>(s.currentNet.type);
}

}  // namespace

// The order is the contract: the numbers in the comments are not checked by the compiler, and an
// entry inserted in the middle would shift all ids after it. One entry too many does not compile,
// but a missing one leaves a number symbol with a null function at the end. The extern declaration
// in the header gives the table external linkage; a constexpr variable alone would be private to
// this file.
constexpr std::array<SystemSymbolDefinition, kSystemSymbolCount> kSystemSymbols = {
    /* 0 */ text([](const State& s) { return s.currentNet.nameText(); }),
    /* 1 */ letter(netDirection),
    /* 2 */ letter(netType),
    /* 3 */
    text([](const State& s) { return s.currentPart.referenceText(); }),
    /* 4 */ text([](const State& s) { return NodePinText(s.currentNode); }),
    /* 5 */
    text([](const State& s) -> std::string_view {
        // A node may have no pin, and then the name is empty. The return type is written out
        // because a lambda converts to the function pointer just when the types match exactly.
        return s.currentNode.pin == nullptr ? kEmptyText : s.currentNode.pin->pinName();
    }),
    /* 6 */ number([](const State&) { return 0; }),
    /* 7 */ text([](const State& s) -> std::string_view { return s.currentPart.value; }),
    /* 8 */ text(footprint),
    /* 9 */
    letter([](const State& s) {
        // Without a pin the type is 0, the same as no letter.
        return s.currentNode.pin == nullptr ? 0 : s.currentNode.pin->pinType;
    }),
    /* 10 */ number([](const State& s) { return s.netCounter; }),
    /* 11 */
    SystemSymbolDefinition{.kind = SymbolKind::kText,
                           .text = [](const State& s) { return partProperty(s, "timestamp"); },
                           .writtenLength = 8},
    /* 12 */ text([](const State& s) { return partProperty(s, "1ST PART FIELD"); }),
    /* 13 */ text([](const State& s) { return partProperty(s, "2ND PART FIELD"); }),
    /* 14 */ text([](const State& s) { return partProperty(s, "3RD PART FIELD"); }),
    /* 15 */ text([](const State& s) { return partProperty(s, "4TH PART FIELD"); }),
    /* 16 */ text([](const State& s) { return partProperty(s, "5TH PART FIELD"); }),
    /* 17 */ text([](const State& s) { return partProperty(s, "6TH PART FIELD"); }),
    /* 18 */ text([](const State& s) { return partProperty(s, "7TH PART FIELD"); }),
    /* 19 */ text([](const State& s) { return partProperty(s, "8TH PART FIELD"); }),
    /* 20 */ text([](const State& s) -> std::string_view { return s.blockHeading; }),
    /* 21 */
    SystemSymbolDefinition{
        .kind = SymbolKind::kText,
        .text = [](const State& s) -> std::string_view { return s.currentPipeTextLine; },
        .writtenFrom = 1},
    /* 22 */ number([](const State& s) { return static_cast<int>(s.currentNet.number); }),
    /* 23 */ number([](const State&) { return 1; }),
    /* 24 */ letter([](const State&) { return static_cast<int>('A'); }),
    /* 25 */
    description([](const State& s) -> std::string_view { return s.design.description.document; }),
    /* 26 */
    description([](const State& s) -> std::string_view { return s.design.description.date; }),
    /* 27 */
    description([](const State& s) -> std::string_view { return s.design.description.revision; }),
    /* 28 */
    description([](const State& s) -> std::string_view { return s.design.description.title; }),
    /* 29 */
    description(
        [](const State& s) -> std::string_view { return s.design.description.organization; }),
    /* 30 */
    description([](const State& s) -> std::string_view { return s.design.description.address[0]; }),
    /* 31 */
    description([](const State& s) -> std::string_view { return s.design.description.address[1]; }),
    /* 32 */
    description([](const State& s) -> std::string_view { return s.design.description.address[2]; }),
    /* 33 */
    description([](const State& s) -> std::string_view { return s.design.description.address[3]; }),
    /* 34 */ description([](const State& s) -> std::string_view { return s.designPath; }),
    /* 35 */ number([](const State& s) { return s.partCursor; }),
    /* 36 */ text([](const State& s) { return ComponentSourceOfPart(s.design, s.currentPart); }),
    /* 37 */ text([](const State& s) { return ComponentNameOfPart(s.design, s.currentPart); }),
    /* 38 */ letter([](const State&) { return 0; }),
    /* 39 */ letter(netType),
    /* 40 */ letter(netDirection),
};

}  // namespace netfmt

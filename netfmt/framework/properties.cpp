// Property lookups and the property walks of the current part, net and pin.

#include "call_state.h"
#include "design_tables.h"

namespace netfmt {
namespace {

// The cursor is a reference to the walk's place in the call state, so moving it here is what lets
// the next call go on. At the end of the list it returns 0 and leaves both symbols as they were.
int nextProperty(Formatter& formatter, PropertyEntry*& cursor, int nameId, int valueId) {
    if (cursor == nullptr)
        return 0;
    const PropertyEntry& entry = *cursor;
    formatter.SetSymbolText(nameId, entry.name);
    formatter.SetSymbolText(valueId, entry.value);
    cursor = entry.next;
    return 1;
}

}  // namespace

std::string_view Formatter::PartProperty(std::string_view name) const {
    return FindProperty(name, state_->currentPart.properties);
}

// Sets the cursor to the head of the list and lets the Next call deliver the first entry, so an
// empty list returns 0 at once. Part, net and pin walks have a cursor each and can be interleaved.
int Formatter::FirstPartProperty(int nameId, int valueId) {
    state_->partPropertyCursor = state_->currentPart.properties;
    return NextPartProperty(nameId, valueId);
}

int Formatter::FirstNetProperty(int nameId, int valueId) {
    state_->netPropertyCursor = state_->currentNet.properties;
    return NextNetProperty(nameId, valueId);
}

int Formatter::FirstPinProperty(int nameId, int valueId) {
    state_->pinPropertyCursor = state_->currentNodeProperties;
    return NextPinProperty(nameId, valueId);
}

int Formatter::NextPartProperty(int nameId, int valueId) {
    return nextProperty(*this, state_->partPropertyCursor, nameId, valueId);
}

int Formatter::NextNetProperty(int nameId, int valueId) {
    return nextProperty(*this, state_->netPropertyCursor, nameId, valueId);
}

int Formatter::NextPinProperty(int nameId, int valueId) {
    return nextProperty(*this, state_->pinPropertyCursor, nameId, valueId);
}

// Returns 1 whether or not the part has the property, so the result can't be used to test for it.
// The lookup leaves the walk's cursor alone, and can be made in the middle of a walk.
int Formatter::LoadPartProperty(std::string_view name, int id) {
    SetSymbolText(id, FindProperty(name, state_->currentPart.properties));
    return 1;
}

int Formatter::LoadNetProperty(std::string_view name, int id) {
    SetSymbolText(id, FindProperty(name, state_->currentNet.properties));
    return 1;
}

int Formatter::LoadPinProperty(std::string_view name, int id) {
    SetSymbolText(id, FindProperty(name, state_->currentNodeProperties));
    return 1;
}

}  // namespace netfmt

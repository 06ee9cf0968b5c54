// System and user symbols: reading, declaring, setting and editing.

#include <algorithm>
#include <cstring>
#include <functional>

#include "call_state.h"
#include "messages.h"
#include "system_symbol_table.h"
#include "until_nul.h"

namespace netfmt {
namespace {

// Reads and edits the symbols of a format by number. User symbols are entries of the call state
// whose id is their index plus kFirstUserSymbol; system symbols come from a table whose functions
// work out the value from the call state when asked. The reading methods that serve both kinds try
// the user symbols first, while the editing ones change user symbols alone. New texts mostly pass
// through storeText, which ends them at a NUL and keeps the recorded capacity of the entry larger
// than its text.
char upperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (upperAscii(a[i]) != upperAscii(b[i]))
            return false;
    }
    return true;
}

// Accepts null, which stands for an id without a definition, so callers can pass the result of the
// lookup straight in.
bool isTextKind(const SystemSymbolDefinition* definition) {
    return definition != nullptr &&
           (definition->kind == SymbolKind::kText || definition->kind == SymbolKind::kDescription);
}

bool isNumberOrLetter(const SystemSymbolDefinition* definition) {
    return definition != nullptr &&
           (definition->kind == SymbolKind::kNumber || definition->kind == SymbolKind::kLetter);
}

// Gate names by which "ADF" and "MOD" shorten a name, in the order they are tried.
constexpr std::string_view kAdfGates[] = {"AND", "NAND", "OR", "NORF", "NOR"};
constexpr std::string_view kModGates[] = {"AND",   "NAND", "OR",   "NOR",  "XOR",   "XNOR", "LAND",
                                          "LNAND", "LOR",  "LNOR", "LXOR", "LXNOR", "RAM",  "ROM"};

// The first name that starts the text wins, so order matters where one name begins another: NORF
// stands before NOR, and "NORF2" becomes "NORF". A text that starts with none of the names stays
// whole.
template <std::size_t N>
void cutAfterGateName(std::string& text, const std::string_view (&gates)[N]) {
    for (std::string_view gate : gates) {
        if (text.starts_with(gate)) {
            text.resize(gate.size());
            return;
        }
    }
}

// Makes "A+1" into "APLUS1" and "A.B" into "A_B". InsertText replaces the character at the index,
// and the loop then passes over the inserted letters, which stay as they are. The size is read
// afresh on each round because the text grows. A character of several bytes gives one underscore
// per byte.
void normalizeEdif(std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        int position = static_cast<int>(i);
        if (c == '+') {
            InsertText(text, "PLUS", position);
        } else if (c == '-') {
            InsertText(text, "MINUS", position);
        } else if (c == '/' || c == '\\') {
            InsertText(text, "BAR", position);
        } else if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) {
            text[i] = '_';
        }
    }
}

// Room for `size` characters, in steps of eight; the room never shrinks.
void reserveText(UserSymbolEntry& entry, int size) {
    // A size of 9 gives 16 and a size of 8 stays 8; a negative size counts as 0.
    int rounded = (std::max(size, 0) + 7) / 8 * 8;
    if (rounded <= entry.capacity)
        return;
    entry.text.reserve(static_cast<std::size_t>(rounded));
    entry.capacity = rounded;
}

void storeText(UserSymbolEntry& entry, std::string_view text) {
    text = UntilNul(text);
    // Formats set the same text again and again (ExitType on every warning).
    if (!text.empty() && entry.text == text)
        return;
    // The extra character leaves room for a closing NUL, so a text of 8 asks for 9 and gets 16. A
    // part of the symbol's own text needs no more than the entry already has, so the storage does
    // not move under the view. That holds only while the recorded capacity exceeds the text
    // length, which other edits must preserve.
    reserveText(entry, static_cast<int>(text.size()) + 1);
    // A text from elsewhere is appended to the emptied storage, which is cheaper than replacing;
    // a part of the symbol's own text is moved in place.
    const char* own = entry.text.data();
    // std::less orders pointers into unrelated storage too, where a plain comparison would have no
    // specified result.
    if (std::less<>()(text.data(), own) ||
        std::less<>()(own + entry.text.capacity(), text.data())) {
        entry.text.clear();
        entry.text.append(text.data(), text.size());
    } else {
        entry.text.assign(text);
    }
}

}  // namespace

// Replaces the character at `position` with the insertion, so "A-1" with "MINUS" at 1 becomes
// "AMINUS1", and an empty insertion deletes the character. A position at or past the end returns 0
// and changes nothing.
int InsertText(std::string& text, std::string_view insertion, int position) {
    if (position < 0 || static_cast<std::size_t>(position) >= text.size())
        return 0;
    text.replace(static_cast<std::size_t>(position), 1, UntilNul(insertion));
    return 1;
}

// Returns 0 for an unknown id or a text symbol as well, so a caller cannot tell these from a real
// value of 0.
int Formatter::SystemNumber(int id) const {
    const SystemSymbolDefinition* definition = systemSymbol(id);
    if (!isNumberOrLetter(definition))
        return 0;
    return definition->number(*state_);
}

int Formatter::SymbolNumber(int id) const {
    return SystemNumber(id);
}

// The result is a view. Texts built in the shared expansion area may be overwritten by the next
// expansion, so a caller that needs one longer has to copy it.
std::string_view Formatter::SystemText(int id) const {
    const SystemSymbolDefinition* definition = systemSymbol(id);
    if (!isTextKind(definition))
        return kEmptyText;
    return definition->text(*state_);
}

// A number counts as 4 and a letter as 1 whatever the value; the digits FormatNumber would write
// play no part.
int Formatter::SymbolLength(int id) const {
    if (const UserSymbolEntry* entry = UserSymbolOf(*state_, id)) {
        return static_cast<int>(entry->text.size());
    }
    const SystemSymbolDefinition* definition = systemSymbol(id);
    if (definition == nullptr)
        return 0;
    switch (definition->kind) {
        case SymbolKind::kNumber:
            return 4;
        case SymbolKind::kLetter:
            return 1;
        default:
            return static_cast<int>(definition->text(*state_).size());
    }
}

// Bytes from 128 up come back negative: 0xE9 gives -23. Outside the text the result is 0, which
// storeText never leaves inside a text.
int Formatter::SymbolChar(int position, int id) const {
    const UserSymbolEntry* entry = UserSymbolOf(*state_, id);
    if (entry == nullptr || position < 0 ||
        static_cast<std::size_t>(position) >= entry->text.size()) {
        return 0;
    }
    return static_cast<signed char>(entry->text[static_cast<std::size_t>(position)]);
}

int Formatter::FindCharInSymbol(int character, int id) const {
    const UserSymbolEntry* entry = UserSymbolOf(*state_, id);
    if (entry == nullptr)
        return -1;
    // The cast keeps the low byte, so 233 and the -23 that SymbolChar returns find the same
    // character.
    std::size_t found = entry->text.find(static_cast<char>(character));
    return found == std::string::npos ? -1 : static_cast<int>(found);
}

// Returns -1, 0 or 1 by byte order, so "AB" comes before "ABC". An id without a text, such as a
// number symbol, also gives 1; only 0 and -1 prove that both texts were found.
int Formatter::CompareSymbols(int a, int b) const {
    auto textOf = [&](int id, std::string_view& text) {
        if (const UserSymbolEntry* entry = UserSymbolOf(*state_, id)) {
            text = entry->text;
            return true;
        }
        const SystemSymbolDefinition* definition = systemSymbol(id);
        if (!isTextKind(definition))
            return false;
        text = definition->text(*state_);
        return true;
    };
    std::string_view first;
    std::string_view second;
    if (!textOf(a, first))
        return 1;
    // The footprint shares one area with every expansion: a text there is kept aside before
    // the second is taken.
    std::string firstCopy;
    const std::string& expansion = state_->expansion;
    // Tests whether the first view points into the storage of the expansion, counting the byte for
    // its closing NUL.
    if (std::less_equal<>()(expansion.data(), first.data()) &&
        std::less<>()(first.data(), expansion.data() + expansion.capacity() + 1)) {
        firstCopy.assign(first);
        first = firstCopy;
    }
    if (!textOf(b, second))
        return 1;
    int order = first.compare(second);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// Without a chosen set of characters, or with an empty one, the answer is 0. An empty symbol
// passes any other set.
int Formatter::HasOnlyLegalChars(int id) const {
    const UserSymbolEntry* entry = UserSymbolOf(*state_, id);
    if (entry == nullptr || state_->legalCharTables.empty() ||
        state_->legalCharTables[state_->legalCharTable].chars.empty())
        return 0;
    const auto& legal = state_->legalCharTables[state_->legalCharTable].legal;
    // The index goes through unsigned char because a plain char may be negative for bytes from 128
    // up and would reach before the table.
    return std::all_of(entry->text.begin(), entry->text.end(),
                       [&](char c) { return legal[static_cast<unsigned char>(c)]; })
               ? 1
               : 0;
}

// Names that differ only in ASCII case are one symbol: declaring it again returns the old id and
// keeps its text. When the table is full the message is reported and 0 comes back, which is not a
// user symbol id. Ids are positions, so entries may only be added at the end.
int Formatter::DeclareSymbol(std::string_view name) {
    name = UntilNul(name);
    auto& symbols = state_->userSymbols;
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        if (equalsIgnoringCase(symbols[i].name, name))
            return kFirstUserSymbol + static_cast<int>(i);
    }
    if (static_cast<int>(symbols.size()) >= kMaxUserSymbols) {
        Report(*state_, formatMessage(8));
        return 0;
    }
    symbols.push_back({.name = std::string(name)});
    return kFirstUserSymbol + static_cast<int>(symbols.size()) - 1;
}

UserSymbolEntry* Formatter::FindUserSymbol(int id) {
    return UserSymbolOf(*state_, id);
}

void Formatter::ReserveSymbolText(UserSymbolEntry& entry, int size) {
    reserveText(entry, size);
}

int Formatter::SetSymbolText(int id, std::string_view text) {
    UserSymbolEntry* entry = UserSymbolOf(*state_, id);
    if (entry == nullptr)
        return 0;
    storeText(*entry, text);
    return 1;
}

// Returns 0 when the target is no user symbol or the source is unknown. Copying a symbol to itself
// succeeds without touching it.
int Formatter::CopySymbol(int source, int target) {
    UserSymbolEntry* targetEntry = UserSymbolOf(*state_, target);
    if (targetEntry == nullptr)
        return 0;
    if (const UserSymbolEntry* entry = UserSymbolOf(*state_, source)) {
        if (source != target)
            storeText(*targetEntry, entry->text);
        return 1;
    }
    const SystemSymbolDefinition* definition = systemSymbol(source);
    if (definition == nullptr)
        return 0;
    switch (definition->kind) {
        // Counts as done, but the target keeps its text.
        case SymbolKind::kLetter:
            return 1;
        case SymbolKind::kNumber:
            // The number is written with the width in force at the time of the copy.
            return SetSymbolText(target, FormatNumber(definition->number(*state_)));
        default: {
            // System texts stand outside the user symbols: no copy is needed.
            std::string_view text = definition->text(*state_);
            // A positive limit cuts the text: with a limit of 8, a text of 12 keeps its first 8
            // characters. Zero or less means no limit.
            if (definition->writtenLength > 0 &&
                text.size() > static_cast<std::size_t>(definition->writtenLength)) {
                text = text.substr(0, static_cast<std::size_t>(definition->writtenLength));
            }
            storeText(*targetEntry, text);
            return 1;
        }
    }
}

int Formatter::SetLegalChars(std::string_view text) {
    CallState& s = *state_;
    text = UntilNul(text);
    auto& tables = s.legalCharTables;
    // Sets used before are found again by their exact text, which saves rebuilding the table. "AB"
    // and "BA" allow the same characters but are kept as two tables.
    auto known =
        std::find_if(tables.begin(), tables.end(),
                     [&](const CallState::LegalCharTable& table) { return table.chars == text; });
    if (known != tables.end()) {
        s.legalCharTable = static_cast<std::size_t>(known - tables.begin());
        return 0;
    }
    constexpr std::size_t kTablesKept = 8;
    // Drops the table added first, even if it was used last. The other tables move down by one,
    // which is harmless because the current index is set to the new last table below.
    if (tables.size() == kTablesKept)
        tables.erase(tables.begin());
    CallState::LegalCharTable& table = tables.emplace_back();
    table.chars.assign(text);
    for (char c : text)
        table.legal[static_cast<unsigned char>(c)] = true;
    s.legalCharTable = tables.size() - 1;
    return 0;
}

// Joins net name, suffix and net number: CLK with number 7 and the suffix "_" gives "CLK_7" at
// number width 1.
int Formatter::MakeLocalSignal(std::string_view suffix) {
    const NetRecord& net = state_->currentNet;
    std::string text(net.name);
    text += UntilNul(suffix);
    text += FormatNumber(net.number);
    SetSymbolText(kLocalSignal, text);
    return 0;
}

// Sets the length to exactly `n`, so it also cuts: "ABCDE" with 3 becomes "ABC", and "AB" with 4
// gets two spaces. A negative `n` empties the text.
int Formatter::PadSymbol(int id, int n) {
    UserSymbolEntry* entry = UserSymbolOf(*state_, id);
    if (entry == nullptr)
        return 0;
    std::size_t length = static_cast<std::size_t>(std::max(n, 0));
    reserveText(*entry, static_cast<int>(length) + 1);
    entry->text.resize(length, ' ');
    return 1;
}

int Formatter::SetSymbolChar(int position, int character, int id) {
    UserSymbolEntry* entry = FindUserSymbol(id);
    if (entry == nullptr)
        return 0;
    // A position equal to the length is let through, since it appends. One further on would leave
    // a gap, so the text stays as it is, yet the result is still 1.
    if (position < 0 || static_cast<std::size_t>(position) > entry->text.size())
        return 1;
    auto at = static_cast<std::size_t>(position);
    char c = static_cast<char>(character);
    if (c == '\0') {
        entry->text.resize(at);  // a NUL ends the text there
    } else if (at == entry->text.size()) {
        // The text grows to `at` + 1 characters, and one more is for the closing NUL.
        ReserveSymbolText(*entry, static_cast<int>(at) + 2);
        entry->text += c;
    } else {
        entry->text[at] = c;
    }
    return 1;
}

// Moves the characters from `from` to `to`, both included, out of the source: 2 to 3 of "ABCDEF"
// puts "CD" in the target and leaves "ABEF".
int Formatter::CutSymbol(int from, int to, int source, int target) {
    UserSymbolEntry* sourceEntry = FindUserSymbol(source);
    UserSymbolEntry* targetEntry = FindUserSymbol(target);
    if (sourceEntry == nullptr || targetEntry == nullptr)
        return 0;
    int length = static_cast<int>(sourceEntry->text.size());
    int first = std::clamp(from, 0, length);
    // The lower bound of -1 keeps the bounds in order for an empty source, where length - 1 is -1,
    // and lets a negative `to` select nothing.
    int last = std::clamp(to, -1, length - 1);
    std::string cut;
    if (last >= first) {
        cut = sourceEntry->text.substr(static_cast<std::size_t>(first),
                                       static_cast<std::size_t>(last - first + 1));
        sourceEntry->text.erase(static_cast<std::size_t>(first),
                                static_cast<std::size_t>(last - first + 1));
    }
    // Stored after the erase, so when source and target are one symbol it ends up holding just the
    // piece cut out. An empty range empties the target.
    SetSymbolText(target, cut);
    return 1;
}

// Only ASCII letters change and the length stays, so no room has to be reserved.
int Formatter::UppercaseSymbol(int id) {
    if (UserSymbolEntry* entry = FindUserSymbol(id)) {
        std::transform(entry->text.begin(), entry->text.end(), entry->text.begin(), upperAscii);
    }
    return 0;
}

int Formatter::NormalizeName(std::string_view mode, int id) {
    UserSymbolEntry* entry = FindUserSymbol(id);
    if (entry == nullptr)
        return 0;
    // Works on a copy because "EDIF" can lengthen the text, and SetSymbolText then reserves the
    // room for it. The mode is matched with its case, and an unknown one leaves the text
    // unchanged.
    std::string text = entry->text;
    if (mode == "EDIF") {
        normalizeEdif(text);
    } else if (mode == "ADF") {
        cutAfterGateName(text, kAdfGates);
    } else if (mode == "MOD") {
        cutAfterGateName(text, kModGates);
    }
    SetSymbolText(id, text);
    return 0;
}

// Cuts up to the last slash of either kind: "C:\lib\a.txt" becomes "a.txt", and a path ending in a
// slash becomes empty. Only without a slash is a drive prefix looked for, so "C:a.txt" also gives
// "a.txt".
int Formatter::StripDirectory(int id) {
    UserSymbolEntry* entry = FindUserSymbol(id);
    if (entry == nullptr)
        return 0;
    std::string text = entry->text;
    std::size_t slash = text.find_last_of("/\\");
    if (slash != std::string::npos) {
        text.erase(0, slash + 1);
    } else if (text.size() >= 2 && text[1] == ':' &&
               ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'))) {
        text.erase(0, 2);
    }
    SetSymbolText(id, text);
    return 0;
}

}  // namespace netfmt

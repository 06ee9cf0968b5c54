/*
 * Turns brace-notation text into keystrokes and keystrokes back into text. parseKeys runs a
 * KeyParser once: its methods call each other down through groups and modifiers, handing the held
 * modifiers on as an argument, while position, depth, strokes and error are shared members. The
 * first error ends the descent, and the strokes read so far are then withheld. In the other
 * direction formatKeys relies on escapeKeys for typed characters and on the name table for the
 * other keys, the same table the parser looks names up in.
 */
#include "keys.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace forms {
namespace {

struct KeyName {
    std::string_view name;
    int keyCode;
};

// The brace names; the first name of a key is the one formatKeys writes.
constexpr KeyName keyNames[] = {
    {.name = "BACKSPACE", .keyCode = KeyBack},
    {.name = "BS", .keyCode = KeyBack},
    {.name = "BKSP", .keyCode = KeyBack},
    {.name = "BREAK", .keyCode = KeyCancel},
    {.name = "CAPSLOCK", .keyCode = KeyCapital},
    {.name = "CLEAR", .keyCode = KeyClear},
    {.name = "DELETE", .keyCode = KeyDelete},
    {.name = "DEL", .keyCode = KeyDelete},
    {.name = "DOWN", .keyCode = KeyDown},
    {.name = "END", .keyCode = KeyEnd},
    {.name = "ENTER", .keyCode = KeyReturn},
    {.name = "ESC", .keyCode = KeyEscape},
    {.name = "HELP", .keyCode = KeyHelp},
    {.name = "HOME", .keyCode = KeyHome},
    {.name = "INSERT", .keyCode = KeyInsert},
    {.name = "INS", .keyCode = KeyInsert},
    {.name = "LEFT", .keyCode = KeyLeft},
    {.name = "NUMLOCK", .keyCode = KeyNumLock},
    {.name = "PGDN", .keyCode = KeyPageDown},
    {.name = "PGUP", .keyCode = KeyPageUp},
    {.name = "PRTSC", .keyCode = KeySnapshot},
    {.name = "RIGHT", .keyCode = KeyRight},
    {.name = "SCROLLLOCK", .keyCode = KeyScrollLock},
    {.name = "TAB", .keyCode = KeyTab},
    {.name = "UP", .keyCode = KeyUp},
    {.name = "F1", .keyCode = KeyF1},
    {.name = "F2", .keyCode = KeyF2},
    {.name = "F3", .keyCode = KeyF3},
    {.name = "F4", .keyCode = KeyF4},
    {.name = "F5", .keyCode = KeyF5},
    {.name = "F6", .keyCode = KeyF6},
    {.name = "F7", .keyCode = KeyF7},
    {.name = "F8", .keyCode = KeyF8},
    {.name = "F9", .keyCode = KeyF9},
    {.name = "F10", .keyCode = KeyF10},
    {.name = "F11", .keyCode = KeyF11},
    {.name = "F12", .keyCode = KeyF12},
    {.name = "F13", .keyCode = KeyF13},
    {.name = "F14", .keyCode = KeyF14},
    {.name = "F15", .keyCode = KeyF15},
    {.name = "F16", .keyCode = KeyF16},
};

// Each character that parseItem treats specially has to be listed here, or text from escapeKeys
// would no longer parse back to itself.
constexpr std::string_view specialCharacters = "+^%~(){}[]";

// The four-iterator std::equal also compares lengths, so "F1" does not match "F10". The casts are
// needed because std::toupper is undefined for negative char values.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) ==
               std::toupper(static_cast<unsigned char>(y));
    });
}

// Zero means "not a modifier", which lets parseItem use the result directly as its condition.
int modifierBit(char c) {
    switch (c) {
        case '+':
            return ShiftShift;
        case '^':
            return ShiftCtrl;
        case '%':
            return ShiftAlt;
        default:
            return 0;
    }
}

// The character keeps its case while the key code does not: 's' and 'S' both give code 83. An
// upper-case letter does not add ShiftShift; only a written "+" does.
KeyStroke characterStroke(char c, int shift) {
    return {.keyCode = keyCodeOfCharacter(c), .character = c, .shift = shift};
}

// Recursive descent over the text; `fail` records the first fault and stops everything.
class KeyParser {
  public:
    // Only a view is kept, so the text must outlive the parser.
    explicit KeyParser(std::string_view text) : text_(text) {}

    // Good for one call: it moves the results out and leaves pos_ where parsing stopped.
    KeyParseResult run() {
        KeyParseResult result;
        parseSequence(ShiftNone, false);
        if (error_) {
            result.error = std::move(error_);
        } else {
            result.strokes = std::move(strokes_);
        }
        return result;
    }

  private:
    bool atEnd() const { return pos_ >= text_.size(); }

    void fail(std::size_t at, std::string what) {
        if (!error_) {
            error_ = KeySyntaxError{.position = at,
                                    .message = what + " at offset " + std::to_string(at)};
        }
    }

    // Items up to the end of the text, or up to the ")" that closes the group being read.
    void parseSequence(int shift, bool inGroup) {
        // Each parseItem call either moves pos_ forward or sets error_, so the loop ends. Testing
        // error_ here also stops the enclosing sequences as the recursion unwinds.
        while (!atEnd() && !error_) {
            // Inside a group the ")" is left unread, because parseGroup steps over it.
            if (text_[pos_] == ')') {
                if (inGroup) {
                    return;
                }
                fail(pos_, "\")\" without a group to close");
                return;
            }
            parseItem(shift);
        }
        if (inGroup && !error_) {
            // The fault is placed at the end of the text, not at the "(": "%(ab" reports offset 4.
            fail(text_.size(), "group not closed by \")\"");
        }
    }

    void parseItem(int shift) {
        const std::size_t start = pos_;
        const char c = text_[pos_];
        if (int bit = modifierBit(c)) {
            ++pos_;
            // A ")" has to be caught here, since parseItem has no case for it and would type it as
            // a character. In "%(a^)" the error points at the "^", offset 3.
            if (atEnd() || text_[pos_] == ')') {
                fail(start, std::string("\"") + c + "\" with no key to hold down");
                return;
            }
            if (!nestDeeper(start))
                return;
            // A modifier covers exactly one item, which may be a group or a further modifier. In
            // "%(FO)x" both F and O get Alt and x does not; in "^+a" the bits 2 and 1 combine to
            // 3.
            parseItem(shift | bit);
            --depth_;
            return;
        }
        switch (c) {
            case '~':
                ++pos_;
                // With character 0 this stroke types no text, and formatKeys writes it as {ENTER}.
                strokes_.push_back({.keyCode = KeyReturn, .character = 0, .shift = shift});
                return;
            case '(':
                parseGroup(shift);
                return;
            case '{':
                parseBrace(shift);
                return;
            case '}':
                fail(start, "\"}\" without a \"{\" to close");
                return;
            case '\0':
                fail(start, "a NUL character cannot be typed");
                return;
            default:
                ++pos_;
                strokes_.push_back(characterStroke(c, shift));
        }
    }

    // Counts one more level of groups and modifiers; false, with the error, past the limit.
    bool nestDeeper(std::size_t at) {
        // The test comes before the increment, so 100 levels pass and the 101st fails. On failure
        // depth_ is unchanged, which is why callers return without decrementing it.
        if (depth_ == maximumKeyNesting) {
            fail(at, "groups and modifiers nested more than " + std::to_string(maximumKeyNesting) +
                         " deep");
            return false;
        }
        ++depth_;
        return true;
    }

    void parseGroup(int shift) {
        if (!nestDeeper(pos_))
            return;
        const std::size_t open = pos_++;
        const std::size_t before = strokes_.size();
        parseSequence(shift, true);
        --depth_;
        // After an error pos_ need not be at a ")", so it must not be stepped over.
        if (error_) {
            return;
        }
        ++pos_;  // the ")"
        // A group may rightly yield no strokes, as in "({ESC 0})". The position check tells that
        // from a literal "()", where pos_ is just two past the start.
        if (strokes_.size() == before && pos_ == open + 2) {
            fail(open, "empty group \"()\"");
        }
    }

    void parseBrace(int shift) {
        const std::size_t open = pos_;
        // "{}}" names the closing brace itself, so the search for the end starts after it.
        const bool namesClosingBrace = open + 1 < text_.size() && text_[open + 1] == '}';
        // For "{}}" the search starts at the third character and finds the real end. For "{}" it
        // finds nothing, so that text is reported as not closed.
        const std::size_t close = text_.find('}', open + (namesClosingBrace ? 2 : 1));
        if (close == std::string_view::npos) {
            fail(open, "\"{\" not closed by \"}\"");
            return;
        }
        const std::string_view content = text_.substr(open + 1, close - open - 1);
        std::string_view name = content;
        std::string_view count;
        if (namesClosingBrace) {
            name = content.substr(0, 1);
            count = content.substr(1);
            if (!count.empty() && count.front() != ' ') {
                fail(open, "unknown key name {" + std::string(content) + "}");
                return;
            }
        } else if (content.size() > 1) {
            // Splitting at the last space, but not at a leading one, allows the space itself to be
            // repeated: "{  2}" gives the name " " and the count " 2".
            const std::size_t space = content.rfind(' ');
            if (space != std::string_view::npos && space > 0) {
                name = content.substr(0, space);
                count = content.substr(space);
            }
        }
        if (name.empty()) {
            fail(open, "empty braces \"{}\"");
            return;
        }
        int repeat = 1;
        if (!count.empty()) {
            count.remove_prefix(1);  // the space before the count
            // from_chars accepts a minus sign and stops at the first non-digit, hence the checks
            // on sign and end. A number too large for int sets status, so it is called invalid
            // rather than above the limit.
            auto [end, status] = std::from_chars(count.data(), count.data() + count.size(), repeat);
            if (count.empty() || status != std::errc() || end != count.data() + count.size() ||
                repeat < 0) {
                fail(open, "invalid repeat count in {" + std::string(content) + "}");
                return;
            }
            if (repeat > maximumKeyRepeat) {
                fail(open, "repeat count above " + std::to_string(maximumKeyRepeat) + " in {" +
                               std::string(content) + "}");
                return;
            }
        }
        KeyStroke stroke;
        // A stroke with character 0 means "types nothing", so NUL cannot be represented as a typed
        // character.
        if (name.size() == 1 && name.front() == '\0') {
            fail(open, "a NUL character cannot be typed");
            return;
        }
        // Single characters are taken literally before names are looked up, so "{~}" is a tilde
        // and not Enter.
        if (name.size() == 1) {
            stroke = characterStroke(name.front(), shift);
        } else if (auto code = keyCodeOfName(name)) {
            stroke = {.keyCode = *code, .character = 0, .shift = shift};
        } else {
            fail(open, "unknown key name {" + std::string(name) + "}");
            return;
        }
        // The count is between 0 and 1000 here; 0 adds no stroke, so "{ESC 0}x" is just x.
        strokes_.insert(strokes_.end(), static_cast<std::size_t>(repeat), stroke);
        pos_ = close + 1;
    }

    std::string_view text_;
    int depth_ = 0;  // groups and modifiers open around the current item
    std::size_t pos_ = 0;
    std::vector<KeyStroke> strokes_;
    std::optional<KeySyntaxError> error_;
};

// Returns the first match in table order, so KeyBack gives BACKSPACE and not BS. A code without a
// name, such as KeyPause, gives an empty view.
std::string_view nameOfKeyCode(int keyCode) {
    for (const KeyName& entry : keyNames) {
        if (entry.keyCode == keyCode) {
            return entry.name;
        }
    }
    return {};
}

}  // namespace

int keyCodeOfCharacter(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalpha(u)) {
        return std::toupper(u);
    }
    if (std::isdigit(u) || c == ' ') {
        return u;
    }
    switch (c) {
        case '\t':
            return KeyTab;
        case '\r':
        case '\n':
            return KeyReturn;
        case '\b':
            return KeyBack;
        default:
            return KeyNone;
    }
}

std::optional<int> keyCodeOfName(std::string_view name) {
    for (const KeyName& entry : keyNames) {
        if (equalsIgnoringCase(entry.name, name)) {
            return entry.keyCode;
        }
    }
    return std::nullopt;
}

KeyParseResult parseKeys(std::string_view text) {
    return KeyParser(text).run();
}

std::string escapeKeys(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (specialCharacters.find(c) != std::string_view::npos) {
            out += '{';
            out += c;
            out += '}';
        } else {
            out += c;
        }
    }
    return out;
}

std::string typedText(std::span<const KeyStroke> strokes) {
    std::string out;
    for (const KeyStroke& stroke : strokes) {
        if (stroke.character != 0) {
            out += stroke.character;
        }
    }
    return out;
}

std::string formatKeys(std::span<const KeyStroke> strokes) {
    std::string out;
    for (const KeyStroke& stroke : strokes) {
        // Modifiers are written in this fixed order and repeated for each stroke, so "^+a" becomes
        // "+^a" and "%(FO)" becomes "%F%O".
        if (stroke.shift & ShiftShift) {
            out += '+';
        }
        if (stroke.shift & ShiftCtrl) {
            out += '^';
        }
        if (stroke.shift & ShiftAlt) {
            out += '%';
        }
        if (stroke.character != 0) {
            out += escapeKeys(std::string_view(&stroke.character, 1));
        } else if (std::string_view name = nameOfKeyCode(stroke.keyCode); !name.empty()) {
            out += '{';
            out += name;
            out += '}';
        } else {
            out += "{?}";  // not a stroke the notation can write
        }
    }
    return out;
}

}  // namespace forms

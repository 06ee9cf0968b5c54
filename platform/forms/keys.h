#pragma once
// Key codes and keystrokes in brace notation.
//
// Brace notation is how the program writes keystrokes that it sends to another window:
//   - every character stands for itself ("abc" types a, b, c);
//   - "~" is the Enter key;
//   - "+", "^" and "%" hold Shift, Ctrl and Alt down for the next key, or for every key of the
//     parenthesised group that follows ("%(FO)" is Alt+F, Alt+O); they combine ("^+a");
//   - a name in braces is one key, without regard to case ("{ESC}", "{Enter}", "{Right}", "{F1}");
//   - a character in braces is that character typed literally ("{~}", "{+}", "{{}", "{}}");
//   - a count after the name repeats the key ("{ESC 6}" is Escape six times, "{a 3}" is "aaa").
// Brackets have no meaning of their own but, as in the notation this one follows, are written in
// braces by the escaper; a bare "[" or "]" is still accepted and typed. A NUL character cannot be
// typed and makes the text invalid.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

// Virtual key codes, as key events carry them (KeyDown and KeyUp) and as keystrokes name them.
// Letters and digits use their upper-case character codes ('A' is 65, '0' is 48).
enum KeyCode : int {
    KeyNone = 0,
    KeyCancel = 3,  // Break
    KeyBack = 8,
    KeyTab = 9,
    KeyClear = 12,
    KeyReturn = 13,
    KeyShift = 16,
    KeyControl = 17,
    KeyMenu = 18,  // Alt
    KeyPause = 19,
    KeyCapital = 20,  // Caps Lock
    KeyEscape = 27,
    KeySpace = 32,
    KeyPageUp = 33,
    KeyPageDown = 34,
    KeyEnd = 35,
    KeyHome = 36,
    KeyLeft = 37,
    KeyUp = 38,
    KeyRight = 39,
    KeyDown = 40,
    KeySnapshot = 44,  // Print Screen
    KeyInsert = 45,
    KeyDelete = 46,
    KeyHelp = 47,
    KeyF1 = 112,
    KeyF2 = 113,
    KeyF3 = 114,
    KeyF4 = 115,
    KeyF5 = 116,
    KeyF6 = 117,
    KeyF7 = 118,
    KeyF8 = 119,
    KeyF9 = 120,
    KeyF10 = 121,
    KeyF11 = 122,
    KeyF12 = 123,
    KeyF13 = 124,
    KeyF14 = 125,
    KeyF15 = 126,
    KeyF16 = 127,
    KeyNumLock = 144,
    KeyScrollLock = 145,
};

// The Shift argument of key and mouse events: a bit set of the modifier keys held.
enum ShiftMask : int {
    ShiftNone = 0,
    ShiftShift = 1,
    ShiftCtrl = 2,
    ShiftAlt = 4,
};

// One key pressed and released, with the modifiers held around it.
struct KeyStroke {
    int keyCode = KeyNone;  // the key pressed; for a typed character the key that types it, or 0
    char character = 0;     // the character typed; 0 for keys that type none ({ESC}, {F1}, ~)
    int shift = ShiftNone;  // ShiftMask bits held down for this key

    bool operator==(const KeyStroke&) const = default;
};

// The key code of the key that types `c` on a plain keyboard: letters and digits their upper-case
// codes, space, Tab, Enter ('\r' and '\n') and Backspace theirs; 0 for every other character.
int keyCodeOfCharacter(char c);

// The key that a brace name such as "ESC", "Enter" or "F1" stands for (case ignored); nullopt
// when the name is not one of the notation's names.
std::optional<int> keyCodeOfName(std::string_view name);

// Where and why a keystroke text is not valid brace notation.
struct KeySyntaxError {
    std::size_t position = 0;  // offset in the text where the fault was found
    std::string message;       // e.g. "unknown key name {ESCAPE} at offset 0"
};

struct KeyParseResult {
    std::vector<KeyStroke> strokes;       // empty when `error` is set
    std::optional<KeySyntaxError> error;  // set when the text is not valid brace notation

    bool ok() const { return !error.has_value(); }
};

// The largest repeat count a brace accepts; a larger one is an error rather than a flood.
inline constexpr int maximumKeyRepeat = 1000;
// How deep groups and held modifiers may nest; deeper is an error rather than a parse that
// runs out of stack.
inline constexpr int maximumKeyNesting = 100;

// Reads `text` as brace notation. Never throws; an invalid text gives an error and no strokes.
KeyParseResult parseKeys(std::string_view text);

// Brace notation that types `text` literally: each character that the notation treats specially
// ("+ ^ % ~ ( ) { } [ ]") is written in braces, every other character is kept. (A text with a
// NUL character stays invalid: nothing types it.)
std::string escapeKeys(std::string_view text);

// The characters that `strokes` type, in order; strokes that type none are skipped.
std::string typedText(std::span<const KeyStroke> strokes);

// A readable brace-notation form of strokes, one token per stroke ("^{ESC}", "%s", "{ENTER}"),
// for records and test messages; parsing it gives the same strokes back.
std::string formatKeys(std::span<const KeyStroke> strokes);

}  // namespace forms

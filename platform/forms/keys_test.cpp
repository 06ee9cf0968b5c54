/*
 * Checks the brace notation in both directions. Two tables drive parameterised tests: valid texts
 * are parsed, formatted and parsed again, and invalid ones must give an error at a set offset and
 * no strokes. Separate tests cover exact key codes, the nesting limit, the escaper and the lookup
 * of names. The valid cases lean on formatKeys to show what was parsed, so a fault there can fail
 * them even when the parser is right.
 */
#include "keys.h"

#include <gtest/gtest.h>

namespace forms {
namespace {

struct GrammarCase {
    const char* text;
    const char* strokes;  // formatKeys of the parsed strokes
    const char* typed;    // the characters they type
};

// Every case parses; `strokes` is the canonical form, which must parse to the same strokes.
const GrammarCase grammarCases[] = {
    {.text = "abc", .strokes = "abc", .typed = "abc"},
    {.text = "~", .strokes = "{ENTER}", .typed = ""},
    {.text = "{~}", .strokes = "{~}", .typed = "~"},
    {.text = "{Enter}", .strokes = "{ENTER}", .typed = ""},
    {.text = "{enter}{right}{Esc}", .strokes = "{ENTER}{RIGHT}{ESC}", .typed = ""},
    {.text = "{ESC 6}", .strokes = "{ESC}{ESC}{ESC}{ESC}{ESC}{ESC}", .typed = ""},
    {.text = "{a 3}", .strokes = "aaa", .typed = "aaa"},
    {.text = "{ESC 0}x", .strokes = "x", .typed = "x"},
    {.text = "^{ESC}%S", .strokes = "^{ESC}%S", .typed = "S"},
    {.text = "{ESC 6}%(O)P{Right}",
     .strokes = "{ESC}{ESC}{ESC}{ESC}{ESC}{ESC}%OP{RIGHT}",
     .typed = "OP"},
    {.text = "{ESC 6}%FCN{ESC}",
     .strokes = "{ESC}{ESC}{ESC}{ESC}{ESC}{ESC}%FCN{ESC}",
     .typed = "FCN"},
    {.text = "%(FO)x", .strokes = "%F%Ox", .typed = "FOx"},
    {.text = "+(ab)", .strokes = "+a+b", .typed = "ab"},
    {.text = "^+a", .strokes = "+^a", .typed = "a"},
    {.text = "%(^(x)y)", .strokes = "^%x%y", .typed = "xy"},
    {.text = "(ab)", .strokes = "ab", .typed = "ab"},
    {.text = "^~", .strokes = "^{ENTER}", .typed = ""},
    {.text = "+{TAB 2}", .strokes = "+{TAB}+{TAB}", .typed = ""},
    {.text = "{{}{}}{(}{)}{+}{^}{%}{[}{]}",
     .strokes = "{{}{}}{(}{)}{+}{^}{%}{[}{]}",
     .typed = "{}()+^%[]"},
    {.text = "{} 2}", .strokes = "{}}{}}", .typed = "}}"},
    {.text = "{  2}", .strokes = "  ", .typed = "  "},
    {.text = "{ }", .strokes = " ", .typed = " "},
    {.text = "[x]", .strokes = "{[}x{]}", .typed = "[x]"},
    {.text = "{F1}{f12}{F16}", .strokes = "{F1}{F12}{F16}", .typed = ""},
    {.text = "{BS}{BKSP}{DEL}{INS}",
     .strokes = "{BACKSPACE}{BACKSPACE}{DELETE}{INSERT}",
     .typed = ""},
    {.text = "C:\\WORK\\______.___",
     .strokes = "C:\\WORK\\______.___",
     .typed = "C:\\WORK\\______.___"},
    {.text = "", .strokes = "", .typed = ""},
};

// GoogleTest finds this overload by argument-dependent lookup and shows the text of a failing case
// instead of its raw bytes.
void PrintTo(const GrammarCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class BraceGrammar : public testing::TestWithParam<GrammarCase> {};

TEST_P(BraceGrammar, ParsesToTheExpectedStrokesAndBackFromTheirCanonicalForm) {
    const GrammarCase& c = GetParam();
    const KeyParseResult parsed = parseKeys(c.text);
    // ASSERT stops the test here because the lines below need the strokes. The message is built
    // only on failure, when error holds a value.
    ASSERT_TRUE(parsed.ok()) << c.text << ": " << parsed.error->message;
    EXPECT_EQ(formatKeys(parsed.strokes), c.strokes) << c.text;
    EXPECT_EQ(typedText(parsed.strokes), c.typed) << c.text;

    const KeyParseResult again = parseKeys(c.strokes);
    ASSERT_TRUE(again.ok()) << c.strokes;
    // Strokes are compared rather than texts, because the canonical form may be spelled
    // differently: "^+a" formats as "+^a".
    EXPECT_EQ(again.strokes, parsed.strokes) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Cases, BraceGrammar, testing::ValuesIn(grammarCases));

// This plain test runs under the suite name BraceGrammar, while the parameterised ones run under
// Cases/BraceGrammar, so the shared name does not mix their fixtures.
TEST(BraceGrammar, GivesKeyCodesAndModifiersOfEachStroke) {
    // The space is a keystroke and not a separator, and "%" reaches only the "s": the "1" after it
    // has no modifier.
    const KeyParseResult parsed = parseKeys("^{ESC}%s1 ~");
    ASSERT_TRUE(parsed.ok());
    const std::vector<KeyStroke> expected = {
        {.keyCode = KeyEscape, .character = 0, .shift = ShiftCtrl},
        {.keyCode = 'S', .character = 's', .shift = ShiftAlt},
        {.keyCode = '1', .character = '1', .shift = ShiftNone},
        {.keyCode = KeySpace, .character = ' ', .shift = ShiftNone},
        {.keyCode = KeyReturn, .character = 0, .shift = ShiftNone},
    };
    EXPECT_EQ(parsed.strokes, expected);
}

struct ErrorCase {
    // A view carries its own length, which the NUL case needs: a plain C string would end at "ab"
    // and parse without error.
    std::string_view text;
    std::size_t position;
    const char* words;  // a part of the message that says what is wrong
};

const ErrorCase errorCases[] = {
    {.text = "{ESC", .position = 0, .words = "not closed"},
    {.text = "ab{", .position = 2, .words = "not closed"},
    {.text = "{}", .position = 0, .words = "not closed"},
    {.text = "x}", .position = 1, .words = "without a \"{\""},
    {.text = "{NOSUCHKEY}", .position = 0, .words = "unknown key name {NOSUCHKEY}"},
    {.text = "{ESC x}", .position = 0, .words = "invalid repeat count in {ESC x}"},
    {.text = "{ESC -1}", .position = 0, .words = "invalid repeat count"},
    {.text = "{ESC 99999}", .position = 0, .words = "repeat count above 1000"},
    {.text = "{ESC 99999999999999999999}", .position = 0, .words = "invalid repeat count"},
    {.text = "{}x}", .position = 0, .words = "unknown key name"},
    {.text = "%", .position = 0, .words = "no key to hold down"},
    {.text = "ab^", .position = 2, .words = "no key to hold down"},
    {.text = "%(a^)", .position = 3, .words = "no key to hold down"},
    {.text = "%(ab", .position = 4, .words = "group not closed"},
    {.text = "a)", .position = 1, .words = "without a group"},
    {.text = "%()", .position = 1, .words = "empty group"},
    {.text = "()", .position = 0, .words = "empty group"},
    {.text = std::string_view("ab\0c", 4), .position = 2, .words = "NUL"},
};

TEST(BraceNesting, DeepGroupsAndModifiersAreAnErrorNotAStackOverflow) {
    const std::string deepGroups = std::string(5000, '(') + "a" + std::string(5000, ')');
    // Each "+" recurses in the parser just as a "(" does, so modifiers need the same limit as
    // groups.
    const std::string deepModifiers = std::string(5000, '+') + "a";
    for (const std::string& text : {deepGroups, deepModifiers}) {
        const KeyParseResult parsed = parseKeys(text);
        ASSERT_FALSE(parsed.ok());
        // Each level takes one character, so levels 1 to 100 sit at offsets 0 to 99 and the first
        // one refused is at offset 100.
        EXPECT_EQ(parsed.error->position, static_cast<std::size_t>(maximumKeyNesting));
        EXPECT_NE(parsed.error->message.find("nested more than 100 deep"), std::string::npos)
            << parsed.error->message;
    }
    // As deep as allowed still parses.
    const std::string deepest =
        std::string(maximumKeyNesting, '(') + "a" + std::string(maximumKeyNesting, ')');
    // Exactly 100 levels must pass; together with the failure above this pins the limit to the
    // exact level.
    EXPECT_TRUE(parseKeys(deepest).ok());
    EXPECT_TRUE(parseKeys(std::string(maximumKeyNesting, '^') + "a").ok());
}

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class BraceErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(BraceErrors, ReportWhereAndWhatAndGiveNoStrokes) {
    const ErrorCase& c = GetParam();
    const KeyParseResult parsed = parseKeys(c.text);
    ASSERT_FALSE(parsed.ok()) << c.text;
    // Cases such as "ab{" have already read two strokes when the fault is found, and these must
    // not reach the caller.
    EXPECT_TRUE(parsed.strokes.empty());
    EXPECT_EQ(parsed.error->position, c.position) << c.text << ": " << parsed.error->message;
    EXPECT_NE(parsed.error->message.find(c.words), std::string::npos)
        << c.text << ": " << parsed.error->message;
}

INSTANTIATE_TEST_SUITE_P(Cases, BraceErrors, testing::ValuesIn(errorCases));

TEST(KeyEscaper, MakesEveryTextTypeItselfLiterally) {
    std::string everyByte;
    // The loop starts at 1 because NUL cannot be typed, and because c_str() below would end the
    // text there. The counter is an int since a char could not reach 256.
    for (int c = 1; c < 256; ++c) {
        everyByte += static_cast<char>(c);
    }
    const char* texts[] = {"C:\\SKEMRA\\TUTORIAL",
                           "C:\\MY~1\\A+B^C%D",
                           "{ESC 6}",
                           "%(O)",
                           "}{",
                           "(((",
                           "[]",
                           "~~",
                           " ",
                           everyByte.c_str()};
    for (std::string_view text : texts) {
        const std::string escaped = escapeKeys(text);
        const KeyParseResult parsed = parseKeys(escaped);
        ASSERT_TRUE(parsed.ok()) << escaped << ": " << parsed.error->message;
        EXPECT_EQ(typedText(parsed.strokes), text);
        // typedText skips strokes that type nothing, so comparing the text alone would miss an
        // added key such as Escape. One stroke for each character rules that out.
        ASSERT_EQ(parsed.strokes.size(), text.size());
        for (const KeyStroke& stroke : parsed.strokes) {
            // A "+", "^" or "%" left unescaped before another character would show up here as a
            // held modifier.
            EXPECT_EQ(stroke.shift, ShiftNone) << escaped;
        }
    }
    EXPECT_EQ(escapeKeys("C:\\MY~1"), "C:\\MY{~}1");
    EXPECT_EQ(escapeKeys("plain"), "plain");
}

TEST(KeyNames, MatchWithoutRegardToCase) {
    EXPECT_EQ(keyCodeOfName("Esc"), KeyEscape);
    EXPECT_EQ(keyCodeOfName("pgdn"), KeyPageDown);
    EXPECT_EQ(keyCodeOfName("F10"), KeyF10);
    // F16 is the last function key in the table, so F17 is the first number without a name.
    EXPECT_EQ(keyCodeOfName("F17"), std::nullopt);
    EXPECT_EQ(keyCodeOfName(""), std::nullopt);
}

}  // namespace
}  // namespace forms

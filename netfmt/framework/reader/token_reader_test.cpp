// The lexical rules of the intermediate netlist's tokens.

#include "token_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace netfmt {
namespace {

// Runs short texts through a TokenReader and compares the complete token list with the expected
// one. tokensOf drives the reader until NextToken stops returning 1, and both the table of named
// cases and the single tests go through it. A table row reaches NextTokenTest as its parameter,
// while the later tests build texts too long to spell out.
std::vector<std::string> tokensOf(std::string_view text) {
    TokenReader reader(text);
    std::vector<std::string> tokens;
    std::string token;
    while (reader.NextToken(token) == 1)
        tokens.push_back(token);
    return tokens;
}

struct TokenCase {
    const char* name;
    std::string text;
    std::vector<std::string> tokens;
};
// GoogleTest finds this by the type of its argument and prints a failing row by name instead of
// dumping its bytes.
void PrintTo(const TokenCase& value, std::ostream* out) {
    *out << value.name;
}

class NextTokenTest : public ::testing::TestWithParam<TokenCase> {};

TEST_P(NextTokenTest, SplitsAsTheRulesSay) {
    EXPECT_EQ(tokensOf(GetParam().text), GetParam().tokens);
}

const TokenCase kTokenCases[] = {
    {.name = "Empty", .text = "", .tokens = {}},
    {.name = "OnlySeparators", .text = " \t\n \n", .tokens = {}},
    {.name = "Parentheses", .text = "(()", .tokens = {"(", "(", ")"}},
    {.name = "BareWords", .text = "pcb  abc\tdef\nghi", .tokens = {"pcb", "abc", "def", "ghi"}},
    {.name = "CloseEndsWordAndStays", .text = "(net GND)", .tokens = {"(", "net", "GND", ")"}},
    {.name = "OpenInsideWordIsItsLast", .text = "ab(cd", .tokens = {"ab(", "cd"}},
    {.name = "BackslashTakesNext", .text = "a\\ b\\)c\\\\", .tokens = {"a b)c\\"}},
    {.name = "BackslashQuote", .text = "\\\"x", .tokens = {"\"x"}},
    {.name = "Quoted", .text = "\"a (b) c\" d", .tokens = {"a (b) c", "d"}},
    {.name = "QuoteInsideWordEndsToken", .text = "ab\"c d\"ef", .tokens = {"abc d", "ef"}},
    {.name = "EmptyQuoted", .text = "\"\" x", .tokens = {"", "x"}},
    {.name = "QuotedBackslash", .text = "\"a\\\"b\"", .tokens = {"a\"b"}},
    {.name = "UnclosedQuoteTakesRestOfLine",
     .text = "\"abc def\nnext",
     .tokens = {"abc def\n", "next"}},
    {.name = "QuotedParenthesisIsToken", .text = "\"(\"", .tokens = {"("}},
    {.name = "CarriageReturnBeforeLineFeedDropped", .text = "a\r\nb\r\n", .tokens = {"a", "b"}},
    {.name = "LoneCarriageReturnStays", .text = "a\rb", .tokens = {"a\rb"}},
    {.name = "QuotedLineEndFromCrLf", .text = "\"a\r\nb\"", .tokens = {"a\n", "b"}},
    {.name = "NulEndsTheLine", .text = std::string("ab\0cd\nef", 8), .tokens = {"ab", "ef"}},
    {.name = "WordAtEndOfFile", .text = "(pcb", .tokens = {"(", "pcb"}},
};

// The row name becomes part of the test name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Lexical, NextTokenTest, ::testing::ValuesIn(kTokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NextTokenLines, LongLineIsReadInPiecesOf1023) {
    // A word that crosses the 1023rd character is split there.
    std::string text(1020, ' ');
    // 1020 spaces and "abc" fill the 1023 characters of the first piece, so "def" opens the second
    // one.
    text += "abcdef";
    auto tokens = tokensOf(text);
    EXPECT_EQ(tokens, (std::vector<std::string>{"abc", "def"}));
}

TEST(NextTokenLines, TokensLongerThan255Grow) {
    // Word, space and "y" make 602 characters, which fit in one piece, so no piece end can split
    // the word.
    std::string word(600, 'x');
    EXPECT_EQ(tokensOf(word + " y"), (std::vector<std::string>{word, "y"}));
}

TEST(NextTokenLines, CrLfSplitAcrossReadChunksIsStillOneLineEnd) {
    // The reader takes the file in chunks of 256 KiB: a CR LF on the boundary stays one line
    // end.
    std::string text(256 * 1024 - 1, ' ');
    // The 262143 spaces make the carriage return the last byte of the first chunk and the line
    // feed the first byte of the second.
    text += "\r\n\"q";
    auto tokens = tokensOf(text);
    EXPECT_EQ(tokens, (std::vector<std::string>{"q"}));
}

}  // namespace
}  // namespace netfmt

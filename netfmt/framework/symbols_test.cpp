// System and user symbols: reading, declaring, copying and editing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "netfmt_framework.h"
#include "test_support.h"

namespace netfmt {
namespace {

// Fixture that loads the test design into a formatter of its own. GoogleTest builds a new object
// for each test, so the user symbols, the number width and the selected part start afresh, and the
// tests can count on fixed ids such as 102.
class SymbolsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp skips the test body, so no test runs on a design that was not
        // read.
        ASSERT_EQ(formatter.ReadIntermediateNetlistText(testing::testData("design.KNL")), 1);
    }

    // Declares S1, S2 and so on. The counter keeps the names apart, since declaring a known name
    // gives back its old id and the new text would overwrite an earlier symbol. Each call uses up
    // one of the 38 free ids.
    int symbolWith(std::string_view text) {
        int id = formatter.DeclareSymbol("S" + std::to_string(++declared));
        formatter.SetSymbolText(id, text);
        return id;
    }
    // Needs the id of a declared user symbol: FindUserSymbol gives nullptr for others, and the
    // result is dereferenced unchecked. The text is returned as a copy, so later edits don't
    // change it.
    std::string textOf(int id) { return formatter.FindUserSymbol(id)->text; }

    // The reference is passed through a user symbol, so a call also takes an id: after the first
    // selectPart the next symbolWith gives 103. The ASSERT leaves this helper but not the test
    // that called it.
    void selectPart(std::string_view reference) {
        ASSERT_EQ(formatter.SelectPartByRef(symbolWith(reference)), 1);
    }

    // Declared before the formatter, whose callback appends here. Members are built in order of
    // declaration and destroyed in reverse, so the vector is there for the formatter's whole life.
    std::vector<std::string> messages;
    // The first argument comes back as system symbol 34, the design path, which the tests below
    // read with its 13 characters.
    Formatter formatter{"C:\\WORK\\BOARD", "", "NVSWITCHES ",
                        [this](const char* text) { messages.emplace_back(text); }};
    int declared = 0;
};

TEST_F(SymbolsTest, DeclaringComparesNamesWithoutCase) {
    int netName = formatter.DeclareSymbol("NetName");
    // User ids start at 100, and the two predeclared symbols, kExitType and kLocalSignal, take the
    // first two places. The first new name therefore gets 102.
    EXPECT_EQ(netName, 102);
    EXPECT_EQ(formatter.DeclareSymbol("NETNAME"), netName);
    EXPECT_EQ(formatter.DeclareSymbol("exittype"), kExitType);
    EXPECT_EQ(formatter.DeclareSymbol("LOCALSIGNAL"), kLocalSignal);
    EXPECT_EQ(formatter.FindUserSymbol(netName)->text, "");
}

TEST_F(SymbolsTest, FortyUserSymbolsAtMost) {
    // 38 new names and the two predeclared ones make 40; the last gets 102 + 37 = 139.
    for (int i = 0; i < 38; ++i)
        EXPECT_EQ(formatter.DeclareSymbol("N" + std::to_string(i)), 102 + i);
    EXPECT_TRUE(messages.empty());
    // The failed declaration returns 0 and sends exactly one message. The check before it shows
    // that filling the table to its limit sends none.
    EXPECT_EQ(formatter.DeclareSymbol("OneTooMany"), 0);
    EXPECT_EQ(messages, (std::vector<std::string>{"[FMT0008] Too many user-defined symbols"}));
    EXPECT_EQ(formatter.DeclareSymbol("N5"), 107);  // a known name still gives its id
    // Id 0 is the net name: edits through it do nothing.
    EXPECT_EQ(formatter.SetSymbolText(0, "x"), 0);
}

TEST_F(SymbolsTest, LengthsByKind) {
    selectPart("U1");
    struct Case {
        int id;
        int length;
    };
    // Numbers count with the width in force, 4 as no test code has set another, and letters count
    // 1 even when their value is 0, as for id 38. Id 11 counts its full 13 characters, not the 8
    // that are copied. The zeros lie at the edges: 41 is just past the system table, 99 just below
    // the user ids, and 139 a user id that is not declared yet.
    const Case cases[] = {
        {.id = 10, .length = 4},  {.id = 24, .length = 1},  {.id = 38, .length = 1},
        {.id = 3, .length = 2},   {.id = 11, .length = 13}, {.id = 28, .length = 10},
        {.id = 34, .length = 13}, {.id = 41, .length = 0},  {.id = -1, .length = 0},
        {.id = 99, .length = 0},  {.id = 139, .length = 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatter.SymbolLength(c.id), c.length) << c.id;
}

TEST_F(SymbolsTest, SystemValues) {
    selectPart("U1");
    EXPECT_EQ(formatter.SystemText(3), "U1");
    EXPECT_EQ(formatter.SystemText(8), "DIP14");  // the footprint template {PKG}
    // SystemText gives the whole timestamp; the cut to 8 characters applies when it is copied or
    // written.
    EXPECT_EQ(formatter.SystemText(11), "0123456789ABC");
    EXPECT_EQ(formatter.SystemText(34), "C:\\WORK\\BOARD");
    // A letter symbol gives its character code, here 65 for 'A'.
    EXPECT_EQ(formatter.SystemNumber(24), 65);
    EXPECT_EQ(formatter.SystemNumber(23), 1);
    EXPECT_EQ(formatter.SystemNumber(35), 3);  // PartCursor, just past U1
    EXPECT_EQ(formatter.SystemNumber(3), 0);   // a text symbol has no number
    EXPECT_EQ(formatter.SymbolNumber(kExitType), 0);
    EXPECT_EQ(formatter.SystemText(10), "");  // a number symbol has no text
    // Part symbols are read from the current part at the time of the call, so selecting another
    // part changes what the same ids return.
    selectPart("R2");
    EXPECT_EQ(formatter.SystemText(12), "first");
    EXPECT_EQ(formatter.SystemText(13), "");
}

TEST_F(SymbolsTest, CopyingFromEachKind) {
    selectPart("U1");
    // Starts with a text of its own so that a copy that does nothing could be told from one that
    // empties the target.
    int target = symbolWith("old");
    EXPECT_EQ(formatter.CopySymbol(11, target), 1);
    EXPECT_EQ(textOf(target), "01234567");  // the timestamp is copied cut to 8
    // Numbers are copied as text, filled with leading zeros to the set width: 1 at width 5 becomes
    // 00001.
    formatter.SetNumberWidth(5);
    EXPECT_EQ(formatter.CopySymbol(23, target), 1);
    EXPECT_EQ(textOf(target), "00001");
    // The call still returns 1, so the result alone does not tell whether the target changed.
    EXPECT_EQ(formatter.CopySymbol(24, target), 1);  // a letter copies nothing
    EXPECT_EQ(textOf(target), "00001");
    EXPECT_EQ(formatter.CopySymbol(28, target), 1);
    EXPECT_EQ(textOf(target), "Test Board");
    int other = symbolWith("user text");
    EXPECT_EQ(formatter.CopySymbol(other, target), 1);
    EXPECT_EQ(textOf(target), "user text");
    // Source and target may be the same symbol. The last check of the test shows that the text
    // outlives this, as well as the two refused copies.
    EXPECT_EQ(formatter.CopySymbol(target, target), 1);
    EXPECT_EQ(formatter.CopySymbol(3, 7), 0);        // target is no user symbol
    EXPECT_EQ(formatter.CopySymbol(55, target), 0);  // source is invalid
    EXPECT_EQ(textOf(target), "user text");
}

TEST_F(SymbolsTest, Comparing) {
    selectPart("U1");
    int abc = symbolWith("ABC");
    int u = symbolWith("U");
    // The first differing character decides: 'A' (65) is below 'U' (85). With the arguments
    // swapped the sign flips.
    EXPECT_EQ(formatter.CompareSymbols(abc, 3), -1);
    EXPECT_EQ(formatter.CompareSymbols(3, abc), 1);
    // A text that is the beginning of the other one sorts first.
    EXPECT_EQ(formatter.CompareSymbols(u, 3), -1);
    EXPECT_EQ(formatter.CompareSymbols(symbolWith("U1"), 3), 0);
    // A symbol without text ranks below ABC, just as an empty text would, and an invalid id is not
    // reported as an error.
    EXPECT_EQ(formatter.CompareSymbols(abc, 10), 1);                              // a number symbol
    EXPECT_EQ(formatter.CompareSymbols(abc, 77), 1);                              // an invalid one
    // Bytes compare as unsigned values: 0xC3 is 195 and 'z' is 122. Compared as signed characters,
    // 0xC3 would be -61 and the order would turn round.
    EXPECT_EQ(formatter.CompareSymbols(symbolWith("\xC3"), symbolWith("z")), 1);  // bytes
}

TEST_F(SymbolsTest, LegalCharacters) {
    int digits = symbolWith("42");
    int mixed = symbolWith("4A");
    int empty = symbolWith("");
    // Before a set is given even an empty text fails; once there is one, the empty text passes, as
    // it holds no character outside the set.
    EXPECT_EQ(formatter.HasOnlyLegalChars(empty), 0);  // no set yet
    EXPECT_EQ(formatter.SetLegalChars("0123456789"), 0);
    EXPECT_EQ(formatter.HasOnlyLegalChars(digits), 1);
    EXPECT_EQ(formatter.HasOnlyLegalChars(mixed), 0);
    EXPECT_EQ(formatter.HasOnlyLegalChars(empty), 1);
    // System symbols are refused: U1 is not looked at as text, the result is simply 0.
    EXPECT_EQ(formatter.HasOnlyLegalChars(3), 0);
}

// Formats switch sets on every node, and some use many: each set counts from where it is set,
// a set met before as much as a new one, and an emptied set allows nothing.
TEST_F(SymbolsTest, SwitchingLegalCharacterSets) {
    int word = symbolWith("ab1");
    // The first round meets 24 different sets, two for each letter from c to n; the second meets
    // them all again. The answers must be the same, whether or not a set was seen before.
    for (int round = 0; round < 2; ++round) {
        for (char last = 'c'; last <= 'n'; ++last) {
            // The word ab1 needs a, b and 1, so the added letter makes the set new without
            // changing the answer. The order within a set does not matter.
            std::string set = "1ab";
            set += last;
            formatter.SetLegalChars(set);
            EXPECT_EQ(formatter.HasOnlyLegalChars(word), 1) << set;
            // The argument is a temporary that is gone by the next line, so the formatter must not
            // depend on the caller's string afterwards.
            formatter.SetLegalChars(std::string(1, last));
            EXPECT_EQ(formatter.HasOnlyLegalChars(word), 0) << last;
        }
    }
    // The escape takes three octal digits, so the literal holds a, b, NUL and 1. The explicit
    // length is needed to pass what follows the NUL; the set then ends at b, and the 1 of the word
    // is not allowed.
    formatter.SetLegalChars(std::string_view("ab\0001", 4));  // a NUL ends the set
    EXPECT_EQ(formatter.HasOnlyLegalChars(word), 0);
    formatter.SetLegalChars("");
    EXPECT_EQ(formatter.HasOnlyLegalChars(word), 0);
    formatter.SetLegalChars("ba1");
    EXPECT_EQ(formatter.HasOnlyLegalChars(word), 1);
}

TEST_F(SymbolsTest, CharactersOfAUserSymbol) {
    int id = symbolWith("AB\xE9");
    EXPECT_EQ(formatter.SymbolChar(1, id), 'B');
    // 0xE9 is 233, which as a signed byte is 233 - 256 = -23. Format code that compares high
    // characters has to expect negative values.
    EXPECT_EQ(formatter.SymbolChar(2, id), -23);  // signed bytes
    // Positions count from 0, so 3 is just past the three characters. Positions outside the text
    // and ids of system symbols give 0, the same value as a NUL.
    EXPECT_EQ(formatter.SymbolChar(3, id), 0);
    EXPECT_EQ(formatter.SymbolChar(-1, id), 0);
    EXPECT_EQ(formatter.SymbolChar(0, 3), 0);
    EXPECT_EQ(formatter.FindCharInSymbol('B', id), 1);
    // Not found is -1, because 0 is a valid position.
    EXPECT_EQ(formatter.FindCharInSymbol('Z', id), -1);
    EXPECT_EQ(formatter.FindCharInSymbol('A', 3), -1);
}

// One edit of a user symbol: the text before, the call, the text after and the value the call
// returns. The edit is a plain function pointer, so the lambdas in the table can't capture
// anything and get the formatter as an argument.
struct EditCase {
    const char* name;
    const char* text;
    int (*edit)(Formatter& f, int id);
    const char* result;
    int returned;
};
// GoogleTest finds this through the type's namespace and prints the case name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const EditCase& value, std::ostream* out) {
    *out << value.name;
}

// Takes the loaded formatter from SymbolsTest. WithParamInterface adds just the parameter, as a
// second Test base would clash with the one the fixture already has.
class EditTest : public SymbolsTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditTest, EditsTheText) {
    int id = symbolWith(GetParam().text);
    EXPECT_EQ(GetParam().edit(formatter, id), GetParam().returned);
    EXPECT_EQ(textOf(id), GetParam().result);
}

// Padding and character edits return 1 even where the text stays as it is, as with a position
// beyond the end; the other edits return 0. SetSymbolChar may write at the position equal to the
// length, which appends. Under EDIF one sign can become several characters: A+B/C.D turns into A,
// PLUS, B, BAR, C, _ and D. The mode name is matched with case, so edif changes nothing.
const EditCase kEdits[] = {
    {"PadFills", "R1", [](Formatter& f, int id) { return f.PadSymbol(id, 4); }, "R1  ", 1},
    {"PadCuts", "RESISTOR", [](Formatter& f, int id) { return f.PadSymbol(id, 3); }, "RES", 1},
    {"PadNegative", "R1", [](Formatter& f, int id) { return f.PadSymbol(id, -2); }, "", 1},
    {"CharAppended", "AB", [](Formatter& f, int id) { return f.SetSymbolChar(2, 'C', id); }, "ABC",
     1},
    {"CharReplaced", "AB", [](Formatter& f, int id) { return f.SetSymbolChar(0, 'X', id); }, "XB",
     1},
    {"CharBeyondEnd", "AB", [](Formatter& f, int id) { return f.SetSymbolChar(5, 'C', id); }, "AB",
     1},
    {"NulEndsText", "ABCD", [](Formatter& f, int id) { return f.SetSymbolChar(1, 0, id); }, "A", 1},
    {"Upper", "abZ1-x", [](Formatter& f, int id) { return f.UppercaseSymbol(id); }, "ABZ1-X", 0},
    {"EdifSigns", "A+B/C.D", [](Formatter& f, int id) { return f.NormalizeName("EDIF", id); },
     "APLUSBBARC_D", 0},
    {"EdifMinus", "-5V", [](Formatter& f, int id) { return f.NormalizeName("EDIF", id); },
     "MINUS5V", 0},
    {"EdifBackslashAndHighBytes", "a\\\xC3\xA9",
     [](Formatter& f, int id) { return f.NormalizeName("EDIF", id); }, "aBAR__", 0},
    {"EdifGrowsPast127", "++++++++++++++++++++++++++++++++",
     [](Formatter& f, int id) { return f.NormalizeName("EDIF", id); },
     "PLUSPLUSPLUSPLUSPLUSPLUSPLUSPLUSPLUSPLUSPLUSPLUSPLUSPLUSPLUSPLUSPLUSPLUSPLUSPLUSPLUSPLUSPLUSP"
     "LU"
     "SPLUSPLUSPLUSPLUSPLUSPLUSPLUSPLUS",
     0},
    {"AdfNorf", "NORF4", [](Formatter& f, int id) { return f.NormalizeName("ADF", id); }, "NORF",
     0},
    {"AdfKeepsXor", "XOR2", [](Formatter& f, int id) { return f.NormalizeName("ADF", id); }, "XOR2",
     0},
    {"ModXor", "XOR2", [](Formatter& f, int id) { return f.NormalizeName("MOD", id); }, "XOR", 0},
    {"ModNorfIsNor", "NORF2", [](Formatter& f, int id) { return f.NormalizeName("MOD", id); },
     "NOR", 0},
    {"FirstMatchWins", "ANDOR", [](Formatter& f, int id) { return f.NormalizeName("ADF", id); },
     "AND", 0},
    {"NandUnderMod", "NAND2", [](Formatter& f, int id) { return f.NormalizeName("MOD", id); },
     "NAND", 0},
    {"OtherModeKeeps", "A+B", [](Formatter& f, int id) { return f.NormalizeName("edif", id); },
     "A+B", 0},
    {"StripDosPath", "C:\\LIB\\PARTS.NET",
     [](Formatter& f, int id) { return f.StripDirectory(id); }, "PARTS.NET", 0},
    {"StripNothing", "PARTS", [](Formatter& f, int id) { return f.StripDirectory(id); }, "PARTS",
     0},
    {"StripDrive", "C:PARTS", [](Formatter& f, int id) { return f.StripDirectory(id); }, "PARTS",
     0},
    {"StripSlashes", "lib/sub/x.lib", [](Formatter& f, int id) { return f.StripDirectory(id); },
     "x.lib", 0},
};

// The case name becomes part of the test name, so names in the table must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Symbols, EditTest, ::testing::ValuesIn(kEdits),
                         [](const auto& info) { return std::string(info.param.name); });

struct CutCase {
    const char* name;
    int from;
    int to;
    const char* source;  // after the cut
    const char* target;
};
void PrintTo(const CutCase& value, std::ostream* out) {
    *out << value.name;
}

class CutTest : public SymbolsTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(CutTest, MovesTheRangeIntoTheTarget) {
    int source = symbolWith("ABCDE");
    // The target starts with a text so that the empty ranges prove it is replaced by nothing, not
    // left alone.
    int target = symbolWith("previous");
    EXPECT_EQ(formatter.CutSymbol(GetParam().from, GetParam().to, source, target), 1);
    EXPECT_EQ(textOf(source), GetParam().source);
    EXPECT_EQ(textOf(target), GetParam().target);
}

// Both ends are included: 1 to 2 takes BC and leaves ADE. Ends outside the text are drawn in, so
// -3 to 1 acts as 0 to 1 and 3 to 99 as 3 to 4. A start after the end moves nothing but still
// empties the target.
const CutCase kCuts[] = {
    {.name = "Middle", .from = 1, .to = 2, .source = "ADE", .target = "BC"},
    {.name = "Whole", .from = 0, .to = 4, .source = "", .target = "ABCDE"},
    {.name = "EmptyRange", .from = 3, .to = 2, .source = "ABCDE", .target = ""},
    {.name = "EmptyRangeAtEnd", .from = 5, .to = 4, .source = "ABCDE", .target = ""},
    {.name = "FromBelowText", .from = -3, .to = 1, .source = "CDE", .target = "AB"},
    {.name = "ToBeyondText", .from = 3, .to = 99, .source = "ABC", .target = "DE"},
    {.name = "FromAfterTo", .from = 4, .to = 1, .source = "ABCDE", .target = ""},
};

INSTANTIATE_TEST_SUITE_P(Symbols, CutTest, ::testing::ValuesIn(kCuts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SymbolsTest, CutWithAnInvalidIdChangesNothing) {
    int source = symbolWith("ABCDE");
    // The target id has to be checked before the range is removed, or the source would lose BC
    // with nowhere to put it.
    EXPECT_EQ(formatter.CutSymbol(1, 2, source, 3), 0);
    EXPECT_EQ(formatter.CutSymbol(1, 2, 3, source), 0);
    EXPECT_EQ(textOf(source), "ABCDE");
}

TEST_F(SymbolsTest, EditsOfInvalidIdsReturn0) {
    EXPECT_EQ(formatter.PadSymbol(3, 4), 0);
    EXPECT_EQ(formatter.SetSymbolChar(0, 'A', 150), 0);
    // 140 is the first id past the 40 user symbols, while 102 below is in range but not declared
    // in this test.
    EXPECT_EQ(formatter.SetSymbolText(140, "x"), 0);
    EXPECT_EQ(formatter.FindUserSymbol(102), nullptr);
}

TEST_F(SymbolsTest, LocalSignalIsNetNameSuffixAndNumber) {
    int it = symbolWith("SIGNALS");
    // The iteration makes a net current, and MakeLocalSignal takes the net name N1 from it.
    ASSERT_EQ(formatter.IterateFirst(it), 1);
    formatter.SetNumberWidth(3);
    EXPECT_EQ(formatter.MakeLocalSignal("_L"), 0);
    // The parts are N1, _L and the number 0 at width 3.
    EXPECT_EQ(textOf(kLocalSignal), "N1_L000");
}

TEST(InsertText, ReplacesOneCharacterByTheInsertion) {
    std::string text = "A+B";
    // The '+' at position 1 gives way to four characters, so the text grows by three.
    EXPECT_EQ(InsertText(text, "PLUS", 1), 1);
    EXPECT_EQ(text, "APLUSB");
    // Position 6 equals the length, so there is no character to replace; the call returns 0 and
    // leaves the text alone.
    EXPECT_EQ(InsertText(text, "X", 6), 0);
    EXPECT_EQ(text, "APLUSB");
}

TEST(ReserveSymbolText, RoundsUpToEightAndNeverShrinks) {
    UserSymbolEntry entry{.name = "S", .text = "kept"};
    // 9 goes up to the next multiple of eight, 16. The later request for 3 would need just 8, so
    // the capacity stays, and the text is kept through both calls.
    Formatter::ReserveSymbolText(entry, 9);
    EXPECT_EQ(entry.capacity, 16);
    Formatter::ReserveSymbolText(entry, 3);
    EXPECT_EQ(entry.capacity, 16);
    EXPECT_EQ(entry.text, "kept");
}

}  // namespace
}  // namespace netfmt

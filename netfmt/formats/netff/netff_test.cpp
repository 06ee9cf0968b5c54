// The Tracewell board netlist, run through the built module.
#include <gtest/gtest.h>

#include "format_testing.h"
#include "own_messages.h"

namespace {

using namespace netfmt::testing;

// Checks the Tracewell module by running it and comparing the written records, the warnings and
// the result. A stored board covers the complete file; two tables cover name lengths, net types
// and pin gaps. Both tables hold BoardCase rows and go through the same NetffCases test body,
// which builds a netlist from the row's design, runs the module with the row's switches and checks
// what came out. The gap cases depend on how many pins the whole design has, so adding or removing
// pins there can change which gaps are filled.
const std::string kModule = FORMAT_MODULE_PATH;

// Placeholders for unconnected pins bring no warning in this format, so the messages are just the
// count and progress lines and the result stays 0.
TEST(NetffGolden, WritesHeaderAndPartRecordsWithPlaceholders) {
    const FormatRun run = RunModule(kModule, ReadTestData("board.knl"));
    EXPECT_EQ(run.output, ReadTestData("board.out"));
    EXPECT_EQ(run.messages,
              (std::vector<std::string>{CountLine(2, 2, 4, 4), "Creating Netlist...", "Done"}));
    EXPECT_EQ(run.result, 0);
    EXPECT_FALSE(run.temporaryFileLeft);
}

// Both texts must equal the module's exported constants to the character, including the newline
// that ends the switch line.
TEST(NetffTexts, DeclaresSwitchSAndTheCommonVersion) {
    const ModuleTexts texts = ReadModuleTexts(kModule);
    EXPECT_EQ(texts.switchDeclaration, "NVSWITCHES /S Ignore length checks\n");
    EXPECT_EQ(texts.versionText, "VERSION=\"7.20  Mar 10 1998\"");
}

// One row of either table. Left-out fields stand for no switches, no warnings and result 0.
struct BoardCase {
    // Used as the GoogleTest name, so it must be unique within its table and free of blanks and
    // punctuation.
    std::string name;
    DesignSpec design;
    std::string switches = {};
    std::string lines = {};  // a run of whole lines the file must hold
    // Listed in the order the module sends them: net names are tested at net begin, part names and
    // pin texts later while the records are written.
    std::vector<std::string> warnings = {};
    int result = 0;
};

// The two blanks in " (  DIP" surround an empty time stamp. A replaced net name is X and the net's
// counter in five digits, so the third net gives X00003. In the shared count, U1 pin 2 is
// unconnected and takes ?1, the missing pins 3 and 4 take ?2 and ?3, and U2's missing pin 1 goes
// on with ?4. Switch S lifts the length limits but not the character check, so 'A B' is still
// replaced. A net of type Q gets no text, which leaves two blanks before the bracket.
const BoardCase kCases[] = {
    {.name = "NetNameOf8CharactersIsWrittenUnchanged",
     .design = {.parts = {{"U1", "X", "DIP"}}, .nets = {{"ABCDEFGH", "", {"U1-1"}}}},
     .lines = " (  DIP U1 X\n  ( 1 ABCDEFGH )\n )\n"},
    {.name = "NetNameOf9CharactersBecomesXAndNetCounter",
     .design = {.parts = {{"U1", "X", "DIP"}}, .nets = {{"ABCDEFGHI", "", {"U1-1"}}}},
     .lines = "  ( 1 X00001 )\n",
     .warnings = {"WARNING: Name is too long 'ABCDEFGHI', changed to X00001"},
     .result = 1},
    {.name = "SwitchSKeepsALongNetName",
     .design = {.parts = {{"U1", "X", "DIP"}}, .nets = {{"ABCDEFGHI", "", {"U1-1"}}}},
     .switches = "S",
     .lines = "  ( 1 ABCDEFGHI )\n"},
    {.name = "NetNameWithABlankIsReplacedEvenWithSwitchS",
     .design = {.parts = {{"U1", "X", "DIP"}}, .nets = {{"A B", "", {"U1-1"}}}},
     .switches = "S",
     .lines = "  ( 1 X00001 )\n",
     .warnings = {"WARNING: Name contains illegal characters 'A B', changed to X00001"},
     .result = 1},
    {.name = "NetNameWithAQuoteIsReplaced",
     .design = {.parts = {{"U1", "X", "DIP"}}, .nets = {{"A\"B", "", {"U1-1"}}}},
     .lines = "  ( 1 X00001 )\n",
     .warnings = {"WARNING: Name contains illegal characters 'A\"B', changed to X00001"},
     .result = 1},
    {.name = "LongIllegalNetNameGetsBothWarnings",
     .design = {.parts = {{"U1", "X", "DIP"}}, .nets = {{"A B C D E", "", {"U1-1"}}}},
     .lines = "  ( 1 X00001 )\n",
     .warnings = {"WARNING: Name contains illegal characters 'A B C D E', changed to X00001",
                  "WARNING: Name is too long 'A B C D E', changed to X00001"},
     .result = 1},
    {.name = "LongValueWithoutFootprintIsWarnedAsFootprintAndValue",
     .design = {.parts = {{"U1", "LONGVALUE9", ""}}, .nets = {{"A", "", {"U1-1"}}}},
     .lines = " (  LONGVALU U1 LONGVALU\n",
     .warnings = {"WARNING: Name is too long 'LONGVALUE9', truncated to LONGVALU",
                  "WARNING: Name is too long 'LONGVALUE9', truncated to LONGVALU"},
     .result = 1},
    {.name = "LongFootprintValueAndReferenceAreCutInThatOrder",
     .design = {.parts = {{"REFERENCE", "PARTVALUE", "FOOTPRINT"}},
                .nets = {{"A", "", {"REFERENCE-1"}}}},
     .lines = " (  FOOTPRIN REFERENC PARTVALU\n",
     .warnings = {"WARNING: Name is too long 'FOOTPRINT', truncated to FOOTPRIN",
                  "WARNING: Name is too long 'PARTVALUE', truncated to PARTVALU",
                  "WARNING: Name is too long 'REFERENCE', truncated to REFERENC"},
     .result = 1},
    {.name = "SwitchSWritesLongNamesWhole",
     .design = {.parts = {{"REFERENCE", "PARTVALUE", "FOOTPRINT"}},
                .nets = {{"A", "", {"REFERENCE-P12345"}}}},
     .switches = "S",
     .lines = " (  FOOTPRINT REFERENCE PARTVALUE\n"},
    {.name = "PinTextLongerThan4IsCut",
     .design = {.parts = {{"U1", "X", "DIP"}}, .nets = {{"A", "", {"U1-A1234"}}}},
     .lines = "  ( A123 A )\n",
     .warnings = {"WARNING: Name is too long 'A1234', truncated to A123"},
     .result = 1},
    {.name = "MissingPinNumbersShareTheCountWithUnconnectedPins",
     .design = {.parts = {{"U1", "X", "DIP"}, {"U2", "X", "DIP"}},
                .nets = {{"A", "", {"U1-1", "U1-5", "U2-2"}}},
                .pins = {{"C_U1", "2"}}},
     .lines = " (  DIP U1 X\n  ( 1 A )\n  ( 2 ?1 )\n  ( 3 ?2 )\n  ( 4 ?3 )\n  ( 5 A )\n )\n"
              " (  DIP U2 X\n  ( 1 ?4 )\n  ( 2 A )\n )\n)\n"},
    {.name = "PinTextWithALetterRestartsTheNumbering",
     .design = {.parts = {{"U1", "X", "DIP"}}, .nets = {{"A", "", {"U1-1", "U1-3", "U1-B"}}}},
     .lines = "  ( 1 A )\n  ( 2 ?1 )\n  ( 3 A )\n  ( B A )\n )\n"},
    {.name = "NetTypesChooseTheNetText",
     .design = {.parts = {{"U1", "X", "DIP"}},
                .nets = {{"PORT", "P", {"U1-1"}},
                         {"PWR", "S", {"U1-2"}},
                         {"N3", "N", {"U1-3"}},
                         {"U4", "U", {"U1-4"}},
                         {"Q5", "Q", {"U1-5"}}}},
     .lines = "  ( 1 PORT )\n  ( 2 PWR )\n  ( 3 X00003 )\n  ( 4 ?1 )\n  ( 5  )\n"},
};

// U2 with pin 100000 and U3 with pin 100001 on net A, and U1 with pins 1 to 1000 on nets of a
// hundred pins each (which give the run its share of filled gaps).
DesignSpec PinsUpToTheHighestFilled() {
    // Net A must come first and hold just the two high pins; the loop below appends its own nets
    // after it.
    DesignSpec design{.parts = {{"U1", "X", "DIP"}, {"U2", "X", "DIP"}, {"U3", "X", "DIP"}},
                      .nets = {{"A", "", {"U2-100000", "U3-100001"}}}};
    // The message in the table gives the share as 100 filled pins per pin read. These 1000 pins
    // and the two on net A allow 100200, enough for the 99999 placeholders before U2 pin 100000.
    // U1 has no gaps of its own and so uses none of the share.
    for (int pin = 1; pin <= 1000; ++pin) {
        // True at 1, 101 and so on up to 901, which gives ten nets named B1 to B901.
        if (pin % 100 == 1)
            design.nets.push_back({"B" + std::to_string(pin), "", {}});
        // Relies on pin 1 having just opened a net; otherwise back() would be net A and U1's pins
        // would land there.
        design.nets.back().nodes.push_back("U1-" + std::to_string(pin));
    }
    return design;
}

// Switch S is needed where pin texts have more than 4 characters, or 100000 would be cut to 1000.
// U3 pin 100001 is one above the highest number filled, so its warning names that limit and not
// the share. In the last row 4 pins allow 400 placeholders: U1 uses 300 for pins 2 to 301, and the
// 100 left cannot cover U2's 300, so U2 gets none of them. Pin 300 shows ?299 because filling
// starts at pin 2 with ?1.
const BoardCase kGapCases[] = {
    {.name = "PinNumberAboveTheHighestFilledGetsNoPlaceholders",
     .design = {.parts = {{"U1", "X", "DIP"}}, .nets = {{"A", "", {"U1-1", "U1-2147483647"}}}},
     .switches = "S",
     .lines = "  ( 1 A )\n  ( 2147483647 A )\n )\n",
     .warnings = {"WARNING: Pin numbers missing before U1 pin 2147483647 are not filled (above "
                  "100000)"},
     .result = 1},
    {.name = "GapUpToTheHighestFilledPinNumberIsFilled",
     .design = PinsUpToTheHighestFilled(),
     .switches = "S",
     .lines = "  ( 99999 ?99999 )\n  ( 100000 A )\n )\n (  DIP U3 X\n  ( 100001 A )\n )\n)\n",
     .warnings = {"WARNING: Pin numbers missing before U3 pin 100001 are not filled (above "
                  "100000)"},
     .result = 1},
    {.name = "TheRunsShareOfFilledGapsCountsEveryPart",
     .design = {.parts = {{"U1", "X", "DIP"}, {"U2", "X", "DIP"}},
                .nets = {{"A", "", {"U1-1", "U1-302", "U2-1", "U2-302"}}}},
     .lines = "  ( 300 ?299 )\n  ( 301 ?300 )\n  ( 302 A )\n )\n (  DIP U2 X\n  ( 1 A )\n"
              "  ( 302 A )\n )\n",
     .warnings = {"WARNING: Pin numbers missing before U2 pin 302 are not filled (over 100 per "
                  "pin read)"},
     .result = 1},
};

// Cases show by name in test listings.
void PrintTo(const BoardCase& c, std::ostream* out) {
    *out << c.name;
}

// Serves both tables, which is why they share the row type.
class NetffCases : public ::testing::TestWithParam<BoardCase> {};

// Runs one row of either table; a failed line check prints the whole output, since the expected
// run alone would not show what was written instead.
TEST_P(NetffCases, WritesAndWarnsAsExpected) {
    const BoardCase& c = GetParam();
    const FormatRun run = RunModule(kModule, BuildNetlist(c.design), {.switches = c.switches});
    EXPECT_TRUE(HasLines(run.output, c.lines)) << run.output;
    // Compares the complete list, so a missing, extra or reordered warning fails the row.
    EXPECT_EQ(OwnMessages(run), FormatMessages(c.warnings));
    EXPECT_EQ(run.result, c.result);
}

// The lambda takes the test name from the row, so a failure can be traced to its row without
// counting.
INSTANTIATE_TEST_SUITE_P(EdgeCases, NetffCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });
// A second instantiation of the same fixture needs its own prefix; PinGaps also lets these larger
// runs be picked out with a test filter.
INSTANTIATE_TEST_SUITE_P(PinGaps, NetffCases, ::testing::ValuesIn(kGapCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace

// The bar-prefixed part netlist, run through the built module.
#include <gtest/gtest.h>

#include "format_testing.h"
#include "own_messages.h"

namespace {

using namespace netfmt::testing;

// Checks the module from outside: a netlist goes in through RunModule, and the output text, the
// messages and the result code are compared with what is expected. One test compares a complete
// stored output, others check the exported texts, the bare layout and the pipe text blocks, and a
// table of small designs covers pins, names and pads. The table cases are built from DesignSpec
// values by BuildNetlist and look only for a run of lines, so they do not depend on the title
// block.
const std::string kModule = FORMAT_MODULE_PATH;

// Compares the whole output with a stored file, so any change in spacing or line order shows up
// here even if the narrower cases still pass. The message list is compared in order too.
TEST(NetfbGolden, WritesTitlePldBlockPartEntriesAndVectors) {
    const FormatRun run = RunModule(kModule, ReadTestData("example.knl"));
    EXPECT_EQ(run.output, ReadTestData("example.out"));
    EXPECT_EQ(run.messages,
              (std::vector<std::string>{CountLine(3, 3, 3, 6), "Creating Netlist...", "Done"}));
    EXPECT_EQ(run.result, 0);
    EXPECT_FALSE(run.temporaryFileLeft);
}

// The texts are compared to the character, including the space after NVSWITCHES and the two spaces
// inside the version, so an edit to either constant has to be matched here.
TEST(NetfbTexts, DeclaresNoSwitchAndTheCommonVersion) {
    const ModuleTexts texts = ReadModuleTexts(kModule);
    EXPECT_EQ(texts.switchDeclaration, "NVSWITCHES ");
    EXPECT_EQ(texts.versionText, "VERSION=\"7.20  Mar 10 1998\"");
}

TEST(NetfbLayout, WithoutPipeTextTheBarFollowsTheTitleBlockAndTheFileEndsWithTheBrace) {
    const DesignSpec design{.parts = {{"R1", "RES", ""}}, .nets = {{"A", "", {"R1-1"}}}};
    const FormatRun run = RunModule(kModule, BuildNetlist(design));
    // The last of the six bare title lines is written by FormatInit itself, the ones before it by
    // WriteTitleLines. With no blocks, a single bar line separates them from the netlist heading
    // and no vectors heading follows the brace.
    EXPECT_EQ(
        OutputFrom(run.output, "|| "),
        Crlf("|| \n|| \n|| \n|| \n|| \n|| \n|\n|  Netlist:\n|  {\n|   RES (A)  | R1\n|  }\n"));
}

// One row of the table. The name becomes part of the test name, so it must be unique and hold only
// letters, digits and underscores. Rows that expect no warning leave out the last two fields, and
// are then checked for an empty warning list and result 0.
struct EntryCase {
    std::string name;
    DesignSpec design;
    std::string lines;  // a run of whole lines the file must hold
    std::vector<std::string> warnings = {};
    int result = 0;
};

// Puts one net on each of the pins 1 to 7 of U1. Each name has nine characters, ten with its
// comma: five names make 50 and six make 60, so a limit of 55 puts the seventh on a new line.
// Two-digit pins would change those sums.
std::vector<NetSpec> SupplyNets(const std::string& type) {
    std::vector<NetSpec> nets;
    for (int pin = 1; pin <= 7; ++pin) {
        nets.push_back({"SUPPLY_0" + std::to_string(pin), type, {"U1-" + std::to_string(pin)}});
    }
    return nets;
}

// The rows go from pin numbering over line wrapping and net types to pads, name warnings and gap
// limits. A gap is filled with dashes only within two bounds: a pin number of at most 100000, and
// at most 100 missing pins per pin read. Two pins read therefore allow 200: pin 202 after pin 1
// leaves 200 missing and is filled, pin 203 leaves 201 and is not. An unfilled gap still writes
// the pin's net, but adds a warning and result 1.
const EntryCase kCases[] = {
    {.name = "MissingPinNumbersGetDashes",
     .design = {.parts = {{"U1", "X", ""}}, .nets = {{"A", "", {"U1-1", "U1-2", "U1-5"}}}},
     .lines = "|   X (A,A,-,-,A)  | U1\n"},
    {.name = "FirstPinNumbered3HasTwoDashesBefore",
     .design = {.parts = {{"U1", "X", ""}}, .nets = {{"A", "", {"U1-3"}}}},
     .lines = "|   X (-,-,A)  | U1\n"},
    {.name = "UnconnectedPinIsADash",
     .design = {.parts = {{"U1", "X", ""}},
                .nets = {{"A", "", {"U1-1"}}},
                .pins = {{"C_U1", "1"}, {"C_U1", "2"}}},
     .lines = "|   X (A,-)  | U1\n"},
    {.name = "PinTextWithALetterRestartsTheNumbering",
     .design = {.parts = {{"U1", "X", ""}}, .nets = {{"A", "", {"U1-1", "U1-3", "U1-A"}}}},
     .lines = "|   X (A,-,A,A)  | U1\n"},
    {.name = "PowerNetEntriesWrapAfter55Characters",
     .design = {.parts = {{"U1", "X", ""}}, .nets = SupplyNets("S")},
     .lines = "|   X (SUPPLY_01,SUPPLY_02,SUPPLY_03,SUPPLY_04,SUPPLY_05,SUPPLY_06,\n"
              "|          SUPPLY_07)  | U1\n"},
    {.name = "PlainNetEntriesNeverWrap",
     .design = {.parts = {{"U1", "X", ""}}, .nets = SupplyNets("")},
     .lines =
         "|   X (SUPPLY_01,SUPPLY_02,SUPPLY_03,SUPPLY_04,SUPPLY_05,SUPPLY_06,SUPPLY_07)  | U1\n"},
    {.name = "NetTypesChooseTheEntry",
     .design = {.parts = {{"U1", "X", ""}},
                .nets = {{"PORT", "P", {"U1-1"}}, {"N2", "N", {"U1-2"}}, {"Q3", "Q", {"U1-3"}}}},
     .lines = "|   X (PORT,X00002,)  | U1\n"},
    {.name = "ValueBeginningWithADigitGetsAnUnderscore",
     .design = {.parts = {{"U1", "74XX", ""}}, .nets = {{"A", "", {"U1-1"}}}},
     .lines = "|   _74XX (A)  | U1\n"},
    {.name = "PadComponentNameGivesPadTypeAndValueAsNumber",
     .design = {.parts = {{"P1", "50", "", "SMDPAD"}}, .nets = {{"A", "", {"P1-1"}}}},
     .lines = "|   PAD (A,\"SMD\",\"50\")  | P1\n"},
    {.name = "ComponentNamedPadAloneIsAPlainPart",
     .design = {.parts = {{"P1", "50", "", "PAD"}}, .nets = {{"A", "", {"P1-1"}}}},
     .lines = "|   _50 (A)  | P1\n"},
    {.name = "PadValueGivesAnEmptyPadType",
     .design = {.parts = {{"P1", "PAD62", ""}}, .nets = {{"A", "", {"P1-1"}}}},
     .lines = "|   PAD (A,\"\",\"62\")  | P1\n"},
    {.name = "PadAtTheEndOfTheValueLeavesOutTheNumber",
     .design = {.parts = {{"P1", "XPPAD", ""}}, .nets = {{"A", "", {"P1-1"}}}},
     .lines = "|   PAD (A,\"XP\")  | P1\n"},
    {.name = "ValueIsSplitAtItsFirstPad",
     .design = {.parts = {{"P1", "APADBPADC", ""}}, .nets = {{"A", "", {"P1-1"}}}},
     .lines = "|   PAD (A,\"A\",\"BPADC\")  | P1\n"},
    {.name = "LowerCasePadIsNoPad",
     .design = {.parts = {{"P1", "pad1", "", "smdpad"}}, .nets = {{"A", "", {"P1-1"}}}},
     .lines = "|   pad1 (A)  | P1\n"},
    {.name = "NetNameWithAMinusIsWarnedAndWrittenUnchanged",
     .design = {.parts = {{"U1", "X", ""}}, .nets = {{"A-B", "", {"U1-1"}}}},
     .lines = "|   X (A-B)  | U1\n",
     .warnings = {"WARNING: Name contains illegal characters 'A-B'"},
     .result = 1},
    {.name = "PinNumberAboveTheHighestFilledGetsNoDashes",
     .design = {.parts = {{"U1", "X", ""}}, .nets = {{"A", "", {"U1-1", "U1-2147483647"}}}},
     .lines = "|   X (A,A)  | U1\n",
     .warnings = {"WARNING: Pin numbers missing before U1 pin 2147483647 are not filled (above "
                  "100000)"},
     .result = 1},
    {.name = "PinNumberWrappedBelowZeroStartsNoGapOfBillions",
     .design = {.parts = {{"U1", "X", ""}}, .nets = {{"A", "", {"U1-1", "U1-2147483649", "U1-3"}}}},
     .lines = "|   X (A,A,A)  | U1\n",
     .warnings = {"WARNING: Pin numbers missing before U1 pin 3 are not filled (over 100 per pin "
                  "read)"},
     .result = 1},
    {.name = "GapOfTheRunsWholeShareIsFilled",
     .design = {.parts = {{"U1", "X", ""}}, .nets = {{"A", "", {"U1-1", "U1-202"}}}},
     .lines = "|   X (A," +
              [] {
                  std::string dashes;
                  // Runs over pins 2 to 201, which makes exactly 200 dashes, each with its own
                  // comma, so the closing net name needs none before it.
                  for (int missing = 2; missing < 202; ++missing)
                      dashes += "-,";
                  return dashes;
              }() +
              "A)  | U1\n"},
    {.name = "GapLargerThanTheRunsShareGetsNoDashes",
     .design = {.parts = {{"U1", "X", ""}}, .nets = {{"A", "", {"U1-1", "U1-203"}}}},
     .lines = "|   X (A,A)  | U1\n",
     .warnings = {"WARNING: Pin numbers missing before U1 pin 203 are not filled (over 100 per "
                  "pin read)"},
     .result = 1},
    {.name = "NetNamedMinusAlonePasses",
     .design = {.parts = {{"U1", "X", ""}}, .nets = {{"-", "", {"U1-1"}}}},
     .lines = "|   X (-)  | U1\n"},
};

// Cases show by name in test listings.
void PrintTo(const EntryCase& c, std::ostream* out) {
    *out << c.name;
}

// Has no members of its own: it only ties the test to EntryCase as its parameter type.
class NetfbCases : public ::testing::TestWithParam<EntryCase> {};

// Runs the module afresh for each row, so no state carries over between rows. The full output is
// printed when the expected lines are not found.
TEST_P(NetfbCases, WritesAndWarnsAsExpected) {
    const EntryCase& c = GetParam();
    const FormatRun run = RunModule(kModule, BuildNetlist(c.design));
    EXPECT_TRUE(HasLines(run.output, c.lines)) << run.output;
    // The lists are compared whole, so a warning that a row does not list fails the test just as a
    // missing one does.
    EXPECT_EQ(OwnMessages(run), FormatMessages(c.warnings));
    EXPECT_EQ(run.result, c.result);
}

// Takes the row's name instead of an index, so a failing row can be picked out by name.
INSTANTIATE_TEST_SUITE_P(EdgeCases, NetfbCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

// Pipetext around a PLD and a VECTORS block: every block is written once, whole lines.
TEST(NetfbBlocks, EachBlockIsWrittenOnceEvenWhenItRunsToTheEnd) {
    // Written by hand because the test needs a pipetext section with exact items. Both blocks are
    // PLD blocks, and the second has no marker item after it, so it ends only where the pipetext
    // does.
    const std::string netlist =
        "(pcb (placement (component C (place U1))) (library (image C (pin p 1)))"
        " (network (net A (pins U1-1)))"
        " (pipetext \"`|\" \"|PLD\" \"|one\" \"`|\" \"|PLD second\" \"|two\"))";
    const FormatRun run = RunModule(kModule, netlist);
    // The expected run reaches from the last title line to the netlist heading without a break, so
    // a repeated block, or a block's own PLD line in the output, would make it fail.
    EXPECT_TRUE(HasLines(run.output, "|| \n|one\n|two\n|\n|  Netlist:\n")) << run.output;
    EXPECT_TRUE(HasLines(run.output, "|  }\n")) << run.output;
}

}  // namespace

// The wire-list report, run through the built module.
#include <gtest/gtest.h>

#include "format_testing.h"

namespace {

using namespace netfmt::testing;

// Runs the built wire-list module and checks its column layout, warnings, switches and net
// headings. Pad and NodeLine rebuild the expected lines from their fields, so a case states only
// the texts that matter to it. The table cases go through ExpectCase with the start message
// Initialize, and the golden test compares a stored report. Separate tests cover what a search for
// lines cannot show, namely the exact end of the report and input that is refused.
const std::string kModule = FORMAT_MODULE_PATH;

// Both cuts and fills, as the report's columns do: Pad("10K", 29) adds 26 blanks, and a reference
// of ten characters loses its last one. Unlike the module it gives no sign of a cut, so a case
// must list the warning itself.
std::string Pad(const std::string& text, std::size_t width) {
    std::string padded = text.substr(0, width);
    padded.resize(width, ' ');
    return padded;
}

// A node line: reference in column 9, pin number in 25, pin name in 33, pin type in 49.
std::string NodeLine(const std::string& reference, const std::string& pinField,
                     const std::string& pinName, const std::string& typeName,
                     const std::string& value) {
    // The pin field is taken as it stands and must be eight characters: seven for the pin text and
    // one blank, as in "7       ", or eight blanks when the pin is left out. The type name is not
    // padded either. A full one has 15 characters and puts the value in column 64, while an empty
    // one lets the value start in column 49.
    return std::string(8, ' ') + Pad(reference, 9) + std::string(7, ' ') + pinField +
           Pad(pinName, 15) + " " + typeName + value + "\n";
}

TEST(NetfiGolden, WritesTheWireListOfTheFixture) {
    // The expected messages are in order: the count line comes before the format's own Initialize
    // and Done.
    ExpectGolden(kModule, {.netlist = "wirelist.knl",
                           .output = "wirelist.out",
                           .messages = {CountLine(2, 2, 2, 4), "Initialize", "Done"}});
}

// The switches are tested once per call: a second call with them gives what the first gave.
TEST(NetfiGolden, SecondCallWithSwitchesInTheSameModuleGivesTheSameFile) {
    // Switch P blanks pin texts and switch N reorders the nets, so a setting lost or left over
    // between the calls would show in the output.
    const std::vector<FormatRun> runs =
        RunModuleRepeatedly(kModule, ReadTestData("wirelist.knl"), {.switches = "PN"}, 2);
    EXPECT_EQ(runs[0].output, runs[1].output);
    EXPECT_EQ(runs[0].messages, runs[1].messages);
    // Result 0 means that the second call ended without warnings. With equal messages, the same
    // holds for what the first call reported.
    EXPECT_EQ(runs[1].result, 0);
}

TEST(NetfiTexts, DeclaresItsTwoSwitchesAndTheCommonVersion) {
    // The text is compared to the last character, including the blank that opens the second switch
    // line.
    ExpectModuleTexts(kModule,
                      "NVSWITCHES /P Do not output pin numbers for Grid Array parts\n"
                      " /N Sort nets by net name\n",
                      "VERSION=\"7.20  Mar 10 1998\"");
}

// Padded to 15 characters like the module's own type names, because NodeLine adds the value
// straight after it.
const std::string kInput = "Input          ";  // pin type 0, the type of a pin without one
// Exactly as wide as the value column, 26 letters and 3 digits. Adding one character gives the
// shortest value that is cut, and the cut text is this one again.
const std::string kLongValue = "ABCDEFGHIJKLMNOPQRSTUVWXYZ123";  // 29 characters

// Limits are tested in pairs or just past the edge: values of 29 and 30 characters, a reference of
// 10, a pin text of 8 and a pin name of 16. A long reference is reported in the component list
// only, so two nodes with it still give one warning. With switch P a pin text is checked for
// letters before its length, so AB345678 is blanked without a warning while 12345678 is cut with
// one. Sorting comes before numbering, which is why ALPHA becomes 00001 under switch N.
const FormatCase kCases[] = {
    {.name = "ValueOf29CharactersFillsItsColumn",
     .design = {.parts = {{"U1", kLongValue, "DIP14"}}, .nets = {{"GND", "", {"U1-7"}}}},
     .lines = kLongValue + " U1        DIP14\n"},
    {.name = "ValueOf30CharactersIsCutWithAWarning",
     .design = {.parts = {{"U1", kLongValue + "4", "DIP14"}}, .nets = {{"GND", "", {"U1-7"}}}},
     .lines = kLongValue + " U1        DIP14\n",
     .warnings = {"WARNING: Name is too long '" + kLongValue + "4', truncated to " + kLongValue},
     .result = 1},
    {.name = "PartWithoutFootprintShowsItsValue",
     .design = {.parts = {{"R1", "10K", ""}}, .nets = {{"GND", "", {"R1-1"}}}},
     .lines = Pad("10K", 29) + " R1        10K\n"},
    {.name = "ReferenceOf10CharactersIsWarnedOnceAndCutInNodeLines",
     .design = {.parts = {{"U123456789", "7400", "DIP14"}},
                .nets = {{"GND", "", {"U123456789-7"}}, {"VCC", "", {"U123456789-14"}}}},
     .lines = "[00001] GND\n" + NodeLine("U12345678", "7       ", "", kInput, "7400") + "\n" +
              "[00002] VCC\n" + NodeLine("U12345678", "14      ", "", kInput, "7400") + "\n",
     .warnings = {"WARNING: Reference is too long 'U123456789', truncated to U12345678"},
     .result = 1},
    {.name = "PinTextOf8CharactersIsWarnedAndCutTo7",
     .design = {.parts = {{"J1", "CONN", ""}}, .nets = {{"GND", "", {"J1-12345678"}}}},
     .lines = NodeLine("J1", "1234567 ", "", kInput, "CONN"),
     .warnings = {"WARNING: Name is too long '12345678', truncated to 1234567"},
     .result = 1},
    {.name = "SwitchPBlanksPinTextsWithOtherThanDigits",
     .design = {.parts = {{"U1", "BGA", ""}}, .nets = {{"GND", "", {"U1-A12", "U1-12"}}}},
     .switches = "P",
     .lines = NodeLine("U1", std::string(8, ' '), "", kInput, "BGA") +
              NodeLine("U1", "12      ", "", kInput, "BGA")},
    {.name = "SwitchPStillWarnsAboutALongDigitPinText",
     .design = {.parts = {{"U1", "BGA", ""}},
                .nets = {{"GND", "", {"U1-AB345678", "U1-12345678"}}}},
     .switches = "P",
     .lines = NodeLine("U1", std::string(8, ' '), "", kInput, "BGA") +
              NodeLine("U1", "1234567 ", "", kInput, "BGA"),
     .warnings = {"WARNING: Name is too long '12345678', truncated to 1234567"},
     .result = 1},
    {.name = "WithoutSwitchPEveryPinTextIsWritten",
     .design = {.parts = {{"U1", "BGA", ""}}, .nets = {{"GND", "", {"U1-A12"}}}},
     .lines = NodeLine("U1", "A12     ", "", kInput, "BGA")},
    {.name = "PinNameOf16CharactersIsWarnedAndCutTo15",
     .design = {.parts = {{"U1", "CPU", ""}},
                .nets = {{"CLK", "", {"U1-1"}}},
                .pins = {{"C_U1", "1", "CLOCK_INPUT_0123", "0"}}},
     .lines = NodeLine("U1", "1       ", "CLOCK_INPUT_012", "Input          ", "CPU"),
     .warnings = {"WARNING: Name is too long 'CLOCK_INPUT_0123', truncated to CLOCK_INPUT_012"},
     .result = 1},
    {.name = "EachPinTypeHasItsName",
     .design =
         {.parts = {{"U1", "CPU", ""}},
          .nets = {{"A", "", {"U1-1", "U1-2", "U1-3", "U1-4", "U1-5", "U1-6", "U1-7", "U1-8"}}},
          .pins = {{"C_U1", "1", "", "0"},
                   {"C_U1", "2", "", "1"},
                   {"C_U1", "3", "", "2"},
                   {"C_U1", "4", "", "3"},
                   {"C_U1", "5", "", "4"},
                   {"C_U1", "6", "", "5"},
                   {"C_U1", "7", "", "6"},
                   {"C_U1", "8", "", "7"}}},
     .lines = NodeLine("U1", "1       ", "", "Input          ", "CPU") +
              NodeLine("U1", "2       ", "", "BiDirectional  ", "CPU") +
              NodeLine("U1", "3       ", "", "Output         ", "CPU") +
              NodeLine("U1", "4       ", "", "Open Collector ", "CPU") +
              NodeLine("U1", "5       ", "", "Passive        ", "CPU") +
              NodeLine("U1", "6       ", "", "Hi-Z           ", "CPU") +
              NodeLine("U1", "7       ", "", "Open Emitter   ", "CPU") +
              NodeLine("U1", "8       ", "", "Power          ", "CPU")},
    {.name = "PinTypeOutsideTheTableWritesNoTypeName",
     .design = {.parts = {{"U1", "CPU", ""}},
                .nets = {{"A", "", {"U1-1", "U1-2", "U1-3"}}},
                .pins = {{"C_U1", "1", "", "8"}, {"C_U1", "2", "", "/"}, {"C_U1", "3", "", "Z"}}},
     .lines = NodeLine("U1", "1       ", "", "", "CPU") +
              NodeLine("U1", "2       ", "", "", "CPU") +
              NodeLine("U1", "3       ", "", "", "CPU")},
    {.name = "SwitchNSortsTheNetsByName",
     .design = {.parts = {{"U1", "7400", ""}},
                .nets = {{"BETA", "", {"U1-1"}}, {"ALPHA", "", {"U1-2"}}}},
     .switches = "N",
     .lines = "[00001] ALPHA\n" + NodeLine("U1", "2       ", "", kInput, "7400") + "\n" +
              "[00002] BETA\n" + NodeLine("U1", "1       ", "", kInput, "7400") + "\n"},
    {.name = "WithoutSwitchNTheNetsKeepTheirOrder",
     .design = {.parts = {{"U1", "7400", ""}},
                .nets = {{"BETA", "", {"U1-1"}}, {"ALPHA", "", {"U1-2"}}}},
     .lines = "[00001] BETA\n" + NodeLine("U1", "1       ", "", kInput, "7400") + "\n" +
              "[00002] ALPHA\n" + NodeLine("U1", "2       ", "", kInput, "7400") + "\n"},
    {.name = "NetTypesChooseTheNetLine",
     .design = {.parts = {{"U1", "7400", ""}},
                .nets = {{"P1", "P", {"U1-1"}},
                         {"N7", "N", {"U1-2"}},
                         {"U7", "U", {"U1-3"}},
                         {"Q7", "Q", {"U1-4"}}}},
     .lines = "[00001] P1\n" + NodeLine("U1", "1       ", "", kInput, "7400") + "\n" +
              "[00002] X00002\n" + NodeLine("U1", "2       ", "", kInput, "7400") + "\n" +
              "[00003] X00003\n" + NodeLine("U1", "3       ", "", kInput, "7400") + "\n" +
              "[00004] \n" + NodeLine("U1", "4       ", "", kInput, "7400") + "\n"},
};

// Holds one FormatCase per test, with no state kept from one case to the next.
class NetfiCases : public ::testing::TestWithParam<FormatCase> {};

// Initialize is passed as the message the module sends at its start, so the cases list only their
// warnings.
TEST_P(NetfiCases, WritesAndWarnsAsExpected) {
    ExpectCase(kModule, "Initialize", GetParam());
}

// CaseName supplies the test names, so each case needs a name of its own that is valid in
// GoogleTest.
INSTANTIATE_TEST_SUITE_P(EdgeCases, NetfiCases, ::testing::ValuesIn(kCases), CaseName);

// Compares everything from the first net heading to the end of the output, so an extra line after
// the last net fails here, though a search for lines would miss it.
TEST(NetfiLayout, EveryNetIsFollowedByOneEmptyLineAndNothingAfterTheLast) {
    const DesignSpec design{.parts = {{"U1", "7400", ""}},
                            .nets = {{"A", "", {"U1-1"}}, {"B", "", {"U1-2"}}}};
    const FormatRun run = RunModule(kModule, BuildNetlist(design));
    // The expected text is written with plain line ends and passed through Crlf to match the raw
    // output.
    EXPECT_EQ(OutputFrom(run.output, "[00001] A"),
              Crlf("[00001] A\n" + NodeLine("U1", "1       ", "", kInput, "7400") + "\n" +
                   "[00002] B\n" + NodeLine("U1", "2       ", "", kInput, "7400") + "\n"));
}

// A node always has a pin text: the reader refuses a node token without one, so the empty pin
// text of a node line cannot occur.
TEST(NetfiEmpty, NodeWithoutPinTextIsRefusedBeforeTheFormatRuns) {
    // The token U1- has a reference and a dash but nothing after it.
    const DesignSpec design{.parts = {{"U1", "CHIP", ""}}, .nets = {{"A", "", {"U1-"}}}};
    const FormatRun run = RunModule(kModule, BuildNetlist(design));
    // Result 2 marks a run that failed, apart from result 1 for a run that ended with warnings.
    EXPECT_EQ(run.result, 2);
    // Initialize is absent from the list, which shows that FormatInit was never reached, since
    // sending it is the first thing it does.
    EXPECT_EQ(run.messages,
              (std::vector<std::string>{"[FMT0018] Errors processing intermediate file"}));
    // Not even the title block is written.
    EXPECT_EQ(run.output, "");
}

}  // namespace

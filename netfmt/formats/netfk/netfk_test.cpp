// The parts-list and net-list format, run through the built module.
#include <gtest/gtest.h>

#include "format_testing.h"

namespace {

using namespace netfmt::testing;

// Checks the parts and net lists that the built module writes, with most rows placed just at or
// just past a column width or length limit. OnePart builds designs for the parts columns and
// OneNet for the net and node lines. A row of kCases holds an excerpt of the output with the
// warnings and result that go with it, and ExpectCase takes the rows one by one. The last test
// compares the whole net section, so that nothing can come between the nets or after the closing
// EOS.
const std::string kModule = FORMAT_MODULE_PATH;
const std::string kStart = "Creating Netlist...";

TEST(NetfkGolden, WritesThePartsAndNetListsOfTheFixture) {
    ExpectGolden(kModule, {.netlist = "partslist.knl",
                           .output = "partslist.out",
                           .messages = {CountLine(5, 2, 2, 7), kStart, "Done"}});
}

// The blank at the end of "NVSWITCHES " and the two blanks inside the version text are part of
// what is compared.
TEST(NetfkTexts, DeclaresNoSwitchAndTheCommonVersion) {
    ExpectModuleTexts(kModule, "NVSWITCHES ", "VERSION=\"7.20  Mar 10 1998\"");
}

// Takes value before footprint, the order of the part's own fields. An empty footprint is passed
// on as it is and brings out the fallback to the value.
DesignSpec OnePart(const std::string& value, const std::string& footprint) {
    return {.parts = {{"R1", value, footprint}}, .nets = {{"GND", "", {"R1-1"}}}};
}

// Exactly as long as the value column, so adding a single letter gives the shortest value that is
// cut.
const std::string k17 = "ABCDEFGHIJKLMNOPQ";  // 17 characters
// Does the same for the footprint column. It is also the start of k17, so one long value can be
// expected at both widths.
const std::string k15 = "ABCDEFGHIJKLMNO";    // 15 characters

// The 18 characters of k15 + "PQR" are cut to 17 in the value column and to 15 in the footprint
// column, with a warning for each. In the node field, a reference of 10 with a pin of 2 is cut to
// 9, which gives the same line as the reference of 9 that fits unwarned. A reference of 8 with a
// pin of 5 stays whole and the field becomes 13 wide. Types N and U are numbered quietly; type Q
// leaves the net line empty.
const FormatCase kCases[] = {
    {.name = "ValueOf17CharactersFillsItsColumn",
     .design = OnePart(k17, "AXIAL"),
     .lines = k17 + " AXIAL           R1\n"},
    {.name = "ValueOf18CharactersIsCutWithAWarning",
     .design = OnePart(k17 + "R", "AXIAL"),
     .lines = k17 + " AXIAL           R1\n",
     .warnings = {"WARNING: Name is too long '" + k17 + "R', truncated to " + k17},
     .result = 1},
    {.name = "FootprintOf16CharactersIsCutWithAWarning",
     .design = OnePart("10K", k15 + "P"),
     .lines = "10K               " + k15 + " R1\n",
     .warnings = {"WARNING: Name is too long '" + k15 + "P', truncated to " + k15},
     .result = 1},
    {.name = "PartWithoutFootprintShowsItsValueTwice",
     .design = OnePart("10K", ""),
     .lines = "10K               10K             R1\n"},
    // Without a footprint the footprint reads as the value, so a long value is cut and warned
    // about in both columns.
    {.name = "PartWithoutFootprintAndALongValueIsWarnedForBothColumns",
     .design = OnePart(k15 + "PQR", ""),
     .lines = k17 + " " + k15 + " R1\n",
     .warnings = {"WARNING: Name is too long '" + k15 + "PQR', truncated to " + k17,
                  "WARNING: Name is too long '" + k15 + "PQR', truncated to " + k15},
     .result = 1},
    {.name = "NetNameOf8CharactersIsWrittenByName",
     .design = OneNet("ABCDEFGH", "", 1),
     .lines = "NODENAME ABCDEFGH         $\n    U1         1\n"},
    {.name = "NetNameOf9CharactersIsWrittenByNumberWithAWarning",
     .design = OneNet("ABCDEFGHI", "", 1),
     .lines = "NODE     1                $\n    U1         1\n",
     .warnings = {"WARNING: Name is too long 'ABCDEFGHI', changed to NODE 1"},
     .result = 1},
    {.name = "NetOfTypeNIsWrittenByItsNumberWithoutLeadingZeros",
     .design = OneNet("N00001", "N", 1),
     .lines = "NODE     1                $\n"},
    {.name = "NetOfTypeUIsWrittenByItsNumber",
     .design = OneNet("U00001", "U", 1),
     .lines = "NODE     1                $\n"},
    {.name = "NetOfAnotherTypeHasAnEmptyNetLine",
     .design = OneNet("Q1", "Q", 1),
     .lines = "\n    U1         1\nEOS\n"},
    {.name = "FourNodesAreOneLine",
     .design = OneNet("A", "", 4),
     .lines = "NODENAME A                $\n"
              "    U1         1  U1         2  U1         3  U1         4\nEOS\n"},
    {.name = "FiveNodesContinueWithADollar",
     .design = OneNet("A", "", 5),
     .lines = "    U1         1  U1         2  U1         3  U1         4   $\n"
              "    U1         5\nEOS\n"},
    {.name = "LongReferenceAndPinAreWarnedAndTheReferenceIsCut",
     .design = {.parts = {{"R123456789", "RES", ""}}, .nets = {{"A", "", {"R123456789-12"}}}},
     .lines = "    R12345678 12\n",
     .warnings = {"WARNING: Reference plus Pin Number is too long 'R123456789' and '12'"},
     .result = 1},
    {.name = "ReferenceAndPinOf11CharactersFitWithoutAWarning",
     .design = {.parts = {{"R12345678", "RES", ""}}, .nets = {{"A", "", {"R12345678-12"}}}},
     .lines = "    R12345678 12\n"},
    {.name = "PinTextOfFiveCharactersOrMoreIsWrittenAfterTheWholeReference",
     .design = {.parts = {{"R1234567", "RES", ""}}, .nets = {{"A", "", {"R1234567-12345"}}}},
     .lines = "    R123456712345\n",
     .warnings = {"WARNING: Reference plus Pin Number is too long 'R1234567' and '12345'"},
     .result = 1},
    {.name = "NetWithoutNodesGivesALineOfTwoBlanks",
     .design = {.parts = {{"U1", "CHIP", "DIP"}}, .nets = {{"EMPTY", "", {}}, {"A", "", {"U1-1"}}}},
     .lines = "NODENAME EMPTY            $\n  \nNODENAME A                $\n"},
};

// Empty, as the rows need no common set-up; it gives the parameterised tests their suite name and
// parameter type.
class NetfkCases : public ::testing::TestWithParam<FormatCase> {};

// Each row runs as a test of its own, so one failing row does not hide the others.
TEST_P(NetfkCases, WritesAndWarnsAsExpected) {
    ExpectCase(kModule, kStart, GetParam());
}

INSTANTIATE_TEST_SUITE_P(EdgeCases, NetfkCases, ::testing::ValuesIn(kCases), CaseName);

TEST(NetfkLayout, NetEntriesFollowEachOtherAndEOSEndsTheFile) {
    DesignSpec design = OneNet("A", "", 1);
    // Appended after net A, so its entry has to come second in the output.
    design.nets.push_back({"B", "", {"U1-2"}});
    const FormatRun run = RunModule(kModule, BuildNetlist(design));
    // The expected text is written with plain line ends and Crlf turns them into those of the
    // output file. The comparison reaches to the end, so a blank line between the nets or text
    // after EOS would fail.
    EXPECT_EQ(OutputFrom(run.output, "NET LIST"),
              Crlf("NET LIST\n\nNODENAME A                $\n    U1         1\n"
                   "NODENAME B                $\n    U1         2\nEOS\n"));
}

}  // namespace

// The board netlist with footprint groups, run through the built module.
#include <gtest/gtest.h>

#include "format_testing.h"

namespace {

using namespace netfmt::testing;

// Runs the built module on small designs and on a fixture, and compares the file it writes, its
// messages and its result with expected texts. PartsWith and OneNet build a design, and a row of
// kCases pairs one with the lines, warnings and result it should give. The parameterised test
// hands one row at a time to ExpectCase. The layout test builds and runs its netlist itself,
// because it compares the net section through to the end of the output.
const std::string kModule = FORMAT_MODULE_PATH;
const std::string kStart = "Creating Netlist...";

// The count line is expected ahead of the module's own start text, so the order of the messages
// counts as well as their wording.
TEST(NetfjGolden, WritesTheBoardNetlistOfTheFixture) {
    ExpectGolden(kModule, {.netlist = "footprints.knl",
                           .output = "footprints.out",
                           .messages = {CountLine(3, 2, 2, 7), kStart, "Done"}});
}

TEST(NetfjTexts, DeclaresNoSwitchAndTheCommonVersion) {
    ExpectModuleTexts(kModule, "NVSWITCHES ", "VERSION=\"7.20  Mar 10 1998\"");
}

// Parts in reference order A1, A2, ... with the given footprints and values.
DesignSpec PartsWith(const std::vector<std::pair<std::string, std::string>>& footprintAndValue) {
    DesignSpec design;
    for (std::size_t i = 0; i < footprintAndValue.size(); ++i) {
        const std::string reference = "A" + std::to_string(i + 1);
        // A pair holds footprint then value, while a part takes reference, value, footprint, so
        // second goes in before first.
        design.parts.push_back(
            {reference, footprintAndValue[i].second, footprintAndValue[i].first, "PART"});
    }
    // The node names A1, so the list needs at least one pair for the net to have its part.
    design.nets = {{"GND", "", {"A1-1"}}};
    return design;
}

// A line that continues a net starts with these eleven blanks plus the one blank that precedes its
// first node.
const std::string kEleven(11, ' ');
// A footprint column of 15 characters plus " = " makes 18, which puts a further reference right
// under the first one.
const std::string kEighteen(18, ' ');

// A part is grouped by comparing it with the one before it: AXIAL, DIP14, AXIAL gives three
// groups, while X and two parts without a footprint but of value X give one. A comma follows a
// reference while its group goes on, a semicolon when it ends. Nodes run four to a line, so nine
// give 4, 4 and 1. A replaced name brings a warning and result 1, but a net of type N is numbered
// without either.
const FormatCase kCases[] = {
    {.name = "FootprintOf15CharactersOrMoreIsWrittenWhole",
     .design =
         PartsWith({{"ABCDEFGHIJKLMNO", "1"}, {"ABCDEFGHIJKLMNO", "2"}, {"ABCDEFGHIJKLMNOP", "3"}}),
     .lines = "ABCDEFGHIJKLMNO = A1,   % 1\n" + kEighteen + "A2;   % 2\n" +
              "ABCDEFGHIJKLMNOP = A3;   % 3\n"},
    {.name = "PartWithoutFootprintIsGroupedByItsValue",
     .design = PartsWith({{"X", "10K"}, {"", "X"}, {"", "X"}}),
     .lines =
         "X               = A1,   % 10K\n" + kEighteen + "A2,   % X\n" + kEighteen + "A3;   % X\n"},
    {.name = "FootprintsCompareByteForByte",
     .design = PartsWith({{"DIP14", "7400"}, {"dip14", "7400"}}),
     .lines = "DIP14           = A1;   % 7400\ndip14           = A2;   % 7400\n"},
    {.name = "SameFootprintThatIsNoNeighbourStartsAGroupOfItsOwn",
     .design = PartsWith({{"AXIAL", "1K"}, {"DIP14", "7400"}, {"AXIAL", "2K"}}),
     .lines = "PARTS\nAXIAL           = A1;   % 1K\nDIP14           = A2;   % 7400\n"
              "AXIAL           = A3;   % 2K\n\nNETS\n"},
    {.name = "NetOfFourNodesIsOneLine",
     .design = OneNet("N1", "", 4),
     .lines = "NETS\n\nN1  = U1/1 U1/2 U1/3 U1/4 ;\n"},
    {.name = "FifthNodeStartsALineAfterElevenBlanks",
     .design = OneNet("N1", "", 5),
     .lines = "N1  = U1/1 U1/2 U1/3 U1/4\n" + kEleven + " U1/5 ;\n"},
    {.name = "NetOfEightNodesIsTwoFullLines",
     .design = OneNet("N1", "", 8),
     .lines = "N1  = U1/1 U1/2 U1/3 U1/4\n" + kEleven + " U1/5 U1/6 U1/7 U1/8 ;\n"},
    {.name = "NetOfNineNodesIsThreeLines",
     .design = OneNet("N1", "", 9),
     .lines = "N1  = U1/1 U1/2 U1/3 U1/4\n" + kEleven + " U1/5 U1/6 U1/7 U1/8\n" + kEleven +
              " U1/9 ;\n"},
    {.name = "NameWithABlankIsReplacedWithAWarning",
     .design = OneNet("MY NET", "", 1),
     .lines = "X00001    = U1/1 ;\n",
     .warnings = {"WARNING: Name contains illegal characters 'MY NET', changed to X00001"},
     .result = 1},
    {.name = "NameWithADotIsReplacedWithAWarning",
     .design = OneNet("A.B", "", 1),
     .lines = "X00001    = U1/1 ;\n",
     .warnings = {"WARNING: Name contains illegal characters 'A.B', changed to X00001"},
     .result = 1},
    {.name = "NameOfTheLegalSignsPasses",
     .design = OneNet("+5V_$-a", "", 1),
     .lines = "+5V_$-a  = U1/1 ;\n"},
    {.name = "EmptyNameIsWrittenAsNothing", .design = OneNet("", "", 1), .lines = "  = U1/1 ;\n"},
    {.name = "NetOfTypeNIsWrittenByItsNumber",
     .design = OneNet("N00001", "N", 1),
     .lines = "X00001    = U1/1 ;\n"},
    {.name = "NetOfAnotherTypeBeginsWithItsFirstNode",
     .design = OneNet("Q1", "Q", 2),
     .lines = " U1/1 U1/2 ;\n"},
};

class NetfjCases : public ::testing::TestWithParam<FormatCase> {};

TEST_P(NetfjCases, WritesAndWarnsAsExpected) {
    ExpectCase(kModule, kStart, GetParam());
}

// The names become part of the test names, where googletest takes letters, digits and underscores
// and no duplicates; a new row has to keep to that.
INSTANTIATE_TEST_SUITE_P(EdgeCases, NetfjCases, ::testing::ValuesIn(kCases), CaseName);

TEST(NetfjLayout, NetEntriesFollowEachOtherAndEndTheFile) {
    DesignSpec design = OneNet("A", "", 1);
    // The second net uses another pin of U1, the part that OneNet has already put in the design.
    design.nets.push_back({"B", "", {"U1-2"}});
    const FormatRun run = RunModule(kModule, BuildNetlist(design));
    EXPECT_EQ(OutputFrom(run.output, "NETS"), Crlf("NETS\n\nA  = U1/1 ;\nB  = U1/2 ;\n"));
}

}  // namespace

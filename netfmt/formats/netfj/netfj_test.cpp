// The board netlist with footprint groups, run through the built module.
#include <gtest/gtest.h>

#include "format_testing.h"

namespace {

using namespace netfmt::testing;

const std::string kModule = FORMAT_MODULE_PATH;
const std::string kStart = "Creating Netlist...";

TEST(NetfjGolden, WritesTheBoardNetlistOfTheFixture) {
    const FormatRun run = RunModule(kModule, ReadTestData("footprints.knl"));
    EXPECT_EQ(run.output, ReadTestData("footprints.out"));
    EXPECT_EQ(run.messages, (std::vector<std::string>{CountLine(3, 2, 2, 7), kStart, "Done"}));
    EXPECT_EQ(run.result, 0);
    EXPECT_FALSE(run.temporaryFileLeft);
}

TEST(NetfjTexts, DeclaresNoSwitchAndTheCommonVersion) {
    const ModuleTexts texts = ReadModuleTexts(kModule);
    EXPECT_EQ(texts.switchDeclaration, "NVSWITCHES ");
    EXPECT_EQ(texts.versionText, "VERSION=\"7.20  Mar 10 1998\"");
}

struct BoardCase {
    std::string name;
    DesignSpec design;
    std::string lines = {};  // a run of whole lines the file must hold
    std::vector<std::string> warnings = {};
    int result = 0;
};

// Failures name the case, not its bytes.
void PrintTo(const BoardCase& c, std::ostream* os) {
    *os << c.name;
}

// Parts in reference order A1, A2, ... with the given footprints and values.
DesignSpec PartsWith(const std::vector<std::pair<std::string, std::string>>& footprintAndValue) {
    DesignSpec design;
    for (std::size_t i = 0; i < footprintAndValue.size(); ++i) {
        const std::string reference = "A" + std::to_string(i + 1);
        design.parts.push_back(
            {reference, footprintAndValue[i].second, footprintAndValue[i].first, "PART"});
    }
    design.nets = {{"GND", "", {"A1-1"}}};
    return design;
}

// One net named `name` of `type` whose nodes are pins 1, 2, ... of U1.
DesignSpec NetOf(const std::string& name, const std::string& type, int nodes) {
    DesignSpec design{.parts = {{"U1", "CHIP", "DIP"}}};
    NetSpec net{name, type, {}};
    for (int pin = 1; pin <= nodes; ++pin)
        net.nodes.push_back("U1-" + std::to_string(pin));
    design.nets.push_back(net);
    return design;
}

const std::string kEleven(11, ' ');
const std::string kEighteen(18, ' ');

const BoardCase kCases[] = {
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
     .design = NetOf("N1", "", 4),
     .lines = "NETS\n\nN1  = U1/1 U1/2 U1/3 U1/4 ;\n"},
    {.name = "FifthNodeStartsALineAfterElevenBlanks",
     .design = NetOf("N1", "", 5),
     .lines = "N1  = U1/1 U1/2 U1/3 U1/4\n" + kEleven + " U1/5 ;\n"},
    {.name = "NetOfEightNodesIsTwoFullLines",
     .design = NetOf("N1", "", 8),
     .lines = "N1  = U1/1 U1/2 U1/3 U1/4\n" + kEleven + " U1/5 U1/6 U1/7 U1/8 ;\n"},
    {.name = "NetOfNineNodesIsThreeLines",
     .design = NetOf("N1", "", 9),
     .lines = "N1  = U1/1 U1/2 U1/3 U1/4\n" + kEleven + " U1/5 U1/6 U1/7 U1/8\n" + kEleven +
              " U1/9 ;\n"},
    {.name = "NameWithABlankIsReplacedWithAWarning",
     .design = NetOf("MY NET", "", 1),
     .lines = "X00001    = U1/1 ;\n",
     .warnings = {"WARNING: Name contains illegal characters 'MY NET', changed to X00001"},
     .result = 1},
    {.name = "NameWithADotIsReplacedWithAWarning",
     .design = NetOf("A.B", "", 1),
     .lines = "X00001    = U1/1 ;\n",
     .warnings = {"WARNING: Name contains illegal characters 'A.B', changed to X00001"},
     .result = 1},
    {.name = "NameOfTheLegalSignsPasses",
     .design = NetOf("+5V_$-a", "", 1),
     .lines = "+5V_$-a  = U1/1 ;\n"},
    {.name = "EmptyNameIsWrittenAsNothing", .design = NetOf("", "", 1), .lines = "  = U1/1 ;\n"},
    {.name = "NetOfTypeNIsWrittenByItsNumber",
     .design = NetOf("N00001", "N", 1),
     .lines = "X00001    = U1/1 ;\n"},
    {.name = "NetOfAnotherTypeBeginsWithItsFirstNode",
     .design = NetOf("Q1", "Q", 2),
     .lines = " U1/1 U1/2 ;\n"},
};

class NetfjCases : public ::testing::TestWithParam<BoardCase> {};

TEST_P(NetfjCases, WritesAndWarnsAsExpected) {
    const BoardCase& c = GetParam();
    const FormatRun run = RunModule(kModule, BuildNetlist(c.design));
    EXPECT_TRUE(HasLines(run.output, c.lines)) << run.output;
    EXPECT_EQ(run.messages, RunMessages(kStart, c.design, c.warnings));
    EXPECT_EQ(run.result, c.result);
}

INSTANTIATE_TEST_SUITE_P(EdgeCases, NetfjCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

TEST(NetfjLayout, NetEntriesFollowEachOtherAndEndTheFile) {
    DesignSpec design = NetOf("A", "", 1);
    design.nets.push_back({"B", "", {"U1-2"}});
    const FormatRun run = RunModule(kModule, BuildNetlist(design));
    EXPECT_EQ(OutputFrom(run.output, "NETS"), Crlf("NETS\n\nA  = U1/1 ;\nB  = U1/2 ;\n"));
}

}  // namespace

// The two-file dot-record netlist, run through the built module.
#include <gtest/gtest.h>

#include "format_testing.h"

namespace {

using namespace netfmt::testing;

const std::string kModule = FORMAT_MODULE_PATH;
// A good run sends this text between the count line and "Done". A run refused before the format
// starts must not contain it.
const std::string kStart = "Creating Netlist...";

TEST(NetfmGolden, WritesTheConnectionAndComponentFilesOfTheFixture) {
    ExpectGolden(kModule, {.netlist = "dotrecord.knl",
                           .output = "dotrecord.out",
                           .secondOutput = "dotrecord_components.out",
                           .messages = {CountLine(11, 2, 2, 12), kStart, "Done"}});
}

// The "/2" in the switch text is what sets this module apart from the one-file formats, whose text
// ends after "NVSWITCHES ".
TEST(NetfmTexts, DeclaresTheSecondFileAndTheCommonVersion) {
    ExpectModuleTexts(kModule, "NVSWITCHES /2\n ", "VERSION=\"7.20  Mar 10 1998\"");
}

TEST(NetfmSecondFile, MissingSecondNameFailsAndLeavesTheFirstFileEmpty) {
    const FormatRun run =
        RunModule(kModule, ReadTestData("dotrecord.knl"), {.secondOutputName = ""});
    EXPECT_EQ(run.result, 2);
    // The error is the whole message list. An added start text or "Done" would make the vectors
    // differ, so the run has to stop before the format sends either.
    EXPECT_EQ(run.messages, (std::vector<std::string>{"[FMT0014] Two output file names required"}));
    EXPECT_EQ(run.output, "");
    EXPECT_FALSE(run.temporaryFileLeft);
}

TEST(NetfmSecondFile, SecondFileThatCannotBeOpenedFailsAndLeavesTheFirstFileEmpty) {
    // A path through a file cannot be opened, also by root.
    const FormatRun run = RunModule(kModule, ReadTestData("dotrecord.knl"),
                                    {.secondOutputName = "DESIGN.KNL/SECOND.NET"});
    EXPECT_EQ(run.result, 2);
    EXPECT_EQ(run.messages, (std::vector<std::string>{"[FMT0013] Can't open second output file"}));
    EXPECT_EQ(run.output, "");
    EXPECT_FALSE(run.temporaryFileLeft);
}

// One net whose nodes are pin 1 of the parts R1, R2, ... (each part its own component).
DesignSpec NetOfParts(int nodes) {
    DesignSpec design;
    NetSpec net{"BUS", "", {}};
    for (int i = 1; i <= nodes; ++i) {
        const std::string reference = "R" + std::to_string(i);
        design.parts.push_back({reference, "1K", "AXIAL", "RES"});
        // A node is written as reference, hyphen, pin, so part 3 gives "R3-1".
        net.nodes.push_back(reference + "-1");
    }
    // push_back stores a copy of the net, so it has to follow the loop; nodes added to `net` later
    // would not reach the design.
    design.nets.push_back(net);
    return design;
}

// The pairs "R<from> 1 " to "R<to> 1 " of a connection line.
std::string Pairs(int from, int to) {
    // Both ends are included and each pair ends with a blank, so Pairs(8, 9) is "R8 1 R9 1 ". That
    // last blank is part of the expected line, before its line end.
    std::string pairs;
    for (int i = from; i <= to; ++i)
        pairs += "R" + std::to_string(i) + " 1 ";
    return pairs;
}

// The expected texts may be excerpts: some stop before ".EOD". The first connection line holds 8
// nodes. Each further line repeats the last node of the line before and adds up to 8 new ones, so
// it can hold 9 pairs. Nodes 1 to 8 and 8 to 16 therefore fill two lines, and node 17 opens a
// third with "R16 1 R17 1 ". In the component file a reference is filled to four characters and
// followed by a blank, so "R12" has two blanks after it and "R1234" one.
const FormatCase kCases[] = {
    {.name = "EightNodesAreOneLine",
     .design = NetOfParts(8),
     .lines = ".REM BUS\n" + Pairs(1, 8) + "\n.EOD\n"},
    {.name = "NinthNodeStartsALineThatRepeatsTheEighth",
     .design = NetOfParts(9),
     .lines = ".REM BUS\n" + Pairs(1, 8) + "\n" + Pairs(8, 9) + "\n.EOD\n"},
    {.name = "SixteenNodesAreTwoLines",
     .design = NetOfParts(16),
     .lines = ".REM BUS\n" + Pairs(1, 8) + "\n" + Pairs(8, 16) + "\n.EOD\n"},
    {.name = "SeventeenthNodeStartsAThirdLineThatRepeatsTheSixteenth",
     .design = NetOfParts(17),
     .lines = ".REM BUS\n" + Pairs(1, 8) + "\n" + Pairs(8, 16) + "\n" + Pairs(16, 17) + "\n.EOD\n"},
    {.name = "ShortReferenceIsFilledToFourAndALongOneWrittenWhole",
     .design = {.parts = {{"R12", "1K", "AXIAL"}, {"R1234", "2K", "AXIAL"}},
                .nets = {{"A", "", {"R12-1", "R1234-1"}}}},
     .lines = ".REM A\nR12 1 R1234 1 \n",
     .secondLines = ".REM 1K\nR12  AXIAL\n.REM 2K\nR1234 AXIAL\n.EOD\n"},
    {.name = "PartWithoutFootprintWritesItsValueTwice",
     .design = {.parts = {{"R1", "10K", ""}}, .nets = {{"A", "", {"R1-1"}}}},
     .secondLines = ".REF\n\n.REM 10K\nR1   10K\n.EOD\n"},
    {.name = "NetsOfTypeNAndUAreNamedByNumber",
     .design = {.parts = {{"U1", "CHIP", "DIP"}},
                .nets = {{"N1", "N", {"U1-1"}}, {"U2", "U", {"U1-2"}}, {"Q3", "Q", {"U1-3"}}}},
     .lines = ".REM X00001\nU1 1 \n.REM X00002\nU1 2 \n.REM \nU1 3 \n.EOD\n"},
    {.name = "NetWithoutNodesGivesAnEmptyLine",
     .design = {.parts = {{"U1", "CHIP", "DIP"}}, .nets = {{"EMPTY", "", {}}, {"A", "", {"U1-1"}}}},
     .lines = ".REM EMPTY\n\n.REM A\nU1 1 \n.EOD\n"},
};

class NetfmCases : public ::testing::TestWithParam<FormatCase> {};

TEST_P(NetfmCases, WritesBothFilesAsExpected) {
    ExpectCase(kModule, kStart, GetParam());
}

// CaseName supplies the test name suffix. GoogleTest requires these names to be unique within the
// suite and free of blanks and punctuation, which limits what a new case may be called.
INSTANTIATE_TEST_SUITE_P(EdgeCases, NetfmCases, ::testing::ValuesIn(kCases), CaseName);

}  // namespace

// The package and net list, run through the built module.
#include <gtest/gtest.h>

#include "format_testing.h"

namespace {

using namespace netfmt::testing;

const std::string kModule = FORMAT_MODULE_PATH;
// Has to match the text that FormatInit of this format sends.
const std::string kStart = "Creating Netlist...";

TEST(NetfpGolden, WritesThePackageAndNetListOfTheFixture) {
    ExpectGolden(kModule, {.netlist = "packages.knl",
                           .output = "packages.out",
                           .messages = {CountLine(2, 2, 1, 5), kStart, "Done"}});
}

TEST(NetfpTexts, DeclaresNoSwitchAndItsOwnVersion) {
    // This format declares 2.00 where the other formats tested here declare 7.20.
    ExpectModuleTexts(kModule, "NVSWITCHES ", "VERSION=\"2.00  Mar 10 1998\"");
}

// Two blanks follow the semicolon: one comes from the net's "; " and one begins each node. For the
// same reason a continued line shows five blanks, four from the layout and one from the node. The
// comma is written only when a further node arrives, so 4 nodes end without one, while 9 nodes
// split into 4, 4 and 1 with a comma after the first two lines. A net of type "Q" writes no name,
// which leaves the semicolon at the start of its line.
const FormatCase kCases[] = {
    {.name = "PartWithoutFootprintWritesItsValueTwice",
     .design = {.parts = {{"R1", "10K", ""}}, .nets = {{"A", "", {"R1-1"}}}},
     .lines = "$PACKAGES\n10K! 10K; R1\n$NETS\n"},
    {.name = "LongTextsAreWrittenWhole",
     .design =
         {.parts = {{"REFERENCE_OF_SOME_LENGTH", "A_VALUE_OF_SOME_LENGTH",
                     "A_FOOTPRINT_OF_SOME_LENGTH"}},
          .nets = {{"A_NET_NAME_OF_SOME_LENGTH_AND_MORE", "", {"REFERENCE_OF_SOME_LENGTH-1"}}}},
     .lines = "A_FOOTPRINT_OF_SOME_LENGTH! A_VALUE_OF_SOME_LENGTH; REFERENCE_OF_SOME_LENGTH\n"
              "$NETS\nA_NET_NAME_OF_SOME_LENGTH_AND_MORE;  REFERENCE_OF_SOME_LENGTH.1\n$END"},
    {.name = "FourNodesAreOneLineWithoutAComma",
     .design = OneNet("A", "", 4),
     .lines = "A;  U1.1 U1.2 U1.3 U1.4\n$END"},
    {.name = "FifthNodeContinuesAfterACommaAndFourBlanks",
     .design = OneNet("A", "", 5),
     .lines = "A;  U1.1 U1.2 U1.3 U1.4,\n     U1.5\n$END"},
    {.name = "NinthNodeStartsAThirdLine",
     .design = OneNet("A", "", 9),
     .lines = "A;  U1.1 U1.2 U1.3 U1.4,\n     U1.5 U1.6 U1.7 U1.8,\n     U1.9\n$END"},
    {.name = "NetsOfTypeNAndUAreWrittenByNumber",
     .design = {.parts = {{"U1", "CHIP", "DIP"}},
                .nets = {{"N1", "N", {"U1-1"}}, {"U2", "U", {"U1-2"}}}},
     .lines = "X00001;  U1.1\nX00002;  U1.2\n$END"},
    {.name = "NetOfAnotherTypeBeginsWithTheSeparator",
     .design = OneNet("Q1", "Q", 1),
     .lines = "$NETS\n;  U1.1\n$END"},
};

class NetfpCases : public ::testing::TestWithParam<FormatCase> {};

TEST_P(NetfpCases, WritesAsExpected) {
    ExpectCase(kModule, kStart, GetParam());
}

// The part after the slash in each test name comes from CaseName and has to be unique in this
// table.
INSTANTIATE_TEST_SUITE_P(EdgeCases, NetfpCases, ::testing::ValuesIn(kCases), CaseName);

TEST(NetfpLayout, NetWithoutNodesGivesItsNameAndSeparatorAlone) {
    // EMPTY stands first, so its line end has to come from FormatNetEnd and not from a later node;
    // A keeps the design from being refused.
    const DesignSpec design{.parts = {{"U1", "CHIP", "DIP"}},
                            .nets = {{"EMPTY", "", {}}, {"A", "", {"U1-1"}}}};
    const FormatRun run = RunModule(kModule, BuildNetlist(design));
    // The blank after "EMPTY;" is the one FormatNetBegin writes. A node would have added a second.
    EXPECT_EQ(OutputFrom(run.output, "$NETS"), Crlf("$NETS\nEMPTY; \nA;  U1.1\n$END"));
}

}  // namespace

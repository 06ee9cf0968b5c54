// The percent-section netlist, run through the built module.
#include <gtest/gtest.h>

#include "format_testing.h"

namespace {

using namespace netfmt::testing;

const std::string kModule = FORMAT_MODULE_PATH;
// Has to match, character for character, the text that FormatInit sends.
const std::string kStart = "Creating Netlist...";

TEST(NetfnGolden, WritesThePercentSectionNetlistOfTheFixture) {
    ExpectGolden(kModule, {.netlist = "percent.knl",
                           .output = "percent.out",
                           .messages = {CountLine(5, 2, 2, 7), kStart, "Done"}});
}

TEST(NetfnTexts, DeclaresNoSwitchAndTheCommonVersion) {
    ExpectModuleTexts(kModule, "NVSWITCHES ", "VERSION=\"7.20  Mar 10 1998\"");
}

DesignSpec OnePart(const std::string& value, const std::string& footprint) {
    // The one-node net is there although the cases look only at the part section, because a design
    // without any node is refused before the hooks run.
    return {.parts = {{"R1", value, footprint}}, .nets = {{"GND", "", {"R1-1"}}}};
}

// One character below the part column of 16, so it gets one filling blank. With "P" added it
// reaches 16, is written whole and gets two blanks.
const std::string k15 = "ABCDEFGHIJKLMNO";          // 15 characters
// Fills the name column exactly, so the only blank after it is the one that begins each node. With
// "Y" added, the name gets a blank of its own and two stand before the node.
const std::string k23 = "NET4567890123456789012X";  // 23 characters
// The star and 22 blanks make 23 characters, the width of the name column, so continued nodes line
// up with those above.
const std::string kContinuation = "*" + std::string(22, ' ');

// These entries use the strings above. Objects in one source file are initialized in the order of
// their definitions, so the strings have to stay ahead of the table. The blank counts fill the
// name column to 23: "A" needs 22, "EMPTY" 18 and "X00001" 17. A net of type "Q" writes no column
// at all, so its line begins with the blank of its first node.
const FormatCase kCases[] = {
    {.name = "FootprintOf15CharactersIsFilledTo16",
     .design = OnePart("10K", k15),
     .lines = "%PART\n" + k15 + " R1\n%NET\n"},
    {.name = "FootprintOf16CharactersIsWrittenWholeWithTwoBlanks",
     .design = OnePart("10K", k15 + "P"),
     .lines = "%PART\n" + k15 + "P  R1\n%NET\n"},
    {.name = "PartWithoutFootprintShowsItsValue",
     .design = OnePart("10K", ""),
     .lines = "%PART\n10K             R1\n%NET\n"},
    {.name = "PartWithoutFootprintAndALongValueShowsItWhole",
     .design = OnePart(k15 + "P", ""),
     .lines = "%PART\n" + k15 + "P  R1\n%NET\n"},
    {.name = "NetNameOf23CharactersFillsTheColumn",
     .design = OneNet(k23, "", 1),
     .lines = k23 + " U1-1\n"},
    {.name = "NetNameOf24CharactersIsFollowedByOneBlank",
     .design = OneNet(k23 + "Y", "", 1),
     .lines = k23 + "Y  U1-1\n"},
    {.name = "NetsOfTypeNAndUAreWrittenByNumber",
     .design = {.parts = {{"U1", "CHIP", "DIP"}},
                .nets = {{"N1", "N", {"U1-1"}}, {"U2", "U", {"U1-2"}}}},
     .lines = "X00001" + std::string(17, ' ') + " U1-1\nX00002" + std::string(17, ' ') + " U1-2\n"},
    {.name = "NetOfAnotherTypeBeginsWithTheFirstNode",
     .design = OneNet("Q1", "Q", 1),
     .lines = "%NET\n U1-1\n$"},
    {.name = "FourNodesAreOneLine",
     .design = OneNet("A", "", 4),
     .lines = "A" + std::string(22, ' ') + " U1-1 U1-2 U1-3 U1-4\n$"},
    {.name = "FifthNodeStandsOnAStarLine",
     .design = OneNet("A", "", 5),
     .lines = "A" + std::string(22, ' ') + " U1-1 U1-2 U1-3 U1-4\n" + kContinuation + " U1-5\n$"},
    {.name = "NetWithoutNodesGivesItsNameColumnAlone",
     .design = {.parts = {{"U1", "CHIP", "DIP"}}, .nets = {{"EMPTY", "", {}}, {"A", "", {"U1-1"}}}},
     .lines = "%NET\nEMPTY" + std::string(18, ' ') + "\nA" + std::string(22, ' ') + " U1-1\n$"},
};

class NetfnCases : public ::testing::TestWithParam<FormatCase> {};

TEST_P(NetfnCases, WritesAsExpected) {
    ExpectCase(kModule, kStart, GetParam());
}

INSTANTIATE_TEST_SUITE_P(EdgeCases, NetfnCases, ::testing::ValuesIn(kCases), CaseName);

}  // namespace

// The PADS-PCB netlist, run through the built module.
#include <gtest/gtest.h>

#include "format_testing.h"

namespace {

using namespace netfmt::testing;

// Checks the netlist of the built module around its two limits, 6 characters for a reference and
// 47 for a net name, and around its legal characters. PartNamed puts one reference into both the
// parts section and a node line, so a single row shows how the two treat it; OneNet serves the
// rows about names and line breaks. ExpectCase takes the rows of kCases in turn, with the warnings
// and result that belong to them.
const std::string kModule = FORMAT_MODULE_PATH;
const std::string kStart = "Creating Netlist...";

TEST(NetflGolden, WritesThePadsPcbNetlistOfTheFixture) {
    ExpectGolden(kModule, {.netlist = "padspcb.knl",
                           .output = "padspcb.out",
                           .messages = {CountLine(2, 2, 2, 3), kStart, "Done"}});
}

TEST(NetflTexts, DeclaresNoSwitchAndTheCommonVersion) {
    ExpectModuleTexts(kModule, "NVSWITCHES ", "VERSION=\"7.20  Mar 10 1998\"");
}

// One part `reference` on two nets, so that its reference shows in the parts section and in a
// node line.
DesignSpec PartNamed(const std::string& reference) {
    // The node is the reference with "-7" added, so a design built for U12345 ends in the node
    // line U12345.7.
    return {.parts = {{reference, "7400", "DIP14"}}, .nets = {{"GND", "", {reference + "-7"}}}};
}

// Sits exactly on the limit. One more character makes it too long, and choosing "*" for that
// character makes it illegal as well.
const std::string k47 = "N2345678901234567890123456789012345678901234567";  // 47 characters

// A cut reference is warned about once, for the parts section, though U123456 is also cut to
// U12345 in the node line. A name that is both illegal and too long expects the illegal-characters
// warning first, as the checks run in that order. Types N and U give X00001 and X00002 with no
// warning, while type Q leaves just the blank after "*SIGNAL*". Nodes run eight to a line, so the
// ninth starts a new one.
const FormatCase kCases[] = {
    {.name = "ReferenceOf6CharactersIsWrittenWhole",
     .design = PartNamed("U12345"),
     .lines = "*PART*\nU12345 DIP14\n\n*NET*\n*SIGNAL* GND\nU12345.7\n*END*\n"},
    {.name = "ReferenceOf7CharactersIsCutWithAWarningAndSilentlyInNodeLines",
     .design = PartNamed("U123456"),
     .lines = "*PART*\nU12345 DIP14\n\n*NET*\n*SIGNAL* GND\nU12345.7\n*END*\n",
     .warnings = {"WARNING: Reference is too long 'U123456', truncated to U12345"},
     .result = 1},
    {.name = "IllegalReferenceGivesOnlyTheIllegalCharactersWarning",
     .design = PartNamed("U@123456"),
     .lines = "*PART*\nU@1234 DIP14\n",
     .warnings = {"WARNING: Reference contains illegal characters 'U@123456'"},
     .result = 1},
    {.name = "PartWithoutFootprintShowsItsValue",
     .design = {.parts = {{"R1", "10K", ""}}, .nets = {{"GND", "", {"R1-1"}}}},
     .lines = "R1     10K\n"},
    {.name = "NetNameOf47CharactersIsWrittenUnchanged",
     .design = OneNet(k47, "", 1),
     .lines = "*SIGNAL* " + k47 + "\n"},
    {.name = "NetNameOf48CharactersIsReplacedWithAWarning",
     .design = OneNet(k47 + "8", "", 1),
     .lines = "*SIGNAL* X00001\nU1.1\n",
     .warnings = {"WARNING: Name is too long '" + k47 + "8', changed to X00001"},
     .result = 1},
    {.name = "IllegalNetNameIsReplacedWithAWarning",
     .design = OneNet("A*B", "", 1),
     .lines = "*SIGNAL* X00001\n",
     .warnings = {"WARNING: Name contains illegal characters 'A*B', changed to X00001"},
     .result = 1},
    {.name = "NetNameThatIsIllegalAndTooLongGivesBothWarnings",
     .design = OneNet(k47 + "*", "", 1),
     .lines = "*SIGNAL* X00001\n",
     .warnings = {"WARNING: Name contains illegal characters '" + k47 + "*', changed to X00001",
                  "WARNING: Name is too long '" + k47 + "*', changed to X00001"},
     .result = 1},
    {.name = "NetsOfTypeNAndUAreWrittenByNumberWithoutAWarning",
     .design = {.parts = {{"U1", "CHIP", "DIP"}},
                .nets = {{"N1", "N", {"U1-1"}}, {"U2", "U", {"U1-2"}}}},
     .lines = "*SIGNAL* X00001\nU1.1\n*SIGNAL* X00002\nU1.2\n"},
    {.name = "NetOfAnotherTypeHasAnEmptySignalName",
     .design = OneNet("Q1", "Q", 1),
     .lines = "*SIGNAL* \nU1.1\n"},
    {.name = "EightNodesAreOneLine",
     .design = OneNet("A", "", 8),
     .lines = "*SIGNAL* A\nU1.1 U1.2 U1.3 U1.4 U1.5 U1.6 U1.7 U1.8\n*END*\n"},
    {.name = "NinthNodeStartsALine",
     .design = OneNet("A", "", 9),
     .lines = "*SIGNAL* A\nU1.1 U1.2 U1.3 U1.4 U1.5 U1.6 U1.7 U1.8\nU1.9\n*END*\n"},
};

// Has no members of its own; googletest needs a class to tie the tests to FormatCase rows.
class NetflCases : public ::testing::TestWithParam<FormatCase> {};

TEST_P(NetflCases, WritesAndWarnsAsExpected) {
    ExpectCase(kModule, kStart, GetParam());
}

// ValuesIn copies the rows of the array, so a row added to kCases becomes a test without any
// change here.
INSTANTIATE_TEST_SUITE_P(EdgeCases, NetflCases, ::testing::ValuesIn(kCases), CaseName);

}  // namespace

// The one-line-per-node netlist, run through the built module.
#include <gtest/gtest.h>

#include "format_testing.h"

namespace {

using namespace netfmt::testing;

const std::string kModule = FORMAT_MODULE_PATH;
const std::string kStart = "Creating Netlist...";

TEST(NetfoGolden, WritesOneLinePerNodeOfTheFixture) {
    ExpectGolden(kModule, {.netlist = "pernode.knl",
                           .output = "pernode.out",
                           .messages = {CountLine(2, 2, 3, 5), kStart, "Done"}});
}

TEST(NetfoTexts, DeclaresNoSwitchAndTheCommonVersion) {
    ExpectModuleTexts(kModule, "NVSWITCHES ", "VERSION=\"7.20  Mar 10 1998\"");
}

// A design whose nets have no nodes never reaches the format: the run stops before the hooks.
TEST(NetfoEmpty, DesignWithoutNodesIsRefusedBeforeTheFormatRuns) {
    // The net exists but has no node, which is enough for the "No nets" refusal.
    const DesignSpec design{.parts = {{"U1", "CHIP", ""}}, .nets = {{"A", "", {}}}};
    const FormatRun run = RunModule(kModule, BuildNetlist(design));
    EXPECT_EQ(run.result, 2);
    // The start text is missing from the list, which shows that FormatInit was not reached.
    EXPECT_EQ(run.messages, (std::vector<std::string>{"[FMT0022] No nets in the design"}));
    EXPECT_EQ(run.output, "");
    EXPECT_FALSE(run.temporaryFileLeft);
}

// One net of `name` and `type` on pin 1 of `reference`, with a pin text of `pin`.
DesignSpec NodeOf(const std::string& name, const std::string& type,
                  const std::string& reference = "U1", const std::string& pin = "1") {
    // The footprint stays empty because this format does not read it. With the defaults the node
    // is "U1-1".
    return {.parts = {{reference, "CHIP", ""}}, .nets = {{name, type, {reference + "-" + pin}}}};
}

// The longest name the column takes. One more character leads to the warning and the number.
const std::string k16 = "NET4567890123456";  // 16 characters
const std::string kTwo = "  ";

// Each line is a 16-character name column, two blanks and a 32-character field. "U1", 29 blanks
// and "1" fill that field. "R" with 27 digits and the pin "123" make 31 characters and leave one
// blank; with 28 digits they make 32, and the node is replaced by a warning. Both warnings set the
// exit type "W", which these cases expect as result 1. "X00001" takes ten blanks to fill its
// column, while a net of type "Q" has no column and begins with the two blanks.
const FormatCase kCases[] = {
    {.name = "NetNameOf16CharactersFillsTheColumn",
     .design = NodeOf(k16, ""),
     .lines = k16 + kTwo + "U1" + std::string(29, ' ') + "1\n-1"},
    {.name = "NetNameOf17CharactersIsReplacedWithAWarning",
     .design = NodeOf(k16 + "7", ""),
     .lines = "X00001" + std::string(10, ' ') + kTwo + "U1" + std::string(29, ' ') + "1\n-1",
     .warnings = {"WARNING: Name is too long '" + k16 + "7', changed to X00001"},
     .result = 1},
    {.name = "ReferenceAndPinOf31CharactersHaveOneBlankBetweenThem",
     .design = NodeOf("A", "", "R" + std::string(27, '2'), "123"),
     .lines = "A" + std::string(15, ' ') + kTwo + "R" + std::string(27, '2') + " 123\n-1"},
    {.name = "ReferenceAndPinOf32CharactersLeaveTheNodeOutWithAWarning",
     .design = NodeOf("A", "", "R" + std::string(28, '2'), "123"),
     .lines = "A" + std::string(15, ' ') + kTwo + "\n-1",
     .warnings = {"WARNING: Reference plus Pin Number is too long 'R" + std::string(28, '2') +
                  "' and '123'"},
     .result = 1},
    {.name = "NetOfTypeNIsWrittenByNumber",
     .design = NodeOf("N1", "N"),
     .lines = "X00001" + std::string(10, ' ') + kTwo + "U1" + std::string(29, ' ') + "1\n"},
    {.name = "NetOfTypeUIsWrittenByNumber",
     .design = NodeOf("U1", "U"),
     .lines = "X00001" + std::string(10, ' ') + kTwo + "U1" + std::string(29, ' ') + "1\n"},
    {.name = "NetOfAnotherTypeBeginsWithTheTwoBlanks",
     .design = NodeOf("Q1", "Q"),
     .lines = kTwo + "U1" + std::string(29, ' ') + "1\n-1"},
};

class NetfoCases : public ::testing::TestWithParam<FormatCase> {};

TEST_P(NetfoCases, WritesAndWarnsAsExpected) {
    // The case also carries the expected warnings and result, so a line that is right but comes
    // with a missing warning should not pass unnoticed.
    ExpectCase(kModule, kStart, GetParam());
}

INSTANTIATE_TEST_SUITE_P(EdgeCases, NetfoCases, ::testing::ValuesIn(kCases), CaseName);

TEST(NetfoLayout, NetWithoutNodesGivesNoLine) {
    // Net A supplies the one node without which the run would be refused.
    const DesignSpec design{.parts = {{"U1", "CHIP", ""}},
                            .nets = {{"EMPTY", "", {}}, {"A", "", {"U1-1"}}}};
    const FormatRun run = RunModule(kModule, BuildNetlist(design));
    // The whole output is compared rather than an excerpt, so a line for EMPTY at any place would
    // fail the test.
    EXPECT_EQ(run.output,
              Crlf("A" + std::string(15, ' ') + kTwo + "U1" + std::string(29, ' ') + "1\n-1"));
}

}  // namespace

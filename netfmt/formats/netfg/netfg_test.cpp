// The PDIF component file, run through the built module.
#include <gtest/gtest.h>

#include "format_testing.h"
#include "own_messages.h"

namespace {

using namespace netfmt::testing;

// Checks the PDIF module by running it and comparing the written file, the warnings and the
// result. One stored netlist is run with and without switch I, which gives two expected outputs.
// The remaining edge cases are rows of kCases; the NetfgCases test body builds a netlist from a
// row, runs it and looks for the expected lines and the closing braces. Tests share only
// constants, so their order does not matter.
const std::string kModule = FORMAT_MODULE_PATH;

// Unconnected pins are not warned about, so the result is 0 and the messages hold nothing beyond
// the count and progress lines.
TEST(NetfgGolden, SwitchINamesUnconnectedPins) {
    const FormatRun run = RunModule(kModule, ReadTestData("instances.knl"), {.switches = "I"});
    EXPECT_EQ(run.output, ReadTestData("instances.out"));
    EXPECT_EQ(run.messages,
              (std::vector<std::string>{CountLine(2, 2, 3, 4), "Creating Netlist...", "Done"}));
    EXPECT_EQ(run.result, 0);
    EXPECT_FALSE(run.temporaryFileLeft);
}

// Uses the same input as the test above, so a difference between the two stored outputs comes from
// the switch.
TEST(NetfgGolden, WithoutSwitchUnconnectedPinsReadQuestionMark) {
    const FormatRun run = RunModule(kModule, ReadTestData("instances.knl"));
    EXPECT_EQ(run.output, ReadTestData("instances_plain.out"));
    EXPECT_EQ(run.result, 0);
}

TEST(NetfgTexts, DeclaresSwitchIAndTheCommonVersion) {
    const ModuleTexts texts = ReadModuleTexts(kModule);
    EXPECT_EQ(texts.switchDeclaration, "NVSWITCHES /I Create netnames for unconnected pins\n");
    EXPECT_EQ(texts.versionText, "VERSION=\"7.20  Mar 10 1998\"");
}

// One row of the table; a field left out means no switches, no warnings and result 0.
struct InstanceCase {
    // Serves as the GoogleTest name: unique in the table, with letters, digits and underscores
    // only.
    std::string name;
    DesignSpec design;
    std::string switches = {};
    std::string lines = {};  // a run of whole lines the file must hold
    std::vector<std::string> warnings = {};
    int result = 0;
};

// The longest name kept and, below, one character more. Both must stay above kCases: its rows copy
// them during start-up, and objects in one source file are initialized from top to bottom.
const std::string k14(14, 'N');
const std::string k15(15, 'N');

// The 15-character name is on the second net, hence NET00002; it has two pins but is expected to
// warn once. An empty pin text gives five blanks of padding, then the separating blank, so six
// stand before the question mark. Nets of type U in the table behave like pins without a net,
// giving ? or, with switch I, UN00001. Type Q gives no text, so its line ends in a blank.
const InstanceCase kCases[] = {
    {.name = "NetNameOf14CharactersIsWrittenUnchanged",
     .design = {.parts = {{"U1", "X", "DIP"}}, .nets = {{k14, "", {"U1-1"}}}},
     .lines = "{I DIP.PRT U1\n{CN\n    1 " + k14 + "\n}\n}\n"},
    {.name = "NetNameOf15CharactersIsReportedOnceAndNamedByNetCounter",
     .design = {.parts = {{"U1", "X", "DIP"}, {"U2", "X", "DIP"}},
                .nets = {{"GND", "", {"U1-2"}}, {k15, "P", {"U1-1", "U2-1"}}}},
     .lines = "{CN\n    1 NET00002\n    2 GND\n}\n}\n{I DIP.PRT U2\n{CN\n    1 NET00002\n",
     .warnings = {"WARNING: Name is too long '" + k15 + "', changed to NET00002"},
     .result = 1},
    {.name = "PinTextOf5OrMoreCharactersHasNoLeadingBlanks",
     .design = {.parts = {{"U1", "X", "DIP"}}, .nets = {{"A", "", {"U1-12345", "U1-123456"}}}},
     .lines = "{CN\n12345 A\n123456 A\n}\n"},
    {.name = "EmptyPinTextIsFiveBlanks",
     .design = {.parts = {{"U1", "X", "DIP"}},
                .nets = {{"A", "", {"U1-1"}}},
                .pins = {{"C_U1", ""}}},
     .lines = "{CN\n      ?\n    1 A\n}\n"},
    {.name = "UnconnectedPinsAreNumberedThroughTheFile",
     .design = {.parts = {{"U1", "X", "DIP"}, {"U2", "X", "DIP"}},
                .nets = {{"A", "", {"U1-1", "U2-1"}}},
                .pins = {{"C_U1", "2"}, {"C_U2", "2"}, {"C_U2", "3"}}},
     .switches = "I",
     .lines = "    1 A\n    2 UN00001\n}\n}\n{I DIP.PRT U2\n{CN\n    1 A\n    2 UN00002\n    3 "
              "UN00003\n"},
    {.name = "UnconnectedTypeNetInTheTableIsTreatedAsUnconnected",
     .design = {.parts = {{"U1", "X", "DIP"}},
                .nets = {{"FLOAT", "U", {"U1-1"}}, {"OTHER", "Q", {"U1-2"}}}},
     .lines = "{CN\n    1 ?\n    2 \n}\n"},
    {.name = "UnconnectedTypeNetInTheTableGetsAUnNameWithSwitchI",
     .design = {.parts = {{"U1", "X", "DIP"}}, .nets = {{"FLOAT", "U", {"U1-1"}}}},
     .switches = "I",
     .lines = "{CN\n    1 UN00001\n}\n"},
    {.name = "PartWithoutFootprintShowsItsValue",
     .design = {.parts = {{"R1", "10K", ""}}, .nets = {{"A", "S", {"R1-1"}}}},
     .lines = "{I 10K.PRT R1\n{CN\n    1 A\n"},
};

// Cases show by name in test listings.
void PrintTo(const InstanceCase& c, std::ostream* out) {
    *out << c.name;
}

class NetfgCases : public ::testing::TestWithParam<InstanceCase> {};

// Runs one row and, besides the row's own lines, checks the end of the file in each case.
TEST_P(NetfgCases, WritesAndWarnsAsExpected) {
    const InstanceCase& c = GetParam();
    const FormatRun run = RunModule(kModule, BuildNetlist(c.design), {.switches = c.switches});
    EXPECT_TRUE(HasLines(run.output, c.lines)) << run.output;
    // Five braces in a row: two close the last part's pin list and instance, three close the
    // header. Between parts there are only two, so this run can come only after the last part.
    EXPECT_TRUE(HasLines(run.output, "}\n}\n}\n}\n}\n")) << run.output;
    EXPECT_EQ(OwnMessages(run), FormatMessages(c.warnings));
    EXPECT_EQ(run.result, c.result);
}

// Makes the rows run, with the row's name as the last part of the test name.
INSTANTIATE_TEST_SUITE_P(EdgeCases, NetfgCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace

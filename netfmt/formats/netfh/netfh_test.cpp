// The Racal-Redac record netlist, run through the built module.
#include <gtest/gtest.h>

#include "format_testing.h"
#include "own_messages.h"

namespace {

using namespace netfmt::testing;

// Runs the built module on netlist texts and compares the records, messages and result it gives.
// The golden tests use a stored example, once for its exact output and once for two equal runs in
// a row. The table cases each give a design or a raw netlist, and RunModule's output is searched
// for a run of lines while messages and result are compared in full. FormatMessages joins kStart
// with a case's warnings, so each case also checks the start messages.
const std::string kModule = FORMAT_MODULE_PATH;

// Repeats the module's start messages, with the two empty ones, so a change to either list has to
// be made in both.
const std::vector<std::string> kStart = {
    "Creating Netlist...",
    "",
    "Racal-Redac NETFH format for VISULA System....",
    "Converted for Norvane Skemra for Windows",
    "",
};

TEST(NetfhGolden, WritesTheExampleRecords) {
    const FormatRun run = RunModule(kModule, ReadTestData("example.knl"));
    // The fixture is the file of design C:\WORK\AMP.DSN; this run's design is DESIGN.
    std::string expected = ReadTestData("example.out");
    // The seven characters are the length of AMP.DSN. If the fixture lacks that name, find returns
    // npos and replace throws, which fails the test.
    expected.replace(expected.find("AMP.DSN"), 7, "DESIGN");
    EXPECT_EQ(run.output, expected);
    // The count line is expected ahead of the messages that the format itself sends.
    std::vector<std::string> messages{CountLine(2, 2, 2, 4)};
    for (const std::string& line : FormatMessages({}, kStart))
        messages.push_back(line);
    EXPECT_EQ(run.messages, messages);
    EXPECT_EQ(run.result, 0);
    EXPECT_FALSE(run.temporaryFileLeft);
}

// The second run must not be affected by what the first left behind, such as symbol numbers or
// per-net flags. Both switches are given so that the units and the single-pin warnings are covered
// too.
TEST(NetfhGolden, SecondRunInTheSameModuleGivesTheSameFile) {
    const FormatRun first = RunModule(kModule, ReadTestData("example.knl"), {.switches = "SM"});
    const FormatRun second = RunModule(kModule, ReadTestData("example.knl"), {.switches = "SM"});
    EXPECT_EQ(first.output, second.output);
    EXPECT_EQ(first.messages, second.messages);
}

TEST(NetfhTexts, DeclaresItsTwoSwitchesAndTheCommonVersion) {
    const ModuleTexts texts = ReadModuleTexts(kModule);
    EXPECT_EQ(texts.switchDeclaration,
              "NVSWITCHES /S Flag single-pin nets\n"
              " /M Use metric units\n");
    EXPECT_EQ(texts.versionText, "VERSION=\"7.20  Mar 10 1998\"");
}

// One row of the table. A case leaves out what it does not need: no switches, no warnings and
// result 0 are the defaults, while a case with warnings sets result 1.
struct RecordCase {
    std::string name;
    DesignSpec design = {};
    std::string netlist = {};  // used instead of `design` when given
    std::string switches = {};
    std::string lines = {};  // a run of whole lines the file must hold
    std::vector<std::string> warnings = {};
    int result = 0;
};

// Its only net has a single pin, so it draws a warning as soon as switch S is given and none
// without it.
const DesignSpec kOnePart{.parts = {{"U1", "X", "DIP"}}, .nets = {{"GND", "", {"U1-1"}}}};

// Pins are numbered from 1, so Pins(2) gives U1-1 and U1-2, and a count of 0 gives an empty list.
std::vector<std::string> Pins(int count) {
    std::vector<std::string> nodes;
    for (int pin = 1; pin <= count; ++pin)
        nodes.push_back("U1-" + std::to_string(pin));
    return nodes;
}

// One part U1 without properties and one net of the given type with net properties.
std::string NetWithProperties(const std::string& type, const std::string& properties) {
    // The properties are placed after the net type as raw text, so a caller passes whole groups
    // such as (WIDTH 10) or an empty text. The part has neither footprint nor value property, and
    // its record shows C, the component name.
    return "(pcb (placement (component C (place U1))) (library (image C (pin p 1)))"
           " (network (net GND (property (nettype " +
           type + ") " + properties + ") (pins U1-1))))";
}

// The expected texts keep the exact blanks: a .TER or indented line ends with one after the pin,
// and .ADD_TER is followed by two before a reference. Numbered nets show their position, so net B,
// second in its design and of type N, is "00002". A run of lines that ends in .END also proves
// that nothing stands between the last net and the end record.
const RecordCase kCases[] = {
    {.name = "InchUnitsByDefault", .design = kOnePart, .lines = ".UNI INCH 1000.0 in\n"},
    {.name = "SwitchMGivesMetricUnits",
     .design = kOnePart,
     .switches = "M",
     .lines = ".UNI MM 100.0 mm\n"},
    {.name = "SwitchesSAndMTogether",
     .design = kOnePart,
     .switches = "SM",
     .lines = ".UNI MM 100.0 mm\n",
     .warnings = {"Warning: Single-pin net GND"},
     .result = 1},
    {.name = "PartWithoutFootprintShowsItsValueAndItsProperties",
     .design = {.parts = {{"R1", "10K", ""}}, .nets = {{"GND", "", {"R1-1"}}}},
     .lines = ".ADD_COM R1 \"10K\"\n.ATT_COM R1 \"VALUE\" \"10K\"\n\n\n"},
    {.name = "PartWithoutFootprintAndValueEndsWithTwoQuotes",
     .netlist = "(pcb (placement (component C (place U1 (property (TOL 5%)))))"
                " (library (image C (pin p 1))) (network (net GND (pins U1-1))))",
     .lines = ".ADD_COM U1 \"\"\n.ATT_COM U1 \"TOL\" \"5%\"\n"},
    {.name = "PartWithoutPropertiesGivesOnlyItsRecord",
     .netlist = NetWithProperties("L", ""),
     .lines = ".JOB \"DESIGN\"\n\n.ADD_COM U1 \"C\"\n\n\n.ADD_TER  U1 1 \"GND\"\n\n.END\n"},
    {.name = "TwoNodesGiveOneTerLine",
     .design = {.parts = {{"U1", "X", "DIP"}}, .nets = {{"GND", "", Pins(2)}}},
     .lines = ".ADD_TER  U1 1 \"GND\"\n.TER      U1 2 \n\n.END\n"},
    {.name = "FiveNodesGiveOneTerLineAndThreeIndentedLines",
     .design = {.parts = {{"U1", "X", "DIP"}}, .nets = {{"GND", "", Pins(5)}}},
     .lines = ".ADD_TER  U1 1 \"GND\"\n.TER      U1 2 \n          U1 3 \n          U1 4 \n"
              "          U1 5 \n\n.END\n"},
    {.name = "NetWithoutNodesIsABareTerRecordWithoutWarning",
     .design = {.parts = {{"U1", "X", "DIP"}}, .nets = {{"EMPTY", "", {}}, {"GND", "", Pins(2)}}},
     .switches = "S",
     .lines = "\n.ADD_TER \n\n.ADD_TER  U1 1 \"GND\"\n"},
    {.name = "SinglePinNetsAreFlaggedOnlyWithSwitchS",
     .design = {.parts = {{"U1", "X", "DIP"}}, .nets = {{"A", "", {"U1-1"}}, {"B", "N", {"U1-2"}}}},
     .switches = "S",
     .lines = ".ADD_TER  U1 2 \"00002\"\n",
     .warnings = {"Warning: Single-pin net A", "Warning: Single-pin net B"},
     .result = 1},
    {.name = "NetTypesChooseTheNodeName",
     .design = {.parts = {{"U1", "X", "DIP"}},
                .nets = {{"PORT", "P", {"U1-1"}},
                         {"PWR", "S", {"U1-2"}},
                         {"U3", "U", {"U1-3"}},
                         {"Q4", "Q", {"U1-4"}}}},
     .lines = ".ADD_TER  U1 1 \"PORT\"\n\n.ADD_TER  U1 2 \"PWR\"\n\n.ADD_TER  U1 3 \"00003\"\n\n"
              ".ADD_TER  U1 4 \"\"\n\n.END\n"},
    {.name = "NetAttributesOfAnUnnamedNetCarryItsNumber",
     .netlist = NetWithProperties("N", "(WIDTH 10) (LAYER top)"),
     .lines = ".ADD_TER  U1 1 \"00001\"\n.ATT_TRE 00001 \"WIDTH\" \"10\"\n.ATT_TRE 00001 \"LAYER\" "
              "\"top\"\n\n"},
    {.name = "NetAttributesOfANetOfOtherTypeHaveNoName",
     .netlist = NetWithProperties("Q", "(WIDTH 10)"),
     .lines = ".ADD_TER  U1 1 \"\"\n.ATT_TRE  \"WIDTH\" \"10\"\n\n"},
};

// Cases show by name in test listings.
void PrintTo(const RecordCase& c, std::ostream* out) {
    *out << c.name;
}

// Carries one RecordCase per test and needs no set-up, since each test makes its own run.
class NetfhCases : public ::testing::TestWithParam<RecordCase> {};

TEST_P(NetfhCases, WritesAndWarnsAsExpected) {
    const RecordCase& c = GetParam();
    // A raw netlist takes the place of the design, for input such as free part properties that the
    // table gives as text.
    const FormatRun run = RunModule(kModule, c.netlist.empty() ? BuildNetlist(c.design) : c.netlist,
                                    {.switches = c.switches});
    // The whole output is printed on failure, because the search alone would not show how the
    // lines differ.
    EXPECT_TRUE(HasLines(run.output, c.lines)) << run.output;
    // Messages are compared as a full list, so an unexpected warning fails a case just as a
    // missing one does.
    EXPECT_EQ(OwnMessages(run), FormatMessages(c.warnings, kStart));
    EXPECT_EQ(run.result, c.result);
}

// The case names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(EdgeCases, NetfhCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace

// The PADS2000 netlist, run through the built module.
#include <gtest/gtest.h>

#include "format_testing.h"
#include "own_messages.h"

namespace {

using namespace netfmt::testing;

// Runs the built module on whole netlists and checks the file it writes, the messages it sends and
// the result it returns. One test compares a full example with stored output, one reads the
// module's exported texts, and the table kCases covers the edges of references, net names, net
// types, node lines and trace widths. Each case goes through the same parameterised test, which
// builds a netlist from the case's design or takes its ready text. The strings and the table are
// set up in the order they are written, so k47 and k48 must stay above kCases.
const std::string kModule = FORMAT_MODULE_PATH;

TEST(NetfaGolden, WritesTheExampleNetlist) {
    const FormatRun run = RunModule(kModule, ReadTestData("example.knl"));
    EXPECT_EQ(run.output, ReadTestData("example.out"));
    // The whole list is compared in order: the reader's count line comes before the text
    // FormatInit sends, and "Done" is last.
    EXPECT_EQ(run.messages,
              (std::vector<std::string>{CountLine(2, 2, 2, 3), "Creating Netlist...", "Done"}));
    EXPECT_EQ(run.result, 0);
    // A run must also clean up after itself, not just give the right text.
    EXPECT_FALSE(run.temporaryFileLeft);
}

TEST(NetfaTexts, DeclaresNoSwitchAndTheCommonVersion) {
    const ModuleTexts texts = ReadModuleTexts(kModule);
    // The match is exact, so the blank at the end counts. No letter follows a slash, which is how
    // a switch would be named.
    EXPECT_EQ(texts.switchDeclaration, "NVSWITCHES ");
    EXPECT_EQ(texts.versionText, "VERSION=\"7.20  Mar 10 1998\"");
}

// The defaults describe a run without warnings and with result 0, so a case names only what
// differs. Designated initializers must follow the order of these fields.
struct PadsCase {
    std::string name;
    DesignSpec design = {};
    std::string netlist = {};  // used instead of `design` when given
    std::string lines = {};    // a run of whole lines the file must hold
    std::vector<std::string> warnings = {};
    int result = 0;
};

// The two sides of the limit in netfa.cpp: 47 characters are the longest name kept, 48 the
// shortest one replaced. Parentheses are needed, as braces would make a string of two characters.
const std::string k47(47, 'N');
const std::string k48(48, 'N');

std::vector<std::string> Pins(int count) {
    std::vector<std::string> nodes;
    // Pins count from 1, so Pins(9) ends with "U1-9", which the netlist shows as "U1.9". All of
    // them are on U1, so one part is enough for any count.
    for (int pin = 1; pin <= count; ++pin)
        nodes.push_back("U1-" + std::to_string(pin));
    return nodes;
}

// A design of one part U1 on one net GND with a property list of its own.
std::string NetWithProperties(const std::string& properties) {
    // The properties go in as they are, so the caller gives whole bracketed pairs: "(tracewidth
    // 25)" becomes "(property (tracewidth 25))". An unbalanced bracket would change the structure
    // of the netlist around it.
    return "(pcb (placement (component C (place U1))) (library (image C (pin p 1)))"
           " (network (net GND (property " +
           properties + ") (pins U1-1))))";
}

// References are tried around 6 characters, net names around 48 and node lines around 8. Sixteen
// nodes must fill two lines with no empty third, while a net without nodes still gets an empty
// line. The net counter counts nets, not replaced names: "A&B" is the first bad name but the
// second net, so it becomes X00002. Types N and U get an X name without a warning, so that case
// keeps result 0. Expected lines often run on into the next heading, such as "*END*", to show that
// nothing stands between.
const PadsCase kCases[] = {
    {.name = "ReferenceOf6CharactersIsWrittenWhole",
     .design = {.parts = {{"ABCDEF", "X", "DIP"}}, .nets = {{"GND", "", {"ABCDEF-1"}}}},
     .lines = "ABCDEF DIP\n\n*NET*\n*SIGNAL* GND\nABCDEF.1\n"},
    {.name = "ReferenceOf7CharactersIsCutWithAWarning",
     .design = {.parts = {{"ABCDEFG", "X", "DIP"}}, .nets = {{"GND", "", {"ABCDEFG-1"}}}},
     .lines = "ABCDEF DIP\n\n*NET*\n*SIGNAL* GND\nABCDEF.1\n",
     .warnings = {"WARNING: Reference is too long 'ABCDEFG', truncated to ABCDEF"},
     .result = 1},
    {.name = "IllegalReferenceGetsOnlyThatWarningAndIsStillCut",
     .design = {.parts = {{"R&1234567", "X", "DIP"}}, .nets = {{"GND", "", {"R&1234567-1"}}}},
     .lines = "R&1234 DIP\n\n*NET*\n*SIGNAL* GND\nR&1234.1\n",
     .warnings = {"WARNING: Reference contains illegal characters 'R&1234567'"},
     .result = 1},
    {.name = "ShortIllegalReferenceIsFilledTo6",
     .design = {.parts = {{"R*", "X", "DIP"}}, .nets = {{"GND", "", {"R*-1"}}}},
     .lines = "R*     DIP\n",
     .warnings = {"WARNING: Reference contains illegal characters 'R*'"},
     .result = 1},
    {.name = "ReferencesAlikeIn6CharactersAreWrittenAlike",
     .design = {.parts = {{"ABCDEF1", "X", "DIP"}, {"ABCDEF2", "X", "DIP"}},
                .nets = {{"GND", "", {"ABCDEF1-1", "ABCDEF2-1"}}}},
     .lines = "ABCDEF DIP\nABCDEF DIP\n\n*NET*\n*SIGNAL* GND\nABCDEF.1 ABCDEF.1\n",
     .warnings = {"WARNING: Reference is too long 'ABCDEF1', truncated to ABCDEF",
                  "WARNING: Reference is too long 'ABCDEF2', truncated to ABCDEF"},
     .result = 1},
    {.name = "PartWithoutFootprintShowsItsValue",
     .design = {.parts = {{"R1", "10K", ""}}, .nets = {{"GND", "", {"R1-1"}}}},
     .lines = "*PART*\nR1     10K\n\n"},
    {.name = "PartWithoutFootprintAndValueEndsAfterTheBlank",
     .design = {.parts = {{"R1", "", ""}}, .nets = {{"GND", "", {"R1-1"}}}},
     .lines = "*PART*\nR1     \n\n"},
    {.name = "NetNameOf47CharactersIsWrittenUnchanged",
     .design = {.parts = {{"U1", "X", "DIP"}}, .nets = {{k47, "", {"U1-1"}}}},
     .lines = "*SIGNAL* " + k47 + "\nU1.1\n"},
    {.name = "NetNameOf48CharactersBecomesXAndNetCounter",
     .design = {.parts = {{"U1", "X", "DIP"}}, .nets = {{k48, "", {"U1-1"}}}},
     .lines = "*SIGNAL* X00001\nU1.1\n",
     .warnings = {"WARNING: Name is too long '" + k48 + "', changed to X00001"},
     .result = 1},
    {.name = "IllegalNetNameBecomesXAndNetCounter",
     .design = {.parts = {{"U1", "X", "DIP"}},
                .nets = {{"GND", "", {"U1-1"}}, {"A&B", "", {"U1-2"}}}},
     .lines = "*SIGNAL* X00002\nU1.2\n",
     .warnings = {"WARNING: Name contains illegal characters 'A&B', changed to X00002"},
     .result = 1},
    {.name = "LongIllegalNetNameGetsBothWarnings",
     .design = {.parts = {{"U1", "X", "DIP"}}, .nets = {{"&" + k47, "", {"U1-1"}}}},
     .lines = "*SIGNAL* X00001\n",
     .warnings = {"WARNING: Name contains illegal characters '&" + k47 + "', changed to X00001",
                  "WARNING: Name is too long '&" + k47 + "', changed to X00001"},
     .result = 1},
    {.name = "NetTypesChooseTheSignalName",
     .design = {.parts = {{"U1", "X", "DIP"}},
                .nets = {{"PORT", "P", {"U1-1"}},
                         {"PWR", "S", {"U1-2"}},
                         {"N7", "N", {"U1-3"}},
                         {"U7", "U", {"U1-4"}},
                         {"Q7", "Q", {"U1-5"}}}},
     .lines = "*SIGNAL* PORT\nU1.1\n*SIGNAL* PWR\nU1.2\n*SIGNAL* X00003\nU1.3\n"
              "*SIGNAL* X00004\nU1.4\n*SIGNAL* \nU1.5\n*END*\n"},
    {.name = "EightNodesMakeOneLine",
     .design = {.parts = {{"U1", "X", "DIP"}}, .nets = {{"BUS", "", Pins(8)}}},
     .lines = "*SIGNAL* BUS\nU1.1 U1.2 U1.3 U1.4 U1.5 U1.6 U1.7 U1.8\n*END*\n"},
    {.name = "NinthNodeStartsASecondLine",
     .design = {.parts = {{"U1", "X", "DIP"}}, .nets = {{"BUS", "", Pins(9)}}},
     .lines = "*SIGNAL* BUS\nU1.1 U1.2 U1.3 U1.4 U1.5 U1.6 U1.7 U1.8\nU1.9\n*END*\n"},
    {.name = "SixteenNodesMakeTwoFullLines",
     .design = {.parts = {{"U1", "X", "DIP"}}, .nets = {{"BUS", "", Pins(16)}}},
     .lines = "*SIGNAL* BUS\nU1.1 U1.2 U1.3 U1.4 U1.5 U1.6 U1.7 U1.8\n"
              "U1.9 U1.10 U1.11 U1.12 U1.13 U1.14 U1.15 U1.16\n*END*\n"},
    {.name = "NetWithoutNodesGivesAnEmptyLine",
     .design = {.parts = {{"U1", "X", "DIP"}}, .nets = {{"EMPTY", "", {}}, {"GND", "", {"U1-1"}}}},
     .lines = "*NET*\n*SIGNAL* EMPTY\n\n*SIGNAL* GND\nU1.1\n"},
    {.name = "TraceWidthFollowsTheName",
     .netlist = NetWithProperties("(tracewidth 25)"),
     .lines = "*SIGNAL* GND 25\nU1.1\n"},
    {.name = "EmptyTraceWidthLeavesNoTrailingBlank",
     .netlist = NetWithProperties("(tracewidth \"\")"),
     .lines = "*SIGNAL* GND\nU1.1\n"},
    {.name = "TraceWidthPropertyNameIsCaseSensitive",
     .netlist = NetWithProperties("(TRACEWIDTH 25)"),
     .lines = "*SIGNAL* GND\nU1.1\n"},
};

// Cases show by name in test listings.
void PrintTo(const PadsCase& c, std::ostream* out) {
    *out << c.name;
}

// Has no state of its own; it only ties the cases to the test through GetParam.
class NetfaCases : public ::testing::TestWithParam<PadsCase> {};

TEST_P(NetfaCases, WritesAndWarnsAsExpected) {
    const PadsCase& c = GetParam();
    // Ready text wins over the design. A case that gives neither would run on a netlist built from
    // an empty design.
    const FormatRun run =
        RunModule(kModule, c.netlist.empty() ? BuildNetlist(c.design) : c.netlist);
    // Only the lines a case is about are compared, so the rest of the file is not checked here.
    // The whole output is printed on failure to show what came instead.
    EXPECT_TRUE(HasLines(run.output, c.lines)) << run.output;
    // Cases that list no warnings are checked too, so an unexpected warning fails them.
    EXPECT_EQ(OwnMessages(run), FormatMessages(c.warnings));
    // In this table the result is 1 exactly where warnings are listed, and 0 elsewhere.
    EXPECT_EQ(run.result, c.result);
}

// The case name becomes the end of the test's name, as in
// EdgeCases/NetfaCases.WritesAndWarnsAsExpected/TraceWidthFollowsTheName. GoogleTest needs these
// names to be unique and free of blanks and punctuation, so a new case must keep to letters and
// digits.
INSTANTIATE_TEST_SUITE_P(EdgeCases, NetfaCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace

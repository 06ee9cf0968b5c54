// The PLD netlist, run through the built module.
#include <gtest/gtest.h>

#include "format_testing.h"
#include "own_messages.h"

namespace {

using namespace netfmt::testing;

// Path of the built module, taken from a build macro; the tests here load that module, so they
// check what is delivered and not functions linked into the test.
const std::string kModule = FORMAT_MODULE_PATH;

// Compares the whole output file with a stored one, then the complete message list in order.
// CountLine comes before the format's own "Creating Netlist..." and "Done", so an extra, missing
// or moved message fails the test.
TEST(NetfcGolden, WithoutSwitchesWritesTitleInterfaceAndPartEntries) {
    const FormatRun run = RunModule(kModule, ReadTestData("ports.knl"));
    EXPECT_EQ(run.output, ReadTestData("ports.out"));
    EXPECT_EQ(run.messages,
              (std::vector<std::string>{CountLine(1, 1, 5, 5), "Creating Netlist...", "Done"}));
    EXPECT_EQ(run.result, 0);
    EXPECT_FALSE(run.temporaryFileLeft);
}

// Runs the same input as the test above, so the two stored outputs differ only by what switch W
// changes.
TEST(NetfcGolden, SwitchWAddsDeclarationsPldBlocksAndVectors) {
    const FormatRun run = RunModule(kModule, ReadTestData("ports.knl"), {.switches = "W"});
    EXPECT_EQ(run.output, ReadTestData("ports_complete.out"));
    EXPECT_EQ(run.result, 0);
}

// The declaration is compared as one string, so the blank before "/P" and the line ends count too.
TEST(NetfcTexts, DeclaresItsTwoSwitchesAndTheCommonVersion) {
    const ModuleTexts texts = ReadModuleTexts(kModule);
    EXPECT_EQ(texts.switchDeclaration,
              "NVSWITCHES /W Create a complete PLD source file\n"
              " /P Only use 'pins' and 'nodes' keywords (do not use in, out, and io)\n");
    EXPECT_EQ(texts.versionText, "VERSION=\"7.20  Mar 10 1998\"");
}

// A net of the design: each is on its own pin of the one part U1 (value PLD), in order.
struct Net {
    std::string name;
    std::string type = "P";
    int direction = 0;
    int pinType = 0;
    std::string pin = {};  // empty: the net's position, from 1
};

// Writes each net twice in one pass, as a pin of the image and as a net on that pin, so the two
// halves agree on the pin number. {"Q", "P", 1} in first place gives "(pin p 1 (property (pintype
// 0)))" and "(net Q (property (nettype P) (netdir 1)) (pins U1-1))". Names go in unquoted, so a
// name with a blank or a parenthesis would change the structure.
std::string Design(const std::vector<Net>& nets) {
    std::string library = "(image PLD";
    std::string network;
    for (std::size_t i = 0; i < nets.size(); ++i) {
        // An explicit pin replaces only its own number; later nets still count by position. Nets A
        // and B with B on "2147483647" give pins 1 and 2147483647, and a third net would be on pin
        // 3.
        const std::string pin = nets[i].pin.empty() ? std::to_string(i + 1) : nets[i].pin;
        library +=
            " (pin p " + pin + " (property (pintype " + std::to_string(nets[i].pinType) + ")))";
        network += " (net " + nets[i].name + " (property (nettype " + nets[i].type + ") (netdir " +
                   std::to_string(nets[i].direction) + ")) (pins U1-" + pin + "))";
    }
    return "(pcb (placement (component PLD (place U1))) (library " + library + "))" + " (network" +
           network + "))";
}

// A case leaves beginning or lines empty to skip that check. The errors and the result are
// compared for each case, so their defaults state that nothing is reported and the run returns 0.
// Designated initializers must follow the order of these members.
struct PldCase {
    std::string name;
    std::vector<Net> nets;
    std::string switches = {};
    std::string beginning = {};  // what the file must begin with, when given
    std::string lines = {};      // a run of whole lines the file must hold
    std::vector<std::string> errors = {};
    int result = 0;
};

// Six empty bar lines that end the title block. Put before "| Netlist:" in an expected run, they
// prove that the interface follows the title directly.
const std::string kTitleEnd = "|| \n|| \n|| \n|| \n|| \n|| \n";
// The parentheses matter: with braces the string would be the two characters of an initializer
// list, '+' (code 43) and 'A', and not 43 times 'A'.
const std::string k43(43, 'A');

// Makes names of 43 characters that differ in the last letter, so a count of 7 ends them in a to
// g. With the defaults they are unspecified ports with pin type 0, which count as inputs. Two such
// names do not fit on one port line, so each takes a line of its own and the sixth finds none
// left. The count must stay within the 26 letters.
std::vector<Net> LongUnspecifiedPorts(int count) {
    std::vector<Net> nets;
    for (int i = 0; i < count; ++i)
        nets.push_back({std::string(42, 'A') + char('a' + i)});
    return nets;
}

// The four messages expected for one rejected signal, the last of them empty. The advice is
// repeated for each signal, so two rejected names need two of these lists.
std::vector<std::string> UnableToAdd(const std::string& name) {
    return {"ERROR:Unable to add signal '" + name + "'",
            "Try shortening the names of the signals in the unspecified module",
            "ports, or remove the unspecified module ports which are unneeded.", ""};
}

// Built during static initialization, so the constants it uses must stay defined above it in this
// file. The wrap cases test the limit of 55: a name of ten characters with its comma takes 11, so
// five names fill 55 and the sixth still goes on the line; after six there are 66, and the seventh
// starts a new line.
const PldCase kCases[] = {
    {.name = "WithoutSwitchTheFileBeginsWithTheTitleBlock",
     .nets = {{"Q", "P", 1}},
     .beginning = "|| "},
    {.name = "SwitchLettersAreCaseSensitive",
     .nets = {{"Q", "P", 1}},
     .switches = "wp",
     .beginning = "|| "},
    {.name = "SwitchWWithoutColonNamesBeginsWithAnEmptyLine",
     .nets = {{"Q", "P", 1}, {"CLK", "P", 2}, {"IO", "P", 3}},
     .switches = "W",
     .beginning = "\n| out:(Q),\n| in:(CLK),\n| io:(IO)\n|\n|| "},
    {.name = "SwitchWWithNothingDeclaredBeginsWithTheEmptyLineBeforeTheBar",
     .nets = {{"A", "L"}},
     .switches = "W",
     .beginning = "\n|\n|| "},
    {.name = "SwitchPGroupsEveryDirectedPortAsPins",
     .nets = {{"Q", "P", 1}, {"CLK", "P", 2}, {"EN", "P", 0}},
     .switches = "P",
     .beginning = "| Pins:(Q,\n|     CLK),\n| nodes:(EN)\n|\n|| "},
    {.name = "PortOfDirection3IsOnBothSides",
     .nets = {{"IO", "P", 3}},
     .lines = kTitleEnd + "| Netlist:  IO\n|           -> \n|           IO\n"},
    {.name = "ColonNameIsSplitInTheInterfaceAndListedWholeInTheDeclarations",
     .nets = {{"BUS:A0", "P", 2}},
     .switches = "W",
     .beginning = "| BUS:A0\n|\n|| ",
     .lines = "| Netlist:  A0\n|           -> \n|           \n|  {\n|   PLD (A0)  | U1\n"},
    {.name = "UnspecifiedPortWithType0PinsIsAnInput",
     .nets = {{"EN", "P", 0, 0}},
     .lines = "| Netlist:  EN\n|           -> \n|           \n"},
    {.name = "UnspecifiedPortWithAType1To7PinIsAnOutput",
     .nets = {{"EN", "P", 0, 3}},
     .lines = "| Netlist:  \n|           -> \n|           EN\n"},
    {.name = "UnspecifiedPortWithOtherPinTypesIsOnNeitherSide",
     .nets = {{"EN", "P", 0, 9}},
     .lines = "| Netlist:  \n|           -> \n|           \n|  {\n|   PLD (EN)  | U1\n"},
    {.name = "PortLinesFollowTheNamedPorts",
     .nets = {{"CLK", "P", 2}, {"EN", "P", 0, 0}, {"OE", "P", 0, 0}},
     .lines = "| Netlist:  CLK,\n|           EN,OE\n|           -> \n"},
    {.name = "NameThatDoesNotFitStartsTheNextPortLineWithTheSeparator",
     .nets = {{k43, "P", 0, 0}, {"EN", "P", 0, 0}},
     .lines = "| Netlist:  " + k43 + "\n|           ,EN\n|           -> \n"},
    {.name = "SixthPortLineIsAnError",
     .nets = LongUnspecifiedPorts(7),
     .lines = "| Netlist:  " + std::string(42, 'A') + "a\n|           ," + std::string(42, 'A') +
              "b\n|           ," + std::string(42, 'A') + "c\n|           ," +
              std::string(42, 'A') + "d\n|           ," + std::string(42, 'A') +
              "e\n|           -> \n",
     .errors =
         [] {
             // Names a to e fill the five port lines; f and g are each reported in full, in net
             // order, and the run still writes its output.
             std::vector<std::string> errors = UnableToAdd(std::string(42, 'A') + "f");
             const std::vector<std::string> second = UnableToAdd(std::string(42, 'A') + "g");
             errors.insert(errors.end(), second.begin(), second.end());
             return errors;
         }(),
     .result = 2},
    {.name = "PinNumberAboveTheHighestFilledGetsNoDashes",
     .nets = {{"A", "L"}, {"B", "L", 0, 0, "2147483647"}},
     .lines = "|   PLD (A,B)  | U1\n",
     .errors = {"WARNING:Pin numbers missing before U1 pin 2147483647 are not filled (above "
                "100000)"},
     .result = 1},
    {.name = "UnfilledGapWarningKeepsTheErrorResult",
     .nets =
         [] {
             // The six ports take pins 1 to 6 and raise one error; B on pin 1000000 then leaves a
             // gap above the fill limit, which raises a warning.
             std::vector<Net> nets = LongUnspecifiedPorts(6);
             nets.push_back({"B", "L", 0, 0, "1000000"});
             return nets;
         }(),
     .lines = "|  }\n",
     .errors =
         [] {
             std::vector<std::string> errors = UnableToAdd(std::string(42, 'A') + "f");
             // The warning comes after the error. Alone it would give result 1, as in the case
             // before; here 2 must remain, so a later warning may not lower the result.
             errors.push_back(
                 "WARNING:Pin numbers missing before U1 pin 1000000 are not filled (above "
                 "100000)");
             return errors;
         }(),
     .result = 2},
    {.name = "InterfaceLineWrapsAfter55Characters",
     .nets = {{"INPUT_0001", "P", 2},
              {"INPUT_0002", "P", 2},
              {"INPUT_0003", "P", 2},
              {"INPUT_0004", "P", 2},
              {"INPUT_0005", "P", 2},
              {"INPUT_0006", "P", 2}},
     .lines = "| Netlist:  INPUT_0001,INPUT_0002,INPUT_0003,INPUT_0004,INPUT_0005,INPUT_0006\n"},
    {.name = "InterfaceLineWrapsBeforeTheSeventhLongName",
     .nets = {{"INPUT_0001", "P", 2},
              {"INPUT_0002", "P", 2},
              {"INPUT_0003", "P", 2},
              {"INPUT_0004", "P", 2},
              {"INPUT_0005", "P", 2},
              {"INPUT_0006", "P", 2},
              {"INPUT_0007", "P", 2}},
     .lines = "| Netlist:  INPUT_0001,INPUT_0002,INPUT_0003,INPUT_0004,INPUT_0005,INPUT_0006,\n"
              "|           INPUT_0007\n"},
    {.name = "PartEntryOfAllNetTypes",
     .nets = {{"A", "L"}, {"PWR", "S"}, {"B:C", "P", 1}, {"N4", "N"}, {"U5", "U"}, {"Q6", "Q"}},
     .lines = "|   PLD (A,PWR,C,X00004,-,)  | U1\n|  }\n\n"},
};

// Cases show by name in test listings.
void PrintTo(const PldCase& c, std::ostream* out) {
    *out << c.name;
}

class NetfcCases : public ::testing::TestWithParam<PldCase> {};

// Runs one case from design text to module output. The output is streamed into the text checks, so
// a failure shows the whole file.
TEST_P(NetfcCases, WritesAndReportsAsExpected) {
    const PldCase& c = GetParam();
    const FormatRun run = RunModule(kModule, Design(c.nets), {.switches = c.switches});
    if (!c.beginning.empty()) {
        // The length is taken after Crlf, since the converted text can be longer than the literal.
        // When the output is shorter, substr returns what there is and the comparison fails
        // without throwing.
        EXPECT_EQ(run.output.substr(0, Crlf(c.beginning).size()), Crlf(c.beginning)) << run.output;
    }
    if (!c.lines.empty()) {
        EXPECT_TRUE(HasLines(run.output, c.lines)) << run.output;
    }
    EXPECT_EQ(OwnMessages(run), FormatMessages(c.errors));
    // The cases expect 0 for a run without problems, 1 for warnings and 2 as soon as there is an
    // error.
    EXPECT_EQ(run.result, c.result);
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores, or GoogleTest rejects the suite.
INSTANTIATE_TEST_SUITE_P(EdgeCases, NetfcCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace

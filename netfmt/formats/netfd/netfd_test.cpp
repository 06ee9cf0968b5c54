// The model netlist, run through the built module.
#include <gtest/gtest.h>

#include <map>

#include "format_testing.h"
#include "own_messages.h"

namespace {

using namespace netfmt::testing;

// The build passes the path in, so the tests run the finished module as a whole.
const std::string kModule = FORMAT_MODULE_PATH;

// Covers a complete file in one comparison and also checks the messages in order, the result and
// that no temporary file stays behind.
TEST(NetfdGolden, WritesModelBlockCommentsAndModelLines) {
    const FormatRun run = RunModule(kModule, ReadTestData("models.knl"));
    EXPECT_EQ(run.output, ReadTestData("models.out"));
    EXPECT_EQ(run.messages,
              (std::vector<std::string>{CountLine(2, 2, 3, 5), "Creating Netlist...", "Done"}));
    EXPECT_EQ(run.result, 0);
    EXPECT_FALSE(run.temporaryFileLeft);
}

// Uses the input of the test above, so only the effect of switch N separates the two stored files.
TEST(NetfdGolden, SwitchNLeavesOutTheReferences) {
    const FormatRun run = RunModule(kModule, ReadTestData("models.knl"), {.switches = "N"});
    EXPECT_EQ(run.output, ReadTestData("models_no_comments.out"));
    EXPECT_EQ(run.result, 0);
}

// Both texts must match character for character, including the two blanks in the version.
TEST(NetfdTexts, DeclaresSwitchNAndTheCommonVersion) {
    const ModuleTexts texts = ReadModuleTexts(kModule);
    EXPECT_EQ(texts.switchDeclaration, "NVSWITCHES /N Suppress comments\n");
    EXPECT_EQ(texts.versionText, "VERSION=\"7.20  Mar 10 1998\"");
}

// A pin of the part U1, in pin order 1, 2, ...; an empty net leaves it unconnected.
struct Pin {
    std::string net;
    std::string netType = "L";
    int pinType = 0;
};

// One part U1 of the given value and part fields ("1ST PART FIELD" ...), its pins on nets.
std::string Design(const std::string& value,
                   const std::vector<std::pair<std::string, std::string>>& fields,
                   const std::vector<Pin>& pins) {
    std::string properties = "(VALUE " + value + ")";
    // Field names such as "1ST PART FIELD" contain blanks, so name and text are both quoted. The
    // VALUE property above is not, so a case's value must be a single word.
    for (const auto& [name, text] : fields)
        properties += " (\"" + name + "\" \"" + text + "\")";
    std::string image = "(image C";
    // Keeps the nets in the order of their first pin; the map alone would sort them by name.
    std::vector<std::string> netOrder;
    std::map<std::string, std::pair<std::string, std::string>> nets;  // name: type, nodes
    for (std::size_t i = 0; i < pins.size(); ++i) {
        const std::string pin = std::to_string(i + 1);
        // Goes in before the test for an empty net: the part must have the pin for the module to
        // report it as unconnected.
        image +=
            " (pin p " + pin + " (property (pintype " + std::to_string(pins[i].pinType) + ")))";
        if (pins[i].net.empty())
            continue;
        // Must come before the assignments below, because operator[] creates the entry and the
        // name would then never reach netOrder.
        if (!nets.count(pins[i].net))
            netOrder.push_back(pins[i].net);
        nets[pins[i].net].first = pins[i].netType;
        // Collects the nodes of a shared net: pins 1 and 3 on PA give " U1-1 U1-3". The type is
        // overwritten each time, so the last pin of a net decides it.
        nets[pins[i].net].second += " U1-" + pin;
    }
    std::string network;
    for (const std::string& name : netOrder) {
        network += " (net " + name + " (property (nettype " + nets[name].first + ")) (pins" +
                   nets[name].second + "))";
    }
    // The pin list is closed only here, after the loop, so the library always comes complete
    // before the network that refers to its pins.
    return "(pcb (description (partvaluecombine \"{VALUE}\")) (placement (component C (place U1 "
           "(property " +
           properties + ")))) (library " + image + ")) (network" + network + "))";
}

// The output, errors and result are compared in each case without a way to skip one; an output
// left empty would demand an empty file. Initializers must keep the order of the members.
struct ModelCase {
    std::string name;
    std::string value;
    std::vector<std::pair<std::string, std::string>> fields = {};
    std::vector<Pin> pins = {};
    std::string switches = {};
    std::string output = {};  // the whole file
    std::vector<std::string> errors = {};
    int result = 0;
};

// Must equal the module's own rule lines, blanks included, and is kept separately so that a
// changed text in the module fails a test.
const std::vector<std::string> kRules = {
    "Signal names must begin with one of the following prefixes:",
    "     'P',  'L',  'N',",
    "    '*P', '*L', '*N',",
    "    '~P', '~L', '~N',",
    "or have the name:",
    "    'IPL', 'IPH', 'ONE' or 'ZERO'",
};

// Takes the first list by value and appends to that copy, so kRules stays unchanged for other
// cases.
std::vector<std::string> Join(std::vector<std::string> first,
                              const std::vector<std::string>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

const ModelCase kCases[] = {
    {.name = "LegalNamesIgnoreCase",
     .value = "NAND2",
     .pins = {{"p1"}, {"*LOAD"}, {"~nreset"}, {"one"}, {"iph"}},
     .output = "NAND(p1,*LOAD,~nreset,one,iph);U1\n%\n"},
    {.name = "IllegalNamesAreExplainedOnceAndStillWritten",
     .value = "NAND2",
     .pins = {{"ZERO1"}, {"ONES"}, {"Q"}, {"VCC"}},
     .output = "NAND(ZERO1,ONES,Q,VCC);U1\n%\n",
     .errors =
         Join(kRules, {"ERROR: Illegal signal name 'ZERO1'", "ERROR: Illegal signal name 'ONES'",
                       "ERROR: Illegal signal name 'Q'", "ERROR: Illegal signal name 'VCC'"}),
     .result = 2},
    {.name = "PowerNetIsAnErrorEvenWithALegalName",
     .value = "NAND2",
     .pins = {{"PWR", "S"}},
     .output = "NAND(PWR);U1\n%\n",
     .errors = {"ERROR: Signal 'PWR' is a power net"},
     .result = 2},
    {.name = "UnnamedAndUnconnectedPinsAreErrors",
     .value = "NAND2",
     .pins = {{"N1", "N"}, {""}},
     .output = "NAND(?00001,?\?);U1\n%\n",
     .errors = {"ERROR: Pin 1 on Reference 'U1' is connected to an unnamed net",
                "ERROR: Pin 2 on Reference 'U1' is unconnected"},
     .result = 2},
    {.name = "PinTypeChangesChooseTheSeparator",
     .value = "AND4",
     .pins = {{"PA", "L", 0}, {"PB", "L", 0}, {"PC", "L", 2}, {"PD", "L", 0}},
     .output = "AND(PA,PB;PC;PD);U1\n%\n"},
    {.name = "ModelNameBeginningWithLTakesNoParameters",
     .value = "LAND2",
     .fields = {{"1ST PART FIELD", "5ns"}},
     .pins = {{"PA"}},
     .output = "LAND(PA);U1\n%\n"},
    {.name = "FieldsAreParameters",
     .value = "NOR2",
     .fields = {{"1ST PART FIELD", "5ns"}, {"3RD PART FIELD", "fast"}},
     .pins = {{"PA"}},
     .output = "NOR(PA;5ns,fast);U1\n%\n"},
    {.name = "RomTakesItsFirstFieldAsLeadArgument",
     .value = "ROM8",
     .fields = {{"1ST PART FIELD", "code.hex"}, {"2ND PART FIELD", "8"}},
     .pins = {{"PA"}},
     .output = "ROM(code.hex;PA;8);U1\n%\n"},
    {.name = "RomFieldBeginningWithADigitStaysAParameter",
     .value = "ROM8",
     .fields = {{"1ST PART FIELD", "16"}},
     .pins = {{"PA"}},
     .output = "ROM(PA;16);U1\n%\n"},
    {.name = "BarFieldIsACommentLineWhicheverFieldHoldsIt",
     .value = "NOR2",
     .fields = {{"8TH PART FIELD", "|remark"}, {"1ST PART FIELD", "|first"}},
     .pins = {{"PA"}},
     .output = "first\nremark\nNOR(PA);U1\n%\n"},
    {.name = "BarAloneIsAnEmptyCommentLine",
     .value = "NOR2",
     .fields = {{"2ND PART FIELD", "|"}},
     .pins = {{"PA"}},
     .output = "\nNOR(PA);U1\n%\n"},
    {.name = "LongLineContinuesAfterColumn70WithTenBlanks",
     .value = "AND8",
     .pins = {{"P_SIGNAL_01"},
              {"P_SIGNAL_02"},
              {"P_SIGNAL_03"},
              {"P_SIGNAL_04"},
              {"P_SIGNAL_05"},
              {"P_SIGNAL_06"},
              {"P_SIGNAL_07"},
              {"P_SIGNAL_08"}},
     .output = "AND(P_SIGNAL_01,P_SIGNAL_02,P_SIGNAL_03,P_SIGNAL_04,P_SIGNAL_05,P_SIGNAL_06,P_"
               "SIGNAL_07,\n"
               "          P_SIGNAL_08);U1\n%\n"},
    {.name = "SwitchNEndsTheLineAfterTheParenthesis",
     .value = "NOR2",
     .pins = {{"PA"}},
     .switches = "N",
     .output = "NOR(PA);\n%\n"},
};

// Cases show by name in test listings.
void PrintTo(const ModelCase& c, std::ostream* out) {
    *out << c.name;
}

class NetfdCases : public ::testing::TestWithParam<ModelCase> {};

// Builds the one-part design, runs it with the case's switches and checks everything the run
// produced.
TEST_P(NetfdCases, WritesAndReportsAsExpected) {
    const ModelCase& c = GetParam();
    const FormatRun run =
        RunModule(kModule, Design(c.value, c.fields, c.pins), {.switches = c.switches});
    // The whole file is compared, so a stray line or a missing "%" fails, and cases with errors
    // also prove that the file is still written to its end.
    EXPECT_EQ(run.output, Crlf(c.output));
    // The order counts: the rules are expected once, before the first illegal name, and the pin
    // errors in pin order.
    EXPECT_EQ(OwnMessages(run), FormatMessages(c.errors));
    EXPECT_EQ(run.result, c.result);
}

// GoogleTest builds the test names from the case names, so these must be unique and free of blanks
// and punctuation.
INSTANTIATE_TEST_SUITE_P(EdgeCases, NetfdCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace

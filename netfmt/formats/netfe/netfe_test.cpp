// The ADF design file, run through the built module.
#include <gtest/gtest.h>

#include "format_testing.h"
#include "own_messages.h"

namespace {

using namespace netfmt::testing;

// Checks the ADF module by running it on a netlist and comparing the written text, the messages
// and the result with expected values. One test uses a stored netlist and output; the others build
// a small design with BuildNetlist or spell the netlist out. The edge cases form a table: kCases
// feeds NetfeCases, whose single test body turns a row into a run and checks it. The tests share
// just this module path, so they can run in any order.
const std::string kModule = FORMAT_MODULE_PATH;

// Compares the complete output, whereas the table cases look for a run of lines. The unconnected
// pin costs a warning, and that warning goes with result 1 instead of 0.
TEST(NetfeGolden, WritesTitlePortsNetworkAndEquations) {
    const FormatRun run = RunModule(kModule, ReadTestData("network.knl"));
    EXPECT_EQ(run.output, ReadTestData("network.out"));
    EXPECT_EQ(run.messages, (std::vector<std::string>{
                                CountLine(2, 2, 5, 5), "Creating Netlist...",
                                "WARNING: Pin 3 on Reference 'U2' is unconnected", "Done"}));
    EXPECT_EQ(run.result, 1);
    EXPECT_FALSE(run.temporaryFileLeft);
}

// The comparison is exact: the blank before /I, the line ends and the two blanks inside the
// version text all count.
TEST(NetfeTexts, DeclaresItsTwoSwitchesAndTheCommonVersion) {
    const ModuleTexts texts = ReadModuleTexts(kModule);
    EXPECT_EQ(texts.switchDeclaration,
              "NVSWITCHES /N Suppress comments\n"
              " /I Include unconnected pins\n");
    EXPECT_EQ(texts.versionText, "VERSION=\"7.20  Mar 10 1998\"");
}

// The one net has no type, so both port lists are expected empty too, and the section titles must
// still appear in this order.
TEST(NetfeLayout, EmptyAddressesStillGiveTheOptionsAndPartLines) {
    const DesignSpec design{.parts = {{"U1", "NAND2", ""}}, .nets = {{"A", "", {"U1-1"}}}};
    const FormatRun run = RunModule(kModule, BuildNetlist(design));
    EXPECT_TRUE(HasLines(run.output, "\nOPTIONS:\nPART:\n\nINPUTS:\n\nOUTPUTS:\n\nNETWORK:\n"))
        << run.output;
    // No line may come between EQUATIONS: and END$ when there are no equations to write.
    EXPECT_TRUE(HasLines(run.output, "EQUATIONS:\nEND$\n")) << run.output;
}

// One row of the table. A field left out of a row means no switches, no warnings and result 0, so
// a row states just what differs from a quiet run.
struct NetworkCase {
    // Also becomes the test's name in GoogleTest, so it must be unique in the table and hold only
    // letters, digits and underscores.
    std::string name;
    DesignSpec design;
    std::string switches = {};
    std::string lines = {};  // a run of whole lines the file must hold
    std::vector<std::string> warnings = {};
    int result = 0;
};

// Puts the net that matters in twelfth place, so its counter has two digits: the expected text is
// .12, not .00012. The loop bound and that expected text must change together.
std::vector<NetSpec> TwelveNets() {
    std::vector<NetSpec> nets;
    // The filler nets have no pins, so they move the counter on without adding anything to U1's
    // line.
    for (int net = 1; net <= 11; ++net)
        nets.push_back({"S" + std::to_string(net), "", {}});
    nets.push_back({"N12", "N", {"U1-1"}});
    return nets;
}

// Pin rows give the image (C_ and the reference), the pin text and the pin name. In the feedback
// case pin 1 is FBK on F and pin 2 is OUT on Y, yet Y,F is expected: the output goes first
// whatever the pin order. Types OR2, AND2 and NORF4 lose their digit, while XOR2 keeps it. UN1 and
// UN2 fall on different parts, so the count must not restart at each part. A net of type Q leaves
// an empty place, as in AND(VCC,).
const NetworkCase kCases[] = {
    {.name = "PartWithoutOutputPinsHasNoEqualsSign",
     .design = {.parts = {{"U1", "NAND2", ""}},
                .nets = {{"A", "", {"U1-1"}}, {"B", "", {"U1-2"}}},
                .pins = {{"C_U1", "1", "A"}, {"C_U1", "2", "B"}}},
     .lines = "NETWORK:\nNAND(A,B) % SYM 1 %\n\n"},
    {.name = "OutputAndFeedbackPinsComeBeforeTheEqualsSign",
     .design = {.parts = {{"U1", "OR2", ""}},
                .nets = {{"F", "", {"U1-1"}}, {"Y", "", {"U1-2"}}, {"A", "", {"U1-3"}}},
                .pins = {{"C_U1", "1", "FBK"}, {"C_U1", "2", "OUT"}, {"C_U1", "3", "A"}}},
     .lines = "NETWORK:\nY,F=OR(A) % SYM 1 %\n"},
    {.name = "PinNameComparisonIsExact",
     .design = {.parts = {{"U1", "OR2", ""}},
                .nets = {{"Y", "", {"U1-1"}}, {"A", "", {"U1-2"}}},
                .pins = {{"C_U1", "1", "out"}, {"C_U1", "2", "A"}}},
     .lines = "NETWORK:\nOR(Y,A) % SYM 1 %\n"},
    {.name = "UnconnectedPinsAreNumberedThroughTheSection",
     .design = {.parts = {{"U1", "OR2", ""}, {"U2", "OR2", ""}},
                .nets = {{"A", "", {"U1-1", "U2-1"}}},
                .pins = {{"C_U1", "1"}, {"C_U1", "2"}, {"C_U2", "1"}, {"C_U2", "2"}}},
     .lines = "NETWORK:\nOR(A,UN1) % SYM 1 %\nOR(A,UN2) % SYM 2 %\n",
     .warnings = {"WARNING: Pin 2 on Reference 'U1' is unconnected",
                  "WARNING: Pin 2 on Reference 'U2' is unconnected"},
     .result = 1},
    {.name = "SwitchIWritesUnconnectedPinsSilently",
     .design = {.parts = {{"U1", "OR2", ""}},
                .nets = {{"A", "", {"U1-1"}}},
                .pins = {{"C_U1", "1"}, {"C_U1", "2"}}},
     .switches = "I",
     .lines = "NETWORK:\nOR(A,UN1) % SYM 1 %\n"},
    {.name = "PortNameIsCutAtItsFirstAtSignInTheNetwork",
     .design = {.parts = {{"U1", "AND2", ""}},
                .nets = {{"DATA@2@X", "P", {"U1-1"}}, {"B", "", {"U1-2"}}}},
     .lines = "NETWORK:\nAND(DATA,B) % SYM 1 %\n"},
    {.name = "UnnamedNetIsDotAndNetCounterWithoutZeros",
     .design = {.parts = {{"U1", "AND2", ""}}, .nets = TwelveNets()},
     .lines = "NETWORK:\nAND(.12) % SYM 1 %\n"},
    {.name = "PowerNetIsWrittenByName",
     .design = {.parts = {{"U1", "AND2", ""}},
                .nets = {{"VCC", "S", {"U1-1"}}, {"Q", "Q", {"U1-2"}}}},
     .lines = "NETWORK:\nAND(VCC,) % SYM 1 %\n"},
    {.name = "SwitchNLeavesOutTheSymbolComments",
     .design = {.parts = {{"U1", "NORF4", ""}, {"U2", "XOR2", ""}},
                .nets = {{"A", "", {"U1-1", "U2-1"}}}},
     .switches = "N",
     .lines = "NETWORK:\nNORF(A)\nXOR2(A)\n\nEQUATIONS:\n"},
};

// Cases show by name in test listings.
void PrintTo(const NetworkCase& c, std::ostream* out) {
    *out << c.name;
}

class NetfeCases : public ::testing::TestWithParam<NetworkCase> {};

// Runs one row. The warnings are compared even when the row lists none, so an unexpected warning
// fails the case.
TEST_P(NetfeCases, WritesAndWarnsAsExpected) {
    const NetworkCase& c = GetParam();
    const FormatRun run = RunModule(kModule, BuildNetlist(c.design), {.switches = c.switches});
    EXPECT_TRUE(HasLines(run.output, c.lines)) << run.output;
    EXPECT_EQ(OwnMessages(run), FormatMessages(c.warnings));
    EXPECT_EQ(run.result, c.result);
}

// Without this the table would not run. The first row is listed as
// EdgeCases/NetfeCases.WritesAndWarnsAsExpected/PartWithoutOutputPinsHasNoEqualsSign.
INSTANTIATE_TEST_SUITE_P(EdgeCases, NetfeCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

// Port lists carry direction 2 (inputs) and 1 (outputs) by their whole names; direction 3 is in
// neither.
TEST(NetfePorts, ListsInputsAndOutputsByDirection) {
    // Written out by hand because the rows of the table give a net its name, type and pins but no
    // netdir. U1 has one pin for each of the three directions.
    const std::string netlist =
        "(pcb (placement (component C (place U1))) (library (image C (pin p 1) (pin p 2) (pin p "
        "3)))"
        " (network (net IN@1 (property (nettype P) (netdir 2)) (pins U1-1))"
        " (net OUT@1 (property (nettype P) (netdir 1)) (pins U1-2))"
        " (net IO (property (nettype P) (netdir 3)) (pins U1-3))))";
    const FormatRun run = RunModule(kModule, netlist);
    // The expected run reaches from INPUTS: to NETWORK: without a break, so a line for IO in
    // either list would fail it.
    EXPECT_TRUE(HasLines(run.output, "INPUTS:\n    IN@1\n\nOUTPUTS:\n    OUT@1\n\nNETWORK:\n"))
        << run.output;
}

}  // namespace

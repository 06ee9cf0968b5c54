// RunFormat: the order of the hooks, the net loop driven by NetCounter, the result from
// ExitType and the state every run starts from.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "netfmt_framework.h"
#include "test_support.h"

namespace netfmt {
namespace {

// Runs small sets of hooks through RunFormat and checks the calls they record. The hooks are plain
// functions without data of their own, so they share a Trace kept by the Formatter and reached
// through FormatState. Hooks append lines to its calls, and traceInit passes its exitType on to
// the ExitType symbol. A test reads a netlist, picks a hook set, runs it and compares the recorded
// lines, so a wrong order, a skipped net or a stale record shows up as a differing list.
struct Trace {
    std::vector<std::string> calls;
    std::string exitType;
};

// Gives the current net, part and pin as one word pair, such as "N1 U1.1", read from the records
// RunFormat has set at that moment.
std::string netAndNode(Formatter& f) {
    return std::string(f.SystemText(0)) + " " + std::string(f.SystemText(3)) + "." +
           std::string(f.SystemText(4));
}

int traceInit(Formatter& f) {
    f.FormatState<Trace>().calls.push_back("Init");
    // The text has to be set inside the run: RunFormat empties the kept symbols before it calls
    // FormatInit, so an ExitType set by the test beforehand would be lost.
    f.SetSymbolText(kExitType, f.FormatState<Trace>().exitType);
    return 0;
}
int traceBeforeNets(Formatter& f) {
    f.FormatState<Trace>().calls.push_back("BeforeNets");
    return 0;
}
int traceNetBegin(Formatter& f) {
    // RunFormat raises NetCounter before it calls this hook, so the first net is recorded as #1
    // and not #0.
    f.FormatState<Trace>().calls.push_back("NetBegin " + std::string(f.SystemText(0)) + " #" +
                                           std::to_string(f.SystemNumber(10)));
    return 0;
}
int traceNode(Formatter& f) {
    f.FormatState<Trace>().calls.push_back("Node " + netAndNode(f));
    return 0;
}
int traceNetEnd(Formatter& f) {
    f.FormatState<Trace>().calls.push_back("NetEnd");
    return 0;
}
int traceEnd(Formatter& f) {
    f.FormatState<Trace>().calls.push_back("End");
    return 0;
}

constexpr FormatHooks kTrace = {.FormatInit = traceInit,
                                .FormatBeforeNets = traceBeforeNets,
                                .FormatNetBegin = traceNetBegin,
                                .FormatNode = traceNode,
                                .FormatNetEnd = traceNetEnd,
                                .FormatEnd = traceEnd};

// Walks the nets itself in the first net: the loop goes on after the net the walk left.
int jumpingNetBegin(Formatter& f) {
    // Recorded before the walk below moves the current net, so the line names the net that the
    // loop itself chose.
    traceNetBegin(f);
    // Only the first net may walk. A walk in a later net would set NetCounter back to 2 again, and
    // the loop would come to the third net for ever.
    if (f.SystemNumber(10) == 1) {
        int signals = f.DeclareSymbol("walk");
        f.SetSymbolText(signals, "SIGNALS");
        f.IterateFirst(signals);
        f.IterateNext(signals);
    }
    return 0;
}

constexpr FormatHooks kJumping = {.FormatNetBegin = jumpingNetBegin, .FormatNetEnd = traceNetEnd};

// Leaves the walk on a pin that belongs to no net. RunFormat checks that NetCounter is not
// negative before it indexes the net table, so the -1 ends the loop once the hooks of the current
// net are through.
int leaveNc(Formatter& f) {
    traceNetBegin(f);
    int reference = f.DeclareSymbol("reference");
    f.SetSymbolText(reference, "U1");
    f.SelectPartByRef(reference);
    int nodes = f.DeclareSymbol("walk");
    f.SetSymbolText(nodes, "NODES");
    f.IterateFirst(nodes);  // U1's pin 1: NC, NetCounter -1
    return 0;
}

constexpr FormatHooks kLeavingNc = {.FormatNetBegin = leaveNc};

// What the hooks around the nodes see of the current net, part and node.
int recordNetBegin(Formatter& f) {
    f.FormatState<Trace>().calls.push_back("NetBegin " + netAndNode(f));
    return 0;
}
int recordNetEnd(Formatter& f) {
    f.FormatState<Trace>().calls.push_back("NetEnd " + netAndNode(f));
    return 0;
}
int recordEnd(Formatter& f) {
    f.FormatState<Trace>().calls.push_back("End " + netAndNode(f) + " #" +
                                           std::to_string(f.SystemNumber(10)));
    return 0;
}
// Does nothing, yet is a function other than EmptyHook. RunFormat compares the hook with EmptyHook
// to decide whether to walk the nodes, so this one gets the full walk.
int doNothingAtANode(Formatter&) {
    return 0;
}

// Has no node hook, so RunFormat goes straight to the last node of a net. The records seen around
// the nodes must match those of kIdleNodes, which visits them one by one.
constexpr FormatHooks kEmptyNodes = {
    .FormatNetBegin = recordNetBegin, .FormatNetEnd = recordNetEnd, .FormatEnd = recordEnd};
constexpr FormatHooks kIdleNodes = {.FormatNetBegin = recordNetBegin,
                                    .FormatNode = doNothingAtANode,
                                    .FormatNetEnd = recordNetEnd,
                                    .FormatEnd = recordEnd};

// GoogleTest builds a new fixture for each test, so recorded calls and symbols do not carry over
// from one test to the next. A test that needs another netlist reads it over the one from SetUp.
class RunFormatTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A failed ASSERT in SetUp keeps the test body from running on a formatter without a
        // design.
        ASSERT_EQ(formatter.ReadIntermediateNetlistText(testing::testData("design.KNL")), 1);
    }
    std::vector<std::string>& calls() { return formatter.FormatState<Trace>().calls; }

    Formatter formatter{"DESIGN", "", "NVSWITCHES ", nullptr};
};

TEST_F(RunFormatTest, CallsTheHooksInOrderOverEveryNetAndNode) {
    EXPECT_EQ(formatter.RunFormat(kTrace), 0);
    EXPECT_EQ(calls(), (std::vector<std::string>{
                           "Init",          "BeforeNets", "NetBegin N1 #1",  "Node N1 U1.1",
                           "Node N1 R1.1",  "NetEnd",     "NetBegin N2 #2",  "Node N2 U1.2",
                           "Node N2 R1.2",  "NetEnd",     "NetBegin N3 #3",  "Node N3 U1.3",
                           "Node N3 R2.1",  "NetEnd",     "NetBegin GND #4", "Node GND R2.2",
                           "Node GND U1.7", "NetEnd",     "NetBegin VCC #5", "Node VCC U1.14",
                           "NetEnd",        "End"}));
}

TEST_F(RunFormatTest, NetWithoutNodesGetsBeginAndEndOnly) {
    // The net EMPTY lists no pins, so its stretch of nodes has length zero and neither a node hook
    // nor a change of the current node comes between its begin and end.
    ASSERT_EQ(formatter.ReadIntermediateNetlistText(
                  "(pcb (placement (component A (place U1))) (library (image A (pin 0 1)))"
                  " (network (net EMPTY) (net N (pins U1-1))))"),
              1);
    formatter.RunFormat(kTrace);
    EXPECT_EQ(calls(),
              (std::vector<std::string>{"Init", "BeforeNets", "NetBegin EMPTY #1", "NetEnd",
                                        "NetBegin N #2", "Node N U1.1", "NetEnd", "End"}));
}

// A format without a node hook finds the records where the walk over the nodes leaves them,
// also after a net without nodes.
TEST(RunFormatWalk, WithoutANodeHookTheRecordsAreWhereTheNodesLeaveThem) {
    // Each run gets its own Formatter, so the records left by one hook set cannot help the other.
    // The calls are returned as a copy because the Trace goes away with the formatter.
    const auto run = [](const std::string& netlist, const FormatHooks& hooks) {
        Formatter formatter{"DESIGN", "", "NVSWITCHES ", nullptr};
        EXPECT_EQ(formatter.ReadIntermediateNetlistText(netlist), 1);
        formatter.RunFormat(hooks);
        return formatter.FormatState<Trace>().calls;
    };
    // In the second netlist the last pin of N is U2-1, so the empty net after it must still show
    // U2.1. LAST checks the same at the end of the table, where the records of M stay current up
    // to FormatEnd.
    for (const std::string& netlist :
         {testing::testData("design.KNL"),
          std::string("(pcb (placement (component A (place U1) (place U2))) (library (image A"
                      " (pin 0 1) (pin 0 2))) (network (net N (pins U1-1 U2-2 U2-1)) (net EMPTY)"
                      " (net M (pins U1-2)) (net LAST)))")}) {
        const std::vector<std::string> walked = run(netlist, kIdleNodes);
        EXPECT_EQ(run(netlist, kEmptyNodes), walked);
        // Guards against two equal but nearly empty lists: the second netlist alone gives nine
        // lines, two for each of its four nets and one for the end.
        EXPECT_GT(walked.size(), 4u);
    }
}

TEST_F(RunFormatTest, TheLoopContinuesWhereNetCounterStands) {
    formatter.RunFormat(kJumping);
    // The walk in the first net left NetCounter at 2: the loop goes on with the third net.
    EXPECT_EQ(calls(),
              (std::vector<std::string>{"NetBegin N1 #1", "NetEnd", "NetBegin N3 #3", "NetEnd",
                                        "NetBegin GND #4", "NetEnd", "NetBegin VCC #5", "NetEnd"}));
}

TEST_F(RunFormatTest, NcLeftCurrentEndsTheLoop) {
    // Pin 1 of U1 is in the library but in no net, which gives leaveNc its NC pin. The net M is
    // there to show that the loop does not reach it.
    ASSERT_EQ(
        formatter.ReadIntermediateNetlistText(
            "(pcb (placement (component A (place U1))) (library (image A (pin 0 1) (pin 0 2)))"
            " (network (net N (pins U1-2)) (net M)))"),
        1);
    formatter.RunFormat(kLeavingNc);
    EXPECT_EQ(calls(), (std::vector<std::string>{"NetBegin N #1"}));
}

TEST_F(RunFormatTest, ResultComesFromTheFirstLetterOfExitType) {
    struct Case {
        const char* exitType;
        int result;
    };
    const Case cases[] = {{.exitType = "W", .result = 1}, {.exitType = "Warnings", .result = 1},
                          {.exitType = "E", .result = 2}, {.exitType = "Errors", .result = 2},
                          {.exitType = "e", .result = 0}, {.exitType = "w", .result = 0},
                          {.exitType = "", .result = 0},  {.exitType = "X", .result = 0}};
    // The runs share one formatter and their calls pile up, which does no harm as only the result
    // is compared. Lower case "e" and "w" count as success.
    for (const Case& c : cases) {
        formatter.FormatState<Trace>().exitType = c.exitType;
        EXPECT_EQ(formatter.RunFormat(kTrace), c.result) << c.exitType;
    }
}

int checkStartState(Formatter& f) {
    Trace& trace = f.FormatState<Trace>();
    // Ids count on from the first user symbol. RunFormat keeps two entries, so the next declared
    // one gets 102; had Old1 and Old2 survived, it would be higher.
    trace.calls.push_back(std::to_string(f.DeclareSymbol("Fresh")));
    // Both texts must be empty, which leaves the bar alone.
    trace.calls.push_back(f.FindUserSymbol(kExitType)->text + "|" +
                          f.FindUserSymbol(kLocalSignal)->text);
    // With the width back at 1 this gives "7"; the width of 5 set before the run would show as a
    // longer text.
    trace.calls.push_back(f.FormatNumber(7));
    trace.calls.push_back(std::to_string(f.SystemNumber(35)) + " " +
                          std::to_string(f.SystemNumber(10)) + " " +
                          std::to_string(f.PartSortKey()));
    trace.calls.push_back(std::string(f.SystemText(20)));
    return 0;
}

constexpr FormatHooks kStartState = {.FormatInit = checkStartState};

TEST_F(RunFormatTest, EveryRunStartsFromTheSameState) {
    // The calls up to RunFormat move the state away from its start values, so that a reset left
    // out of RunFormat changes one of the lines recorded by checkStartState.
    formatter.DeclareSymbol("Old1");
    formatter.DeclareSymbol("Old2");
    formatter.SetSymbolText(kExitType, "E");
    formatter.SetSymbolText(kLocalSignal, "L");
    formatter.SetNumberWidth(5);
    formatter.SortPartsBy("LOOKUP");
    formatter.NextPart();
    int heading = formatter.DeclareSymbol("Heading");
    formatter.SetSymbolText(heading, "pld");
    formatter.RewindPipeText();
    formatter.FindPipeTextBlock(heading);
    EXPECT_EQ(formatter.RunFormat(kStartState), 0);
    EXPECT_EQ(calls(), (std::vector<std::string>{"102", "|", "7", "0 0 0", ""}));
}

}  // namespace
}  // namespace netfmt

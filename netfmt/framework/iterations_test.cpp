// The walks over parts, pins, nets, properties and pipetext, and the table sorts.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "netfmt_framework.h"
#include "test_support.h"

namespace netfmt {
namespace {

// Each test gets its own Formatter, since the test framework builds a new fixture for every test,
// so nothing read or sorted in one test reaches another. The helpers put names into symbols, step
// the formatter through them, and read the outcome back through SystemText and SystemNumber,
// because the stepping calls themselves return just a status.
class IterationsTest : public ::testing::Test {
  protected:
    int read(std::string_view netlist) { return formatter.ReadIntermediateNetlistText(netlist); }

    // The counter goes up on every call, so a test's symbols are S1, S2 and so on. A later call
    // therefore leaves alone the text of an id obtained earlier, which tests rely on when they
    // hold a walk's name and its output symbols at once.
    int symbolWith(std::string_view text) {
        int id = formatter.DeclareSymbol("S" + std::to_string(++declared));
        formatter.SetSymbolText(id, text);
        return id;
    }
    // The id must come from symbolWith, because the lookup's result is dereferenced directly.
    std::string textOf(int id) { return formatter.FindUserSymbol(id)->text; }

    // reference.pin@net for every step of a named iteration.
    std::vector<std::string> iterate(std::string_view name) {
        // One symbol serves the whole walk, as IterateFirst and IterateNext both find the
        // iteration by the symbol's text.
        int id = symbolWith(name);
        std::vector<std::string> steps;
        // Any result other than 1 ends the walk, so an unknown name gives an empty list just as a
        // walk without steps does.
        for (int more = formatter.IterateFirst(id); more == 1; more = formatter.IterateNext(id)) {
            steps.push_back(current());
        }
        return steps;
    }
    // The suffix after # is the net counter, so pin 2 of U1 on the first net reads "U1.2@A#1", and
    // an unconnected pin ends in "@NC#-1". Tests that sort nets depend on this suffix to see the
    // renumbering.
    std::string current() {
        return std::string(formatter.SystemText(3)) + "." + std::string(formatter.SystemText(4)) +
               "@" + std::string(formatter.SystemText(0)) + "#" +
               std::to_string(formatter.SystemNumber(10));
    }
    // This moves the part cursor past the last part, so a test that needs a certain part
    // afterwards must select it again or reset the cursor.
    std::vector<std::string> references() {
        std::vector<std::string> result;
        formatter.ResetPartCursor();
        while (formatter.NextPart() == 1)
            result.emplace_back(formatter.SystemText(3));
        return result;
    }

    Formatter formatter{"DESIGN", "", "NVSWITCHES ", nullptr};
    int declared = 0;
};

// U1 has four pins, of which 1 and 3 are on no net, and R1 has two, both connected. Nets A, B and
// C get counters 1, 2 and 3 from their order here. U1 is placed before R1, so file order and
// reference order differ.
constexpr const char* kFourPins =
    "(pcb (placement (component Q (place U1)) (component R (place R1)))"
    " (library (image Q (pin 0 1) (pin 0 2) (pin 0 3) (pin 0 4)) (image R (pin 0 1) (pin 0 2)))"
    " (network (net A (pins U1-2 R1-1)) (net B (pins U1-4)) (net C (pins R1-2))))";

TEST_F(IterationsTest, NodesGivesEveryPinWithItsNetOrNc) {
    ASSERT_EQ(read(kFourPins), 1);
    int u1 = symbolWith("U1");
    // NODES walks the pins of the current part, so U1 has to be selected first.
    ASSERT_EQ(formatter.SelectPartByRef(u1), 1);
    EXPECT_EQ(iterate("NODES"),
              (std::vector<std::string>{"U1.1@NC#-1", "U1.2@A#1", "U1.3@NC#-1", "U1.4@B#2"}));
}

TEST_F(IterationsTest, NcIsOfTypeUAndLastInItsNet) {
    ASSERT_EQ(read(kFourPins), 1);
    formatter.SelectPartByRef(symbolWith("U1"));
    ASSERT_EQ(formatter.FirstPartNode(), 1);  // pin 1, unconnected
    // An unconnected pin has no other node after it, so a caller that closes a net's output on the
    // last node does so for each NC pin too.
    EXPECT_EQ(formatter.IsLastNetNode(), 1);
    ASSERT_EQ(formatter.NextPartNode(), 1);  // pin 2 on A, which has R1-1 after it
    EXPECT_EQ(formatter.IsLastNetNode(), 0);
    int nodes = symbolWith("NODES");
    // Starting the walk goes back to pin 1, so NC is current again when its type and name are read
    // below.
    ASSERT_EQ(formatter.IterateFirst(nodes), 1);
    EXPECT_EQ(formatter.SystemNumber(2), 'U');
    EXPECT_EQ(formatter.SystemText(0), "NC");
}

// The order is by reference, R1 before U1, though the file places U1 first. Each step also makes
// the part's first pin current, and as U1's pin 1 is on no net, that step shows NC with counter
// -1.
TEST_F(IterationsTest, AllWalksPartsWithTheirFirstPin) {
    ASSERT_EQ(read(kFourPins), 1);
    EXPECT_EQ(iterate("ALL"), (std::vector<std::string>{"R1.1@A#1", "U1.1@NC#-1"}));
}

// Each step makes the net's first node current, and with it that node's part. Net A thus shows
// U1.2, and R1-1 on the same net does not appear.
TEST_F(IterationsTest, SignalsWalksNetsWithTheirFirstNode) {
    ASSERT_EQ(read(kFourPins), 1);
    EXPECT_EQ(iterate("SIGNALS"), (std::vector<std::string>{"U1.2@A#1", "U1.4@B#2", "R1.2@C#3"}));
    // The last net, C, starts at R1. R1 is the first part in reference order, so the cursor stands
    // at 1 although two parts exist: a net walk moves the part cursor, and a part walk around it
    // would lose its place.
    EXPECT_EQ(formatter.SystemNumber(35), 1);  // PartCursor just past R1
}

TEST_F(IterationsTest, SignalsWhileNcIsCurrentEnds) {
    ASSERT_EQ(read(kFourPins), 1);
    formatter.SelectPartByRef(symbolWith("U1"));
    int nodes = symbolWith("NODES");
    ASSERT_EQ(formatter.IterateFirst(nodes), 1);  // NC current, NetCounter -1
    // The name is given anew at each step, so a SIGNALS step can follow a NODES start. It goes on
    // from the current net, and from NC there is no next one.
    EXPECT_EQ(formatter.IterateNext(symbolWith("SIGNALS")), 0);
    EXPECT_EQ(formatter.SystemNumber(10), -1);
}

// Nets EMPTY and C have no pins, so the net name and counter advance while reference and pin stay
// at R1.1 from net A. The step "R1.1@EMPTY#2" therefore does not mean that R1.1 is on EMPTY.
TEST_F(IterationsTest, SignalsOverANetWithoutNodesKeepsNodeAndPart) {
    ASSERT_EQ(read("(pcb (placement (component R (place R1))) (library (image R (pin 0 1)))"
                   " (network (net A (pins R1-1)) (net EMPTY) (net C)))"),
              1);
    EXPECT_EQ(iterate("SIGNALS"),
              (std::vector<std::string>{"R1.1@A#1", "R1.1@EMPTY#2", "R1.1@C#3"}));
}

TEST_F(IterationsTest, IterationNamesAreExactCapitals) {
    ASSERT_EQ(read(kFourPins), 1);
    EXPECT_EQ(formatter.IterateFirst(symbolWith("all")), 0);
    EXPECT_EQ(formatter.IterateFirst(symbolWith("PARTS")), 0);
    // A bare number stands here in place of an id from symbolWith; the result is 0, as for an
    // unknown name.
    EXPECT_EQ(formatter.IterateFirst(3), 0);
}

// Component E has no image in the library, so X1 is a part without pins. A first-pin call on it
// must fail without disturbing the node that was current.
TEST_F(IterationsTest, PinlessComponentGivesNoPins) {
    ASSERT_EQ(read("(pcb (placement (component E (place X1)) (component R (place R1)))"
                   " (library (image R (pin 0 1))) (network (net A (pins R1-1))))"),
              1);
    formatter.SelectPartByRef(symbolWith("R1"));
    // This makes R1's pin 1 current, so that the check after X1's failed call has a known node to
    // find.
    ASSERT_EQ(formatter.FirstPartNode(), 1);
    formatter.SelectPartByRef(symbolWith("X1"));
    EXPECT_EQ(formatter.FirstPartNode(), 0);
    EXPECT_EQ(formatter.SystemText(4), "1");  // the current node is left as it was
    EXPECT_EQ(iterate("NODES"), std::vector<std::string>{});
}

TEST_F(IterationsTest, PartsByReference) {
    ASSERT_EQ(read("(pcb (placement (component R (place R2) (place R10) (place R1))))"), 1);
    // References sort as text, not by number: "R10" comes before "R2" because '1' is below '2'.
    EXPECT_EQ(references(), (std::vector<std::string>{"R1", "R10", "R2"}));
    // The result is an index from 0, and the second argument is how many parts to search. R10 is
    // at index 1; R2 is at index 2, outside a search of two parts, hence -1.
    EXPECT_EQ(formatter.FindPartByRef("R10", 3), 1);
    EXPECT_EQ(formatter.FindPartByRef("R2", 2), -1);  // only the first two are searched
    EXPECT_EQ(formatter.FindPartByRef("r10", 3), -1);
    EXPECT_EQ(formatter.SelectPartByRef(symbolWith("R10")), 1);
    // The cursor is one past the selected part: R10 has index 1, so it reads 2. The failed
    // selection that follows leaves R10 current.
    EXPECT_EQ(formatter.SystemNumber(35), 2);
    EXPECT_EQ(formatter.SelectPartByRef(symbolWith("r10")), 0);
    EXPECT_EQ(formatter.SystemText(3), "R10");
    // With three parts, 3 is already out of range for SelectPart.
    EXPECT_EQ(formatter.SelectPart(3), 0);
}

TEST_F(IterationsTest, NextPartPastTheEndStillMovesTheCursor) {
    ASSERT_EQ(read("(pcb (placement (component R (place R1))))"), 1);
    EXPECT_EQ(formatter.NextPart(), 1);
    EXPECT_EQ(formatter.NextPart(), 0);
    // With a single part the cursor goes from 1 to 2 on the failed step, so its value is not a
    // count of the parts visited.
    EXPECT_EQ(formatter.SystemNumber(35), 2);
    EXPECT_EQ(formatter.ResetPartCursor(), 0);
    EXPECT_EQ(formatter.SystemNumber(35), 0);
}

TEST_F(IterationsTest, LongKeysSharingTheirFirstEightBytesSortByTheWholeKeyStably) {
    // References and values longer than 8 bytes that agree in their first 8, among short ones.
    ASSERT_EQ(read("(pcb (description (partvaluecombine {V}))"
                   " (placement (component C"
                   " (place CONNECTOR12 (property (V HEADER-2X05)))"
                   " (place U1 (property (V 10K)))"
                   " (place CONNECTOR1 (property (V HEADER-2X05)))"
                   " (place CONNECTO (property (V HEADER-2X04)))"
                   " (place CONNECTOR10 (property (V HEADER-2X05)))"
                   " (place CONNECTOR2 (property (V HEADER-2X04))))))"),
              1);
    // "CONNECTO" is exactly 8 bytes and begins the four longer names, so a comparison of the first
    // 8 bytes finds all five equal. The rest of the key has to decide, with the shorter name
    // first.
    EXPECT_EQ(references(), (std::vector<std::string>{"CONNECTO", "CONNECTOR1", "CONNECTOR10",
                                                      "CONNECTOR12", "CONNECTOR2", "U1"}));
    // The V values also agree in their first 8 bytes, "HEADER-2", and differ at the end. "10K"
    // comes first, then the two ending in 2X04, then the three ending in 2X05. Within one value
    // the parts keep their reference order from before the sort.
    EXPECT_EQ(formatter.SortPartsBy("PARTVALUE"), 2);
    EXPECT_EQ(references(), (std::vector<std::string>{"U1", "CONNECTO", "CONNECTOR2", "CONNECTOR1",
                                                      "CONNECTOR10", "CONNECTOR12"}));
}

// In reference order the parts are U1 (B, 1K, Y.LIB), U2 (A, 10K, Z.LIB), U3 (B, 10K, Y.LIB) and
// U4 (A, 1K, Z.LIB). Value, library and component each split them into a different order, so a
// sort by the wrong key shows. All four share net N, which lets the tests check that nodes follow
// their parts.
constexpr const char* kValues =
    "(pcb (description (partvaluecombine {V}))"
    " (placement (component B (place U3 (property (V 10K))) (place U1 (property (V 1K))))"
    " (component A (place U2 (property (V 10K))) (place U4 (property (V 1K)))))"
    " (library (image A (property (sourcelib Z.LIB)) (pin 0 1)) (image B (property (sourcelib"
    " Y.LIB)) (pin 0 1)))"
    " (network (net N (pins U1-1 U2-1 U3-1 U4-1))))";

// A key that is not recognised is expected to return 0 and leave the reference order as it was.
struct SortCase {
    const char* key;
    int returned;
    std::vector<std::string> order;
};
// The test framework finds this overload through the type's namespace and prints the key in a
// failure message instead of the struct's raw bytes.
void PrintTo(const SortCase& value, std::ostream* out) {
    *out << value.key;
}

class SortTest : public IterationsTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(SortTest, SortsStablyAndRenumbersTheNodes) {
    ASSERT_EQ(read(kValues), 1);
    EXPECT_EQ(formatter.SortPartsBy(GetParam().key), GetParam().returned);
    EXPECT_EQ(references(), GetParam().order);
    if (GetParam().returned > 0) {
        // The stored key is one below the returned number: PARTVALUE returns 2 and stores 1. Key 0
        // thus means reference order, which is also what a refused key leaves behind.
        EXPECT_EQ(formatter.PartSortKey(), GetParam().returned - 1);
    } else {
        EXPECT_EQ(formatter.PartSortKey(), 0);
    }
    // Every node reaches its own part after the sort.
    EXPECT_EQ(iterate("SIGNALS"), (std::vector<std::string>{"U1.1@N#1"}));
    int nodes = symbolWith("NODES");
    std::vector<std::string> parts;
    formatter.ResetPartCursor();
    while (formatter.NextPart() == 1) {
        ASSERT_EQ(formatter.IterateFirst(nodes), 1);
        parts.push_back(current());
    }
    // Without this count the loop below would pass on an empty list.
    EXPECT_EQ(parts.size(), 4u);
    for (const std::string& step : parts)
        EXPECT_NE(step.find("@N#1"), std::string::npos) << step;
}

// Ties stay in reference order throughout. By PARTVALUE "10K" precedes "1K", as '0' is below 'K',
// giving U2 U3 and then U1 U4. By LIBRARY the Y.LIB parts U1 U3 come first. LOOKUP puts component
// A's U2 U4 before B's U1 U3. "PartValue" is refused, since keys are matched in exact capitals.
const SortCase kSorts[] = {
    {.key = "REFERENCE", .returned = 1, .order = {"U1", "U2", "U3", "U4"}},
    {.key = "PARTVALUE", .returned = 2, .order = {"U2", "U3", "U1", "U4"}},
    {.key = "LIBRARY", .returned = 3, .order = {"U1", "U3", "U2", "U4"}},
    {.key = "LOOKUP", .returned = 4, .order = {"U2", "U4", "U1", "U3"}},
    {.key = "PartValue", .returned = 0, .order = {"U1", "U2", "U3", "U4"}},
};

INSTANTIATE_TEST_SUITE_P(Tables, SortTest, ::testing::ValuesIn(kSorts),
                         [](const auto& info) { return std::string(info.param.key); });

TEST_F(IterationsTest, SortByLeavesTheFirstPartCurrent) {
    ASSERT_EQ(read(kValues), 1);
    EXPECT_EQ(formatter.SortPartsBy("LIBRARY"), 3);
    // The sort ends on the first part of the new order with the cursor at 1, so a caller that goes
    // on with NextPart gets the second part. To visit the first one that way it must reset the
    // cursor.
    EXPECT_EQ(formatter.SystemNumber(35), 1);
    EXPECT_EQ(formatter.SystemText(3), "U1");
    // Sorting back by reference keeps the nodes with their parts too.
    EXPECT_EQ(formatter.SortPartsByRef(), 1);
    EXPECT_EQ(references(), (std::vector<std::string>{"U1", "U2", "U3", "U4"}));
    formatter.ResetPartCursor();
    formatter.NextPart();
    formatter.NextPart();
    int nodes = symbolWith("NODES");
    ASSERT_EQ(formatter.IterateFirst(nodes), 1);
    EXPECT_EQ(current(), "U2.1@N#1");
}

TEST_F(IterationsTest, SortNetsByNameRenumbersNodes) {
    ASSERT_EQ(read(kFourPins), 1);
    // This second read replaces the first netlist altogether: the walks below show none of its
    // nets A and C, nor U1.
    ASSERT_EQ(read("(pcb (placement (component R (place R1) (place R2)))"
                   " (library (image R (pin 0 1) (pin 0 2)))"
                   " (network (net Z (pins R1-1)) (net B (pins R2-1 R1-2)) (net M (pins R2-2))))"),
              1);
    EXPECT_EQ(formatter.SortNetsByName(), 1);
    // In the file Z, B and M were nets 1, 2 and 3; by name they become 3, 1 and 2. The nodes
    // inside a net are not sorted, so B still starts at R2.1, which the file names before R1-2.
    EXPECT_EQ(iterate("SIGNALS"), (std::vector<std::string>{"R2.1@B#1", "R2.2@M#2", "R1.1@Z#3"}));
    formatter.SelectPartByRef(symbolWith("R1"));
    EXPECT_EQ(iterate("NODES"), (std::vector<std::string>{"R1.1@Z#3", "R1.2@B#1"}));
}

// Nets named in turn, each on pin k of R1 for the k-th net, and the order SortNetsByName
// gives them: byte order, equal names in the file's order.
struct NetSortCase {
    const char* name;
    std::vector<std::string> nets;
    std::vector<std::string> sorted;  // name.pin of each net after the sort
};
void PrintTo(const NetSortCase& value, std::ostream* out) {
    *out << value.name;
}

class NetSortTest : public IterationsTest, public ::testing::WithParamInterface<NetSortCase> {};

TEST_P(NetSortTest, SortsByNameKeepingTiesInFileOrder) {
    const NetSortCase& param = GetParam();
    std::string pins;
    std::string nets;
    // Pin numbers start at 1 while the vector starts at 0, so the pin is the net's place in the
    // file. That tells equal names apart after the sort.
    for (std::size_t k = 1; k <= param.nets.size(); ++k) {
        // The leading line feeds keep each input line short, which matters for the case with 91
        // nets and names of up to 90 characters.
        pins += "\n (pin 0 " + std::to_string(k) + ")";
        // The name is quoted because one case has a blank in it.
        nets += "\n (net \"" + param.nets[k - 1] + "\" (pins R1-" + std::to_string(k) + "))";
    }
    ASSERT_EQ(read("(pcb (placement (component R (place R1))) (library (image R" + pins +
                   ")) (network" + nets + "))"),
              1);
    EXPECT_EQ(formatter.SortNetsByName(), 1);
    std::vector<std::string> sorted;
    for (const std::string& step : iterate("SIGNALS")) {
        // R1.k@name#counter: the net's name with its node's pin.
        std::size_t at = step.find('@');
        // For "R1.2@AB#2" the '@' is at 4 and the '#' at 7, so the name is the two characters from
        // 5, "AB". The pin is what lies between the three characters "R1." and the '@', giving
        // "AB.2".
        sorted.push_back(step.substr(at + 1, step.rfind('#') - at - 1) + "." +
                         step.substr(3, at - 3));
    }
    EXPECT_EQ(sorted, param.sorted);
    // Each node follows its net.
    formatter.SelectPartByRef(symbolWith("R1"));
    for (const std::string& step : iterate("NODES")) {
        std::size_t at = step.find('@');
        int counter = std::stoi(step.substr(step.rfind('#') + 1));
        // The counter less 1 is used as an index just below. An NC pin would bring -1, so the test
        // has to stop here and not merely record a failure.
        ASSERT_GE(counter, 1);
        EXPECT_EQ(sorted[static_cast<std::size_t>(counter - 1)],
                  step.substr(at + 1, step.rfind('#') - at - 1) + "." + step.substr(3, at - 3));
    }
}

// Names of 1 to 90 A's in no order, and 45 A's again: each name the start of the longer ones.
NetSortCase nestedNames() {
    NetSortCase nested{.name = "EachNameTheStartOfTheNext", .nets = {}, .sorted = {}};
    // As 7 and 90 have no common factor, k * 7 % 90 takes each value from 0 to 89 once, so every
    // length from 1 to 90 occurs: k = 0 gives 1, k = 1 gives 8, k = 13 gives 2.
    for (int k = 0; k < 90; ++k)
        nested.nets.push_back(std::string(static_cast<std::size_t>(1 + k * 7 % 90), 'A'));
    nested.nets.push_back(std::string(45, 'A'));
    // Among names made of one letter, byte order is order of length. The inner loop runs in file
    // order, so the two names of 45 A's come out as pin 33 (k = 32, 224 % 90 + 1) and then pin 91,
    // the one added last.
    for (int length = 1; length <= 90; ++length) {
        for (std::size_t k = 0; k < nested.nets.size(); ++k) {
            if (nested.nets[k].size() == static_cast<std::size_t>(length))
                nested.sorted.push_back(nested.nets[k] + "." + std::to_string(k + 1));
        }
    }
    return nested;
}

// Order is by bytes, so BOARD_10 precedes BOARD_2, and "A2" precedes "B" after the shared
// "NET_0000". "NET_0000" is exactly eight bytes long and must still come before its longer forms.
// The last case needs bytes compared as unsigned: 0xC3 taken as a signed character would be
// negative and sort before "Z".
const NetSortCase kNetSortCases[] = {
    nestedNames(),
    {.name = "OneNet", .nets = {"N"}, .sorted = {"N.1"}},
    {.name = "AlreadyInOrder", .nets = {"A", "B", "C"}, .sorted = {"A.1", "B.2", "C.3"}},
    {.name = "EqualNamesKeepTheirOrder",
     .nets = {"B", "A", "B", "A"},
     .sorted = {"A.2", "A.4", "B.1", "B.3"}},
    {.name = "AShorterNameBeforeItsLongerOnes",
     .nets = {"ABC", "AB", "ABD", "A"},
     .sorted = {"A.4", "AB.2", "ABC.1", "ABD.3"}},
    {.name = "NamesThatDifferOnlyAfterEightBytes",
     .nets = {"NET_0000B", "NET_0000", "NET_0000A2", "NET_0000A", "NET_0000A"},
     .sorted = {"NET_0000.2", "NET_0000A.4", "NET_0000A.5", "NET_0000A2.3", "NET_0000B.1"}},
    {.name = "LongNamesWithOneStart",
     .nets = {"SIGNAL_OF_THE_BOARD_10", "SIGNAL_OF_THE_BOARD_2", "SIGNAL_OF_THE_BOARD_1",
              "SIGNAL_OF_THE_BOARD_10"},
     .sorted = {"SIGNAL_OF_THE_BOARD_1.3", "SIGNAL_OF_THE_BOARD_10.1", "SIGNAL_OF_THE_BOARD_10.4",
                "SIGNAL_OF_THE_BOARD_2.2"}},
    // A long shared start, and names each the start of the next, ordered eight bytes at a time
    // and at last whole.
    {.name = "NamesSharingSixtyThreeBytes",
     .nets = {std::string(63, 'P') + "B", std::string(63, 'P') + "AB", std::string(63, 'P'),
              std::string(63, 'P') + "A"},
     .sorted = {std::string(63, 'P') + ".3", std::string(63, 'P') + "A.4",
                std::string(63, 'P') + "AB.2", std::string(63, 'P') + "B.1"}},
    {.name = "NamesSharingSeventyBytes",
     .nets = {std::string(70, 'P') + "10", std::string(70, 'P') + "2", std::string(70, 'P') + "1",
              std::string(70, 'P') + "10"},
     .sorted = {std::string(70, 'P') + "1.3", std::string(70, 'P') + "10.1",
                std::string(70, 'P') + "10.4", std::string(70, 'P') + "2.2"}},
    {.name = "BytesAboveAsciiAfterIt",
     .nets = {"\xC3\xA9", "z", "Z", "a b"},
     .sorted = {"Z.3", "a b.4", "z.2", "\xC3\xA9.1"}},
};

INSTANTIATE_TEST_SUITE_P(Iterations, NetSortTest, ::testing::ValuesIn(kNetSortCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IterationsTest, SortNetsByNameWithoutNets) {
    ASSERT_EQ(read("(pcb (placement (component R (place R1))) (library (image R (pin 0 1))))"), 1);
    // Having nothing to sort still counts as success, and R1's unconnected pin adds no net to the
    // count.
    EXPECT_EQ(formatter.SortNetsByName(), 1);
    EXPECT_TRUE(iterate("SIGNALS").empty());
    EXPECT_EQ(formatter.NetCount(), 0);
}

// A group is a run of parts with equal values under the current sort key. The calls work from the
// current part and the cursor, so each expectation depends on the calls before it.
TEST_F(IterationsTest, PartGroups) {
    ASSERT_EQ(read(kValues), 1);
    EXPECT_EQ(formatter.SkipPartGroup(), 1);  // key 0: the part at the cursor
    EXPECT_EQ(formatter.SystemText(3), "U1");
    // Under key 0 no part shares a group with another, so the group ends at once.
    EXPECT_EQ(formatter.NextPartInGroup(), 0);
    formatter.SortPartsBy("PARTVALUE");  // 10K: U2 U3, 1K: U1 U4; U2 current, cursor 1
    EXPECT_EQ(formatter.NextPartInGroup(), 1);
    EXPECT_EQ(formatter.SystemText(3), "U3");
    EXPECT_EQ(formatter.NextPartInGroup(), 0);
    // U1 is at index 2, where the cursor already stood. It becomes current without the cursor
    // moving past it, unlike after NextPart, which would have left 3.
    EXPECT_EQ(formatter.SkipPartGroup(), 1);
    EXPECT_EQ(formatter.SystemText(3), "U1");
    EXPECT_EQ(formatter.SystemNumber(35), 2);  // the part at the cursor already differed
    EXPECT_EQ(formatter.SkipPartGroup(), 0);   // every remaining part is 1K
    // Four steps use up all four parts, so both group calls start with nothing left at the cursor.
    formatter.ResetPartCursor();
    for (int i = 0; i < 4; ++i)
        formatter.NextPart();
    EXPECT_EQ(formatter.SkipPartGroup(), 0);
    EXPECT_EQ(formatter.NextPartInGroup(), 0);
}

TEST_F(IterationsTest, PropertyWalksAndLookups) {
    ASSERT_EQ(read(testing::testData("design.KNL")), 1);
    int name = symbolWith("");
    int value = symbolWith("");
    formatter.SelectPartByRef(symbolWith("U1"));
    EXPECT_EQ(formatter.PartProperty("PKG"), "DIP14");
    // Property names are matched by exact case, and a missing property reads as empty text.
    EXPECT_EQ(formatter.PartProperty("pkg"), "");
    std::vector<std::string> pairs;
    for (int more = formatter.FirstPartProperty(name, value); more == 1;
         more = formatter.NextPartProperty(name, value)) {
        pairs.push_back(textOf(name) + "=" + textOf(value));
    }
    EXPECT_EQ(pairs, (std::vector<std::string>{"PKG=DIP14", "timestamp=0123456789ABC"}));
    EXPECT_EQ(formatter.LoadPartProperty("PKG", value), 1);
    EXPECT_EQ(textOf(value), "DIP14");
    // The return value is 1 for an absent property too, so it does not tell whether one was found.
    // The symbol's text is emptied, which keeps the earlier "DIP14" from passing as the answer.
    EXPECT_EQ(formatter.LoadPartProperty("absent", value), 1);
    EXPECT_EQ(textOf(value), "");
    EXPECT_EQ(formatter.LoadPartProperty("PKG", 3), 1);

    int signals = symbolWith("SIGNALS");
    formatter.IterateFirst(signals);
    formatter.IterateNext(signals);  // N2
    EXPECT_EQ(formatter.LoadNetProperty("tracewidth", value), 1);
    EXPECT_EQ(textOf(value), "12");
    EXPECT_EQ(formatter.FirstNetProperty(name, value), 1);
    EXPECT_EQ(textOf(name), "tracewidth");
    EXPECT_EQ(formatter.NextNetProperty(name, value), 0);
    // The property calls in between leave the net walk where it was, so this step goes on from N2.
    formatter.IterateNext(signals);  // N3: its first node U1-3 has the property side TOP
    EXPECT_EQ(formatter.FirstPinProperty(name, value), 1);
    EXPECT_EQ(textOf(name) + "=" + textOf(value), "side=TOP");
    EXPECT_EQ(formatter.LoadPinProperty("side", value), 1);
    EXPECT_EQ(textOf(value), "TOP");

    // An unconnected pin carries its library pin's properties.
    ASSERT_EQ(read("(pcb (placement (component A (place U1))) (library (image A (pin 0 1"
                   " (property (pinname P) (X Y))) (pin 0 2))) (network (net N (pins U1-2))))"),
              1);
    formatter.SelectPartByRef(symbolWith("U1"));
    ASSERT_EQ(formatter.FirstPartNode(), 1);
    // The first property reported is X, although the library pin's list begins with pinname.
    EXPECT_EQ(formatter.FirstPinProperty(name, value), 1);
    EXPECT_EQ(textOf(name) + "=" + textOf(value), "X=Y");
}

TEST_F(IterationsTest, NodesOfEverySectionKeepTheirPropertiesAndPinOrder) {
    // The second network section gives U1 nodes before and after the first section's, and a
    // property to a node of each section: every node keeps its own list, in the net walk and
    // in the part-pin walk.
    ASSERT_EQ(read("(pcb (placement (component Q (place U1) (place U2)))"
                   " (library (image Q (pin 0 1) (pin 0 2) (pin 0 3) (pin 0 4)))"
                   " (network (net A (pins U1-3 (property (side TOP)) U2-1)))"
                   " (network (net B (pins U1-1 U2-4 (property (side BOTTOM))))"
                   "  (net C (pins U1-4))))"),
              1);
    int value = symbolWith("");
    std::vector<std::string> netWalk;
    int signals = symbolWith("SIGNALS");
    for (int more = formatter.IterateFirst(signals); more == 1;
         more = formatter.IterateNext(signals)) {
        // Loading empties the symbol when the node has no such property; otherwise TOP from net A
        // would show up again on net B.
        formatter.LoadPinProperty("side", value);
        netWalk.push_back(current() + "=" + textOf(value));
    }
    // A net walk stops at first nodes alone, so B shows U1.1 with no property, and the BOTTOM on
    // its second node U2-4 appears in the part walk below.
    EXPECT_EQ(netWalk, (std::vector<std::string>{"U1.3@A#1=TOP", "U1.1@B#2=", "U1.4@C#3="}));

    std::vector<std::string> partWalk;
    int nodes = symbolWith("NODES");
    formatter.ResetPartCursor();
    while (formatter.NextPart() == 1) {
        for (int more = formatter.IterateFirst(nodes); more == 1;
             more = formatter.IterateNext(nodes)) {
            formatter.LoadPinProperty("side", value);
            partWalk.push_back(current() + "=" + textOf(value) +
                               (formatter.IsLastNetNode() == 1 ? " last" : ""));
        }
    }
    // A property belongs to the pin written just before it. U1.3 and U1.1 lack "last" because U2-1
    // and U2-4 follow them on their nets, while U1.4 is the sole node of C and the NC pins count
    // as last.
    EXPECT_EQ(partWalk,
              (std::vector<std::string>{"U1.1@B#2=", "U1.2@NC#-1= last", "U1.3@A#1=TOP",
                                        "U1.4@C#3= last", "U2.1@A#1= last", "U2.2@NC#-1= last",
                                        "U2.3@NC#-1= last", "U2.4@B#2=BOTTOM last"}));
}

// A part's pins in pin order, whatever order the library lists them in and the nets name
// them in: many pins in text order ("1", "10", "11", ...), nets in shuffled order, a
// component that gets pins of both kinds after pins out of order, pins of one image in two
// library sections, and pins of equal number, which keep file order.
struct PinOrderCase {
    const char* name;
    std::vector<std::string> libraryPins;  // each entry a library section's pins, by blanks
    std::vector<std::string> netPins;      // in the order of the nets, each on net N<pin>
    std::vector<std::string> walk;         // pin@net of the NODES walk
};

std::vector<std::string> numbers(int count) {
    std::vector<std::string> texts;
    for (int pin = 1; pin <= count; ++pin)
        texts.push_back(std::to_string(pin));
    return texts;
}

std::string joined(const std::vector<std::string>& texts) {
    std::string result;
    for (const std::string& text : texts)
        result += (result.empty() ? "" : " ") + text;
    return result;
}

// The expected walk when each pin is on the net named after it: pin 7 gives "7@N7".
std::vector<std::string> onOwnNets(const std::vector<std::string>& pins) {
    std::vector<std::string> walk;
    for (const std::string& pin : pins)
        walk.push_back(pin + "@N" + pin);
    return walk;
}

std::vector<PinOrderCase> pinOrderCases() {
    std::vector<std::string> many = numbers(70);
    std::vector<std::string> inTextOrder = many;
    // The strings are sorted as text, so the library lists 1, 10, 11 and so on up to 19, and then
    // 2, which is not the order the walk must give.
    std::sort(inTextOrder.begin(), inTextOrder.end());
    std::vector<std::string> shuffled = many;
    // Swapping keeps every pin present exactly once, and the fixed formula gives the same shuffle
    // on every run.
    for (std::size_t i = 0; i < shuffled.size(); ++i)
        std::swap(shuffled[i], shuffled[(i * 37 + 11) % shuffled.size()]);
    // In the mixed case the expected order is 0A, then 1, 2, 3, then A, so a text with a leading
    // digit sorts among the numbers and a bare letter after them. The two sections "30 10" and "20
    // 5" merge into 5, 10, 20, 30. "01", "1" and "001" are the same number, so they keep the
    // library's order, all before 2.
    return {
        {"TextOrder", {joined(inTextOrder)}, many, onOwnNets(many)},
        {"ShuffledNets", {joined(many)}, shuffled, onOwnNets(many)},
        {"TextOrderAndShuffledNets", {joined(inTextOrder)}, shuffled, onOwnNets(many)},
        {"MixedAfterPinsOutOfOrder",
         {"3 1 A 2 0A"},
         {"A", "2", "3"},
         {"0A@NC", "1@NC", "2@N2", "3@N3", "A@NA"}},
        {"TwoLibrarySections",
         {"30 10", "20 5"},
         {"20", "10"},
         {"5@NC", "10@N10", "20@N20", "30@NC"}},
        {"EqualNumbersKeepFileOrder", {"2 01 1 001"}, {"2"}, {"01@NC", "1@NC", "001@NC", "2@N2"}},
    };
}

class PinOrderTest : public IterationsTest, public ::testing::WithParamInterface<PinOrderCase> {};

TEST_P(PinOrderTest, NodesWalksThePinsInPinOrder) {
    const PinOrderCase& c = GetParam();
    // One entry a line: lines are read in pieces of 1023 characters.
    std::string netlist = "(pcb (placement (component Q (place U1)))";
    for (const std::string& section : c.libraryPins) {
        netlist += " (library (image Q";
        std::size_t start = 0;
        while (start < section.size()) {
            // After the last pin find returns npos, which min cuts to the section's length. For "3
            // 1" the pieces are 0 to 1 and 2 to 3; start then becomes 4 and the loop ends.
            std::size_t end = std::min(section.find(' ', start), section.size());
            netlist += "\n (pin 0 " + section.substr(start, end - start) + ")";
            start = end + 1;
        }
        netlist += "))";
    }
    netlist += " (network";
    for (const std::string& pin : c.netPins)
        netlist += "\n (net N" + pin + " (pins U1-" + pin + "))";
    netlist += "))";
    ASSERT_EQ(read(netlist), 1);
    // Reading leaves the cursor before the first part, so one step makes U1 current for the NODES
    // walk.
    formatter.NextPart();
    std::vector<std::string> walk;
    int nodes = symbolWith("NODES");
    for (int more = formatter.IterateFirst(nodes); more == 1; more = formatter.IterateNext(nodes))
        walk.push_back(std::string(formatter.SystemText(4)) + "@" +
                       std::string(formatter.SystemText(0)));
    EXPECT_EQ(walk, c.walk);
}

INSTANTIATE_TEST_SUITE_P(Walks, PinOrderTest, ::testing::ValuesIn(pinOrderCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IterationsTest, PipeTextBlocks) {
    ASSERT_EQ(read(testing::testData("design.KNL")), 1);
    int pld = symbolWith("pld");
    // Reading the file does not start the pipetext walk; until the rewind both the step and the
    // search return 0.
    EXPECT_EQ(formatter.NextPipeTextLine(), 0);  // nothing before the rewind
    EXPECT_EQ(formatter.FindPipeTextBlock(pld), 0);
    EXPECT_EQ(formatter.RewindPipeText(), 1);
    EXPECT_EQ(formatter.SystemText(21), "|A");
    EXPECT_EQ(formatter.FindPipeTextBlock(pld), 1);
    EXPECT_EQ(formatter.SystemText(21), "|pld");
    EXPECT_EQ(formatter.SystemText(20), "PLD");
    EXPECT_EQ(formatter.LineHasBlockHeading(), 1);

    EXPECT_EQ(formatter.RewindPipeText(), 1);
    // One step takes in both the separator and the line after it, so the separator itself is not
    // seen as a line here.
    EXPECT_EQ(formatter.NextPipeTextLine(), 1);  // the separator and its heading line
    EXPECT_EQ(formatter.SystemText(21), "|pld");
    EXPECT_EQ(formatter.SystemText(20), "PLD");
    EXPECT_EQ(formatter.NextPipeTextLine(), 1);
    EXPECT_EQ(formatter.SystemText(21), "|X");
    // The block's heading stays in force for the lines after it, while LineHasBlockHeading speaks
    // for the current line alone and gives 0 for "|X".
    EXPECT_EQ(formatter.SystemText(20), "PLD");
    EXPECT_EQ(formatter.LineHasBlockHeading(), 0);
    EXPECT_EQ(formatter.NextPipeTextLine(), 0);

    // A miss puts everything back.
    formatter.RewindPipeText();
    EXPECT_EQ(formatter.FindPipeTextBlock(symbolWith("VECTORS")), 0);
    EXPECT_EQ(formatter.SystemText(21), "|A");
    // This heading remains from the earlier walk: neither the rewind nor the failed search clears
    // it.
    EXPECT_EQ(formatter.SystemText(20), "PLD");
    EXPECT_EQ(formatter.FindPipeTextBlock(3), 0);
}

TEST_F(IterationsTest, PipeTextLineFeedsAndLongLines) {
    // Here PLD takes up characters 131 to 133, past the reach of the search. Were it seen, the
    // search would stop at this line instead of going on to "|near pld".
    std::string farHeading = std::string(130, 'x') + "PLD";
    // Quoted stretches left open at the line end take the line feed into the token.
    ASSERT_EQ(read("(pcb (pipetext \"|first\n \"`|\" \"" + farHeading + "\" \"|near pld\n))"), 1);
    int pld = symbolWith("PLD");
    formatter.RewindPipeText();
    EXPECT_EQ(formatter.SystemText(21), "|first");  // its line feed is dropped
    formatter.SetSymbolText(pld, "PLD");
    // The symbol holds capitals and the line small letters, so the match does not depend on case.
    EXPECT_EQ(formatter.FindPipeTextBlock(pld), 1);
    // The heading beyond the 127th character is not seen; the line found by the search
    // keeps its line feed.
    EXPECT_EQ(formatter.SystemText(21), "|near pld\n");
}

TEST_F(IterationsTest, SeparatorAsLastLineEndsTheWalk) {
    ASSERT_EQ(read("(pcb (pipetext |A \"`|\"))"), 1);
    EXPECT_EQ(formatter.RewindPipeText(), 1);
    // The separator has no line after it to step to, so the walk ends, yet the current text has
    // already moved from "|A" to the separator. After a 0 the text is therefore not the last line
    // that was returned.
    EXPECT_EQ(formatter.NextPipeTextLine(), 0);
    EXPECT_EQ(formatter.SystemText(21), "`|");
}

}  // namespace
}  // namespace netfmt

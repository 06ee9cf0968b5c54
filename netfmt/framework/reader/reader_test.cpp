// The section readers of the intermediate netlist, seen through the tables they fill.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "netfmt_framework.h"
#include "test_support.h"

namespace netfmt {
namespace {

// Runs small netlist texts through a Formatter and checks what the reader made of them, using the
// same hooks, part cursor and symbol iteration that a format uses. A test hands its text to the
// fixture's read(), where 1 is success and 0 is failure, and then walks nets, parts or pins into
// one string that it compares with a literal. Net dumps are built in the Dump kept as the
// formatter's format state, which the hooks below append to. The fixture also collects the
// messages given out while reading, so failing cases can check them exactly. Parameterized suites
// pair a case table with one test body.
struct Dump {
    std::string text;
};

// Symbol 0 holds the net's name here. One net's text grows over three hooks: "N:" from this one, "
// U1.1" for each node, and ";" at the end, giving "N: U1.1;". Returning 0 lets the run go on.
int dumpNetBegin(Formatter& f) {
    Dump& dump = f.FormatState<Dump>();
    dump.text += std::string(f.SystemText(0)) + ":";
    return 0;
}
// The space goes before the node, not after it, so the net's ";" follows the last pin directly.
// Symbol 3 is the part's reference and symbol 4 the pin's text.
int dumpNode(Formatter& f) {
    f.FormatState<Dump>().text +=
        " " + std::string(f.SystemText(3)) + "." + std::string(f.SystemText(4));
    return 0;
}
int dumpNetEnd(Formatter& f) {
    f.FormatState<Dump>().text += ";";
    return 0;
}

// Hooks that are not named here keep the defaults of FormatHooks. The designated initializers must
// stay in the order in which the members are declared.
constexpr FormatHooks kDumpHooks = {
    .FormatNetBegin = dumpNetBegin, .FormatNode = dumpNode, .FormatNetEnd = dumpNetEnd};

class ReaderTest : public ::testing::Test {
  protected:
    // The callback copies the text into a string of its own, so the pointer it is handed need not
    // outlive the call. It captures the fixture, which gtest builds anew for each test, so no
    // messages carry over from one test to the next.
    Formatter formatter{"DESIGN", "", "NVSWITCHES ",
                        [this](const char* text) { messages.emplace_back(text); }};
    std::vector<std::string> messages;

    int read(std::string_view text) { return formatter.ReadIntermediateNetlistText(text); }

    // Every net with its nodes, in the order RunFormat gives them.
    std::string nets() {
        formatter.RunFormat(kDumpHooks);
        return formatter.FormatState<Dump>().text;
    }

    // Every part as reference=value/footprint.
    std::string parts() {
        // Each entry ends with a space, the last one included, which is why the expected texts end
        // in one. The cursor is reset first so that the walk covers all parts even when a test has
        // already moved it. Symbol 7 is the value and symbol 8 the footprint.
        std::string text;
        formatter.ResetPartCursor();
        while (formatter.NextPart() == 1) {
            text += std::string(formatter.SystemText(3)) + "=" +
                    std::string(formatter.SystemText(7)) + "/" +
                    std::string(formatter.SystemText(8)) + " ";
        }
        return text;
    }
};

TEST_F(ReaderTest, ReadsTheTestDesign) {
    ASSERT_EQ(read(testing::testData("design.KNL")), 1);
    EXPECT_EQ(formatter.PartCount(), 3);
    EXPECT_EQ(formatter.ComponentCount(), 2);
    EXPECT_EQ(formatter.NetCount(), 5);
    // The nine pins agree with the nodes in the net dump below: two each on N1, N2, N3 and GND,
    // and one on VCC.
    EXPECT_EQ(formatter.PinCount(), 9);
    // R1 has no property list: its value is its component's name. R2 has one and no value
    // template: its value is empty. The footprint template is {PKG}.
    EXPECT_EQ(parts(), "R1=RES/RES R2=/ U1=/DIP14 ");
    EXPECT_EQ(nets(), "N1: U1.1 R1.1;N2: U1.2 R1.2;N3: U1.3 R2.1;GND: R2.2 U1.7;VCC: U1.14;");
    EXPECT_EQ(formatter.SystemText(28), "Test Board");
    EXPECT_EQ(formatter.SystemText(26), "Mar 10 1998");
    EXPECT_EQ(formatter.SystemText(25), "DOC-1");
    EXPECT_EQ(formatter.SystemText(27), "B");
    EXPECT_EQ(formatter.SystemText(29), "Lab");
    EXPECT_EQ(formatter.SystemText(30), "1 Main St");
    EXPECT_EQ(formatter.SystemText(33), "Town");
    EXPECT_EQ(formatter.SystemText(34), "DESIGN");
    EXPECT_TRUE(messages.empty());
}

// A netlist that must be refused. An empty `messages` means that read() returns 0 without saying
// anything, which is an expectation of its own and not an omission.
struct FailureCase {
    const char* name;
    const char* netlist;
    std::vector<std::string> messages;
};
// gtest finds this by argument-dependent lookup and prints the case's name in its reports in place
// of the raw bytes of the struct. It has to stay in the namespace of the type.
void PrintTo(const FailureCase& value, std::ostream* out) {
    *out << value.name;
}

class ReadFailureTest : public ReaderTest, public ::testing::WithParamInterface<FailureCase> {};

// The whole list of messages is compared, so an additional message fails the test just as a
// missing one does. The read has to come first, since it is what fills the list.
TEST_P(ReadFailureTest, FailsWithItsOwnMessageOnly) {
    EXPECT_EQ(read(GetParam().netlist), 0);
    EXPECT_EQ(messages, GetParam().messages);
}

// Two kinds of failure stand here. Broken structure, such as a list out of place or a node without
// a pin, fails silently; a well-formed netlist that contradicts itself gives one message.
// References that differ in case count as duplicates. A pin is a duplicate by its number, not its
// text: with library pins 01 and 1, the nodes U1-01 and U1-1 are both found, yet the second is
// refused because both have the number 1.
const FailureCase kFailureCases[] = {
    {.name = "EmptyFile", .netlist = "", .messages = {}},
    {.name = "FirstTokenNotOpen", .netlist = "pcb (placement)", .messages = {}},
    {.name = "SecondTokenNotPcb", .netlist = "(board (placement))", .messages = {}},
    {.name = "EndOfFileInSection", .netlist = "(pcb (placement (component A", .messages = {}},
    {.name = "DuplicateReference",
     .netlist = "(pcb (placement (component A (place R1) (place R1))))",
     .messages = {"[FMT0004] Duplicate Ref-Des R1. Possibly a complex hierarchy in logical "
                  "view, or incorrect annotation in physical view."}},
    {.name = "ReferencesDifferingInCase",
     .netlist = "(pcb (placement (component A (place r1) (place R1))))",
     .messages = {"[FMT0004] Duplicate Ref-Des R1. Possibly a complex hierarchy in logical "
                  "view, or incorrect annotation in physical view."}},
    {.name = "PlaceBeforeComponent", .netlist = "(pcb (placement ((place R1))))", .messages = {}},
    {.name = "PartPropertyBeforePlace",
     .netlist = "(pcb (placement (component A ((property (V 1))))))",
     .messages = {}},
    {.name = "PinPropertyBeforePin",
     .netlist = "(pcb (placement (component A (place R1)))"
                " (library (image A ((property (pinname X))) (pin 0 1))))",
     .messages = {}},
    {.name = "NodeWithoutPin",
     .netlist = "(pcb (placement (component A (place U1))) (library (image A (pin 0 1)))"
                " (network (net N (pins U1))))",
     .messages = {}},
    {.name = "NodeWithoutReference",
     .netlist = "(pcb (placement (component A (place U1))) (library (image A (pin 0 1)))"
                " (network (net N (pins -5))))",
     .messages = {}},
    {.name = "NodeBeforeNet",
     .netlist = "(pcb (placement (component A (place U1))) (library (image A (pin 0 1)))"
                " (network U1-1))",
     .messages = {}},
    {.name = "NetPropertyBeforeNet",
     .netlist = "(pcb (placement (component A (place U1))) (network ((property (nettype S)))))",
     .messages = {}},
    {.name = "NodePropertyBeforeNode",
     .netlist = "(pcb (placement (component A (place U1))) (network (net N ((property (a b))))))",
     .messages = {}},
    {.name = "ReferenceNotFound",
     .netlist = "(pcb (placement (component A (place U1))) (library (image A (pin 0 1)))"
                " (network (net N (pins U2-1))))",
     .messages = {"[FMT0024] Ref-des not found. Possible Logical/Physical annotation conflict."}},
    {.name = "LongReferenceNotFoundAmongOnesOfTheSameStart",
     .netlist = "(pcb (placement (component A (place LONG_REFERENCE_1) (place LONG_REFERENCE_10)"
                " (place LONG_REF) (place LONG_RE))) (library (image A (pin 0 1)))"
                " (network (net N (pins LONG_REFERENCE_1-1 LONG_REFERENCE_2-1))))",
     .messages = {"[FMT0024] Ref-des not found. Possible Logical/Physical annotation conflict."}},
    {.name = "PinNotInLibrary",
     .netlist = "(pcb (placement (component A (place U1))) (library (image A (pin 0 1)))"
                " (network (net N (pins U1-99))))",
     .messages = {"[FMT0023] Lib/part pin mismatch U1 pin 99"}},
    {.name = "SamePinTwice",
     .netlist = "(pcb (placement (component A (place U1))) (library (image A (pin 0 1)))"
                " (network (net N (pins U1-1)) (net M (pins U1-1))))",
     .messages = {"[FMT0003] Duplicate pin U1 pin 1. Possibly a complex hierarchy in logical "
                  "view or duplicate part reference in physical view."}},
    {.name = "PinsOfTheSameNumber",
     .netlist = "(pcb (placement (component A (place U1)))"
                " (library (image A (pin 0 01) (pin 0 1)))"
                " (network (net N (pins U1-01)) (net M (pins U1-1))))",
     .messages = {"[FMT0003] Duplicate pin U1 pin 1. Possibly a complex hierarchy in logical "
                  "view or duplicate part reference in physical view."}},
};

// The lambda turns a case's name into the test's name. gtest accepts only letters, digits and
// underscores there, and the names must be unique within the suite, so a new case has to keep to
// both.
INSTANTIATE_TEST_SUITE_P(Reader, ReadFailureTest, ::testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the case ReferencesDifferingInCase: r1 and R1 alone are refused, while one
// reference sorting between them lets the same pair through.
TEST_F(ReaderTest, CaseNeighboursOnlyWhenAdjacentInByteOrder) {
    // S1 sorts between R1 and r1, so the two are never compared.
    EXPECT_EQ(read("(pcb (placement (component A (place r1) (place S1) (place R1))))"), 1);
    // Parts come in byte order and not in file order. The first characters have the codes 82 for
    // R, 83 for S and 114 for r, so r1, placed first, comes out last.
    EXPECT_EQ(parts(), "R1=A/A S1=A/A r1=A/A ");
}

// U-1-2 must become part U with pin 1-2. A split at the last dash would look for a part U-1, which
// is not placed, and the read would fail. U1 with pin 12 is there as a near neighbour that must
// not be mixed up with it.
TEST_F(ReaderTest, NodeTokensSplitAtTheFirstDash) {
    ASSERT_EQ(read("(pcb (placement (component A (place U) (place U1)))"
                   " (library (image A (pin 0 1-2) (pin 0 12)))"
                   " (network (net N (pins U-1-2 U1-12))))"),
              1);
    EXPECT_EQ(nets(), "N: U.1-2 U1.12;");
}

// Each property list holds the same keyword in both cases with different values, so the result
// shows which one was taken as the keyword. The lower-case pinname gives the pin its name Y, and
// the lower-case nettype gives the net its type P.
TEST_F(ReaderTest, KeywordsIgnoreCaseButPropertyKeywordsDoNot) {
    ASSERT_EQ(read("(PCB (Placement (COMPONENT A (Place U1)))"
                   " (LIBRARY (IMAGE A (PIN 0 1 (Property (PINNAME X) (pinname Y)))))"
                   " (NETWORK (NET N (Property (NETTYPE S) (nettype P)) (PINS U1-1))))"),
              1);
    formatter.NextPart();
    ASSERT_EQ(formatter.FirstPartNode(), 1);
    EXPECT_EQ(formatter.SystemText(5), "Y");
    int it = formatter.DeclareSymbol("it");
    int name = formatter.DeclareSymbol("Name");
    int value = formatter.DeclareSymbol("Value");
    formatter.SetSymbolText(it, "SIGNALS");
    // The symbol's text chooses what is walked, so it is set before this call. The net property
    // calls below then work on the net this iteration stands at.
    ASSERT_EQ(formatter.IterateFirst(it), 1);
    EXPECT_EQ(formatter.SymbolNumber(2), 'P');
    ASSERT_EQ(formatter.FirstNetProperty(name, value), 1);
    EXPECT_EQ(formatter.FindUserSymbol(name)->text, "NETTYPE");
    EXPECT_EQ(formatter.FindUserSymbol(value)->text, "S");
    // The upper-case NETTYPE is an ordinary property and is listed with its value S. The
    // lower-case one was used up as the net's type, so the list ends after one entry.
    EXPECT_EQ(formatter.NextNetProperty(name, value), 0);
}

// N has three lists of two, one and one properties, which must come out as one list of four. M and
// L follow with one each, to show that the joining stops at the net's end. N and L have no nodes,
// and the walk over SIGNALS visits them all the same.
TEST_F(ReaderTest, NetPropertyListsOfOneNetJoinInFileOrder) {
    ASSERT_EQ(read("(pcb (placement (component A (place U1 (property (V 1)))))"
                   " (library (image A (pin 0 1) (pin 0 2)))"
                   " (network (net N (property (a 1) (b 2)) (property (c 3)) (property (d 4)))"
                   " (net M (property (e 5)) (pins U1-1)) (net L (property (f 6)))))"),
              1);
    int name = formatter.DeclareSymbol("Name");
    int value = formatter.DeclareSymbol("Value");
    // Lists the properties of the net at which the outer SIGNALS iteration stands. The inner walk
    // must leave that iteration where it is, since the loop below goes on from it.
    auto propertiesOfNet = [&]() {
        std::string listed;
        for (int more = formatter.FirstNetProperty(name, value); more == 1;
             more = formatter.NextNetProperty(name, value)) {
            listed += formatter.FindUserSymbol(name)->text + "=" +
                      formatter.FindUserSymbol(value)->text + " ";
        }
        return listed;
    };
    int it = formatter.DeclareSymbol("it");
    formatter.SetSymbolText(it, "SIGNALS");
    std::vector<std::string> nets;
    for (int more = formatter.IterateFirst(it); more == 1; more = formatter.IterateNext(it))
        nets.push_back(propertiesOfNet());
    EXPECT_EQ(nets, (std::vector<std::string>{"a=1 b=2 c=3 d=4 ", "e=5 ", "f=6 "}));
}

// A part's and a library pin's several property lists join in file order, and a part with a
// list equal to another's keeps its own.
TEST_F(ReaderTest, PartAndPinPropertyListsJoinInFileOrder) {
    ASSERT_EQ(read("(pcb (placement (component A (place U1 (property (V 1)) (property (W 2)))"
                   " (place U2 (property (V 1) (W 2))) (place U3 (property (V 1) (W 2)))))"
                   " (library (image A (pin 0 1 (property (a 1) (pinname P)) (property (b 2)))"
                   " (pin 0 2 (property (c 3)))))"
                   " (network (net N (pins U1-2))))"),
              1);
    int name = formatter.DeclareSymbol("Name");
    int value = formatter.DeclareSymbol("Value");
    int reference = formatter.DeclareSymbol("Reference");
    // Takes the result of the "first" call as a value and the "next" call as a function, so one
    // loop serves part and pin properties alike. The first call has already run when the body
    // starts, so `name` and `value` hold the first property by then.
    auto listed = [&](int more, auto nextProperty) {
        std::string text;
        for (; more == 1; more = nextProperty()) {
            text += formatter.FindUserSymbol(name)->text + "=" +
                    formatter.FindUserSymbol(value)->text + " ";
        }
        return text;
    };
    std::vector<std::string> lists;
    for (const char* part : {"U1", "U2", "U3"}) {
        formatter.SetSymbolText(reference, part);
        // The part is looked up by the text of the symbol, so the text must be set before each
        // selection. A successful selection makes it the current part, whose properties are then
        // listed.
        ASSERT_EQ(formatter.SelectPartByRef(reference), 1);
        lists.push_back(listed(formatter.FirstPartProperty(name, value),
                               [&] { return formatter.NextPartProperty(name, value); }));
    }
    EXPECT_EQ(lists, (std::vector<std::string>{"V=1 W=2 ", "V=1 W=2 ", "V=1 W=2 "}));
    // U1's unconnected pin 1 carries its library pin's properties.
    formatter.SetSymbolText(reference, "U1");
    // U1 is selected again because the loop above ended at U3.
    ASSERT_EQ(formatter.SelectPartByRef(reference), 1);
    ASSERT_EQ(formatter.FirstPartNode(), 1);
    // Only a and b are listed: pinname is taken as the pin's name and does not count among its
    // properties. The two lists around it are joined in the same way as a part's.
    EXPECT_EQ(listed(formatter.FirstPinProperty(name, value),
                     [&] { return formatter.NextPinProperty(name, value); }),
              "a=1 b=2 ");
}

// Image B also holds (pin x), which has no pin text after its first token. The read still
// succeeds, because what stands in the image of a component that was not placed is passed over.
TEST_F(ReaderTest, ImageOfAnUnplacedComponentIsSkipped) {
    ASSERT_EQ(read("(pcb (placement (component A (place U1)))"
                   " (library (image B (pin 0 9) (pin x)) (image A (pin 0 1)))"
                   " (network (net N (pins U1-1))))"),
              1);
    EXPECT_EQ(nets(), "N: U1.1;");
}

// Which component takes an image's pins: the first of that exact name, whatever the order of
// the images, shown as each part's pins in the part-pin walk.
struct ImageCase {
    const char* name;
    const char* placement;
    const char* library;
    // The expected walk, with each part as its reference, a colon, its pins with a space before
    // each, and a semicolon. A part whose component received no pins shows as "U3:;".
    const char* pins;
};
void PrintTo(const ImageCase& value, std::ostream* out) {
    *out << value.name;
}

// The names AB, A, ABC and ABCD are each the start of another or begin with one, so a comparison
// of prefixes would go wrong. AB gets pin 1, ABC pin 2 and A pin 3; ABCD matches no component and
// its pin 4 is dropped. By part that reads "U1: 1;U2: 3;U3: 2;".
constexpr ImageCase kImageCases[] = {
    {.name = "InTheOrderOfThePlacement",
     .placement = "(component A (place U1)) (component B (place U2)) (component C (place U3))",
     .library = "(image A (pin 0 1)) (image B (pin 0 2)) (image C (pin 0 3))",
     .pins = "U1: 1;U2: 2;U3: 3;"},
    {.name = "InAnotherOrder",
     .placement = "(component A (place U1)) (component B (place U2)) (component C (place U3))",
     .library = "(image C (pin 0 3)) (image A (pin 0 1)) (image B (pin 0 2))",
     .pins = "U1: 1;U2: 2;U3: 3;"},
    {.name = "UnknownImageBetween",
     .placement = "(component A (place U1)) (component B (place U2))",
     .library = "(image A (pin 0 1)) (image X (pin 0 9)) (image B (pin 0 2))",
     .pins = "U1: 1;U2: 2;"},
    // The component after the last one found has the image's name, but is the second of it.
    {.name = "NameOfAnEarlierComponentAgain",
     .placement = "(component A (place U1)) (component B (place U2)) (component A (place U3))",
     .library = "(image B (pin 0 2)) (image A (pin 0 1))",
     .pins = "U1: 1;U2: 2;U3:;"},
    {.name = "NamesThatDifferOnlyAtTheirEnd",
     .placement = "(component AB (place U1)) (component A (place U2)) (component ABC (place U3))",
     .library =
         "(image AB (pin 0 1)) (image ABC (pin 0 2)) (image A (pin 0 3)) (image ABCD (pin 0 4))",
     .pins = "U1: 1;U2: 3;U3: 2;"},
    {.name = "OneComponent",
     .placement = "(component A (place U1) (place U2))",
     .library = "(image A (pin 0 1) (pin 0 2))",
     .pins = "U1: 1 2;U2: 1 2;"},
};

class ImageTest : public ReaderTest, public ::testing::WithParamInterface<ImageCase> {};

// The netlists have no network section, so the pins are seen unconnected. The walk over NODES
// still gives them, as it follows the pins of the current part's component and not the nodes of a
// net.
TEST_P(ImageTest, PinsGoToTheFirstComponentOfTheName) {
    const ImageCase& param = GetParam();
    ASSERT_EQ(read(std::string("(pcb (placement ") + param.placement + ") (library " +
                   param.library + "))"),
              1);
    int nodes = formatter.DeclareSymbol("nodes");
    formatter.SetSymbolText(nodes, "NODES");
    std::string pins;
    formatter.ResetPartCursor();
    while (formatter.NextPart() == 1) {
        pins += std::string(formatter.SystemText(3)) + ":";
        for (int more = formatter.IterateFirst(nodes); more == 1;
             more = formatter.IterateNext(nodes)) {
            pins += " " + std::string(formatter.SystemText(4));
        }
        pins += ";";
    }
    EXPECT_EQ(pins, param.pins);
}

INSTANTIATE_TEST_SUITE_P(Reader, ImageTest, ::testing::ValuesIn(kImageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The references are chosen as starts of one another, from L up to LONG_REFERENCE_10, or differ in
// their last character alone. The nodes name them in another order than the placement does, so a
// match on the first bytes or on position would show. LONG_REF is named twice and needs the second
// library pin for it, since using pin 1 again would be a duplicate.
TEST_F(ReaderTest, ReferencesSharingTheirFirstBytesAreFoundExactly) {
    ASSERT_EQ(read("(pcb (placement (component A (place LONG_REFERENCE_1) (place LONG_REFERENCE_10)"
                   " (place LONG_REFERENCE_2) (place LONG_REF) (place LONG_RE) (place L)))"
                   " (library (image A (pin 0 1) (pin 0 2)))"
                   " (network (net N (pins LONG_REFERENCE_10-1 LONG_REF-1 LONG_RE-1"
                   " LONG_REFERENCE_1-1 L-1 LONG_REFERENCE_2-1 LONG_REF-2))))"),
              1);
    EXPECT_EQ(nets(),
              "N: LONG_REFERENCE_10.1 LONG_REF.1 LONG_RE.1 LONG_REFERENCE_1.1 L.1"
              " LONG_REFERENCE_2.1 LONG_REF.2;");
}

// A repeated date replaces the earlier one, while an empty title does not. The template joins
// properties by name, and a missing one adds nothing: U2 has VALUE 1K and no PKG, so
// "{VALUE}_{PKG}" gives "1K_". No footprint template is given here, and the footprint comes out
// equal to the value.
TEST_F(ReaderTest, DescriptionValues) {
    ASSERT_EQ(read("(pcb (description (title First) (TITLE \"\") (date D1) (date D2)"
                   " (partvaluecombine \"{VALUE}_{PKG}\"))"
                   " (placement (component A (place U1 (property (VALUE 10K) (PKG SO8)))"
                   " (place U2 (property (VALUE 1K))))))"),
              1);
    EXPECT_EQ(formatter.SystemText(28), "First");  // an empty value keeps the text
    EXPECT_EQ(formatter.SystemText(26), "D2");
    EXPECT_EQ(parts(), "U1=10K_SO8/10K_SO8 U2=1K_/1K_ ");
}

struct CombineCase {
    const char* name;
    // Goes between quotes in the netlist, so it is written as the file would have it, before the
    // reader handles backslashes.
    const char* combine;
    const char* value;
};
void PrintTo(const CombineCase& value, std::ostream* out) {
    *out << value.name;
}

class CombineTest : public ReaderTest, public ::testing::WithParamInterface<CombineCase> {};

// Each template meets the same part, with VALUE 10K and PKG SO8, so a case differs from the others
// in its template alone. NextPart must be called before the value is read, as it makes U1 the
// current part.
TEST_P(CombineTest, ShapesThePartValue) {
    std::string netlist = std::string("(pcb (description (partvaluecombine \"") +
                          GetParam().combine +
                          "\")) (placement (component A (place U1 (property (VALUE 10K) "
                          "(PKG SO8))))))";
    ASSERT_EQ(read(netlist), 1);
    formatter.NextPart();
    EXPECT_EQ(formatter.SystemText(7), GetParam().value);
}

// In the escape cases four backslashes in the source are two in the netlist, and they act as one
// in the template. Followed by t or n it becomes a tab or a line feed; followed by x it stays as
// it is. A brace that is never closed drops the piece it began and keeps those before it:
// "X{VALUE}{PKG" gives "X10K".
const CombineCase kCombineCases[] = {
    {.name = "PropertiesAndLiteral", .combine = "{VALUE}_{PKG}", .value = "10K_SO8"},
    {.name = "OnePropertyAlone", .combine = "{PKG}", .value = "SO8"},
    {.name = "OneMissingPropertyAloneIsEmpty", .combine = "{TOL}", .value = ""},
    {.name = "MissingPropertyIsEmpty", .combine = "{VALUE}-{TOL}", .value = "10K-"},
    {.name = "TabEscape", .combine = "A\\\\tB", .value = "A\tB"},
    {.name = "LineFeedEscape", .combine = "A\\\\nB", .value = "A\nB"},
    {.name = "OtherEscapeKeepsBackslash", .combine = "A\\\\xB", .value = "A\\xB"},
    {.name = "UnclosedPropertyGivesNoPiece", .combine = "{VALUE", .value = ""},
    {.name = "PiecesBeforeAnUnclosedOneStay", .combine = "X{VALUE}{PKG", .value = "X10K"},
    {.name = "EmptyPropertyName", .combine = "{}Z", .value = "Z"},
};

INSTANTIATE_TEST_SUITE_P(Reader, CombineTest, ::testing::ValuesIn(kCombineCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Inside this section a quoted "(" is a line of text and opens nothing. If it counted as depth,
// the ")" after |B would close it and not the section, and the following sections would be
// swallowed.
TEST_F(ReaderTest, PipeTextKeepsEveryTokenUpToTheClose) {
    ASSERT_EQ(read("(pcb (pipetext |A \"(\" |B) (pipetext) (placement (component A (place U1))))"),
              1);
    std::vector<std::string> lines;
    for (int more = formatter.RewindPipeText(); more == 1; more = formatter.NextPipeTextLine()) {
        lines.emplace_back(formatter.SystemText(21));
    }
    // The empty second section leaves the first one's lines.
    EXPECT_EQ(lines, (std::vector<std::string>{"|A", "(", "|B"}));
}

TEST_F(ReaderTest, QuotedParenthesesCountAsDepth) {
    // The quoted "(" opens a list, so "placement" is at depth 3 and not a section.
    ASSERT_EQ(read("(pcb (\"(\" placement (component A (place U1))))"), 1);
    EXPECT_EQ(formatter.PartCount(), 0);
}

// Each image comes after the placement that names its component, and each network after the pins
// it uses; beyond that, sections may repeat. U5 gets a node from both networks, on different pins,
// with a new part added in between.
TEST_F(ReaderTest, SectionsRepeatAndComeInAnyOrder) {
    ASSERT_EQ(read("(pcb (placement (component A (place U5)))"
                   " (library (image A (pin 0 1) (pin 0 2)))"
                   " (network (net N (pins U5-1)))"
                   " (placement (component B (place U1)))"
                   " (library (image B (pin 0 2)))"
                   " (network (net M (pins U1-2 U5-2))))"),
              1);
    // The second placement sorts U1 before U5; every node still finds its own part.
    EXPECT_EQ(nets(), "N: U5.1;M: U1.2 U5.2;");
}

// The library lists the pins as 1, MH1, 2, but the walk gives the numbered ones first. Each pin is
// on a net of its own, so a pin paired with the wrong node would show as a wrong name after the
// "@".
TEST_F(ReaderTest, PartNodesFollowTheComponentsPinOrder) {
    // MH1 sorts after the numbered pins in the pin list; the walk must still find it connected.
    ASSERT_EQ(read("(pcb (placement (component J (place J1)))"
                   " (library (image J (pin 0 1) (pin 0 MH1) (pin 0 2)))"
                   " (network (net A (pins J1-MH1)) (net B (pins J1-1)) (net C (pins J1-2))))"),
              1);
    formatter.NextPart();
    int nodes = formatter.DeclareSymbol("it");
    formatter.SetSymbolText(nodes, "NODES");
    std::vector<std::string> walk;
    for (int more = formatter.IterateFirst(nodes); more == 1; more = formatter.IterateNext(nodes)) {
        walk.push_back(std::string(formatter.SystemText(4)) + "@" +
                       std::string(formatter.SystemText(0)));
    }
    EXPECT_EQ(walk, (std::vector<std::string>{"1@B", "2@C", "MH1@A"}));
}

// A node's pin among a component's library pins: each found pin says its text and name; an
// empty `found` is a node whose pin the component does not have.
struct NodePinCase {
    const char* name;
    const char* pins;
    const char* node;
    // The pin's text and its name with a slash between, as in "2/B". The name tells apart pins of
    // the same text.
    const char* found;
};

void PrintTo(const NodePinCase& value, std::ostream* out) {
    *out << value.name;
}

constexpr const char* kOneToThree =
    "(pin 0 1 (property (pinname A))) (pin 0 2 (property (pinname B)))"
    " (pin 0 3 (property (pinname C)))";

// A node finds its pin by text, not by value: "02", "+1" and "1A" all fail against the pins 1 to
// 3. Gaps and shuffled lists make a pin's place differ from its number: with pins 1 and 3, pin 3
// is the second in the list, and asking for 2 must fail instead of giving that one. Where a text
// is repeated the first pin wins, which its name A shows.
constexpr NodePinCase kNodePinCases[] = {
    {.name = "NumberOfPinsOneToN", .pins = kOneToThree, .node = "2", .found = "2/B"},
    {.name = "LastOfPinsOneToN", .pins = kOneToThree, .node = "3", .found = "3/C"},
    {.name = "LeadingZeroIsAnotherText", .pins = kOneToThree, .node = "02", .found = ""},
    {.name = "ZeroIsNoPin", .pins = kOneToThree, .node = "0", .found = ""},
    {.name = "NumberPastTheLast", .pins = kOneToThree, .node = "4", .found = ""},
    {.name = "SignIsAnotherText", .pins = kOneToThree, .node = "+1", .found = ""},
    {.name = "LettersAfterTheNumber", .pins = kOneToThree, .node = "1A", .found = ""},
    {.name = "NumberBeyondAnyPin", .pins = kOneToThree, .node = "99999999999", .found = ""},
    {.name = "PinsListedOutOfOrder",
     .pins = "(pin 0 2 (property (pinname B))) (pin 0 1 (property (pinname A)))",
     .node = "1",
     .found = "1/A"},
    {.name = "GapInTheNumbers",
     .pins = "(pin 0 1 (property (pinname A))) (pin 0 3 (property (pinname C)))",
     .node = "3",
     .found = "3/C"},
    {.name = "NumberInTheGap",
     .pins = "(pin 0 1 (property (pinname A))) (pin 0 3 (property (pinname C)))",
     .node = "2",
     .found = ""},
    {.name = "PinTextWithALeadingZero",
     .pins = "(pin 0 01 (property (pinname A))) (pin 0 2 (property (pinname B)))",
     .node = "01",
     .found = "01/A"},
    {.name = "NumberOfAPinWrittenWithALeadingZero",
     .pins = "(pin 0 01 (property (pinname A))) (pin 0 2 (property (pinname B)))",
     .node = "1",
     .found = ""},
    {.name = "RepeatedPinFindsTheFirst",
     .pins = "(pin 0 1 (property (pinname A))) (pin 0 1 (property (pinname B)))",
     .node = "1",
     .found = "1/A"},
};

class NodePinTest : public ReaderTest, public ::testing::WithParamInterface<NodePinCase> {};

TEST_P(NodePinTest, FindsExactlyThePinOfItsText) {
    const NodePinCase& param = GetParam();
    std::string netlist = std::string("(pcb (placement (component A (place U1))) (library (image A ") +
                          param.pins + ")) (network (net N (pins U1-" + param.node + "))))";
    // An empty `found` asks for a failed read whose message repeats the node's pin as written,
    // such as "02" with its zero. The return keeps the walk below from running on a design that
    // was not read.
    if (std::string_view(param.found).empty()) {
        EXPECT_EQ(read(netlist), 0);
        EXPECT_EQ(messages, (std::vector<std::string>{std::string("[FMT0023] Lib/part pin mismatch "
                                                                  "U1 pin ") +
                                                      param.node}));
        return;
    }
    ASSERT_EQ(read(netlist), 1);
    formatter.NextPart();
    int nodes = formatter.DeclareSymbol("it");
    formatter.SetSymbolText(nodes, "NODES");
    std::string found;
    for (int more = formatter.IterateFirst(nodes); more == 1; more = formatter.IterateNext(nodes)) {
        // The walk also passes pins that no node uses, so the net's name picks out the connected
        // one. With two pins of text 1 this is what shows which of them the node took.
        if (formatter.SystemText(0) == "N")
            found = std::string(formatter.SystemText(4)) + "/" + std::string(formatter.SystemText(5));
    }
    EXPECT_EQ(found, param.found);
}

INSTANTIATE_TEST_SUITE_P(Reader, NodePinTest, ::testing::ValuesIn(kNodePinCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The pins of one component that two images give lie apart in the pin table.
TEST_F(ReaderTest, PinsOfAComponentGivenTwiceAreFound) {
    // A's pin 1 comes first, then B's pin 1, then A's pin 2. The node U1-2 needs the later group
    // and U1-1 the earlier one, so a search that stopped at the first group or ran on into B's
    // pins would fail.
    ASSERT_EQ(read("(pcb (placement (component A (place U1)) (component B (place U2)))"
                   " (library (image A (pin 0 1)) (image B (pin 0 1)) (image A (pin 0 2)))"
                   " (network (net N (pins U1-2 U2-1 U1-1))))"),
              1);
    EXPECT_EQ(nets(), "N: U1.2 U2.1 U1.1;");
}

TEST_F(ReaderTest, PinNumbersBeyondIntCountAsUnnumbered) {
    // 4294967297 would wrap to 1 in 32 bits and so repeat pin 1; it is a pin without number.
    ASSERT_EQ(read("(pcb (placement (component A (place U1)))"
                   " (library (image A (pin 0 4294967297) (pin 0 2) (pin 0 1)))"
                   " (network (net N (pins U1-4294967297 U1-1)) (net M (pins U1-2))))"),
              1);
    formatter.NextPart();
    int nodes = formatter.DeclareSymbol("it");
    formatter.SetSymbolText(nodes, "NODES");
    std::vector<std::string> walk;
    for (int more = formatter.IterateFirst(nodes); more == 1; more = formatter.IterateNext(nodes)) {
        walk.emplace_back(formatter.SystemText(4));
    }
    // The pin without number comes after the numbered ones although the library lists it first.
    // That the read succeeded also shows that it was not taken for a repeat of pin 1, as both are
    // connected.
    EXPECT_EQ(walk, (std::vector<std::string>{"1", "2", "4294967297"}));
}

// Nodes are judged in file order: the second node repeats pin 1, and the missing U9 after it is
// not reported. Together with the next test this fixes which error is given when a net holds both.
TEST_F(ReaderTest, RepeatedPinIsFoundBeforeALaterMissingPart) {
    ASSERT_EQ(read("(pcb (placement (component A (place U1))) (library (image A (pin 0 1)))"
                   " (network (net N (pins U1-1 U1-1 U9-1))))"),
              0);
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "[FMT0003] Duplicate pin U1 pin 1. Possibly a complex hierarchy in "
                            "logical view or duplicate part reference in physical view."}));
}

// The same nodes with the last two exchanged, so that the missing part comes first and hides the
// repeat.
TEST_F(ReaderTest, MissingPartBeforeALaterRepeat) {
    ASSERT_EQ(read("(pcb (placement (component A (place U1))) (library (image A (pin 0 1)))"
                   " (network (net N (pins U1-1 U9-1 U1-1))))"),
              0);
    EXPECT_EQ(messages, (std::vector<std::string>{"[FMT0024] Ref-des not found. Possible "
                                                  "Logical/Physical annotation conflict."}));
}

// Pins used in one network section stay used in the next. U1-2 is free and passes, so the failure
// comes from U1-1, which the first section has connected.
TEST_F(ReaderTest, RepeatAcrossNetworkSections) {
    ASSERT_EQ(
        read("(pcb (placement (component A (place U1))) (library (image A (pin 0 1) (pin 0 2)))"
             " (network (net N (pins U1-1))) (network (net M (pins U1-2 U1-1))))"),
        0);
    ASSERT_EQ(messages.size(), 1u);
    // The 34 characters compared run up to the space after "pin 1.". The size is asserted before
    // this so that the first message is known to exist.
    EXPECT_EQ(messages[0].substr(0, 34), "[FMT0003] Duplicate pin U1 pin 1. ");
}

TEST_F(ReaderTest, TablesGrowPast256Entries) {
    std::string netlist = "(pcb (placement";
    // References run from P1000 to P1299, all of one length, so their byte order is also their
    // number order. The line feed before each entry keeps every line far below the length at which
    // the reader cuts lines.
    for (int i = 0; i < 300; ++i) {
        netlist +=
            "\n (component C" + std::to_string(i) + " (place P" + std::to_string(1000 + i) + "))";
    }
    netlist += ") (library";
    for (int i = 0; i < 300; ++i)
        netlist += "\n (image C" + std::to_string(i) + " (pin 0 1))";
    netlist += ") (network";
    for (int i = 0; i < 300; ++i) {
        netlist += "\n (net N" + std::to_string(i) + " (pins P" + std::to_string(1000 + i) + "-1))";
    }
    netlist += "))";
    ASSERT_EQ(read(netlist), 1);
    EXPECT_EQ(formatter.PartCount(), 300);
    EXPECT_EQ(formatter.ComponentCount(), 300);
    EXPECT_EQ(formatter.NetCount(), 300);
    std::string dump = nets();
    // N256 is the 257th net, the first beyond 256 entries, and must still lead to its own part
    // P1256.
    EXPECT_NE(dump.find("N256: P1256.1;N257: P1257.1;"), std::string::npos);
}

TEST_F(ReaderTest, LinesAreReadInPiecesOf1023Characters) {
    // A node token that crosses the 1023rd character of its line is cut in two there, and
    // its first half is no node.
    std::string netlist =
        "(pcb (placement (component A (place U1)))"
        " (library (image A (pin 0 1))) (network (net N (pins";
    // Pads the line to 1021 characters, leaving room for two more in the first piece. Two spaces
    // fill it and U1-1 starts the next piece whole; without them the piece ends after "U1", which
    // has no pin.
    netlist += std::string(1023 - netlist.size() - 2, ' ');
    EXPECT_EQ(read(netlist + "  U1-1)))\n"), 1);
    EXPECT_EQ(read(netlist + "U1-1)))\n"), 0);
}

// A line longer than a piece is still read in pieces, and a warning names the first such line.
TEST_F(ReaderTest, ALineLongerThanAPieceIsNamed) {
    struct LongLineCase {
        const char* name;
        std::string netlist;
        std::vector<std::string> messages;
    };
    // Gives one character more than asked for, because of the x: line(1022) is 1023 characters
    // long and just fits, and line(1023) is one too many. The line feed does not count.
    auto line = [](std::size_t characters) { return std::string(characters, ' ') + "x\n"; };
    auto warning = [](int number) {
        return "WARNING: line " + std::to_string(number) +
               " of the intermediate file is longer than 1023 characters and is read as "
               "several lines";
    };
    const LongLineCase cases[] = {
        {.name = "OnePiece", .netlist = "(pcb\n" + line(1022) + ")\n", .messages = {}},
        {.name = "CarriageReturnDropped",
         .netlist = "(pcb\r\n" + line(1022).insert(1023, "\r") + ")\n",
         .messages = {}},
        {.name = "OneCharacterMore",
         .netlist = "(pcb\n\n" + line(1023) + ")\n",
         .messages = {warning(3)}},
        {.name = "FirstOfTwo",
         .netlist = "(pcb\n" + line(10) + line(5000) + line(3000) + ")\n",
         .messages = {warning(3)}},
        {.name = "LastWithoutLineEnd",
         .netlist = "(pcb\n)" + std::string(1024, ' '),
         .messages = {warning(2)}},
    };
    for (const LongLineCase& each : cases) {
        // All cases share the fixture's formatter, so the messages of the case before must be
        // removed first. The result of the read is not looked at, since these netlists have no
        // sections and the warning alone is of interest.
        messages.clear();
        read(each.netlist);
        EXPECT_EQ(messages, each.messages) << each.name;
    }
}

TEST_F(ReaderTest, PinTypeAndNetDirection) {
    ASSERT_EQ(read(testing::testData("design.KNL")), 1);
    int it = formatter.DeclareSymbol("it");
    formatter.SetSymbolText(it, "ALL");
    ASSERT_EQ(formatter.IterateFirst(it), 1);  // R1 pin 1
    formatter.SetSymbolText(it, "SIGNALS");
    formatter.IterateFirst(it);
    formatter.IterateNext(it);  // N2
    EXPECT_EQ(formatter.SystemText(0), "N2");
    EXPECT_EQ(formatter.SystemNumber(1), 2);
    EXPECT_EQ(formatter.SystemNumber(2), 'N');
    // Moving to another net also moves the part symbols: they now describe the part of N2's first
    // node, U1, and no longer R1, where the walk over ALL had stopped.
    EXPECT_EQ(formatter.SystemText(3), "U1");
    EXPECT_EQ(formatter.SystemText(36), "TTL.LIB");
    EXPECT_EQ(formatter.SystemText(37), "74LS00");
    formatter.SetSymbolText(it, "NODES");
    // NODES walks the current part, not the net just visited: it starts at pin 1, while N2 joins
    // the pins 2 of U1 and R1.
    ASSERT_EQ(formatter.IterateFirst(it), 1);
    EXPECT_EQ(formatter.SystemText(4), "1");
    EXPECT_EQ(formatter.SystemText(5), "A");
    EXPECT_EQ(formatter.SystemNumber(9), 1);
}

// Sections of a mapped file are given back to the system once read; what comes after them,
// and what the tables keep of them, stays as read. CR LF line ends change the mapped pages.
class MappedReadTest : public testing::TempFolderTest {};

TEST_F(MappedReadTest, AFileOfManyPagesReadsAsItsText) {
    std::string netlist = "(pcb\n (placement\n";
    for (int part = 1; part <= 3000; ++part) {
        netlist += "  (component C" + std::to_string(part) + " (place U" + std::to_string(part) +
                   " (property (VALUE V" + std::to_string(part) + "))))\n";
    }
    netlist += " )\n (library\n";
    for (int part = 1; part <= 3000; ++part)
        netlist += "  (image C" + std::to_string(part) + " (pin x 1) (pin x 2))\n";
    netlist += " )\n (network\n";
    // Chains the parts, pin 2 of each to pin 1 of the next. This leaves U1-1 free for the net LAST
    // in the second network section; if it were used here, that net would be refused as a
    // duplicate.
    for (int part = 1; part < 3000; ++part) {
        netlist += "  (net N" + std::to_string(part) + " (pins U" + std::to_string(part) + "-2 U" +
                   std::to_string(part + 1) + "-1))\n";
    }
    netlist += " )\n (network (net LAST (pins U1-1)))\n (pipetext \"|END\")\n)\n";
    // Puts nets and parts into one text, so a single comparison covers both. It takes the
    // formatter as an argument because the text and the file are each read by one of their own.
    auto dump = [](Formatter& formatter) {
        formatter.RunFormat(kDumpHooks);
        std::string text = formatter.FormatState<Dump>().text;
        formatter.ResetPartCursor();
        while (formatter.NextPart() == 1)
            text +=
                std::string(formatter.SystemText(3)) + "=" + std::string(formatter.SystemText(7));
        return text;
    };
    Formatter fromText("DESIGN", "", "NVSWITCHES ", nullptr);
    ASSERT_EQ(fromText.ReadIntermediateNetlistText(netlist), 1);
    writeFile("DESIGN.KNL", testing::crlf(netlist));
    Formatter fromFile("DESIGN", "", "NVSWITCHES ", nullptr);
    ASSERT_EQ(fromFile.ReadIntermediateNetlist(path("DESIGN.KNL").string()), 1);
    // Checked on its own because the comparison below would also pass if both readers lost the
    // same parts.
    EXPECT_EQ(fromFile.PartCount(), 3000);
    EXPECT_EQ(dump(fromFile), dump(fromText));
}

}  // namespace
}  // namespace netfmt

// Reading the placement and network sections on several threads gives what reading them on
// one gives: the same parts, nets and nodes, counts, messages and result, wherever the
// stretches fall.

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "call_state.h"
#include "netfmt_framework.h"
#include "network_scan.h"
#include "token_reader.h"

namespace netfmt {
namespace {

struct Dump {
    std::string text;
};

constexpr FormatHooks kDumpHooks = {
    .FormatNetBegin =
        [](Formatter& f) {
            f.FormatState<Dump>().text += std::string(f.SystemText(0)) + ":";
            return 0;
        },
    .FormatNode =
        [](Formatter& f) {
            f.FormatState<Dump>().text +=
                " " + std::string(f.SystemText(3)) + "." + std::string(f.SystemText(4));
            return 0;
        },
    .FormatNetEnd =
        [](Formatter& f) {
            f.FormatState<Dump>().text += ";\n";
            return 0;
        }};

// What a read shows: its result, its messages, the counts and every net with its nodes.
std::string readAndDump(std::string_view netlist, std::size_t stretchBytes, unsigned threads) {
    std::vector<std::string> messages;
    Formatter formatter("DESIGN", "", "", [&](const char* text) { messages.emplace_back(text); });
    formatter.state().sectionStretchBytes = stretchBytes;
    formatter.state().readThreads = threads;
    int result = formatter.ReadIntermediateNetlistText(netlist);
    std::string dump = "result " + std::to_string(result) + "\n";
    for (const std::string& message : messages)
        dump += "message " + message + "\n";
    if (result != 1)
        return dump;
    dump += "parts " + std::to_string(formatter.PartCount()) + " components " +
            std::to_string(formatter.ComponentCount()) + " nets " +
            std::to_string(formatter.NetCount()) + " nodes " +
            std::to_string(formatter.PinCount()) + "\n";
    int name = formatter.DeclareSymbol("name");
    int value = formatter.DeclareSymbol("value");
    formatter.ResetPartCursor();
    while (formatter.NextPart() == 1) {
        dump += std::string(formatter.SystemText(3)) + "=" + std::string(formatter.SystemText(7)) +
                "/" + std::string(formatter.SystemText(8));
        for (int more = formatter.FirstPartProperty(name, value); more == 1;
             more = formatter.NextPartProperty(name, value)) {
            dump += " " + formatter.FindUserSymbol(name)->text + ":" +
                    formatter.FindUserSymbol(value)->text;
        }
        dump += "\n";
    }
    formatter.RunFormat(kDumpHooks);
    return dump + formatter.FormatState<Dump>().text;
}

// One part a line, every third with a value and a footprint; `extra` lines come after the
// part named there.
std::string placeLine(int part) {
    std::string text = "   (place U" + std::to_string(part);
    if (part % 3 == 0)
        text += " (property (VALUE " + std::to_string(part) + "K) (FOOTPRINT SO8))";
    return text + ")\n";
}

// Components C0 to C4 of sixteen pins, D5 to D9 of twenty-four, whose pins are found through
// a map, ten parts each.
std::string componentOf(int part) {
    return (part <= 50 ? "C" : "D") + std::to_string((part - 1) / 10);
}

// A hundred parts, U1 to U100.
std::string placement(int oddPart = 0, std::string_view odd = "") {
    std::string text = " (placement\n";
    for (int part = 1; part <= 100; ++part) {
        if (part % 10 == 1)
            text += "  (component " + componentOf(part) + "\n";
        text += placeLine(part);
        if (part == oddPart)
            text += odd;
        if (part % 10 == 0)
            text += "  )\n";
    }
    return text + " )\n";
}

// The placement, a description that sets the templates, and the library. Nets "N1" on, one a
// line, of two to five nodes, never share a pin.
std::string placementAndLibrary(int oddPart = 0, std::string_view odd = "") {
    std::string text =
        "(pcb\n (description (partvaluecombine \"{VALUE}-x\") (pcbfootprintcombine "
        "\"{FOOTPRINT}\"))\n" +
        placement(oddPart, odd) + " (library\n";
    for (int part = 1; part <= 100; part += 10) {
        text += "  (image " + componentOf(part);
        for (int pin = 1; pin <= (part <= 50 ? 16 : 24); ++pin)
            text += " (pin 0 " + std::to_string(pin) + ")";
        text += ")\n";
    }
    return text + " )\n";
}

int nodesOf(int net) {
    return 2 + net % 4;
}

std::string netEntry(int net) {
    int first = 0;
    for (int before = 1; before < net; ++before)
        first += nodesOf(before);
    std::string text = "  (net N" + std::to_string(net) + " (pins";
    for (int node = first; node < first + nodesOf(net); ++node)
        text += " U" + std::to_string(1 + node % 100) + "-" + std::to_string(1 + node / 100 % 16);
    return text + "))\n";
}

std::string netEntries(int first, int last) {
    std::string text;
    for (int net = first; net <= last; ++net)
        text += netEntry(net);
    return text;
}

std::string network(std::string_view body) {
    return placementAndLibrary() + " (network\n" + std::string(body) + " )\n)\n";
}

// A placement with an odd line after part `oddPart`, and plain nets.
std::string placementWith(int oddPart, std::string_view odd) {
    return placementAndLibrary(oddPart, odd) + " (network\n" + netEntries(1, 100) + " )\n)\n";
}

struct ScanCase {
    const char* name;
    std::string netlist;
};
void PrintTo(const ScanCase& value, std::ostream* out) {
    *out << value.name;
}

std::vector<ScanCase> scanCases() {
    // Nodes of seven characters from where the first piece of 1023 ends to its end.
    std::string longLine = "       (net LONG (pins";
    for (int node = 0; node < 150; ++node)
        longLine += " U" + std::to_string(51 + node % 49) + "-" + std::to_string(18 + node / 49);
    longLine += "))\n";
    return {
        {"PlainEntries", network(netEntries(1, 120))},
        {"EntriesOverSeveralLines",
         network(netEntries(1, 40) + "  (net SPLIT\n   (pins U51-17\n    U52-17)\n  )\n" +
                 netEntries(41, 80))},
        {"NetProperty",
         network(netEntries(1, 50) + "  (net P (pins U53-17) (property (nettype S)))\n" +
                 netEntries(51, 100))},
        {"NodeProperty", network(netEntries(1, 50) + "  (net P (pins U53-17 (property (a b))))\n" +
                                 netEntries(51, 100))},
        {"UnknownPart",
         network(netEntries(1, 70) + "  (net X (pins U54-17 U999-1))\n" + netEntries(71, 100))},
        {"UnknownPin",
         network(netEntries(1, 70) + "  (net X (pins U54-17 U9-99))\n" + netEntries(71, 100))},
        {"RepeatedPin",
         network(netEntries(1, 70) + "  (net X (pins U54-17 U54-17))\n" + netEntries(71, 100))},
        {"QuotedAndEscapedNames",
         network(netEntries(1, 40) +
                 "  (net \"A B\" (pins U55-17))\n  (net C\\)D (pins U56-17))\n" +
                 netEntries(41, 80))},
        {"LineOfMoreThanOnePiece", network(netEntries(1, 40) + longLine + netEntries(41, 80))},
        {"EntryLineInsideAnotherList",
         network(netEntries(1, 40) +
                 "  (net Q (pins U57-17)\n   (property\n(net R (pins U58-17))\n"
                 "   (x y)))\n" +
                 netEntries(41, 80))},
        {"NulInALine",
         network(netEntries(1, 40) + "  (net Z (pins U59-17))" + std::string(1, '\0') +
                 " (net Y (pins U60-17))\n" + netEntries(41, 80))},
        {"CarriageReturns",
         [] {
             std::string text = network(netEntries(1, 100));
             std::string crlf;
             for (char c : text)
                 crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
             return crlf;
         }()},
        {"TwoNetworkSections", placementAndLibrary() + " (network\n" + netEntries(1, 60) +
                                   " )\n (network\n" + netEntries(61, 120) + " )\n)\n"},
        {"SectionsAfterTheNetwork",
         placementAndLibrary() + " (network\n" + netEntries(1, 60) +
             " )\n (library (image C (pin 0 17)))\n (pipetext |x\n  (net N (pins U1-17)))\n)\n"},
        {"EndOfFileInTheSection", placementAndLibrary() + " (network\n" + netEntries(1, 80)},
        {"NodesOutsideAnEntry",
         network(netEntries(1, 50) + "  (pins U61-17)\n  U62-17\n" + netEntries(51, 100))},
        {"PlacementPartOverSeveralLines",
         placementWith(40, "   (place X1\n    (property\n     (VALUE 5))\n   )\n")},
        {"PlacementOtherList", placementWith(40, "   (place X1 (other list))\n")},
        {"PlacementTwoPropertyLists",
         placementWith(40, "   (place X1 (property (A 1)) (property (VALUE 2)))\n")},
        {"PlacementStrayTokens",
         placementWith(40, "   stray (place X1)\n  )\n  loose\n  (component E\n")},
        {"PlacementQuotedReference", placementWith(40, "   (place \"X 1\")\n")},
        {"PlacementDuplicateReference", placementWith(60, "   (place U7)\n")},
        {"PlacementPlaceOutsideAComponent",
         placementWith(50, "  )\n  ((place X1))\n  (component F\n")},
        {"PlacementPlaceBetweenComponents",
         [] {
             // A "place" list between components names no part.
             std::string text = "(pcb\n (placement\n";
             for (int part = 1; part <= 40; ++part) {
                 if (part % 10 == 1)
                     text += "  (component C" + std::to_string(part) + "\n";
                 text += "   (place U" + std::to_string(part) + ")\n";
                 if (part % 10 == 0)
                     text += std::string("  )\n") + (part == 20 ? "  (place Y1)\n" : "");
             }
             return text + " )\n)\n";
         }()},
        {"PlacementEndsEarly", placementAndLibrary().substr(0, 1500)},
        {"KeywordsAmongNodes",
         network(netEntries(1, 50) + "  (net K (pins U65-17 net L U66-17 pins U67-17))\n" +
                 "  (net M (pins U68-17 property (x y)))\n" + netEntries(51, 100))},
        {"OddEntriesThroughout",
         [] {
             // The reader takes on an odd entry, then the scans again, over and over.
             std::string body;
             for (int block = 0; block < 12; ++block) {
                 body += netEntries(1 + block * 8, 7 + block * 8);
                 body += block % 2 == 0 ? "  (net P" + std::to_string(block) +
                                              " (pins U53-17) (property (nettype S)))\n"
                                        : "  (net Q" + std::to_string(block) +
                                              "\n   (pins U54-17 (property (a b))))\n";
             }
             return network(body);
         }()},
        {"PlacementOddPartsThroughout",
         [] {
             // A part the scans refuse every few hundred bytes.
             std::string text = placementAndLibrary();
             for (std::size_t at = text.find("(place U5)"); at != std::string::npos;
                  at = text.find("(place U", at + 400)) {
                 text.insert(text.rfind('\n', at) + 1,
                             "   (place Y" + std::to_string(at) + " (other list))\n");
             }
             return text + " (network\n" + netEntries(1, 100) + " )\n)\n";
         }()},
        {"ComponentPerPartSomeNamedAgain",
         [] {
             // Components are added in batches as the scans are taken: a component a part, every
             // seventh named as one before it, whose images' pins go to the first of the name;
             // nets reach the parts of the first components only.
             std::string text = "(pcb\n (placement\n";
             auto componentOfPart = [](int part) { return part % 7 == 0 ? part / 7 : part; };
             for (int part = 1; part <= 300; ++part) {
                 text += "  (component K" + std::to_string(componentOfPart(part)) +
                         "\n   (place U" + std::to_string(part) + "))\n";
             }
             text += " )\n (library\n";
             // The images of K1 to K300 in no order; K7, K14 and the like name no component.
             for (int image = 0; image < 300; ++image) {
                 text += "  (image K" + std::to_string(1 + image * 37 % 300) +
                         " (pin 0 1) (pin 0 2))\n";
             }
             text += " )\n (network\n";
             for (int part = 1; part <= 300; ++part) {
                 if (part % 7 != 0) {
                     text += "  (net N" + std::to_string(part) + " (pins U" + std::to_string(part) +
                             "-" + std::to_string(1 + part % 2) + "))\n";
                 }
             }
             return text + " )\n)\n";
         }()},
        {"KeywordsInOtherCase",
         network(netEntries(1, 50) + "  (NET M (PINS U63-17 U64-17))\n" + netEntries(51, 100))},
    };
}

class ParallelReadTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ParallelReadTest, ReadsAsOneThreadDoes) {
    const std::string& netlist = GetParam().netlist;
    std::string alone = readAndDump(netlist, std::numeric_limits<std::size_t>::max(), 1);
    // Stretches of a few lines up to a few hundred: every place the stretches can fall.
    for (std::size_t stretch : {40, 97, 250, 1000}) {
        for (unsigned threads : {2U, 3U, 8U})
            EXPECT_EQ(readAndDump(netlist, stretch, threads), alone)
                << "stretches of " << stretch << " bytes, " << threads << " threads";
    }
}

INSTANTIATE_TEST_SUITE_P(Sections, ParallelReadTest, ::testing::ValuesIn(scanCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Twenty thousand parts, enough for their nodes to be ordered on several threads, and nets
// that reach them in no order; `extra` entries come first in the section.
std::string manyParts(std::string_view extra) {
    constexpr int kParts = 20000;
    std::string text = "(pcb\n (placement\n  (component C\n";
    for (int part = 1; part <= kParts; ++part)
        text += "   (place U" + std::to_string(part) + ")\n";
    text += "  )\n )\n (library\n  (image C";
    for (int pin = 1; pin <= 16; ++pin)
        text += " (pin 0 " + std::to_string(pin) + ")";
    text += ")\n )\n (network\n" + std::string(extra);
    int node = 0;
    for (int net = 1; net <= 10000; ++net) {
        text += "  (net N" + std::to_string(net) + " (pins";
        for (int end = node + nodesOf(net); node < end; ++node) {
            text += " U" + std::to_string(1 + node * 7919 % kParts) + "-" +
                    std::to_string(1 + node / kParts);
        }
        text += "))\n";
    }
    return text + " )\n)\n";
}

TEST(ParallelNodeOrderTest, ManyPartsReadAsOnOneThread) {
    std::string netlist = manyParts("");
    std::string alone = readAndDump(netlist, std::numeric_limits<std::size_t>::max(), 1);
    ASSERT_EQ(alone.rfind("result 1\n", 0), 0U) << alone.substr(0, 200);
    EXPECT_EQ(readAndDump(netlist, 1000, 8), alone);
    EXPECT_EQ(readAndDump(netlist, std::numeric_limits<std::size_t>::max(), 3), alone);
}

// U9999's parts stand late in reference order, U1's first; U9999's repeat comes first in the
// file and is the one reported.
TEST(ParallelNodeOrderTest, TheRepeatFirstInTheFileIsReported) {
    std::string netlist =
        manyParts("  (net R1 (pins U9999-16 U9999-16))\n  (net R2 (pins U1-16 U1-16))\n");
    std::string expected =
        "result 0\nmessage [FMT0003] Duplicate pin U9999 pin 16. Possibly a complex hierarchy in "
        "logical view or duplicate part reference in physical view.\n";
    EXPECT_EQ(readAndDump(netlist, std::numeric_limits<std::size_t>::max(), 1), expected);
    EXPECT_EQ(readAndDump(netlist, 1000, 8), expected);
}

// A net of `count` nodes, pin `pin` of U1 on, twenty a line, with odd tokens in place of some.
std::string longNet(int count, const std::map<int, std::string>& odd = {}, int pin = 16,
                    std::string_view name = "LONG") {
    std::string text = "  (net " + std::string(name) + " (pins";
    for (int node = 0; node < count; ++node) {
        text += node % 20 == 0 ? "\n   " : " ";
        auto found = odd.find(node);
        text += found != odd.end() ? found->second
                                   : "U" + std::to_string(1 + node) + "-" + std::to_string(pin);
    }
    return text + "))\n";
}

struct LongEntryCase {
    const char* name;
    std::string extra;
};
void PrintTo(const LongEntryCase& value, std::ostream* out) {
    *out << value.name;
}

class LongEntryTest : public ::testing::TestWithParam<LongEntryCase> {};

// An entry of thousands of nodes is looked up as it is read, before it is known whole: what it
// keeps, what fails in it or before it, and what it drops when refused, are as one thread reads.
TEST_P(LongEntryTest, ReadsAsOneThreadDoes) {
    std::string netlist = manyParts(GetParam().extra);
    std::string alone = readAndDump(netlist, std::numeric_limits<std::size_t>::max(), 1);
    for (std::size_t stretch : {1000, 20000}) {
        for (unsigned threads : {2U, 8U})
            EXPECT_EQ(readAndDump(netlist, stretch, threads), alone)
                << "stretches of " << stretch << " bytes, " << threads << " threads";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Entries, LongEntryTest,
    ::testing::Values(
        LongEntryCase{"Whole", longNet(9000)},
        LongEntryCase{"AfterOtherNets",
                      "  (net A (pins U20000-16))\n  (net B (pins U19999-16))\n" + longNet(9000)},
        LongEntryCase{"TwoInTurn", longNet(5000) + "  (net MORE (pins U19000-16 U19001-16))\n" +
                                       longNet(9000, {}, 15, "LONG2")},
        LongEntryCase{"UnknownPartLate", longNet(9000, {{7000, "U99999-16"}})},
        LongEntryCase{"UnknownPinEarly", longNet(9000, {{100, "U5-99"}})},
        LongEntryCase{"UnknownPartThenRefused",
                      longNet(9000, {{5000, "U99999-16"}, {8000, "(property (a b))"}})},
        LongEntryCase{"RefusedLate", longNet(9000, {{8500, "(x)"}})},
        LongEntryCase{"RefusedJustAfterTheFirstBatch", longNet(9000, {{4097, "net"}})},
        LongEntryCase{"UnknownPartBefore", "  (net S (pins U99999-1))\n" + longNet(9000)},
        LongEntryCase{"RepeatedPin", longNet(9000, {{6000, "U3-16"}})},
        LongEntryCase{"CutShort", longNet(9000).substr(0, 50000)}),
    [](const auto& info) { return std::string(info.param.name); });

// Parts read whole that have equal property lists share them; a list that the reader then
// appends to is the part's own.
TEST(ParallelReadTest, AppendingToAPartWithAnEqualListLeavesTheOthers) {
    std::string netlist = placementWith(40,
                                        "   (place X1 (property (VALUE 2) (FOOTPRINT SO8)))\n"
                                        "   (place X2 (property (VALUE 2) (FOOTPRINT SO8)))\n"
                                        "   (other (property (A 1)))\n"
                                        "   (place X3 (property (VALUE 2) (FOOTPRINT SO8)))\n");
    for (std::size_t stretch : {std::numeric_limits<std::size_t>::max(), std::size_t{97}}) {
        std::string dump = readAndDump(netlist, stretch, 3);
        EXPECT_NE(dump.find("\nX1=2-x/SO8 VALUE:2 FOOTPRINT:SO8\n"), std::string::npos) << dump;
        EXPECT_NE(dump.find("\nX2=2-x/SO8 VALUE:2 FOOTPRINT:SO8 A:1\n"), std::string::npos) << dump;
        EXPECT_NE(dump.find("\nX3=2-x/SO8 VALUE:2 FOOTPRINT:SO8\n"), std::string::npos) << dump;
    }
}

// The stretches of a plain section follow one another without a gap, the last one ending at
// the section's end: the reader takes the whole section from them.
TEST(NetworkScanTest, StretchesOfPlainEntriesJoinUp) {
    std::string netlist = network(netEntries(1, 200));
    Formatter formatter("DESIGN", "", "", [](const char*) {});
    ASSERT_EQ(formatter.ReadIntermediateNetlistText(netlist), 1);
    Design& design = formatter.state().design;
    TokenReader tokens(netlist);
    TokenReader::Place start =
        TokenReader::LineStart(netlist.find("(network") + std::string_view("(network\n").size());
    tokens.resume(start);

    PendingScans<NetworkScan> scans = ScanNetwork(design, tokens, 500, 2);
    std::size_t count = 0;
    std::size_t nets = 0;
    for (NetworkScan* scan = scans.first(); scan != nullptr;
         scan = scans.arrivedAt(scan->endToken, true)) {
        ++count;
        nets += scan->nets.size();
        if (scan->end != ScanEnd::kBound) {
            EXPECT_EQ(scan->end, ScanEnd::kSectionEnd);
            EXPECT_EQ(scans.nextStart(), std::numeric_limits<std::size_t>::max());
            break;
        }
        EXPECT_EQ(scans.nextStart(), scan->endToken);
    }
    EXPECT_EQ(count, 8U);  // four a thread
    EXPECT_EQ(nets, 200U);
}

}  // namespace
}  // namespace netfmt

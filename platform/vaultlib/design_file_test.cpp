/*
 * Tests the text form of a design in both directions, with ReadDesign and WriteDesign working on
 * string streams or on a sample file. Good input is checked through the objects it produces and by
 * writing it, reading that text and writing again. Bad input must throw a DesignFileError that
 * carries the number of the offending line and a telling part of the message. Two further tests
 * cover the order in which objects are walked and the lookup of identifiers among thousands of
 * records.
 */
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "vaultlib.h"

namespace vaultlib {
namespace {

// Without the environment variable the folder is taken relative to the directory the test runs in.
std::string Testdata(const std::string& name) {
    const char* folder = std::getenv("LESSONAR_TESTDATA");
    return std::string(folder != nullptr ? folder : "testdata") + "/" + name;
}

std::unique_ptr<DboDesign> ReadFile(const std::string& name) {
    std::ifstream in(Testdata(name));
    // A fatal assertion cannot be used in a function that returns a value. If the file is missing
    // the test goes on, and ReadDesign then throws because it finds no signature.
    EXPECT_TRUE(in) << name;
    return ReadDesign(in);
}

std::unique_ptr<DboDesign> ReadText(const std::string& text) {
    std::istringstream in(text);
    return ReadDesign(in);
}

std::string WriteText(const DboDesign& design) {
    std::ostringstream out;
    WriteDesign(design, out);
    return out.str();
}

TEST(DesignFile, ReadsEveryKindOfRecord) {
    auto design = ReadFile("two_schematics.design");
    CString name;
    design->GetName(name);
    EXPECT_EQ(name.str(), "DESIGN 1");
    // The sizes are asserted, not just expected, because the lines after them index into the
    // vectors.
    ASSERT_EQ(design->Schematics().size(), 2u);
    const DboSchematic& schem1 = *design->Schematics()[0];
    ASSERT_EQ(schem1.Pages().size(), 2u);
    const DboPage& page1 = *schem1.Pages()[0];
    ASSERT_EQ(page1.Wires().size(), 2u);
    const DboAlias& clk = *page1.Wires()[0]->Aliases()[0];
    EXPECT_EQ(clk.Location(), (CPoint{100, 200}));
    EXPECT_EQ(clk.Rotation(), DboValue::kRotation270);
    EXPECT_EQ(clk.Font().faceName.str(), "Courier New");
    EXPECT_EQ(clk.Font().height, -13);
    EXPECT_EQ(clk.Font().weight, 700);
    const DboAlias& reset = *page1.Wires()[0]->Aliases()[1];
    reset.GetName(name);
    EXPECT_EQ(name.str(), "RESET N");
    // The lock must not keep the reader from applying the rotation in the same record; the round
    // trip below finds rotation=90 for this alias.
    EXPECT_EQ(reset.Locks(), kDboLockRotation);

    const DboDisplayProp& in1 = *page1.Ports()[0]->DisplayProps()[0];
    EXPECT_EQ(in1.Flags(), 0xC012);  // the low bits from flags=, the rotation on top
    EXPECT_EQ(in1.OffsetX(), -10);
    EXPECT_EQ(in1.OffsetY(), 5);
    const DboDisplayProp& out1 = *page1.OffPageConnectors()[0]->DisplayProps()[0];
    // A single lock option can name both locks, and their bits are joined.
    EXPECT_EQ(out1.Locks(), kDboLockLocation | kDboLockRotation);
    EXPECT_EQ(page1.PartInsts()[0]->LocationX(), 200);

    const DboSchematic& schem2 = *design->Schematics()[1];
    // The list counts names and not pages: GHOST has its place between the two real pages of this
    // schematic.
    ASSERT_EQ(schem2.PageNameCount(), 3);
    EXPECT_EQ(schem2.PageNameAt(1).str(), "GHOST");
    EXPECT_EQ(design->FindById("N2"), &out1);
    EXPECT_EQ(design->FindById("nothing"), nullptr);
}

TEST(DesignFile, WritesWhatItReadsAndReadsWhatItWrites) {
    auto design = ReadFile("two_schematics.design");
    const std::string written = WriteText(*design);
    auto again = ReadText(written);
    // The second text is compared with the first written one and not with the sample file, whose
    // comments and spacing need not survive.
    EXPECT_EQ(WriteText(*again), written);
    // The name without a page has to be written at its place in the list. Written after PAGE4, it
    // would change where a walk over the pages stops.
    EXPECT_THAT(written, testing::HasSubstr("pagename GHOST\npage P4 PAGE4\n"));
    // A name with a space must come out in quotes, or it would be read back as two words.
    EXPECT_THAT(written, testing::HasSubstr("alias A2 W1 \"RESET N\" 100,300 rotation=90"));
}

TEST(DesignFile, KeepsQuotedTextsWhole) {
    // After the C++ escapes are resolved, the file holds "a \"b\" = c\\" with its quotes. The text
    // has a space, quotes, an equals sign and a backslash, each of which could end or split a word
    // if it were not quoted properly.
    auto design = ReadText(
        "vaultlib-design 1\ndesign D\nschematic S SCH\npage P PG\nwire W 0,0 0,10\n"
        "alias A W \"a \\\"b\\\" = c\\\\\" 0,5\n");
    // Passing the text through the writer as well shows that it escapes what the reader unescapes.
    const std::string written = WriteText(*design);
    auto again = ReadText(written);
    CString text;
    again->Schematics()[0]->Pages()[0]->Wires()[0]->Aliases()[0]->GetName(text);
    EXPECT_EQ(text.str(), "a \"b\" = c\\");
}

TEST(DesignFile, ReadsLinesEndedByCarriageReturns) {
    // The reader removes one carriage return at the end of a line. The line made of three still
    // holds two after that, and must count as blank just like the line with a space.
    auto design = ReadText("vaultlib-design 1\r\ndesign D\r\n\r\r\r\n \r\nschematic S SCH\r\n");
    ASSERT_EQ(design->Schematics().size(), 1u);
}

struct MalformedCase {
    const char* body;  // the lines after the signature and the design line
    int line;
    const char* message;
};

void PrintTo(const MalformedCase& c, std::ostream* out) {
    *out << "line " << c.line << ": " << c.message;
}

class MalformedDesign : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedDesign, IsRefusedWithTheLineAndTheReason) {
    const MalformedCase& c = GetParam();
    const std::string text = std::string("vaultlib-design 1\ndesign D\n") + c.body;
    try {
        ReadText(text);
        // Reached when nothing was thrown; without it, input accepted by mistake would pass the
        // test.
        FAIL() << "accepted: " << c.body;
    } catch (const DesignFileError& error) {
        EXPECT_EQ(error.line(), c.line);
        EXPECT_THAT(error.what(), testing::HasSubstr(c.message));
        // The number appears in the message as well as in line(), so text shown to a user names
        // the place by itself.
        EXPECT_THAT(error.what(), testing::StartsWith("line " + std::to_string(c.line) + ": "));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedDesign,
    testing::Values(
        MalformedCase{"bogus 1\n", 3, "unknown record 'bogus'"},
        MalformedCase{"page P PG\n", 3, "needs a schematic"},
        MalformedCase{"schematic S SCH\nwire W 0,0 1,1\n", 4, "needs a page"},
        MalformedCase{"schematic S SCH\npage P PG\nwire W 0,0\n", 5, "takes 3 words, not 2"},
        MalformedCase{"schematic S SCH\npage P PG\nwire W 0,0 x,1\n", 5, "'x' is not a number"},
        MalformedCase{"schematic S SCH\npage P PG\nwire W 0,0 11\n", 5, "not a point"},
        MalformedCase{"schematic S SCH\npage P PG\nwire W 0,0 0,2000000000\n", 5, "out of range"},
        MalformedCase{"schematic S SCH\npage P PG\nport T N 40000,0\n", 5, "out of range"},
        MalformedCase{"schematic S SCH\npage P PG\nwire W 0,0 1,1\nwire W 0,0 2,2\n", 6,
                      "'W' is used twice"},
        MalformedCase{"schematic S SCH\npage P PG\nalias A W9 X 0,0\n", 5, "'W9'"},
        MalformedCase{"schematic S SCH\npage P PG\nport T N 0,0\nalias A T X 0,0\n", 6,
                      "'T' is not a wire"},
        MalformedCase{"schematic S SCH\npage P PG\nwire W 0,0 1,1\nprop N W Name X 0,0\n", 6,
                      "cannot carry displayed properties"},
        MalformedCase{"schematic S SCH\npage P PG\nwire W 0,0 0,9\nalias A W X 0,1 rotation=45\n",
                      6, "not 45"},
        MalformedCase{"schematic S SCH\npage P PG\nwire W 0,0 0,9\nalias A W X 0,1 colour=red\n", 6,
                      "no option 'colour'"},
        MalformedCase{"schematic S SCH\npage P PG\nwire W 0,0 0,9\nalias A W X 0,1 lock=all\n", 6,
                      "not 'all'"},
        MalformedCase{"schematic S SCH\npage P PG\nwire W 0,0 0,9 x=1 y=1 x=2\n", 5, "given twice"},
        MalformedCase{"schematic S SCH\npage P PG\nwire W x=1 0,0 0,9\n", 5,
                      "positional word follows"},
        MalformedCase{"schematic S \"SCH\n", 3, "not closed"},
        MalformedCase{"schematic S \"S\\qH\"\n", 3, "unknown escape"},
        MalformedCase{"schematic S SCH\npage P PG\npage Q PG\n", 5, "already has a page 'PG'"},
        MalformedCase{"design E\n", 3, "one design"}));

TEST(DesignFile, WalksItsObjectsInTheOrderOfTheFile) {
    const auto design = ReadFile("two_schematics.design");
    std::vector<std::string> ids;
    design->ForEachObject([&ids](DboObject& object) {
        ids.push_back(object.Id().str());
        return true;
    });
    // An object comes before the objects it owns, and those before its next sibling. The design
    // itself is not visited, nor is GHOST, which is a name and not an object.
    EXPECT_EQ(ids, (std::vector<std::string>{"S1", "P1", "W1", "A1", "A2", "W2", "PT1", "N1", "O1",
                                             "N2", "U1", "R1", "P2", "S2", "P3", "P4"}));
    std::vector<std::string> upToTheProperty;
    design->ForEachObject([&upToTheProperty](DboObject& object) {
        upToTheProperty.push_back(object.Id().str());
        // Returning false ends the walk, but the object at hand has already been recorded, so N1
        // counts as the eighth.
        return object.Id().str() != "N1";
    });
    EXPECT_EQ(upToTheProperty.size(), 8u);
    DboState state;
    // Both ways must lead to the same object: by its identifier, and by its name through the
    // connector that owns it.
    EXPECT_EQ(design->FindById("N2"), design->FindById("O1")->GetDisplayProp("Name", state));
    EXPECT_EQ(design->FindById("GHOST"), nullptr);
}

TEST(DesignFile, FindsEveryObjectByItsIdentifierInALargeFile) {
    // Aliases that name their wires in reverse order, so each is found among many; then one
    // identifier given again, far from its first use.
    std::ostringstream text;
    text << "vaultlib-design 1\ndesign D\nschematic S SCH\npage P PG\n";
    constexpr int kWires = 5000;
    for (int i = 0; i < kWires; ++i) {
        // The x coordinate is the wire's number, so the wires do not overlap.
        text << "wire W" << i << " " << i << ",0 " << i << ",100\n";
    }
    for (int i = kWires - 1; i >= 0; --i) {
        text << "alias A" << i << " W" << i << " N" << i << " " << i << ",50\n";
    }
    const auto design = ReadText(text.str());
    const DboPage& page = *design->Schematics()[0]->Pages()[0];
    // A step of 97 samples 52 of the 5000 wires, spread over the whole range. Wires keep the order
    // of the file, so position i holds the wire numbered i.
    for (int i = 0; i < kWires; i += 97) {
        const DboWire& wire = *page.Wires()[i];
        ASSERT_EQ(wire.Aliases().size(), 1u);
        EXPECT_EQ(wire.Aliases()[0]->Id().str(), "A" + std::to_string(i));
    }
    // Identifiers are shared by all kinds of object, so a port may not take one that belongs to a
    // wire.
    text << "port W1234 X 0,0\n";
    try {
        ReadText(text.str());
        FAIL() << "accepted a second W1234";
    } catch (const DesignFileError& error) {
        EXPECT_EQ(error.line(), 4 + 2 * kWires + 1);
        EXPECT_THAT(error.what(), testing::HasSubstr("'W1234' is used twice"));
    }
}

TEST(DesignFile, NeedsItsSignatureAndADesign) {
    struct Case {
        const char* text;
        int line;
        const char* message;
    };
    // In an empty text no line was ever read, so the number stays 0. A missing design is noticed
    // only at the end, and the error then names the last line read.
    const Case cases[] = {
        {"", 0, "starts with 'vaultlib-design 1'"},
        {"design D\n", 1, "starts with 'vaultlib-design 1'"},
        {"vaultlib-design 1\n# nothing\n", 2, "names no design"},
        {"vaultlib-design 1\nschematic S SCH\n", 2, "must name its design first"},
    };
    for (const Case& c : cases) {
        try {
            ReadText(c.text);
            // Records the failure without leaving the function, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const DesignFileError& error) {
            EXPECT_EQ(error.line(), c.line) << c.text;
            EXPECT_THAT(error.what(), testing::HasSubstr(c.message)) << c.text;
        }
    }
}

}  // namespace
}  // namespace vaultlib

// The treatment of aliases and names: the page editor's selections, the three cases of an
// alias, names by their flag bits, turns the database refuses, and the measuring context.
#include <gmock/gmock.h>

#include "pivotlet_test_fixture.h"

namespace pivotlet {
namespace {

using testing::ElementsAre;
using testing_support::PivotletTest;
using vaultlib::DboAlias;
using vaultlib::DboDisplayProp;
using vaultlib::DboValue;

// googletest builds this fixture anew for each test, so a test may move, turn or resize objects of
// the design without resetting them for the next test.
class PageEditorTest : public PivotletTest {
  protected:
    void SetUp() override {
        // An override replaces the base's SetUp, so the base's has to be called by hand; it comes
        // first so that the load finds the common fixture ready.
        PivotletTest::SetUp();
        design = Load("rotation.design");
    }

    // Runs the page editor's command on PAGE1 with these objects selected.
    void RunSelected(std::initializer_list<const char*> ids) {
        // The selection keeps the order of the ids, and the page is P1 for all callers, so the ids
        // passed here are expected to stand on that page.
        std::vector<vaultlib::DboObject*> objects;
        for (const char* id : ids) {
            objects.push_back(design->FindById(id));
        }
        session.SelectObjects(std::move(objects));
        RunPage(&Find<vaultlib::DboPage>(*design, "P1"));
    }

    // Owns the objects whose plain pointers go into the selection, so it has to stay loaded while
    // a command runs.
    std::unique_ptr<vaultlib::DboDesign> design;
};

// One row of the alias table: the alias to select and everything its run should leave behind.
struct AliasCase {
    const char* id;
    // The log lines that follow the page heading; the test puts the heading in front itself.
    std::vector<std::string> lines;
    vaultlib::CPoint location;
    // The whole report, not a part of it: tab-separated fields with the old and the new location
    // last, ended by carriage return and line feed.
    const char* report;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AliasCase; a failure then names the alias id instead of dumping the bytes of the struct.
void PrintTo(const AliasCase& c, std::ostream* out) {
    *out << c.id;
}

class AliasTest : public PageEditorTest, public testing::WithParamInterface<AliasCase> {};

// Whatever happens to the location, the alias has to end at 90 degrees and count as one; the rows
// differ in where it ends and in what is logged on the way.
TEST_P(AliasTest, IsTurnedAndMovedAsItsWireAllows) {
    const AliasCase& c = GetParam();
    RunSelected({c.id});
    std::vector<std::string> expected = {"\nSCHEM1\\PAGE1:"};
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    EXPECT_EQ(WorkLines(), expected);
    const DboAlias& alias = Find<DboAlias>(*design, c.id);
    EXPECT_EQ(alias.Location(), c.location);
    EXPECT_EQ(alias.Rotation(), DboValue::kRotation90);
    EXPECT_EQ(Report(), c.report);
    // RotationRun::End logs the alias count and then the name count, so the alias count is the
    // last line but one. That holds only while the report can be written, since a failed write
    // adds a line after both.
    EXPECT_EQ(session.Log()[session.Log().size() - 2], "1 aliases rotated");
}

// A1 keeps x, so it stays on its wire, and moves 21 along y. A2 would leave its wire by such a
// move, so it keeps 300,100, and the report gives the same location twice. A3 stands on no wire
// and moves both ways, 7 in x and 32 in y.
INSTANTIATE_TEST_SUITE_P(
    ThreeCases, AliasTest,
    testing::Values(
        AliasCase{.id = "A1",
                  .lines = {"Fixing alias 'CLK' at 100,200",
                            "The new location for the rotated alias is 100,221"},
                  .location = {100, 221},
                  .report = "Alias\tDESIGN1\tSCHEM1\tPAGE1\tCLK\t100,200\t100,221\r\n"},
        AliasCase{.id = "A2",
                  .lines = {"Fixing alias 'RST' at 300,100",
                            "WARNING:The alias will be rotated about its hotspot, rotating it "
                            "about its midpoint would shift it off the wire."},
                  .location = {300, 100},
                  .report = "Alias\tDESIGN1\tSCHEM1\tPAGE1\tRST\t300,100\t300,100\r\n"},
        AliasCase{.id = "A3",
                  .lines = {"Fixing alias 'DATA' at 500,200",
                            "WARNING:The alias is not located on a wire, it will be rotated in "
                            "place to 90 degrees about its midpoint.",
                            "The new location for the rotated alias is 507,232"},
                  .location = {507, 232},
                  .report = "Alias\tDESIGN1\tSCHEM1\tPAGE1\tDATA\t500,200\t507,232\r\n"}));

// Heights 14 and 15 must both move x by 7, from 500 to 507, as 15 / 2 drops its remainder. A3 is
// used because an alias off any wire is the case in which x changes.
TEST_F(PageEditorTest, MovesByHalfTheTextHeightRoundedDown) {
    for (int height : {14, 15}) {
        auto& alias = Find<DboAlias>(*design, "A3");
        // The first pass leaves the alias moved and at 90 degrees, where a second run would pass
        // over it, so both values are put back before each run.
        alias.SetLocation({500, 200});
        alias.SetRotation(DboValue::kRotation270);
        vaultlib::DboState state;
        // A negative height means the character height; CreateFontIndirect uses its magnitude, so
        // the sign does not affect the measured size.
        alias.GetFont(state).height = -height;
        RunSelected({"A3"});
        EXPECT_EQ(alias.Location().x, 507) << height;
    }
}

TEST_F(PageEditorTest, LogsAndReportsALongTextWhole) {
    // Longer than any line buffer the messages go through.
    const std::string text(600, 'Q');
    auto& wire = Find<vaultlib::DboWire>(*design, "W1");
    DboAlias& alias = wire.AddAlias("LONG", text, {100, 110});
    // Without this the run would pass over the new alias, as only those at 270 degrees are turned.
    alias.SetRotation(DboValue::kRotation270);
    RunSelected({"LONG"});
    // So wide a text would leave the 300-unit wire: it is turned about its hotspot.
    EXPECT_THAT(WorkLines(),
                ElementsAre("\nSCHEM1\\PAGE1:", "Fixing alias '" + text + "' at 100,110",
                            testing::StartsWith("WARNING:The alias will be rotated about")));
    EXPECT_EQ(Report(), "Alias\tDESIGN1\tSCHEM1\tPAGE1\t" + text + "\t100,110\t100,110\r\n");
}

// The page heading and the counts are logged even when nothing is turned, while the report stays
// empty.
TEST_F(PageEditorTest, LeavesAliasesAtOtherRotationsAlone) {
    RunSelected({"A4", "A5", "A6"});
    EXPECT_THAT(WorkLines(), ElementsAre("\nSCHEM1\\PAGE1:"));
    EXPECT_EQ(Report(), "");
    EXPECT_EQ(Find<DboAlias>(*design, "A4").Rotation(), DboValue::kRotation0);
    EXPECT_EQ(Find<DboAlias>(*design, "A6").Rotation(), DboValue::kRotation180);
    EXPECT_EQ(Find<DboAlias>(*design, "A6").Location(), (vaultlib::CPoint{100, 340}));
    EXPECT_EQ(session.Log()[session.Log().size() - 2], "0 aliases rotated");
}

// The name can be reached through its port and through its own selection, yet gives one log line,
// one report line and a count of one. The log shows its offset, -10,5, and the report a position
// on the page, 290,405, which lies 300,400 further.
TEST_F(PageEditorTest, APortAndItsSelectedNameAreTurnedOnce) {
    RunSelected({"T1", "N1"});
    EXPECT_THAT(WorkLines(), ElementsAre("\nSCHEM1\\PAGE1:", "Fixing name 'IN1' at -10,5"));
    EXPECT_EQ(Report(), "Name\tDESIGN1\tSCHEM1\tPAGE1\tIN1\t290,405\r\n");
    EXPECT_EQ(session.Log().back(), "1 names rotated");
}

TEST_F(PageEditorTest, TurnsAnySelectedPropertyOfAPortButNoneOfOtherOwners) {
    RunSelected({"Y2", "R1", "T2", "U1", "W1", "M1"});
    EXPECT_THAT(WorkLines(), ElementsAre("\nSCHEM1\\PAGE1:", "Fixing name 'INPUT' at 0,10",
                                         "Fixing name 'OUT1' at 5,5"));
    EXPECT_EQ(Report(),
              "Name\tDESIGN1\tSCHEM1\tPAGE1\tINPUT\t320,410\r\n"
              "Name\tDESIGN1\tSCHEM1\tPAGE1\tOUT1\t705,105\r\n");
    // R1 has both rotation bits set and was selected, so its flags alone would qualify it; its
    // owner is what keeps it from being turned.
    EXPECT_EQ(Find<DboDisplayProp>(*design, "R1").Flags() & 0xC000, 0xC000);
}

// The two bits 0x8000 and 0x4000 together stand for 270 degrees. N3 has only the first and N4 only
// the second, so both keep their flags.
TEST_F(PageEditorTest, TurnsANameOnlyWhenBothRotationBitsAreSet) {
    RunSelected({"N3", "N4", "M1", "T3", "T4"});
    EXPECT_THAT(WorkLines(), ElementsAre("\nSCHEM1\\PAGE1:", "Fixing name 'OUT1' at 5,5"));
    EXPECT_EQ(Find<DboDisplayProp>(*design, "N3").Flags(), 0x8000);
    EXPECT_EQ(Find<DboDisplayProp>(*design, "N4").Flags(), 0x4000);
    // Turning clears 0x8000 and keeps 0x4000, which alone means 90 degrees: 0xC012 becomes 0x4012.
    EXPECT_EQ(Find<DboDisplayProp>(*design, "M1").Flags(), 0x4012);  // the other bits stay
    // Unlike an alias, a name is turned where it stands, so its offset is the same afterwards.
    const DboDisplayProp& name = Find<DboDisplayProp>(*design, "M1");
    EXPECT_EQ(name.OffsetX(), 5);
    EXPECT_EQ(name.OffsetY(), 5);
}

// A device that draws every text twice as wide as the test catalog.
class WideCatalog : public fonts::FixedFontCatalog {
  public:
    fonts::TextExtent textExtent(const fonts::FontSpec& font,
                                 std::string_view text) const override {
        // Only the width is doubled, so a changed move along y shows which device measured the
        // text.
        fonts::TextExtent extent = FixedFontCatalog::textExtent(font, text);
        extent.width *= 2;
        return extent;
    }
};

TEST_F(PageEditorTest, MeasuresOnTheScreenWhenNoWindowIsActive) {
    WideCatalog screen;
    host::EditorSession onScreen(catalog, &screen);
    // RotationRun passes the active window to GetDC, and window 0 asks for the context of the
    // whole screen, as in Windows.
    onScreen.SetActiveWindow(0);
    onScreen.SelectObjects({design->FindById("A1")});
    RunPage(&Find<vaultlib::DboPage>(*design, "P1"));
    // The ordinary catalog moves A1 by 21; the doubled width moves it by 42, from 200 to 242.
    EXPECT_EQ(Find<DboAlias>(*design, "A1").Location(), (vaultlib::CPoint{100, 242}));
    // A context obtained for window 0 has to be released like any other.
    EXPECT_EQ(onScreen.DeviceContextsHeld(), 0);
}

// Built on the common fixture because it loads a design of its own and runs over all of it, with
// no selection.
class LockedTest : public PivotletTest {};

TEST_F(LockedTest, ATurnTheDatabaseRefusesIsLoggedAndNeitherCountedNorReported) {
    auto design = Load("locked.design");
    RunDesign(design.get());
    // The new location is logged before the move is tried, so RST gets that line although it never
    // leaves 100,300. After a refusal the run goes on with the next object. The moves follow the
    // text width: 21 for three letters, 14 for the two of OK.
    EXPECT_THAT(
        WorkLines(),
        ElementsAre(
            "\nSCHEM1\\PAGE1:", "Fixing alias 'CLK' at 100,200",
            "The new location for the rotated alias is 100,221",
            "ERROR:Unable to rotate alias 'CLK' at 100,200", "Fixing alias 'RST' at 100,300",
            "The new location for the rotated alias is 100,321",
            "ERROR:Unable to rotate alias 'RST' at 100,300", "Fixing alias 'OK' at 100,120",
            "The new location for the rotated alias is 100,134", "Fixing name 'IN1' at -10,5",
            "ERROR:Unable to rotate name 'IN1' at -10,5", "Fixing name 'OUT1' at 5,5"));
    // Only OK and OUT1 were turned, so two of the three aliases and one of the two names are
    // absent here and from the counts below.
    EXPECT_EQ(Report(),
              "Alias\tLOCKS\tSCHEM1\tPAGE1\tOK\t100,120\t100,134\r\n"
              "Name\tLOCKS\tSCHEM1\tPAGE1\tOUT1\t705,105\r\n");
    const auto& log = session.Log();
    EXPECT_EQ(log[log.size() - 2], "1 aliases rotated");
    EXPECT_EQ(log.back(), "1 names rotated");
    // The move made before the refused turn stays; a refused move leaves the alias unturned.
    const DboAlias& moved = Find<DboAlias>(*design, "A1");
    EXPECT_EQ(moved.Location(), (vaultlib::CPoint{100, 221}));
    EXPECT_EQ(moved.Rotation(), DboValue::kRotation270);
    const DboAlias& fixed = Find<DboAlias>(*design, "A2");
    EXPECT_EQ(fixed.Location(), (vaultlib::CPoint{100, 300}));
    EXPECT_EQ(fixed.Rotation(), DboValue::kRotation270);
}

}  // namespace
}  // namespace pivotlet

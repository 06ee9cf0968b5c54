/*
 * Checks the object model of a design on a small tree that the fixture builds anew for each test:
 * one design, one schematic, one page. The tests hang wires, aliases, ports and properties on that
 * page and read them back through getters, lookups by name and iterators. Failure shows in two
 * ways: lookups and iterators return null and leave a code in the DboState passed to them, while
 * setters return a DboState of their own.
 */
#include <gtest/gtest.h>

#include "vaultlib.h"

namespace vaultlib {
namespace {

class DboObjects : public testing::Test {
  protected:
    // Members are initialised in the order of their declaration, and each reference below is
    // obtained from the object above it, so this order must stay.
    DboDesign design{"D"};
    DboSchematic& schematic = design.AddSchematic("S", "SCH");
    DboPage& page = schematic.AddPage("P", "PG");
    DboState state;
};

TEST_F(DboObjects, GiveTheirTypeCodesNamesAndOwners) {
    DboWire& wire = page.AddWire("W", {0, 0}, {0, 100});
    DboAlias& alias = wire.AddAlias("A", "CLK", {0, 10});
    DboPort& port = page.AddPort("T", "IN", 5, 6);
    DboOffPageConnector& connector = page.AddOffPageConnector("O", "OUT", 7, 8);
    DboPartInst& part = page.AddPartInst("U", "U1", 9, 9);
    // The property hangs on the port, so its owner in the table is the port and not the page.
    DboDisplayProp& prop = port.AddDisplayProp("N", "Name", "IN");

    struct Case {
        DboObject* object;
        int type;
        DboObject* owner;
    };
    const Case cases[] = {
        {&alias, 49, &wire},     {&prop, 39, &port},       {&port, 23, &page},
        {&connector, 38, &page}, {&part, 13, &page},       {&wire, 20, &page},
        {&page, 5, &schematic},  {&schematic, 3, &design}, {&design, 1, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.object->GetObjectType(state), c.type) << c.object->Id().str();
        EXPECT_EQ(c.object->GetOwner(state), c.owner) << c.object->Id().str();
    }
    // One string serves all three calls, so each getter has to replace the text left by the call
    // before.
    CString name;
    alias.GetName(name);
    EXPECT_EQ(name.str(), "CLK");
    schematic.GetName(name);
    EXPECT_EQ(name.str(), "SCH");
    prop.GetValueString(name);
    EXPECT_EQ(name.str(), "IN");
}

TEST_F(DboObjects, FindDisplayedPropertiesByName) {
    DboPort& port = page.AddPort("T", "IN", 0, 0);
    DboDisplayProp& ref = port.AddDisplayProp("R", "Ref", "J1");
    DboDisplayProp& name = port.AddDisplayProp("N", "Name", "IN");
    EXPECT_EQ(port.GetDisplayProp("Name", state), &name);
    EXPECT_EQ(port.GetDisplayProp("Ref", state), &ref);
    // Two successful lookups leave the state good, so the kNotFound further down comes from the
    // failed lookup alone.
    EXPECT_TRUE(state.IsOk());
    EXPECT_EQ(port.GetDisplayProp("name", state), nullptr);  // names match exactly
    EXPECT_EQ(state.GetCode(), DboState::kNotFound);
    // The port on the same page has a property called Name, but a lookup covers just the object it
    // is called on.
    DboWire& wire = page.AddWire("W", {0, 0}, {1, 1});
    EXPECT_EQ(wire.GetDisplayProp("Name", state), nullptr);
}

TEST_F(DboObjects, TurnAndMoveUnlessLocked) {
    DboAlias& alias = page.AddWire("W", {0, 0}, {0, 100}).AddAlias("A", "CLK", {0, 10});
    EXPECT_TRUE(alias.SetRotation(DboValue::kRotation90).IsOk());
    EXPECT_TRUE(alias.SetLocation({3, 4}).IsOk());
    EXPECT_EQ(alias.Location(), (CPoint{3, 4}));
    // This value would still fit in 32 bits; the setter refuses it because coordinates have a
    // tighter limit of their own.
    EXPECT_EQ(alias.SetLocation({0, 1'000'000'001}).GetCode(), DboState::kOutOfRange);
    // The two locks work separately: with the rotation locked, a turn is refused and the old angle
    // stays, while a move still succeeds.
    alias.SetLocks(kDboLockRotation);
    EXPECT_EQ(alias.SetRotation(DboValue::kRotation270).GetCode(), DboState::kLocked);
    EXPECT_EQ(alias.Rotation(), DboValue::kRotation90);
    EXPECT_TRUE(alias.SetLocation({5, 6}).IsOk());
    alias.SetLocks(kDboLockLocation);
    EXPECT_EQ(alias.SetLocation({7, 8}).GetCode(), DboState::kLocked);
    EXPECT_EQ(alias.Location(), (CPoint{5, 6}));

    DboDisplayProp& prop = page.AddPort("T", "IN", 0, 0).AddDisplayProp("N", "Name", "IN");
    prop.SetFlags(0x1234);
    EXPECT_TRUE(prop.SetRotation(DboValue::kRotation270).IsOk());
    // A rotation of 270 is three quarter turns, binary 11 in the top two bits or 0xC000, which
    // joined to 0x1234 gives 0xD234. Turning to 90 replaces those bits by 01, or 0x4000, and gives
    // 0x5234.
    EXPECT_EQ(prop.Flags(), 0xD234);
    EXPECT_TRUE(prop.SetRotation(DboValue::kRotation90).IsOk());
    EXPECT_EQ(prop.Flags(), 0x5234);  // only the top two bits change
    prop.SetLocks(kDboLockRotation);
    EXPECT_EQ(prop.SetRotation(DboValue::kRotation0).GetCode(), DboState::kLocked);
    EXPECT_EQ(prop.Flags(), 0x5234);
}

TEST_F(DboObjects, KnowWhichPointsLieOnAWire) {
    // Runs from the larger y to the smaller, so the cases also cover a wire whose end has the
    // lower coordinate.
    DboWire& vertical = page.AddWire("V", {10, 100}, {10, 0});
    DboWire& diagonal = page.AddWire("G", {0, 0}, {40, 20});
    struct Case {
        DboWire* wire;
        CPoint point;
        int result;
    };
    // The result is 0 on the wire, both ends included, and -1 off it. The diagonal rises 20 over a
    // run of 40, so (20,10) lies on it and (21,10) just beside it; (60,30) fits the same slope but
    // lies past the end at x = 40.
    const Case cases[] = {
        {&vertical, {10, 0}, 0},    {&vertical, {10, 100}, 0}, {&vertical, {10, 50}, 0},
        {&vertical, {10, 101}, -1}, {&vertical, {11, 50}, -1}, {&diagonal, {20, 10}, 0},
        {&diagonal, {21, 10}, -1},  {&diagonal, {60, 30}, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.wire->PointOnWire(c.point), c.result)
            << c.wire->Id().str() << " " << c.point.x << "," << c.point.y;
    }
}

TEST_F(DboObjects, IteratorsWalkInOrderAndReportTheirEnd) {
    DboWire& w1 = page.AddWire("W1", {0, 0}, {0, 10});
    DboWire& w2 = page.AddWire("W2", {0, 10}, {10, 10});
    DboAlias& a1 = w1.AddAlias("A1", "X", {0, 1});
    DboAlias& a2 = w1.AddAlias("A2", "Y", {0, 2});
    DboPageWiresIter wires(&page);
    EXPECT_EQ(wires.NextWire(state), &w1);
    EXPECT_EQ(wires.NextWire(state), &w2);
    EXPECT_TRUE(state.IsOk());
    // Null alone does not say why a walk stopped; the code kEndOfList marks an ordinary end.
    EXPECT_EQ(wires.NextWire(state), nullptr);
    EXPECT_EQ(state.GetCode(), DboState::kEndOfList);

    DboWireAliasesIter aliases(&w1);
    EXPECT_EQ(aliases.NextAlias(state), &a1);
    EXPECT_EQ(aliases.NextAlias(state), &a2);
    EXPECT_EQ(aliases.NextAlias(state), nullptr);
    // A wire without aliases gives null on the very first call.
    DboWireAliasesIter none(&w2);
    EXPECT_EQ(none.NextAlias(state), nullptr);

    DboPort& port = page.AddPort("T", "IN", 0, 0);
    DboOffPageConnector& connector = page.AddOffPageConnector("O", "OUT", 0, 0);
    DboPagePortsIter ports(&page);
    EXPECT_EQ(ports.NextPort(state), &port);
    EXPECT_EQ(ports.NextPort(state), nullptr);
    DboPageOffPageConnectorsIter connectors(&page);
    EXPECT_EQ(connectors.NextOffPageConnector(state), &connector);
    EXPECT_EQ(connectors.NextOffPageConnector(state), nullptr);

    // The fixture has already added one schematic, so this one must come second among the views.
    DboSchematic& second = design.AddSchematic("S2", "SCH2");
    DboLibViewsIter views(&design);
    EXPECT_EQ(views.NextView(state), &schematic);
    EXPECT_EQ(views.NextView(state), &second);
    EXPECT_EQ(views.NextView(state), nullptr);
}

TEST_F(DboObjects, SchematicPagesStopAtTheFirstNameWithoutAPage) {
    DboPage& page2 = schematic.AddPage("P2", "PG2");
    // Puts a name in the list with no page behind it; after the next line the list reads PG, PG2,
    // GHOST, PG3.
    schematic.AddPageName("GHOST");
    schematic.AddPage("P3", "PG3");
    DboSchematicPagesIter pages(&schematic);
    EXPECT_EQ(pages.NextPage(state), &page);
    EXPECT_EQ(pages.NextPage(state), &page2);
    // The walk follows the list of names, finds no page for GHOST and ends there, so PG3 is not
    // reached. The code is kNotFound and not kEndOfList, which tells the two endings apart.
    EXPECT_EQ(pages.NextPage(state), nullptr);
    EXPECT_EQ(state.GetCode(), DboState::kNotFound);

    DboSchematic& whole = design.AddSchematic("S2", "SCH2");
    DboPage& only = whole.AddPage("Q", "Q");
    DboSchematicPagesIter all(&whole);
    // A fresh state, because the shared one still holds kNotFound from the walk above.
    DboState end;
    EXPECT_EQ(all.NextPage(end), &only);
    EXPECT_EQ(all.NextPage(end), nullptr);
    EXPECT_EQ(end.GetCode(), DboState::kEndOfList);
}

}  // namespace
}  // namespace vaultlib

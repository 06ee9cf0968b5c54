/*
 * Builds designs in memory from a shape and a number of aliases, with no randomness: position,
 * direction, typeface and ports all follow from the alias index by remainders. Each shape has its
 * own fill function, and all of them share the helpers that add one alias or one port. Names and
 * ids come from the index too, so they stay distinct within a design.
 */
#include "design_generator.h"

#include <cmath>
#include <string>

namespace pivotlet::bench {
namespace {

using vaultlib::CPoint;

// A negative height follows the LOGFONT convention: it gives the character height rather than the
// cell height.
struct Face {
    const char* name;
    int height;
    int weight;
};

constexpr Face kFaces[] = {
    {.name = "MS Sans Serif", .height = -11, .weight = 400},
    {.name = "Arial", .height = -13, .weight = 700},
    {.name = "Courier New", .height = -12, .weight = 400},
};

void AddAlias(vaultlib::DboWire& wire, int i, CPoint at) {
    const std::string id = std::to_string(i);
    vaultlib::DboAlias& alias = wire.AddAlias("A" + id, "NET" + id, at);
    alias.SetRotation(vaultlib::DboValue::kRotation270);
    vaultlib::DboState state;
    vaultlib::LOGFONTA& font = alias.GetFont(state);
    // The index cycles through the faces, so aliases 0, 3 and 6 share the first one.
    const Face& face = kFaces[i % std::size(kFaces)];
    font.faceName = face.name;
    font.height = face.height;
    font.weight = face.weight;
}

void AddPort(vaultlib::DboPage& page, int i, int x, int y) {
    const std::string id = std::to_string(i);
    // The coordinates are narrowed to 16 bits, so callers must keep both within 32767.
    vaultlib::DboPort& port = page.AddPort("T" + id, "IN" + id, static_cast<std::int16_t>(x),
                                           static_cast<std::int16_t>(y));
    vaultlib::DboDisplayProp& name = port.AddDisplayProp("N" + id, "Name", "IN" + id);
    name.SetOffset(-10, 5);
    name.SetRotation(vaultlib::DboValue::kRotation270);
}

// Wires in a grid: most long and vertical, every seventh short and horizontal, every
// eleventh alias dragged off its wire.
void FillGrid(vaultlib::DboPage& page, int aliases) {
    // Makes the grid roughly square: 1000 aliases give 1 + 31 = 32 columns and 32 rows. The added
    // one also avoids a division by zero below.
    const int columns = 1 + static_cast<int>(std::sqrt(aliases));
    for (int i = 0; i < aliases; ++i) {
        // The steps exceed the wire lengths of 80 across and 800 down, so neighbouring wires do
        // not touch.
        const int x = (i % columns) * 100;
        const int y = (i / columns) * 1000;
        const bool horizontal = i % 7 == 0;
        vaultlib::DboWire& wire = page.AddWire("W" + std::to_string(i), {x, y},
                                               horizontal ? CPoint{x + 80, y} : CPoint{x, y + 800});
        // A dragged alias lies 900 down, beyond the 800 of a vertical wire and short of the next
        // row at 1000.
        AddAlias(wire, i, i % 11 == 0 ? CPoint{x + 40, y + 900} : CPoint{x, y});
        if (i % 10 == 0) {
            // Wraps x at 30000 to stay in 16 bits: index 70000 lands at x 10000, y 2.
            AddPort(page, i, i % 30000, i / 30000);
        }
    }
}

// One vertical wire with every alias along it; the last few stand too near its end to move.
void FillOneWire(vaultlib::DboPage& page, int aliases) {
    // Aliases stand 20 apart, and the wire outruns the last by 60: for 1000 aliases it ends at
    // 20040 and the last is at 19980.
    vaultlib::DboWire& wire = page.AddWire("W0", {0, 0}, {0, aliases * 20 + 40});
    for (int i = 0; i < aliases; ++i) {
        AddAlias(wire, i, i % 11 == 0 ? CPoint{40, i * 20} : CPoint{0, i * 20});
        if (i % 10 == 0) {
            AddPort(page, i, i % 30000, i / 30000);
        }
    }
}

// Coordinates repeat from page to page, since each page holds a single wire with its alias and at
// most one port.
void FillManyPages(vaultlib::DboSchematic& schematic, int aliases) {
    for (int i = 0; i < aliases; ++i) {
        const std::string id = std::to_string(i);
        vaultlib::DboPage& page = schematic.AddPage("P" + id, "PAGE" + id);
        const bool horizontal = i % 7 == 0;
        vaultlib::DboWire& wire =
            page.AddWire("W" + id, {100, 100}, horizontal ? CPoint{180, 100} : CPoint{100, 900});
        AddAlias(wire, i, i % 11 == 0 ? CPoint{140, 1000} : CPoint{100, 100});
        if (i % 10 == 0) {
            AddPort(page, i, 300, 400);
        }
    }
}

}  // namespace

// The caller owns the result. With zero aliases the grid has an empty page, the single wire is
// still drawn, and the many-pages shape has no page.
std::unique_ptr<vaultlib::DboDesign> GenerateDesign(DesignShape shape, int aliases) {
    auto design = std::make_unique<vaultlib::DboDesign>("BENCH");
    vaultlib::DboSchematic& schematic = design->AddSchematic("S1", "SCHEM1");
    switch (shape) {
        case DesignShape::kGrid:
            FillGrid(schematic.AddPage("P1", "PAGE1"), aliases);
            break;
        case DesignShape::kOneWire:
            FillOneWire(schematic.AddPage("P1", "PAGE1"), aliases);
            break;
        case DesignShape::kManyPages:
            FillManyPages(schematic, aliases);
            break;
    }
    return design;
}

}  // namespace pivotlet::bench

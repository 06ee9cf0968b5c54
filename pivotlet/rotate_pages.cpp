/*
 * Turns aliases and the names of ports and off page connectors from 270 to 90 degrees. RotatePages
 * logs a heading for each page and walks either the editor's selection or the page's wires, ports
 * and connectors; both walks end in RotateAlias or RotateName. These skip what does not stand at
 * 270 degrees, log their steps, change the object and, on success, add to the counts and the
 * report in the shared RotationRun.
 */
#include "rotate_pages.h"

#include <algorithm>
#include <limits>

#include "pivotlet_texts.h"
#include "text_extent.h"

namespace pivotlet {
namespace {

using vaultlib::CPoint;
using vaultlib::CString;
using vaultlib::DboState;
using vaultlib::DboValue;

constexpr std::uint16_t kRotation270Flags = 0xC000;

struct PageNames {
    std::string design;
    std::string schematic;
    std::string page;
};

PageNames NamesOf(const vaultlib::DboPage& page) {
    DboState state;
    CString design, schematic, name;
    page.GetName(name);
    page.Schematic()->GetName(schematic);
    // A schematic without an owner leaves the design name empty.
    if (const vaultlib::DboObject* owner = page.Schematic()->GetOwner(state)) {
        owner->GetName(design);
    }
    return {design.str(), schematic.str(), name.str()};
}

// A point of the page plane; beyond the 32-bit range it is pinned to its edge, which lies
// outside every wire and every place an object may go.
CPoint Pinned(std::int64_t x, std::int64_t y) {
    // The sums arrive in 64 bits, so they cannot wrap before they are clamped: 2147483650 becomes
    // 2147483647.
    constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
    return {static_cast<std::int32_t>(std::clamp(x, low, high)),
            static_cast<std::int32_t>(std::clamp(y, low, high))};
}

// The first wire through the hotspot whose aliases include this alias. An alias stands in
// the alias list of its owner and of no other wire, so that is its owner, when the owner
// passes through the hotspot; comparing owners spares a walk through every alias of every
// wire there, which on a long wire with many aliases would cost time in their square.
vaultlib::DboWire* WireOf(vaultlib::DboAlias& alias, CPoint hotspot) {
    DboState state;
    vaultlib::DboWire* owner = alias.Owner();
    vaultlib::DboQuadTreeWiresAtPointIter wires(owner->Page()->QuadTree(), hotspot);
    while (vaultlib::DboWire* wire = wires.NextWire(state)) {
        if (wire == owner) {
            return wire;
        }
    }
    // The owner does not pass through the hotspot, so the caller treats the alias as standing off
    // the wire.
    return nullptr;
}

bool IsPortOrConnector(int type) {
    return type == vaultlib::kDboPortType || type == vaultlib::kDboOffPageConnectorType;
}

void RotateNameOf(RotationRun& run, vaultlib::DboObject& owner) {
    DboState state;
    if (vaultlib::DboDisplayProp* name = owner.GetDisplayProp("Name", state)) {
        RotateName(run, *name);
    }
}

void RotateSelectedObjects(RotationRun& run, vaultlib::DboPage& page) {
    const CommandContext& context = run.Context();
    int cursor = 0;
    while (vaultlib::DboObject* object = context.getNextSelectedObject(&page, cursor)) {
        DboState state;
        const int type = object->GetObjectType(state);
        // The type code is checked before the static_cast, which makes no check of its own.
        if (type == vaultlib::kDboAliasType) {
            RotateAlias(run, static_cast<vaultlib::DboAlias&>(*object));
        } else if (type == vaultlib::kDboDisplayPropType) {
            vaultlib::DboObject* owner = object->GetOwner(state);
            // Display properties of other objects, such as parts, may be selected too; they are
            // passed over.
            if (owner != nullptr && IsPortOrConnector(owner->GetObjectType(state))) {
                RotateName(run, static_cast<vaultlib::DboDisplayProp&>(*object));
            }
        } else if (IsPortOrConnector(type)) {
            RotateNameOf(run, *object);
        }
    }
}

// Aliases come first, wire by wire, then port names, then connector names, which fixes the order
// of log and report lines.
void RotateEveryObject(RotationRun& run, vaultlib::DboPage& page) {
    DboState state;
    vaultlib::DboPageWiresIter wires(&page);
    while (vaultlib::DboWire* wire = wires.NextWire(state)) {
        vaultlib::DboWireAliasesIter aliases(wire);
        while (vaultlib::DboAlias* alias = aliases.NextAlias(state)) {
            RotateAlias(run, *alias);
        }
    }
    vaultlib::DboPagePortsIter ports(&page);
    while (vaultlib::DboPort* port = ports.NextPort(state)) {
        RotateNameOf(run, *port);
    }
    vaultlib::DboPageOffPageConnectorsIter connectors(&page);
    while (vaultlib::DboOffPageConnector* connector = connectors.NextOffPageConnector(state)) {
        RotateNameOf(run, *connector);
    }
}

}  // namespace

void RotatePages(RotationRun& run, const std::vector<vaultlib::DboPage*>& pages, PageMode mode) {
    for (vaultlib::DboPage* page : pages) {
        const PageNames names = NamesOf(*page);
        // The heading is logged before the page is searched, so it also appears for a page with
        // nothing to rotate.
        run.Context().Log(Format(texts::kPageHeading, names.schematic.c_str(), names.page.c_str()));
        if (mode == PageMode::kPage) {
            RotateSelectedObjects(run, *page);
        } else {
            RotateEveryObject(run, *page);
        }
    }
}

int RotateAlias(RotationRun& run, vaultlib::DboAlias& alias) {
    if (alias.Rotation() != DboValue::kRotation270) {
        return 0;
    }
    const CommandContext& context = run.Context();
    DboState state;
    CString text;
    state.SetCode(alias.GetName(text).GetCode());
    // Copied before the alias moves, because the error message and the report still need the old
    // place.
    const CPoint hotspot = alias.Location();
    context.Log(Format(texts::kFixingAlias, text.c_str(), hotspot.x, hotspot.y));

    const fonts::TextExtent extent =
        GetTextExtent(run.MeasuringContext(), alias.GetFont(state), text);
    const std::int64_t x = hotspot.x;
    const std::int64_t y = hotspot.y;
    std::int64_t nx = x;
    // The candidate place lies one text width further along y: an alias at 100,200 with a width of
    // 21 gets 100,221.
    std::int64_t ny = y + extent.width;
    if (vaultlib::DboWire* wire = WireOf(alias, hotspot)) {
        // A result of -1 means that the candidate place is not on the wire. The alias then keeps
        // its hotspot, so it stays attached.
        if (wire->PointOnWire(Pinned(nx, ny)) == -1) {
            ny = y;
            context.Log(texts::kAboutHotspot);
        }
    } else {
        context.Log(texts::kNotOnWire);
        // Here y keeps the added width, and x grows by half the height, rounded down: 500,200 with
        // width 32 and half height 7 gives 507,232.
        nx = x + extent.height / 2;
    }

    const auto notRotated = [&] {
        context.Log(Format(texts::kAliasNotRotated, text.c_str(), hotspot.x, hotspot.y));
        return 0;
    };
    // An alias that turns about its hotspot has not moved, so neither a new location is logged nor
    // SetLocation called.
    if (nx != x || ny != y) {
        context.Log(
            Format(texts::kNewLocation, static_cast<long long>(nx), static_cast<long long>(ny)));
        state = alias.SetLocation(Pinned(nx, ny));
        if (!state.IsOk()) {
            return notRotated();
        }
    }
    state = alias.SetRotation(DboValue::kRotation90);
    if (!state.IsOk()) {
        return notRotated();
    }
    // Reached when both the move and the rotation succeeded, so the count and the report leave out
    // failed aliases.
    run.CountAlias();
    const PageNames names = NamesOf(*alias.Owner()->Page());
    run.AppendReportLine(Format(texts::kAliasLine, names.design.c_str(), names.schematic.c_str(),
                                names.page.c_str(), text.c_str(), hotspot.x, hotspot.y,
                                static_cast<long long>(nx), static_cast<long long>(ny)));
    return 0;
}

int RotateName(RotationRun& run, vaultlib::DboDisplayProp& property) {
    // Both bits must be set: with 0x4000 or 0x8000 alone the masked value differs and the name is
    // skipped.
    if ((property.Flags() & kRotation270Flags) != kRotation270Flags) {
        return 0;
    }
    const CommandContext& context = run.Context();
    DboState state;
    CString text;
    state.SetCode(property.GetValueString(text).GetCode());
    // These are offsets from the owner. The log shows them as they are, while the report adds the
    // owner's location: -10,5 with an owner at 300,400 gives 290,405.
    const int dx = property.OffsetX();
    const int dy = property.OffsetY();
    context.Log(Format(texts::kFixingName, text.c_str(), dx, dy));
    state = property.SetRotation(DboValue::kRotation90);
    if (!state.IsOk()) {
        context.Log(Format(texts::kNameNotRotated, text.c_str(), dx, dy));
        return 0;
    }
    auto* owner = dynamic_cast<vaultlib::DboPlacedObject*>(property.GetOwner(state));
    // Without a placed owner there is no page or location to report, so the name is neither
    // counted nor written.
    if (owner == nullptr) {
        return 0;
    }
    run.CountName();
    const PageNames names = NamesOf(*owner->Page());
    run.AppendReportLine(Format(texts::kNameLine, names.design.c_str(), names.schematic.c_str(),
                                names.page.c_str(), text.c_str(), owner->LocationX() + dx,
                                owner->LocationY() + dy));
    return 0;
}

}  // namespace pivotlet

/*
 * Keeps a design in memory as a tree: a design owns schematics, these own pages, and pages own
 * wires with their aliases and placed objects with their displayed properties. Ownership runs down
 * through lists of unique_ptr, and a raw pointer leads back up to the owner. The Add methods
 * return references that stay good while the lists grow, since each object has its own allocation.
 * A default DboState means success; failed lookups set a code and return null, and setters that
 * meet a lock change nothing.
 */
#include <algorithm>

#include "vaultlib.h"

namespace vaultlib {
namespace {

DboState StateOf(int code) {
    DboState state;
    state.SetCode(code);
    return state;
}

// The coordinates are widened to 64 bits before abs, because the smallest 32-bit value,
// -2147483648, has no positive counterpart in 32 bits. The limit itself is still allowed.
bool WithinLimit(CPoint point) {
    return std::abs(std::int64_t{point.x}) <= kDboCoordinateLimit &&
           std::abs(std::int64_t{point.y}) <= kDboCoordinateLimit;
}

}  // namespace

DboDisplayProp* DboObject::GetDisplayProp(const CString&, DboState& state) {
    state.SetCode(DboState::kNotFound);
    return nullptr;
}

// Clears the text and still reports success, so a caller does not go on with an old name for an
// object that has none.
DboState DboObject::GetName(CString& name) const {
    name = CString();
    return {};
}

// Displayed properties

DboDisplayProp::DboDisplayProp(CString id, DboObject* owner, CString name, CString value)
    : DboObject(std::move(id)), owner_(owner), name_(std::move(name)), value_(std::move(value)) {}

int DboDisplayProp::GetObjectType(DboState&) const {
    return kDboDisplayPropType;
}

DboState DboDisplayProp::GetName(CString& name) const {
    name = name_;
    return {};
}

DboObject* DboDisplayProp::GetOwner(DboState&) const {
    return owner_;
}

DboState DboDisplayProp::GetValueString(CString& value) const {
    value = value_;
    return {};
}

DboState DboDisplayProp::SetRotation(DboValue::RotationT rotation) {
    if ((Locks() & kDboLockRotation) != 0) {
        return StateOf(DboState::kLocked);
    }
    // The rotation takes two bits. Masking keeps a larger value from spilling into the
    // neighbouring flags: 5 is stored as 1.
    auto bits =
        static_cast<std::uint16_t>((static_cast<unsigned>(rotation) & 3u) << kRotationShift);
    // The old rotation is cleared first; putting 2 on top of a stored 1 would give 3.
    flags_ = static_cast<std::uint16_t>((flags_ & ~kRotationMask) | bits);
    return {};
}

void DboDisplayProp::SetOffset(std::int16_t x, std::int16_t y) {
    offsetX_ = x;
    offsetY_ = y;
}

// Placed objects

DboPlacedObject::DboPlacedObject(CString id, CString name, DboPage* page, std::int16_t x,
                                 std::int16_t y)
    : DboObject(std::move(id)), name_(std::move(name)), page_(page), x_(x), y_(y) {}

// Searches in the order of adding, so the first of several properties with the same name is
// returned. The state is touched only when none is found.
DboDisplayProp* DboPlacedObject::GetDisplayProp(const CString& name, DboState& state) {
    for (const auto& prop : props_) {
        CString propName;
        prop->GetName(propName);
        if (propName == name) {
            return prop.get();
        }
    }
    state.SetCode(DboState::kNotFound);
    return nullptr;
}

DboState DboPlacedObject::GetName(CString& name) const {
    name = name_;
    return {};
}

DboObject* DboPlacedObject::GetOwner(DboState&) const {
    return page_;
}

DboDisplayProp& DboPlacedObject::AddDisplayProp(CString id, CString name, CString value) {
    props_.push_back(
        std::make_unique<DboDisplayProp>(std::move(id), this, std::move(name), std::move(value)));
    return *props_.back();
}

int DboPort::GetObjectType(DboState&) const {
    return kDboPortType;
}
int DboOffPageConnector::GetObjectType(DboState&) const {
    return kDboOffPageConnectorType;
}
int DboPartInst::GetObjectType(DboState&) const {
    return kDboPartInstType;
}

// Aliases

DboAlias::DboAlias(CString id, DboWire* wire, CString text, CPoint location)
    : DboObject(std::move(id)), wire_(wire), text_(std::move(text)), location_(location) {}

int DboAlias::GetObjectType(DboState&) const {
    return kDboAliasType;
}

DboState DboAlias::GetName(CString& name) const {
    name = text_;
    return {};
}

DboObject* DboAlias::GetOwner(DboState&) const {
    return wire_;
}

LOGFONTA& DboAlias::GetFont(DboState&) {
    return font_;
}

DboState DboAlias::SetLocation(CPoint location) {
    // The lock is tested before the range, so a locked alias answers kLocked even for a point
    // beyond the limit.
    if ((Locks() & kDboLockLocation) != 0) {
        return StateOf(DboState::kLocked);
    }
    if (!WithinLimit(location)) {
        return StateOf(DboState::kOutOfRange);
    }
    location_ = location;
    return {};
}

DboState DboAlias::SetRotation(DboValue::RotationT rotation) {
    if ((Locks() & kDboLockRotation) != 0) {
        return StateOf(DboState::kLocked);
    }
    // Kept as given, without the two-bit mask that a displayed property applies; RotationDegrees
    // reduces a rotation when it turns it into an angle.
    rotation_ = rotation;
    return {};
}

// Wires

DboWire::DboWire(CString id, DboPage* page, CPoint start, CPoint end)
    : DboObject(std::move(id)), page_(page), start_(start), end_(end) {}

int DboWire::GetObjectType(DboState&) const {
    return kDboWireType;
}

DboObject* DboWire::GetOwner(DboState&) const {
    return page_;
}

// Returns 0 for a point on the wire, its ends included, and -1 otherwise. The test against the
// bounding box is needed because the comparison of products accepts the whole endless line through
// the wire. For a wire of no length the box leaves just its one point.
int DboWire::PointOnWire(CPoint point) const {
    const bool inX = point.x >= std::min(start_.x, end_.x) && point.x <= std::max(start_.x, end_.x);
    const bool inY = point.y >= std::min(start_.y, end_.y) && point.y <= std::max(start_.y, end_.y);
    if (!inX || !inY) {
        return -1;
    }
    // Differences of 32-bit coordinates need 33 bits, their products 66.
    __extension__ typedef __int128 Wide;
    const Wide dx = Wide{end_.x} - start_.x;
    const Wide dy = Wide{end_.y} - start_.y;
    const Wide px = Wide{point.x} - start_.x;
    const Wide py = Wide{point.y} - start_.y;
    // Compares the slopes without dividing, so the result is exact. On a wire from (0, 0) to (4,
    // 2) the point (2, 1) gives 4 * 1 and 2 * 2 and is on it; (2, 2) gives 8 and 4 and is not.
    return dx * py == dy * px ? 0 : -1;
}

DboAlias& DboWire::AddAlias(CString id, CString text, CPoint location) {
    aliases_.push_back(std::make_unique<DboAlias>(std::move(id), this, std::move(text), location));
    return *aliases_.back();
}

// Pages

DboPage::DboPage(CString id, CString name, DboSchematic* schematic)
    : DboObject(std::move(id)), name_(std::move(name)), schematic_(schematic) {}

int DboPage::GetObjectType(DboState&) const {
    return kDboPageType;
}

DboState DboPage::GetName(CString& name) const {
    name = name_;
    return {};
}

DboObject* DboPage::GetOwner(DboState&) const {
    return schematic_;
}

DboWire& DboPage::AddWire(CString id, CPoint start, CPoint end) {
    wires_.push_back(std::make_unique<DboWire>(std::move(id), this, start, end));
    DboWire& wire = *wires_.back();
    // The wire's position in wires_, counted from 0. It is set before the quad tree receives the
    // wire, so the tree is not handed one without its number.
    wire.sequence_ = wires_.size() - 1;
    quadTree_.Insert(&wire);
    return wire;
}

DboPort& DboPage::AddPort(CString id, CString name, std::int16_t x, std::int16_t y) {
    ports_.push_back(std::make_unique<DboPort>(std::move(id), std::move(name), this, x, y));
    return *ports_.back();
}

DboOffPageConnector& DboPage::AddOffPageConnector(CString id, CString name, std::int16_t x,
                                                  std::int16_t y) {
    offPageConnectors_.push_back(
        std::make_unique<DboOffPageConnector>(std::move(id), std::move(name), this, x, y));
    return *offPageConnectors_.back();
}

DboPartInst& DboPage::AddPartInst(CString id, CString name, std::int16_t x, std::int16_t y) {
    partInsts_.push_back(std::make_unique<DboPartInst>(std::move(id), std::move(name), this, x, y));
    return *partInsts_.back();
}

// Schematics and designs

DboSchematic::DboSchematic(CString id, CString name, DboDesign* design)
    : DboView(std::move(id)),
      name_(std::move(name)),
      design_(design),
      pagesByName_([](const DboObject& page) -> const CString& {
          return static_cast<const DboPage&>(page).Name();
      }) {}

int DboSchematic::GetObjectType(DboState&) const {
    return kDboSchematicType;
}

DboState DboSchematic::GetName(CString& name) const {
    name = name_;
    return {};
}

DboObject* DboSchematic::GetOwner(DboState&) const {
    return design_;
}

DboPage* DboSchematic::GetPage(const CString& pageName, DboState& state) const {
    if (DboObject* page = pagesByName_.Find(pageName.str())) {
        return static_cast<DboPage*>(page);
    }
    state.SetCode(DboState::kNotFound);
    return nullptr;
}

DboPage& DboSchematic::AddPage(CString id, CString name) {
    // The name is copied here before the next line moves it into the page; in the other order the
    // list could get a name already moved from.
    pageNames_.push_back(name);
    pages_.push_back(std::make_unique<DboPage>(std::move(id), std::move(name), this));
    DboPage& page = *pages_.back();
    pagesByName_.Insert(page);  // a later page of a taken name is not found by name
    return page;
}

DboDesign::DboDesign(CString name) : DboObject(name), name_(std::move(name)) {}

int DboDesign::GetObjectType(DboState&) const {
    return kDboDesignType;
}

DboState DboDesign::GetName(CString& name) const {
    name = name_;
    return {};
}

DboObject* DboDesign::GetOwner(DboState&) const {
    return nullptr;
}

DboSchematic& DboDesign::AddSchematic(CString id, CString name) {
    schematics_.push_back(std::make_unique<DboSchematic>(std::move(id), std::move(name), this));
    return *schematics_.back();
}

DboObject* DboDesign::FindById(std::string_view id) const {
    DboObject* found = nullptr;
    ForEachObject([&](DboObject& object) {
        // The result is set anew at each visit and the walk stops at the first match, so it ends
        // as null only when nothing matched. The design itself is not visited, so its own id is
        // not found.
        found = object.Id().str() == id ? &object : nullptr;
        return found == nullptr;
    });
    return found;
}

// Visits parents before their children: a schematic, then each page with its wires and their
// aliases, then its ports, off-page connectors and part instances with their displayed properties.
// The whole walk ends as soon as visit returns false.
void DboDesign::ForEachObject(const std::function<bool(DboObject& object)>& visit) const {
    const auto placed = [&](const auto& objects) {
        for (const auto& object : objects) {
            if (!visit(*object)) {
                return false;
            }
            for (const auto& prop : object->DisplayProps()) {
                if (!visit(*prop)) {
                    return false;
                }
            }
        }
        return true;
    };
    for (const auto& schematic : schematics_) {
        if (!visit(*schematic)) {
            return;
        }
        for (const auto& page : schematic->Pages()) {
            if (!visit(*page)) {
                return;
            }
            for (const auto& wire : page->Wires()) {
                if (!visit(*wire)) {
                    return;
                }
                for (const auto& alias : wire->Aliases()) {
                    if (!visit(*alias)) {
                        return;
                    }
                }
            }
            if (!placed(page->Ports()) || !placed(page->OffPageConnectors()) ||
                !placed(page->PartInsts())) {
                return;
            }
        }
    }
}

int RotationDegrees(DboValue::RotationT rotation) {
    // Only the two low bits count: 3 gives 270 and 4 gives 0 again, so the result is always 0, 90,
    // 180 or 270.
    return 90 * (static_cast<int>(rotation) & 3);
}

}  // namespace vaultlib

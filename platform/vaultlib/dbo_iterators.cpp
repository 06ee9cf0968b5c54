/*
 * Steps through the objects of the design tree one per call, in stored order. Each iterator keeps
 * an index into its owner's current list, except the one for wires at a point, which queries the
 * tree once when made and walks that result. At the end a call returns null and logs an
 * end-of-list event in the caller's state, and so does each further call.
 */
#include "vaultlib.h"

namespace vaultlib {
namespace {

// The next element of `objects` as a raw pointer, or nullptr with an end-of-list event.
template <typename Object>
Object* Step(const std::vector<std::unique_ptr<Object>>& objects, std::size_t& next,
             DboState& state) {
    if (next >= objects.size()) {
        state.LogEvent(DboState::kEndOfList);
        return nullptr;
    }
    return objects[next++].get();
}

}  // namespace

DboView* DboLibViewsIter::NextView(DboState& state) {
    return Step(design_->Schematics(), next_, state);
}

DboPage* DboSchematicPagesIter::NextPage(DboState& state) {
    if (static_cast<int>(next_) >= schematic_->PageNameCount()) {
        state.LogEvent(DboState::kEndOfList);
        return nullptr;
    }
    // The index moves on before the lookup, so a null from GetPage, which comes with a not-found
    // code and no end-of-list event, does not hold up the walk.
    const CString& name = schematic_->PageNameAt(static_cast<int>(next_++));
    return schematic_->GetPage(name, state);
}

DboWire* DboPageWiresIter::NextWire(DboState& state) {
    return Step(page_->Wires(), next_, state);
}

DboAlias* DboWireAliasesIter::NextAlias(DboState& state) {
    return Step(wire_->Aliases(), next_, state);
}

DboPort* DboPagePortsIter::NextPort(DboState& state) {
    return Step(page_->Ports(), next_, state);
}

DboOffPageConnector* DboPageOffPageConnectorsIter::NextOffPageConnector(DboState& state) {
    return Step(page_->OffPageConnectors(), next_, state);
}

DboQuadTreeWiresAtPointIter::DboQuadTreeWiresAtPointIter(const DboQuadTree* tree, CPoint point)
    : wires_(tree != nullptr ? tree->WiresAtPoint(point) : std::vector<DboWire*>{}) {}

DboWire* DboQuadTreeWiresAtPointIter::NextWire(DboState& state) {
    if (next_ >= wires_.size()) {
        state.LogEvent(DboState::kEndOfList);
        return nullptr;
    }
    return wires_[next_++];
}

}  // namespace vaultlib

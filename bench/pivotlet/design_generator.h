#pragma once
// Generated designs for the pivotlet benchmarks, in three shapes that stress different
// lookups: a grid of short wires on one page, one long wire that carries every alias, and
// one page per alias.

#include <memory>
#include <string_view>

#include "vaultlib.h"

namespace pivotlet::bench {

enum class DesignShape { kGrid, kOneWire, kManyPages };

struct ShapeName {
    DesignShape shape;
    std::string_view name;
};

inline constexpr ShapeName kShapes[] = {
    {.shape = DesignShape::kGrid, .name = "grid"},
    {.shape = DesignShape::kOneWire, .name = "one-wire"},
    {.shape = DesignShape::kManyPages, .name = "many-pages"},
};

// A design of `aliases` aliases placed at 270 degrees, in three faces, with a port whose
// name stands at 270 degrees for every tenth alias. Most aliases lie on their wires and are
// moved along them, some are turned about their hotspots and some lie off their wires.
std::unique_ptr<vaultlib::DboDesign> GenerateDesign(DesignShape shape, int aliases);

}  // namespace pivotlet::bench

#pragma once
// The full walk the benchmarks run after the read: every part with its texts and nodes, the
// pipetext lines, and every net with its nodes through RunFormat.

#include <cstddef>

#include "netfmt_framework.h"

namespace netfmt::bench {

// The characters the walk saw, so that nothing of it can be left out.
struct WalkSum {
    std::size_t characters = 0;
};

extern const FormatHooks kFullWalk;

}  // namespace netfmt::bench

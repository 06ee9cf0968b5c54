#pragma once
// Writes intermediate netlists of a given number of parts with a fixed profile, the same file
// for the same size and seed: components of 2 to 16 pins (about 6), one component per 20
// parts, references U1 upwards, a value and a footprint per part, about 80% of the pins
// connected, nets of 2 to 8 nodes named N00001 upwards plus GND and VCC holding 10% of the
// pins, and a short pipetext section.

#include <cstdint>
#include <ostream>

namespace netfmt::bench {

struct NetlistProfile {
    int parts = 1000;
    std::uint64_t seed = 20261221;
};

struct NetlistCounts {
    int parts = 0;
    int components = 0;
    int nets = 0;
    int nodes = 0;
};

// Writes the netlist; returns what it holds.
NetlistCounts writeNetlist(const NetlistProfile& profile, std::ostream& out);

}  // namespace netfmt::bench

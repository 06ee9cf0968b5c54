// netfmt-generate-netlist PARTS OUTPUT [SEED]: writes a generated intermediate netlist.

#include <cstdio>
#include <fstream>
#include <string>

#include "netlist_generator.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: netfmt-generate-netlist PARTS OUTPUT [SEED]\n");
        return 64;
    }
    netfmt::bench::NetlistProfile profile;
    try {
        profile.parts = std::stoi(argv[1]);
        if (argc == 4)
            profile.seed = std::stoull(argv[3]);
    } catch (const std::exception&) {
        std::fprintf(stderr, "netfmt-generate-netlist: PARTS and SEED are numbers\n");
        return 64;
    }
    if (profile.parts < 1) {
        std::fprintf(stderr, "netfmt-generate-netlist: PARTS must be at least 1\n");
        return 64;
    }
    std::ofstream out(argv[2], std::ios::binary);
    auto counts = netfmt::bench::writeNetlist(profile, out);
    out.close();
    if (!out) {
        std::fprintf(stderr, "netfmt-generate-netlist: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("%d parts, %d components, %d nets, %d nodes\n", counts.parts, counts.components,
                counts.nets, counts.nodes);
    return 0;
}

// netfmt-generate-netlist PARTS OUTPUT [SEED [SHAPE]]: writes a generated intermediate netlist
// of one of the shapes (board by default; for the shapes of one part, PARTS counts its pins).

#include <cstdio>
#include <fstream>
#include <string>

#include "netlist_generator.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 5) {
        std::fprintf(stderr, "usage: netfmt-generate-netlist PARTS OUTPUT [SEED [SHAPE]]\nshapes:");
        for (const auto& shape : netfmt::bench::kNetlistShapes)
            std::fprintf(stderr, " %.*s", static_cast<int>(shape.name.size()), shape.name.data());
        std::fprintf(stderr, "\n");
        return 64;
    }
    netfmt::bench::NetlistProfile profile;
    // std::stoi throws for text without a leading number and also for a value beyond int, such as
    // 3000000000, so one handler covers both.
    try {
        profile.parts = std::stoi(argv[1]);
        if (argc >= 4)
            profile.seed = std::stoull(argv[3]);
    } catch (const std::exception&) {
        std::fprintf(stderr, "netfmt-generate-netlist: PARTS and SEED are numbers\n");
        return 64;
    }
    // Zero and negative counts parse without an exception and are refused here, before the output
    // is opened and truncated.
    if (profile.parts < 1) {
        std::fprintf(stderr, "netfmt-generate-netlist: PARTS must be at least 1\n");
        return 64;
    }
    // An unknown shape ends the program while an existing output file is still untouched.
    if (argc == 5) {
        bool known = false;
        for (const auto& shape : netfmt::bench::kNetlistShapes) {
            if (shape.name == argv[4]) {
                profile.shape = shape.shape;
                known = true;
            }
        }
        if (!known) {
            std::fprintf(stderr, "netfmt-generate-netlist: no shape %s\n", argv[4]);
            return 64;
        }
    }
    std::ofstream out(argv[2], std::ios::binary);
    auto counts = netfmt::bench::writeNetlist(profile, out);
    // Closing flushes the last buffered bytes and records a failure in the stream, so the single
    // test below covers the open, the writes and the flush.
    out.close();
    if (!out) {
        std::fprintf(stderr, "netfmt-generate-netlist: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("%d parts, %d components, %d nets, %d nodes\n", counts.parts, counts.components,
                counts.nets, counts.nodes);
    return 0;
}

// netfmt-read-and-walk DESIGN: one read of DESIGN.KNL and one full walk, for counting
// instructions (callgrind, perf stat) and peak memory (/usr/bin/time -v) outside the
// benchmark's repetitions.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "full_walk.h"
#include "netfmt_framework.h"

// Exits with 64 for wrong usage, 1 when the file's size cannot be had and 2 when the read fails,
// so a calling script can tell them apart.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: netfmt-read-and-walk DESIGN\n");
        return 64;
    }
    std::string design = argv[1];
    std::string file = design + ".KNL";
    std::error_code error;
    // With an error code this does not throw but returns the largest value, so the number means
    // something only after the check below.
    auto bytes = static_cast<double>(std::filesystem::file_size(file, error));
    if (error) {
        std::fprintf(stderr, "netfmt-read-and-walk: cannot read %s\n", file.c_str());
        return 1;
    }
    using Clock = std::chrono::steady_clock;
    netfmt::Formatter formatter(design, "", "NVSWITCHES ", nullptr);
    // Started after the formatter is built, so its construction is not part of the read time.
    auto start = Clock::now();
    if (formatter.ReadIntermediateNetlist(file) != 1) {
        std::fprintf(stderr, "netfmt-read-and-walk: the read failed\n");
        return 2;
    }
    auto read = Clock::now();
    formatter.RunFormat(netfmt::bench::kFullWalk);
    auto walked = Clock::now();
    auto seconds = [](auto from, auto to) {
        return std::chrono::duration<double>(to - from).count();
    };
    // A megabyte is 10^6 bytes here: 50,000,000 bytes read in 0.5 s print as 50.0 MB and 100.0
    // MB/s.
    std::printf("%.1f MB: read %.3f s (%.1f MB/s), walk %.3f s, %zu characters walked\n",
                bytes / 1e6, seconds(start, read), bytes / 1e6 / seconds(start, read),
                seconds(read, walked), formatter.FormatState<netfmt::bench::WalkSum>().characters);
    return 0;
}

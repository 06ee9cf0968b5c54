// The generated netlists: the same file every time, read by the framework with the counts
// the generator reports and the profile it promises.

#include "netlist_generator.h"

#include <gtest/gtest.h>

#include <sstream>

#include "netfmt_framework.h"

namespace netfmt::bench {
namespace {

std::string generate(int parts, NetlistCounts& counts) {
    std::ostringstream out;
    counts = writeNetlist({.parts = parts}, out);
    return out.str();
}

TEST(NetlistGenerator, WritesTheSameFileEveryTime) {
    NetlistCounts first;
    NetlistCounts second;
    EXPECT_EQ(generate(2000, first), generate(2000, second));
}

TEST(NetlistGenerator, TheFrameworkReadsWhatItWrites) {
    NetlistCounts counts;
    std::string netlist = generate(5000, counts);
    Formatter formatter("board", "", "NVSWITCHES ", nullptr);
    ASSERT_EQ(formatter.ReadIntermediateNetlistText(netlist), 1);
    EXPECT_EQ(formatter.PartCount(), counts.parts);
    EXPECT_EQ(formatter.ComponentCount(), 250);
    EXPECT_EQ(formatter.NetCount(), counts.nets);
    EXPECT_EQ(formatter.PinCount(), counts.nodes);
    // About 6 pins per part and 80% of them connected.
    double pinsPerPart = static_cast<double>(counts.nodes) / 0.8 / counts.parts;
    EXPECT_GT(pinsPerPart, 5.0);
    EXPECT_LT(pinsPerPart, 7.0);
}

}  // namespace
}  // namespace netfmt::bench

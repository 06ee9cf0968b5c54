/*
 * Writes a synthetic netlist as text straight to a stream and counts what it puts there. Two
 * shapes go to a writer for one large part; the others share a path that emits placement, library
 * and network sections in turn. One seeded generator is passed by reference through each run, so
 * the order of draws is part of the output: adding, dropping or moving a draw changes what follows
 * it. Pin counts are drawn before any text, because the library and the network must agree on
 * them.
 */
#include "netlist_generator.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace netfmt::bench {
namespace {

// A small generator of our own, so that every library and machine writes the same file.
class SplitMix {
  public:
    explicit SplitMix(std::uint64_t seed) : state_(seed) {}
    // Steps the state by an odd constant, so it takes all 2^64 values before repeating, then mixes
    // a copy of it. Unsigned overflow wraps by definition, which keeps the sequence equal on every
    // platform.
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Gives 0 to bound - 1. The bound must be positive: zero would divide by zero. The remainder
    // is taken unsigned, before the narrowing, so it cannot turn negative.
    int below(int bound) { return static_cast<int>(next() % static_cast<std::uint64_t>(bound)); }

  private:
    std::uint64_t state_;
};

constexpr int kPartsPerComponent = 20;
constexpr std::array<const char*, 6> kValues = {"10K", "1K", "100nF", "4.7uF", "74HC00", "LM358"};
constexpr std::array<const char*, 5> kFootprints = {"SO8", "SO14", "0805", "0603", "DIP14"};

// 2 to 8 pins mostly, 9 to 16 now and then: about 6 on average.
int pinCountOf(SplitMix& random) {
    // 88% get 2 to 8 pins, 5 on average, and 12% get 9 to 16, 12.5 on average: 0.88 x 5 + 0.12 x
    // 12.5 = 5.9.
    if (random.below(100) < 88)
        return 2 + random.below(7);
    return 9 + random.below(8);
}

// The part counts from 0 and the pin from 1, so only the part is raised by one when written.
struct Pin {
    int part;
    int pin;
};

// The names of a shape: short ones, or long ones that share their first 50 characters, as
// hierarchical names do.
struct Names {
    std::string_view reference = "U";
    std::string_view component = "C";
    std::string_view net = "N";
    std::size_t nodesPerLine = 32;  // lines stay well below the reader's 1023-character pieces
};
constexpr Names kShortNames;
// Eight nodes of some 60 characters take about 500 on a line; the 32 of the short names would take
// about 2000.
constexpr Names kLongNames = {.reference = "BOARD_SECTION_ALPHA_POWER_SUPPLY_AND_REGULATION_PART_U",
                              .component = "LIBRARY_COMPONENT_OF_THE_GENERATED_BOARD_WITH_A_NAME_C",
                              .net = "SIGNAL_BETWEEN_THE_GENERATED_PARTS_OF_THE_BOARD_NET_N",
                              .nodesPerLine = 8};

void writeNode(std::ostream& out, const Names& names, const Pin& pin) {
    out << ' ' << names.reference << pin.part + 1 << '-' << pin.pin;
}

void writeNet(std::ostream& out, const Names& names, const std::string& name, const Pin* pins,
              std::size_t count) {
    out << "  (net " << name << " (pins";
    for (std::size_t i = 0; i < count; ++i) {
        // Breaks before nodes 32, 64 and so on with short names. The test for i > 0 keeps the
        // first node on the line of the net's name.
        if (i > 0 && i % names.nodesPerLine == 0)
            out << "\n   ";
        writeNode(out, names, pins[i]);
    }
    out << "))\n";
}

std::string netName(const Names& names, int number) {
    std::string digits = std::to_string(number);
    // Pads to five digits: 42 becomes N00042, while 123456 keeps its six. The size test stops the
    // unsigned subtraction from wrapping on longer numbers.
    return std::string(names.net) + std::string(digits.size() < 5 ? 5 - digits.size() : 0, '0') +
           digits;
}

// With VALUE and FOOTPRINT these make 24 properties.
constexpr int kExtraProperties = 22;

// The properties of a part beyond its value and footprint: some values shared by many
// parts, some of the part's own.
void writeExtraProperties(std::ostream& out, int part) {
    for (int k = 1; k <= kExtraProperties; ++k) {
        out << " (PROPERTY" << k << ' ';
        // Even properties repeat in every part, such as SHARED2; odd ones carry the part number,
        // such as P1_3 for part 0.
        if (k % 2 == 0) {
            out << "SHARED" << k;
        } else {
            out << "P" << part + 1 << "_" << k;
        }
        out << ')';
    }
}

// One part of `pins` pins, each on a net of its own.
NetlistCounts writeManyPinPart(const NetlistProfile& profile, std::ostream& out) {
    SplitMix random(profile.seed);
    std::vector<std::string> pins;
    for (int pin = 1; pin <= profile.parts; ++pin)
        pins.push_back(std::to_string(pin));
    // Copied before the sort, so that the nets stay in number order when the pins go into text
    // order.
    std::vector<std::string> nets = pins;
    if (profile.shape == NetlistShape::PinsInTextOrder) {
        std::sort(pins.begin(), pins.end());
    } else {
        // A Fisher-Yates shuffle: each step swaps the last open place with one drawn from those up
        // to and including it. Fewer than two nets need no draw.
        for (std::size_t i = nets.size(); i > 1; --i) {
            std::swap(nets[i - 1],
                      nets[static_cast<std::size_t>(random.below(static_cast<int>(i)))]);
        }
    }
    out << "(pcb\n (placement\n  (component BIG\n   (place U1)\n  )\n )\n (library\n"
           "  (image BIG\n";
    for (const std::string& pin : pins)
        out << "   (pin x " << pin << ")\n";
    out << "  )\n )\n (network\n";
    // A net is named after its one pin, P7 holding U1-7, so nets and nodes both equal the number
    // of pins.
    for (const std::string& pin : nets)
        out << "  (net P" << pin << " (pins U1-" << pin << "))\n";
    out << " )\n)\n";
    return {.parts = 1, .components = 1, .nets = profile.parts, .nodes = profile.parts};
}

}  // namespace

NetlistCounts writeNetlist(const NetlistProfile& profile, std::ostream& out) {
    NetlistShape shape = profile.shape;
    if (shape == NetlistShape::PinsInTextOrder || shape == NetlistShape::PinsOnShuffledNets)
        return writeManyPinPart(profile, out);
    const Names& names = shape == NetlistShape::LongNames ? kLongNames : kShortNames;
    int partsPerComponent = shape == NetlistShape::ComponentPerPart ? 1 : kPartsPerComponent;
    SplitMix random(profile.seed);
    NetlistCounts counts;
    counts.parts = profile.parts;
    // Rounds up: 41 parts at 20 each give 60 / 20 = 3 components. Zero parts still give one
    // component, with no places in it.
    counts.components = std::max(1, (profile.parts + partsPerComponent - 1) / partsPerComponent);
    std::vector<int> pinCounts(static_cast<std::size_t>(counts.components));
    for (int& pins : pinCounts)
        pins = pinCountOf(random);

    // The date is fixed text, as one taken from the clock would make runs differ.
    out << "(pcb\n (description (title \"Generated board\") (date \"Dec 21 2026\")"
           " (pcbfootprintcombine \"{FOOTPRINT}\"))\n (placement\n";
    for (int c = 0; c < counts.components; ++c) {
        out << "  (component " << names.component << c + 1 << "\n";
        // Component c takes the parts from c * partsPerComponent on, cut off at the last part: of
        // 41 parts, the third component gets only part 40.
        for (int p = c * partsPerComponent;
             p < std::min(profile.parts, (c + 1) * partsPerComponent); ++p) {
            out << "   (place " << names.reference << p + 1 << " (property (VALUE "
                << kValues[random.below(6)] << ") (FOOTPRINT " << kFootprints[random.below(5)]
                << ')';
            if (shape == NetlistShape::ManyProperties)
                writeExtraProperties(out, p);
            out << "))\n";
        }
        out << "  )\n";
    }
    out << " )\n (library\n";
    for (int c = 0; c < counts.components; ++c) {
        out << "  (image " << names.component << c + 1 << " (property (sourcelib LIB" << c % 7
            << ".LIB))";
        for (int pin = 1; pin <= pinCounts[static_cast<std::size_t>(c)]; ++pin) {
            out << " (pin x " << pin << ")";
        }
        out << ")\n";
    }
    out << " )\n (network\n";

    // 80% of the pins are connected: an eighth of those (10% of all) to GND or VCC, the rest
    // in small nets.
    std::vector<Pin> power;
    std::vector<Pin> signal;
    std::vector<Pin> common;  // pin 1 of every part, for OneNetOfEveryPart
    for (int p = 0; p < profile.parts; ++p) {
        // The same division as in the placement, so a part uses only pins that its component's
        // image lists.
        int pins = pinCounts[static_cast<std::size_t>(p / partsPerComponent)];
        for (int pin = 1; pin <= pins; ++pin) {
            // Drawn even for a pin that goes to the common net, so that the other pins get the
            // same draws as on the plain board.
            int draw = random.below(100);
            if (pin == 1 && shape == NetlistShape::OneNetOfEveryPart) {
                common.push_back({p, pin});
            } else if (draw < 10) {
                power.push_back({p, pin});
            } else if (draw < 80) {
                // Draws of 80 to 99 match no branch and leave the pin unconnected.
                signal.push_back({p, pin});
            }
        }
    }
    // The pins were gathered part by part. Without this shuffle the slices taken below would join
    // neighbouring pins of the same part.
    for (std::size_t i = signal.size(); i > 1; --i) {
        std::swap(signal[i - 1],
                  signal[static_cast<std::size_t>(random.below(static_cast<int>(i)))]);
    }
    // An odd pin goes to VCC: 7 power pins split into 3 and 4.
    std::size_t half = power.size() / 2;
    writeNet(out, names, "GND", power.data(), half);
    writeNet(out, names, "VCC", power.data() + half, power.size() - half);
    counts.nets = 2;
    if (!common.empty()) {
        writeNet(out, names, "COMMON", common.data(), common.size());
        ++counts.nets;
    }
    std::size_t next = 0;
    while (next < signal.size()) {
        // The last net takes what is left, which may be a single node.
        std::size_t size = std::min<std::size_t>(signal.size() - next, 2 + random.below(7));
        // The fixed nets are already counted, so 2 - 1 or, with COMMON, 3 - 2 starts the numbering
        // at 1.
        writeNet(out, names, netName(names, counts.nets - (common.empty() ? 1 : 2)),
                 signal.data() + next, size);
        next += size;
        ++counts.nets;
    }
    counts.nodes = static_cast<int>(power.size() + signal.size() + common.size());
    out << " )\n (pipetext \"|PLD\" \"|  device 22V10\" \"`|\" \"|VECTORS\" \"|  0101\")\n)\n";
    return counts;
}

}  // namespace netfmt::bench

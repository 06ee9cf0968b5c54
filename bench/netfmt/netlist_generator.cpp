#include "netlist_generator.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace netfmt::bench {
namespace {

// A small generator of our own, so that every library and machine writes the same file.
class SplitMix {
  public:
    explicit SplitMix(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    int below(int bound) { return static_cast<int>(next() % static_cast<std::uint64_t>(bound)); }

  private:
    std::uint64_t state_;
};

constexpr int kPartsPerComponent = 20;
constexpr std::array<const char*, 6> kValues = {"10K", "1K", "100nF", "4.7uF", "74HC00", "LM358"};
constexpr std::array<const char*, 5> kFootprints = {"SO8", "SO14", "0805", "0603", "DIP14"};

// 2 to 8 pins mostly, 9 to 16 now and then: about 6 on average.
int pinCountOf(SplitMix& random) {
    if (random.below(100) < 88)
        return 2 + random.below(7);
    return 9 + random.below(8);
}

struct Pin {
    int part;
    int pin;
};

void writeNode(std::ostream& out, const Pin& pin) {
    out << " U" << pin.part + 1 << '-' << pin.pin;
}

void writeNet(std::ostream& out, const std::string& name, const Pin* pins, std::size_t count) {
    out << "  (net " << name << " (pins";
    for (std::size_t i = 0; i < count; ++i) {
        // Lines stay well below the reader's 1023-character pieces.
        if (i > 0 && i % 32 == 0)
            out << "\n   ";
        writeNode(out, pins[i]);
    }
    out << "))\n";
}

std::string netName(int number) {
    std::string digits = std::to_string(number);
    return "N" + std::string(digits.size() < 5 ? 5 - digits.size() : 0, '0') + digits;
}

}  // namespace

NetlistCounts writeNetlist(const NetlistProfile& profile, std::ostream& out) {
    SplitMix random(profile.seed);
    NetlistCounts counts;
    counts.parts = profile.parts;
    counts.components = std::max(1, (profile.parts + kPartsPerComponent - 1) / kPartsPerComponent);
    std::vector<int> pinCounts(static_cast<std::size_t>(counts.components));
    for (int& pins : pinCounts)
        pins = pinCountOf(random);

    out << "(pcb\n (description (title \"Generated board\") (date \"Dec 21 2026\")"
           " (pcbfootprintcombine \"{FOOTPRINT}\"))\n (placement\n";
    for (int c = 0; c < counts.components; ++c) {
        out << "  (component C" << c + 1 << "\n";
        for (int p = c * kPartsPerComponent;
             p < std::min(profile.parts, (c + 1) * kPartsPerComponent); ++p) {
            out << "   (place U" << p + 1 << " (property (VALUE " << kValues[random.below(6)]
                << ") (FOOTPRINT " << kFootprints[random.below(5)] << ")))\n";
        }
        out << "  )\n";
    }
    out << " )\n (library\n";
    for (int c = 0; c < counts.components; ++c) {
        out << "  (image C" << c + 1 << " (property (sourcelib LIB" << c % 7 << ".LIB))";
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
    for (int p = 0; p < profile.parts; ++p) {
        int pins = pinCounts[static_cast<std::size_t>(p / kPartsPerComponent)];
        for (int pin = 1; pin <= pins; ++pin) {
            int draw = random.below(100);
            if (draw < 10) {
                power.push_back({p, pin});
            } else if (draw < 80) {
                signal.push_back({p, pin});
            }
        }
    }
    for (std::size_t i = signal.size(); i > 1; --i) {
        std::swap(signal[i - 1],
                  signal[static_cast<std::size_t>(random.below(static_cast<int>(i)))]);
    }
    std::size_t half = power.size() / 2;
    writeNet(out, "GND", power.data(), half);
    writeNet(out, "VCC", power.data() + half, power.size() - half);
    counts.nets = 2;
    std::size_t next = 0;
    while (next < signal.size()) {
        std::size_t size = std::min<std::size_t>(signal.size() - next, 2 + random.below(7));
        writeNet(out, netName(counts.nets - 1), signal.data() + next, size);
        next += size;
        ++counts.nets;
    }
    counts.nodes = static_cast<int>(power.size() + signal.size());
    out << " )\n (pipetext \"|PLD\" \"|  device 22V10\" \"`|\" \"|VECTORS\" \"|  0101\")\n)\n";
    return counts;
}

}  // namespace netfmt::bench

#pragma once
// Writes intermediate netlists of a given size with a fixed profile, the same file for the
// same size, shape and seed.
//
// The board: components of 2 to 16 pins (about 6), one component per 20 parts, references U1
// upwards, a value and a footprint per part, about 80% of the pins connected, nets of 2 to 8
// nodes named N00001 upwards plus GND and VCC holding 10% of the pins, and a short pipetext
// section. The other shapes stress one dimension of it each.

#include <cstdint>
#include <ostream>
#include <string_view>

namespace netfmt::bench {

enum class NetlistShape {
    Board,
    OneNetOfEveryPart,  // the board, with pin 1 of every part on one net
    ComponentPerPart,   // the board, every part of a component of its own
    LongNames,          // the board, references, components and nets of 60 to 70 characters
    ManyProperties,     // the board, every part with 24 properties
    // One part of `parts` pins, each on a net of its own: the library lists the pins in text
    // order ("1", "10", "100", ...), or in number order with the nets in shuffled order.
    PinsInTextOrder,
    PinsOnShuffledNets,
};

struct NetlistShapeName {
    NetlistShape shape;
    std::string_view name;
};
inline constexpr NetlistShapeName kNetlistShapes[] = {
    {NetlistShape::Board, "board"},
    {NetlistShape::OneNetOfEveryPart, "one-net-of-every-part"},
    {NetlistShape::ComponentPerPart, "component-per-part"},
    {NetlistShape::LongNames, "long-names"},
    {NetlistShape::ManyProperties, "many-properties"},
    {NetlistShape::PinsInTextOrder, "pins-in-text-order"},
    {NetlistShape::PinsOnShuffledNets, "pins-on-shuffled-nets"},
};

struct NetlistProfile {
    int parts = 1000;  // the pins of the one part, for the shapes of one part
    std::uint64_t seed = 20261221;
    NetlistShape shape = NetlistShape::Board;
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

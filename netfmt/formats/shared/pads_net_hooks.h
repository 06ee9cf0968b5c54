#pragma once
// The node, net-end and end hooks of the PADS2000 netlist (netfa), which other formats take over
// with their own first three hooks around them.

#include "netfmt_framework.h"

namespace netfmt::netfa {

// What the shared hooks keep between calls: a format that uses them declares its
// "ReferenceStr" symbol into `referenceStr` in FormatInit and sets `nodesOnLine` to 0 in
// FormatNetBegin.
struct NodeLine {
    int referenceStr = 0;
    int nodesOnLine = 0;  // nodes already written on the current node line, 0 to 8
};

// One node: reference (cut to 6 characters), "." and pin text, eight to a line.
int FormatNode(Formatter& formatter);
// Ends the node lines of the net.
int FormatNetEnd(Formatter& formatter);
// "*END*" and the closing message.
int FormatEnd(Formatter& formatter);

}  // namespace netfmt::netfa

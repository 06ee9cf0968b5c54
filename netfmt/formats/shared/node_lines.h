#pragma once
// Node lines of the formats that write each node as one blank, the reference, a separator and
// the pin text, a fixed number of nodes to a line.

#include <string_view>

#include "netfmt_framework.h"

namespace netfmt {

struct NodeLineLayout {
    int nodesPerLine = 4;
    std::string_view beforeLineEnd = {};  // ends a full line, before its line end
    std::string_view continuation = {};   // begins each further line of the net
    std::string_view separator = {};      // between reference and pin text
};

// Writes the current node to the first output file. `nodesOnLine` counts the nodes on the
// current line; the format sets it to 0 when a net begins.
void WriteNodeInLine(Formatter& formatter, const NodeLineLayout& layout, int& nodesOnLine);

}  // namespace netfmt

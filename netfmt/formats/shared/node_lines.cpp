/*
 * Writes a net's nodes one by one, breaking a full line only when another node arrives, so a full
 * last line gets no continuation.
 */
#include "node_lines.h"

#include "system_symbol_ids.h"

namespace netfmt {

void WriteNodeInLine(Formatter& formatter, const NodeLineLayout& layout, int& nodesOnLine) {
    if (nodesOnLine == layout.nodesPerLine) {
        WriteLine(formatter, {layout.beforeLineEnd});
        formatter.WriteString(kFirstOutputChannel, layout.continuation);
        nodesOnLine = 0;
    }
    WritePieces(formatter, kFirstOutputChannel,
                {" ", Sym{symbols::kReference}, layout.separator, Sym{symbols::kPinText}});
    ++nodesOnLine;
}

}  // namespace netfmt

#include "pads_net_hooks.h"

#include "system_symbol_ids.h"

namespace netfmt::netfa {
namespace {

constexpr int kNodesPerLine = 8;
constexpr int kReferenceWidth = 6;

}  // namespace

int FormatNode(Formatter& formatter) {
    NodeLine& line = formatter.FormatState<NodeLine>();
    if (line.nodesOnLine == kNodesPerLine) {
        formatter.WriteNewLine(kFirstOutputChannel);
        line.nodesOnLine = 0;
    }
    if (line.nodesOnLine != 0)
        formatter.WriteString(kFirstOutputChannel, " ");
    formatter.CopySymbol(symbols::kReference, line.referenceStr);
    if (formatter.SymbolLength(line.referenceStr) > kReferenceWidth) {
        formatter.PadSymbol(line.referenceStr, kReferenceWidth);
    }
    formatter.WriteSymbol(kFirstOutputChannel, line.referenceStr);
    formatter.WriteString(kFirstOutputChannel, ".");
    formatter.WriteSymbol(kFirstOutputChannel, symbols::kPinText);
    ++line.nodesOnLine;
    return 0;
}

int FormatNetEnd(Formatter& formatter) {
    formatter.WriteNewLine(kFirstOutputChannel);
    return 0;
}

int FormatEnd(Formatter& formatter) {
    formatter.WriteString(kFirstOutputChannel, "*END*");
    formatter.WriteNewLine(kFirstOutputChannel);
    formatter.WriteString(kMessageChannel, "Done");
    formatter.WriteNewLine(kMessageChannel);
    return 0;
}

}  // namespace netfmt::netfa

#include "pads_net_hooks.h"

#include <cstring>
#include <string_view>

#include "system_symbol_ids.h"

namespace netfmt::netfa {
namespace {

constexpr int kNodesPerLine = 8;
constexpr std::size_t kReferenceWidth = 6;
constexpr std::size_t kShortPin = 48;

// A text up to its first NUL; the texts written here are short.
std::string_view untilNul(std::string_view text) {
    std::size_t length = 0;
    while (length < text.size() && text[length] != '\0')
        ++length;
    return text.substr(0, length);
}

}  // namespace

int FormatNode(Formatter& formatter) {
    NodeLine& line = formatter.FormatState<NodeLine>();
    if (line.nodesOnLine == kNodesPerLine) {
        formatter.WriteNewLine(kFirstOutputChannel);
        line.nodesOnLine = 0;
    }
    // The node in one write: the blank between nodes, the reference cut to its column, "."
    // and the pin text, each text up to its first NUL as writing it alone would take it.
    std::string_view reference =
        untilNul(formatter.SystemText(symbols::kReference).substr(0, kReferenceWidth));
    std::string_view pin = untilNul(formatter.SystemText(symbols::kPinText));
    char node[1 + kReferenceWidth + 1 + kShortPin];
    if (pin.size() > kShortPin) {
        WritePieces(formatter, kFirstOutputChannel,
                    {line.nodesOnLine != 0 ? " " : "", reference, ".", pin});
    } else {
        std::size_t size = 0;
        if (line.nodesOnLine != 0)
            node[size++] = ' ';
        std::memcpy(node + size, reference.data(), reference.size());
        size += reference.size();
        node[size++] = '.';
        std::memcpy(node + size, pin.data(), pin.size());
        size += pin.size();
        formatter.WriteString(kFirstOutputChannel, std::string_view(node, size));
    }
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

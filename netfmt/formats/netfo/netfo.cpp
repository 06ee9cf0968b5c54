// One-line-per-node netlist: each line holds the net's name in a 16-character column, two
// blanks, and the node's reference and pin text in a 32-character field; the file ends with
// "-1".

#include "netfmt_framework.h"

extern "C" const char SwitchDeclaration[] = "NVSWITCHES ";
extern "C" const char VersionText[] = "VERSION=\"7.20  Mar 10 1998\"";

namespace {

using netfmt::Formatter;
using netfmt::kExitType;
constexpr int kFile = netfmt::kFirstOutputChannel;
constexpr int kMessages = netfmt::kMessageChannel;

struct PerNode {
    int error = 0;
    int signalNameStr = 0;
    int netType = 0;  // the net type letter as FormatNetBegin decided it
};

int FormatInit(Formatter& f) {
    f.WriteString(kMessages, "Creating Netlist...");
    f.WriteNewLine(kMessages);
    PerNode& p = f.FormatState<PerNode>();
    p.error = f.DeclareSymbol("Error");
    f.SetSymbolText(p.error, "E");
    p.signalNameStr = f.DeclareSymbol("SignalNameStr");
    f.SetNumberWidth(5);
    return 0;
}

// Decides the name column of the net; writes nothing to the file.
int FormatNetBegin(Formatter& f) {
    PerNode& p = f.FormatState<PerNode>();
    f.CopySymbol(0, p.signalNameStr);
    p.netType = f.SymbolNumber(2);
    if (f.SymbolLength(p.signalNameStr) <= 16) {
        f.PadSymbol(p.signalNameStr, 16);
        return 0;
    }
    f.WriteString(kMessages, "WARNING: Name is too long '");
    f.WriteSymbol(kMessages, 0);
    f.WriteString(kMessages, "', changed to X");
    f.WriteSymbol(kMessages, 10);
    f.WriteNewLine(kMessages);
    if (f.CompareSymbols(kExitType, p.error) != 0)
        f.SetSymbolText(kExitType, "W");
    p.netType = 'N';
    return 0;
}

int FormatNode(Formatter& f) {
    const PerNode& p = f.FormatState<PerNode>();
    switch (p.netType) {
        case 'L':
        case 'P':
        case 'S':
            f.WriteSymbol(kFile, p.signalNameStr);
            break;
        case 'N':
        case 'U':
            f.WriteString(kFile, "X");
            f.WriteSymbol(kFile, 10);
            f.WriteString(kFile, "          ");
            break;
        default:
            break;
    }
    f.WriteString(kFile, "  ");

    const int pinLength = f.SymbolLength(4);
    const int referenceLength = f.SymbolLength(3);
    if (pinLength + referenceLength <= 31) {
        f.WriteSymbol(kFile, 3);
        for (int blank = pinLength + referenceLength; blank < 32; ++blank)
            f.WriteString(kFile, " ");
        f.WriteSymbol(kFile, 4);
    } else {
        f.WriteString(kMessages, "WARNING: Reference plus Pin Number is too long '");
        f.WriteSymbol(kMessages, 3);
        f.WriteString(kMessages, "' and '");
        f.WriteSymbol(kMessages, 4);
        f.WriteString(kMessages, "'");
        f.WriteNewLine(kMessages);
        f.SetSymbolText(kExitType, "W");
    }
    f.WriteNewLine(kFile);
    return 0;
}

int FormatEnd(Formatter& f) {
    f.WriteString(kFile, "-1");
    f.WriteString(kMessages, "Done");
    f.WriteNewLine(kMessages);
    return 0;
}

}  // namespace

const netfmt::FormatHooks netfmt::kFormatHooks = {
    .FormatInit = FormatInit,
    .FormatBeforeNets = netfmt::EmptyHook,
    .FormatNetBegin = FormatNetBegin,
    .FormatNode = FormatNode,
    .FormatNetEnd = netfmt::EmptyHook,
    .FormatEnd = FormatEnd,
};

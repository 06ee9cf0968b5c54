// A small format for the framework's and the host's tests: it lists the parts through the
// temporary file, every net with its nodes, and ends with the temporary file appended.
// Switch W ends with warnings, E with errors.

#include "netfmt_framework.h"

// The extern matters for both texts: a const array at namespace scope would otherwise be private
// to this file. Each switch takes one line of the text.
extern "C" const char SwitchDeclaration[] =
    "NVSWITCHES /W End with a warning\n /E End with an error\n";
extern "C" const char VersionText[] = "VERSION=\"7.20  Mar 10 1998\"";

namespace {

using netfmt::Formatter;

// Kept in the formatter and reached through FormatState, so the hooks share the count without a
// global variable.
struct TestFormatState {
    int nodesOfNet = 0;
};

int FormatInit(Formatter& f) {
    f.WriteString(netfmt::kMessageChannel, "Creating Netlist...");
    f.WriteNewLine(netfmt::kMessageChannel);
    f.SetNumberWidth(3);
    return 0;
}

int FormatBeforeNets(Formatter& f) {
    f.WriteString(1, "PARTS\n");
    // Part lines go to channel 3, the temporary file, so in the output NETS follows directly on
    // PARTS and the list itself comes at the end.
    while (f.NextPart() == 1) {
        f.WriteString(3, "  ");
        f.WriteSymbol(3, 3);
        f.WriteString(3, " ");
        f.WriteSymbol(3, 7);
        f.WriteString(3, " ");
        f.WriteSymbol(3, 8);
        f.WriteNewLine(3);
    }
    f.WriteString(1, "NETS\n");
    return 0;
}

int FormatNetBegin(Formatter& f) {
    // Without this reset the count would run on from net to net.
    f.FormatState<TestFormatState>().nodesOfNet = 0;
    f.WriteString(1, "NET ");
    f.WriteSymbol(1, 10);
    f.WriteString(1, " ");
    f.WriteSymbol(1, 0);
    f.WriteString(1, " ");
    f.WriteSymbol(1, 2);
    return f.WriteNewLine(1);
}

int FormatNode(Formatter& f) {
    ++f.FormatState<TestFormatState>().nodesOfNet;
    f.WriteString(1, "  ");
    f.WriteSymbol(1, 3);
    f.WriteString(1, ".");
    f.WriteSymbol(1, 4);
    return f.WriteNewLine(1);
}

int FormatNetEnd(Formatter& f) {
    f.WriteString(1, "  nodes ");
    f.WriteNumber(1, f.FormatState<TestFormatState>().nodesOfNet);
    return f.WriteNewLine(1);
}

int FormatEnd(Formatter& f) {
    f.WriteString(1, "PART LIST\n");
    // Appends channel 3 to channel 1, after the heading just written.
    f.ConcatenateFiles(1, 3);
    // With both switches given, E wins because it is set last.
    if (f.SwitchGiven("W") == 1)
        f.SetSymbolText(netfmt::kExitType, "W");
    if (f.SwitchGiven("E") == 1)
        f.SetSymbolText(netfmt::kExitType, "E");
    f.WriteString(netfmt::kMessageChannel, "Done");
    return f.WriteNewLine(netfmt::kMessageChannel);
}

}  // namespace

// Hooks not named here keep the defaults of FormatHooks.
const netfmt::FormatHooks netfmt::kFormatHooks = {
    .FormatInit = FormatInit,
    .FormatBeforeNets = FormatBeforeNets,
    .FormatNetBegin = FormatNetBegin,
    .FormatNode = FormatNode,
    .FormatNetEnd = FormatNetEnd,
    .FormatEnd = FormatEnd,
};

// Board netlist with footprint groups: comment title lines, a board line, a PARTS block in
// which each run of parts with the same footprint is one entry, and a NETS block.

#include "net_output_name.h"
#include "netfmt_framework.h"
#include "node_lines.h"
#include "system_symbol_ids.h"
#include "title_block.h"
#include "wire_list_end.h"

// Writes a board netlist whose parts are grouped by footprint and whose nets list their nodes
// several to a line. FormatInit sets up the symbols and title lines, FormatBeforeNets writes the
// whole PARTS block, and the net hooks fill the NETS block. The shared Board keeps symbol numbers,
// the previous part's texts and the count of nodes on the current line. A part's line is left open
// until the next part is known, because that decides whether a comma or a semicolon ends it.
extern "C" const char SwitchDeclaration[] = "NVSWITCHES ";
extern "C" const char VersionText[] = "VERSION=\"7.20  Mar 10 1998\"";

namespace netfmt::netfj {
namespace {

// A least width, not a limit: longer names are written whole.
constexpr int kModuleWidth = 15;
constexpr NodeLineLayout kNodeLine = {
    .nodesPerLine = 4, .continuation = "           ", .separator = "/"};

// The Str members are symbol numbers. The two previous-part symbols carry a part's texts into the
// next turn of the part loop.
struct Board {
    int moduleNameStr = 0;
    int prevModuleNameStr = 0;
    int prevPartNameStr = 0;
    int signalNameStr = 0;
    int str = 0;
    int nodesOnLine = 0;
};

int FormatInit(Formatter& formatter) {
    SendMessage(formatter, {"Creating Netlist..."});
    Board& b = formatter.FormatState<Board>();
    b.moduleNameStr = formatter.DeclareSymbol("ModuleNameStr");
    b.prevModuleNameStr = formatter.DeclareSymbol("PrevModuleNameStr");
    b.prevPartNameStr = formatter.DeclareSymbol("PrevPartNameStr");
    b.signalNameStr = formatter.DeclareSymbol("SignalNameStr");
    b.str = formatter.DeclareSymbol("Str");
    // Net names are checked against these characters, so a name with a blank or a slash is
    // replaced by a number.
    formatter.SetLegalChars("+-_$0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    formatter.SetNumberWidth(5);
    WriteTitleLines(formatter, "% ", b.str);
    return 0;
}

// Ends the line of the previous part: ",   % " within a group, ";   % " at its end, then that
// part's value.
void EndPartLine(Formatter& formatter, std::string_view separator) {
    // Must run before prevPartNameStr takes the new part's value, or the comment would show the
    // wrong part.
    WriteLine(formatter, {separator, Sym{formatter.FormatState<Board>().prevPartNameStr}});
}

int FormatBeforeNets(Formatter& formatter) {
    const Board& b = formatter.FormatState<Board>();
    WriteLine(formatter, {"BOARD = NORVANE.PCB;"});
    WriteLine(formatter, {});
    WriteLine(formatter, {"PARTS"});

    bool first = true;
    while (formatter.NextPart() == 1) {
        const int module = formatter.SymbolLength(symbols::kFootprint) >= 1 ? symbols::kFootprint
                                                                            : symbols::kPartValue;
        formatter.CopySymbol(module, b.moduleNameStr);
        // Only neighbours are compared. Footprints in the order DIP14, DIP14, SO8, DIP14 give
        // three entries, with DIP14 in two of them.
        const bool startsGroup =
            first || formatter.CompareSymbols(b.moduleNameStr, b.prevModuleNameStr) != 0;
        // Copied before the padding below. A padded copy would differ from the next part's plain
        // name, and equal short footprints would never group.
        formatter.CopySymbol(b.moduleNameStr, b.prevModuleNameStr);
        if (startsGroup) {
            if (!first)
                EndPartLine(formatter, ";   % ");
            // The test keeps PadSymbol from cutting a longer name.
            if (formatter.SymbolLength(b.moduleNameStr) < kModuleWidth)
                formatter.PadSymbol(b.moduleNameStr, kModuleWidth);
            WritePieces(formatter, kFirstOutputChannel, {Sym{b.moduleNameStr}, " = "});
        } else {
            EndPartLine(formatter, ",   % ");
            // Eighteen blanks, the padded name's 15 and the 3 of " = ", line the reference up
            // under the first one.
            formatter.WriteString(kFirstOutputChannel, "                  ");
        }
        formatter.WriteSymbol(kFirstOutputChannel, symbols::kReference);
        formatter.CopySymbol(symbols::kPartValue, b.prevPartNameStr);
        first = false;
    }
    // Closes the last group. Without parts there is no open line to end.
    if (!first)
        EndPartLine(formatter, ";   % ");

    WriteLine(formatter, {});
    WriteLine(formatter, {"NETS"});
    WriteLine(formatter, {});
    return 0;
}

int FormatNetBegin(Formatter& formatter) {
    Board& b = formatter.FormatState<Board>();
    b.nodesOnLine = 0;
    int netType = formatter.SymbolNumber(symbols::kNetType);
    formatter.CopySymbol(symbols::kNetName, b.signalNameStr);
    // The check is made for any net type, so a numbered net with such a name is reported too.
    if (formatter.HasOnlyLegalChars(b.signalNameStr) != 1) {
        SendMessage(formatter,
                    {"WARNING: Name contains illegal characters '", Sym{symbols::kNetName},
                     "', changed to X", Sym{symbols::kNetCounter}});
        SetExitType(formatter, "W");
        // Switches to the numbered form, so the heading agrees with the X and counter in the
        // warning.
        netType = 'N';
    }
    WriteNetOutputName(formatter, kFirstOutputChannel, netType);
    // Types that pass neither this test nor the next get no equals sign.
    if (IsNamedNetType(netType))
        formatter.WriteString(kFirstOutputChannel, "  =");
    if (IsNumberedNetType(netType))
        formatter.WriteString(kFirstOutputChannel, "    =");
    return 0;
}

int FormatNode(Formatter& formatter) {
    WriteNodeInLine(formatter, kNodeLine, formatter.FormatState<Board>().nodesOnLine);
    return 0;
}

int FormatNetEnd(Formatter& formatter) {
    // Ends the net's last node line, which is still open at this point.
    WriteLine(formatter, {" ;"});
    return 0;
}

}  // namespace
}  // namespace netfmt::netfj

const netfmt::FormatHooks netfmt::kFormatHooks = {
    .FormatInit = netfmt::netfj::FormatInit,
    .FormatBeforeNets = netfmt::netfj::FormatBeforeNets,
    .FormatNetBegin = netfmt::netfj::FormatNetBegin,
    .FormatNode = netfmt::netfj::FormatNode,
    .FormatNetEnd = netfmt::netfj::FormatNetEnd,
    .FormatEnd = netfmt::wire_list::FormatEnd,
};

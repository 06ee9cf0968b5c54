// Percent-section netlist: "%PART" with footprint and reference per part, "%NET" with each
// net's name in a 23-character column and its nodes four to a line, continued on "*" lines;
// the file ends with "$".

#include "net_output_name.h"
#include "netfmt_framework.h"
#include "node_lines.h"
#include "pads_net_hooks.h"
#include "system_symbol_ids.h"

extern "C" const char SwitchDeclaration[] = "NVSWITCHES ";
extern "C" const char VersionText[] = "VERSION=\"7.20  Mar 10 1998\"";

namespace netfmt::netfn {
namespace {

constexpr int kPartColumn = 16;
constexpr int kNameColumn = 23;
constexpr NodeLineLayout kNodeLine = {
    .nodesPerLine = 4, .continuation = "*                      ", .separator = "-"};

struct Percent {
    int moduleNameStr = 0;
    int partNameStr = 0;
    int signalNameStr = 0;
    int nodesOnLine = 0;
};

// The part column: a text of up to 15 characters filled to 16, a longer one whole and two
// blanks.
void WritePartColumn(Formatter& formatter, int source, int work) {
    if (formatter.SymbolLength(source) >= kPartColumn) {
        WritePieces(formatter, kFirstOutputChannel, {Sym{source}, "  "});
        return;
    }
    formatter.CopySymbol(source, work);
    formatter.PadSymbol(work, kPartColumn);
    formatter.WriteSymbol(kFirstOutputChannel, work);
}

int FormatInit(Formatter& formatter) {
    SendMessage(formatter, {"Creating Netlist..."});
    Percent& p = formatter.FormatState<Percent>();
    p.moduleNameStr = formatter.DeclareSymbol("ModuleNameStr");
    p.partNameStr = formatter.DeclareSymbol("PartNameStr");
    p.signalNameStr = formatter.DeclareSymbol("SignalNameStr");
    formatter.SetNumberWidth(5);
    return 0;
}

int FormatBeforeNets(Formatter& formatter) {
    const Percent& p = formatter.FormatState<Percent>();
    WriteLine(formatter, {"%PART"});
    while (formatter.NextPart() == 1) {
        if (formatter.SymbolLength(symbols::kFootprint) > 0) {
            WritePartColumn(formatter, symbols::kFootprint, p.moduleNameStr);
        } else {
            WritePartColumn(formatter, symbols::kPartValue, p.partNameStr);
        }
        WriteLine(formatter, {Sym{symbols::kReference}});
    }
    WriteLine(formatter, {"%NET"});
    return 0;
}

// The name column; the nodes follow on the same line.
int FormatNetBegin(Formatter& formatter) {
    Percent& p = formatter.FormatState<Percent>();
    p.nodesOnLine = 0;
    formatter.CopySymbol(symbols::kNetName, p.signalNameStr);
    const int netType = formatter.SymbolNumber(symbols::kNetType);
    if (IsNamedNetType(netType)) {
        if (formatter.SymbolLength(p.signalNameStr) <= kNameColumn) {
            formatter.PadSymbol(p.signalNameStr, kNameColumn);
            formatter.WriteSymbol(kFirstOutputChannel, p.signalNameStr);
        } else {
            WritePieces(formatter, kFirstOutputChannel, {Sym{symbols::kNetName}, " "});
        }
    } else if (IsNumberedNetType(netType)) {
        WriteNetOutputName(formatter, kFirstOutputChannel, netType);
        formatter.WriteString(kFirstOutputChannel, "                 ");
    }
    return 0;
}

int FormatNode(Formatter& formatter) {
    WriteNodeInLine(formatter, kNodeLine, formatter.FormatState<Percent>().nodesOnLine);
    return 0;
}

// "$" ends the file without a line end.
int FormatEnd(Formatter& formatter) {
    formatter.WriteString(kFirstOutputChannel, "$");
    SendMessage(formatter, {"Done"});
    return 0;
}

}  // namespace
}  // namespace netfmt::netfn

const netfmt::FormatHooks netfmt::kFormatHooks = {
    .FormatInit = netfmt::netfn::FormatInit,
    .FormatBeforeNets = netfmt::netfn::FormatBeforeNets,
    .FormatNetBegin = netfmt::netfn::FormatNetBegin,
    .FormatNode = netfmt::netfn::FormatNode,
    .FormatNetEnd = netfmt::netfa::FormatNetEnd,
    .FormatEnd = netfmt::netfn::FormatEnd,
};

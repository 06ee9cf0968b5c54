// Package and net list: "$PACKAGES" with footprint, value and reference per part, "$NETS" with
// each net's name and its REF.PIN nodes four to a line; the file ends with "$END".

#include "net_output_name.h"
#include "netfmt_framework.h"
#include "node_lines.h"
#include "pads_net_hooks.h"
#include "system_symbol_ids.h"

extern "C" const char SwitchDeclaration[] = "NVSWITCHES ";
// The one formatter whose version differs from the others'.
extern "C" const char VersionText[] = "VERSION=\"2.00  Mar 10 1998\"";

namespace netfmt::netfp {
namespace {

constexpr NodeLineLayout kNodeLine = {
    .nodesPerLine = 4, .beforeLineEnd = ",", .continuation = "    ", .separator = "."};

struct Packages {
    int moduleNameStr = 0;
    int nodesOnLine = 0;
};

int FormatInit(Formatter& formatter) {
    SendMessage(formatter, {"Creating Netlist..."});
    formatter.FormatState<Packages>().moduleNameStr = formatter.DeclareSymbol("ModuleNameStr");
    formatter.SetNumberWidth(5);
    return 0;
}

int FormatBeforeNets(Formatter& formatter) {
    const Packages& p = formatter.FormatState<Packages>();
    WriteLine(formatter, {"$PACKAGES"});
    while (formatter.NextPart() == 1) {
        const int module = formatter.SymbolLength(symbols::kFootprint) > 0 ? symbols::kFootprint
                                                                           : symbols::kPartValue;
        formatter.CopySymbol(module, p.moduleNameStr);
        WriteLine(formatter, {Sym{p.moduleNameStr}, "! ", Sym{symbols::kPartValue}, "; ",
                              Sym{symbols::kReference}});
    }
    WriteLine(formatter, {"$NETS"});
    return 0;
}

int FormatNetBegin(Formatter& formatter) {
    formatter.FormatState<Packages>().nodesOnLine = 0;
    WriteNetOutputName(formatter, kFirstOutputChannel, formatter.SymbolNumber(symbols::kNetType));
    formatter.WriteString(kFirstOutputChannel, "; ");
    return 0;
}

int FormatNode(Formatter& formatter) {
    WriteNodeInLine(formatter, kNodeLine, formatter.FormatState<Packages>().nodesOnLine);
    return 0;
}

// "$END" ends the file without a line end.
int FormatEnd(Formatter& formatter) {
    formatter.WriteString(kFirstOutputChannel, "$END");
    SendMessage(formatter, {"Done"});
    return 0;
}

}  // namespace
}  // namespace netfmt::netfp

const netfmt::FormatHooks netfmt::kFormatHooks = {
    .FormatInit = netfmt::netfp::FormatInit,
    .FormatBeforeNets = netfmt::netfp::FormatBeforeNets,
    .FormatNetBegin = netfmt::netfp::FormatNetBegin,
    .FormatNode = netfmt::netfp::FormatNode,
    .FormatNetEnd = netfmt::netfa::FormatNetEnd,
    .FormatEnd = netfmt::netfp::FormatEnd,
};

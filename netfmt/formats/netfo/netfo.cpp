// One-line-per-node netlist: each line holds the net's name in a 16-character column, two
// blanks, and the node's reference and pin text in a 32-character field; the file ends with
// "-1".

#include <string_view>

#include "net_output_name.h"
#include "netfmt_framework.h"
#include "system_symbol_ids.h"

// The "C" linkage keeps the name unmangled and makes the constant visible outside this source
// file, which a plain namespace constant would not be. The blank at the end belongs to the text
// the module test compares.
extern "C" const char SwitchDeclaration[] = "NVSWITCHES ";
extern "C" const char VersionText[] = "VERSION=\"7.20  Mar 10 1998\"";

namespace netfmt::netfo {
namespace {

constexpr int kNameColumn = 16;
constexpr int kNodeField = 32;

// Lives in the formatter's state between hooks: the two symbol ids are set once by FormatInit,
// `netType` anew for each net.
struct PerNode {
    int error = 0;
    int signalNameStr = 0;
    int netType = 0;  // the net type letter as FormatNetBegin decided it
};

int FormatInit(Formatter& formatter) {
    SendMessage(formatter, {"Creating Netlist..."});
    PerNode& p = formatter.FormatState<PerNode>();
    p.error = formatter.DeclareSymbol("Error");
    // Gives FormatNetBegin a symbol to compare the exit type with.
    formatter.SetSymbolText(p.error, "E");
    p.signalNameStr = formatter.DeclareSymbol("SignalNameStr");
    // Counters come out with five digits, such as 00001. The blanks after a numbered net name in
    // FormatNode rely on this width.
    formatter.SetNumberWidth(5);
    return 0;
}

// Decides the name column of the net's lines; writes nothing to the file.
int FormatNetBegin(Formatter& formatter) {
    PerNode& p = formatter.FormatState<PerNode>();
    // Padding works on a copy, so the net name itself keeps its length for the warning text.
    formatter.CopySymbol(symbols::kNetName, p.signalNameStr);
    p.netType = formatter.SymbolNumber(symbols::kNetType);
    // The length is tested before the type letter matters, so a name of 17 characters gives the
    // warning and a number for a net of any type. A name of 16 just fits.
    if (formatter.SymbolLength(p.signalNameStr) <= kNameColumn) {
        formatter.PadSymbol(p.signalNameStr, kNameColumn);
        return 0;
    }
    SendMessage(formatter, {"WARNING: Name is too long '", Sym{symbols::kNetName},
                            "', changed to X", Sym{symbols::kNetCounter}});
    // An exit type that is already "E" is not lowered to "W" here.
    if (formatter.CompareSymbols(kExitType, p.error) != 0)
        SetExitType(formatter, "W");
    // Sends FormatNode to the numbered branch, so the lines carry the same X name that the warning
    // announced.
    p.netType = 'N';
    return 0;
}

int FormatNode(Formatter& formatter) {
    const PerNode& p = formatter.FormatState<PerNode>();
    if (IsNamedNetType(p.netType)) {
        formatter.WriteSymbol(kFirstOutputChannel, p.signalNameStr);
    } else if (IsNumberedNetType(p.netType)) {
        WriteNetOutputName(formatter, kFirstOutputChannel, p.netType);
        // "X" and five digits take 6 characters; these ten blanks fill the column to 16. A net of
        // another type gets no column, and its line starts with the two blanks below.
        formatter.WriteString(kFirstOutputChannel, "          ");
    }
    formatter.WriteString(kFirstOutputChannel, "  ");

    const int pinLength = formatter.SymbolLength(symbols::kPinText);
    const int referenceLength = formatter.SymbolLength(symbols::kReference);
    // The comparison is strict so that at least one blank parts reference and pin: 31 characters
    // leave one, 32 would leave none. "U1" and "1" leave 29.
    if (pinLength + referenceLength < kNodeField) {
        formatter.WriteSymbol(kFirstOutputChannel, symbols::kReference);
        constexpr std::string_view kSpaces = "                                ";
        // substr stops quietly at the end of its text, so a filler shorter than the field would
        // shift the pin without an error.
        static_assert(kSpaces.size() == kNodeField);
        formatter.WriteString(kFirstOutputChannel,
                              kSpaces.substr(0, kNodeField - pinLength - referenceLength));
        formatter.WriteSymbol(kFirstOutputChannel, symbols::kPinText);
    } else {
        SendMessage(formatter, {"WARNING: Reference plus Pin Number is too long '",
                                Sym{symbols::kReference}, "' and '", Sym{symbols::kPinText}, "'"});
        SetExitType(formatter, "W");
    }
    // Also runs after the warning, so a node that does not fit leaves a line with just the name
    // column and two blanks.
    formatter.WriteNewLine(kFirstOutputChannel);
    return 0;
}

// "-1" ends the file without a line end.
int FormatEnd(Formatter& formatter) {
    formatter.WriteString(kFirstOutputChannel, "-1");
    SendMessage(formatter, {"Done"});
    return 0;
}

}  // namespace
}  // namespace netfmt::netfo

// FormatNode ends its own lines, so nothing is left to do at the end of a net, and a net without
// nodes leaves no trace in the file.
const netfmt::FormatHooks netfmt::kFormatHooks = {
    .FormatInit = netfmt::netfo::FormatInit,
    .FormatBeforeNets = netfmt::EmptyHook,
    .FormatNetBegin = netfmt::netfo::FormatNetBegin,
    .FormatNode = netfmt::netfo::FormatNode,
    .FormatNetEnd = netfmt::EmptyHook,
    .FormatEnd = netfmt::netfo::FormatEnd,
};

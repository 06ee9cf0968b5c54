// PADS2000 netlist: a parts section with each part's reference and footprint, and a nets
// section with each net's name and the part pins on it.

#include <string_view>

#include "netfmt_framework.h"
#include "pads_net_hooks.h"
#include "system_symbol_ids.h"

// Writes the PADS2000 text through hooks that share one Formatter. FormatInit declares the symbols
// and keeps their handles in the formatter's state, where the later hooks read them, so it has to
// run first. FormatBeforeNets writes the parts section, with one WritePartLine for each part, and
// FormatNetBegin opens the entry of a net; the node and end hooks come from an included header. A
// bad reference or net name gives a warning, and writing goes on.
extern "C" const char SwitchDeclaration[] = "NVSWITCHES ";
extern "C" const char VersionText[] = "VERSION=\"7.20  Mar 10 1998\"";

namespace netfmt::netfa {
namespace {

// Neither the blank, '&' nor '*' is in this set, so "R*" and "A&B" are reported.
constexpr std::string_view kLegalChars =
    "~!#$%_-=+|/.:;<>0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int kReferenceWidth = 6;
constexpr int kNameLimit = 48;  // net names of this length or longer are replaced

// Symbol handles, not texts; they are 0 until FormatInit fills them.
struct Symbols {
    int error = 0;
    int signalNameStr = 0;
    int traceWidth = 0;
};

int FormatInit(Formatter& formatter) {
    SendMessage(formatter, {{"Creating Netlist..."}});
    Symbols& s = formatter.FormatState<Symbols>();
    // Holds "E" only so that WarnNetName can compare the exit type with it.
    s.error = formatter.DeclareSymbol("Error");
    formatter.SetSymbolText(s.error, "E");
    formatter.FormatState<NodeLine>().referenceStr = formatter.DeclareSymbol("ReferenceStr");
    s.signalNameStr = formatter.DeclareSymbol("SignalNameStr");
    s.traceWidth = formatter.DeclareSymbol("TraceWidth");
    // Gives the net counter its leading zeros: the third net becomes X00003.
    formatter.SetNumberWidth(5);
    return 0;
}

void WritePartLine(Formatter& formatter, int referenceStr) {
    formatter.CopySymbol(symbols::kReference, referenceStr);
    // Checked before PadSymbol, which may add blanks or cut an illegal character away: "ABCDEF&"
    // would pass as "ABCDEF".
    const bool legal = formatter.HasOnlyLegalChars(referenceStr);
    formatter.PadSymbol(referenceStr, kReferenceWidth);
    if (!legal) {
        SendMessage(formatter, {{"WARNING: Reference contains illegal characters '"},
                                Sym{symbols::kReference},
                                {"'"}});
        // An illegal reference gets no second warning for its length. The length test reads
        // kReference, because the copy is already cut to 6.
        SetExitType(formatter, "W");
    } else if (formatter.SymbolLength(symbols::kReference) > kReferenceWidth) {
        SendMessage(formatter, {{"WARNING: Reference is too long '"},
                                Sym{symbols::kReference},
                                {"', truncated to "},
                                Sym{referenceStr}});
        SetExitType(formatter, "W");
    }
    // The footprint is made once; it stays where it is made until the next one.
    const std::string_view footprint = formatter.SystemText(symbols::kFootprint);
    WritePieces(formatter, kFirstOutputChannel,
                {Sym{referenceStr}, {" "},
                 footprint.empty() ? Piece(Sym{symbols::kPartValue}) : Piece(footprint)});
}

int FormatBeforeNets(Formatter& formatter) {
    formatter.SetLegalChars(kLegalChars);
    WriteLine(formatter, {{"*PADS2000*"}});
    formatter.WriteString(kFirstOutputChannel, "*PART*");
    const int referenceStr = formatter.FormatState<NodeLine>().referenceStr;
    // The line feed comes before the test for another part, so it ends the "*PART*" heading first
    // and then each part line. After the last part only one more is needed for the blank line
    // before "*NET*".
    for (;;) {
        formatter.WriteNewLine(kFirstOutputChannel);
        if (!formatter.NextPart())
            break;
        WritePartLine(formatter, referenceStr);
    }
    formatter.WriteNewLine(kFirstOutputChannel);
    formatter.SetLegalChars(kLegalChars);
    WriteLine(formatter, {{"*NET*"}});
    return 0;
}

// A net name that cannot be written: the warning, and ExitType "W" unless it already holds "E".
void WarnNetName(Formatter& formatter, std::string_view problem) {
    SendMessage(formatter, {{"WARNING: Name "},
                            {problem},
                            {" '"},
                            Sym{symbols::kNetName},
                            {"', changed to X"},
                            Sym{symbols::kNetCounter}});
    if (formatter.CompareSymbols(kExitType, formatter.FormatState<Symbols>().error) != 0) {
        SetExitType(formatter, "W");
    }
}

int FormatNetBegin(Formatter& formatter) {
    const Symbols& s = formatter.FormatState<Symbols>();
    formatter.FormatState<NodeLine>().nodesOnLine = 0;
    formatter.WriteString(kFirstOutputChannel, "*SIGNAL* ");
    int netType = formatter.SymbolNumber(symbols::kNetType);
    // The checks read this copy; the warnings and the output use kNetName itself.
    formatter.CopySymbol(symbols::kNetName, s.signalNameStr);
    if (!formatter.HasOnlyLegalChars(s.signalNameStr)) {
        WarnNetName(formatter, "contains illegal characters");
        // Sends the switch below to the X name, whatever type the net had.
        netType = 'N';
    }
    // Not an else: a name that is both illegal and too long gets both warnings.
    if (formatter.SymbolLength(s.signalNameStr) >= kNameLimit) {
        WarnNetName(formatter, "is too long");
        netType = 'N';
    }
    switch (netType) {
        case 'L':
        case 'P':
        case 'S':
            formatter.WriteSymbol(kFirstOutputChannel, symbols::kNetName);
            break;
        case 'N':
        case 'U':
            WritePieces(formatter, kFirstOutputChannel, {{"X"}, Sym{symbols::kNetCounter}});
            break;
        // Any other type, such as 'Q', leaves "*SIGNAL* " without a name.
        default:
            break;
    }
    formatter.LoadNetProperty("tracewidth", s.traceWidth);
    // Comes after the switch, so a width also follows an X name. The blank belongs to the width:
    // 25 gives "*SIGNAL* GND 25", and an empty value adds nothing.
    if (formatter.SymbolLength(s.traceWidth) > 0) {
        WritePieces(formatter, kFirstOutputChannel, {{" "}, Sym{s.traceWidth}});
    }
    formatter.WriteNewLine(kFirstOutputChannel);
    return 0;
}

}  // namespace
}  // namespace netfmt::netfa

const netfmt::FormatHooks netfmt::kFormatHooks = {
    .FormatInit = netfmt::netfa::FormatInit,
    .FormatBeforeNets = netfmt::netfa::FormatBeforeNets,
    .FormatNetBegin = netfmt::netfa::FormatNetBegin,
    .FormatNode = netfmt::netfa::FormatNode,
    .FormatNetEnd = netfmt::netfa::FormatNetEnd,
    .FormatEnd = netfmt::netfa::FormatEnd,
};

// Parts-list and net-list format: a PARTS LIST of value, footprint and reference, and a NET
// LIST of nets with their nodes four to a line, each section closed by "EOS".

#include "net_output_name.h"
#include "netfmt_framework.h"
#include "pads_net_hooks.h"
#include "system_symbol_ids.h"

// Writes a parts list and then a net list to the first output through the hooks in kFormatHooks.
// FormatInit declares the working symbols and keeps their ids in PartsList, the state the later
// hooks fetch from the formatter, so it has to run first. FormatBeforeNets lists the parts and
// opens the net section; FormatNetBegin then starts a net and resets the node count by which
// FormatNode breaks lines. Texts are padded or cut in the working symbols, so the system symbols
// stay whole for the warnings.
extern "C" const char SwitchDeclaration[] = "NVSWITCHES ";
// Declared extern "C" so that the constant has external linkage and a plain name; a
// namespace-scope const would otherwise be local to this file.
extern "C" const char VersionText[] = "VERSION=\"7.20  Mar 10 1998\"";

namespace netfmt::netfk {
namespace {

// Value, blank, footprint and blank take 17 + 1 + 15 + 1 = 34 characters, so references start in
// column 35.
constexpr int kValueWidth = 17;
constexpr int kFootprintWidth = 15;
constexpr int kNameLimit = 8;  // longer net names are written by number
// The two blanks before a node are not counted in this width, so a full line has 2 + 4 * (2 + 12)
// = 58 characters before any " $" ending.
constexpr int kNodeField = 12;
constexpr int kNodesPerLine = 4;

// Apart from nodesOnLine, the numbers are symbol ids handed out by DeclareSymbol, not lengths or
// values.
struct PartsList {
    // Holds the text "E", because ExitType can be compared with another symbol but not directly
    // with a literal here.
    int error = 0;
    int partNameStr = 0;
    int moduleNameStr = 0;
    int referenceStr = 0;
    int netNumberStr = 0;
    int signalNameStr = 0;
    int nodesOnLine = 0;
};

// Copies `source` into `target` filled or cut to `width`; a longer text is reported as cut.
void FitToColumn(Formatter& formatter, int source, int target, int width) {
    formatter.CopySymbol(source, target);
    formatter.PadSymbol(target, width);
    // The source is measured, since the target has exactly the column width by now. A value of 18
    // characters against a width of 17 goes on to the warning.
    if (formatter.SymbolLength(source) <= width)
        return;
    SendMessage(formatter,
                {"WARNING: Name is too long '", Sym{source}, "', truncated to ", Sym{target}});
    SetExitType(formatter, "W");
}

int FormatInit(Formatter& formatter) {
    SendMessage(formatter, {"Creating Netlist..."});
    PartsList& p = formatter.FormatState<PartsList>();
    p.error = formatter.DeclareSymbol("Error");
    formatter.SetSymbolText(p.error, "E");
    p.partNameStr = formatter.DeclareSymbol("PartNameStr");
    p.moduleNameStr = formatter.DeclareSymbol("ModuleNameStr");
    p.referenceStr = formatter.DeclareSymbol("ReferenceStr");
    p.netNumberStr = formatter.DeclareSymbol("NetNumberStr");
    p.signalNameStr = formatter.DeclareSymbol("SignalNameStr");
    // Width 1 writes net numbers without leading zeros, as in "NODE     1".
    formatter.SetNumberWidth(1);
    return 0;
}

int FormatBeforeNets(Formatter& formatter) {
    const PartsList& p = formatter.FormatState<PartsList>();
    WriteLine(formatter, {"PARTS LIST"});
    WriteLine(formatter, {});
    while (formatter.NextPart() == 1) {
        FitToColumn(formatter, symbols::kPartValue, p.partNameStr, kValueWidth);
        WritePieces(formatter, kFirstOutputChannel, {Sym{p.partNameStr}, " "});
        // A part without a footprint can still pass this test, because kFootprint then reads as
        // the value; a value over 17 characters is then warned about once for each column.
        if (formatter.SymbolLength(symbols::kFootprint) > 0) {
            FitToColumn(formatter, symbols::kFootprint, p.moduleNameStr, kFootprintWidth);
            formatter.WriteSymbol(kFirstOutputChannel, p.moduleNameStr);
        } else {
            // partNameStr still holds the value at 17 characters, so this cuts it to the narrower
            // column without a warning.
            formatter.PadSymbol(p.partNameStr, kFootprintWidth);
            formatter.WriteSymbol(kFirstOutputChannel, p.partNameStr);
        }
        WriteLine(formatter, {" ", Sym{symbols::kReference}});
    }
    WriteLine(formatter, {"EOS"});
    WriteLine(formatter, {"NET LIST"});
    WriteLine(formatter, {});
    return 0;
}

int FormatNetBegin(Formatter& formatter) {
    PartsList& p = formatter.FormatState<PartsList>();
    // Nodes are counted per net; a count left from the net before would break the first line too
    // early.
    p.nodesOnLine = 0;
    formatter.CopySymbol(symbols::kNetName, p.signalNameStr);
    int netType = formatter.SymbolNumber(symbols::kNetType);
    if (formatter.SymbolLength(p.signalNameStr) > kNameLimit) {
        SendMessage(formatter, {"WARNING: Name is too long '", Sym{symbols::kNetName},
                                "', changed to NODE ", Sym{symbols::kNetCounter}});
        // A "W" must not replace an "E" that ExitType already holds.
        if (formatter.CompareSymbols(kExitType, p.error) != 0)
            SetExitType(formatter, "W");
        // Sends the net to the numbered branch below, so the name ABCDEFGHI comes out as "NODE
        // 1" and its long text is never written.
        netType = 'N';
    }
    if (IsNamedNetType(netType)) {
        // "NODENAME " and "NODE     " are both nine characters long, so with 16 more for the name
        // or number the "$" falls in the same column for either kind.
        formatter.PadSymbol(p.signalNameStr, 16);
        WritePieces(formatter, kFirstOutputChannel, {"NODENAME ", Sym{p.signalNameStr}, " $"});
    } else if (IsNumberedNetType(netType)) {
        formatter.CopySymbol(symbols::kNetCounter, p.netNumberStr);
        formatter.PadSymbol(p.netNumberStr, 16);
        WritePieces(formatter, kFirstOutputChannel, {"NODE     ", Sym{p.netNumberStr}, " $"});
    }
    // Stands outside the branches: a net of another type, such as Q, gets an empty line here and
    // its nodes still start on a line of their own.
    formatter.WriteNewLine(kFirstOutputChannel);
    formatter.WriteString(kFirstOutputChannel, "  ");
    return 0;
}

// A node field: two blanks, then 12 characters with the reference on the left and the pin
// text on the right.
int FormatNode(Formatter& formatter) {
    PartsList& p = formatter.FormatState<PartsList>();
    // Tested before a node is written, so the "$" that continues a line appears only when a fifth
    // node really comes; a net of exactly four ends without it.
    if (p.nodesOnLine == kNodesPerLine) {
        WriteLine(formatter, {"   $"});
        formatter.WriteString(kFirstOutputChannel, "  ");
        p.nodesOnLine = 0;
    }
    formatter.WriteString(kFirstOutputChannel, "  ");
    const int pinLength = formatter.SymbolLength(symbols::kPinText);
    int referenceLength = formatter.SymbolLength(symbols::kReference);
    formatter.CopySymbol(symbols::kReference, p.referenceStr);
    // The limit is 11 and not 12 so that a blank is left between reference and pin. R12345678 with
    // pin 12 makes 11 and fits; R123456789 with pin 12 makes 12 and is warned about.
    if (pinLength + referenceLength > kNodeField - 1) {
        SendMessage(formatter, {"WARNING: Reference plus Pin Number is too long '",
                                Sym{symbols::kReference}, "' and '", Sym{symbols::kPinText}, "'"});
        SetExitType(formatter, "W");
        // A pin text of five or more characters leaves the reference whole, with no blank.
        if (pinLength >= 1 && pinLength <= 4) {
            // For R123456789 and pin 12 this gives 11 - 2 = 9, so R12345678, one blank and 12 fill
            // the field.
            referenceLength = kNodeField - 1 - pinLength;
            formatter.PadSymbol(p.referenceStr, referenceLength);
        }
    }
    formatter.WriteSymbol(kFirstOutputChannel, p.referenceStr);
    // Pushes the pin text to the right edge: U1 and pin 1 get nine blanks. When the two lengths
    // reach 12 or more, as 8 + 5 do, no blank is written and the field grows.
    for (int column = pinLength + referenceLength; column < kNodeField; ++column)
        formatter.WriteString(kFirstOutputChannel, " ");
    formatter.WriteSymbol(kFirstOutputChannel, symbols::kPinText);
    ++p.nodesOnLine;
    return 0;
}

int FormatEnd(Formatter& formatter) {
    WriteLine(formatter, {"EOS"});
    SendMessage(formatter, {"Done"});
    return 0;
}

}  // namespace
}  // namespace netfmt::netfk

// Designated initialisers have to follow the order in which FormatHooks declares its members. The
// net end is shared with another format and closes the node line left open by FormatNode.
const netfmt::FormatHooks netfmt::kFormatHooks = {
    .FormatInit = netfmt::netfk::FormatInit,
    .FormatBeforeNets = netfmt::netfk::FormatBeforeNets,
    .FormatNetBegin = netfmt::netfk::FormatNetBegin,
    .FormatNode = netfmt::netfk::FormatNode,
    .FormatNetEnd = netfmt::netfa::FormatNetEnd,
    .FormatEnd = netfmt::netfk::FormatEnd,
};

// PADS-PCB netlist: "*PADS-PCB*", a "*PART*" section of references and footprints, a "*NET*"
// section of "*SIGNAL* " lines with their REF.PIN nodes, and "*END*". The node, net-end and end
// hooks are those of the PADS2000 netlist.

#include <string_view>

#include "net_output_name.h"
#include "netfmt_framework.h"
#include "pads_net_hooks.h"
#include "system_symbol_ids.h"

// Writes the parts section and the signal lines itself and leaves node lines, net ends and the
// file end to hooks of netfa. The two sides meet in netfa::NodeLine: FormatInit stores the
// reference symbol there and FormatNetBegin resets its node count, so both have to run before
// nodes are written. The formatter keeps that state beside this format's own Symbols. References
// with illegal characters are reported but still written, whereas a net name that fails a check is
// replaced by its number.
extern "C" const char SwitchDeclaration[] = "NVSWITCHES ";
extern "C" const char VersionText[] = "VERSION=\"7.20  Mar 10 1998\"";

namespace netfmt::netfl {
namespace {

// Blank, "*" and "@" are among the characters left out, so a name such as A*B fails the check.
constexpr std::string_view kLegalChars =
    "~!#$%_-=+|/.:;<>0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int kReferenceWidth = 6;
constexpr int kNameLimit = 47;  // longer net names are replaced

struct Symbols {
    // Holds "E", the text that WarnNetName compares ExitType with.
    int error = 0;
    int signalNameStr = 0;
};

int FormatInit(Formatter& formatter) {
    SendMessage(formatter, {"Creating Netlist..."});
    Symbols& s = formatter.FormatState<Symbols>();
    s.error = formatter.DeclareSymbol("Error");
    formatter.SetSymbolText(s.error, "E");
    // Kept in NodeLine and not in Symbols because the shared node hook works with that state; the
    // parts loop below borrows the same symbol.
    formatter.FormatState<netfa::NodeLine>().referenceStr = formatter.DeclareSymbol("ReferenceStr");
    s.signalNameStr = formatter.DeclareSymbol("SignalNameStr");
    // Five digits give replaced nets names such as X00001, in the file and in the warnings alike.
    formatter.SetNumberWidth(5);
    return 0;
}

int FormatBeforeNets(Formatter& formatter) {
    const int referenceStr = formatter.FormatState<netfa::NodeLine>().referenceStr;
    // Has to come before the first reference is checked, since HasOnlyLegalChars tests against the
    // set given here.
    formatter.SetLegalChars(kLegalChars);
    WriteLine(formatter, {"*PADS-PCB*"});
    WriteLine(formatter, {"*PART*"});
    while (formatter.NextPart() == 1) {
        formatter.CopySymbol(symbols::kReference, referenceStr);
        // Checked before padding: the blanks that fill U1 to six characters are not in the legal
        // set and would make a good reference fail.
        const bool legal = formatter.HasOnlyLegalChars(referenceStr) == 1;
        formatter.PadSymbol(referenceStr, kReferenceWidth);
        if (!legal) {
            SendMessage(formatter, {"WARNING: Reference contains illegal characters '",
                                    Sym{symbols::kReference}, "'"});
            SetExitType(formatter, "W");
        } else if (formatter.SymbolLength(symbols::kReference) > kReferenceWidth) {
            SendMessage(formatter, {"WARNING: Reference is too long '", Sym{symbols::kReference},
                                    "', truncated to ", Sym{referenceStr}});
            SetExitType(formatter, "W");
        }
        // A part without a footprint shows its value in this place, so the column is not left
        // empty.
        const int footprint = formatter.SymbolLength(symbols::kFootprint) > 0 ? symbols::kFootprint
                                                                              : symbols::kPartValue;
        WriteLine(formatter, {Sym{referenceStr}, " ", Sym{footprint}});
    }
    WriteLine(formatter, {});
    formatter.SetLegalChars(kLegalChars);
    WriteLine(formatter, {"*NET*"});
    return 0;
}

// A net name that cannot be written: the warning, and ExitType "W" unless it holds "E".
void WarnNetName(Formatter& formatter, std::string_view warning) {
    // The caller's text has to end with an opening quote, as the net name and the closing quote
    // follow it directly.
    SendMessage(formatter,
                {warning, Sym{symbols::kNetName}, "', changed to X", Sym{symbols::kNetCounter}});
    if (formatter.CompareSymbols(kExitType, formatter.FormatState<Symbols>().error) != 0)
        SetExitType(formatter, "W");
}

int FormatNetBegin(Formatter& formatter) {
    const Symbols& s = formatter.FormatState<Symbols>();
    formatter.FormatState<netfa::NodeLine>().nodesOnLine = 0;
    formatter.WriteString(kFirstOutputChannel, "*SIGNAL* ");
    int netType = formatter.SymbolNumber(symbols::kNetType);
    // The copy serves the two checks below; WriteNetOutputName is given just the type.
    formatter.CopySymbol(symbols::kNetName, s.signalNameStr);
    if (formatter.HasOnlyLegalChars(s.signalNameStr) != 1) {
        WarnNetName(formatter, "WARNING: Name contains illegal characters '");
        netType = 'N';
    }
    // A separate test and not an else, so a name of 48 characters that also holds "*" is warned
    // about twice.
    if (formatter.SymbolLength(s.signalNameStr) > kNameLimit) {
        WarnNetName(formatter, "WARNING: Name is too long '");
        // With type N the name is written as X and the net number, which is what the warning has
        // announced.
        netType = 'N';
    }
    WriteNetOutputName(formatter, kFirstOutputChannel, netType);
    formatter.WriteNewLine(kFirstOutputChannel);
    return 0;
}

}  // namespace
}  // namespace netfmt::netfl

// The last three entries come from netfa, so a change to those functions changes this format's
// output too.
const netfmt::FormatHooks netfmt::kFormatHooks = {
    .FormatInit = netfmt::netfl::FormatInit,
    .FormatBeforeNets = netfmt::netfl::FormatBeforeNets,
    .FormatNetBegin = netfmt::netfl::FormatNetBegin,
    .FormatNode = netfmt::netfa::FormatNode,
    .FormatNetEnd = netfmt::netfa::FormatNetEnd,
    .FormatEnd = netfmt::netfa::FormatEnd,
};

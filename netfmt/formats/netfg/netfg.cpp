// PDIF component file: a fixed header that opens the component and its detail section, one
// instance block per part (footprint and reference, then the net of each pin) and the closing
// braces. Net names are held to 14 characters.

#include <string_view>

#include "netfmt_framework.h"
#include "system_symbol_ids.h"

// Writes a component file in two steps: the header when the run starts, and the instance blocks at
// the end. In between, FormatNetBegin looks at net names just to warn about those that are too
// long. FormatEnd then walks the parts and their pins and lets WriteNetText choose the text for
// each pin's net. State carries the symbol ids, the switch and the count of named unconnected pins
// between these calls. The warning and the replacement are decided separately, so their length
// tests must stay alike.
extern "C" const char SwitchDeclaration[] = "NVSWITCHES /I Create netnames for unconnected pins\n";
// The extern keyword gives these constants external linkage, which a const at namespace scope
// would otherwise lack, and "C" keeps their names unmangled for a lookup by name.
extern "C" const char VersionText[] = "VERSION=\"7.20  Mar 10 1998\"";

namespace netfmt::netfg {
namespace {

// Leaves three braces open, those of COMPONENT, DETAIL and SUBCOMP; ENVIRONMENT and PDIFvrev close
// on their own lines. FormatEnd writes the three closing ones, so a change here must be matched
// there.
constexpr std::string_view kHeader[] = {
    "{COMPONENT NORVANE.PCB",
    " {ENVIRONMENT ZORU.PCB}",
    "  {PDIFvrev 1.30}",
    "  {DETAIL",
    "   {SUBCOMP",
};
// The longest name written as it is: 14 characters pass, 15 are replaced.
constexpr int kNameWidth = 14;
// Pin texts are right-aligned in this many columns; longer ones are written whole and push the net
// to the right.
constexpr int kPinField = 5;

struct State {
    int signalNameStr = 0;
    int pinNumberStr = 0;
    int str = 0;
    int all = 0;
    int nodes = 0;
    bool nameUnconnected = false;
    // Number of the last UN name given out; raised before use, so the first is UN00001.
    int unconnectedPins = 0;
};

// Sets up the symbols before the other hooks use their ids, and writes the header so that it
// stands ahead of the instance blocks.
int FormatInit(Formatter& formatter) {
    SendMessage(formatter, {{"Creating Netlist..."}});
    State& s = formatter.FormatState<State>();
    s.signalNameStr = formatter.DeclareSymbol("SignalNameStr");
    s.pinNumberStr = formatter.DeclareSymbol("PinNumberStr");
    s.str = formatter.DeclareSymbol("Str");
    s.all = formatter.DeclareSymbol("ALL");
    s.nodes = formatter.DeclareSymbol("NODES");
    formatter.SetSymbolText(s.all, "ALL");
    formatter.SetSymbolText(s.nodes, "NODES");
    for (std::string_view line : kHeader)
        WriteLine(formatter, {{line}});
    formatter.SetLegalChars("0123456789");
    // Gives the five digits in NET00002 and UN00001. Nothing later in this module changes the
    // width, so it holds for the whole output.
    formatter.SetNumberWidth(5);
    s.nameUnconnected = formatter.SwitchGiven("I");
    return 0;
}

// Warns once per net, however many pins the net has. The net's type plays no part, and the name
// itself is left unchanged.
int FormatNetBegin(Formatter& formatter) {
    const State& s = formatter.FormatState<State>();
    formatter.CopySymbol(symbols::kNetName, s.signalNameStr);
    if (formatter.SymbolLength(s.signalNameStr) > kNameWidth) {
        SendMessage(formatter, {{"WARNING: Name is too long '"},
                                Sym{symbols::kNetName},
                                {"', changed to NET"},
                                Sym{symbols::kNetCounter}});
        SetExitType(formatter, "W");
    }
    return 0;
}

// Tests the length before the type, so a name of 15 characters becomes NET and the counter even on
// a port, power or unconnected net. The counter is the one quoted in the warning, so the two can
// be matched.
void WriteNetText(Formatter& formatter, State& s) {
    formatter.CopySymbol(symbols::kNetName, s.signalNameStr);
    if (formatter.SymbolLength(s.signalNameStr) > kNameWidth) {
        WritePieces(formatter, kFirstOutputChannel, {{"NET"}, Sym{symbols::kNetCounter}});
        return;
    }
    switch (formatter.SymbolNumber(symbols::kNetType)) {
        case 'L':
        case 'P':
        case 'S':
            formatter.WriteSymbol(kFirstOutputChannel, symbols::kNetName);
            break;
        case 'N':
            WritePieces(formatter, kFirstOutputChannel, {{"NET"}, Sym{symbols::kNetCounter}});
            break;
        case 'U':
            if (s.nameUnconnected) {
                formatter.WriteString(kFirstOutputChannel, "UN");
                formatter.WriteNumber(kFirstOutputChannel, ++s.unconnectedPins);
            } else {
                formatter.WriteString(kFirstOutputChannel, "?");
            }
            break;
        // Other types get no text; the pin's line then ends with the blank after the pin text.
        default:
            break;
    }
}

int FormatEnd(Formatter& formatter) {
    State& s = formatter.FormatState<State>();
    // Reset once before the parts and not inside the loop, so UN names stay unique through the
    // file.
    s.unconnectedPins = 0;
    for (int more = formatter.IterateFirst(s.all); more; more = formatter.IterateNext(s.all)) {
        // A part without a footprint shows its value in its place: 10K gives {I 10K.PRT R1.
        const int footprint = formatter.SymbolLength(symbols::kFootprint) > 0 ? symbols::kFootprint
                                                                              : symbols::kPartValue;
        WriteLine(formatter, {{"{I "}, Sym{footprint}, {".PRT "}, Sym{symbols::kReference}});
        WriteLine(formatter, {{"{CN"}});
        for (int pin = formatter.IterateFirst(s.nodes); pin; pin = formatter.IterateNext(s.nodes)) {
            const int length = formatter.SymbolLength(symbols::kPinText);
            // For "1" the length is 1 and four blanks are written. The test is needed for texts
            // over 5 characters: 5 - 6 would turn into a huge unsigned count, and substr would
            // return all five blanks.
            if (length < kPinField) {
                formatter.WriteString(kFirstOutputChannel,
                                      std::string_view{"     "}.substr(0, kPinField - length));
            }
            WritePieces(formatter, kFirstOutputChannel, {Sym{symbols::kPinText}, {" "}});
            WriteNetText(formatter, s);
            formatter.WriteNewLine(kFirstOutputChannel);
        }
        // Closes the CN list; the next line closes the instance.
        WriteLine(formatter, {{"}"}});
        WriteLine(formatter, {{"}"}});
    }
    // Closes the three levels left open by kHeader, also when there are no parts.
    for (int i = 0; i < 3; ++i)
        WriteLine(formatter, {{"}"}});
    SendMessage(formatter, {{"Done"}});
    return 0;
}

}  // namespace
}  // namespace netfmt::netfg

// The node and net-end hooks stay empty because the pins are written part by part in FormatEnd,
// not net by net.
const netfmt::FormatHooks netfmt::kFormatHooks = {
    .FormatInit = netfmt::netfg::FormatInit,
    .FormatBeforeNets = netfmt::EmptyHook,
    .FormatNetBegin = netfmt::netfg::FormatNetBegin,
    .FormatNode = netfmt::EmptyHook,
    .FormatNetEnd = netfmt::EmptyHook,
    .FormatEnd = netfmt::netfg::FormatEnd,
};

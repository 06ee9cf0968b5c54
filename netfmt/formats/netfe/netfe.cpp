// ADF design file: a title block with the device options and part, the input and output
// ports, a NETWORK section with one equation line per part, the design's EQUATIONS blocks and
// "END$".

#include <string>
#include <string_view>
#include <tuple>

#include "block_lines.h"
#include "netfmt_framework.h"
#include "system_symbol_ids.h"
#include "title_block.h"

// The letters here must agree with those FormatInit passes to SwitchGiven. The extern "C" keeps
// the name unmangled and gives the constant external linkage.
extern "C" const char SwitchDeclaration[] =
    "NVSWITCHES /N Suppress comments\n"
    " /I Include unconnected pins\n";
extern "C" const char VersionText[] = "VERSION=\"7.20  Mar 10 1998\"";

namespace netfmt::netfe {
namespace {

// Shared by the hooks through FormatState. The int members up to nodes are symbol ids; the rest
// are the switches and a counter that FormatInit sets anew.
struct State {
    int partNameStr = 0;
    int signalNameStr = 0;
    int str = 0;
    int equations = 0;
    int out = 0;
    int fbk = 0;
    int signals = 0;
    int all = 0;
    int nodes = 0;
    bool suppressComments = false;
    bool includeUnconnected = false;
    // Runs on across all parts, so no two unconnected pins share a name.
    int unconnectedPins = 0;
};

// Must come first, as the other hooks use the symbol ids and switches it sets.
int FormatInit(Formatter& formatter) {
    SendMessage(formatter, {{"Creating Netlist..."}});
    State& s = formatter.FormatState<State>();
    for (auto [id, name, text] :
         {std::tuple{&s.partNameStr, "PartNameStr", ""},
          std::tuple{&s.signalNameStr, "SignalNameStr", ""}, std::tuple{&s.str, "Str", ""},
          std::tuple{&s.equations, "EQUATIONS", "EQUATIONS"}, std::tuple{&s.out, "OUT", "OUT"},
          std::tuple{&s.fbk, "FBK", "FBK"}, std::tuple{&s.signals, "SIGNALS", "SIGNALS"},
          std::tuple{&s.all, "ALL", "ALL"}, std::tuple{&s.nodes, "NODES", "NODES"}}) {
        *id = formatter.DeclareSymbol(name);
        // The texts of OUT and FBK are the pin names that WriteNetworkLine compares with; changing
        // them changes which pins go to the left of "=".
        formatter.SetSymbolText(*id, text);
    }
    // The smallest width, so that numbers are not padded, unlike the five digits of the model
    // netlist.
    formatter.SetNumberWidth(1);
    s.unconnectedPins = 0;
    s.suppressComments = formatter.SwitchGiven("N");
    s.includeUnconnected = formatter.SwitchGiven("I");
    return 0;
}

// Puts the head of the file out before any net is processed. The options and the part are not
// computed: they are the texts of two address symbols.
int FormatBeforeNets(Formatter& formatter) {
    WriteTitleLines(formatter, "", formatter.FormatState<State>().str);
    WriteLine(formatter, {});
    WriteLine(formatter, {{"OPTIONS:"}, Sym{symbols::kAddress3}});
    WriteLine(formatter, {{"PART:"}, Sym{symbols::kAddress4}});
    WriteLine(formatter, {});
    return 0;
}

// Walks all signals and lists the ports of one direction. The heading and the closing empty line
// are written even when no port matches, and a port of a direction that is not asked for appears
// in neither list.
void WritePortList(Formatter& formatter, const State& s, std::string_view heading, int direction) {
    WriteLine(formatter, {{heading}});
    for (int more = formatter.IterateFirst(s.signals); more;
         more = formatter.IterateNext(s.signals)) {
        if (formatter.SymbolNumber(symbols::kNetType) == 'P' &&
            formatter.SymbolNumber(symbols::kNetDirection) == direction) {
            WriteLine(formatter, {{"    "}, Sym{symbols::kNetName}});
        }
    }
    WriteLine(formatter, {});
}

// Writes the text that stands for the current pin's net, without separators; WritePinGroup adds
// those. Names are used as they are, except for ports.
void WriteNetText(Formatter& formatter, State& s) {
    switch (formatter.SymbolNumber(symbols::kNetType)) {
        case 'L':
        case 'S':
            formatter.WriteSymbol(kFirstOutputChannel, symbols::kNetName);
            break;
        case 'P': {
            // The name is cut in a copy, because the net's own name is needed again for its other
            // pins.
            formatter.CopySymbol(symbols::kNetName, s.signalNameStr);
            const int at = formatter.FindCharInSymbol('@', s.signalNameStr);
            // A negative position means there is no '@'. Otherwise the zero ends the copy there,
            // so "A@B" is written as "A".
            if (at >= 0)
                formatter.SetSymbolChar(at, 0, s.signalNameStr);
            formatter.WriteSymbol(kFirstOutputChannel, s.signalNameStr);
            break;
        }
        case 'N':
            WritePieces(formatter, kFirstOutputChannel, {{"."}, Sym{symbols::kNetCounter}});
            break;
        case 'U':
            // The switch decides only about the warning and the exit type; the name below is
            // written in both cases.
            if (!s.includeUnconnected) {
                SendMessage(formatter, {{"WARNING: Pin "},
                                        Sym{symbols::kPinText},
                                        {" on Reference '"},
                                        Sym{symbols::kReference},
                                        {"' is unconnected"}});
                SetExitType(formatter, "W");
            }
            // Counted up before use, so the first unconnected pin is UN1.
            ++s.unconnectedPins;
            formatter.WriteString(kFirstOutputChannel, "UN");
            formatter.WriteNumber(kFirstOutputChannel, s.unconnectedPins);
            break;
        default:
            break;
    }
}

// Writes the net texts of the pins that `takes` accepts, separated by ","; `firstEntry` is
// cleared once one is written.
template <class Takes>
void WritePinGroup(Formatter& formatter, State& s, Takes takes, bool& firstEntry) {
    // Goes through all pins of the current part on each call. The predicate has no argument: it
    // reads the pin on which the walk stands, so it must be called inside the loop.
    for (int more = formatter.IterateFirst(s.nodes); more; more = formatter.IterateNext(s.nodes)) {
        if (!takes())
            continue;
        // The flag belongs to the caller, so two groups written one after the other are joined by
        // a comma as if they were one.
        if (!firstEntry)
            formatter.WriteString(kFirstOutputChannel, ",");
        WriteNetText(formatter, s);
        firstEntry = false;
    }
}

// Writes one equation in three walks over the part's pins: the OUT pins, the FBK pins, then the
// rest as arguments. With nets Y on OUT, F on FBK and A and B on other pins, the line is "Y,F=",
// the part name and "(A,B)".
void WriteNetworkLine(Formatter& formatter, State& s, int partNumber) {
    // The two pin names, which no walk changes, and the current pin's.
    const std::string_view out = UserText(formatter, s.out);
    const std::string_view fbk = UserText(formatter, s.fbk);
    // Reads the name anew at each call, since the current pin changes with every step of a walk.
    const auto pinName = [&formatter] { return formatter.SystemText(symbols::kPinName); };
    bool firstEntry = true;
    WritePinGroup(
        formatter, s, [&] { return pinName() == out; }, firstEntry);
    // A walk of its own, so FBK nets follow the OUT nets whatever the pin order.
    WritePinGroup(
        formatter, s, [&] { return pinName() == fbk; }, firstEntry);
    // A part with neither pin gets no "=", and the line begins with its name.
    if (!firstEntry)
        formatter.WriteString(kFirstOutputChannel, "=");
    formatter.CopySymbol(symbols::kPartValue, s.partNameStr);
    formatter.NormalizeName("ADF", s.partNameStr);
    WritePieces(formatter, kFirstOutputChannel, {Sym{s.partNameStr}, {"("}});
    // Set again, or the first argument would have a comma after the parenthesis.
    firstEntry = true;
    WritePinGroup(
        formatter, s,
        [&] {
            const std::string_view name = pinName();
            return name != out && name != fbk;
        },
        firstEntry);
    if (s.suppressComments) {
        WriteLine(formatter, {")"});
    } else {
        // Held in a variable because the view passed to WriteLine does not own the digits.
        const std::string number = formatter.FormatNumber(partNumber);
        WriteLine(formatter, {") % SYM ", std::string_view{number}, " %"});
    }
}

// Writes the remaining sections in file order. The port lists come from walks over the signals,
// and the network section from a walk over the parts, each of which becomes the current part for
// WriteNetworkLine.
int FormatEnd(Formatter& formatter) {
    State& s = formatter.FormatState<State>();
    // Direction 2 marks the inputs and 1 the outputs.
    WritePortList(formatter, s, "INPUTS:", 2);
    WritePortList(formatter, s, "OUTPUTS:", 1);
    WriteLine(formatter, {{"NETWORK:"}});
    // Counts the parts in the order of the walk, from 1, for the "% SYM" comment; it goes on
    // counting when comments are suppressed.
    int partNumber = 0;
    for (int more = formatter.IterateFirst(s.all); more; more = formatter.IterateNext(s.all)) {
        WriteNetworkLine(formatter, s, ++partNumber);
    }
    formatter.WriteNewLine(kFirstOutputChannel);
    WriteLine(formatter, {{"EQUATIONS:"}});
    WritePipeTextBlocks(formatter, s.equations,
                        [&formatter] { return WriteBlockLines(formatter); });
    WriteLine(formatter, {{"END$"}});
    SendMessage(formatter, {{"Done"}});
    return 0;
}

}  // namespace
}  // namespace netfmt::netfe

// Only the head of the file is written before the nets. The hooks for single nets stay empty
// because FormatEnd walks the signals and parts itself.
const netfmt::FormatHooks netfmt::kFormatHooks = {
    .FormatInit = netfmt::netfe::FormatInit,
    .FormatBeforeNets = netfmt::netfe::FormatBeforeNets,
    .FormatNetBegin = netfmt::EmptyHook,
    .FormatNode = netfmt::EmptyHook,
    .FormatNetEnd = netfmt::EmptyHook,
    .FormatEnd = netfmt::netfe::FormatEnd,
};

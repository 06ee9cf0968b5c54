// Racal-Redac record netlist: dot-records, one per line: a header, a component record per part
// with an attribute record per part property, and per net a terminal record naming the net and
// its first pin, a terminal line per further pin and an attribute record per net property.

#include <string_view>

#include "netfmt_framework.h"
#include "system_symbol_ids.h"

// Writes a netlist as dot-records through the hooks gathered in kFormatHooks. FormatInit declares
// the work symbols and writes the header, FormatBeforeNets walks the parts, and the net hooks then
// write one net at a time. They share a State held by the formatter, so FormatInit has to come
// first. Within a net, FormatNetBegin must precede the nodes, because it chooses the quoted net
// text and clears the per-net members. Records are mostly opened with a line end and left
// unfinished, and a later step closes the last one.
extern "C" const char SwitchDeclaration[] =
    "NVSWITCHES /S Flag single-pin nets\n"
    " /M Use metric units\n";
extern "C" const char VersionText[] = "VERSION=\"7.20  Mar 10 1998\"";

namespace netfmt::netfh {
namespace {

constexpr std::string_view kStartMessages[] = {
    "Creating Netlist...",
    "",
    "Racal-Redac NETFH format for VISULA System....",
    "Converted for Norvane Skemra for Windows",
    "",
};
constexpr char kNodeIndent[] = "          ";  // every node line's reference starts in column 11

// The first four members are symbol numbers from DeclareSymbol, not texts. The last three describe
// the current net and are reset by FormatNetBegin.
struct State {
    int nodeStr = 0;
    int designName = 0;
    int propValue = 0;
    int propName = 0;
    bool metric = false;
    bool flagSinglePinNets = false;
    int nodesWritten = 0;
    bool firstNodeWritten = false;
    bool terLineStarted = false;
};

int FormatInit(Formatter& formatter) {
    State& s = formatter.FormatState<State>();
    s.metric = formatter.SwitchGiven("M");
    s.flagSinglePinNets = formatter.SwitchGiven("S");
    for (std::string_view line : kStartMessages)
        SendMessage(formatter, {{line}});
    // Net counters are written with five digits, so the second net appears as 00002.
    formatter.SetNumberWidth(5);
    s.nodeStr = formatter.DeclareSymbol("NodeStr");
    s.designName = formatter.DeclareSymbol("DesignName");
    s.propValue = formatter.DeclareSymbol("PropValue");
    s.propName = formatter.DeclareSymbol("PropName");

    // The path is copied first so that stripping the directory changes only the work symbol:
    // C:\WORK\AMP.DSN becomes AMP.DSN.
    formatter.CopySymbol(symbols::kDesignPath, s.designName);
    formatter.StripDirectory(s.designName);
    WriteLine(formatter, {{".HEA"}});
    WriteLine(formatter, {{".APP \"Cadstar NETFH Output - Version 2.3\""}});
    WriteLine(formatter, {{s.metric ? ".UNI MM 100.0 mm" : ".UNI INCH 1000.0 in"}});
    WriteLine(formatter, {{".TYP FULL "}});
    WriteLine(formatter, {{".JOB \""}, Sym{s.designName}, {"\""}});
    WriteLine(formatter, {});
    return 0;
}

// `record`, the owner, and the property's name and value in double quotes.
void WriteAttribute(Formatter& formatter, const State& s, std::string_view record, int owner) {
    // The line end comes before the record, since the line it follows is still open. The caller
    // must end the last attribute line itself.
    WritePieces(formatter, kFirstOutputChannel,
                {{"\n"},
                 {record},
                 Sym{owner},
                 {" \""},
                 Sym{s.propName},
                 {"\" \""},
                 Sym{s.propValue},
                 {"\""}});
}

int FormatBeforeNets(Formatter& formatter) {
    const State& s = formatter.FormatState<State>();
    while (formatter.NextPart()) {
        // A part without a footprint shows its value instead, and with neither the quotes stay
        // empty.
        const int footprint = formatter.SymbolLength(symbols::kFootprint) > 0 ? symbols::kFootprint
                                                                              : symbols::kPartValue;
        WritePieces(formatter, kFirstOutputChannel,
                    {{".ADD_COM "}, Sym{symbols::kReference}, {" \""}, Sym{footprint}, {"\""}});
        // Each step refills propName and propValue, which WriteAttribute then reads, so the
        // attribute has to be written before the next step.
        for (int more = formatter.FirstPartProperty(s.propName, s.propValue); more;
             more = formatter.NextPartProperty(s.propName, s.propValue)) {
            WriteAttribute(formatter, s, ".ATT_COM ", symbols::kReference);
        }
        // Closes the component line, or its last attribute line.
        formatter.WriteNewLine(kFirstOutputChannel);
    }
    formatter.WriteNewLine(kFirstOutputChannel);
    return 0;
}

int FormatNetBegin(Formatter& formatter) {
    State& s = formatter.FormatState<State>();
    s.nodesWritten = 0;
    s.firstNodeWritten = false;
    s.terLineStarted = false;
    // The leading line end leaves an empty line before the net. With the blank that FormatNode
    // puts first, two blanks stand before the first reference.
    formatter.WriteString(kFirstOutputChannel, "\n.ADD_TER ");
    switch (formatter.SymbolNumber(symbols::kNetType)) {
        case 'L':
        case 'P':
        case 'S':
            formatter.CopySymbol(symbols::kNetName, s.nodeStr);
            break;
        // These types go by number: the third net, of type U, is written as "00003".
        case 'N':
        case 'U':
            formatter.CopySymbol(symbols::kNetCounter, s.nodeStr);
            break;
        // The symbol outlives a net, so without clearing it the name of an earlier net would be
        // written here.
        default:
            formatter.SetSymbolText(s.nodeStr, "");
            break;
    }
    return 0;
}

int FormatNode(Formatter& formatter) {
    State& s = formatter.FormatState<State>();
    // The first node completes the open .ADD_TER line and is the one that carries the net text.
    if (!s.firstNodeWritten) {
        WritePieces(formatter, kFirstOutputChannel,
                    {{" "},
                     Sym{symbols::kReference},
                     {" "},
                     Sym{symbols::kPinText},
                     {" \""},
                     Sym{s.nodeStr},
                     {"\""}});
        s.firstNodeWritten = true;
    } else {
        // A line end, the record or the indent, then the node.
        const std::string_view opening = s.terLineStarted ? kNodeIndent : ".TER      ";
        // Set after the opening is chosen, so the second node gets .TER and the third and later
        // ones get the indent of the same ten characters.
        s.terLineStarted = true;
        WritePieces(
            formatter, kFirstOutputChannel,
            {{"\n"}, {opening}, Sym{symbols::kReference}, {" "}, Sym{symbols::kPinText}, {" "}});
    }
    ++s.nodesWritten;
    return 0;
}

int FormatNetEnd(Formatter& formatter) {
    const State& s = formatter.FormatState<State>();
    // The attributes name their owner by nodeStr, the same text as in the .ADD_TER record, so a
    // numbered net gives .ATT_TRE 00001.
    for (int more = formatter.FirstNetProperty(s.propName, s.propValue); more;
         more = formatter.NextNetProperty(s.propName, s.propValue)) {
        WriteAttribute(formatter, s, ".ATT_TRE ", s.nodeStr);
    }
    formatter.WriteNewLine(kFirstOutputChannel);
    // A net without nodes is not reported. The warning shows the net's own name even where the
    // record shows its number.
    if (s.flagSinglePinNets && s.nodesWritten == 1) {
        SendMessage(formatter, {{"Warning: Single-pin net "}, Sym{symbols::kNetName}});
        SetExitType(formatter, "W");
    }
    return 0;
}

int FormatEnd(Formatter& formatter) {
    formatter.WriteNewLine(kFirstOutputChannel);
    WriteLine(formatter, {{".END"}});
    SendMessage(formatter, {{"Done"}});
    return 0;
}

}  // namespace
}  // namespace netfmt::netfh

const netfmt::FormatHooks netfmt::kFormatHooks = {
    .FormatInit = netfmt::netfh::FormatInit,
    .FormatBeforeNets = netfmt::netfh::FormatBeforeNets,
    .FormatNetBegin = netfmt::netfh::FormatNetBegin,
    .FormatNode = netfmt::netfh::FormatNode,
    .FormatNetEnd = netfmt::netfh::FormatNetEnd,
    .FormatEnd = netfmt::netfh::FormatEnd,
};

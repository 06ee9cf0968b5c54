// PLD netlist: optionally the module's port declarations and the design's PLD blocks, then a
// title block, the module interface (input ports, an arrow line, output ports), one entry per
// part with the net on each pin, and optionally the test vectors. Module ports are the nets of
// type "P"; ports of unspecified direction are sorted by the pin types on them.

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "block_lines.h"
#include "netfmt_framework.h"
#include "part_entry.h"
#include "system_symbol_ids.h"
#include "title_block.h"

// Collects port information while the nets are read and writes the whole output at the end.
// FormatNode notes the pin types on ports without a direction, and SortPendingPort puts each such
// port on the input or output side once its net is finished, which is known only when the next net
// begins or FormatEnd runs. FormatEnd then iterates over the signals for ports with a direction,
// adds the collected port lines, and writes the part entries. All hooks share one State record,
// whose NetName and NewNetName symbols are overwritten by each name split.
extern "C" const char SwitchDeclaration[] =
    "NVSWITCHES /W Create a complete PLD source file\n"
    " /P Only use 'pins' and 'nodes' keywords (do not use in, out, and io)\n";
extern "C" const char VersionText[] = "VERSION=\"7.20  Mar 10 1998\"";

namespace netfmt::netfc {
namespace {

constexpr int kLineWidth = 55;
// The opening text and kInterfaceIndent are both 12 characters wide, so a port line of 43 ends at
// column 55.
constexpr int kPortLineWidth = kLineWidth - 12;
constexpr int kPortLines = 5;
constexpr char kSeparator[] = ",";
constexpr char kInterfaceIndent[] = "|           ";

// The port lines of unspecified-direction ports on one side of the interface.
struct PortList {
    // Symbol ids, one per line: the text gathered so far is stored in the formatter.
    std::array<int, kPortLines> lines{};
    // Counts from 1. It goes past kPortLines once the list is full, which AddToPortList treats as
    // an error and readers must clamp.
    int lineIndex = 1;
    // Length of the current line's text, with its commas.
    int column = 0;
    bool used = false;
};

// Everything from input downwards is plain data that lasts from FormatInit to FormatEnd, while the
// ids above it are set once.
struct State {
    int str = 0;
    int netName = 0;
    int newNetName = 0;
    int pld = 0;
    int vectors = 0;
    int signals = 0;
    int all = 0;
    int nodes = 0;
    PortList input;
    PortList output;
    bool completeSource = false;
    bool pinsKeyword = false;
    // Set while a port without a direction waits for its net to end. The two found flags below
    // belong to that same net and are reset with it.
    bool pendingPort = false;
    bool foundType0 = false;
    bool foundType1To7 = false;
    bool hasColon = false;
};

// A direction group of the declarations: the type-"P" nets of the directions it takes.
struct DirectionGroup {
    std::string_view opening;
    // A plain function pointer, so the lambdas in the tables below must not capture anything.
    bool (*takes)(int direction);
    bool isPinsGroup = false;
};
// The table order is the output order. Direction 1 is out, 2 is in, 3 is both, and 0 is
// unspecified and goes under nodes.
constexpr DirectionGroup kKeywordGroups[] = {
    {.opening = "| out:(", .takes = [](int d) { return d == 1; }},
    {.opening = "| in:(", .takes = [](int d) { return d == 2; }},
    {.opening = "| io:(", .takes = [](int d) { return d == 3; }},
    {.opening = "| nodes:(", .takes = [](int d) { return d == 0; }},
};
// The /P form: directions 1 to 3 share one group, and unspecified ports still go under nodes.
constexpr DirectionGroup kPinsGroups[] = {
    {.opening = "| Pins:(", .takes = [](int d) { return d != 0; }, .isPinsGroup = true},
    {.opening = "| nodes:(", .takes = [](int d) { return d == 0; }},
};

int FormatInit(Formatter& formatter) {
    SendMessage(formatter, {{"Creating Netlist..."}});
    State& s = formatter.FormatState<State>();
    s.str = formatter.DeclareSymbol("Str");
    s.netName = formatter.DeclareSymbol("NetName");
    s.newNetName = formatter.DeclareSymbol("NewNetName");
    for (int i = 0; i < kPortLines; ++i) {
        s.input.lines[i] = formatter.DeclareSymbol("ILine" + std::to_string(i + 1));
    }
    for (int i = 0; i < kPortLines; ++i) {
        s.output.lines[i] = formatter.DeclareSymbol("OLine" + std::to_string(i + 1));
    }
    // Each symbol's text equals its own name, so one list serves for declaring and for setting.
    for (auto [id, text] : {std::pair{&s.pld, "PLD"}, std::pair{&s.vectors, "VECTORS"},
                            std::pair{&s.signals, "SIGNALS"}, std::pair{&s.all, "ALL"},
                            std::pair{&s.nodes, "NODES"}}) {
        *id = formatter.DeclareSymbol(text);
        formatter.SetSymbolText(*id, text);
    }
    formatter.SetLegalChars("0123456789");
    formatter.SetNumberWidth(5);
    s.completeSource = formatter.SwitchGiven("W");
    s.pinsKeyword = formatter.SwitchGiven("P");
    // /P only alters the declarations, which are written only for a complete source, so it turns
    // that on as well.
    if (s.pinsKeyword)
        s.completeSource = true;
    return 0;
}

// NewNetName := the current net's name after its first colon, or the whole name.
void SplitPortName(Formatter& formatter, State& s) {
    formatter.CopySymbol(symbols::kNetName, s.netName);
    const int colon = formatter.FindCharInSymbol(':', s.netName);
    s.hasColon = colon >= 0;
    if (s.hasColon) {
        // Cuts at the first colon only: A:B:C gives B:C. A name ending in a colon gives an empty
        // text.
        formatter.SetSymbolText(s.newNetName, UserText(formatter, s.netName).substr(colon + 1));
    } else {
        formatter.CopySymbol(s.netName, s.newNetName);
    }
}

void AddToPortList(Formatter& formatter, State& s, PortList& list) {
    // Clamped because the index stays past the last line after an overflow, and later ports still
    // come through here.
    std::string line{UserText(formatter, list.lines[std::min(list.lineIndex, kPortLines) - 1])};
    const std::string_view name = UserText(formatter, s.newNetName);
    // With 30 characters on the line a name of 13 still fits, since 30 + 13 is 43, while one of 14
    // starts a new line. The comma is not part of this sum.
    if (list.column + static_cast<int>(name.size()) > kPortLineWidth) {
        ++list.lineIndex;
        line.clear();
        list.column = 0;
    }
    // An overflow on either side stops additions to both, so each further port reports the error
    // again. The lines gathered before it are kept and still written.
    if (s.input.lineIndex > kPortLines || s.output.lineIndex > kPortLines) {
        SendMessage(formatter, {{"ERROR:Unable to add signal '"}, Sym{s.newNetName}, {"'"}});
        SendMessage(formatter,
                    {{"Try shortening the names of the signals in the unspecified module"}});
        SendMessage(formatter,
                    {{"ports, or remove the unspecified module ports which are unneeded."}});
        SendMessage(formatter, {});
        SetExitType(formatter, "E");
        return;
    }
    // The comma goes before every name but the list's first, so a continuation line begins with
    // one.
    if (list.used)
        line += kSeparator;
    line += name;
    list.column = static_cast<int>(line.size());
    list.used = true;
    formatter.SetSymbolText(list.lines[list.lineIndex - 1], line);
}

void SortPendingPort(Formatter& formatter, State& s) {
    if (s.pendingPort) {
        // One pin of type 1 to 7 outweighs any number of type 0: a net with types 0 and 3 becomes
        // an output. A port with none of the types 0 to 7 goes on neither side. The name added is
        // the one FormatNode left in NewNetName, so nothing may split another name in between.
        if (s.foundType1To7) {
            AddToPortList(formatter, s, s.output);
        } else if (s.foundType0) {
            AddToPortList(formatter, s, s.input);
        }
    }
    // Reset even when no port was waiting, so that one net's pin types never count for the next.
    s.pendingPort = false;
    s.foundType0 = false;
    s.foundType1To7 = false;
}

int FormatNetBegin(Formatter& formatter) {
    // Settles the net before this one; on the first net nothing is pending and the call does
    // nothing.
    SortPendingPort(formatter, formatter.FormatState<State>());
    return 0;
}

int FormatNode(Formatter& formatter) {
    State& s = formatter.FormatState<State>();
    // Ports with a direction need no pin types: WriteInterfaceSide places them directly.
    if (formatter.SymbolNumber(symbols::kNetType) != 'P' ||
        formatter.SymbolNumber(symbols::kNetDirection) != 0) {
        return 0;
    }
    s.pendingPort = true;
    // Kept now because the net name symbol already holds the next net's name when the port is
    // settled. Repeating it for each pin gives the same result.
    SplitPortName(formatter, s);
    const int pinType = formatter.SymbolNumber(symbols::kPinType);
    if (pinType == 0)
        s.foundType0 = true;
    if (pinType >= 1 && pinType <= 7)
        s.foundType1To7 = true;
    return 0;
}

bool IsPort(Formatter& formatter) {
    return formatter.SymbolNumber(symbols::kNetType) == 'P';
}

// Takes nets of any type, not just ports, and writes the name whole, colon included. The direction
// groups skip these names, so none is declared twice. On return, declared tells the next group
// whether a comma is still owed.
void WriteColonDeclarations(Formatter& formatter, State& s, bool& declared) {
    for (int more = formatter.IterateFirst(s.signals); more;
         more = formatter.IterateNext(s.signals)) {
        formatter.CopySymbol(symbols::kNetName, s.netName);
        if (formatter.FindCharInSymbol(':', s.netName) < 0)
            continue;
        // The comma is written ahead of the next name because the last one is not known in
        // advance.
        if (declared) {
            formatter.WriteString(kFirstOutputChannel, ",");
            formatter.WriteNewLine(kFirstOutputChannel);
        }
        WritePieces(formatter, kFirstOutputChannel, {{"| "}, Sym{symbols::kNetName}});
        declared = true;
    }
}

void WriteDirectionGroup(Formatter& formatter, State& s, const DirectionGroup& group,
                         bool& declared) {
    bool hasMembers = false;
    for (int more = formatter.IterateFirst(s.signals); more;
         more = formatter.IterateNext(s.signals)) {
        if (!IsPort(formatter) || !group.takes(formatter.SymbolNumber(symbols::kNetDirection))) {
            continue;
        }
        formatter.CopySymbol(symbols::kNetName, s.netName);
        if (formatter.FindCharInSymbol(':', s.netName) >= 0)
            continue;
        // The opening waits for the first member, so a group without members writes nothing at
        // all, not even its keyword.
        if (!hasMembers) {
            if (declared)
                formatter.WriteString(kFirstOutputChannel, ",");
            // Only a pins group that comes first stays on the current line; the keyword groups
            // begin on a new line even when nothing was declared before them.
            if (declared || !group.isPinsGroup)
                formatter.WriteNewLine(kFirstOutputChannel);
            formatter.WriteString(kFirstOutputChannel, group.opening);
        } else {
            formatter.WriteString(kFirstOutputChannel, ",");
            formatter.WriteNewLine(kFirstOutputChannel);
            formatter.WriteString(kFirstOutputChannel, "|     ");
        }
        formatter.WriteSymbol(kFirstOutputChannel, symbols::kNetName);
        hasMembers = true;
    }
    if (hasMembers)
        formatter.WriteString(kFirstOutputChannel, ")");
    declared = group.isPinsGroup ? hasMembers : (declared || hasMembers);
}

void WriteDeclarations(Formatter& formatter, State& s) {
    bool declared = false;
    WriteColonDeclarations(formatter, s, declared);
    if (s.pinsKeyword) {
        for (const DirectionGroup& group : kPinsGroups) {
            WriteDirectionGroup(formatter, s, group, declared);
        }
    } else {
        for (const DirectionGroup& group : kKeywordGroups) {
            WriteDirectionGroup(formatter, s, group, declared);
        }
    }
    // Ends the last declaration's line, left open until now because a further group might have
    // added a comma to it.
    formatter.WriteNewLine(kFirstOutputChannel);
    WriteLine(formatter, {{"|"}});
}

// One side of the interface: the port names of the given directions, then the port lines.
void WriteInterfaceSide(Formatter& formatter, State& s, std::string_view opening,
                        bool (*takes)(int direction), const PortList& list) {
    formatter.WriteString(kFirstOutputChannel, opening);
    int count = 0;
    bool firstEntry = true;
    bool wroteEntry = false;
    for (int more = formatter.IterateFirst(s.signals); more;
         more = formatter.IterateNext(s.signals)) {
        if (!IsPort(formatter) || !takes(formatter.SymbolNumber(symbols::kNetDirection)))
            continue;
        SplitPortName(formatter, s);
        // Tested before a name is written, so a line may run past 55. Names of nine characters
        // count ten each: after five the count is 50, after six it is 60, and the seventh moves to
        // a new line. The opening text is not counted.
        if (count > kLineWidth) {
            formatter.WriteString(kFirstOutputChannel, ",");
            formatter.WriteNewLine(kFirstOutputChannel);
            formatter.WriteString(kFirstOutputChannel, kInterfaceIndent);
            count = 0;
            // The comma was already written at the end of the old line, so the first name on the
            // new one must not get another.
            firstEntry = true;
        }
        if (!firstEntry)
            formatter.WriteString(kFirstOutputChannel, ",");
        formatter.WriteSymbol(kFirstOutputChannel, s.newNetName);
        count += formatter.SymbolLength(s.newNetName) + 1;
        firstEntry = false;
        // Unlike firstEntry this stays set across line breaks, because the port lines below need
        // to know whether any name came before them.
        wroteEntry = true;
    }
    if (!list.used) {
        formatter.WriteNewLine(kFirstOutputChannel);
        return;
    }
    // The collected lines start on a line of their own after named ports; without any, the first
    // one continues right after the opening text and gets no indent.
    if (wroteEntry) {
        formatter.WriteString(kFirstOutputChannel, ",");
        formatter.WriteNewLine(kFirstOutputChannel);
    }
    // Clamped, since an overflowing list leaves its index past the last line that exists.
    const int lastLine = std::min(list.lineIndex, kPortLines);
    for (int line = 1; line <= lastLine; ++line) {
        if (line > 1 || wroteEntry)
            formatter.WriteString(kFirstOutputChannel, kInterfaceIndent);
        WriteLine(formatter, {Sym{list.lines[line - 1]}});
    }
}

void WritePartEntry(Formatter& formatter, State& s) {
    formatter.WriteString(kFirstOutputChannel, "|   ");
    // The copy serves only the digit test; the value itself is written from its own symbol.
    formatter.CopySymbol(symbols::kPartValue, s.str);
    const int first = formatter.SymbolChar(0, s.str);
    if (first >= '0' && first <= '9')
        formatter.WriteString(kFirstOutputChannel, "_");
    WritePieces(formatter, kFirstOutputChannel, {Sym{symbols::kPartValue}, {" ("}});
    // Pins show the name after the colon, the same form as in the interface, and the returned
    // length is that of the shortened name.
    WritePinEntries(formatter, {.nodes = s.nodes}, "WARNING:", [&formatter, &s] {
        SplitPortName(formatter, s);
        formatter.WriteSymbol(kFirstOutputChannel, s.newNetName);
        return formatter.SymbolLength(s.newNetName);
    });
    WriteLine(formatter, {{")  | "}, Sym{symbols::kReference}});
}

int FormatEnd(Formatter& formatter) {
    State& s = formatter.FormatState<State>();
    // The last net has no following FormatNetBegin to settle it. This must come before anything
    // that splits names, as that would overwrite the waiting port's name.
    SortPendingPort(formatter, s);
    // Puts a bar in front of the block's lines.
    const auto writeBarredBlock = [&formatter] { return WriteBlockLines(formatter, "|"); };
    if (s.completeSource) {
        WriteDeclarations(formatter, s);
        WritePipeTextBlocks(formatter, s.pld, writeBarredBlock);
    }
    WriteTitleLines(formatter, "|| ", s.str);
    WriteLine(formatter, {{"|| "}});
    // Direction 3 is accepted by this call and by the output call below, so a port that goes both
    // ways is listed on both sides of the arrow.
    WriteInterfaceSide(
        formatter, s, "| Netlist:  ", [](int d) { return d == 2 || d == 3; }, s.input);
    WriteLine(formatter, {{"|           -> "}});
    WriteInterfaceSide(
        formatter, s, kInterfaceIndent, [](int d) { return d == 1 || d == 3; }, s.output);
    WriteLine(formatter, {{"|  {"}});
    for (int more = formatter.IterateFirst(s.all); more; more = formatter.IterateNext(s.all)) {
        WritePartEntry(formatter, s);
    }
    WriteLine(formatter, {{"|  }"}});
    if (s.completeSource) {
        // The heading is left to the callback rather than written here, which ties it to the
        // presence of a VECTORS block.
        WritePipeTextBlocks(formatter, s.vectors, writeBarredBlock, [&formatter] {
            WriteLine(formatter, {{"|"}});
            WriteLine(formatter, {{"|Vectors:"}});
        });
    }
    formatter.WriteNewLine(kFirstOutputChannel);
    SendMessage(formatter, {{"Done"}});
    return 0;
}

}  // namespace
}  // namespace netfmt::netfc

// FormatNode is hooked because pin types are gathered while the nets are read. The two empty hooks
// have no work: a net's end is noticed at the next net's beginning.
const netfmt::FormatHooks netfmt::kFormatHooks = {
    .FormatInit = netfmt::netfc::FormatInit,
    .FormatBeforeNets = netfmt::EmptyHook,
    .FormatNetBegin = netfmt::netfc::FormatNetBegin,
    .FormatNode = netfmt::netfc::FormatNode,
    .FormatNetEnd = netfmt::EmptyHook,
    .FormatEnd = netfmt::netfc::FormatEnd,
};

// Board netlist with footprint groups: comment title lines, a board line, a PARTS block in
// which each run of parts with the same footprint is one entry, and a NETS block.

#include "netfmt_framework.h"
#include "wire_list_end.h"

extern "C" const char SwitchDeclaration[] = "NVSWITCHES ";
extern "C" const char VersionText[] = "VERSION=\"7.20  Mar 10 1998\"";

namespace {

using netfmt::Formatter;
constexpr int kFile = netfmt::kFirstOutputChannel;
constexpr int kMessages = netfmt::kMessageChannel;

struct Board {
    int moduleNameStr = 0;
    int prevModuleNameStr = 0;
    int prevPartNameStr = 0;
    int signalNameStr = 0;
    int str = 0;
    int nodesOnLine = 0;
    bool netByNumber = false;  // the current net is written as "X" and its number
};

// A title line: "% ", a description text in a 46-character column, a label, a second text.
void WriteTitleLine(Formatter& f, int text, const char* label, int second) {
    const Board& b = f.FormatState<Board>();
    f.CopySymbol(text, b.str);
    f.PadSymbol(b.str, 46);
    f.WriteString(kFile, "% ");
    f.WriteSymbol(kFile, b.str);
    f.WriteString(kFile, label);
    f.WriteSymbol(kFile, second);
    f.WriteNewLine(kFile);
}

int FormatInit(Formatter& f) {
    f.WriteString(kMessages, "Creating Netlist...");
    f.WriteNewLine(kMessages);
    Board& b = f.FormatState<Board>();
    b.moduleNameStr = f.DeclareSymbol("ModuleNameStr");
    b.prevModuleNameStr = f.DeclareSymbol("PrevModuleNameStr");
    b.prevPartNameStr = f.DeclareSymbol("PrevPartNameStr");
    b.signalNameStr = f.DeclareSymbol("SignalNameStr");
    b.str = f.DeclareSymbol("Str");
    f.SetLegalChars("+-_$0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    f.SetNumberWidth(5);

    WriteTitleLine(f, 28, "Revised: ", 26);    // title, date
    WriteTitleLine(f, 25, "Revision: ", 27);   // document, revision
    for (int line = 29; line <= 33; ++line) {  // organization, four address lines
        f.WriteString(kFile, "% ");
        f.WriteSymbol(kFile, line);
        f.WriteNewLine(kFile);
    }
    return 0;
}

// Ends the line of the previous part: ",   % " within a group, ";   % " at its end, then the
// previous part's value.
void EndPartLine(Formatter& f, const char* separator) {
    f.WriteString(kFile, separator);
    f.WriteSymbol(kFile, f.FormatState<Board>().prevPartNameStr);
    f.WriteNewLine(kFile);
}

int FormatBeforeNets(Formatter& f) {
    const Board& b = f.FormatState<Board>();
    f.WriteString(kFile, "BOARD = NORVANE.PCB;");
    f.WriteNewLine(kFile);
    f.WriteNewLine(kFile);
    f.WriteString(kFile, "PARTS");
    f.WriteNewLine(kFile);

    bool first = true;
    while (f.NextPart() == 1) {
        f.CopySymbol(f.SymbolLength(8) >= 1 ? 8 : 7, b.moduleNameStr);  // footprint, else value
        const bool startsGroup =
            first || f.CompareSymbols(b.moduleNameStr, b.prevModuleNameStr) != 0;
        f.CopySymbol(b.moduleNameStr, b.prevModuleNameStr);
        if (startsGroup) {
            if (!first)
                EndPartLine(f, ";   % ");
            if (f.SymbolLength(b.moduleNameStr) < 15)
                f.PadSymbol(b.moduleNameStr, 15);
            f.WriteSymbol(kFile, b.moduleNameStr);
            f.WriteString(kFile, " = ");
        } else {
            EndPartLine(f, ",   % ");
            f.WriteString(kFile, "                  ");
        }
        f.WriteSymbol(kFile, 3);
        f.CopySymbol(7, b.prevPartNameStr);
        first = false;
    }
    if (!first)
        EndPartLine(f, ";   % ");

    f.WriteNewLine(kFile);
    f.WriteString(kFile, "NETS");
    f.WriteNewLine(kFile);
    f.WriteNewLine(kFile);
    return 0;
}

int FormatNetBegin(Formatter& f) {
    Board& b = f.FormatState<Board>();
    b.nodesOnLine = 0;
    const int type = f.SymbolNumber(2);
    f.CopySymbol(0, b.signalNameStr);
    b.netByNumber = type == 'N' || type == 'U';
    if (f.HasOnlyLegalChars(b.signalNameStr) != 1) {
        f.WriteString(kMessages, "WARNING: Name contains illegal characters '");
        f.WriteSymbol(kMessages, 0);
        f.WriteString(kMessages, "', changed to X");
        f.WriteSymbol(kMessages, 10);
        f.WriteNewLine(kMessages);
        f.SetSymbolText(netfmt::kExitType, "W");
        b.netByNumber = true;
    }
    if (b.netByNumber) {
        f.WriteString(kFile, "X");
        f.WriteSymbol(kFile, 10);
        f.WriteString(kFile, "    =");
    } else if (type == 'L' || type == 'P' || type == 'S') {
        f.WriteSymbol(kFile, 0);
        f.WriteString(kFile, "  =");
    }
    return 0;
}

int FormatNode(Formatter& f) {
    Board& b = f.FormatState<Board>();
    if (b.nodesOnLine == 4) {
        f.WriteNewLine(kFile);
        f.WriteString(kFile, "           ");
        b.nodesOnLine = 0;
    }
    f.WriteString(kFile, " ");
    f.WriteSymbol(kFile, 3);
    f.WriteString(kFile, "/");
    f.WriteSymbol(kFile, 4);
    ++b.nodesOnLine;
    return 0;
}

int FormatNetEnd(Formatter& f) {
    f.WriteString(kFile, " ;");
    f.WriteNewLine(kFile);
    return 0;
}

}  // namespace

const netfmt::FormatHooks netfmt::kFormatHooks = {
    .FormatInit = FormatInit,
    .FormatBeforeNets = FormatBeforeNets,
    .FormatNetBegin = FormatNetBegin,
    .FormatNode = FormatNode,
    .FormatNetEnd = FormatNetEnd,
    .FormatEnd = netfmt::wire_list::FormatEnd,
};

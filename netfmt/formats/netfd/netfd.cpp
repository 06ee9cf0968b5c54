// Model netlist: the design's QSV_MODEL blocks, then one model line per part in reference
// order (model name, pin signals grouped by pin type, parameters, reference) and "%". Every
// signal that breaks the target's naming rules is an error; the file is still written whole.

#include <string_view>

#include "block_lines.h"
#include "netfmt_framework.h"
#include "system_symbol_ids.h"

// The extern "C" gives this constant external linkage and an unmangled name; a plain
// namespace-scope const would be local to the file. The switch letter must match the one
// FormatInit asks for.
extern "C" const char SwitchDeclaration[] = "NVSWITCHES /N Suppress comments\n";
extern "C" const char VersionText[] = "VERSION=\"7.20  Mar 10 1998\"";

namespace netfmt::netfd {
namespace {

// Tested before a pin is written, not after, so a pin that starts at or before this column may run
// past it.
constexpr int kWrapColumn = 70;
// Must equal the number of blanks in kContinuation, since the column is set to it when those
// blanks are written.
constexpr int kContinuationColumn = 10;
constexpr char kContinuation[] = "          ";

// Sent line by line as separate messages, ahead of the first illegal name and only once in a run.
constexpr std::string_view kRulesText[] = {
    "Signal names must begin with one of the following prefixes:",
    "     'P',  'L',  'N',",
    "    '*P', '*L', '*N',",
    "    '~P', '~L', '~N',",
    "or have the name:",
    "    'IPL', 'IPH', 'ONE' or 'ZERO'",
};

// Working data shared by the hooks through FormatState. The int members up to zeroStr hold symbol
// ids that FormatInit fills in; the texts themselves are kept by the formatter.
struct State {
    int all = 0;
    int nodes = 0;
    int fieldStr = 0;
    int str = 0;
    int partNameStr = 0;
    int qsvModel = 0;
    int iphStr = 0;
    int iplStr = 0;
    int oneStr = 0;
    int zeroStr = 0;
    bool suppressComments = false;
    // Set once the naming rules have been sent, so later illegal names add only their own error
    // line.
    bool explained = false;
    // Width of the current model line as far as wrapping needs it: model name, lead argument and
    // pin texts. Separators between pins are not added.
    int column = 0;
};

// Must run before FormatEnd, which relies on the symbol ids, the number width and the switch set
// here.
int FormatInit(Formatter& formatter) {
    SendMessage(formatter, {{"Creating Netlist..."}});
    State& s = formatter.FormatState<State>();
    for (auto [id, name, text] :
         {std::tuple{&s.all, "ALL", "ALL"}, std::tuple{&s.nodes, "NODES", "NODES"},
          std::tuple{&s.fieldStr, "FieldStr", ""}, std::tuple{&s.str, "Str", ""},
          std::tuple{&s.partNameStr, "PartNameStr", ""},
          std::tuple{&s.qsvModel, "QSV_MODEL", "QSV_MODEL"}, std::tuple{&s.iphStr, "IPHStr", "IPH"},
          std::tuple{&s.iplStr, "IPLStr", "IPL"}, std::tuple{&s.oneStr, "ONEStr", "ONE"},
          std::tuple{&s.zeroStr, "ZEROStr", "ZERO"}}) {
        *id = formatter.DeclareSymbol(name);
        // The symbol name and its text can differ: IPHStr holds "IPH". The four whole names are
        // stored this way and later read by IsLegalSignal; symbols with an empty text are work
        // space.
        formatter.SetSymbolText(*id, text);
    }
    s.explained = false;
    // Net counters are padded to five digits, as in "?00001". WritePinEntry counts on this when it
    // adds 6 columns for an unnamed net.
    formatter.SetNumberWidth(5);
    s.suppressComments = formatter.SwitchGiven("N");
    return 0;
}

// Changes a to z only and ignores the locale, so other characters are compared as they are.
char UppercaseLetter(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Whether the current net's name, upper-cased, begins with a prefix or is one of the whole
// names. The name is read where it stands.
bool IsLegalSignal(Formatter& formatter, const State& s) {
    const std::string_view name = formatter.SystemText(symbols::kNetName);
    // Reads past the end give '\0', so an empty name or a lone "*" fails the tests below without
    // an index out of range.
    const auto at = [&name](std::size_t i) {
        return i < name.size() ? UppercaseLetter(name[i]) : '\0';
    };
    const auto isPrefix = [](char c) { return c == 'P' || c == 'L' || c == 'N'; };
    const char first = at(0);
    // The first letter alone decides, so "p1" is legal whatever follows it.
    if (isPrefix(first))
        return true;
    if ((first == '*' || first == '~') && isPrefix(at(1)))
        return true;
    // The whole names must match in length as well: "one" is legal, "ONES" and "ZERO1" are not.
    // Only the net's name is upper-cased, so the stored texts must be in capitals.
    for (int whole : {s.iplStr, s.iphStr, s.oneStr, s.zeroStr}) {
        const std::string_view text = UserText(formatter, whole);
        bool same = text.size() == name.size();
        for (std::size_t i = 0; same && i < name.size(); ++i)
            same = at(i) == text[i];
        if (same)
            return true;
    }
    return false;
}

// The problem text must begin with the quote that closes the reference, as in "' is unconnected".
void ReportPin(Formatter& formatter, std::string_view problem) {
    SendMessage(formatter, {{"ERROR: Pin "},
                            Sym{symbols::kPinText},
                            {" on Reference '"},
                            Sym{symbols::kReference},
                            {problem}});
    SetExitType(formatter, "E");
}

// Writes the text of the current pin's net and adds its width to the column. A bad signal is
// reported first and then written like a good one, so the argument keeps its place in the line. A
// net type without a case writes nothing, though the caller has already put out the separator.
void WritePinEntry(Formatter& formatter, State& s) {
    switch (formatter.SymbolNumber(symbols::kNetType)) {
        case 'L':
        case 'P':
            if (!IsLegalSignal(formatter, s)) {
                if (!s.explained) {
                    s.explained = true;
                    for (std::string_view line : kRulesText)
                        SendMessage(formatter, {{line}});
                }
                SendMessage(formatter,
                            {{"ERROR: Illegal signal name '"}, Sym{symbols::kNetName}, {"'"}});
                SetExitType(formatter, "E");
            }
            s.column += formatter.SymbolLength(symbols::kNetName);
            formatter.WriteSymbol(kFirstOutputChannel, symbols::kNetName);
            break;
        // A power net is an error under any name, so the naming rules are not consulted: "PWR"
        // begins with a legal prefix and is still reported.
        case 'S':
            SendMessage(formatter,
                        {{"ERROR: Signal '"}, Sym{symbols::kNetName}, {"' is a power net"}});
            SetExitType(formatter, "E");
            s.column += formatter.SymbolLength(symbols::kNetName);
            formatter.WriteSymbol(kFirstOutputChannel, symbols::kNetName);
            break;
        case 'N':
            ReportPin(formatter, "' is connected to an unnamed net");
            // One for "?" and five for the padded counter.
            s.column += 6;
            WritePieces(formatter, kFirstOutputChannel, {{"?"}, Sym{symbols::kNetCounter}});
            break;
        case 'U':
            ReportPin(formatter, "' is unconnected");
            s.column += 2;
            formatter.WriteString(kFirstOutputChannel, "??");
            break;
        default:
            break;
    }
}

// Turns the part fields that begin with a bar into lines above the part's model line, in field
// order. WriteModelLine skips these same fields as parameters.
void WriteCommentLines(Formatter& formatter, const State& s) {
    for (int field = symbols::kFirstPartField; field <= symbols::kLastPartField; ++field) {
        if (formatter.SymbolLength(field) <= 0)
            continue;
        formatter.CopySymbol(field, s.fieldStr);
        if (formatter.SymbolChar(0, s.fieldStr) != '|')
            continue;
        const int length = formatter.SymbolLength(s.fieldStr);
        // A field of the bar alone is an empty comment line.
        if (length > 1) {
            // Drops the bar: "|first" has length 6, so five characters from position 1 give
            // "first".
            formatter.CutSymbol(1, length - 1, s.fieldStr, s.str);
        } else {
            formatter.SetSymbolText(s.str, "");
        }
        WriteLine(formatter, {Sym{s.str}});
    }
}

void WriteModelLine(Formatter& formatter, State& s) {
    formatter.CopySymbol(symbols::kPartValue, s.partNameStr);
    // Works on a copy, so the part value itself stays as it was. The tests show NAND2 coming out
    // as NAND.
    formatter.NormalizeName("MOD", s.partNameStr);
    WritePieces(formatter, kFirstOutputChannel, {Sym{s.partNameStr}, {"("}});
    s.column = formatter.SymbolLength(s.partNameStr) + 1;

    bool rom = false;
    // Holds for each normalized name that begins with ROM. Its first field then moves ahead of the
    // pins, unless it is empty, a comment or begins with a digit: "code.hex" gives
    // "ROM(code.hex;PA", while "16" stays a parameter after the pins.
    if (formatter.SymbolChar(0, s.partNameStr) == 'R' &&
        formatter.SymbolChar(1, s.partNameStr) == 'O' &&
        formatter.SymbolChar(2, s.partNameStr) == 'M') {
        formatter.CopySymbol(symbols::kFirstPartField, s.fieldStr);
        const int first = formatter.SymbolChar(0, s.fieldStr);
        if (formatter.SymbolLength(s.fieldStr) > 0 && first != '|' &&
            !(first >= '0' && first <= '9')) {
            rom = true;
            WritePieces(formatter, kFirstOutputChannel, {Sym{s.fieldStr}, {";"}});
            s.column += formatter.SymbolLength(s.fieldStr) + 1;
        }
    }

    bool firstPin = true;
    int previousType = 0;
    for (int more = formatter.IterateFirst(s.nodes); more; more = formatter.IterateNext(s.nodes)) {
        const int pinType = formatter.SymbolNumber(symbols::kPinType);
        // The separator depends only on the pin just before; nothing is sorted here. Pin types 0,
        // 0, 2, 0 give "PA,PB;PC;PD".
        if (!firstPin)
            formatter.WriteString(kFirstOutputChannel, pinType == previousType ? "," : ";");
        firstPin = false;
        previousType = pinType;
        // Comes after the separator, so a broken line ends in "," or ";". With "AND(" and names of
        // 11 characters the column is 4 + 6 * 11 = 70 after six names, which is not above 70, so
        // the seventh stays; at 81 the eighth goes to the next line.
        if (s.column > kWrapColumn) {
            s.column = kContinuationColumn;
            formatter.WriteNewLine(kFirstOutputChannel);
            formatter.WriteString(kFirstOutputChannel, kContinuation);
        }
        WritePinEntry(formatter, s);
    }

    // Model names beginning with L take no parameters, so their fields are left out.
    if (formatter.SymbolChar(0, s.partNameStr) != 'L') {
        bool firstParameter = true;
        // A ROM whose first field already stands before the pins starts at the second, or that
        // field would appear twice.
        for (int field = rom ? symbols::kFirstPartField + 1 : symbols::kFirstPartField;
             field <= symbols::kLastPartField; ++field) {
            const std::string_view value = formatter.SystemText(field);
            // The test for empty must come first, since value[0] needs a character.
            if (value.empty() || value[0] == '|')
                continue;
            WritePieces(formatter, kFirstOutputChannel, {firstParameter ? ";" : ",", value});
            firstParameter = false;
        }
    }
    formatter.WriteString(kFirstOutputChannel, ");");
    // The switch drops only the reference after ");". Lines from bar fields are written either
    // way.
    if (!s.suppressComments)
        formatter.WriteSymbol(kFirstOutputChannel, symbols::kReference);
    formatter.WriteNewLine(kFirstOutputChannel);
}

// Writes the whole file: model blocks first, then for each part its comment lines and its model
// line, then the closing "%", which appears even when there are no parts.
int FormatEnd(Formatter& formatter) {
    State& s = formatter.FormatState<State>();
    WritePipeTextBlocks(formatter, s.qsvModel, [&formatter] { return WriteBlockLines(formatter); });
    formatter.ResetPartCursor();
    // Each step selects the part that the value, field, reference and pin symbols refer to, so
    // both writers must run inside this loop.
    while (formatter.NextPart()) {
        WriteCommentLines(formatter, s);
        WriteModelLine(formatter, s);
    }
    WriteLine(formatter, {{"%"}});
    SendMessage(formatter, {{"Done"}});
    return 0;
}

}  // namespace
}  // namespace netfmt::netfd

// The format works part by part, so the hooks of the net pass stay empty and FormatEnd does all
// the writing.
const netfmt::FormatHooks netfmt::kFormatHooks = {
    .FormatInit = netfmt::netfd::FormatInit,
    .FormatBeforeNets = netfmt::EmptyHook,
    .FormatNetBegin = netfmt::EmptyHook,
    .FormatNode = netfmt::EmptyHook,
    .FormatNetEnd = netfmt::EmptyHook,
    .FormatEnd = netfmt::netfd::FormatEnd,
};

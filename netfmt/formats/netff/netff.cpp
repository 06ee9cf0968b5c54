// Tracewell board netlist: one outer list that opens with a braced comment (banner, title
// block, time-stamp note) and holds one record per part (time stamp, footprint, reference,
// value) with one line per pin giving its number and net. Names are held to 8 characters, pin
// numbers to 4, unless switch S is given.

#include <algorithm>
#include <array>
#include <string_view>
#include <tuple>

#include "netfmt_framework.h"
#include "pin_gaps.h"
#include "pin_number.h"
#include "system_symbol_ids.h"
#include "title_block.h"

extern "C" const char SwitchDeclaration[] = "NVSWITCHES /S Ignore length checks\n";
extern "C" const char VersionText[] = "VERSION=\"7.20  Mar 10 1998\"";

namespace netfmt::netff {
namespace {

constexpr std::string_view kNameChars =
    "~`!@#$%^&*_-+=[]|\\':;/><.0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int kNameWidth = 8;

// The characters of kNameChars, by byte.
constexpr std::array<bool, 256> kIsNameChar = [] {
    std::array<bool, 256> table{};
    for (char c : kNameChars)
        table[static_cast<unsigned char>(c)] = true;
    return table;
}();
constexpr int kPinWidth = 4;

struct State {
    int str = 0;
    int tStr = 0;
    int pinNumberStr = 0;
    int partNameStr = 0;
    int moduleNameStr = 0;
    int referenceStr = 0;
    int all = 0;
    int nodes = 0;
    bool ignoreLengths = false;
    int placeholders = 0;
};

// How a net is written, and why its name may not be.
struct NetTest {
    int letter = 0;
    bool illegalChars = false;
    bool tooLong = false;
};

int FormatInit(Formatter& formatter) {
    SendMessage(formatter, {{"Creating Netlist..."}});
    State& s = formatter.FormatState<State>();
    for (auto [id, name] :
         {std::pair{&s.str, "Str"}, std::pair{&s.tStr, "TStr"},
          std::pair{&s.pinNumberStr, "PinNumberStr"}, std::pair{&s.partNameStr, "PartNameStr"},
          std::pair{&s.moduleNameStr, "ModuleNameStr"}, std::pair{&s.referenceStr, "ReferenceStr"},
          std::pair{&s.all, "ALL"}, std::pair{&s.nodes, "NODES"}}) {
        *id = formatter.DeclareSymbol(name);
    }
    formatter.SetSymbolText(s.all, "ALL");
    formatter.SetSymbolText(s.nodes, "NODES");
    WriteLine(formatter, {{"( { Norvane/Tracewell Netlist Format"}});
    WriteTitleLines(formatter, "", s.str);
    WriteLine(formatter, {});
    WriteLine(formatter, {{"Time Stamp - }"}});
    formatter.SetLegalChars(kNameChars);
    formatter.SetNumberWidth(5);
    s.ignoreLengths = formatter.SwitchGiven("S");
    return 0;
}

NetTest TestNet(Formatter& formatter, const State& s) {
    NetTest test;
    test.letter = formatter.SymbolNumber(symbols::kNetType);
    // The name is looked at where it stands: LegalChars holds the name characters throughout.
    const std::string_view name = formatter.SystemText(symbols::kNetName);
    test.illegalChars = !std::all_of(name.begin(), name.end(), [](char c) {
        return kIsNameChar[static_cast<unsigned char>(c)];
    });
    test.tooLong = !s.ignoreLengths && name.size() > std::size_t{kNameWidth};
    if (test.illegalChars || test.tooLong)
        test.letter = 'N';
    return test;
}

void WarnNetName(Formatter& formatter, std::string_view problem) {
    SendMessage(formatter, {{"WARNING: Name "},
                            {problem},
                            {" '"},
                            Sym{symbols::kNetName},
                            {"', changed to X"},
                            Sym{symbols::kNetCounter}});
    SetExitType(formatter, "W");
}

int FormatNetBegin(Formatter& formatter) {
    const NetTest test = TestNet(formatter, formatter.FormatState<State>());
    if (test.illegalChars)
        WarnNetName(formatter, "contains illegal characters");
    if (test.tooLong)
        WarnNetName(formatter, "is too long");
    return 0;
}

// The length of a system symbol's text as a copy of it holds it: up to its first NUL.
int HeldLength(Formatter& formatter, int id) {
    const std::string_view text = formatter.SystemText(id);
    return static_cast<int>(text.substr(0, text.find('\0')).size());
}

// Cuts a name to `width` with a warning, unless switch S is given.
void HoldToWidth(Formatter& formatter, const State& s, int id, int width) {
    if (s.ignoreLengths || formatter.SymbolLength(id) <= width)
        return;
    formatter.CopySymbol(id, s.str);
    formatter.PadSymbol(id, width);
    SendMessage(formatter,
                {{"WARNING: Name is too long '"}, Sym{s.str}, {"', truncated to "}, Sym{id}});
    SetExitType(formatter, "W");
}

void WritePlaceholder(Formatter& formatter, State& s) {
    formatter.SetNumberWidth(1);
    formatter.WriteString(kFirstOutputChannel, "?");
    formatter.WriteNumber(kFirstOutputChannel, ++s.placeholders);
    formatter.SetNumberWidth(5);
}

void WritePinLines(Formatter& formatter, State& s) {
    long long previousPin = 0;
    for (int more = formatter.IterateFirst(s.nodes); more; more = formatter.IterateNext(s.nodes)) {
        // The pin text as a copy of it would hold it.
        const std::string_view pinText = formatter.SystemText(symbols::kPinText);
        const std::string_view held = pinText.substr(0, pinText.find('\0'));
        const long long pin = PinNumberOf(held);
        const long long gap = PinGapToFill(formatter, previousPin, pin, "WARNING: ");
        for (long long missing = previousPin + 1; missing <= previousPin + gap; ++missing) {
            formatter.SetNumberWidth(1);
            formatter.WriteString(kFirstOutputChannel, "  ( ");
            formatter.WriteNumber(kFirstOutputChannel, static_cast<int>(missing));
            formatter.WriteString(kFirstOutputChannel, " ");
            WritePlaceholder(formatter, s);
            WriteLine(formatter, {{" )"}});
        }
        previousPin = pin;

        const NetTest test = TestNet(formatter, s);
        // A pin text that fits is written where it stands, with the line's opening; one cut to
        // the width, with its warning, from PinNumberStr after the opening.
        std::string_view opening = "  ( ";
        Piece pinPiece = Sym{symbols::kPinText};
        if (!s.ignoreLengths && held.size() > std::size_t{kPinWidth}) {
            formatter.WriteString(kFirstOutputChannel, opening);
            formatter.CopySymbol(symbols::kPinText, s.pinNumberStr);
            HoldToWidth(formatter, s, s.pinNumberStr, kPinWidth);
            opening = {};
            pinPiece = Sym{s.pinNumberStr};
        }
        switch (test.letter) {
            case 'L':
            case 'P':
            case 'S':
                WriteLine(formatter, {opening, pinPiece, {" "}, Sym{symbols::kNetName}, {" )"}});
                break;
            case 'N':
                WriteLine(formatter,
                          {opening, pinPiece, {" X"}, Sym{symbols::kNetCounter}, {" )"}});
                break;
            case 'U':
                WritePieces(formatter, kFirstOutputChannel, {opening, pinPiece, {" "}});
                WritePlaceholder(formatter, s);
                WriteLine(formatter, {{" )"}});
                break;
            default:
                WriteLine(formatter, {opening, pinPiece, {"  )"}});
                break;
        }
    }
}

// The part's line: its time stamp, footprint, reference and value.
void WritePartLine(Formatter& formatter, State& s) {
    formatter.CopySymbol(symbols::kTimeStamp, s.tStr);
    formatter.UppercaseSymbol(s.tStr);
    if (s.ignoreLengths || (HeldLength(formatter, symbols::kFootprint) <= kNameWidth &&
                            HeldLength(formatter, symbols::kPartValue) <= kNameWidth &&
                            HeldLength(formatter, symbols::kReference) <= kNameWidth)) {
        // Nothing to cut and nothing to warn about: the texts are written where they stand.
        const int footprint = formatter.SymbolLength(symbols::kFootprint) > 0 ? symbols::kFootprint
                                                                              : symbols::kPartValue;
        WriteLine(formatter, {{" ( "},
                              Sym{s.tStr},
                              {" "},
                              Sym{footprint},
                              {" "},
                              Sym{symbols::kReference},
                              {" "},
                              Sym{symbols::kPartValue}});
        return;
    }
    WritePieces(formatter, kFirstOutputChannel, {{" ( "}, Sym{s.tStr}, {" "}});
    formatter.CopySymbol(symbols::kFootprint, s.moduleNameStr);
    formatter.CopySymbol(symbols::kPartValue, s.partNameStr);
    formatter.CopySymbol(symbols::kReference, s.referenceStr);
    for (int id : {s.moduleNameStr, s.partNameStr, s.referenceStr}) {
        HoldToWidth(formatter, s, id, kNameWidth);
    }
    const int footprint =
        formatter.SymbolLength(symbols::kFootprint) > 0 ? s.moduleNameStr : s.partNameStr;
    WriteLine(formatter, {Sym{footprint}, {" "}, Sym{s.referenceStr}, {" "}, Sym{s.partNameStr}});
}

int FormatEnd(Formatter& formatter) {
    State& s = formatter.FormatState<State>();
    s.placeholders = 0;
    for (int more = formatter.IterateFirst(s.all); more; more = formatter.IterateNext(s.all)) {
        WritePartLine(formatter, s);
        WritePinLines(formatter, s);
        WriteLine(formatter, {{" )"}});
    }
    WriteLine(formatter, {{")"}});
    SendMessage(formatter, {{"Done"}});
    return 0;
}

}  // namespace
}  // namespace netfmt::netff

const netfmt::FormatHooks netfmt::kFormatHooks = {
    .FormatInit = netfmt::netff::FormatInit,
    .FormatBeforeNets = netfmt::EmptyHook,
    .FormatNetBegin = netfmt::netff::FormatNetBegin,
    .FormatNode = netfmt::EmptyHook,
    .FormatNetEnd = netfmt::EmptyHook,
    .FormatEnd = netfmt::netff::FormatEnd,
};

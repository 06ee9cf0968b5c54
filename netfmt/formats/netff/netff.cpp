// Tracewell board netlist: one outer list that opens with a braced comment (banner, title
// block, time-stamp note) and holds one record per part (time stamp, footprint, reference,
// value) with one line per pin giving its number and net. Names are held to 8 characters, pin
// numbers to 4, unless switch S is given.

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
constexpr int kPinWidth = 4;

struct State {
    int str = 0;
    int tStr = 0;
    int pinNumberStr = 0;
    int signalNameStr = 0;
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
          std::pair{&s.pinNumberStr, "PinNumberStr"}, std::pair{&s.signalNameStr, "SignalNameStr"},
          std::pair{&s.partNameStr, "PartNameStr"}, std::pair{&s.moduleNameStr, "ModuleNameStr"},
          std::pair{&s.referenceStr, "ReferenceStr"}, std::pair{&s.all, "ALL"},
          std::pair{&s.nodes, "NODES"}}) {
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
    formatter.CopySymbol(symbols::kNetName, s.signalNameStr);
    test.illegalChars = !formatter.HasOnlyLegalChars(s.signalNameStr);
    test.tooLong = !s.ignoreLengths && formatter.SymbolLength(s.signalNameStr) > kNameWidth;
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
        // PinNumberStr holds the pin text from here on.
        const long long pin = ParsePinNumber(formatter, s.pinNumberStr);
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
        formatter.WriteString(kFirstOutputChannel, "  ( ");
        HoldToWidth(formatter, s, s.pinNumberStr, kPinWidth);
        switch (test.letter) {
            case 'L':
            case 'P':
            case 'S':
                WriteLine(formatter, {Sym{s.pinNumberStr}, {" "}, Sym{symbols::kNetName}, {" )"}});
                break;
            case 'N':
                WriteLine(formatter,
                          {Sym{s.pinNumberStr}, {" X"}, Sym{symbols::kNetCounter}, {" )"}});
                break;
            case 'U':
                WritePieces(formatter, kFirstOutputChannel, {Sym{s.pinNumberStr}, {" "}});
                WritePlaceholder(formatter, s);
                WriteLine(formatter, {{" )"}});
                break;
            default:
                WriteLine(formatter, {Sym{s.pinNumberStr}, {"  )"}});
                break;
        }
    }
}

int FormatEnd(Formatter& formatter) {
    State& s = formatter.FormatState<State>();
    s.placeholders = 0;
    for (int more = formatter.IterateFirst(s.all); more; more = formatter.IterateNext(s.all)) {
        formatter.WriteString(kFirstOutputChannel, " ( ");
        formatter.CopySymbol(symbols::kTimeStamp, s.tStr);
        formatter.UppercaseSymbol(s.tStr);
        WritePieces(formatter, kFirstOutputChannel, {Sym{s.tStr}, {" "}});
        formatter.CopySymbol(symbols::kFootprint, s.moduleNameStr);
        formatter.CopySymbol(symbols::kPartValue, s.partNameStr);
        formatter.CopySymbol(symbols::kReference, s.referenceStr);
        for (int id : {s.moduleNameStr, s.partNameStr, s.referenceStr}) {
            HoldToWidth(formatter, s, id, kNameWidth);
        }
        const int footprint =
            formatter.SymbolLength(symbols::kFootprint) > 0 ? s.moduleNameStr : s.partNameStr;
        WriteLine(formatter,
                  {Sym{footprint}, {" "}, Sym{s.referenceStr}, {" "}, Sym{s.partNameStr}});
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

// Wire-list report: a title block, a component list, and per net a heading line followed by
// one column-aligned line per node.

#include "net_output_name.h"
#include "netfmt_framework.h"
#include "pads_net_hooks.h"
#include "system_symbol_ids.h"
#include "title_block.h"
#include "wire_list_end.h"

extern "C" const char SwitchDeclaration[] =
    "NVSWITCHES /P Do not output pin numbers for Grid Array parts\n /N Sort nets by net name\n";
extern "C" const char VersionText[] = "VERSION=\"7.20  Mar 10 1998\"";

namespace netfmt::netfi {
namespace {

// Pin type names by pin type, in table slots 0 to 7.
constexpr std::string_view kPinTypeNames[] = {
    "Input          ", "BiDirectional  ", "Output         ", "Open Collector ",
    "Passive        ", "Hi-Z           ", "Open Emitter   ", "Power          ",
};

// The table slots that FormatInit sets; a pin type outside them (negative, or above 7) writes
// nothing, as the empty slots and the slots that are none.
std::string_view PinTypeName(int pinType) {
    return pinType >= 0 && pinType < 8 ? kPinTypeNames[pinType] : std::string_view{};
}

constexpr int kPartValueWidth = 29;
constexpr int kReferenceWidth = 9;
constexpr int kPinTextWidth = 7;
constexpr int kPinNameWidth = 15;

constexpr std::string_view kNameTooLong = "WARNING: Name is too long '";
constexpr std::string_view kReferenceTooLong = "WARNING: Reference is too long '";

struct WireList {
    int referenceStr = 0;
    int partNameStr = 0;
    int pinNumberStr = 0;
    int pinNameStr = 0;
    int str = 0;
    bool blankLetterPins = false;  // switch P: pin texts with other than digits are left out
};

// Copies `source` into `target` filled or cut to `width`. With a `warning`, a longer text is
// reported as cut and the run ends with warnings.
void FitToColumn(Formatter& formatter, int source, int target, int width,
                 std::string_view warning = {}) {
    formatter.CopySymbol(source, target);
    formatter.PadSymbol(target, width);
    if (warning.empty() || formatter.SymbolLength(source) <= width)
        return;
    SendMessage(formatter, {warning, Sym{source}, "', truncated to ", Sym{target}});
    SetExitType(formatter, "W");
}

int FormatInit(Formatter& formatter) {
    SendMessage(formatter, {"Initialize"});
    WireList& w = formatter.FormatState<WireList>();
    w.referenceStr = formatter.DeclareSymbol("ReferenceStr");
    w.partNameStr = formatter.DeclareSymbol("PartNameStr");
    w.pinNumberStr = formatter.DeclareSymbol("PinNumberStr");
    w.pinNameStr = formatter.DeclareSymbol("PinNameStr");
    for (int slot = 0; slot < 8; ++slot)
        formatter.SetTableText(slot, kPinTypeNames[slot]);
    formatter.SetLegalChars("0123456789");
    formatter.SetNumberWidth(5);
    w.str = formatter.DeclareSymbol("Str");

    WriteLine(formatter, {"Wire List"});
    WriteLine(formatter, {});
    WriteTitleLines(formatter, "", w.str);
    WriteLine(formatter, {});

    w.blankLetterPins = formatter.SwitchGiven("P") == 1;
    if (formatter.SwitchGiven("N") == 1)
        formatter.SortNetsByName();
    return 0;
}

int FormatBeforeNets(Formatter& formatter) {
    const WireList& w = formatter.FormatState<WireList>();
    WriteLine(formatter, {"<<< Component List >>>"});
    while (formatter.NextPart() == 1) {
        const int footprint = formatter.SymbolLength(symbols::kFootprint) > 0 ? symbols::kFootprint
                                                                              : symbols::kPartValue;
        // A part whose texts fit their columns has no warning: its line goes in one piece.
        if (formatter.SymbolLength(symbols::kPartValue) <= kPartValueWidth &&
            formatter.SymbolLength(symbols::kReference) <= kReferenceWidth) {
            WriteLine(formatter,
                      {Padded{symbols::kPartValue, kPartValueWidth}, " ",
                       Padded{symbols::kReference, kReferenceWidth}, " ", Sym{footprint}});
            continue;
        }
        FitToColumn(formatter, symbols::kPartValue, w.partNameStr, kPartValueWidth, kNameTooLong);
        FitToColumn(formatter, symbols::kReference, w.referenceStr, kReferenceWidth,
                    kReferenceTooLong);
        WriteLine(formatter, {Sym{w.partNameStr}, " ", Sym{w.referenceStr}, " ", Sym{footprint}});
    }
    WriteLine(formatter, {});
    WriteLine(formatter, {"<<< Wire List >>>"});
    WriteLine(formatter, {});
    WriteLine(formatter,
              {"  NODE  REFERENCE    PIN #   PIN NAME  ", "         PIN TYPE       PART VALUE"});
    WriteLine(formatter, {});
    return 0;
}

int FormatNetBegin(Formatter& formatter) {
    WritePieces(formatter, kFirstOutputChannel, {"[", Sym{symbols::kNetCounter}, "] "});
    WriteNetOutputName(formatter, kFirstOutputChannel, formatter.SymbolNumber(symbols::kNetType));
    formatter.WriteNewLine(kFirstOutputChannel);
    return 0;
}

int FormatNode(Formatter& formatter) {
    const WireList& w = formatter.FormatState<WireList>();
    const int pinType = formatter.SymbolNumber(symbols::kPinType);
    // A node whose texts fit their columns has no warning: its line goes in one piece, and the
    // work symbols, which nothing else reads, are left as they are.
    if (!w.blankLetterPins && formatter.SymbolLength(symbols::kPinText) <= kPinTextWidth &&
        formatter.SymbolLength(symbols::kPinName) <= kPinNameWidth) {
        WriteLine(formatter, {"        ", Padded{symbols::kReference, kReferenceWidth}, "       ",
                              Padded{symbols::kPinText, kPinTextWidth}, " ",
                              Padded{symbols::kPinName, kPinNameWidth}, " ", PinTypeName(pinType),
                              Sym{symbols::kPartValue}});
        return 0;
    }

    FitToColumn(formatter, symbols::kReference, w.referenceStr, kReferenceWidth);
    WritePieces(formatter, kFirstOutputChannel, {"        ", Sym{w.referenceStr}, "       "});

    formatter.CopySymbol(symbols::kPinText, w.pinNumberStr);
    if (w.blankLetterPins && formatter.HasOnlyLegalChars(w.pinNumberStr) != 1) {
        formatter.WriteString(kFirstOutputChannel, "        ");
    } else {
        FitToColumn(formatter, symbols::kPinText, w.pinNumberStr, kPinTextWidth, kNameTooLong);
        WritePieces(formatter, kFirstOutputChannel, {Sym{w.pinNumberStr}, " "});
    }

    FitToColumn(formatter, symbols::kPinName, w.pinNameStr, kPinNameWidth, kNameTooLong);
    WritePieces(formatter, kFirstOutputChannel, {Sym{w.pinNameStr}, " "});
    WriteLine(formatter, {PinTypeName(pinType), Sym{symbols::kPartValue}});
    return 0;
}

}  // namespace
}  // namespace netfmt::netfi

const netfmt::FormatHooks netfmt::kFormatHooks = {
    .FormatInit = netfmt::netfi::FormatInit,
    .FormatBeforeNets = netfmt::netfi::FormatBeforeNets,
    .FormatNetBegin = netfmt::netfi::FormatNetBegin,
    .FormatNode = netfmt::netfi::FormatNode,
    .FormatNetEnd = netfmt::netfa::FormatNetEnd,
    .FormatEnd = netfmt::wire_list::FormatEnd,
};

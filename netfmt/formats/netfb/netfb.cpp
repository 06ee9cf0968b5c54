// Bar-prefixed part netlist: a title block, the design's PLD blocks, one entry per part with the
// net on each pin, and the design's VECTORS blocks, every line beginning with a bar.

#include <string>
#include <string_view>

#include "block_lines.h"
#include "netfmt_framework.h"
#include "part_entry.h"
#include "system_symbol_ids.h"
#include "title_block.h"

// Turns a design into a part list in which the nets appear by pin position. FormatInit declares
// the work symbols and writes the title block, FormatNetBegin checks net names as the nets arrive,
// and FormatEnd writes the rest by iterating over the stored design. The three share one Symbols
// record held by the formatter, so FormatInit has to run first: until then the ids are zero. The
// work symbols are scratch space that later steps overwrite, which makes the order of the calls
// inside a part entry matter.
extern "C" const char SwitchDeclaration[] = "NVSWITCHES ";
extern "C" const char VersionText[] = "VERSION=\"7.20  Mar 10 1998\"";

namespace netfmt::netfb {
namespace {

constexpr std::string_view kNameChars =
    "_0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kDigits = "0123456789";

// Holds symbol ids, not texts: the formatter keeps the texts. The str symbol is reused for title
// lines, the net name under check and the part name, so nothing may expect it to survive another
// step.
struct Symbols {
    int str = 0;
    int padStr = 0;
    int tempNameString = 0;
    int padTypeStr = 0;
    int padNumStr = 0;
    int tempPadTypeStr = 0;
    int userSymbolPipeLine = 0;
    int pld = 0;
    int vectors = 0;
    int all = 0;
    int nodes = 0;
};

int FormatInit(Formatter& formatter) {
    Symbols& s = formatter.FormatState<Symbols>();
    s.str = formatter.DeclareSymbol("Str");
    s.padStr = formatter.DeclareSymbol("PadStr");
    s.tempNameString = formatter.DeclareSymbol("TempNameString");
    s.padTypeStr = formatter.DeclareSymbol("PadTypeStr");
    s.padNumStr = formatter.DeclareSymbol("PadNumStr");
    s.tempPadTypeStr = formatter.DeclareSymbol("TempPadTypeStr");
    s.userSymbolPipeLine = formatter.DeclareSymbol("UserSymbolPipeLine");
    s.pld = formatter.DeclareSymbol("PLD");
    s.vectors = formatter.DeclareSymbol("VECTORS");
    s.all = formatter.DeclareSymbol("ALL");
    s.nodes = formatter.DeclareSymbol("NODES");
    // These texts are working values: "PAD" is the word searched for in part names, and the others
    // are handed to the block writers and iterators through their ids.
    formatter.SetSymbolText(s.padStr, "PAD");
    formatter.SetSymbolText(s.pld, "PLD");
    formatter.SetSymbolText(s.vectors, "VECTORS");
    formatter.SetSymbolText(s.all, "ALL");
    formatter.SetSymbolText(s.nodes, "NODES");

    SendMessage(formatter, {{"Creating Netlist..."}});
    // Must be set before the first net arrives, because FormatNetBegin tests names against this
    // set.
    formatter.SetLegalChars(kNameChars);
    formatter.SetNumberWidth(5);

    WriteTitleLines(formatter, "|| ", s.str);
    WriteLine(formatter, {{"|| "}});
    return 0;
}

int FormatNetBegin(Formatter& formatter) {
    const Symbols& s = formatter.FormatState<Symbols>();
    formatter.CopySymbol(symbols::kNetName, s.str);
    // A name that is just "-" passes although the minus is not in kNameChars. A name such as A-B
    // is warned about but still written unchanged.
    if (!formatter.HasOnlyLegalChars(s.str) && UserText(formatter, s.str) != "-") {
        SendMessage(
            formatter,
            {{"WARNING: Name contains illegal characters '"}, Sym{symbols::kNetName}, {"'"}});
        SetExitType(formatter, "W");
    }
    return 0;
}

// Splits TempNameString at its first "PAD" into PadTypeStr and PadNumStr; true when found.
bool SplitAtPad(Formatter& formatter, const Symbols& s) {
    // Cleared first, so a failed split leaves both pieces empty rather than holding those of an
    // earlier name.
    formatter.SetSymbolText(s.padTypeStr, "");
    formatter.SetSymbolText(s.padNumStr, "");
    // An own copy, so the pieces cut from it below do not depend on symbol storage while symbols
    // are being set.
    const std::string name{UserText(formatter, s.tempNameString)};
    const std::string_view pad = UserText(formatter, s.padStr);
    const std::string::size_type at = name.find(pad);
    if (at == std::string::npos)
        return false;
    // For APADBPADC the match is at 1: the type is "A" and the number starts at 1 + 3, giving
    // "BPADC".
    formatter.SetSymbolText(s.padTypeStr, std::string_view{name}.substr(0, at));
    formatter.SetSymbolText(s.padNumStr, std::string_view{name}.substr(at + pad.size()));
    return true;
}

// A pad part takes its pad type from the component name or the value, whichever holds "PAD".
bool IsPadPart(Formatter& formatter, const Symbols& s) {
    // Most parts have "PAD" in neither name: the work symbols, read only for a pad part, are
    // then left as they are.
    const std::string_view pad = UserText(formatter, s.padStr);
    if (formatter.SystemText(symbols::kComponentName).find(pad) == std::string_view::npos &&
        formatter.SystemText(symbols::kPartValue).find(pad) == std::string_view::npos) {
        return false;
    }
    formatter.CopySymbol(symbols::kComponentName, s.tempNameString);
    const bool componentIsPad = SplitAtPad(formatter, s);
    // Saved now because the second SplitAtPad call clears PadTypeStr.
    formatter.SetSymbolText(
        s.tempPadTypeStr, componentIsPad ? UserText(formatter, s.padTypeStr) : std::string_view{});
    formatter.CopySymbol(symbols::kPartValue, s.tempNameString);
    // The value takes precedence: component SMDPAD with value PAD62 gives an empty type and number
    // 62, not type SMD.
    if (SplitAtPad(formatter, s))
        return true;
    // A component named just PAD yields an empty type, so with value 50 the part is written as a
    // plain part, _50.
    if (formatter.SymbolLength(s.tempPadTypeStr) == 0)
        return false;
    // Only the component held "PAD", so its type is restored and the whole value serves as the
    // number: SMDPAD with 50 gives "SMD" and "50".
    formatter.CopySymbol(s.tempPadTypeStr, s.padTypeStr);
    formatter.CopySymbol(symbols::kPartValue, s.padNumStr);
    return true;
}

void WritePartEntry(Formatter& formatter, const Symbols& s) {
    const bool pad = IsPadPart(formatter, s);
    if (pad) {
        formatter.SetSymbolText(s.str, "PAD");
    } else {
        formatter.CopySymbol(symbols::kPartValue, s.str);
    }
    formatter.WriteString(kFirstOutputChannel, "|   ");
    const int first = formatter.SymbolChar(0, s.str);
    // A leading digit gets an underscore in front, so 74XX is written as _74XX.
    if (first >= '0' && first <= '9')
        formatter.WriteString(kFirstOutputChannel, "_");
    WritePieces(formatter, kFirstOutputChannel, {Sym{s.str}, {" ("}});
    // The callback writes the net name unaltered and returns the length written.
    WritePinEntries(formatter, {.nodes = s.nodes}, "WARNING: ", [&formatter] {
        formatter.WriteSymbol(kFirstOutputChannel, symbols::kNetName);
        return formatter.SymbolLength(symbols::kNetName);
    });
    if (pad) {
        WritePieces(formatter, kFirstOutputChannel, {{",\""}, Sym{s.padTypeStr}, {"\""}});
        // The type is quoted even when empty, but an empty number is left out together with its
        // comma: XPPAD gives only "XP".
        if (formatter.SymbolLength(s.padNumStr) > 0) {
            WritePieces(formatter, kFirstOutputChannel, {{",\""}, Sym{s.padNumStr}, {"\""}});
        }
    }
    WriteLine(formatter, {{")  | "}, Sym{symbols::kReference}});
}

int FormatEnd(Formatter& formatter) {
    const Symbols& s = formatter.FormatState<Symbols>();
    // Replaces the name characters, which is possible only here because no further net name is
    // checked after this point.
    formatter.SetLegalChars(kDigits);
    // Block lines already carry their bar, so they go out without a prefix.
    const auto writeRawBlock = [&formatter, &s] {
        return WriteRawBlockLines(formatter, s.userSymbolPipeLine);
    };
    WritePipeTextBlocks(formatter, s.pld, writeRawBlock);
    WriteLine(formatter, {{"|"}});
    WriteLine(formatter, {{"|  Netlist:"}});
    WriteLine(formatter, {{"|  {"}});
    for (int more = formatter.IterateFirst(s.all); more; more = formatter.IterateNext(s.all)) {
        WritePartEntry(formatter, s);
    }
    WriteLine(formatter, {{"|  }"}});
    // The heading is a callback so that a design without a VECTORS block ends at the closing
    // brace.
    WritePipeTextBlocks(formatter, s.vectors, writeRawBlock, [&formatter] {
        WriteLine(formatter, {{"|"}});
        WriteLine(formatter, {{"|Vectors:"}});
    });
    SendMessage(formatter, {{"Done"}});
    return 0;
}

}  // namespace
}  // namespace netfmt::netfb

const netfmt::FormatHooks netfmt::kFormatHooks = {
    .FormatInit = netfmt::netfb::FormatInit,
    .FormatBeforeNets = netfmt::EmptyHook,
    .FormatNetBegin = netfmt::netfb::FormatNetBegin,
    .FormatNode = netfmt::EmptyHook,
    .FormatNetEnd = netfmt::EmptyHook,
    .FormatEnd = netfmt::netfb::FormatEnd,
};

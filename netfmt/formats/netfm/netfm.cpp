// Two-file dot-record netlist: a connection file (the first output) with a ".REM" line per net
// and its reference-pin pairs, and a component file (the second output) with a ".REM" line per
// part and its reference and footprint.

#include "net_output_name.h"
#include "netfmt_framework.h"
#include "pads_net_hooks.h"
#include "system_symbol_ids.h"
#include "title_block.h"

// "/2" is no user switch: it makes the entry require and open the second output file.
extern "C" const char SwitchDeclaration[] = "NVSWITCHES /2\n ";
extern "C" const char VersionText[] = "VERSION=\"7.20  Mar 10 1998\"";

namespace netfmt::netfm {
namespace {

constexpr int kConnections = kFirstOutputChannel;
constexpr int kComponents = kSecondOutputChannel;
constexpr int kReferenceWidth = 4;
constexpr int kPairsPerLine = 8;

struct DotRecord {
    int prevRefStr = 0;
    int prevNumStr = 0;
    int str = 0;
    int nodesOnLine = 0;
};

void WriteLineTo(Formatter& formatter, int channel, std::initializer_list<Piece> pieces) {
    WritePieces(formatter, channel, pieces);
    formatter.WriteNewLine(channel);
}

// ".PCB" and the ".REM " title lines that both files begin with, then the file's own two lines
// and an empty line.
void WriteFileHead(Formatter& formatter, int channel, std::string_view kind,
                   std::string_view code) {
    WriteLineTo(formatter, channel, {".PCB"});
    WriteTitleLines(formatter, ".REM ", formatter.FormatState<DotRecord>().str, channel);
    WriteLineTo(formatter, channel, {kind});
    WriteLineTo(formatter, channel, {code});
    WriteLineTo(formatter, channel, {});
}

int FormatInit(Formatter& formatter) {
    SendMessage(formatter, {"Creating Netlist..."});
    DotRecord& d = formatter.FormatState<DotRecord>();
    formatter.SetNumberWidth(5);
    d.prevRefStr = formatter.DeclareSymbol("PrevRefStr");
    d.prevNumStr = formatter.DeclareSymbol("PrevNumStr");
    d.str = formatter.DeclareSymbol("Str");
    WriteFileHead(formatter, kConnections, ".CON", ".COD 2");
    WriteFileHead(formatter, kComponents, ".COM", ".REF");
    return 0;
}

int FormatBeforeNets(Formatter& formatter) {
    while (formatter.NextPart() == 1) {
        WriteLineTo(formatter, kComponents, {".REM ", Sym{symbols::kPartValue}});
        // A short reference fills its column; a longer one stands whole.
        const Piece reference =
            formatter.SymbolLength(symbols::kReference) <= kReferenceWidth
                ? Piece(Padded{.id = symbols::kReference, .width = kReferenceWidth})
                : Piece(Sym{symbols::kReference});
        // The footprint is made once; it stays where it is made until the next one.
        const std::string_view footprint = formatter.SystemText(symbols::kFootprint);
        WriteLineTo(formatter, kComponents,
                    {reference, " ",
                     footprint.empty() ? Piece(Sym{symbols::kPartValue}) : Piece(footprint)});
    }
    WriteLineTo(formatter, kComponents, {".EOD"});
    return 0;
}

int FormatNetBegin(Formatter& formatter) {
    formatter.FormatState<DotRecord>().nodesOnLine = 0;
    formatter.WriteString(kConnections, ".REM ");
    WriteNetOutputName(formatter, kConnections, formatter.SymbolNumber(symbols::kNetType));
    formatter.WriteNewLine(kConnections);
    return 0;
}

// Eight pairs to a line, each followed by a blank; a new line begins with the last pair of the
// line before it.
int FormatNode(Formatter& formatter) {
    DotRecord& d = formatter.FormatState<DotRecord>();
    if (d.nodesOnLine == kPairsPerLine) {
        formatter.WriteNewLine(kConnections);
        WritePieces(formatter, kConnections, {Sym{d.prevRefStr}, " ", Sym{d.prevNumStr}, " "});
        d.nodesOnLine = 0;
    }
    WritePieces(formatter, kConnections,
                {Sym{symbols::kReference}, " ", Sym{symbols::kPinText}, " "});
    // The line's last pair begins the next line, if the net goes on: only it is kept.
    if (++d.nodesOnLine == kPairsPerLine) {
        formatter.CopySymbol(symbols::kReference, d.prevRefStr);
        formatter.CopySymbol(symbols::kPinText, d.prevNumStr);
    }
    return 0;
}

int FormatEnd(Formatter& formatter) {
    WriteLineTo(formatter, kConnections, {".EOD"});
    SendMessage(formatter, {"Done"});
    return 0;
}

}  // namespace
}  // namespace netfmt::netfm

const netfmt::FormatHooks netfmt::kFormatHooks = {
    .FormatInit = netfmt::netfm::FormatInit,
    .FormatBeforeNets = netfmt::netfm::FormatBeforeNets,
    .FormatNetBegin = netfmt::netfm::FormatNetBegin,
    .FormatNode = netfmt::netfm::FormatNode,
    .FormatNetEnd = netfmt::netfa::FormatNetEnd,
    .FormatEnd = netfmt::netfm::FormatEnd,
};

/*
 * Each node of the current part becomes one comma-separated entry whose text depends on the type
 * of the node's net. PinNumberOf reads the pin's number and PinGapToFill says how many
 * placeholders go in front of it, so the nodes are expected in rising pin order. A running length
 * decides when to break the line, and a flag keeps the commas right across placeholders, entries
 * and breaks.
 */
#include "part_entry.h"

#include "pin_gaps.h"
#include "pin_number.h"
#include "system_symbol_ids.h"

namespace netfmt {
namespace {

constexpr int kLineWidth = 55;
constexpr char kContinuation[] = "|          ";

}  // namespace

void WritePinEntries(Formatter& formatter, const PinEntrySymbols& symbols,
                     std::string_view warningPrefix, const std::function<int()>& writePortName) {
    long long previousPin = 0;
    int count = 0;
    bool firstEntry = true;
    for (int more = formatter.IterateFirst(symbols.nodes); more;
         more = formatter.IterateNext(symbols.nodes)) {
        const long long pin = PinNumberOf(formatter.SystemText(symbols::kPinText));
        // The call sits in the loop's initializer, so a pin draws on the run's share, and may
        // warn, just once. With previousPin 1 and pin 4 it gives 2, written as ",-,-".
        for (long long missing = PinGapToFill(formatter, previousPin, pin, warningPrefix);
             missing > 0; --missing) {
            formatter.WriteString(kFirstOutputChannel, firstEntry ? "-" : ",-");
            firstEntry = false;
        }
        previousPin = pin;
        // The comma closes the old line, so firstEntry is set again to keep the next entry from
        // starting with another one.
        if (count > kLineWidth) {
            formatter.WriteString(kFirstOutputChannel, ",");
            formatter.WriteNewLine(kFirstOutputChannel);
            formatter.WriteString(kFirstOutputChannel, kContinuation);
            count = 0;
            firstEntry = true;
        }
        const std::string_view separator = firstEntry ? "" : ",";
        switch (formatter.SymbolNumber(symbols::kNetType)) {
            case 'L':
                WritePieces(formatter, kFirstOutputChannel, {separator, Sym{symbols::kNetName}});
                break;
            case 'P':
                formatter.WriteString(kFirstOutputChannel, separator);
                count += writePortName() + 1;
                break;
            case 'S':
                WritePieces(formatter, kFirstOutputChannel, {separator, Sym{symbols::kNetName}});
                count += formatter.SymbolLength(symbols::kNetName) + 1;
                break;
            case 'N':
                WritePieces(formatter, kFirstOutputChannel,
                            {separator, "X", Sym{symbols::kNetCounter}});
                // Counted as a flat 7, whatever the number of digits in the counter.
                count += 7;
                break;
            case 'U':
                WritePieces(formatter, kFirstOutputChannel, {separator, "-"});
                count += 2;
                break;
            default:
                formatter.WriteString(kFirstOutputChannel, separator);
                break;
        }
        firstEntry = false;
    }
}

}  // namespace netfmt

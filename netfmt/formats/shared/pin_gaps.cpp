/*
 * Computes the gap before a pin, then refuses it if the pin number is too high or the run's shared
 * allowance would be exceeded. A granted gap is added to a total kept in the formatter's state, so
 * earlier parts reduce what later ones can fill. A refusal leaves that total alone.
 */
#include "pin_gaps.h"

#include <string>

#include "system_symbol_ids.h"

namespace netfmt {
namespace {

// The missing pin numbers filled so far in this run.
struct FilledPinGaps {
    long long filled = 0;
};

void WarnGapNotFilled(Formatter& formatter, std::string_view warningPrefix,
                      std::string_view reason) {
    SendMessage(formatter, {{warningPrefix},
                            {"Pin numbers missing before "},
                            Sym{symbols::kReference},
                            {" pin "},
                            Sym{symbols::kPinText},
                            {" are not filled ("},
                            {reason},
                            {")"}});
    if (UserText(formatter, kExitType).substr(0, 1) != "E")
        SetExitType(formatter, "W");
}

}  // namespace

long long PinGapToFill(Formatter& formatter, long long previousPin, long long pin,
                       std::string_view warningPrefix) {
    const long long gap = pin - previousPin - 1;
    // A repeated pin gives -1 and a lower one less still, so neither asks for placeholders.
    if (gap <= 0)
        return 0;
    if (pin > kHighestFilledPinNumber) {
        WarnGapNotFilled(formatter, warningPrefix,
                         "above " + std::to_string(kHighestFilledPinNumber));
        return 0;
    }
    FilledPinGaps& run = formatter.FormatState<FilledPinGaps>();
    // A gap is filled whole or not at all: with 2 pins read the limit is 200, so after 150 a gap
    // of 60 is refused, but a later one of 50 still fits.
    if (run.filled + gap > kFilledPinsPerPinRead * formatter.PinCount()) {
        WarnGapNotFilled(formatter, warningPrefix,
                         "over " + std::to_string(kFilledPinsPerPinRead) + " per pin read");
        return 0;
    }
    run.filled += gap;
    return gap;
}

}  // namespace netfmt

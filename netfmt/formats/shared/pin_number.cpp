#include "pin_number.h"

#include "system_symbol_ids.h"

namespace netfmt {

int ParsePinNumber(Formatter& formatter, int pinNumberStr) {
    formatter.CopySymbol(symbols::kPinText, pinNumberStr);
    if (!formatter.HasOnlyLegalChars(pinNumberStr))
        return 0;
    // Long digit runs wrap as the 32-bit original did, instead of overflowing.
    unsigned value = 0;
    const int length = formatter.SymbolLength(pinNumberStr);
    for (int position = 0; position < length; ++position) {
        value =
            value * 10u + static_cast<unsigned>(formatter.SymbolChar(position, pinNumberStr) - '0');
    }
    return static_cast<int>(value);
}

}  // namespace netfmt

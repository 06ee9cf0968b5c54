#pragma once
// Pin numbers as the part-entry formats count them.

#include "netfmt_framework.h"

namespace netfmt {

// The decimal value of a pin text, up to its first NUL, when every character is a digit, else 0;
// an empty text gives 0.
int PinNumberOf(std::string_view pinText);

// The number of the current node's pin, as PinNumberOf gives it. `pinNumberStr` is the format's
// work symbol, left holding the pin text.
int ParsePinNumber(Formatter& formatter, int pinNumberStr);

}  // namespace netfmt

#pragma once
// Pin numbers as the part-entry formats count them.

#include "netfmt_framework.h"

namespace netfmt {

// The number of the current node's pin: the decimal value of its pin text when every character
// is a digit, else 0; an empty text gives 0. `pinNumberStr` is the format's work symbol, left
// holding the pin text.
int ParsePinNumber(Formatter& formatter, int pinNumberStr);

}  // namespace netfmt

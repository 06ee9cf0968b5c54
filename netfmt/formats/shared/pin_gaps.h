#pragma once
// The gaps in a part's pin numbering that the part-entry formats fill with one placeholder per
// missing number, held in proportion to the netlist: a pin number from the netlist can be as
// large as 2147483647.

#include <string_view>

#include "netfmt_framework.h"

namespace netfmt {

// No gap is filled up to a pin number above this, far above the pin count of any real part.
inline constexpr long long kHighestFilledPinNumber = 100000;
// A run fills at most this many missing pin numbers for each pin it read (the "Pins" of the
// count line), over all its parts together.
inline constexpr long long kFilledPinsPerPinRead = 100;

// How many missing pin numbers to fill before the current node's pin, numbered `pin`, when the
// part's previous pin was numbered `previousPin`: the whole gap, or 0 when there is none or it
// is not filled. A gap up to a pin numbered above kHighestFilledPinNumber, or one larger than
// what is left of the run's share, is not filled: a warning that begins with `warningPrefix`
// names the part and the pin, and ExitType becomes "W" unless it already says "E".
long long PinGapToFill(Formatter& formatter, long long previousPin, long long pin,
                       std::string_view warningPrefix);

}  // namespace netfmt

#pragma once
// The pin entries of a part entry in the bar-prefixed netlists: one entry per pin in pin order,
// "-" for every missing pin number (within the limits of pin_gaps.h) and for an unconnected pin,
// wrapped after 55 counted characters.

#include <functional>
#include <string_view>

#include "netfmt_framework.h"

namespace netfmt {

struct PinEntrySymbols {
    int nodes;  // user symbol holding "NODES", the pin iteration
};

// Writes the entries of the current part's pins, separated by ",". A port net (type "P") is
// written by `writePortName`, which returns the length it wrote. A gap that is not filled
// (pin_gaps.h) is warned about with `warningPrefix`.
void WritePinEntries(Formatter& formatter, const PinEntrySymbols& symbols,
                     std::string_view warningPrefix, const std::function<int()>& writePortName);

}  // namespace netfmt

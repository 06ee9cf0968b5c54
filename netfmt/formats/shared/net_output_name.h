#pragma once
// The output name of a net by its net type letter, as most formats write it.

#include "netfmt_framework.h"

namespace netfmt {

// Writes to `channel` the net name for the letters "L", "P" and "S", "X" and NetCounter for
// "N" and "U", and nothing for any other letter. `netType` is the letter as the format decided
// it (a format that replaces a bad name passes "N").
void WriteNetOutputName(Formatter& formatter, int channel, int netType);

// Whether a letter writes the net by its name.
bool IsNamedNetType(int netType);
// Whether a letter writes the net as "X" and NetCounter.
bool IsNumberedNetType(int netType);

}  // namespace netfmt

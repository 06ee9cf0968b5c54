#pragma once
// The end hook of the wire-list report, also the end of the board netlist with footprint
// groups.

#include "netfmt_framework.h"

namespace netfmt::wire_list {

// Sends "Done"; writes nothing to the file.
int FormatEnd(Formatter& f);

}  // namespace netfmt::wire_list

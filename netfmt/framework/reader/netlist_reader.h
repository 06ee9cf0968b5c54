#pragma once
// Reading the intermediate netlist into the design tables.

#include "call_state.h"
#include "token_reader.h"

namespace netfmt {

// Empties the part, component and net tables and reads the whole netlist; 1 on success, 0 on
// failure (after the reader's own message, if any).
int ReadNetlist(Formatter::CallState& state, TokenReader& tokens);

}  // namespace netfmt

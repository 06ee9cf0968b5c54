#pragma once
// Reading the intermediate netlist into the design tables.

#include <string>

#include "call_state.h"
#include "token_reader.h"

namespace netfmt {

// Reads the netlist file at `path` whole, then as ReadNetlist does; 0 also when the file
// cannot be opened or read whole (another program changed it while it was read).
int ReadNetlistFile(Formatter::CallState& state, const std::string& path);

// Empties the part, component and net tables and reads the whole netlist; 1 on success, 0 on
// failure (after the reader's own message, if any).
int ReadNetlist(Formatter::CallState& state, TokenReader& tokens);

}  // namespace netfmt

#pragma once
// Writing the design's pipetext blocks: the lines after a heading line up to the next line that
// holds the current block heading, or to the end of the pipetext.

#include <functional>
#include <string_view>

#include "netfmt_framework.h"

namespace netfmt {

// Writes the rest of the current block to the first output file, each line whole (its leading
// bar included) through `userSymbolPipeLine`. Returns 1 when it stopped at a heading line, which
// stays current, and 0 at the end of the pipetext.
int WriteRawBlockLines(Formatter& formatter, int userSymbolPipeLine);

// The same, each line from its second character, after `linePrefix`.
int WriteBlockLines(Formatter& formatter, std::string_view linePrefix = {});

// Writes every block whose heading line holds the text of user symbol `headingId`, from the start
// of the pipetext, with `writeBlock` (one of the two above). `beforeFirst`, when given, runs once
// before the first block. A block that runs to the end of the pipetext ends the walk, so no block
// is written twice. Returns the number of blocks written.
int WritePipeTextBlocks(Formatter& formatter, int headingId, const std::function<int()>& writeBlock,
                        const std::function<void()>& beforeFirst = {});

}  // namespace netfmt

/*
 * Copies blocks of the design's pipetext to the first output file. The search for headings and the
 * line writers move one shared reading position in the formatter, so the writer's result tells the
 * search whether text is left.
 */
#include "block_lines.h"

#include "system_symbol_ids.h"

namespace netfmt {

int WriteRawBlockLines(Formatter& formatter, int userSymbolPipeLine) {
    while (formatter.NextPipeTextLine()) {
        if (formatter.LineHasBlockHeading())
            return 1;
        formatter.CopySymbol(symbols::kPipeTextLine, userSymbolPipeLine);
        formatter.WriteSymbol(kFirstOutputChannel, userSymbolPipeLine);
        formatter.WriteNewLine(kFirstOutputChannel);
    }
    return 0;
}

int WriteBlockLines(Formatter& formatter, std::string_view linePrefix) {
    while (formatter.NextPipeTextLine()) {
        if (formatter.LineHasBlockHeading())
            return 1;
        if (!linePrefix.empty())
            formatter.WriteString(kFirstOutputChannel, linePrefix);
        formatter.WriteSymbol(kFirstOutputChannel, symbols::kPipeTextLine);
        formatter.WriteNewLine(kFirstOutputChannel);
    }
    return 0;
}

int WritePipeTextBlocks(Formatter& formatter, int headingId, const std::function<int()>& writeBlock,
                        const std::function<void()>& beforeFirst) {
    // Earlier reads may have left the position anywhere.
    formatter.RewindPipeText();
    int blocks = 0;
    while (formatter.FindPipeTextBlock(headingId)) {
        // Tested before the count goes up, so `beforeFirst` runs once, and not at all when no
        // heading matches.
        if (blocks == 0 && beforeFirst)
            beforeFirst();
        ++blocks;
        if (!writeBlock())
            break;
    }
    return blocks;
}

}  // namespace netfmt

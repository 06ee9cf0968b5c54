/*
 * Two small tables drive the output: the first pairs a padded text with a labelled one on the same
 * line, the second lists texts that get a line each. The caller's work symbol is overwritten and
 * ends up holding the padded document text.
 */
#include "title_block.h"

#include "system_symbol_ids.h"

namespace netfmt {
namespace {

constexpr int kTitleWidth = 46;

struct LabelledLine {
    int padded;
    std::string_view label;
    int labelled;
};
constexpr LabelledLine kLabelledLines[] = {
    {.padded = symbols::kTitle, .label = "Revised: ", .labelled = symbols::kDate},
    {.padded = symbols::kDocument, .label = "Revision: ", .labelled = symbols::kRevision},
};
constexpr int kAddressLines[] = {symbols::kOrganization, symbols::kAddress1, symbols::kAddress2,
                                 symbols::kAddress3, symbols::kAddress4};

}  // namespace

void WriteTitleLines(Formatter& formatter, std::string_view linePrefix, int workStr, int channel) {
    for (const LabelledLine& line : kLabelledLines) {
        // Padding is done on a copy, so the title and document symbols keep their own length. A
        // 10-character title gains 36 characters, which makes "Revised: " start in column 47 after
        // the prefix.
        formatter.CopySymbol(line.padded, workStr);
        formatter.PadSymbol(workStr, kTitleWidth);
        formatter.WriteString(channel, linePrefix);
        formatter.WriteSymbol(channel, workStr);
        formatter.WriteString(channel, line.label);
        formatter.WriteSymbol(channel, line.labelled);
        formatter.WriteNewLine(channel);
    }
    // There is no test for an empty text, so the block keeps its seven lines whatever the design
    // fills in.
    for (int id : kAddressLines) {
        formatter.WriteString(channel, linePrefix);
        formatter.WriteSymbol(channel, id);
        formatter.WriteNewLine(channel);
    }
}

}  // namespace netfmt

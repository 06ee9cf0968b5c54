#include "title_block.h"

#include "system_symbols.h"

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

void WriteTitleLines(Formatter& formatter, std::string_view linePrefix, int workStr) {
    for (const LabelledLine& line : kLabelledLines) {
        formatter.CopySymbol(line.padded, workStr);
        formatter.PadSymbol(workStr, kTitleWidth);
        formatter.WriteString(kFirstOutputChannel, linePrefix);
        formatter.WriteSymbol(kFirstOutputChannel, workStr);
        formatter.WriteString(kFirstOutputChannel, line.label);
        formatter.WriteSymbol(kFirstOutputChannel, line.labelled);
        formatter.WriteNewLine(kFirstOutputChannel);
    }
    for (int id : kAddressLines) {
        formatter.WriteString(kFirstOutputChannel, linePrefix);
        formatter.WriteSymbol(kFirstOutputChannel, id);
        formatter.WriteNewLine(kFirstOutputChannel);
    }
}

}  // namespace netfmt

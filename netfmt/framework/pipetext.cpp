// The pipetext lines, walked line by line and block by block.

#include <algorithm>

#include "call_state.h"

namespace netfmt {
namespace {

using State = Formatter::CallState;

// Only this much of a line is searched for the block heading.
constexpr std::size_t kHeadingSearchRoom = 127;

std::string upper(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), [](char c) {
        return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    });
    return result;
}

bool isSeparator(std::string_view line) {
    return line.starts_with("`|");
}

// Takes the next line as current, its final line feed removed from the stored line.
void takeLine(State& s) {
    PipeTextLine& line = *s.nextPipeTextLine;
    std::string_view text = line.text;
    if (text.ends_with('\n')) {
        text.remove_suffix(1);
        // The pool's copy without the line feed replaces the stored text, so a later walk from the
        // start finds the line already trimmed.
        line.text = s.design.pool.copy(text);
    }
    s.currentPipeTextLine.assign(text);
    s.nextPipeTextLine = line.next;
}

}  // namespace

// Also sets the flag without which FindPipeTextBlock gives up at once; returns 0 when there are no
// lines.
int Formatter::RewindPipeText() {
    state_->nextPipeTextLine = state_->design.firstPipeTextLine;
    state_->pipeTextStarted = true;
    return NextPipeTextLine();
}

int Formatter::NextPipeTextLine() {
    CallState& s = *state_;
    if (s.nextPipeTextLine == nullptr)
        return 0;
    takeLine(s);
    // A separator is stepped over: the line after it becomes current and also sets the heading,
    // less its first character and in capitals, so "|Spice" gives SPICE. A separator that ends the
    // text returns 0 and stays current.
    if (!isSeparator(s.currentPipeTextLine))
        return 1;
    if (s.nextPipeTextLine == nullptr)
        return 0;
    takeLine(s);
    // The min keeps the start in range: substr(1) on an empty line would throw.
    s.blockHeading = upper(std::string_view(s.currentPipeTextLine)
                               .substr(std::min<std::size_t>(1, s.currentPipeTextLine.size())));
    return 1;
}

// Matches the heading anywhere in the searched part, whatever the case of the line. The heading
// must lie wholly inside: one of 5 characters may start at offset 122 at the latest.
int Formatter::LineHasBlockHeading() const {
    const CallState& s = *state_;
    std::string line = upper(std::string_view(s.currentPipeTextLine).substr(0, kHeadingSearchRoom));
    return line.find(s.blockHeading) != std::string::npos ? 1 : 0;
}

int Formatter::FindPipeTextBlock(int id) {
    CallState& s = *state_;
    const UserSymbolEntry* entry = FindUserSymbol(id);
    if (s.design.firstPipeTextLine == nullptr || entry == nullptr || !s.pipeTextStarted)
        return 0;
    // Kept so that a search without a match leaves the position and the heading as they were; a
    // match leaves both at the block found.
    std::string keptLine = s.currentPipeTextLine;
    PipeTextLine* keptNext = s.nextPipeTextLine;
    std::string keptHeading = s.blockHeading;
    if (entry->text != s.blockHeading)
        s.blockHeading = upper(entry->text);
    if (LineHasBlockHeading() == 1)
        return 1;
    // Searches forward only, from the current line on. Separators are compared like other lines
    // here and set no heading.
    while (s.nextPipeTextLine != nullptr) {
        PipeTextLine& line = *s.nextPipeTextLine;
        s.currentPipeTextLine.assign(line.text);
        s.nextPipeTextLine = line.next;
        if (LineHasBlockHeading() == 1)
            return 1;
    }
    s.currentPipeTextLine = keptLine;
    s.nextPipeTextLine = keptNext;
    s.blockHeading = keptHeading;
    return 0;
}

}  // namespace netfmt

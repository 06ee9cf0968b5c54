// Line-wise views of output files, whose lines end in CR LF.
#include "format_testing.h"

namespace netfmt::testing {

// Expects bare line feeds: a CR already in the text stays, so "a\r\n" would become "a\r\r\n".
std::string Crlf(const std::string& text) {
    std::string lines;
    for (char c : text) {
        if (c == '\n')
            lines += '\r';
        lines += c;
    }
    return lines;
}

bool HasLines(const std::string& output, const std::string& lines) {
    if (lines.empty())
        return true;  // nothing asked of this output
    const std::string block = Crlf(lines);
    // A block without a final line feed must reach the end of the output: "b" is found in "a\r\nb"
    // but not in "a\r\nb\r\n".
    const bool toEnd = block.empty() || block.back() != '\n';
    for (std::size_t at = 0; at <= output.size(); at = output.find("\r\n", at) + 2) {
        if (output.compare(at, block.size(), block) == 0 &&
            (!toEnd || at + block.size() == output.size()))
            return true;
        // Leaves before the loop's step, where npos + 2 would wrap round to 1 and the search would
        // start again.
        if (output.find("\r\n", at) == std::string::npos)
            break;
    }
    return false;
}

std::string OutputFrom(const std::string& output, const std::string& line) {
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find("\r\n", start);
        if (end == std::string::npos)
            end = output.size();
        if (output.compare(start, end - start, line) == 0 && end - start == line.size())
            return output.substr(start);
        // After a last line without CR LF this lands past the size, which ends the loop.
        start = end + 2;
    }
    return "";
}

}  // namespace netfmt::testing

/*
 * Turns a line of text into words and back. SplitLine skips blanks, then walks one word at a time
 * while tracking whether it is inside quotes, and leaves escapes to Unescape. QuoteWord adds
 * quotes where the splitter would otherwise cut the text or take part of it as a key. The two must
 * change together, since one reads what the other writes.
 */
#include "design_tokens.h"

namespace vaultlib::design_file {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Appends the decoded character; on false, `out` is left as it was.
bool Unescape(char c, std::string& out) {
    switch (c) {
        case '"':
            out += '"';
            return true;
        case '\\':
            out += '\\';
            return true;
        case 'n':
            out += '\n';
            return true;
        case 't':
            out += '\t';
            return true;
        default:
            return false;
    }
}

}  // namespace

bool SplitLine(std::string_view line, std::vector<Token>& tokens, std::size_t& count,
               std::string& error) {
    count = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        if (IsBlank(line[i])) {
            ++i;
            continue;
        }
        // Elements are reused, so those at `count` and beyond may still hold words of an earlier
        // line.
        if (count == tokens.size()) {
            tokens.emplace_back();
        }
        Token& token = tokens[count++];
        token.text.clear();
        token.key.clear();
        bool quoted = false;
        bool sawQuote = false;
        // A blank ends the word only outside quotes, so a"b c"d is the single word ab cd.
        while (i < line.size() && (quoted || !IsBlank(line[i]))) {
            const char c = line[i++];
            if (c == '"') {
                quoted = !quoted;
                sawQuote = true;
            } else if (quoted && c == '\\') {
                if (i >= line.size() || !Unescape(line[i], token.text)) {
                    error = "unknown escape in a quoted word";
                    return false;
                }
                ++i;
            } else if (c == '=' && !quoted && !sawQuote && token.key.empty() &&
                       !token.text.empty()) {
                // The key was empty, so the swap leaves `text` empty for the value: a=b=c gives
                // key a and value b=c, while =x and "a"=b stay positional.
                token.key.swap(token.text);
            } else {
                token.text += c;
            }
        }
        if (quoted) {
            error = "a quoted word is not closed";
            return false;
        }
    }
    return true;
}

std::string QuoteWord(std::string_view text) {
    // An empty text needs quotes, as a bare one would vanish between the blanks.
    bool plain = !text.empty();
    for (char c : text) {
        if (IsBlank(c) || c == '"' || c == '\\' || c == '=' || c == '#' || c == '\n') {
            plain = false;
        }
    }
    if (plain) {
        return std::string(text);
    }
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += c;
        }
    }
    out += '"';
    return out;
}

}  // namespace vaultlib::design_file

#pragma once
// Tokens of a design file line: blank-separated words, where a double-quoted stretch
// ("MS Sans Serif", with \" \\ \n \t escapes) may hold blanks. A word whose first unquoted
// '=' follows a key is an option (key=value); every other word is positional.

#include <string>
#include <string_view>
#include <vector>

namespace vaultlib::design_file {

struct Token {
    std::string text;  // the whole word, quotes removed (for an option: the value)
    std::string key;   // the option's key; empty for a positional word
};

// Splits one line into the first `count` elements of `tokens`, which keep their memory from
// line to line; false with `error` set when a quote is left open or an escape is unknown.
bool SplitLine(std::string_view line, std::vector<Token>& tokens, std::size_t& count,
               std::string& error);

// `text` as one word that SplitLine reads back unchanged.
std::string QuoteWord(std::string_view text);

}  // namespace vaultlib::design_file

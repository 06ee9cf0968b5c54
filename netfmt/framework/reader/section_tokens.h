#pragma once
// The tokens of the sections as their readers see them.

#include <array>
#include <string_view>

#include "token_reader.h"

namespace netfmt {

inline bool isOpen(std::string_view token) {
    return token.size() == 1 && token[0] == '(';
}
inline bool isClose(std::string_view token) {
    return token.size() == 1 && token[0] == ')';
}

// The "%[^(); -]-%s" split of a node token: a reference without "(", ")", ";", blank or "-",
// a "-", then a pin text up to the first white space (leading white space skipped).
inline bool splitNode(std::string_view token, std::string_view& reference, std::string_view& pin) {
    // Characters that end a node's reference, and the white space before and after its pin.
    static constexpr std::array<bool, 256> kEndsReference = [] {
        std::array<bool, 256> ends{};
        for (unsigned char c : std::string_view("(); -"))
            ends[c] = true;
        return ends;
    }();
    static constexpr std::array<bool, 256> kSpace = [] {
        std::array<bool, 256> space{};
        for (unsigned char c : std::string_view(" \t\n\v\f\r"))
            space[c] = true;
        return space;
    }();
    auto is = [](const std::array<bool, 256>& table, char c) {
        return table[static_cast<unsigned char>(c)];
    };
    std::size_t end = 0;
    while (end < token.size() && !is(kEndsReference, token[end]))
        ++end;
    if (end == 0 || end == token.size() || token[end] != '-')
        return false;
    reference = token.substr(0, end);
    std::size_t start = end + 1;
    while (start < token.size() && is(kSpace, token[start]))
        ++start;
    std::size_t stop = start;
    while (stop < token.size() && !is(kSpace, token[stop]))
        ++stop;
    if (stop == start)
        return false;
    pin = token.substr(start, stop - start);
    return true;
}

// Reads a property list from after its keyword to its closing parenthesis, handing each
// complete name-value pair met one level inside it to `takePair`; false when the text ends
// first. `token` is the reader's current token.
template <class TakePair>
bool ReadPairs(TokenReader& tokens, std::string_view& token, const TakePair& takePair) {
    int depth = 1;
    bool haveName = false;
    std::string_view name;
    while (tokens.NextToken(token) == 1) {
        if (isOpen(token)) {
            ++depth;
        } else if (isClose(token)) {
            if (--depth == 0)
                return true;
        } else if (depth == 2) {
            if (!haveName) {
                name = token;
                haveName = true;
            } else {
                takePair(name, token);
                haveName = false;
            }
        }
    }
    return false;
}

}  // namespace netfmt

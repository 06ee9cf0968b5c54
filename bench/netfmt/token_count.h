#pragma once
// The baseline of the end-to-end floors: one single-threaded pass over a netlist that only
// counts parentheses and tokens, honouring quotes and backslashes. It shares no code with the
// framework's reader and takes the file as the reader does: read whole into a block of
// anonymous memory, here on one thread.

#include <cstddef>
#include <cstdint>

namespace netfmt::bench {

struct TokenCounts {
    std::uint64_t opens = 0;
    std::uint64_t closes = 0;
    std::uint64_t tokens = 0;  // words and quoted texts, parentheses not counted
};

TokenCounts countTokens(const char* data, std::size_t size);
// Reads the file whole and counts it; false when it cannot be read whole.
bool countTokensOfFile(const char* path, TokenCounts& counts);

}  // namespace netfmt::bench

/*
 * Scans a netlist once with two flags, one for being inside a token and one for being inside a
 * quote. The file version fills a block of memory first and scans it only when every byte has
 * arrived.
 */
#include "token_count.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace netfmt::bench {

// For example, (net "A B" 1) gives one open, one close and three tokens.
TokenCounts countTokens(const char* data, std::size_t size) {
    TokenCounts counts;
    bool inToken = false;
    bool inQuote = false;
    const char* end = data + size;
    for (const char* at = data; at < end; ++at) {
        char c = *at;
        if (inQuote) {
            // Skips the escaped character, so \" does not end the quote.
            if (c == '\\') {
                ++at;
            } else if (c == '"' || c == '\n') {
                // A newline also ends a quote, so an unclosed one cannot swallow the rest. inToken
                // stays set: "A"B is one token.
                inQuote = false;
            }
            continue;
        }
        switch (c) {
            case ' ':
            case '\t':
            case '\r':
            case '\n':
                inToken = false;
                break;
            case '(':
                ++counts.opens;
                inToken = false;
                break;
            case ')':
                ++counts.closes;
                inToken = false;
                break;
            default:
                if (!inToken) {
                    ++counts.tokens;
                    inToken = true;
                }
                if (c == '"') {
                    inQuote = true;
                } else if (c == '\\') {
                    ++at;
                }
                break;
        }
    }
    return counts;
}

bool countTokensOfFile(const char* path, TokenCounts& counts) {
    int descriptor = open(path, O_RDONLY);
    if (descriptor < 0)
        return false;
    struct stat status {};
    // An empty file counts as a failure; mmap refuses a length of zero.
    if (fstat(descriptor, &status) != 0 || status.st_size <= 0) {
        close(descriptor);
        return false;
    }
    auto size = static_cast<std::size_t>(status.st_size);
    void* block = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) {
        close(descriptor);
        return false;
    }
    auto* data = static_cast<char*>(block);
    std::size_t done = 0;
    // read may deliver less than asked, so it is repeated until the block is full, the file ends
    // or an error occurs.
    while (done < size) {
        ssize_t count = read(descriptor, data + done, size - done);
        if (count <= 0)
            break;
        done += static_cast<std::size_t>(count);
    }
    close(descriptor);
    if (done == size)
        counts = countTokens(data, size);
    munmap(block, size);
    return done == size;
}

}  // namespace netfmt::bench

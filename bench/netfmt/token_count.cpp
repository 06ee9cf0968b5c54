#include "token_count.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace netfmt::bench {

TokenCounts countTokens(const char* data, std::size_t size) {
    TokenCounts counts;
    bool inToken = false;
    bool inQuote = false;
    const char* end = data + size;
    for (const char* at = data; at < end; ++at) {
        char c = *at;
        if (inQuote) {
            if (c == '\\') {
                ++at;
            } else if (c == '"' || c == '\n') {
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
    if (fstat(descriptor, &status) != 0 || status.st_size <= 0) {
        close(descriptor);
        return false;
    }
    auto size = static_cast<std::size_t>(status.st_size);
    void* mapping = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
    close(descriptor);
    if (mapping == MAP_FAILED)
        return false;
    counts = countTokens(static_cast<const char*>(mapping), size);
    munmap(mapping, size);
    return true;
}

}  // namespace netfmt::bench

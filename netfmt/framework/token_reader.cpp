/*
 * Loads a text into one buffer, drops each carriage return that stands before a line feed, and
 * cuts the rest into tokens. Both constructors end in prepare, which has to finish changing the
 * buffer before a token is handed out, because plain tokens are views into it. NextToken skips
 * separators, asks readLine for another piece when the current one is used up, and finds the
 * token's end. A token with an escape or a quote goes on to assemble, which builds it in scratch_
 * and copies it to the pool, since scratch_ is overwritten by the next such token.
 */
#include "token_reader.h"

#include <sys/stat.h>

#include <array>
#include <cstring>

namespace netfmt {
namespace {

constexpr std::size_t kChunk = 256 * 1024;

// Characters that a bare word cannot simply take over: separators, parentheses, escapes and
// quotes.
constexpr std::array<bool, 256> kSpecial = [] {
    std::array<bool, 256> special{};
    for (unsigned char c : std::string_view(" \t\n()\\\""))
        special[c] = true;
    return special;
}();

bool isSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

bool isSpecial(char c) {
    // Where char is signed, bytes above 127 are negative; the cast keeps the index within 0 to
    // 255.
    return kSpecial[static_cast<unsigned char>(c)];
}

// Drops every CR that stands before an LF, in place.
void dropCarriageReturns(std::string& text) {
    char* begin = text.data();
    char* end = begin + text.size();
    char* from = static_cast<char*>(std::memchr(begin, '\r', text.size()));
    if (from == nullptr)
        return;
    char* to = from;
    while (from < end) {
        char* carriageReturn = static_cast<char*>(std::memchr(from, '\r', end - from));
        char* stop = carriageReturn == nullptr ? end : carriageReturn;
        // Source and target can overlap once a CR has been dropped, hence memmove.
        std::memmove(to, from, stop - from);
        to += stop - from;
        from = stop;
        if (carriageReturn == nullptr)
            break;
        // Only the CR right before an LF goes: "a\r\r\nb" becomes "a\r\nb", and a CR at the very
        // end of the text stays.
        if (from + 1 == end || from[1] != '\n')
            *to++ = '\r';
        ++from;
    }
    text.resize(to - begin);
}

}  // namespace

TokenReader::TokenReader(std::FILE* file) {
    struct stat status {};
    // The extra byte lets the read that finds the end of the file fit the reserved room, so the
    // buffer need not grow just to learn that nothing is left.
    if (fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0)
        buffer_.reserve(static_cast<std::size_t>(status.st_size) + 1);
    // Taken in chunks until the end (or a failure), so that a file still growing or one that
    // cannot say its size reads as far as it goes.
    for (;;) {
        std::size_t size = buffer_.size();
        // Uses up the reserved room first; a full buffer then doubles, or grows by kChunk while it
        // is smaller than that.
        std::size_t room =
            buffer_.capacity() > size ? buffer_.capacity() - size : std::max(kChunk, size);
        buffer_.resize(size + room);
        std::size_t count = std::fread(buffer_.data() + size, 1, room, file);
        buffer_.resize(size + count);
        if (count == 0)
            break;
    }
    prepare();
}

TokenReader::TokenReader(std::string_view text) : buffer_(text) {
    prepare();
}

void TokenReader::prepare() {
    dropCarriageReturns(buffer_);
    hasNul_ = std::memchr(buffer_.data(), '\0', buffer_.size()) != nullptr;
}

// Takes the next piece, its LF included. A line of 2000 characters and an LF comes as pieces of
// 1023 and 978, and a token that lies across the cut comes out as two.
bool TokenReader::readLine() {
    std::size_t available = buffer_.size() - bufferPosition_;
    if (available == 0)
        return false;
    const char* begin = buffer_.data() + bufferPosition_;
    std::size_t span = std::min(available, kLinePiece);
    const void* lineFeed = std::memchr(begin, '\n', span);
    std::size_t length =
        lineFeed != nullptr ? static_cast<const char*>(lineFeed) - begin + 1 : span;
    // Moves on by the full length even if a NUL shortens the piece below, so what follows the NUL
    // up to the piece's end is skipped.
    bufferPosition_ += length;
    line_ = begin;
    lineEnd_ = begin + length;
    if (hasNul_) {
        if (const void* nul = std::memchr(begin, '\0', length))
            lineEnd_ = static_cast<const char*>(nul);
    }
    position_ = line_;
    return true;
}

int TokenReader::NextToken(std::string& token) {
    std::string_view view;
    int result = NextToken(view);
    token.assign(view);
    return result;
}

int TokenReader::NextToken(std::string_view& token) {
    // Loops because a piece may hold nothing but separators, or be empty when it starts with a
    // NUL.
    for (;;) {
        while (position_ < lineEnd_ && isSeparator(*position_))
            ++position_;
        if (position_ < lineEnd_)
            break;
        if (!readLine()) {
            token = {};
            return 0;
        }
    }
    const char* start = position_;
    if (*start == '(' || *start == ')') {
        token = std::string_view(start, 1);
        ++position_;
        return 1;
    }
    const char* at = start;
    while (at < lineEnd_ && !isSpecial(*at))
        ++at;
    if (at == lineEnd_ || isSeparator(*at) || *at == ')') {
        position_ = at;
        token = std::string_view(start, static_cast<std::size_t>(at - start));
        return 1;
    }
    // An opening parenthesis ends the token and belongs to it, while a closing one is left for the
    // next call: "net(" is one token, "net)" gives "net" and then ")".
    if (*at == '(') {
        position_ = at + 1;
        token = std::string_view(start, static_cast<std::size_t>(at + 1 - start));
        return 1;
    }
    position_ = at;
    token = assemble(static_cast<std::size_t>(at - start));
    return 1;
}

// The rest of a token whose first `taken` characters (before the current position) are plain
// and which goes on with an escape or a quote.
std::string_view TokenReader::assemble(std::size_t taken) {
    scratch_.assign(position_ - taken, taken);
    while (position_ < lineEnd_) {
        const char* start = position_;
        while (position_ < lineEnd_ && !isSpecial(*position_))
            ++position_;
        scratch_.append(start, position_);
        if (position_ == lineEnd_)
            break;
        char c = *position_;
        if (isSeparator(c) || c == ')')
            break;
        ++position_;
        if (c == '(') {
            scratch_ += c;
            break;
        }
        if (c == '\\') {
            // The escaped character is taken as it is, even a separator or a quote; a backslash at
            // the end of the piece adds nothing.
            if (position_ < lineEnd_)
                scratch_ += *position_++;
            continue;
        }
        // A quoted stretch, to the closing quote or the end of the line.
        while (position_ < lineEnd_) {
            char q = *position_++;
            // The closing quote ends the token at once: ab"c d"e gives "abc d" and then "e". An
            // empty pair of quotes gives an empty token with result 1, so callers must tell the
            // end of the text by the result.
            if (q == '"')
                return {assembled_.copy(scratch_), scratch_.size()};
            if (q == '\\') {
                if (position_ < lineEnd_)
                    scratch_ += *position_++;
                continue;
            }
            scratch_ += q;
        }
        break;
    }
    return {assembled_.copy(scratch_), scratch_.size()};
}

}  // namespace netfmt

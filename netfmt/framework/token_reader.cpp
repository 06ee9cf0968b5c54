#include "token_reader.h"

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

}  // namespace

TokenReader::TokenReader(std::FILE* file) : file_(file) {}
TokenReader::TokenReader(std::string_view text) : text_(text) {}

std::size_t TokenReader::readRaw(char* into, std::size_t size) {
    if (file_ != nullptr)
        return std::fread(into, 1, size, file_);
    std::size_t count = std::min(size, text_.size() - textPosition_);
    std::memcpy(into, text_.data() + textPosition_, count);
    textPosition_ += count;
    return count;
}

// Appends the next chunk to the buffer, with every CR LF made LF; false at the end.
bool TokenReader::refill() {
    if (rawEnd_)
        return false;
    // A text in memory needs no more room than it has left.
    std::size_t room =
        file_ != nullptr ? kChunk : std::min(kChunk, text_.size() - textPosition_ + 1);
    raw_.resize(room);
    std::size_t count = readRaw(raw_.data(), room);
    if (count == 0) {
        rawEnd_ = true;
        if (pendingCarriageReturn_)
            buffer_ += '\r';
        pendingCarriageReturn_ = false;
        return true;
    }
    buffer_.erase(0, bufferPosition_);
    bufferPosition_ = 0;
    std::size_t start = 0;
    if (pendingCarriageReturn_) {
        if (raw_[0] != '\n')
            buffer_ += '\r';
        pendingCarriageReturn_ = false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (raw_[i] != '\r')
            continue;
        if (i + 1 == count) {
            buffer_.append(raw_, start, i - start);
            pendingCarriageReturn_ = true;
            start = count;
            break;
        }
        if (raw_[i + 1] == '\n') {
            buffer_.append(raw_, start, i - start);
            start = i + 1;
        }
    }
    buffer_.append(raw_, start, count - start);
    return true;
}

bool TokenReader::readLine() {
    for (;;) {
        std::size_t available = buffer_.size() - bufferPosition_;
        const char* begin = buffer_.data() + bufferPosition_;
        std::size_t span = std::min(available, kLinePiece);
        const void* lineFeed = std::memchr(begin, '\n', span);
        std::size_t length = 0;
        if (lineFeed != nullptr) {
            length = static_cast<const char*>(lineFeed) - begin + 1;
        } else if (available >= kLinePiece || (rawEnd_ && available > 0)) {
            length = span;
        } else if (!refill()) {
            return false;
        } else {
            continue;
        }
        line_ = std::string_view(begin, length);
        bufferPosition_ += length;
        if (const void* nul = std::memchr(line_.data(), '\0', line_.size())) {
            line_ = line_.substr(0, static_cast<const char*>(nul) - line_.data());
        }
        linePosition_ = 0;
        return true;
    }
}

int TokenReader::NextToken(std::string& token) {
    token.clear();
    for (;;) {
        while (linePosition_ < line_.size() && isSeparator(line_[linePosition_]))
            ++linePosition_;
        if (linePosition_ < line_.size())
            break;
        if (!readLine())
            return 0;
    }
    char first = line_[linePosition_];
    if (first == '(' || first == ')') {
        token = first;
        ++linePosition_;
        return 1;
    }
    while (linePosition_ < line_.size()) {
        std::size_t start = linePosition_;
        while (linePosition_ < line_.size() &&
               !kSpecial[static_cast<unsigned char>(line_[linePosition_])]) {
            ++linePosition_;
        }
        token.append(line_, start, linePosition_ - start);
        if (linePosition_ == line_.size())
            break;
        char c = line_[linePosition_];
        if (isSeparator(c) || c == ')')
            break;
        ++linePosition_;
        if (c == '(') {
            token += c;
            break;
        }
        if (c == '\\') {
            if (linePosition_ < line_.size())
                token += line_[linePosition_++];
            continue;
        }
        // A quoted stretch, to the closing quote or the end of the line.
        while (linePosition_ < line_.size()) {
            char q = line_[linePosition_++];
            if (q == '"')
                return 1;
            if (q == '\\') {
                if (linePosition_ < line_.size())
                    token += line_[linePosition_++];
                continue;
            }
            token += q;
        }
        return 1;
    }
    return 1;
}

}  // namespace netfmt

#include "token_reader.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <new>

#include "parallel.h"

namespace netfmt {
namespace {

constexpr std::size_t kChunk = 256 * 1024;
// A regular file is read in stretches of this many bytes.
constexpr std::size_t kReadStretch = std::size_t{4} << 20;
// A file this large is read into memory mapped apart, backed by huge pages where the system
// offers them: its pages are made as the reads fill them, a few faults for the whole file.
constexpr std::size_t kMappedBuffer = std::size_t{1} << 20;

// What says whether a file changed between two looks.
bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
           a.st_mtim.tv_nsec == b.st_mtim.tv_nsec && a.st_ctim.tv_sec == b.st_ctim.tv_sec &&
           a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// A file this large is read on several threads after its first stretch: making the pages
// of the buffer and filling them go side by side.
constexpr std::size_t kReadOnThreads = std::size_t{32} << 20;

// Reads bytes [from, to) of the file into the same places of `data`; false when the file
// ends first or a read fails.
bool readStretch(int descriptor, char* data, std::size_t from, std::size_t to) {
    while (from < to) {
        ssize_t count = pread(descriptor, data + from, to - from, static_cast<off_t>(from));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        from += static_cast<std::size_t>(count);
    }
    return true;
}

// What each character is to the tokenizer, in one look-up: a bare word takes plain
// characters only.
enum CharClass : unsigned char { kPlain, kSeparator, kParenthesis, kEscapeOrQuote };

constexpr std::array<CharClass, 256> kClass = [] {
    std::array<CharClass, 256> classes{};
    for (unsigned char c : std::string_view(" \t\n"))
        classes[c] = kSeparator;
    classes['('] = kParenthesis;
    classes[')'] = kParenthesis;
    classes['\\'] = kEscapeOrQuote;
    classes['"'] = kEscapeOrQuote;
    return classes;
}();

CharClass classOf(char c) {
    return kClass[static_cast<unsigned char>(c)];
}

bool isSeparator(char c) {
    return classOf(c) == kSeparator;
}

bool isSpecial(char c) {
    return classOf(c) != kPlain;
}

// Drops every CR that stands before an LF, in place; the new size.
std::size_t dropCarriageReturns(char* begin, std::size_t size) {
    char* end = begin + size;
    char* from = static_cast<char*>(std::memchr(begin, '\r', size));
    if (from == nullptr)
        return size;
    char* to = from;
    while (from < end) {
        char* carriageReturn = static_cast<char*>(std::memchr(from, '\r', end - from));
        char* stop = carriageReturn == nullptr ? end : carriageReturn;
        std::memmove(to, from, stop - from);
        to += stop - from;
        from = stop;
        if (carriageReturn == nullptr)
            break;
        if (from + 1 == end || from[1] != '\n')
            *to++ = '\r';
        ++from;
    }
    return static_cast<std::size_t>(to - begin);
}

}  // namespace

TokenReader::TokenReader(std::FILE* file, const std::function<void()>& whileReading) {
    if (!readRegularFile(file, whileReading))
        readStream(file);
    prepare();
}

// Taken in chunks until the end (or a failure), for a file that cannot say its size.
void TokenReader::readStream(std::FILE* file) {
    for (;;) {
        std::size_t size = owned_.size();
        std::size_t room =
            owned_.capacity() > size ? owned_.capacity() - size : std::max(kChunk, size);
        owned_.resize(size + room);
        std::size_t count = std::fread(owned_.data() + size, 1, room, file);
        owned_.resize(size + count);
        if (count == 0)
            break;
    }
    if (std::ferror(file))
        readWhole_ = false;
    data_ = owned_.data();
    size_ = owned_.size();
}

TokenReader::TokenReader(std::string_view text) : owned_(text) {
    data_ = owned_.data();
    size_ = owned_.size();
    prepare();
}

TokenReader::TokenReader(const TokenReader& whole, const Place& place)
    : data_(whole.data_), size_(whole.size_), hasNul_(whole.hasNul_) {
    resume(place);
}

TokenReader::Place TokenReader::place() const {
    auto offset = [this](const char* at) { return static_cast<std::size_t>(at - data_); };
    return {.nextPiece = bufferPosition_,
            .piece = offset(line_),
            .pieceEnd = offset(lineEnd_),
            .position = offset(position_)};
}

void TokenReader::resume(const Place& place) {
    bufferPosition_ = place.nextPiece;
    line_ = data_ + place.piece;
    lineEnd_ = data_ + place.pieceEnd;
    position_ = data_ + place.position;
    tokenStart_ = position_;
}

TokenReader::~TokenReader() {
    if (block_ != nullptr)
        munmap(block_, blockSize_);
}

// A regular file is read into a block of its size, and looked at again afterwards: a file
// shortened, extended or rewritten meanwhile is not read whole.
bool TokenReader::readRegularFile(std::FILE* file, const std::function<void()>& whileReading) {
    struct stat before {};
    int descriptor = fileno(file);
    if (descriptor < 0 || fstat(descriptor, &before) != 0 || !S_ISREG(before.st_mode) ||
        before.st_size <= 0) {
        return false;
    }
    auto size = static_cast<std::size_t>(before.st_size);
    if (size >= kMappedBuffer) {
        void* block =
            mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED)
            throw std::bad_alloc();
        // Only advice: without huge pages the buffer works the same.
        madvise(block, size, MADV_HUGEPAGE);
        block_ = block;
        blockSize_ = size;
        data_ = static_cast<char*>(block);
    } else {
        owned_.resize(size);
        data_ = owned_.data();
    }
    std::size_t first = std::min(kReadStretch, size);
    std::atomic<bool> whole = readStretch(descriptor, data_, 0, first);
    if (whileReading)
        whileReading();
    if (whole) {
        std::size_t stretches = (size - first + kReadStretch - 1) / kReadStretch;
        RunSideBySide(
            stretches,
            [&](std::size_t k) {
                std::size_t from = first + k * kReadStretch;
                if (!readStretch(descriptor, data_, from, std::min(size, from + kReadStretch)))
                    whole = false;
            },
            size - first >= kReadOnThreads ? ThreadsToUse() : 1);
    }
    char beyond = 0;
    struct stat after {};
    readWhole_ = whole && pread(descriptor, &beyond, 1, static_cast<off_t>(size)) == 0 &&
                 fstat(descriptor, &after) == 0 && sameFile(before, after);
    size_ = readWhole_ ? size : 0;
    return true;
}

void TokenReader::ReleaseTextRead() {
    assembled_.clear();
    if (block_ == nullptr)
        return;
    const auto pageSize = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    std::size_t done = static_cast<std::size_t>(line_ - data_) / pageSize * pageSize;
    if (done > released_) {
        // Only advice: where it is not taken, the memory stays as it was.
        madvise(data_ + released_, done - released_, MADV_DONTNEED);
        released_ = done;
    }
}

void TokenReader::ReleaseTextReadPast(std::size_t step) {
    if (block_ != nullptr && static_cast<std::size_t>(line_ - data_) - released_ >= step)
        ReleaseTextRead();
}

std::optional<std::size_t> TokenReader::firstLongLine() const {
    // Each step looks at the next kLinePiece + 1 characters from a line's start: without a
    // line feed among them the line is too long, else the last one is the next line's start.
    std::size_t line = 0;
    while (size_ - line > kLinePiece) {
        const void* lastLineFeed = memrchr(data_ + line, '\n', kLinePiece + 1);
        if (lastLineFeed == nullptr)
            return std::count(data_, data_ + line, '\n') + 1;
        line = static_cast<std::size_t>(static_cast<const char*>(lastLineFeed) - data_) + 1;
    }
    return std::nullopt;
}

void TokenReader::prepare() {
    size_ = dropCarriageReturns(data_, size_);
    hasNul_ = size_ > 0 && std::memchr(data_, '\0', size_) != nullptr;
    resume(LineStart(0));
}

bool TokenReader::readLine() {
    std::size_t available = size_ - bufferPosition_;
    if (available == 0)
        return false;
    const char* begin = data_ + bufferPosition_;
    std::size_t span = std::min(available, kLinePiece);
    const void* lineFeed = std::memchr(begin, '\n', span);
    std::size_t length =
        lineFeed != nullptr ? static_cast<const char*>(lineFeed) - begin + 1 : span;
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
    tokenStart_ = start;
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
            if (position_ < lineEnd_)
                scratch_ += *position_++;
            continue;
        }
        // A quoted stretch, to the closing quote or the end of the line.
        while (position_ < lineEnd_) {
            char q = *position_++;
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

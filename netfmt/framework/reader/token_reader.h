#pragma once
// The tokenizer of the intermediate netlist. The file is read as a text-mode stream would
// give it (a carriage return before a line feed is dropped), line by line in pieces of at
// most 1023 characters; a piece ends at its first NUL character.
//
// The whole file is read into one buffer before the first token, and tokens are handed out as
// views into it; only a token that escapes or quotes is put together apart, in storage the reader
// keeps. The file is read, not mapped: another program that shortens a mapped file while it is
// read kills the reader with a bus error.

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "text_pool.h"

namespace netfmt {

class TokenReader {
  public:
    // Reads the whole of `file` (not yet read from); `whileReading`, when given, runs once the
    // first stretch of a regular file is read, so that tests can change the file at a known
    // place.
    explicit TokenReader(std::FILE* file, const std::function<void()>& whileReading = {});
    explicit TokenReader(std::string_view text);
    ~TokenReader();
    TokenReader(const TokenReader&) = delete;
    TokenReader& operator=(const TokenReader&) = delete;

    // 1 with the next token in `token`, 0 at the end of the file.
    int NextToken(std::string& token);
    // The same as a view that stays valid as long as the reader lives.
    int NextToken(std::string_view& token);

    static constexpr std::size_t kLinePiece = 1023;

    // False when the file could not be read whole: a read failed, or its size or change time
    // differed afterwards (another program changed it meanwhile).
    bool readWhole() const { return readWhole_; }
    // Gives back the memory of the text before the current piece, which the reader is done
    // with (only a large file's), and of the tokens put together apart: nothing is read there
    // again, and texts kept from them are copies. Tokens handed out before are no longer valid.
    void ReleaseTextRead();
    // The same where the text read since the last release has grown to `step` bytes; else
    // nothing (tokens handed out before may be invalid either way).
    void ReleaseTextReadPast(std::size_t step);
    // The number (from 1) of the first line longer than kLinePiece characters, which is read
    // as several lines; none when no line is.
    std::optional<std::size_t> firstLongLine() const;

    // Where a reader stands in its text, as offsets: readers of one text go on from one
    // another's places.
    struct Place {
        std::size_t nextPiece = 0;  // where the next piece starts
        std::size_t piece = 0;
        std::size_t pieceEnd = 0;
        std::size_t position = 0;
    };
    // The place at the start of a line (`offset` is 0 or follows a line feed).
    static Place LineStart(std::size_t offset) {
        return {.nextPiece = offset, .piece = offset, .pieceEnd = offset, .position = offset};
    }
    // A reader of the text of `whole`, which must outlive it, standing at `place`.
    TokenReader(const TokenReader& whole, const Place& place);
    Place place() const;
    void resume(const Place& place);
    // The text as read (CR LF made LF), and where in it the last token handed out started.
    std::string_view text() const { return {data_, size_}; }
    std::size_t lastTokenStart() const { return static_cast<std::size_t>(tokenStart_ - data_); }

  private:
    bool readRegularFile(std::FILE* file, const std::function<void()>& whileReading);
    void readStream(std::FILE* file);
    void prepare();
    bool readLine();
    std::string_view assemble(std::size_t start);

    // The whole file, CR LF made LF: a block mapped for a large regular file, or `owned_`.
    char* data_ = nullptr;
    std::size_t size_ = 0;
    void* block_ = nullptr;
    std::size_t blockSize_ = 0;
    std::size_t released_ = 0;  // the text before this has been given back
    std::string owned_;
    bool readWhole_ = true;
    std::size_t bufferPosition_ = 0;
    bool hasNul_ = false;

    const char* line_ = nullptr;  // the current piece [line_, lineEnd_)
    const char* lineEnd_ = nullptr;
    const char* position_ = nullptr;
    const char* tokenStart_ = nullptr;

    std::string scratch_;
    TextPool assembled_;
};

}  // namespace netfmt

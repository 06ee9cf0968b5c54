#pragma once
// The tokenizer of the intermediate netlist. The file is read as a text-mode stream would
// give it (a carriage return before a line feed is dropped), line by line in pieces of at
// most 1023 characters; a piece ends at its first NUL character.
//
// The whole file is taken into one buffer (mapped where it can be) and tokens are handed out as
// views into it; only a token that escapes or quotes is put together apart, in storage the reader
// keeps.

#include <cstdio>
#include <string>
#include <string_view>

#include "text_pool.h"

namespace netfmt {

class TokenReader {
  public:
    explicit TokenReader(std::FILE* file);
    explicit TokenReader(std::string_view text);
    ~TokenReader();
    TokenReader(const TokenReader&) = delete;
    TokenReader& operator=(const TokenReader&) = delete;

    // 1 with the next token in `token`, 0 at the end of the file.
    int NextToken(std::string& token);
    // The same as a view that stays valid as long as the reader lives.
    int NextToken(std::string_view& token);

    static constexpr std::size_t kLinePiece = 1023;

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
    // Gives the pages of a mapped file that lie wholly before the current piece, or before
    // `offset`, back to the system, so that they no longer count as the process's memory: for
    // a text that is not read again, as a section once its tables hold what they keep of it.
    void releaseReadPages();
    void releasePagesBefore(std::size_t offset);

  private:
    bool mapFile(std::FILE* file);
    void prepare();
    bool readLine();
    std::string_view assemble(std::size_t start);

    // The whole file, CR LF made LF: a private mapping of a regular file (no copy), or
    // `owned_`.
    char* data_ = nullptr;
    std::size_t size_ = 0;
    void* mapping_ = nullptr;
    std::size_t mappingSize_ = 0;
    std::size_t released_ = 0;  // the mapping's first bytes given back
    std::string owned_;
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

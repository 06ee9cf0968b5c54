#pragma once
// The tokenizer of the intermediate netlist. The file is read as a text-mode stream would
// give it (a carriage return before a line feed is dropped), line by line in pieces of at
// most 1023 characters; a piece ends at its first NUL character.

#include <cstdio>
#include <string>
#include <string_view>

namespace netfmt {

class TokenReader {
  public:
    explicit TokenReader(std::FILE* file);
    explicit TokenReader(std::string_view text);

    // 1 with the next token in `token`, 0 at the end of the file.
    int NextToken(std::string& token);

    static constexpr std::size_t kLinePiece = 1023;

  private:
    bool readLine();
    std::size_t readRaw(char* into, std::size_t size);
    bool refill();

    std::FILE* file_ = nullptr;
    std::string_view text_;
    std::size_t textPosition_ = 0;
    bool rawEnd_ = false;
    bool pendingCarriageReturn_ = false;

    std::string buffer_;  // translated content not yet taken into lines
    std::size_t bufferPosition_ = 0;
    std::string raw_;

    std::string_view line_;
    std::size_t linePosition_ = 0;
};

}  // namespace netfmt

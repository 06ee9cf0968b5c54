#pragma once
// Writing a line from pieces: fixed texts and symbols, as the formats build their messages and
// output lines.

#include <initializer_list>
#include <string_view>

#include "netfmt_framework.h"

namespace netfmt {

// Names a symbol among the pieces of a line.
struct Sym {
    int id;
};

// A fixed text, or the text of a symbol as WriteSymbol writes it.
struct Piece {
    constexpr Piece(std::string_view fixed) : text(fixed) {}
    constexpr Piece(const char* fixed) : text(fixed) {}
    constexpr Piece(Sym named) : symbol(named.id) {}

    std::string_view text;
    int symbol = -1;
};

// Writes the pieces to a channel, in order, without a line end.
void WritePieces(Formatter& formatter, int channel, std::initializer_list<Piece> pieces);

// Writes the pieces to the first output file and ends the line.
void WriteLine(Formatter& formatter, std::initializer_list<Piece> pieces);

// Writes the pieces to the message line and sends it.
void SendMessage(Formatter& formatter, std::initializer_list<Piece> pieces);

// The text of a user symbol; empty for any other id.
std::string_view UserText(Formatter& formatter, int id);

// Sets ExitType to "W" or "E".
void SetExitType(Formatter& formatter, std::string_view type);

}  // namespace netfmt

// Writing lines from pieces: fixed texts and symbols, as the formats build their messages and
// output lines.

#include "netfmt_framework.h"

namespace netfmt {

void WritePieces(Formatter& formatter, int channel, std::initializer_list<Piece> pieces) {
    for (const Piece& piece : pieces) {
        if (piece.symbol >= 0) {
            formatter.WriteSymbol(channel, piece.symbol);
        } else {
            formatter.WriteString(channel, piece.text);
        }
    }
}

void WriteLine(Formatter& formatter, std::initializer_list<Piece> pieces) {
    WritePieces(formatter, kFirstOutputChannel, pieces);
    formatter.WriteNewLine(kFirstOutputChannel);
}

void SendMessage(Formatter& formatter, std::initializer_list<Piece> pieces) {
    WritePieces(formatter, kMessageChannel, pieces);
    formatter.WriteNewLine(kMessageChannel);
}

std::string_view UserText(Formatter& formatter, int id) {
    const UserSymbolEntry* entry = formatter.FindUserSymbol(id);
    return entry == nullptr ? std::string_view{} : std::string_view{entry->text};
}

void SetExitType(Formatter& formatter, std::string_view type) {
    formatter.SetSymbolText(kExitType, type);
}

}  // namespace netfmt

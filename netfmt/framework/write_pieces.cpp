// Writing lines from pieces: fixed texts and symbols, as the formats build their messages and
// output lines.

#include "call_state.h"
#include "system_symbol_table.h"

namespace netfmt {

// Picks one of three routes: a channel with a writable file gets the pieces appended in one call,
// the message channel has its own append, and what remains goes piece by piece through the
// formatter's write calls.
void WritePieces(Formatter& formatter, int channel, std::initializer_list<Piece> pieces) {
    if (ChannelFile* file = WritableFile(formatter.state(), channel)) {
        AppendPieces(formatter.state(), *file, pieces);
        return;
    }
    if (channel == kMessageChannel) {
        AppendMessagePieces(formatter.state(), pieces);
        return;
    }
    for (const Piece& piece : pieces) {
        // A negative symbol marks a piece of fixed text; for a symbol, a negative width means that
        // it is written without padding.
        if (piece.symbol < 0) {
            formatter.WriteString(channel, piece.text);
        } else if (piece.width < 0) {
            formatter.WriteSymbol(channel, piece.symbol);
        } else {
            std::string room;
            std::string_view text;
            // A symbol that yields no text is left out whole, without even the padding of its
            // width.
            if (!SymbolWrittenText(formatter.state(), piece.symbol, room, text))
                continue;
            formatter.WriteString(channel, PaddedCopy(text, piece.width));
        }
    }
}

// Looks the file up once and uses it for both the pieces and the line end; without a file, both go
// through the formatter.
void WriteLine(Formatter& formatter, std::initializer_list<Piece> pieces) {
    Formatter::CallState& state = formatter.state();
    if (ChannelFile* file = WritableFile(state, kFirstOutputChannel)) {
        AppendPieces(state, *file, pieces);
        AppendLineEnd(state, *file);
        return;
    }
    WritePieces(formatter, kFirstOutputChannel, pieces);
    formatter.WriteNewLine(kFirstOutputChannel);
}

void SendMessage(Formatter& formatter, std::initializer_list<Piece> pieces) {
    WritePieces(formatter, kMessageChannel, pieces);
    formatter.WriteNewLine(kMessageChannel);
}

// An unknown id gives an empty view. Otherwise the view points at the entry's own text, so it must
// not be used after that text changes or goes away.
std::string_view UserText(Formatter& formatter, int id) {
    const UserSymbolEntry* entry = formatter.FindUserSymbol(id);
    return entry == nullptr ? std::string_view{} : std::string_view{entry->text};
}

void SetExitType(Formatter& formatter, std::string_view type) {
    formatter.SetSymbolText(kExitType, type);
}

}  // namespace netfmt

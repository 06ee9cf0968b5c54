#pragma once
// The file channels of a call: each holds its file and a buffer of what is still to be
// written. Internal to the framework.

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "netfmt_framework.h"

namespace netfmt {

struct ChannelFile {
    int descriptor = -1;
    bool readOnly = false;  // read back by ConcatenateFiles: writes go nowhere
    std::string name;       // the name it was opened under; empty for the work file
    std::unique_ptr<char[]> buffer;
    std::size_t buffered = 0;

    ChannelFile() = default;
    ChannelFile(const ChannelFile&) = delete;
    ChannelFile& operator=(const ChannelFile&) = delete;
    ~ChannelFile();
    bool isOpen() const { return descriptor >= 0; }
};

// The file of channel `channel` when it takes writes: a file channel, open, not read back by
// ConcatenateFiles, and no write of the call has failed. Else nullptr.
ChannelFile* WritableFile(Formatter::CallState& state, int channel);

// Writes a text to a file as WriteString does: line feeds as CR LF, up to its first NUL, and
// nothing once a write of the call has failed.
void AppendText(Formatter::CallState& state, ChannelFile& file, std::string_view text);
// Writes `count` blanks to a file.
void AppendBlanks(Formatter::CallState& state, ChannelFile& file, std::size_t count);
// Writes pieces to a file as WritePieces does.
void AppendPieces(Formatter::CallState& state, ChannelFile& file,
                  std::initializer_list<Piece> pieces);
// Appends a text to the message line as WriteString does on channel 0.
void AppendToMessageLine(Formatter::CallState& state, std::string_view text);
// Appends pieces to the message line as WritePieces does on channel 0.
void AppendMessagePieces(Formatter::CallState& state, std::initializer_list<Piece> pieces);
// The text of a Padded piece before its blanks: `text` up to its first NUL, cut to `width`.
std::string_view PaddedText(std::string_view text, int width);
// The whole text of a Padded piece: PaddedText filled with blanks to `width`.
std::string PaddedCopy(std::string_view text, int width);
// Writes a line end (CR LF) to a file.
void AppendLineEnd(Formatter::CallState& state, ChannelFile& file);

// A number's decimal text, zeros put in front (before any minus) up to `width` characters.
std::string FormatNumberText(int value, int width);

// The text of symbol `id` as WriteSymbol writes it, in `text` (numbers and letters are made in
// `room`); false, with nothing set, for an invalid id.
bool SymbolWrittenText(const Formatter::CallState& state, int id, std::string& room,
                       std::string_view& text);

// Makes the call's work file channel 3: a file in the current folder that no name reaches, so
// that no other file is ever opened, overwritten or deleted in its place and no other run
// sees it. 1 on success.
int OpenWorkFile(Formatter::CallState& state);

// Writes out what the channels hold and closes them, each failure reported once; after any
// failed write of the call the output files are left empty. Returns false when a write,
// flush or close of the call failed.
bool FinishChannels(Formatter::CallState& state);

// Closes the channels of a call that failed: nothing more is written, the output files are
// left empty.
void AbandonChannels(Formatter::CallState& state);

}  // namespace netfmt

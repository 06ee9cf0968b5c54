// Output channels: the message line, the two output files and the work file.
//
// Each file channel collects what is written in a buffer of its own, line ends turned as the
// bytes are copied, and writes it out when the buffer is full and when the call ends. The
// first write, flush or close that fails is reported once; from then on nothing more is
// written, and the call fails with its output files left empty.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "call_state.h"
#include "messages.h"
#include "system_symbol_table.h"
#include "until_nul.h"

namespace netfmt {
namespace {

constexpr std::size_t kMessageLineRoom = 125;
constexpr int kTableTextSlots = 16;
constexpr std::size_t kChannelBufferSize = std::size_t{1} << 16;
// ConcatenateFiles reads into the target's buffer; with less room left it writes it out first.
constexpr std::size_t kLeastReadRoom = std::size_t{1} << 12;

bool isFileChannel(int channel) {
    return channel >= 1 && channel <= 3;
}

bool isOutputChannel(int channel) {
    return channel == kFirstOutputChannel || channel == kSecondOutputChannel;
}

bool isTableSlot(int slot) {
    return slot >= 0 && slot < kTableTextSlots;
}

std::string_view nameInMessages(const ChannelFile& file) {
    return file.name.empty() ? kWorkFileName : std::string_view(file.name);
}

// The first failure of the call's files: one message, and nothing more is written.
void failOutput(Formatter::CallState& state, const ChannelFile& file, std::string_view text,
                int error) {
    if (!state.outputFailed) {
        Report(state, formatText(text, {textArgument(nameInMessages(file)),
                                        textArgument(std::strerror(error))}));
    }
    state.outputFailed = true;
    for (ChannelFile& channel : state.channels)
        channel.buffered = 0;
}

bool writeAll(int descriptor, const char* data, std::size_t size, int& error) {
    while (size > 0) {
        ssize_t written = ::write(descriptor, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            error = written < 0 ? errno : ENOSPC;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

void flush(Formatter::CallState& state, ChannelFile& file) {
    if (file.buffered == 0)
        return;
    int error = 0;
    if (!writeAll(file.descriptor, file.buffer.get(), file.buffered, error)) {
        failOutput(state, file, kWriteFailedText, error);
        return;
    }
    file.buffered = 0;
}

constexpr std::uint64_t kEveryByte = 0x0101010101010101;

// Whether any byte of `bytes` (of type T, a word of 2, 4 or 8 bytes) is a line feed or a NUL.
template <class T>
[[gnu::always_inline]] inline bool hasLineFeedOrNul(T bytes) {
    constexpr T kEach = static_cast<T>(kEveryByte);
    constexpr T kHigh = static_cast<T>(kEach << 7);
    auto hasZeroByte = [](T word) { return static_cast<T>((word - kEach) & ~word & kHigh) != 0; };
    return hasZeroByte(bytes) || hasZeroByte(static_cast<T>(bytes ^ static_cast<T>(kEach * '\n')));
}

// Copies the T-sized words at `from` to `to`; false when they hold a line feed or a NUL.
template <class T>
[[gnu::always_inline]] inline bool copyPlainWord(const char* from, char* to) {
    T word;
    std::memcpy(&word, from, sizeof word);
    std::memcpy(to, &word, sizeof word);
    return !hasLineFeedOrNul(word);
}

// Copies a text of `size` bytes, from two to sixteen, as two words of T that may overlap.
template <class T>
[[gnu::always_inline]] inline bool copyPlainEnds(const char* from, char* to, std::size_t size) {
    // Both words are copied, whatever the first holds.
    bool first = copyPlainWord<T>(from, to);
    bool last = copyPlainWord<T>(from + size - sizeof(T), to + size - sizeof(T));
    return first && last;
}

// Copies a text that holds neither a line feed nor a NUL and fits the buffer; false, with
// nothing taken, for any other. Texts go a word at a time (the last word may overlap the one
// before it); what a refused text left past the buffered bytes is not counted.
[[gnu::always_inline]] inline bool appendPlainText(ChannelFile& file, std::string_view text) {
    std::size_t size = text.size();
    if (size > kChannelBufferSize - file.buffered)
        return false;
    char* out = file.buffer.get() + file.buffered;
    const char* in = text.data();
    bool plain = true;
    if (size > 16) {
        for (std::size_t i = 0; i + 8 < size && plain; i += 8)
            plain = copyPlainWord<std::uint64_t>(in + i, out + i);
        plain = plain && copyPlainWord<std::uint64_t>(in + size - 8, out + size - 8);
    } else if (size >= 8) {
        plain = copyPlainEnds<std::uint64_t>(in, out, size);
    } else if (size >= 4) {
        plain = copyPlainEnds<std::uint32_t>(in, out, size);
    } else if (size >= 2) {
        plain = copyPlainEnds<std::uint16_t>(in, out, size);
    } else if (size == 1) {
        plain = in[0] != '\n' && in[0] != '\0';
        out[0] = in[0];
        // A line end alone, as the formats write it, needs no slower way.
        if (in[0] == '\n' && kChannelBufferSize - file.buffered >= 2) {
            out[0] = '\r';
            out[1] = '\n';
            file.buffered += 2;
            return true;
        }
    }
    if (plain)
        file.buffered += size;
    return plain;
}

int openFile(ChannelFile& file, int descriptor, std::string name) {
    if (descriptor < 0)
        return 0;
    file.descriptor = descriptor;
    file.name = std::move(name);
    if (!file.buffer)
        file.buffer = std::make_unique<char[]>(kChannelBufferSize);
    return 1;
}

// Closes a channel's file; false when the close reports that written bytes did not arrive.
bool closeFile(ChannelFile& file, int& error) {
    int descriptor = file.descriptor;
    file.descriptor = -1;
    file.buffered = 0;
    file.readOnly = false;
    if (descriptor < 0 || ::close(descriptor) == 0 || errno == EINTR)
        return true;
    error = errno;
    return false;
}

void emptyOutput(int descriptor) {
    if (descriptor < 0)
        return;
    // Devices and pipes cannot be emptied, and keep nothing of what was written anyway.
    [[maybe_unused]] int result = ::ftruncate(descriptor, 0);
}

// Reads a channel's file back from its start into the target channel, through the file the
// call holds, or, when that was opened for writing only, through its name.
int readBack(Formatter::CallState& state, ChannelFile& from, ChannelFile& to) {
    int descriptor = from.descriptor;
    bool positional = true;
    off_t offset = 0;
    for (;;) {
        if (kChannelBufferSize - to.buffered < kLeastReadRoom) {
            flush(state, to);
            if (state.outputFailed)
                break;
        }
        char* room = to.buffer.get() + to.buffered;
        std::size_t size = kChannelBufferSize - to.buffered;
        ssize_t count =
            positional ? ::pread(descriptor, room, size, offset) : ::read(descriptor, room, size);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && positional && offset == 0 && !from.name.empty() &&
            (errno == EBADF || errno == ESPIPE || errno == EINVAL)) {
            descriptor = ::open(from.name.c_str(), O_RDONLY | O_CLOEXEC);
            if (descriptor < 0) {
                Report(state, formatMessage(9));
                return 0;
            }
            positional = false;
            continue;
        }
        if (count < 0)
            failOutput(state, from, kReadBackFailedText, errno);
        if (count <= 0)
            break;
        to.buffered += static_cast<std::size_t>(count);
        offset += count;
    }
    if (!positional)
        ::close(descriptor);
    return 1;
}

// Files are written as a text-mode stream would: every line feed as CR LF. A text ends at
// its first NUL, if any; the copy finds it on the way.
[[gnu::noinline]] void appendTextSlowly(Formatter::CallState& state, ChannelFile& file,
                                        std::string_view text) {
    const char* in = text.data();
    const char* end = in + text.size();
    while (in != end) {
        // Each byte takes at most two places.
        if (kChannelBufferSize - file.buffered < 2) {
            flush(state, file);
            if (state.outputFailed)
                return;
        }
        std::size_t room = (kChannelBufferSize - file.buffered) / 2;
        const char* stop = in + std::min(static_cast<std::size_t>(end - in), room);
        char* start = file.buffer.get();
        char* out = start + file.buffered;
        for (; in != stop; ++in) {
            char c = *in;
            if (c == '\n') {
                *out++ = '\r';
            } else if (c == '\0') {
                end = in;
                break;
            }
            *out++ = c;
        }
        file.buffered = static_cast<std::size_t>(out - start);
    }
}

[[gnu::always_inline]] inline void appendText(Formatter::CallState& state, ChannelFile& file,
                                              std::string_view text) {
    if (!state.outputFailed && !appendPlainText(file, text))
        appendTextSlowly(state, file, text);
}

[[gnu::always_inline]] inline bool symbolWrittenText(const Formatter::CallState& state, int id,
                                                     std::string& room, std::string_view& text) {
    if (const UserSymbolEntry* userSymbol = UserSymbolOf(state, id)) {
        text = userSymbol->text;
        return true;
    }
    const SystemSymbolDefinition* definition = systemSymbol(id);
    if (definition == nullptr)
        return false;
    switch (definition->kind) {
        case SymbolKind::kNumber:
            room = FormatNumberText(definition->number(state), state.numberWidth);
            text = room;
            break;
        case SymbolKind::kLetter: {
            char letter = static_cast<char>(definition->number(state));
            room.assign(1, letter);
            text = std::string_view(room.data(), letter == '\0' ? 0 : 1);
            break;
        }
        default:
            text = definition->text(state);
            text.remove_prefix(std::min<std::size_t>(text.size(), definition->writtenFrom));
            if (definition->writtenLength > 0 &&
                text.size() > static_cast<std::size_t>(definition->writtenLength)) {
                text = text.substr(0, static_cast<std::size_t>(definition->writtenLength));
            }
    }
    return true;
}

}  // namespace

void AppendText(Formatter::CallState& state, ChannelFile& file, std::string_view text) {
    appendText(state, file, text);
}

void AppendBlanks(Formatter::CallState& state, ChannelFile& file, std::size_t count) {
    // A column's few blanks go a word at a time; what lands past them is not counted.
    constexpr std::size_t kFewBlanks = 32;
    if (count <= kFewBlanks && kChannelBufferSize - file.buffered >= kFewBlanks &&
        !state.outputFailed) {
        char* out = file.buffer.get() + file.buffered;
        constexpr std::uint64_t kBlanks = kEveryByte * ' ';
        for (std::size_t i = 0; i < count; i += 8)
            std::memcpy(out + i, &kBlanks, sizeof kBlanks);
        file.buffered += count;
        return;
    }
    while (count > 0 && !state.outputFailed) {
        if (file.buffered == kChannelBufferSize)
            flush(state, file);
        std::size_t room = std::min(count, kChannelBufferSize - file.buffered);
        std::memset(file.buffer.get() + file.buffered, ' ', room);
        file.buffered += room;
        count -= room;
    }
}

void AppendLineEnd(Formatter::CallState& state, ChannelFile& file) {
    if (kChannelBufferSize - file.buffered >= 2 && !state.outputFailed) {
        char* out = file.buffer.get() + file.buffered;
        out[0] = '\r';
        out[1] = '\n';
        file.buffered += 2;
        return;
    }
    AppendText(state, file, "\n");
}

ChannelFile* WritableFile(Formatter::CallState& state, int channel) {
    if (!isFileChannel(channel) || state.outputFailed)
        return nullptr;
    ChannelFile& file = state.channels[static_cast<std::size_t>(channel)];
    return file.isOpen() && !file.readOnly ? &file : nullptr;
}

std::string FormatNumberText(int value, int width) {
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
    return text;
}

bool SymbolWrittenText(const Formatter::CallState& state, int id, std::string& room,
                       std::string_view& text) {
    return symbolWrittenText(state, id, room, text);
}

// The text of a padded piece before its blanks: up to its first NUL, cut to the width.
std::string_view PaddedText(std::string_view text, int width) {
    return UntilNul(text.substr(0, static_cast<std::size_t>(width)));
}

std::string PaddedCopy(std::string_view text, int width) {
    std::string padded(PaddedText(text, width));
    padded.resize(static_cast<std::size_t>(width), ' ');
    return padded;
}

namespace {

// Calls `take` with each piece and the text it stands for, before any padding; a symbol that
// is none stands for nothing.
template <class Take>
[[gnu::always_inline]] inline void forEachPieceText(const Formatter::CallState& state,
                                                    std::initializer_list<Piece> pieces,
                                                    const Take& take) {
    std::string room;
    for (const Piece& piece : pieces) {
        std::string_view text = piece.text;
        if (piece.symbol < 0 || symbolWrittenText(state, piece.symbol, room, text))
            take(piece, text);
    }
}

}  // namespace

void AppendPieces(Formatter::CallState& state, ChannelFile& file,
                  std::initializer_list<Piece> pieces) {
    forEachPieceText(state, pieces, [&](const Piece& piece, std::string_view text) {
        if (piece.width < 0) {
            appendText(state, file, text);
            return;
        }
        auto width = static_cast<std::size_t>(piece.width);
        text = text.substr(0, width);
        // A column's plain text and its few blanks, with room to spare, go straight in.
        constexpr std::size_t kFewBlanks = 32;
        if (!state.outputFailed && width <= kFewBlanks &&
            kChannelBufferSize - file.buffered >= width + 8 && appendPlainText(file, text)) {
            char* out = file.buffer.get() + file.buffered;
            constexpr std::uint64_t kBlanks = kEveryByte * ' ';
            std::size_t blanks = width - text.size();
            for (std::size_t i = 0; i < blanks; i += 8)
                std::memcpy(out + i, &kBlanks, sizeof kBlanks);
            file.buffered += blanks;
            return;
        }
        text = PaddedText(text, piece.width);
        appendText(state, file, text);
        AppendBlanks(state, file, width - text.size());
    });
}

void AppendToMessageLine(Formatter::CallState& state, std::string_view text) {
    // Message texts are short, and a design can bring a warning a part: the library's search
    // finds their NUL quicker than a look a word at a time.
    if (const void* nul = std::memchr(text.data(), '\0', text.size()))
        text =
            text.substr(0, static_cast<std::size_t>(static_cast<const char*>(nul) - text.data()));
    std::string& line = state.messageLine;
    if (line.size() + text.size() <= kMessageLineRoom) {
        line.append(text.data(), text.size());
        return;
    }
    // The pending line goes first; the text starts the next line, cut to its room.
    if (!line.empty())
        Report(state, line);
    line.assign(text.substr(0, kMessageLineRoom));
}

void AppendMessagePieces(Formatter::CallState& state, std::initializer_list<Piece> pieces) {
    forEachPieceText(state, pieces, [&state](const Piece& piece, std::string_view text) {
        if (piece.width < 0) {
            AppendToMessageLine(state, text);
        } else {
            AppendToMessageLine(state, PaddedCopy(text, piece.width));
        }
    });
}

ChannelFile::~ChannelFile() {
    if (descriptor >= 0)
        ::close(descriptor);
}

int OpenWorkFile(Formatter::CallState& state) {
    ChannelFile& file = state.channels[kTempFileChannel];
    int error = 0;
    closeFile(file, error);
    int descriptor = ::open(".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (descriptor < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        // A file system without nameless files: a name of its own, made only when no file has
        // it (links included), and taken away at once.
        std::string name = "IFORM-XXXXXX.TMP";
        descriptor = ::mkostemps(name.data(), 4, O_CLOEXEC);
        if (descriptor >= 0 && ::unlink(name.c_str()) != 0) {
            ::close(descriptor);
            descriptor = -1;
        }
    }
    return openFile(file, descriptor, "");
}

bool FinishChannels(Formatter::CallState& state) {
    for (int channel = 1; channel <= 3; ++channel) {
        ChannelFile& file = state.channels[static_cast<std::size_t>(channel)];
        if (file.isOpen())
            flush(state, file);
    }
    // A close can still report bytes that did not arrive; the outputs are then emptied
    // through a second handle of theirs.
    std::array<int, 4> spares{-1, -1, -1, -1};
    for (int channel = 1; channel <= 3; ++channel) {
        ChannelFile& file = state.channels[static_cast<std::size_t>(channel)];
        if (isOutputChannel(channel) && file.isOpen())
            spares[static_cast<std::size_t>(channel)] =
                ::fcntl(file.descriptor, F_DUPFD_CLOEXEC, 0);
        int error = 0;
        if (!closeFile(file, error))
            failOutput(state, file, kWriteFailedText, error);
    }
    for (int spare : spares) {
        if (spare < 0)
            continue;
        if (state.outputFailed)
            emptyOutput(spare);
        ::close(spare);
    }
    return !state.outputFailed;
}

void AbandonChannels(Formatter::CallState& state) {
    for (int channel = 1; channel <= 3; ++channel) {
        ChannelFile& file = state.channels[static_cast<std::size_t>(channel)];
        if (isOutputChannel(channel))
            emptyOutput(file.descriptor);
        int ignored = 0;
        closeFile(file, ignored);
    }
}

int Formatter::OpenChannel(int channel, const std::string& path) {
    if (!isFileChannel(channel))
        return 0;
    ChannelFile& file = state_->channels[static_cast<std::size_t>(channel)];
    int error = 0;
    if (file.isOpen()) {
        flush(*state_, file);
        if (!closeFile(file, error))
            failOutput(*state_, file, kWriteFailedText, error);
    }
    // Read and write, so that ConcatenateFiles can read it back through what it holds.
    int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor < 0 && errno == EACCES)
        descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    return openFile(file, descriptor, path);
}

void Formatter::CloseChannels() {
    FinishChannels(*state_);
}

int Formatter::WriteString(int channel, std::string_view text) {
    CallState& s = *state_;
    if (isFileChannel(channel) && s.channels[static_cast<std::size_t>(channel)].isOpen()) {
        ChannelFile& file = s.channels[static_cast<std::size_t>(channel)];
        if (!file.readOnly)
            AppendText(s, file, text);
        return 1;
    }
    if (channel == kMessageChannel) {
        AppendToMessageLine(s, text);
        return 1;
    }
    Report(s, formatMessage(1, {numberArgument(channel)}));
    return 0;
}

int Formatter::WriteNewLine(int channel) {
    if (ChannelFile* file = WritableFile(*state_, channel)) {
        AppendLineEnd(*state_, *file);
        return 1;
    }
    if (channel != kMessageChannel)
        return WriteString(channel, "\n");
    CallState& s = *state_;
    // The line holds no NUL (writes end their texts at one): it goes as it stands.
    if (s.report)
        s.report(s.messageLine.c_str());
    s.messageLine.clear();
    return 1;
}

int Formatter::WriteSymbol(int channel, int id) {
    // Texts are written from where they stand: writing changes no symbol and no record.
    std::string room;
    std::string_view text;
    if (!SymbolWrittenText(*state_, id, room, text))
        return 0;
    WriteString(channel, text);
    return 1;
}

int Formatter::WriteNumber(int channel, int value) {
    WriteString(channel, FormatNumber(value));
    return 1;
}

std::string Formatter::FormatNumber(int value) const {
    return FormatNumberText(value, state_->numberWidth);
}

int Formatter::SetNumberWidth(int width) {
    state_->numberWidth = width;
    return 1;
}

int Formatter::ReportText(std::string_view text) {
    Report(*state_, UntilNul(text));
    return 1;
}

int Formatter::ReportResourceText(int id) {
    std::string_view text = messageText(id);
    if (text.empty())
        return 0;
    Report(*state_, text);
    return 1;
}

int Formatter::SetTableText(int slot, std::string_view text) {
    if (!isTableSlot(slot))
        return 0;
    state_->tableTexts[static_cast<std::size_t>(slot)].assign(UntilNul(text));
    return 1;
}

int Formatter::WriteTableText(int channel, int slot) {
    if (!isTableSlot(slot))
        return 0;
    // WriteString takes nothing from the table texts, which can be written from where they are.
    WriteString(channel, state_->tableTexts[static_cast<std::size_t>(slot)]);
    return 1;
}

int Formatter::ConcatenateFiles(int target, int source) {
    if (!isFileChannel(target) || !isFileChannel(source))
        return 0;
    CallState& s = *state_;
    ChannelFile& from = s.channels[static_cast<std::size_t>(source)];
    ChannelFile& to = s.channels[static_cast<std::size_t>(target)];
    if (!from.isOpen() || !to.isOpen()) {
        Report(s, formatMessage(9));
        return 0;
    }
    // The bytes are copied as they lie in the file: read back as a text-mode stream gives
    // them and written again in text mode, they would come out the same.
    flush(s, from);
    from.readOnly = true;
    if (to.readOnly || s.outputFailed)
        return 1;
    return readBack(s, from, to);
}

}  // namespace netfmt

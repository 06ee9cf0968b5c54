// Output channels: the message line, the two output files and the temporary file.

#include <cstring>

#include "call_state.h"
#include "messages.h"
#include "system_symbol_table.h"

namespace netfmt {
namespace {

constexpr std::size_t kMessageLineRoom = 125;
constexpr int kTableTextSlots = 16;

std::string_view untilNul(std::string_view text) {
    std::size_t nul = text.find('\0');
    return nul == std::string_view::npos ? text : text.substr(0, nul);
}

// Files are written as a text-mode stream would: every line feed as CR LF.
void writeTextMode(std::FILE* file, std::string_view text) {
    while (!text.empty()) {
        const void* lineFeed = std::memchr(text.data(), '\n', text.size());
        if (lineFeed == nullptr) {
            std::fwrite(text.data(), 1, text.size(), file);
            return;
        }
        std::size_t length = static_cast<const char*>(lineFeed) - text.data();
        std::fwrite(text.data(), 1, length, file);
        std::fwrite("\r\n", 1, 2, file);
        text.remove_prefix(length + 1);
    }
}

bool isFileChannel(int channel) {
    return channel >= 1 && channel <= 3;
}

bool isTableSlot(int slot) {
    return slot >= 0 && slot < kTableTextSlots;
}

}  // namespace

int Formatter::OpenChannel(int channel, const std::string& path) {
    if (!isFileChannel(channel))
        return 0;
    ChannelFile& target = state_->channels[static_cast<std::size_t>(channel)];
    if (target.file != nullptr)
        std::fclose(target.file);
    target.file = std::fopen(path.c_str(), "wb");
    target.readOnly = false;
    if (target.file == nullptr)
        return 0;
    std::setvbuf(target.file, nullptr, _IOFBF, 1 << 16);
    target.name = path;
    return 1;
}

void Formatter::CloseChannels() {
    for (ChannelFile& channel : state_->channels) {
        if (channel.file != nullptr)
            std::fclose(channel.file);
        channel.file = nullptr;
        channel.readOnly = false;
    }
}

int Formatter::WriteString(int channel, std::string_view text) {
    CallState& s = *state_;
    text = untilNul(text);
    if (channel == kMessageChannel) {
        if (s.messageLine.size() + text.size() <= kMessageLineRoom) {
            s.messageLine += text;
            return 1;
        }
        // The pending line goes first; the text starts the next line, cut to its room.
        if (!s.messageLine.empty())
            Report(s, s.messageLine);
        s.messageLine.assign(text.substr(0, kMessageLineRoom));
        return 1;
    }
    if (isFileChannel(channel) && s.channels[static_cast<std::size_t>(channel)].file != nullptr) {
        ChannelFile& file = s.channels[static_cast<std::size_t>(channel)];
        if (!file.readOnly)
            writeTextMode(file.file, text);
        return 1;
    }
    Report(s, formatMessage(1, {numberArgument(channel)}));
    return 0;
}

int Formatter::WriteNewLine(int channel) {
    if (channel != kMessageChannel)
        return WriteString(channel, "\n");
    CallState& s = *state_;
    Report(s, s.messageLine);
    s.messageLine.clear();
    return 1;
}

int Formatter::WriteSymbol(int channel, int id) {
    // Texts are written from where they stand: writing changes no symbol and no record.
    if (const UserSymbolEntry* entry = FindUserSymbol(id)) {
        WriteString(channel, entry->text);
        return 1;
    }
    const SystemSymbolDefinition* definition = systemSymbol(id);
    if (definition == nullptr)
        return 0;
    switch (definition->kind) {
        case SymbolKind::kNumber:
            WriteString(channel, FormatNumber(definition->number(*state_)));
            break;
        case SymbolKind::kLetter: {
            char letter = static_cast<char>(definition->number(*state_));
            WriteString(channel, std::string_view(&letter, letter == '\0' ? 0 : 1));
            break;
        }
        default: {
            std::string_view text = definition->text(*state_);
            text.remove_prefix(std::min<std::size_t>(text.size(), definition->writtenFrom));
            if (definition->writtenLength > 0 &&
                text.size() > static_cast<std::size_t>(definition->writtenLength)) {
                text = text.substr(0, static_cast<std::size_t>(definition->writtenLength));
            }
            WriteString(channel, text);
        }
    }
    return 1;
}

int Formatter::WriteNumber(int channel, int value) {
    WriteString(channel, FormatNumber(value));
    return 1;
}

std::string Formatter::FormatNumber(int value) const {
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < state_->numberWidth) {
        text.insert(0, static_cast<std::size_t>(state_->numberWidth) - text.size(), '0');
    }
    return text;
}

int Formatter::SetNumberWidth(int width) {
    state_->numberWidth = width;
    return 1;
}

int Formatter::ReportText(std::string_view text) {
    Report(*state_, untilNul(text));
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
    state_->tableTexts[static_cast<std::size_t>(slot)].assign(untilNul(text));
    return 1;
}

int Formatter::WriteTableText(int channel, int slot) {
    if (!isTableSlot(slot))
        return 0;
    std::string text = state_->tableTexts[static_cast<std::size_t>(slot)];
    WriteString(channel, text);
    return 1;
}

int Formatter::ConcatenateFiles(int target, int source) {
    if (!isFileChannel(target) || !isFileChannel(source))
        return 0;
    CallState& s = *state_;
    ChannelFile& from = s.channels[static_cast<std::size_t>(source)];
    ChannelFile& to = s.channels[static_cast<std::size_t>(target)];
    if (from.file == nullptr || to.file == nullptr) {
        Report(s, formatMessage(9));
        return 0;
    }
    // The source is read back as a text-mode stream gives it: CR LF as LF.
    std::fclose(from.file);
    from.file = std::fopen(from.name.c_str(), "rb");
    from.readOnly = true;
    if (from.file == nullptr) {
        Report(s, formatMessage(9));
        return 0;
    }
    std::string chunk(1 << 16, '\0');
    bool pendingCarriageReturn = false;
    for (;;) {
        std::size_t count = std::fread(chunk.data(), 1, chunk.size(), from.file);
        if (count == 0)
            break;
        std::string text;
        text.reserve(count + 1);
        for (std::size_t i = 0; i < count; ++i) {
            if (pendingCarriageReturn && chunk[i] != '\n')
                text += '\r';
            pendingCarriageReturn = chunk[i] == '\r';
            if (!pendingCarriageReturn)
                text += chunk[i];
        }
        if (!to.readOnly)
            writeTextMode(to.file, text);
    }
    if (pendingCarriageReturn && !to.readOnly)
        writeTextMode(to.file, "\r");
    return 1;
}

}  // namespace netfmt

#pragma once
// The nineteen numbered failure messages, the same in every formatter.

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace netfmt {

struct NumberedMessage {
    int id;
    std::string_view text{};
};

std::span<const NumberedMessage> numberedMessages();

// The text of message `id`; empty when there is none.
std::string_view messageText(int id);

// An argument of a message: a text for "%s", a number for "%d".
struct MessageArgument {
    std::string_view text{};
    int number = 0;
    bool isNumber = false;
};

// Message `id` with its "%s" and "%d" filled in order, built to the length it needs.
std::string formatMessage(int id, std::initializer_list<MessageArgument> arguments = {});
// The same for a text of its own.
std::string formatText(std::string_view text, std::initializer_list<MessageArgument> arguments);

// The framework's texts beside the numbered ones (no string table holds them): the failures
// of a call's files, each naming the file and the system's reason.
inline constexpr std::string_view kWriteFailedText = "[FMT0025] Can't write %s: %s";
inline constexpr std::string_view kReadBackFailedText = "[FMT0026] Can't read back %s: %s";
inline constexpr std::string_view kSameFileText = "[FMT0027] Output file %s is the same file as %s";
// The line after text 16.
inline constexpr std::string_view kNetlistLookedForText = "Looked for %s: %s";
// How the failure texts name the work file, which has no name of its own.
inline constexpr std::string_view kWorkFileName = "the temporary file";

inline MessageArgument textArgument(std::string_view text) {
    return {.text = text};
}
inline MessageArgument numberArgument(int number) {
    return {.number = number, .isNumber = true};
}

}  // namespace netfmt

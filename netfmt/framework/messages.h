#pragma once
// The nineteen numbered failure messages, the same in every formatter.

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

inline MessageArgument textArgument(std::string_view text) {
    return {.text = text};
}
inline MessageArgument numberArgument(int number) {
    return {.number = number, .isNumber = true};
}

}  // namespace netfmt

/*
 * Holds a constant table of failure texts and fills their placeholders with arguments. A numbered
 * message goes from its id, by a linear search, to its text, and then through the same scanner
 * that takes a caller's own text. Nothing is kept between calls, so the functions can be called in
 * any order.
 */
#include "messages.h"

#include <array>

namespace netfmt {
namespace {

// The ids have gaps (1, 3, 8), so an id is not a position in the array and has to be searched for.
constexpr std::array kMessages = {
    NumberedMessage{.id = 1, .text = "[FMT0001] WriteString to illegal file %d"},
    NumberedMessage{.id = 3,
                    .text = "[FMT0003] Duplicate pin %s pin %s. Possibly a complex hierarchy in "
                            "logical view or duplicate part reference in physical view."},
    NumberedMessage{.id = 8, .text = "[FMT0008] Too many user-defined symbols"},
    NumberedMessage{
        .id = 9, .text = "[FMT0009] Internal error -- one or other file for concatentate not open"},
    NumberedMessage{.id = 10, .text = "[FMT0010] Out of memory allocating Nets table"},
    NumberedMessage{.id = 11, .text = "[FMT0011] Out of memory allocating Parts table"},
    NumberedMessage{.id = 12, .text = "[FMT0012] Can't open first output file"},
    NumberedMessage{.id = 13, .text = "[FMT0013] Can't open second output file"},
    NumberedMessage{.id = 14, .text = "[FMT0014] Two output file names required"},
    NumberedMessage{.id = 15, .text = "[FMT0015] Can't create temporary file"},
    NumberedMessage{.id = 16, .text = "[FMT0016] Internal error - can't open intermediate file"},
    NumberedMessage{.id = 17,
                    .text = "[FMT0004] Duplicate Ref-Des %s. Possibly a complex hierarchy in "
                            "logical view, or incorrect annotation in physical view."},
    NumberedMessage{.id = 18, .text = "[FMT0018] Errors processing intermediate file"},
    NumberedMessage{
        .id = 19,
        .text = "[FMT0019] Warnings processing intermed. file, netlist may not be usable"},
    NumberedMessage{
        .id = 20, .text = "[FMT0020] Errors processing intermed. file, netlist may not be usable"},
    NumberedMessage{.id = 21, .text = "[FMT0021] No parts in the design"},
    NumberedMessage{.id = 22, .text = "[FMT0022] No nets in the design"},
    NumberedMessage{.id = 23, .text = "[FMT0023] Lib/part pin mismatch %s pin %s"},
    NumberedMessage{
        .id = 24,
        .text = "[FMT0024] Ref-des not found. Possible Logical/Physical annotation conflict."},
};

}  // namespace

std::span<const NumberedMessage> numberedMessages() {
    return kMessages;
}

std::string_view messageText(int id) {
    for (const NumberedMessage& message : kMessages) {
        if (message.id == id)
            return message.text;
    }
    // An unknown id gives an empty text, which formatMessage turns into an empty string, not a
    // failure.
    return {};
}

std::string formatMessage(int id, std::initializer_list<MessageArgument> arguments) {
    return formatText(messageText(id), arguments);
}

std::string formatText(std::string_view text, std::initializer_list<MessageArgument> arguments) {
    std::string result;
    auto next = arguments.begin();
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Any other percent sign, even one at the very end, is copied as it stands. The length is
        // tested before text[i + 1] is read.
        bool placeholder =
            text[i] == '%' && i + 1 < text.size() && (text[i + 1] == 's' || text[i + 1] == 'd');
        if (!placeholder) {
            result += text[i];
            continue;
        }
        // The argument's isNumber picks the form, not the letter in the text. With too few
        // arguments the placeholder vanishes: "pin %s pin %s" with only "A" gives "pin A pin ".
        // Surplus arguments are ignored.
        if (next != arguments.end()) {
            result += next->isNumber ? std::to_string(next->number) : std::string(next->text);
            ++next;
        }
        // Steps over the letter, so that it isn't copied after the argument.
        ++i;
    }
    return result;
}

}  // namespace netfmt

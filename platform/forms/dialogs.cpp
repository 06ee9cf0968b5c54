/*
 * Reads the buttons, icon and default answer out of a message box style, and plays the user in
 * tests. Each box shown takes the front expectation from a script, has to match it, runs its hook
 * while counted as open, and returns an answer the box really offers. Any mismatch throws
 * UnexpectedMessageBox with a description of the request.
 */
#include <algorithm>

#include "services.h"

namespace forms {
namespace {

std::string describe(const MessageBoxRequest& request) {
    return "message box \"" + request.title + "\" style " + std::to_string(request.style) + ": \"" +
           request.text + "\"";
}

// Counting down in the destructor keeps the count right when whileOpen throws. Copying is barred
// because a copy would count down without having counted up.
struct OpenBox {
    explicit OpenBox(int& count) : count_(count) { ++count_; }
    ~OpenBox() { --count_; }
    OpenBox(const OpenBox&) = delete;
    OpenBox& operator=(const OpenBox&) = delete;
    int& count_;
};

}  // namespace

// The order matters, as defaultAnswerOfStyle() picks by position. Unknown values give OK alone, so
// the list is not empty.
std::vector<int> buttonsOfStyle(int style) {
    switch (style & 0xF) {
        case style::okCancel:
            return {answer::ok, answer::cancel};
        case style::abortRetryIgnore:
            return {answer::abort, answer::retry, answer::ignore};
        case style::yesNoCancel:
            return {answer::yes, answer::no, answer::cancel};
        case style::yesNo:
            return {answer::yes, answer::no};
        case style::retryCancel:
            return {answer::retry, answer::cancel};
        default:
            return {answer::ok};
    }
}

MessageIcon iconOfStyle(int style) {
    switch (style & 0x70) {
        case style::critical:
            return MessageIcon::Critical;
        case style::question:
            return MessageIcon::Question;
        case style::exclamation:
            return MessageIcon::Exclamation;
        case style::information:
            return MessageIcon::Information;
        default:
            return MessageIcon::None;
    }
}

// 0x100 picks the second button, which is No in a Yes and No box. A position past the end, such as
// 0x200 there, falls back to the last button.
int defaultAnswerOfStyle(int style) {
    const std::vector<int> buttons = buttonsOfStyle(style);
    const std::size_t chosen = static_cast<std::size_t>((style & 0xF00) / 256);
    return buttons[std::min(chosen, buttons.size() - 1)];
}

// Closing counts as Cancel where that is offered, and as OK when it is the sole button. Other sets
// have no answer for it.
std::optional<int> closeAnswerOfStyle(int style) {
    const std::vector<int> buttons = buttonsOfStyle(style);
    if (std::find(buttons.begin(), buttons.end(), answer::cancel) != buttons.end()) {
        return answer::cancel;
    }
    if (buttons.size() == 1) {
        return answer::ok;
    }
    return std::nullopt;
}

int TestDialogs::messageBox(const MessageBoxRequest& request) {
    // Recorded before any check, so a box that fails the test is in shown_ too.
    shown_.push_back(request);
    if (script_.empty()) {
        throw UnexpectedMessageBox("unexpected " + describe(request));
    }
    Expectation expected = std::move(script_.front());
    // Removed before whileOpen runs, since a box opened from there must meet the next expectation.
    script_.pop_front();
    if (request.text.find(expected.textContains) == std::string::npos ||
        (expected.style >= 0 && expected.style != request.style) ||
        (!expected.title.empty() && expected.title != request.title)) {
        throw UnexpectedMessageBox("expected a message box with \"" + expected.textContains +
                                   "\" (style " + std::to_string(expected.style) + "), got " +
                                   describe(request));
    }
    {
        OpenBox box(openBoxes_);
        if (expected.whileOpen) {
            expected.whileOpen();
        }
    }
    // An expectation without an answer stands for closing the box.
    if (!expected.answer) {
        if (std::optional<int> closed = closeAnswerOfStyle(request.style)) {
            return *closed;
        }
        throw UnexpectedMessageBox("a box without Cancel cannot be closed: " + describe(request));
    }
    const std::vector<int> buttons = buttonsOfStyle(request.style);
    if (std::find(buttons.begin(), buttons.end(), *expected.answer) == buttons.end()) {
        throw UnexpectedMessageBox("answer " + std::to_string(*expected.answer) +
                                   " is not a button of " + describe(request));
    }
    return *expected.answer;
}

}  // namespace forms

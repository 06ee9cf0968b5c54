#pragma once
// The services the run time reaches through interfaces: message boxes, the clock with its
// timers, and the printer. Each has a test implementation here; the Qt view supplies the real
// ones (QMessageBox, QTimer, QPrinter).

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "keys.h"

namespace forms {

// ---- Message boxes -------------------------------------------------------------------------

// A message box style is the sum of a button set, an icon and a default button.
namespace style {
inline constexpr int okOnly = 0;
inline constexpr int okCancel = 1;
inline constexpr int abortRetryIgnore = 2;
inline constexpr int yesNoCancel = 3;
inline constexpr int yesNo = 4;
inline constexpr int retryCancel = 5;
inline constexpr int critical = 16;
inline constexpr int question = 32;
inline constexpr int exclamation = 48;
inline constexpr int information = 64;
inline constexpr int defaultButton2 = 256;
inline constexpr int defaultButton3 = 512;
}  // namespace style

// Answers of a message box.
namespace answer {
inline constexpr int ok = 1;
inline constexpr int cancel = 2;
inline constexpr int abort = 3;
inline constexpr int retry = 4;
inline constexpr int ignore = 5;
inline constexpr int yes = 6;
inline constexpr int no = 7;
}  // namespace answer

enum class MessageIcon { None, Critical, Question, Exclamation, Information };

// The buttons of `style` as answers, in the order they stand in the box (e.g. 36: yes, no).
std::vector<int> buttonsOfStyle(int style);
MessageIcon iconOfStyle(int style);
// The answer of the default button (the first unless the style names the second or third).
int defaultAnswerOfStyle(int style);
// What closing the box without a button (close box, Escape) answers: Cancel when the box has
// one, OK for a box with OK only, nothing for boxes that cannot be closed so (Yes and No only,
// Abort Retry Ignore).
std::optional<int> closeAnswerOfStyle(int style);

struct MessageBoxRequest {
    std::string text;
    int style = 0;
    std::string title;  // never empty here: the app puts the program's title in when none is given
};

class Dialogs {
  public:
    virtual ~Dialogs() = default;
    // Shows a modal box and returns the answer (one of the buttons of `request.style`). Timer
    // ticks and other pending events go on while the box is open.
    virtual int messageBox(const MessageBoxRequest& request) = 0;
    // A key that reaches the program while a box is open belongs to the innermost open box,
    // not to the window behind it. True when a box took it.
    virtual bool takeKey(const KeyStroke&) { return false; }
};

// Thrown by TestDialogs when a box comes that the script does not expect, or the script answers
// with a button the box does not have. It fails the test that caused it.
class UnexpectedMessageBox : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

// Message boxes for tests: answers from a script, records every box.
class TestDialogs : public Dialogs {
  public:
    // One expected box. Empty `textContains` and `title` and a negative `style` accept any.
    struct Expectation {
        std::string textContains = {};
        int style = -1;
        std::string title = {};
        // The button pressed; nullopt closes the box (close box or Escape).
        std::optional<int> answer = answer::ok;
        // Runs while the box is open, before it is answered (advance the clock, press keys...).
        std::function<void()> whileOpen = {};
    };

    void expect(Expectation expectation) { script_.push_back(std::move(expectation)); }
    // Expects a box whose text contains `textContains` and answers it with `answer`.
    void expectAnswer(std::string textContains, int answer) {
        expect({.textContains = std::move(textContains), .answer = answer});
    }

    int messageBox(const MessageBoxRequest& request) override;

    // Every box shown, in order.
    const std::vector<MessageBoxRequest>& shown() const { return shown_; }
    // Expectations not yet met.
    std::size_t pending() const { return script_.size(); }
    bool open() const { return openBoxes_ > 0; }

  private:
    std::deque<Expectation> script_;
    std::vector<MessageBoxRequest> shown_;
    int openBoxes_ = 0;
};

// ---- Clock and timers ----------------------------------------------------------------------

// Time in milliseconds since the clock began, and one alarm: the app sets it to the moment its
// next timer is due, and the clock calls the alarm handler at (or after) that moment, on the
// program's one thread.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual std::int64_t now() const = 0;
    // nullopt: no alarm.
    virtual void setAlarm(std::optional<std::int64_t> when) = 0;

    void setAlarmHandler(std::function<void()> handler) { alarmHandler_ = std::move(handler); }

  protected:
    void ring() {
        if (alarmHandler_) {
            alarmHandler_();
        }
    }

  private:
    std::function<void()> alarmHandler_;
};

// A clock that moves only when told to.
class TestClock : public Clock {
  public:
    std::int64_t now() const override { return now_; }
    void setAlarm(std::optional<std::int64_t> when) override { alarm_ = when; }

    // Moves time forward by `milliseconds`, ringing the alarm at each moment it is due, so each
    // timer ticks once per interval that passes. Handlers may advance the clock again.
    void advance(std::int64_t milliseconds);
    std::optional<std::int64_t> alarm() const { return alarm_; }

  private:
    std::int64_t now_ = 0;
    std::optional<std::int64_t> alarm_;
};

// ---- Printer -------------------------------------------------------------------------------

// The printer as the program sees it: a font, lines of text, end of document. Each call answers
// false when the printer fails (no printer, out of paper, ...).
class Printer {
  public:
    virtual ~Printer() = default;
    virtual std::string fontName() const = 0;
    virtual bool setFontName(std::string_view face) = 0;
    virtual double fontSize() const = 0;
    virtual bool setFontSize(double points) = 0;
    // Prints `text` followed by a line end.
    virtual bool print(std::string_view text) = 0;
    // Ends the document and sends it to the printer.
    virtual bool endDoc() = 0;
};

// A printer for tests: records what is printed, fails where it is told to.
class TestPrinter : public Printer {
  public:
    enum class Step { SetFont, Print, EndDoc };

    struct Document {
        std::string fontName;
        double fontSize = 0;
        std::string text;  // every printed text with its line end ("\r\n")
    };

    std::string fontName() const override { return fontName_; }
    bool setFontName(std::string_view face) override;
    double fontSize() const override { return fontSize_; }
    bool setFontSize(double points) override;
    bool print(std::string_view text) override;
    bool endDoc() override;

    // From now on every call of `step` fails; nullopt: nothing fails.
    void failAt(std::optional<Step> step) { failAt_ = step; }
    // Documents ended so far.
    const std::vector<Document>& documents() const { return documents_; }
    // Text printed since the last end of document.
    const std::string& pendingText() const { return current_.text; }

  private:
    bool fails(Step step) const { return failAt_ && *failAt_ == step; }

    std::string fontName_ = "Arial";
    double fontSize_ = 10;
    std::optional<Step> failAt_;
    Document current_;
    std::vector<Document> documents_;
};

}  // namespace forms

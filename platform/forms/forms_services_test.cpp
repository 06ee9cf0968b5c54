// Message boxes, timers, the printer and number texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms.h"
#include "forms_test_layouts.h"

namespace forms {
namespace {

using testing::lessonWindow;

// One message box style with what it must lead to: the answers its buttons give, in order, its
// icon, and the answer that closing the box without a button gives.
struct StyleCase {
    int style;
    std::vector<int> buttons;
    MessageIcon icon;
    // Empty when the box cannot be closed without choosing a button.
    std::optional<int> closeAnswer;
};

// A style is a multiple of 16 that selects the icon plus a small number that selects the buttons:
// 35 is 32 + 3 and 67 is 64 + 3, so they share their buttons but not their icon. Closing answers 1
// where that is the sole button and 2 where 2 is offered; with only 6 and 7 there is no such
// answer.
const StyleCase styleCases[] = {
    {.style = 0, .buttons = {1}, .icon = MessageIcon::None, .closeAnswer = 1},
    {.style = 16, .buttons = {1}, .icon = MessageIcon::Critical, .closeAnswer = 1},
    {.style = 35, .buttons = {6, 7, 2}, .icon = MessageIcon::Question, .closeAnswer = 2},
    {.style = 36, .buttons = {6, 7}, .icon = MessageIcon::Question, .closeAnswer = std::nullopt},
    {.style = 48, .buttons = {1}, .icon = MessageIcon::Exclamation, .closeAnswer = 1},
    {.style = 52, .buttons = {6, 7}, .icon = MessageIcon::Exclamation, .closeAnswer = std::nullopt},
    {.style = 64, .buttons = {1}, .icon = MessageIcon::Information, .closeAnswer = 1},
    {.style = 65, .buttons = {1, 2}, .icon = MessageIcon::Information, .closeAnswer = 2},
    {.style = 67, .buttons = {6, 7, 2}, .icon = MessageIcon::Information, .closeAnswer = 2},
};

class MessageBoxStyles : public ::testing::TestWithParam<StyleCase> {};

// The three style functions are checked first, then the box itself, which has to agree with them.
// Each msgBox() call needs its own expectation, set up beforehand.
TEST_P(MessageBoxStyles, OfferTheirButtonsAndAnswerOnlyWithThem) {
    const StyleCase& c = GetParam();
    EXPECT_EQ(buttonsOfStyle(c.style), c.buttons);
    EXPECT_EQ(iconOfStyle(c.style), c.icon);
    EXPECT_EQ(closeAnswerOfStyle(c.style), c.closeAnswer);

    App app;
    for (int button : c.buttons) {
        app.testDialogs().expect({.style = c.style, .answer = button});
        EXPECT_EQ(app.msgBox("question", c.style), button);
    }
    app.testDialogs().expect({.style = c.style, .answer = std::nullopt});  // close box, Escape
    // Style 65 answers 2 when closed. Style 36 has no answer for closing, so a test that tries it
    // gets an exception instead of an invented result.
    if (c.closeAnswer) {
        EXPECT_EQ(app.msgBox("question", c.style), *c.closeAnswer);
    } else {
        EXPECT_THROW(app.msgBox("question", c.style), UnexpectedMessageBox);
    }
    // The answer must be one the box does not offer. A box with one button has no Cancel, but
    // several of the larger ones do, so those are tried with abort, which no row offers.
    const int foreign = c.buttons.size() == 1 ? answer::cancel : answer::abort;
    app.testDialogs().expect({.style = c.style, .answer = foreign});
    EXPECT_THROW(app.msgBox("question", c.style), UnexpectedMessageBox);
}

// googletest finds this function through the namespace of StyleCase, so it must stay in that
// namespace. It makes a failure name the style instead of dumping the bytes of the struct.
void PrintTo(const StyleCase& c, std::ostream* os) {
    *os << "style " << c.style;
}

INSTANTIATE_TEST_SUITE_P(Styles, MessageBoxStyles, ::testing::ValuesIn(styleCases));

TEST(MessageBoxes, WithoutATitleOfTheirOwnShowTheProgramsTitleAndAreRecorded) {
    App app;
    app.setTitle("Learning Skemra");
    // The expectations are queued in the order in which the boxes will appear. This one gives only
    // a part of the text and the answer; the next also pins the style and the title.
    app.testDialogs().expectAnswer("printing", answer::ok);
    app.testDialogs().expect({.textContains = "folder",
                              .style = 52,
                              .title = "Error - No working directory",
                              .answer = answer::no});
    app.msgBox("There was a problem printing to your printer.");
    EXPECT_EQ(app.msgBox("No folder", 52, "Error - No working directory"), answer::no);
    // An ASSERT, because the lines below index into the list.
    ASSERT_EQ(app.testDialogs().shown().size(), 2u);
    EXPECT_EQ(app.testDialogs().shown()[0].title, "Learning Skemra");
    EXPECT_EQ(app.testDialogs().shown()[0].style, 0);
    EXPECT_EQ(app.testDialogs().pending(), 0u);
}

// A box fails in two ways here: when nothing is expected, and when an expectation is waiting but
// its text does not occur in the box.
TEST(MessageBoxes, AnUnexpectedBoxFailsLoudly) {
    App app;
    EXPECT_THROW(app.msgBox("surprise", 16), UnexpectedMessageBox);
    app.testDialogs().expectAnswer("quit", answer::yes);
    EXPECT_THROW(app.msgBox("save your progress?", 36), UnexpectedMessageBox);
}

// Time moves only when a test advances the test clock, so the tick times are exact. The default
// handler records the clock's time at each tick; some tests replace it with their own.
class TimerTest : public ::testing::Test {
  protected:
    TimerTest() {
        app.define(lessonWindow, [this](Form& form) {
            form["Slideshow"].events.timer = [this] { ticks.push_back(app.clock().now()); };
        });
    }

    // Looks the timer up anew on each call, loading L1 if necessary, so no reference is kept
    // across an unload.
    Control& slideshow() { return app.control("L1", "Slideshow"); }

    App app;
    std::vector<std::int64_t> ticks;
};

TEST_F(TimerTest, AnEnabledTimerTicksOncePerIntervalFromWhenItWasStarted) {
    slideshow().setInterval(1000);
    app.testClock().advance(5000);
    EXPECT_TRUE(ticks.empty());  // disabled at design
    slideshow().setEnabled(true);
    app.testClock().advance(2500);
    // Changing the interval starts the count again. At 7500 the 500 already passed since the tick
    // at 7000 are dropped, so the next ticks come at 8000 and 8500; the one due at 9000 is never
    // reached, because the timer is disabled at 8700.
    slideshow().setInterval(500);
    app.testClock().advance(1200);
    slideshow().setEnabled(false);
    app.testClock().advance(3000);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{6000, 7000, 8000, 8500}));
}

TEST_F(TimerTest, TicksKeepComingWhileAMessageBoxIsOpen) {
    app.show("L1");
    slideshow().setInterval(200);
    slideshow().setEnabled(true);
    // whileOpen runs while msgBox() is still waiting for its answer. Advancing 1000 there at an
    // interval of 200 must give five ticks.
    app.testDialogs().expect(
        {.textContains = "quit", .style = 36, .answer = answer::no, .whileOpen = [this] {
             app.testClock().advance(1000);
         }});
    app.form("L1").events.queryUnload = [this](QueryUnloadEvent& e) {
        // The answer is no, so cancel becomes true, requestClose() returns false and the form
        // stays loaded.
        e.cancel = app.msgBox("Do you want to quit?", 36) != answer::yes;
    };
    EXPECT_FALSE(app.form("L1").requestClose());
    EXPECT_EQ(ticks.size(), 5u);
    EXPECT_TRUE(app.isLoaded("L1"));
}

TEST_F(TimerTest, ATickHandlerMayStopItsTimerAndUnloadItsForm) {
    slideshow().setInterval(100);
    slideshow().setEnabled(true);
    // Replaces the recording handler of the fixture, so each tick is logged once.
    app.form("L1")["Slideshow"].events.timer = [this] {
        ticks.push_back(app.clock().now());
        if (ticks.size() == 2) {
            // The form, its timer and this very handler go away while the handler is still
            // running. The advance has room for ten ticks, but none may follow the second.
            app.unload("L1");
        }
    };
    app.testClock().advance(1000);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{100, 200}));
    EXPECT_FALSE(app.isLoaded("L1"));
}

TEST_F(TimerTest, DoEventsInsideATickDoesNotRunTheSameTimerAgain) {
    slideshow().setInterval(100);
    slideshow().setEnabled(true);
    int depth = 0;
    int deepest = 0;
    app.form("L1")["Slideshow"].events.timer = [&] {
        ++depth;
        deepest = std::max(deepest, depth);
        // Three more intervals pass inside the handler, and doEvents() gives waiting events their
        // chance. Had the timer run again here, depth would have reached 2.
        app.testClock().advance(300);
        app.doEvents();
        --depth;
    };
    app.testClock().advance(100);
    EXPECT_EQ(deepest, 1);
}

TEST_F(TimerTest, EndNowInATickStopsEveryTimerAndHandler) {
    slideshow().setInterval(100);
    slideshow().setEnabled(true);
    int unloads = 0;
    app.form("L1").events.unload = [&](UnloadEvent&) { ++unloads; };
    app.form("L1")["Slideshow"].events.timer = [this] {
        ticks.push_back(app.clock().now());
        app.endNow();
    };
    app.testClock().advance(1000);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{100}));
    EXPECT_TRUE(app.ended());
    // Unlike an ordinary unload, endNow() asks and tells the forms nothing.
    EXPECT_EQ(unloads, 0);
    // No wake-up may stay set on the clock once the program has ended.
    EXPECT_EQ(app.testClock().alarm(), std::nullopt);
}

TEST_F(TimerTest, TheTimersOfAnUnloadedFormStop) {
    slideshow().setInterval(100);
    slideshow().setEnabled(true);
    app.testClock().advance(250);
    // At 250 the timer is halfway to its third tick, which is lost with the form. Loading L1 again
    // brings back neither the interval nor the enabled state set above.
    app.unload("L1");
    app.testClock().advance(1000);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{100, 200}));
    slideshow();  // a fresh load: disabled as designed
    app.testClock().advance(5000);
    EXPECT_EQ(ticks.size(), 2u);
}

TEST(Printer, RecordsDocumentsAndFailsWhereTold) {
    App app;
    Printer& printer = app.printer();
    ASSERT_TRUE(printer.setFontName("Courier New"));
    ASSERT_TRUE(printer.print("Lesson summary"));
    ASSERT_TRUE(printer.endDoc());
    ASSERT_EQ(app.testPrinter().documents().size(), 1u);
    EXPECT_EQ(app.testPrinter().documents()[0].fontName, "Courier New");
    // print() ends each text with a carriage return and a line feed.
    EXPECT_EQ(app.testPrinter().documents()[0].text, "Lesson summary\r\n");

    app.testPrinter().failAt(TestPrinter::Step::Print);
    EXPECT_TRUE(printer.setFontName("Courier New"));
    EXPECT_FALSE(printer.print("again"));
    // The failure moves to the new step, so print() works again. A document that fails in endDoc()
    // is not recorded, and the count stays at 1.
    app.testPrinter().failAt(TestPrinter::Step::EndDoc);
    EXPECT_TRUE(printer.print("again"));
    EXPECT_FALSE(printer.endDoc());
    EXPECT_EQ(app.testPrinter().documents().size(), 1u);
}

TEST(NumberText, HasASignPosition) {
    // A space takes the place of the minus sign when the number is not negative, zero included. A
    // fraction below one has no zero before its point, so 0.5 gives " .5".
    const std::pair<double, const char*> cases[] = {
        {5, " 5"},          {0, " 0"},    {-1, "-1"},      {33, " 33"},
        {-32768, "-32768"}, {0.5, " .5"}, {-1.25, "-1.25"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(numberText(value), text) << value;
    }
    EXPECT_EQ(numberText(12LL), " 12");
    EXPECT_EQ(numberText(-7LL), "-7");
}

}  // namespace
}  // namespace forms

// The user's input reaching the model as its events: mouse, keys, the scroll bar's non-client
// messages, window sizing, moving, minimising, closing and activation.
#include <QCloseEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <QWindow>

#include <algorithm>
#include <string>
#include <vector>

#include "qtview_test_forms.h"

namespace qtview::testing {
namespace {

// A double-click as the window system gives it: press, release, the second press as a
// double-click, release.
void doubleClick(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    // This covers the first press and release; the events below add the second pair. The press
    // names the button as held, while the release has no button left down.
    QTest::mouseClick(widget, button, {}, at);
    const QPointF global = widget->mapToGlobal(QPointF(at));
    QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(at), global, button, button, {});
    QCoreApplication::sendEvent(widget, &second);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, button, {}, {});
    QCoreApplication::sendEvent(widget, &release);
}

TEST_F(ViewTest, AClickOnAButtonReachesItsHandler) {
    forms::Form& form = showForm("Sample");
    int clicks = 0;
    form.control("Go").events.click = [&] { ++clicks; };
    // Without a position QTest clicks the centre of the widget.
    QTest::mouseClick(&childOf("Sample", "Go"), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    // One click before, plus two presses here, makes the three expected below.
    doubleClick(&childOf("Sample", "Go"), QPoint(80, 15));
    EXPECT_EQ(clicks, 3) << "a button has no double-click: it is pressed twice";
}

TEST_F(ViewTest, ADisabledButtonIgnoresClicks) {
    forms::Form& form = showForm("Sample");
    int buttonClicks = 0;
    int formClicks = 0;
    form.control("Go").events.click = [&] { ++buttonClicks; };
    form.events.click = [&] { ++formClicks; };
    // The change is made within app.run so that the view syncs it before the input arrives.
    app.run([&] { form.control("Go").setEnabled(false); });
    // Away from the callout label that lies beneath the button's left part.
    QTest::mouseClick(&childOf("Sample", "Go"), Qt::LeftButton, {}, QPoint(80, 15));
    // Alt+G is the button's access key. It must not click the disabled button, nor add to the
    // form's count, which stays at the one mouse click.
    QTest::keyClick(&windowOf("Sample"), Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(buttonClicks, 0);
    EXPECT_EQ(formClicks, 1) << "the press goes to what lies beneath";
}

TEST_F(ViewTest, AReleaseAwayFromThePressedButtonDoesNotClickIt) {
    forms::Form& form = showForm("Sample");
    int clicks = 0;
    form.control("Go").events.click = [&] { ++clicks; };
    QWidget& button = childOf("Sample", "Go");
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(10, 10));
    // Negative coordinates lie above and to the left of the button, so the press began inside it
    // and ends outside.
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(-60, -60));
    EXPECT_EQ(clicks, 0);
}

TEST_F(ViewTest, MouseEventsCarryTwipsButtonAndShift) {
    forms::Form& form = showForm("Sample");
    std::vector<forms::MouseEvent> moves;
    std::vector<forms::MouseEvent> downs;
    form.events.mouseMove = [&](const forms::MouseEvent& e) { moves.push_back(e); };
    form.control("Caption").events.mouseDown = [&](const forms::MouseEvent& e) {
        downs.push_back(e);
    };
    QWidget& window = windowOf("Sample");
    // A move has no button of its own, so the first button argument is empty and the held one
    // follows it. The model is expected to report the held button.
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 200), window.mapToGlobal(QPointF(10, 200)),
                     Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(&window, &move);
    ASSERT_EQ(moves.size(), 1u);
    // A pixel is 15 twips: 10 becomes 150 and 200 becomes 3000.
    EXPECT_EQ(moves[0].x, 150);
    EXPECT_EQ(moves[0].y, 3000);
    EXPECT_EQ(moves[0].button, forms::ButtonLeft);
    EXPECT_EQ(moves[0].shift, forms::ShiftShift);

    // A label on the picture box: the press lands on the label, relative to its corner.
    QTest::mousePress(&childOf("Sample", "Panel"), Qt::RightButton, Qt::ControlModifier,
                      QPoint(12, 14));
    ASSERT_EQ(downs.size(), 1u);
    // The press at (12, 14) in the panel is expected 2 and 4 pixels from the label's corner, which
    // puts that corner at (10, 10); in twips that is 30 and 60.
    EXPECT_EQ(downs[0].x, 2 * 15);
    EXPECT_EQ(downs[0].y, 4 * 15);
    EXPECT_EQ(downs[0].button, forms::ButtonRight);
    EXPECT_EQ(downs[0].shift, forms::ShiftCtrl);
}

TEST_F(ViewTest, ADoubleClickOnTheFormClicksOnceThenDoubleClicks) {
    forms::Form& form = showForm("Sample");
    // One string for both handlers checks order as well as count: the second press must give a
    // double-click and no further click.
    std::string events;
    form.events.click = [&] { events += "click "; };
    form.events.dblClick = [&] { events += "dblclick "; };
    doubleClick(&windowOf("Sample"), QPoint(10, 200));
    EXPECT_EQ(events, "click dblclick ");
}

TEST_F(ViewTest, KeysGoToTheModelWithKeyPreviewAccessKeysAndTab) {
    forms::Form& form = showForm("Sample");
    std::vector<int> formKeys;
    int clicks = 0;
    form.events.keyDown = [&](forms::KeyEvent& e) { formKeys.push_back(e.keyCode); };
    form.control("Go").events.click = [&] { ++clicks; };
    QWidget& window = windowOf("Sample");
    QTest::keyClick(&window, Qt::Key_F1);
    QTest::keyClick(&window, Qt::Key_G, Qt::AltModifier);
    // QTest presses Alt as a key of its own before G, so the form sees three key-downs for two key
    // clicks. The last is seen although it also works as an access key.
    EXPECT_EQ(formKeys, (std::vector<int>{forms::KeyF1, forms::KeyMenu, 'G'}));
    EXPECT_EQ(clicks, 1) << "Alt+G presses \"&Go\"";

    forms::Form& steps = showForm("Steps");
    ASSERT_NE(steps.activeControl(), nullptr);
    EXPECT_EQ(steps.activeControl()->name(), "On_Top_Check");
    QWidget& stepsWindow = windowOf("Steps");
    QTest::keyClick(&stepsWindow, Qt::Key_Space);
    // Space toggles the focused check box, so a value of 0 means that it started out ticked.
    EXPECT_EQ(steps.control("On_Top_Check").value(), 0);
    QTest::keyClick(&stepsWindow, Qt::Key_Tab);
    EXPECT_EQ(steps.activeControl()->name(), "TextBox");
    // Qt reports Shift+Tab as a key of its own, Backtab, and this sends it in that form.
    QTest::keyClick(&stepsWindow, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(steps.activeControl()->name(), "On_Top_Check");
}

TEST_F(ViewTest, ClicksOnTheTextBoxScrollBarReachTheHookAndStillScroll) {
    forms::Form& form = showForm("Steps");
    std::string text;
    // Sixty lines are more than the box can show, so the scroll bar appears; the ASSERT below
    // stops the test if it does not.
    for (int line = 1; line <= 60; ++line) {
        text += "Line " + std::to_string(line) + "\r\n";
    }
    std::vector<int> messages;
    form.control("MessageProc1").events.message = [&](const forms::HookMessage& m) {
        messages.push_back(m.message);
    };
    app.run([&] { form.control("TextBox").setText(text); });
    settle();
    QScrollBar* bar = childOf<QPlainTextEdit>("Steps", "TextBox").verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    ASSERT_EQ(bar->value(), 0);

    // With the value at 0 the slider is at the top, so a click 25 pixels above the lower end falls
    // well below it and scrolls down. The hook gets two messages for the click, in order.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 25));
    EXPECT_EQ(messages, (std::vector<int>{0xA1, 0xA2}));
    EXPECT_GT(bar->value(), 0) << "the scroll bar still works";

    messages.clear();
    QTest::mouseClick(bar, Qt::RightButton, {}, QPoint(bar->width() / 2, 40));
    EXPECT_EQ(messages, (std::vector<int>{0xA5}));

    messages.clear();
    doubleClick(bar, QPoint(bar->width() / 2, bar->height() - 25));
    // Only presence is checked, because the first click of the pair leaves messages of its own in
    // the list.
    EXPECT_NE(std::find(messages.begin(), messages.end(), 0xA3), messages.end());
}

TEST_F(ViewTest, ScrollKeysScrollTheTextBoxWithTheFocus) {
    forms::Form& form = showForm("Steps");
    std::string text;
    for (int line = 1; line <= 60; ++line) {
        text += "Line " + std::to_string(line) + "\r\n";
    }
    app.run([&] { form.control("TextBox").setText(text); });
    QScrollBar* bar = childOf<QPlainTextEdit>("Steps", "TextBox").verticalScrollBar();
    QWidget& window = windowOf("Steps");
    // Keys are sent to the form's window, not to the editor, so the model's focus decides whether
    // the text scrolls. The check box has it until Tab moves it to the text box.
    QTest::keyClick(&window, Qt::Key_PageDown);
    EXPECT_EQ(bar->value(), 0) << "the check box has the focus";
    QTest::keyClick(&window, Qt::Key_Tab);
    QTest::keyClick(&window, Qt::Key_PageDown);
    EXPECT_GT(bar->value(), 0);
    EXPECT_EQ(form.control("TextBox").text(), text) << "a locked text box keeps its text";
}

TEST_F(ViewTest, RealResizesMovesAndMinimisingGoBackToTheModel) {
    forms::Form& form = showForm("Steps");
    int resizes = 0;
    const int fixedWidth = form.width();
    // As the exercise window does: only the height may change.
    form.events.resize = [&] {
        ++resizes;
        if (form.windowState() != forms::WindowState::Minimised && form.width() != fixedWidth) {
            form.setWidth(fixedWidth);
        }
    };
    QWidget& window = windowOf("Steps");
    // Both sides change at once: the height must reach the model (250 pixels are 3750 twips),
    // while the extra 40 pixels of width must be undone.
    window.resize(window.width() + 40, 250);
    settle();
    EXPECT_GE(resizes, 1);
    EXPECT_EQ(form.clientHeight(), 250 * 15);
    EXPECT_EQ(form.width(), fixedWidth);
    EXPECT_EQ(window.width(), 260) << "the model put the width back";

    window.move(50, 60);
    settle();
    // At 15 twips a pixel, 50 becomes 750 and 60 becomes 900.
    EXPECT_EQ(form.left(), 750);
    EXPECT_EQ(form.top(), 900);

    window.showMinimized();
    settle();
    EXPECT_EQ(form.windowState(), forms::WindowState::Minimised);
    // Counted after minimising, so that only a resize caused by the restore can raise it.
    const int before = resizes;
    window.showNormal();
    settle();
    EXPECT_EQ(form.windowState(), forms::WindowState::Normal);
    EXPECT_GT(resizes, before);

    // The other direction: here the model minimises and the window has to follow.
    app.run([&] { form.setWindowState(forms::WindowState::Minimised); });
    EXPECT_TRUE(window.isMinimized());
}

TEST_F(ViewTest, TheCloseBoxAsksTheFormWithItsReason) {
    forms::Form& form = showForm("Steps");
    std::vector<forms::UnloadReason> reasons;
    // The handler captures this by reference, so changing it later turns the same handler from
    // refusing into allowing.
    bool keepOpen = true;
    form.events.queryUnload = [&](forms::QueryUnloadEvent& e) {
        reasons.push_back(e.reason);
        e.cancel = keepOpen;
    };
    windowOf("Steps").close();
    settle();
    ASSERT_EQ(reasons.size(), 1u);
    EXPECT_EQ(reasons[0], forms::UnloadReason::FromControlMenu);
    EXPECT_TRUE(app.isLoaded("Steps"));
    EXPECT_TRUE(windowOf("Steps").isVisible());

    keepOpen = false;
    // A QPointer becomes null when its widget is deleted, so it can be tested after the unload,
    // when a plain pointer would dangle.
    QPointer<QWidget> window = &windowOf("Steps");
    window->close();
    settle();
    EXPECT_FALSE(app.isLoaded("Steps"));
    EXPECT_TRUE(window.isNull()) << "the window of an unloaded form is deleted";
}

TEST_F(ViewTest, ActivatingAWindowActivatesItsForm) {
    forms::Form& sample = showForm("Sample");
    forms::Form& steps = showForm("Steps");
    // The form shown last is the active one, so activating Sample below is a real change.
    EXPECT_EQ(app.activeForm(), &steps);
    int activations = 0;
    // Set only after both forms are shown, so an activation from showing Sample is not counted.
    sample.events.activate = [&] { ++activations; };
    windowOf("Sample").activateWindow();
    settle();
    EXPECT_EQ(app.activeForm(), &sample);
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(QApplication::activeWindow(), &windowOf("Sample"));
}

TEST_F(ViewTest, AnExposedWindowRunsItsFormsPaint) {
    forms::Form& form = showForm("Sample");
    int paints = 0;
    form.events.paint = [&] { ++paints; };
    QWindow* shown = windowOf("Sample").windowHandle();
    // A widget has a window handle only once its native window exists, and the expose event is
    // sent to that handle, not to the widget.
    ASSERT_NE(shown, nullptr);
    QExposeEvent exposed(QRegion(0, 0, 320, 240));
    QCoreApplication::sendEvent(shown, &exposed);
    settle();
    EXPECT_EQ(paints, 1);
}

TEST_F(ViewTest, AScreenChangeRepaintsOnce) {
    forms::Form& form = showForm("Sample");
    QWidget& window = windowOf("Sample");
    // Counts the paint events that pass through and returns false, so the window still handles
    // them.
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            paints += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } counter;
    // Paints still pending from showing the form must be over before the counter is installed, or
    // they would be counted too.
    settle();
    window.installEventFilter(&counter);
    // Five changes in a single handler: the view syncs after the event, so they are expected to
    // merge into one paint.
    form.control("Go").events.click = [&] {
        form.control("Caption").setCaption("Another text");
        form.control("Callout").setCaption("Another callout");
        form.control("Callout").move(100, 100);
        form.control("Hilite1").hide();
        form.setCaption("Another screen");
    };
    QTest::mouseClick(&childOf("Sample", "Go"), Qt::LeftButton);
    settle();
    window.removeEventFilter(&counter);
    EXPECT_EQ(counter.paints, 1);
}

TEST_F(ViewTest, ToolTipsComeFromTheControlUnderThePointer) {
    // Static storage lets the constexpr design below refer to this array.
    static constexpr ControlDesign controls[] = {
        {.kind = ControlKind::Label,
         .name = "Lesson_Name",
         .left = 120,
         .top = 390,
         .width = 3675,
         .height = 330,
         .caption = "About Skemra",
         .toolTip = "Current Lesson"},
    };
    static constexpr forms::FormDesign design = {
        .name = "Tips", .clientWidth = 3900, .clientHeight = 900, .controls = controls};
    app.define(design);
    showForm("Tips");
    QWidget& window = windowOf("Tips");
    // In pixels the label begins at 120 / 15 = 8 and 390 / 15 = 26 and is 245 by 22, so (20, 30)
    // is on it, while (20, 5) further down is above it.
    QHelpEvent over(QEvent::ToolTip, QPoint(20, 30), window.mapToGlobal(QPoint(20, 30)));
    QCoreApplication::sendEvent(&window, &over);
    EXPECT_EQ(QToolTip::text(), "Current Lesson");
    QHelpEvent away(QEvent::ToolTip, QPoint(20, 5), window.mapToGlobal(QPoint(20, 5)));
    QCoreApplication::sendEvent(&window, &away);
    // Qt hides a tool tip after a short delay, so this polls for up to 100 times 10 ms and stops
    // as soon as it is gone.
    for (int wait = 0; wait < 100 && QToolTip::isVisible(); ++wait) {
        QTest::qWait(10);
    }
    EXPECT_FALSE(QToolTip::isVisible());
}

}  // namespace
}  // namespace qtview::testing

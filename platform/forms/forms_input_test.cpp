// What the user's mouse and keys reach: focus, Tab order, access keys, key preview, stacking.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms.h"
#include "forms_test_layouts.h"

namespace forms {
namespace {

using testing::lessonWindow;
using testing::menuWindow;
using testing::stepsWindow;

// googletest builds a new InputTest for each test, so every test gets its own App and an empty
// log. L1 is already on screen when a test body starts; the other two windows are only defined,
// and a test loads them with form() or shows them with show().
class InputTest : public ::testing::Test {
  protected:
    InputTest() {
        app.define(lessonWindow);
        app.define(stepsWindow);
        app.define(menuWindow);
        // The pointer stays good only while L1 is loaded. Showing L1 already moves the focus, but
        // no handler is attached yet, so nothing of that reaches the log.
        lesson = &app.show("L1");
    }

    // Logs the focus events and clicks of the named controls of the lesson window.
    void watch(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            Control& control = (*lesson)[name];
            // The handlers run long after this loop has ended, so each keeps its own copy of the
            // name instead of a reference to a loop variable.
            const std::string label = control.name();
            control.events.gotFocus = [this, label] { log.push_back(label + " got"); };
            control.events.lostFocus = [this, label] { log.push_back(label + " lost"); };
            control.events.click = [this, label] { log.push_back(label + " click"); };
        }
    }

    App app;
    Form* lesson = nullptr;
    std::vector<std::string> log;
};

// No setFocus() is called: show() in the fixture alone must have placed the focus. Many tests
// below start from DBox1 holding it.
TEST_F(InputTest, ShowingGivesTheFocusToTheFirstControlOfTheTabOrder) {
    EXPECT_EQ(lesson->activeControl(), &(*lesson)["DBox1"]);
    EXPECT_TRUE((*lesson)["DBox1"].hasFocus());
}

TEST_F(InputTest, FocusMovesTellTheLoserFirstAndTheWinnerSecond) {
    watch({"Fwd_1", "Back_1"});
    (*lesson)["Fwd_1"].setFocus();
    (*lesson)["Back_1"].setFocus();
    (*lesson)["Back_1"].setFocus();  // already there: nothing
    // The first move also takes the focus from DBox1, which leaves no entry because DBox1 is not
    // watched.
    EXPECT_EQ(log, (std::vector<std::string>{"Fwd_1 got", "Fwd_1 lost", "Back_1 got"}));
}

// Each refusal has a different cause: disabled, hidden, a kind of control that takes no focus, and
// a form that is not on screen. setFocus() reports a refusal by returning false, not by throwing.
TEST_F(InputTest, SetFocusRefusesControlsThatCannotTakeIt) {
    Form& form = *lesson;
    form["Back_1"].setEnabled(false);
    EXPECT_FALSE(form["Back_1"].setFocus());
    EXPECT_FALSE(form["Quit_Sel"].setFocus());  // hidden
    EXPECT_FALSE(form["DBox"].setFocus());      // a label
    Form& steps = app.form("Steps");            // loaded, not shown
    EXPECT_FALSE(steps["Next_Step"].setFocus());
    // A refused request must leave the focus where it was, not drop it.
    EXPECT_EQ(form.activeControl(), &form["DBox1"]);
}

TEST_F(InputTest, HidingOrDisablingTheFocusedControlTakesTheFocusAway) {
    watch({"Fwd_1"});
    (*lesson)["Fwd_1"].setFocus();
    (*lesson)["Fwd_1"].setEnabled(false);
    // The focus is not handed on to the next control of the Tab order. The form is left with none,
    // and its keys then go to the form itself.
    EXPECT_EQ(lesson->activeControl(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"Fwd_1 got", "Fwd_1 lost"}));
}

TEST_F(InputTest, TabFollowsTheTabOrderAndSkipsHiddenAndDisabledControls) {
    Form& form = *lesson;
    // The indexes are assigned in ascending order, so no later assignment lands on or before an
    // earlier one.
    form["Fwd_1"].setTabIndex(0);
    form["Back_1"].setTabIndex(1);
    form["Ctrls"].setTabIndex(2);
    form["Quit_Sel"].setTabIndex(3);
    form["PrintSum"].setTabIndex(4);
    // DBox1 can take the focus, so it has to leave the Tab round; otherwise the step from Ctrls
    // back to Fwd_1 could stop there.
    form["DBox1"].setTabStop(false);
    form["Fwd_1"].setFocus();

    struct Step {
        const char* disable;  // made unavailable before the Tab, or nullptr
        bool backwards;
        const char* expected;
    };
    // The rows form one walk: each starts at the control the row before it reached. Back_1 stays
    // disabled from the fourth row on, which is why the fifth row goes backwards from Ctrls
    // straight to Fwd_1.
    const Step steps[] = {
        {.disable = nullptr, .backwards = false, .expected = "Back_1"},
        {.disable = nullptr, .backwards = false, .expected = "Ctrls"},
        {.disable = nullptr, .backwards = false, .expected = "Fwd_1"},  // Quit_Sel, PrintSum hidden
        {.disable = "Back_1", .backwards = false, .expected = "Ctrls"},
        {.disable = nullptr, .backwards = true, .expected = "Fwd_1"},
        {.disable = nullptr, .backwards = true, .expected = "Ctrls"},  // wraps round
    };
    for (const Step& step : steps) {
        if (step.disable) {
            form[step.disable].setEnabled(false);
        }
        form.tab(step.backwards);
        // This must be an ASSERT, because the next line dereferences the pointer.
        ASSERT_NE(form.activeControl(), nullptr);
        EXPECT_EQ(form.activeControl()->name(), step.expected);
    }
    // Quit_Sel has index 3, right after Ctrls with 2, where the walk ended. Once visible it is the
    // next stop, and the Tab after it passes the hidden PrintSum and wraps to Fwd_1.
    form["Quit_Sel"].show();
    form.tab();
    EXPECT_EQ(form.activeControl()->name(), "Quit_Sel");
    form.pressKeys("{TAB}");  // Tab as a key does the same
    EXPECT_EQ(form.activeControl()->name(), "Fwd_1");
}

// A button pressed by its access key first takes the focus and then runs its click. The letter
// matches in either case, as %n and %B show.
TEST_F(InputTest, AltWithTheAccessKeyPressesAVisibleEnabledButton) {
    watch({"Fwd_1", "Back_1", "Ctrls", "Quit_Sel"});
    Form& form = *lesson;
    struct Case {
        const char* keys;
        std::vector<std::string> expected;
    };
    // The focus carries over between rows: the second begins with "Fwd_1 lost" because the first
    // left the focus there. The rows that expect nothing also show that a failed key does not move
    // the focus among the watched buttons.
    const Case cases[] = {
        {.keys = "%n", .expected = {"Fwd_1 got", "Fwd_1 click"}},
        {.keys = "%B", .expected = {"Fwd_1 lost", "Back_1 got", "Back_1 click"}},
        {.keys = "%q", .expected = {}},  // Quit_Sel is hidden
        {.keys = "o", .expected = {}},   // without Alt, no access key
        {.keys = "%x", .expected = {}},  // nobody has X
    };
    for (const Case& c : cases) {
        log.clear();
        form.pressKeys(c.keys);
        EXPECT_EQ(log, c.expected) << c.keys;
    }
    // A disabled button must ignore its key altogether, so neither a focus event nor a click may
    // appear.
    form["Ctrls"].setEnabled(false);
    log.clear();
    form.pressKeys("%o");
    EXPECT_TRUE(log.empty());
}

TEST(AccessKey, IsTheLetterAfterASingleAmpersand) {
    App app;
    app.define(lessonWindow);
    // The control is reached without showing L1; the access key depends on the caption alone.
    Control& button = app.control("L1", "Fwd_1");
    // The key is reported in upper case, so "Co&ntinue" gives 'N'. A doubled ampersand is a
    // literal one and is passed over, so "Save && &Exit" gives 'E'. An ampersand with nothing
    // after it gives 0, the same as no ampersand.
    const std::pair<const char*, char> cases[] = {
        {"Co&ntinue", 'N'}, {"&Quit", 'Q'}, {"Save && &Exit", 'E'}, {"No key", 0}, {"End&", 0}};
    for (const auto& [caption, key] : cases) {
        button.setCaption(caption);
        EXPECT_EQ(button.accessKey(), key) << caption;
    }
}

TEST_F(InputTest, KeyPreviewLetsTheFormSeeEveryKeyBeforeTheFocusedControl) {
    Form& form = *lesson;
    form["Fwd_1"].setFocus();
    bool consume = false;
    form.events.keyDown = [&](KeyEvent& e) {
        log.push_back("form " + std::to_string(e.keyCode) + "/" + std::to_string(e.shift));
        if (consume) {
            // The event comes by reference, so a zero written here is what the form passes on, and
            // it stops the key before the focused control hears of it.
            e.keyCode = 0;
        }
    };
    form["Fwd_1"].events.keyDown = [&](KeyEvent& e) {
        log.push_back("Fwd_1 " + std::to_string(e.keyCode));
    };
    // The percent sign holds Alt for the next key only: INSERT arrives with shift state 4, F1 with
    // 0. Each is logged by the form first and by Fwd_1 second, while the consumed DEL leaves only
    // the form's entry.
    form.pressKeys("%{INSERT}{F1}");
    consume = true;
    form.pressKeys("{DEL}");
    EXPECT_EQ(log, (std::vector<std::string>{"form 45/4", "Fwd_1 45", "form 112/0", "Fwd_1 112",
                                             "form 46/0"}));
}

TEST_F(InputTest, WithoutPreviewTheFormSeesKeysOnlyWhenNoControlHasTheFocus) {
    Form& menu = app.show("Sel_menu");
    // This handler is here to stay silent: Lsn_1 has the focus after show(), so a "form" entry in
    // the log would mean that the form previewed the key.
    menu.events.keyDown = [&](KeyEvent& e) { log.push_back("form " + std::to_string(e.keyCode)); };
    menu["Lsn_1"].events.keyDown = [&](KeyEvent& e) {
        log.push_back("Lsn_1 " + std::to_string(e.keyCode));
    };
    menu.pressKeys("{F1}");
    EXPECT_EQ(log, (std::vector<std::string>{"Lsn_1 112"}));
}

TEST_F(InputTest, KeysGoToTheFormWhenNoControlHasTheFocus) {
    Form& menu = app.show("Sel_menu");
    // Disabling a control that holds the focus drops it, so with all three disabled none can be
    // left holding it.
    for (const char* name : {"Lsn_1", "UseMainMenu", "UseTOCMenu"}) {
        menu[name].setEnabled(false);
    }
    EXPECT_EQ(menu.activeControl(), nullptr);
    std::vector<std::string> keys;
    menu.events.keyDown = [&](KeyEvent& e) { keys.push_back("down " + std::to_string(e.keyCode)); };
    menu.events.keyPress = [&](KeyPressEvent& e) {
        keys.push_back("press " + std::to_string(e.keyAscii));
    };
    menu.events.keyUp = [&](KeyEvent& e) { keys.push_back("up " + std::to_string(e.keyCode)); };
    // For "a" the down and up events carry the key code 65, while the press between them carries
    // the character code 97. F1 yields no character, so it has no press event.
    menu.pressKeys("a{F1}");
    EXPECT_EQ(keys,
              (std::vector<std::string>{"down 65", "press 97", "up 65", "down 112", "up 112"}));
}

TEST_F(InputTest, SpaceAndEnterPressTheFocusedButtonAndTypedTextReachesATextBox) {
    watch({"Fwd_1"});
    (*lesson)["Fwd_1"].setFocus();
    // A tilde stands for Enter in this key notation. Each of the two keys gives one click, and the
    // focus does not move.
    lesson->pressKeys(" ~");
    EXPECT_EQ(log, (std::vector<std::string>{"Fwd_1 got", "Fwd_1 click", "Fwd_1 click"}));

    Form& steps = app.show("Steps");
    Control& text = steps["TextBox"];
    // The lock holds back typing only; code can still set the text, as the check after "abc"
    // confirms.
    text.setText("notice");
    text.setFocus();
    steps.pressKeys("abc");
    EXPECT_EQ(text.text(), "notice");  // locked
    text.setLocked(false);
    int changes = 0;
    text.events.change = [&] { ++changes; };
    // Typing continues after the existing text: "noticea", "noticeab", "noticea" after the
    // backspace, then "noticeac". Each of the four steps changes the text once, the backspace
    // included.
    steps.pressKeys("ab{BS}c");
    EXPECT_EQ(text.text(), "noticeac");
    EXPECT_EQ(changes, 4);
}

// The paint order has two layers: drawn elements first, child windows over them. bringToFront()
// and sendToBack() move a control only within its own layer.
TEST_F(InputTest, GraphicElementsStackBeneathEveryChildWindowOfTheirContainer) {
    Form& form = *lesson;
    form["Label1"].bringToFront();
    form["Shadow1"].bringToFront();
    std::vector<std::string> order;
    // The list runs from back to front, and nullptr asks for the children that lie directly on the
    // form.
    for (Control* child : form.childrenInPaintOrder(nullptr)) {
        order.push_back(child->name());
    }
    // Shadow1 was raised last and so follows Label1, yet both stay behind DBox1, the rearmost
    // child window.
    EXPECT_EQ(order,
              (std::vector<std::string>{"Skm01", "Label1", "Shadow1", "DBox1", "Control_Bar",
                                        "Fwd_1", "Back_1", "Ctrls", "Quit_Sel", "PrintSum"}));
    form["Skm01"].bringToFront();
    form["Fwd_1"].sendToBack();
    order.clear();
    for (Control* child : form.childrenInPaintOrder(nullptr)) {
        order.push_back(child->name());
    }
    // Skm01 moves to the end of the drawn layer, and Fwd_1 to the start of the window layer, still
    // in front of Skm01.
    EXPECT_EQ(order,
              (std::vector<std::string>{"Label1", "Shadow1", "Skm01", "Fwd_1", "DBox1",
                                        "Control_Bar", "Back_1", "Ctrls", "Quit_Sel", "PrintSum"}));
    // The label in front of all drawn elements is still under the text panel where they meet.
    EXPECT_EQ(form.controlAt(3500, 1200), &form["DBox"]);
}

TEST_F(InputTest, ThePointerBelongsToTheTopmostEnabledControlThatTakesPointerInput) {
    Form& form = *lesson;
    struct Case {
        double x, y;
        const char* expected;  // nullptr: the form's own surface
    };
    // The search goes down into containers: a point in Counter_Frame gives the control inside it
    // where there is one, and the frame itself elsewhere.
    const Case cases[] = {
        {.x = 8100, .y = 6600, .expected = "Fwd_1"},
        {.x = 200, .y = 6600, .expected = "Comment_Line"},
        {.x = 4300, .y = 6600, .expected = "Scrn_Count"},  // inside Counter_Frame
        {.x = 4160, .y = 6540, .expected = "Counter_Frame"},
        {.x = 7000, .y = 1000, .expected = nullptr},   // a disabled screen picture: the window
        {.x = 550, .y = 550, .expected = "DBox1"},     // the border shape takes nothing
        {.x = 4500, .y = 1500, .expected = "Label1"},  // the shadow over it takes nothing
    };
    for (const Case& c : cases) {
        Control* hit = form.controlAt(c.x, c.y);
        // A null hit means the form's own surface. Both sides turn it into the same text, so a
        // mismatch prints a readable name.
        EXPECT_EQ(hit ? hit->name() : "(form)", c.expected ? c.expected : "(form)")
            << c.x << "," << c.y;
    }
    // A disabled button does not block the pointer; the same point now belongs to the bar beneath
    // it.
    form["Fwd_1"].setEnabled(false);
    EXPECT_EQ(form.controlAt(8100, 6600), &form["Control_Bar"]);
}

// The control that took the press also gets the release, wherever that happens, in coordinates
// relative to its own corner.
TEST_F(InputTest, MouseEventsGoToTheControlThatTookThePress) {
    Form& form = *lesson;
    std::vector<std::string> events;
    Control& label = form["Label1"];
    label.events.mouseDown = [&](const MouseEvent& e) {
        events.push_back("down " + std::to_string(int(e.x)) + "," + std::to_string(int(e.y)));
    };
    label.events.mouseUp = [&](const MouseEvent& e) {
        events.push_back("up " + std::to_string(int(e.x)) + "," + std::to_string(int(e.y)) + " b" +
                         std::to_string(e.button));
    };
    label.events.click = [&] { events.push_back("click"); };
    form.mouseDown(ButtonRight, ShiftNone, 4510, 1020);
    form.mouseUp(ButtonRight, ShiftNone, 8000, 100);  // released far away
    form.click(4500, 1100);
    // Label1 starts at 3000,1000, so the press at 4510,1020 arrives as 1510,20. The release at
    // 8000,100 becomes 5000,-900: the values are not clipped to the control and may be negative.
    // The right button produces no click.
    EXPECT_EQ(events, (std::vector<std::string>{"down 1510,20", "up 5000,-900 b2", "down 1500,100",
                                                "up 1500,100 b1", "click"}));
}

TEST_F(InputTest, APressAndReleaseOverTheSameControlClickIt) {
    watch({"Fwd_1", "Back_1"});
    Form& form = *lesson;
    form.mouseDown(ButtonLeft, ShiftNone, 8100, 6600);  // Fwd_1
    form.mouseUp(ButtonLeft, ShiftNone, 8110, 6610);
    // Fwd_1 already has the focus from the first press, so this press adds no "got" entry.
    form.mouseDown(ButtonLeft, ShiftNone, 8100, 6600);
    form.mouseUp(ButtonLeft, ShiftNone, 6600, 6600);  // released over Back_1: nothing
    form.mouseUp(ButtonLeft, ShiftNone, 6600, 6600);  // a release without a press: nothing
    form.mouseDown(ButtonRight, ShiftNone, 6600, 6600);
    form.mouseUp(ButtonRight, ShiftNone, 6600, 6600);  // the right button: no focus, no click
    EXPECT_EQ(log, (std::vector<std::string>{"Fwd_1 got", "Fwd_1 click"}));
}

TEST_F(InputTest, ADoubleClickRunsItsEventsInOrderAndIsTwoClicksOnAButton) {
    Form& form = *lesson;
    std::vector<std::string> events;
    form.events.mouseDown = [&](const MouseEvent&) { events.push_back("down"); };
    form.events.mouseUp = [&](const MouseEvent&) { events.push_back("up"); };
    form.events.click = [&] { events.push_back("click"); };
    form.events.dblClick = [&] { events.push_back("dblclick"); };
    form.doubleClick(7000, 1000);  // the disabled picture there leaves it to the form
    // The second press is reported as dblclick instead of another down and click, but its release
    // still sends an up.
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "click", "dblclick", "up"}));

    int clicks = 0;
    int doubles = 0;
    form["Fwd_1"].events.click = [&] { ++clicks; };
    form["Fwd_1"].events.dblClick = [&] { ++doubles; };
    // A button reports no double click; the second press counts as a click of its own, so fast
    // clicking loses none.
    form.doubleClick(8100, 6600);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(doubles, 0);
}

TEST_F(InputTest, ACheckBoxClickTogglesItsValueAndAButtonValueRunsItsClick) {
    Form& steps = app.show("Steps");
    Control& onTop = steps["On_Top_Check"];
    std::vector<int> values;
    onTop.events.click = [&] { values.push_back(onTop.value()); };
    steps.clickOn(onTop);
    steps.clickOn(onTop);
    onTop.setValue(0);  // from code: a change runs Click
    onTop.setValue(0);  // no change, no Click
    // The value changes before the click handler runs, so the handler reads the new one. The box
    // starts out checked: the first click gives 0, the second 1, and setValue(0) gives 0 again.
    EXPECT_EQ(values, (std::vector<int>{0, 1, 0}));

    int clicks = 0;
    (*lesson)["Fwd_1"].events.click = [&] { ++clicks; };
    (*lesson)["Fwd_1"].setValue(true);
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, OptionButtonsOfOneContainerSelectOneAnother) {
    Form& menu = app.show("Sel_menu");
    int clicks = 0;
    menu["UseTOCMenu"].events.click = [&] { ++clicks; };
    // The access key selects UseTOCMenu and runs its click, and UseMainMenu is cleared along with
    // it.
    menu.pressKeys("%s");
    EXPECT_EQ(menu["UseTOCMenu"].value(), 1);
    EXPECT_EQ(menu["UseMainMenu"].value(), 0);
    menu["UseMainMenu"].setValue(true);
    EXPECT_EQ(menu["UseTOCMenu"].value(), 0);
    // Being cleared by another option runs no click: the count still holds only the selection by
    // key.
    EXPECT_EQ(clicks, 1);
}

// A message must pass two tests to be heard: it was sent to the hook's target control, and its
// number is among those the hook watches. The second message fails by its number, the third by its
// receiver.
TEST_F(InputTest, AMessageHookHearsTheWatchedMessagesOfItsTarget) {
    Form& steps = app.show("Steps");
    std::vector<int> heard;
    steps["MessageProc1"].events.message = [&](const HookMessage& m) {
        heard.push_back(m.message);
    };
    steps.windowMessage(steps["TextBox"], 0xA1);
    steps.windowMessage(steps["TextBox"], 0x201);   // not watched
    steps.windowMessage(steps["Next_Step"], 0xA2);  // not the target
    steps.windowMessage(steps["TextBox"], 0xA5);
    EXPECT_EQ(heard, (std::vector<int>{0xA1, 0xA5}));
    EXPECT_EQ(steps["MessageProc1"].hookTarget(), &steps["TextBox"]);
}

TEST_F(InputTest, AFocusGivenInActivateIsToldOnceTheActivationIsOver) {
    // form() loads the window without showing it, so the handlers are in place before the first
    // activation.
    Form& menu = app.form("Sel_menu");
    menu.events.activate = [&] {
        log.push_back("activate");
        menu["UseTOCMenu"].setFocus();
    };
    for (const char* name : {"Lsn_1", "UseTOCMenu"}) {
        const std::string label = name;
        menu[name].events.gotFocus = [this, label] { log.push_back(label + " got"); };
        menu[name].events.lostFocus = [this, label] { log.push_back(label + " lost"); };
    }
    menu.show();
    // Lsn_1 would have received the focus on showing, but it logs neither a gain nor a loss. Focus
    // events wait until activate has returned, and only the final holder is told.
    EXPECT_EQ(log, (std::vector<std::string>{"activate", "UseTOCMenu got"}));
    log.clear();
    // Activating another form takes the focus from UseTOCMenu, although it remains the control its
    // own form returns to.
    app.activate(*lesson);
    app.activate(menu);  // the focus comes back to where it was
    EXPECT_EQ(log, (std::vector<std::string>{"UseTOCMenu lost", "activate", "UseTOCMenu got"}));
}

// This differs from the check box, where setting the value it already has runs nothing. Nothing
// here changes the value first, so the case rests on the window's design having UseMainMenu
// selected.
TEST_F(InputTest, SelectingAnOptionRunsItsClickEvenWhenItIsSelectedAlready) {
    Form& menu = app.form("Sel_menu");
    int clicks = 0;
    menu["UseMainMenu"].events.click = [&] { ++clicks; };
    menu["UseMainMenu"].setValue(true);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(menu["UseMainMenu"].value(), 1);
}

// An unknown name in braces throws out of pressKeys() instead of being typed as plain text or
// dropped.
TEST_F(InputTest, InvalidKeystrokesAreRefusedWithTheirFault) {
    EXPECT_THROW(lesson->pressKeys("{NOPE}"), std::invalid_argument);
}

}  // namespace
}  // namespace forms

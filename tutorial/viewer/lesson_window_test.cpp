// The lesson windows as a person meets them: the table of windows, opening, keys and help, the
// text panel, navigation and printing the summary.
#include <algorithm>

#include "viewer_test_support.h"

namespace tutorial::viewer {
namespace {

using testing_support::ViewerTest;

// Drives lesson windows through simulated clicks and keys and checks captions, focus, dialogs,
// printed documents and the tutorial's state. One group runs over a list of expected values per
// window, single tests cover particular behaviour, and the walk at the end goes through the
// lessons from both home menus. Tests open a window with the fixture's Open, step with Continue
// and read the screen number with Counter. Expected dialogs are announced before the action that
// raises them, and none may be left pending afterwards.
struct WindowCase {
    int lesson;
    std::string_view title;
    std::string_view counter;
    int hintLeft, hintWidth;
    std::array<int, 5> paletteTops;
    int interval;
    bool continueLate;
};

// Written out by hand from what each window must show, independently of the table in the code.
constexpr WindowCase WindowCases[] = {
    {1,
     "Learning Skemra - About Skemra",
     "of 33",
     135,
     3825,
     {4080, 4545, 4995, 5445, 5910},
     2000,
     false},
    {2,
     "Learning Skemra - Compatibility with VKT",
     "of 13",
     120,
     3945,
     {4095, 4545, 4965, 5415, 5880},
     1500,
     false},
    {3,
     "Learning Skemra - Designs and schematics",
     "of 26",
     120,
     3945,
     {4095, 4545, 4965, 5415, 5880},
     1500,
     false},
    {4,
     "Learning Skemra - Making parts",
     "of 21",
     120,
     3945,
     {4095, 4545, 4980, 5430, 5880},
     1500,
     false},
    {5,
     "Learning Skemra - Making connections",
     "of 43",
     120,
     3945,
     {4095, 4545, 4980, 5430, 5880},
     1500,
     false},
    {6,
     "Learning Skemra - Editing properties",
     "of 22",
     135,
     3930,
     {4095, 4545, 4980, 5430, 5880},
     1500,
     false},
    {7,
     "Learning Skemra - Adding text and graphics",
     "of 38",
     120,
     3945,
     {4095, 4545, 4965, 5415, 5880},
     1500,
     true},
    {8,
     "Learning Skemra - Editing a schematic page",
     "of 34",
     135,
     3945,
     {4095, 4545, 4965, 5415, 5880},
     1500,
     false},
    {9,
     "Learning Skemra - Navigating designs",
     "of 36",
     120,
     3960,
     {4095, 4545, 4980, 5430, 5880},
     1500,
     false},
    {10,
     "Learning Skemra - Managing parts and libraries",
     "of 20",
     120,
     4890,
     {4095, 4545, 4980, 5430, 5880},
     1500,
     false},
    {11,
     "Learning Skemra - Processing your design",
     "of 23",
     120,
     3945,
     {4095, 4545, 4965, 5415, 5880},
     1500,
     false},
    {12,
     "Learning Skemra - Printing and plotting",
     "of 11",
     120,
     3945,
     {4080, 4530, 4980, 5430, 5880},
     1500,
     false},
    {13,
     "Learning Skemra - Using Compendry",
     "of 30",
     120,
     3945,
     {4080, 4530, 4980, 5430, 5880},
     1500,
     false},
};

// GoogleTest finds this by its name and argument type and uses it to print the parameter in
// messages, as L7 for instance, in place of a dump of its bytes.
void PrintTo(const WindowCase& c, std::ostream* out) {
    *out << "L" << c.lesson;
}

// Joins the common fixture with GoogleTest's parameter interface, so that GetParam gives the test
// body its row.
class WindowTableTest : public ViewerTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(WindowTableTest, OpensAtItsFirstScreenWithItsOwnValues) {
    const WindowCase& c = GetParam();
    Tutorial& t = MakeViewerTutorial();
    // Lesson 13 has a second title for when HasCpd is 0; with -1 it shows the one in the list. The
    // other lessons have one title either way.
    t.HasCpd = -1;
    forms::Form& form = Open(c.lesson);
    EXPECT_EQ(form.caption(), c.title);
    EXPECT_EQ(form.control("Scrn_Count", 2).caption(), c.counter);
    // The number is compared as a caption, with a leading space.
    EXPECT_EQ(Counter(form), " 1");
    EXPECT_EQ(t.CurLesson, c.lesson);
    // Loading sets the step to 0 and then presses Continue once, which makes it 1. The slot is the
    // lesson number, not the number less one.
    EXPECT_EQ(t.LsnStep[static_cast<std::size_t>(c.lesson)], 1);
    EXPECT_TRUE(form.visible());
    EXPECT_EQ(app.activeForm(), &form);
    EXPECT_FALSE(form["Back_1"].enabled());
    EXPECT_EQ(Focused(form), "Fwd_1");
    // L4 is the one window with a width of its own.
    EXPECT_EQ(form.clientWidth(), c.lesson == 4 ? 9615 : 9600);
    EXPECT_EQ(form.clientHeight(), 6915);
    EXPECT_EQ(form.backColour(), forms::colours::teal);

    forms::Control& hint = form["Comment_Line"];
    EXPECT_EQ(hint.left(), c.hintLeft);
    EXPECT_EQ(hint.top(), 135);
    EXPECT_EQ(hint.width(), c.hintWidth);
    EXPECT_EQ(hint.height(), 240);
    EXPECT_EQ(hint.caption(), Text(26)) << "the first screen gives Continue the focus";

    constexpr std::string_view palette[] = {"LessonMenu_Return", "TOCMenu", "Do_Exercises",
                                            "Quit_Sel", "Cancel_MoreCtrls"};
    // The names above stand in the same order as the tops in the list, so one index serves both.
    // The left edge is the same on all windows.
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(form[palette[i]].left(), 4845) << palette[i];
        EXPECT_EQ(form[palette[i]].top(), c.paletteTops[i]) << palette[i];
        EXPECT_FALSE(form[palette[i]].visible()) << palette[i];
    }
    EXPECT_EQ(form["Slideshow"].interval(), c.interval);
    EXPECT_FALSE(form["Slideshow"].enabled());

    // Tab order of the buttons.
    std::vector<std::string_view> expected = {"Fwd_1", "Back_1", "Ctrls"};
    // Starts from the usual order: Continue, Go Back, Controls, then the five palette buttons.
    expected.insert(expected.end(), std::begin(palette), std::end(palette));
    // For L7 Continue moves from the front to behind the palette, which gives Go Back, Controls,
    // the five palette buttons, Continue and last Print Summary.
    if (c.continueLate) {
        expected.erase(expected.begin());
        expected.push_back("Fwd_1");
    }
    expected.push_back("PrintSum");
    // Neighbours are compared, so the test fixes the order of the buttons and not their exact tab
    // numbers. Starting at 1 leaves a button before the first one looked at.
    for (std::size_t i = 1; i < expected.size(); ++i) {
        EXPECT_LT(form[expected[i - 1]].tabIndex(), form[expected[i]].tabIndex())
            << expected[i - 1] << " before " << expected[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowTableTest, ::testing::ValuesIn(WindowCases),
                         [](const ::testing::TestParamInfo<WindowCase>& info) {
                             // Names the cases L1 to L13, so a single window can be picked with a
                             // test filter.
                             return "L" + std::to_string(info.param.lesson);
                         });

// The ampersand in a caption marks the access key, so the captions and the Alt keys are checked
// together: first the texts, then what the keys do, including keys whose button is disabled at
// that moment.
TEST_F(ViewerTest, ButtonsCarryTheirTextsAndAccessKeys) {
    MakeViewerTutorial();
    forms::Form& form = Open(2);
    const std::pair<std::string_view, std::string_view> captions[] = {
        {"Fwd_1", "Co&ntinue"},         {"Back_1", "Go &Back"},
        {"Ctrls", "C&ontrols"},         {"LessonMenu_Return", "&Lesson Menu"},
        {"TOCMenu", "Con&tents Menu"},  {"Do_Exercises", "&Exercises"},
        {"Quit_Sel", "&Quit"},          {"Cancel_MoreCtrls", "&Cancel"},
        {"PrintSum", "&Print Summary"}, {"More_Ctrls_Label", "Controls"},
    };
    for (const auto& [name, caption] : captions) {
        EXPECT_EQ(form[name].caption(), caption) << name;
    }
    form.pressKeys("%n");  // Alt+N: Continue
    EXPECT_EQ(Counter(form), " 2");
    form.pressKeys("%b");  // Alt+B: Go Back
    EXPECT_EQ(Counter(form), " 1");
    // The counter has to stay at 1. Go Back takes two off before it adds one, so a press that got
    // through here would go below the first screen.
    form.pressKeys("%b");  // Go Back is disabled on the first screen
    EXPECT_EQ(Counter(form), " 1");
    form.pressKeys("%o");  // Alt+O: Controls
    EXPECT_TRUE(form["More_Ctrls"].visible());
    form.pressKeys("%n");  // Continue is disabled while the palette is open
    EXPECT_EQ(Counter(form), " 1");
    form.pressKeys("%c");  // Alt+C: Cancel
    EXPECT_FALSE(form["More_Ctrls"].visible());
}

// Texts 1145, 1161 and 1182 come from the windows' own lists of load texts, which are applied on
// top of the template's. Both windows belong to the same tutorial.
TEST_F(ViewerTest, WindowOneSetsItsPromptAndNoticeAndSevenItsNotice) {
    MakeViewerTutorial();
    forms::Form& first = Open(1);
    EXPECT_EQ(first["Sel_Tbar_Prompt"].caption(), Text(1145));
    EXPECT_EQ(first["Trademark_Windows"].caption(), Text(1161));
    forms::Form& seventh = Open(7);
    EXPECT_EQ(seventh["Trademark_Apple"].caption(),
              "TrueType is a registered trademark of Apple Computer, Inc.");
}

TEST_F(ViewerTest, LessonThirteenNeedsTheComponentDatabaseOption) {
    Tutorial& t = MakeViewerTutorial();
    forms::Form& without = Open(13);
    EXPECT_EQ(without.caption(), "Learning Skemra - About Compendry");
    EXPECT_FALSE(without["Do_Exercises"].enabled());
    // Title and Exercises button are settled when the window loads, so a changed HasCpd shows only
    // after the window is unloaded and opened again.
    Run([&] { app.unload("L13"); });
    t.HasCpd = -1;
    forms::Form& with = Open(13);
    EXPECT_EQ(with.caption(), "Learning Skemra - Using Compendry");
    EXPECT_TRUE(with["Do_Exercises"].enabled());
}

TEST_F(ViewerTest, TheWindowIsCentredOnTheScreen) {
    MakeViewerTutorial();
    forms::Form& form = Open(5);
    // Dividing by 2.0 keeps the half twip of an odd difference. The tolerance of 15 twips is one
    // pixel, which leaves room for rounding.
    EXPECT_NEAR(form.left(), (app.screenWidth() - form.width()) / 2.0, 15);
    EXPECT_NEAR(form.top(), (app.screenHeight() - form.height()) / 2.0, 15);
}

TEST_F(ViewerTest, OpeningTwiceStartsAgainAtTheFirstScreen) {
    MakeViewerTutorial();
    forms::Form& form = Open(3);
    // Four steps from screen 1 lead to screen 5, so the fall back to 1 below can only come from
    // the new load.
    Continue(form, 4);
    EXPECT_EQ(Counter(form), " 5");
    Run([&] { app.unload("L3"); });
    // Taken as a new reference, since the form was unloaded in between.
    forms::Form& again = Open(3);
    EXPECT_EQ(Counter(again), " 1");
    EXPECT_EQ(tutorial->LsnStep[3], 1);
}

TEST_F(ViewerTest, ActivationHidesTheLessonMenuUnderItsOwnTitleAndClosesTheContentsMenu) {
    Tutorial& t = MakeViewerTutorial();
    Run([&] {
        // Text 101 is the title under which activation hides the lesson menu; the test after this
        // one gives the menu another title and expects it to stay.
        app.form(window::LessonMenu).setCaption(Text(101));
        app.show(window::LessonMenu);
        app.show(window::ContentsMenu);
    });
    Open(4);
    // Hiding also changes the caption, so a second activation no longer finds the menu under its
    // own title.
    EXPECT_EQ(app.form(window::LessonMenu).caption(), "Learning Skemra - Hidden Menu");
    EXPECT_FALSE(app.form(window::LessonMenu).visible());
    // The contents menu is unloaded, while the lesson menu is only hidden and can still be asked
    // for its caption.
    EXPECT_FALSE(app.isLoaded(window::ContentsMenu));
    (void)t;
}

TEST_F(ViewerTest, ActivationLeavesALessonMenuUnderAnotherTitleAlone) {
    MakeViewerTutorial();
    Run([&] {
        app.form(window::LessonMenu).setCaption("Something else");
        app.show(window::LessonMenu);
    });
    Open(4);
    EXPECT_EQ(app.form(window::LessonMenu).caption(), "Something else");
    EXPECT_TRUE(app.form(window::LessonMenu).visible());
}

TEST_F(ViewerTest, AltInsertAndAltDeleteShowAndHideTheCounter) {
    MakeViewerTutorial();
    forms::Form& form = Open(6);
    forms::Control& number = form.control("Scrn_Count", 1);
    forms::Control& total = form.control("Scrn_Count", 2);
    // In these key strings % stands for Alt, ^ for Ctrl and + for Shift.
    form.pressKeys("%{INSERT}");
    EXPECT_TRUE(number.visible() && total.visible());
    form.pressKeys("{DELETE}");
    EXPECT_TRUE(number.visible() && total.visible()) << "Delete without Alt";
    form.pressKeys("%{DELETE}");
    // With || inside, the check fails if even one of the two labels is still visible.
    EXPECT_FALSE(number.visible() || total.visible());
    Continue(form);
    // Hiding touches the labels' visibility alone; Continue goes on writing the number into the
    // hidden label.
    EXPECT_EQ(Counter(form), " 2") << "the screens still count";
    form.pressKeys("{INSERT}");
    EXPECT_FALSE(number.visible()) << "Insert without Alt";
    // Ctrl is held as well: the key handler looks at the Alt bit and ignores the other modifiers.
    form.pressKeys("^%{INSERT}");
    EXPECT_TRUE(number.visible() && total.visible());
}

TEST_F(ViewerTest, F1OpensHelpAtTheLessonContextWhateverIsHeld) {
    MakeViewerTutorial();
    forms::Form& form = Open(11);
    for (std::string_view keys : {"{F1}", "+{F1}", "^{F1}", "%{F1}"}) {
        // Help is closed before each round, so an open help window proves that this key press
        // opened it and not the one before.
        Run([&] { help.winHelp(0, "", desktop::HelpCommand::Quit, 0); });
        form.pressKeys(keys);
        EXPECT_TRUE(help.isOpen()) << keys;
        EXPECT_EQ(help.context(), 1003) << keys;
        EXPECT_EQ(help.openFile(), "C:\\SKEMRA\\TUTORIAL\\LESSONAR.HLP") << keys;
    }
}

TEST_F(ViewerTest, AMissingHelpFileIsReportedByTheHelpEngine) {
    MakeViewerTutorial();
    // Removed before the key is pressed, so that the help call itself meets the missing file.
    files.deleteFile("C:\\SKEMRA\\TUTORIAL\\LESSONAR.HLP");
    forms::Form& form = Open(2);
    dialogs().expect({.textContains = "LESSONAR.HLP"});
    form.pressKeys("{F1}");
    // Nothing pending means that the announced message did appear. The lesson window has to
    // survive it.
    EXPECT_EQ(dialogs().pending(), 0u);
    EXPECT_TRUE(form.isLoaded());
}

TEST_F(ViewerTest, TheCloseBoxAsksWhetherToQuitAndNoKeepsTheWindow) {
    MakeViewerTutorial();
    forms::Form& form = Open(8);
    // The answer No sets the cancel flag in the form's close request, so requestClose gives false
    // and the window stays loaded.
    dialogs().expectAnswer(Text(64), forms::answer::no);
    EXPECT_FALSE(form.requestClose());
    EXPECT_TRUE(app.isLoaded("L8"));
    EXPECT_EQ(dialogs().pending(), 0u);
}

TEST_F(ViewerTest, ClosingFromTheProgramAsksNothing) {
    MakeViewerTutorial();
    Open(8);
    // An unload from the program arrives with the reason FromCode, for which the close handler
    // skips the question.
    Run([&] { EXPECT_TRUE(app.unload("L8")); });
    EXPECT_TRUE(dialogs().shown().empty());
}

TEST_F(ViewerTest, AClickOnTheTextPanelFocusesContinueOnlyWhenItCanTakeTheFocus) {
    MakeViewerTutorial();
    forms::Form& form = Open(2);
    Continue(form);
    // In the design the text label starts 150 twips into the panel and the border line at 45, so a
    // click at 90 lands between them, on the panel itself.
    const forms::Control& panel = form["DBox1"];
    // Inside the panel, outside its text label.
    const auto clickPanel = [&] { form.click(panel.left() + 90, panel.top() + 90); };
    form.clickOn(form["Ctrls"]);
    // Opening the palette moves the focus to its Cancel button and disables Continue, so the click
    // that follows must not bring the focus back.
    ASSERT_EQ(Focused(form), "Cancel_MoreCtrls");
    clickPanel();
    EXPECT_NE(Focused(form), "Fwd_1") << "Continue is disabled while the palette is open";
    form.clickOn(form["Cancel_MoreCtrls"]);
    // One step back and one forward leave the window on the same screen with the focus on
    // Continue, a known start for the second half.
    form.clickOn(form["Back_1"]);
    Continue(form);
    ASSERT_EQ(Focused(form), "Fwd_1");
    // Moves the focus away first; otherwise the checks below could not tell whether the click had
    // set it.
    form.pressKeys("{TAB}");
    ASSERT_NE(Focused(form), "Fwd_1");
    // The second of the handler's two conditions: Continue is enabled here but not visible.
    Run([&] { form["Fwd_1"].hide(); });
    clickPanel();
    EXPECT_NE(Focused(form), "Fwd_1") << "Continue is hidden";
    Run([&] { form["Fwd_1"].show(); });
    clickPanel();
    EXPECT_EQ(Focused(form), "Fwd_1");
    // The hint line follows the focus, so its text changes along with it.
    EXPECT_EQ(Hint(form), Text(26));
}

TEST_F(ViewerTest, GoBackDrawsTheScreenBeforeAndContinueDrawsItAgain) {
    Tutorial& t = MakeViewerTutorial();
    forms::Form& form = Open(12);
    // Two steps from screen 1 give screen 3, whose text is kept to compare with the screen drawn
    // again later.
    Continue(form, 2);
    EXPECT_EQ(Counter(form), " 3");
    const std::string third = form["DBox"].caption();
    form.clickOn(form["Back_1"]);
    EXPECT_EQ(Counter(form), " 2");
    // The click took the step from 3 to 1, and the screen it then drew raised it to 2.
    EXPECT_EQ(t.LsnStep[12], 2);
    Continue(form);
    EXPECT_EQ(Counter(form), " 3");
    EXPECT_EQ(form["DBox"].caption(), third);
    // Two clicks from screen 3 end on screen 1, where Go Back is disabled and the focus has to go
    // to Continue.
    form.clickOn(form["Back_1"]);
    form.clickOn(form["Back_1"]);
    EXPECT_EQ(Counter(form), " 1");
    EXPECT_FALSE(form["Back_1"].enabled());
    EXPECT_EQ(Focused(form), "Fwd_1");
}

TEST_F(ViewerTest, TheSummaryScreenPrintsInCourierNewOncePerPress) {
    Tutorial& t = MakeViewerTutorial();
    forms::Form& form = Open(12);
    // Lesson 12 has 11 screens and opens on the first, so ten steps reach the summary.
    Continue(form, 10);
    ASSERT_EQ(Counter(form), " 11");
    ASSERT_TRUE(form["PrintSum"].visible());
    EXPECT_EQ(form["Summary"].caption(), t.SummaryText);
    form.clickOn(form["PrintSum"]);
    // The second press shows that the button still works after printing and that a press makes
    // exactly one document.
    form.clickOn(form["PrintSum"]);
    const auto& documents = app.testPrinter().documents();
    ASSERT_EQ(documents.size(), 2u);
    EXPECT_EQ(documents[0].fontName, "Courier New");
    // The printed text is the summary with one line end added.
    EXPECT_EQ(documents[0].text, t.SummaryText + "\r\n");
    EXPECT_TRUE(dialogs().shown().empty());
}

// The parameter is the printing step that fails, so the same test body runs once for each of the
// three steps.
class PrintingFailureTest : public ViewerTest,
                            public ::testing::WithParamInterface<forms::TestPrinter::Step> {};

TEST_P(PrintingFailureTest, AnyFailureShowsTheOneMessageAndTheSummaryStays) {
    MakeViewerTutorial();
    forms::Form& form = Open(2);
    // Lesson 2 has 13 screens; twelve steps lead to its summary.
    Continue(form, 12);
    // Set just before the click, so the failure meets the printing and not the steps that led
    // here.
    app.testPrinter().failAt(GetParam());
    dialogs().expect({.textContains = "There was a problem printing to your printer.",
                      .style = 0,
                      .title = "Learning Skemra"});
    form.clickOn(form["PrintSum"]);
    EXPECT_EQ(dialogs().pending(), 0u);
    ASSERT_EQ(dialogs().shown().size(), 1u);
    // The expectation above matches a part of the text; this compares the whole, so nothing may be
    // added to the message.
    EXPECT_EQ(dialogs().shown()[0].text, "There was a problem printing to your printer.");
    // Holds for a failure in EndDoc too, when the text has already been sent: an unfinished
    // document does not count as printed.
    EXPECT_TRUE(app.testPrinter().documents().empty());
    EXPECT_TRUE(form["Summary"].visible());
    EXPECT_TRUE(form["PrintSum"].visible());
    EXPECT_EQ(Counter(form), " 13");
}

INSTANTIATE_TEST_SUITE_P(Steps, PrintingFailureTest,
                         ::testing::Values(forms::TestPrinter::Step::SetFont,
                                           forms::TestPrinter::Step::Print,
                                           forms::TestPrinter::Step::EndDoc));

TEST_F(ViewerTest, TheStepAfterTheSummaryEndsTheLessonAtTheHomeMenu) {
    Tutorial& t = MakeViewerTutorial();
    forms::Form& form = Open(2);
    // Twelve steps reach the summary on screen 13, and the thirteenth leaves the lesson. The
    // window is unloaded then, so form is not used after this line.
    Continue(form, 13);
    EXPECT_FALSE(app.isLoaded("L2"));
    EXPECT_TRUE(app.form(window::LessonMenu).visible());
    EXPECT_EQ(app.form(window::LessonMenu).caption(), Text(101));
    EXPECT_TRUE(app.control(window::LessonMenu, "Chk_2_Lsn").visible());
    // Only the lowest bit is tested, which is set once the lesson has been gone through; the other
    // bits are left out of the comparison.
    EXPECT_EQ(t.Progress[2] & 1, 1);
}

TEST_F(ViewerTest, ThePanelsShadowLiesAbovePicturesAndBelowThePanel) {
    Tutorial& t = MakeViewerTutorial();
    forms::Form& form = Open(3);
    Run([&] {
        form["Skm01"].show();
        // Moves the panel to 1000; the shadow must follow at 1100, the same offset of 100 as in
        // the design, where they stand at 120 and 220.
        ShowDBox(t, 1000, 3000, 3585, 2000);
    });
    EXPECT_EQ(form["DBox1_Shadow"].left(), 1100);
    const std::vector<forms::Control*> order = form.childrenInPaintOrder(nullptr);
    const auto at = [&](std::string_view name) {
        // Gives the control's position in paint order. A smaller number is painted earlier and so
        // lies further back.
        return std::find(order.begin(), order.end(), &form[name]) - order.begin();
    };
    EXPECT_LT(at("Skm01"), at("DBox1_Shadow"));
    EXPECT_LT(at("DBox1_Shadow"), at("DBox1"));
    EXPECT_LT(at("Summary"), at("DBox1"));
}

TEST_F(ViewerTest, EveryContentControlIsHiddenAtLoadWithAPictureDescription) {
    Tutorial& t = MakeViewerTutorial();
    t.HasCpd = -1;
    for (const LessonWindow& w : LessonWindows()) {
        // Reads the designs directly, so no window has to be opened.
        for (const forms::ControlDesign& row : LessonWindowDesign(w.lesson).controls) {
            // Images inside a container are passed over: the icon of the definition frame, for
            // one, is visible in its own row and stays out of sight because its panel is hidden.
            if (row.kind == forms::ControlKind::Image && row.container.empty()) {
                EXPECT_FALSE(row.visible) << w.name << " " << row.name;
                EXPECT_FALSE(row.pictureDescription.empty()) << w.name << " " << row.name;
            }
        }
    }
}

}  // namespace
}  // namespace tutorial::viewer

namespace tutorial::viewer {
namespace {

// One walk: a lesson and the home menu it starts from. A menuStyle of 0 stands for the lesson menu
// and -1 for the contents menu.
struct WalkCase {
    int lesson;
    std::int16_t menuStyle;
};

class LessonWalkTest : public testing_support::ViewerTest,
                       public ::testing::WithParamInterface<WalkCase> {};

// Every window, from either home menu: through all its screens, the palette opened and closed,
// the summary printed, and back at the home menu.
TEST_P(LessonWalkTest, StepsThroughEveryScreenPrintsTheSummaryAndReturnsHome) {
    const auto [lesson, menuStyle] = GetParam();
    Tutorial& t = MakeViewerTutorial();
    t.HasCpd = -1;
    t.MenuStyle = menuStyle;
    forms::Form& form = Open(lesson);
    // Taken from the table, so a count there that does not match the lesson's script makes the
    // walk fail.
    const int screens = LessonWindowOf(lesson).screens;
    // Presses Continue once less than there are screens, since the window opens on the first; for
    // lesson 2 that is 12 times.
    for (int screen = 1; screen < screens; ++screen) {
        ASSERT_EQ(Counter(form), CounterNumber(screen));
        Continue(form);
    }
    ASSERT_EQ(Counter(form), CounterNumber(screens));
    // Opens and closes the palette on the last screen. Print Summary and Continue must both work
    // after it, as the next steps show.
    form.clickOn(form["Ctrls"]);
    form.clickOn(form["Cancel_MoreCtrls"]);
    form.clickOn(form["PrintSum"]);
    ASSERT_EQ(app.testPrinter().documents().size(), 1u);
    // One step beyond the last screen ends the lesson and unloads its window, so form is not used
    // below.
    Continue(form);
    EXPECT_FALSE(app.isLoaded(window::Lesson(lesson)));
    // The lesson returns to the menu style it was started from.
    const std::string_view home = menuStyle == 0 ? window::LessonMenu : window::ContentsMenu;
    EXPECT_TRUE(app.form(home).visible());
    // Checked for both styles: the lesson menu has its own title back even when the contents menu
    // is the home menu.
    EXPECT_EQ(app.form(window::LessonMenu).caption(), Text(101));
    EXPECT_EQ(t.Progress[static_cast<std::size_t>(lesson)] & 1, 1);
    EXPECT_EQ(t.ScrnNo, 0) << "the home menu numbers the next lesson from the start";
}

// Worked out at compile time: 13 lessons times two menu styles give the 26 cases.
constexpr auto WalkCases = [] {
    std::array<WalkCase, 26> cases{};
    for (int lesson = 1; lesson <= 13; ++lesson) {
        // Lesson n fills slots 2n - 2 and 2n - 1: lesson 1 takes 0 and 1, lesson 13 takes 24 and
        // 25, so no slot stays empty.
        cases[static_cast<std::size_t>(2 * lesson - 2)] = {lesson, 0};
        cases[static_cast<std::size_t>(2 * lesson - 1)] = {lesson, -1};
    }
    return cases;
}();

INSTANTIATE_TEST_SUITE_P(Windows, LessonWalkTest, ::testing::ValuesIn(WalkCases),
                         [](const ::testing::TestParamInfo<WalkCase>& info) {
                             // GoogleTest needs a different name for each case, so lesson and menu
                             // both go in, as in L7FromContentsMenu.
                             return "L" + std::to_string(info.param.lesson) +
                                    (info.param.menuStyle == 0 ? "FromLessonMenu"
                                                               : "FromContentsMenu");
                         });

}  // namespace
}  // namespace tutorial::viewer

// The control palette: which buttons it offers, opening and closing it, and each way out.
#include "viewer_test_support.h"

namespace tutorial::viewer {
namespace {

using testing_support::ViewerTest;

// Drives the palette through real clicks on an open lesson window and checks what the user would
// see. The table-driven part sets the menu style, working folder and last start result before
// opening the window, then reads which buttons are enabled. The other tests open a lesson, step to
// a screen, open the palette and take one way out. Answers to dialogs are queued before the click
// that raises them, and an empty queue afterwards proves that the question was asked.
struct AvailabilityCase {
    std::string_view name;
    std::int16_t menuStyle;
    bool workDir;
    std::int32_t execResult;
    bool lessonMenu, contentsMenu, exercises;
};

// Menu style 0 offers the lesson menu, and -1 or 3 the contents menu. The start results mark the
// border of failure: 1, 2 and 31 take the exercises away, while 0 (nothing started yet) and 32
// leave them. A missing working folder takes them away even with result 0.
constexpr AvailabilityCase AvailabilityCases[] = {
    {"LessonMenuHome", 0, true, 0, true, false, true},
    {"ContentsMenuHome", -1, true, 0, false, true, true},
    {"OtherValueCountsAsContentsMenu", 3, true, 0, false, true, true},
    {"NoWorkingFolder", 0, false, 0, true, false, false},
    {"EditorNotFound", 0, true, 2, true, false, false},
    {"StartFailedOne", 0, true, 1, true, false, false},
    {"StartFailedThirtyOne", 0, true, 31, true, false, false},
    {"EditorStarted", -1, true, 32, false, true, true},
};

class PaletteAvailabilityTest : public ViewerTest,
                                public ::testing::WithParamInterface<AvailabilityCase> {};

TEST_P(PaletteAvailabilityTest, OffersTheWayHomeAndTheExercisesWhenTheyAreThere) {
    const AvailabilityCase& c = GetParam();
    // An empty path stands for having no working folder.
    Tutorial& t = MakeViewerTutorial(c.workDir ? "C:\\WORK" : "");
    t.MenuStyle = c.menuStyle;
    t.ExecResult = c.execResult;
    forms::Form& form = Open(10);
    form.clickOn(form["Ctrls"]);
    EXPECT_EQ(form["LessonMenu_Return"].enabled(), c.lessonMenu);
    EXPECT_EQ(form["TOCMenu"].enabled(), c.contentsMenu);
    EXPECT_EQ(form["Do_Exercises"].enabled(), c.exercises);
    // Quit and Cancel must be available in every row, whatever the state.
    EXPECT_TRUE(form["Quit_Sel"].enabled());
    EXPECT_TRUE(form["Cancel_MoreCtrls"].enabled());
}

INSTANTIATE_TEST_SUITE_P(States, PaletteAvailabilityTest, ::testing::ValuesIn(AvailabilityCases),
                         [](const ::testing::TestParamInfo<AvailabilityCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ViewerTest, OpeningThePaletteDisablesTheLessonButtonsAndFocusesCancel) {
    MakeViewerTutorial();
    forms::Form& form = Open(4);
    // Two steps lead to screen 3, so Back_1 is enabled before the palette opens and its return
    // after Cancel can be checked.
    Continue(form, 2);
    form.clickOn(form["Ctrls"]);
    for (std::string_view name : {"Fwd_1", "Back_1", "Ctrls", "PrintSum"}) {
        EXPECT_FALSE(form[name].enabled()) << name;
    }
    EXPECT_TRUE(form["Fwd_1"].visible());
    EXPECT_TRUE(form["More_Ctrls"].visible());
    EXPECT_EQ(form["More_Ctrls"].backColour(), forms::colours::lightGrey);
    EXPECT_EQ(Focused(form), "Cancel_MoreCtrls");
    // The buttons lie in front of the panel.
    EXPECT_EQ(form.controlAt(4845 + 100, 4095 + 100), &form["LessonMenu_Return"]);
    form.clickOn(form["Cancel_MoreCtrls"]);
    EXPECT_FALSE(form["More_Ctrls"].visible());
    EXPECT_FALSE(form["Quit_Sel"].visible());
    EXPECT_TRUE(form["Back_1"].enabled());
    EXPECT_TRUE(form["Ctrls"].enabled());
    EXPECT_EQ(Focused(form), "Fwd_1");
}

TEST_F(ViewerTest, CancelOnTheFirstScreenLeavesGoBackDisabled) {
    MakeViewerTutorial();
    forms::Form& form = Open(4);
    form.clickOn(form["Ctrls"]);
    // The counter shows 1 here, which is not above 1, so closing leaves Back_1 as OpenPalette set
    // it.
    form.clickOn(form["Cancel_MoreCtrls"]);
    EXPECT_FALSE(form["Back_1"].enabled());
}

TEST_F(ViewerTest, OnTheSummaryScreenThePaletteDisablesAndCancelEnablesPrintSummary) {
    MakeViewerTutorial();
    forms::Form& form = Open(12);
    // Ten steps from screen 1 reach screen 11, where the summary can be printed.
    Continue(form, 10);
    form.clickOn(form["Ctrls"]);
    EXPECT_FALSE(form["PrintSum"].enabled());
    form.clickOn(form["Cancel_MoreCtrls"]);
    EXPECT_TRUE(form["PrintSum"].enabled());
    EXPECT_TRUE(form["PrintSum"].visible());
}

TEST_F(ViewerTest, NoToTheLessonQuestionLeavesThePaletteOpen) {
    MakeViewerTutorial();
    forms::Form& form = Open(5);
    form.clickOn(form["Ctrls"]);
    // These two ways out ask the same question. The contents menu button is left out because it is
    // disabled under the default menu style.
    for (std::string_view button : {"LessonMenu_Return", "Do_Exercises"}) {
        dialogs().expectAnswer(Text(65), forms::answer::no);
        form.clickOn(form[button]);
        EXPECT_TRUE(app.isLoaded("L5")) << button;
        EXPECT_TRUE(form["More_Ctrls"].visible()) << button;
    }
    // Nothing left in the queue means both buttons really asked.
    EXPECT_EQ(dialogs().pending(), 0u);
}

class LessonMenuButtonTest : public ViewerTest, public ::testing::WithParamInterface<int> {};

TEST_P(LessonMenuButtonTest, ShowsTheLessonMenuCentredUnderItsTitle) {
    Tutorial& t = MakeViewerTutorial();
    const int lesson = GetParam();
    // The lesson menu is on screen first, as when a user starts from it, so the lesson window has
    // something to hide and retitle.
    Run([&] {
        app.form(window::LessonMenu).setCaption(Text(101));
        app.show(window::LessonMenu);
    });
    forms::Form& form = Open(lesson);
    Continue(form, 2);
    EXPECT_EQ(app.form(window::LessonMenu).caption(), Text(80));
    form.clickOn(form["Ctrls"]);
    dialogs().expectAnswer(Text(65), forms::answer::yes);
    form.clickOn(form["LessonMenu_Return"]);
    EXPECT_FALSE(app.isLoaded(window::Lesson(lesson)));
    forms::Form& menu = app.form(window::LessonMenu);
    EXPECT_TRUE(menu.visible());
    // ToLessonMenu takes either its fixed title or text 101, depending on the window, and the same
    // wording is expected for each lesson tried here.
    EXPECT_EQ(menu.caption(), "Learning Skemra - Lesson menu");
    EXPECT_NEAR(menu.left(), (app.screenWidth() - menu.width()) / 2.0, 15);
    EXPECT_NEAR(menu.top(), (app.screenHeight() - menu.height()) / 2.0, 15);
    // A lesson left for a menu starts from the beginning next time.
    EXPECT_EQ(t.LsnStep[static_cast<std::size_t>(lesson)], 0);
    // The next lesson window finds it under that title and hides it again.
    Open(3);
    EXPECT_FALSE(menu.visible());
    EXPECT_EQ(menu.caption(), Text(80));
}

INSTANTIATE_TEST_SUITE_P(Windows, LessonMenuButtonTest, ::testing::Values(1, 5, 9, 11, 12));

TEST_F(ViewerTest, TheContentsMenuButtonOpensTheContentsMenuAndRetitlesTheHiddenLessonMenu) {
    Tutorial& t = MakeViewerTutorial();
    // The style is set before the window opens, so that TOCMenu is enabled and can be clicked.
    t.MenuStyle = -1;
    forms::Form& form = Open(6);
    form.clickOn(form["Ctrls"]);
    dialogs().expectAnswer(Text(65), forms::answer::yes);
    form.clickOn(form["TOCMenu"]);
    EXPECT_FALSE(app.isLoaded("L6"));
    EXPECT_TRUE(app.form(window::ContentsMenu).visible());
    // Only the caption of the lesson menu is set on this way out; it must not appear beside the
    // contents menu.
    EXPECT_FALSE(app.form(window::LessonMenu).visible());
    EXPECT_EQ(t.LsnStep[6], 0);
}

TEST_F(ViewerTest, ExercisesStartTheEditorAndOpenTheExerciseWindow) {
    Tutorial& t = MakeViewerTutorial();
    forms::Form& form = Open(3);
    form.clickOn(form["Ctrls"]);
    dialogs().expectAnswer(Text(65), forms::answer::yes);
    form.clickOn(form["Do_Exercises"]);
    // 42 is above 31, so it counts as a successful start and the lesson window may go.
    EXPECT_EQ(t.ExecResult, 42);
    EXPECT_FALSE(app.isLoaded("L3"));
    EXPECT_TRUE(app.form(window::Exercises).visible());
    EXPECT_EQ(t.LsnStep[3], 1);
}

TEST_F(ViewerTest, ExercisesWithTheEditorRunningStartNoSecondEditor) {
    Tutorial& t = MakeViewerTutorial();
    // With an editor already running, nothing is started and the result stays 0, which does not
    // count as a failure, so the exercise window still opens.
    StartEditorByHand();
    forms::Form& form = Open(3);
    form.clickOn(form["Ctrls"]);
    dialogs().expectAnswer(Text(65), forms::answer::yes);
    form.clickOn(form["Do_Exercises"]);
    EXPECT_TRUE(programs.started().empty());
    EXPECT_EQ(t.ExecResult, 0);
    EXPECT_TRUE(app.form(window::Exercises).visible());
}

TEST_F(ViewerTest, AFailedStartKeepsTheLessonAndItsScreenNumber) {
    Tutorial& t = MakeViewerTutorial();
    // Without the program file the start gives result 2, which is in the failing range.
    files.deleteFile("C:\\SKEMRA\\SKEMRA.EXE");
    forms::Form& form = Open(1);
    // Three steps lead to screen 4, the number that must survive the failed start.
    Continue(form, 3);
    form.clickOn(form["Ctrls"]);
    dialogs().expectAnswer(Text(65), forms::answer::yes);
    dialogs().expectAnswer(Text(73), forms::answer::yes);  // go on without the exercises
    form.clickOn(form["Do_Exercises"]);
    EXPECT_EQ(dialogs().pending(), 0u);
    ASSERT_TRUE(app.isLoaded("L1"));
    EXPECT_EQ(t.ExecResult, 2);
    EXPECT_FALSE(form["Do_Exercises"].enabled());
    EXPECT_FALSE(form["More_Ctrls"].visible());
    EXPECT_EQ(Focused(form), "Fwd_1");
    EXPECT_EQ(app.screenMousePointer(), forms::MousePointer::Default);
    // The editor start sets the number to 0 and ToExercises puts 4 back. Going on then shows 5 and
    // going back shows 4, which would not hold if the 0 had remained.
    EXPECT_EQ(t.ScrnNo, 4);
    Continue(form);
    EXPECT_EQ(Counter(form), " 5");
    form.clickOn(form["Back_1"]);
    EXPECT_EQ(Counter(form), " 4");
    form.clickOn(form["Ctrls"]);
    EXPECT_FALSE(form["Do_Exercises"].enabled()) << "for the rest of the window's life";
}

TEST_F(ViewerTest, QuitAsksAndNoLeavesThePaletteOpen) {
    MakeViewerTutorial();
    forms::Form& form = Open(13);
    form.clickOn(form["Ctrls"]);
    // Quitting asks its own question, text 64, and not the lesson question, text 65.
    dialogs().expectAnswer(Text(64), forms::answer::no);
    // The percent sign stands for Alt, so this presses Alt+Q, the access key of the quit button.
    form.pressKeys("%q");
    EXPECT_EQ(dialogs().pending(), 0u);
    EXPECT_FALSE(app.ended());
    EXPECT_TRUE(form["More_Ctrls"].visible());
}

}  // namespace
}  // namespace tutorial::viewer

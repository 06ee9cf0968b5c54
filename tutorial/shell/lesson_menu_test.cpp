/*
 * Tests the lesson menu window: its layout, its progress markers, its Delete_Markers button, and
 * what it does when it is shown, left and come back to. Each test first calls MakeWindowsTutorial,
 * then changes the tutorial state or the fixture's files, and only then loads or shows the menu,
 * because much of what is checked is settled at that moment. Progress travels from the record file
 * through ReadProgress into the Progress words and on to the Chk_ markers, while deleting markers
 * sends zeros back the same way. The parameterized suites run one test body over a small table of
 * cases.
 */
#include <gtest/gtest.h>

#include "shell_windows_test_support.h"

namespace tutorial {
namespace {

using testing_support::ShellWindowsTest;

class LessonMenuTest : public ShellWindowsTest {
  protected:
    // Shows the menu inside Run and returns the loaded form. Whatever should affect the showing,
    // such as Progress, ExecResult or the record file, has to be in place before this call.
    forms::Form& ShowMenu() {
        Run([this] { app.show(window::LessonMenu); });
        return app.form(window::LessonMenu);
    }
    // Builds the control name of one marker: lesson 4 with "Lsn" gives "Chk_4_Lsn", and with "Exr"
    // gives "Chk_4_Exr".
    std::string Marker(int lesson, const char* kind) {
        return "Chk_" + std::to_string(lesson) + "_" + kind;
    }
    // The lesson and exercises markers of lessons 1 to 13 that are visible.
    std::vector<std::string> VisibleMarkers(forms::Form& form) {
        std::vector<std::string> visible;
        // The result is ordered by lesson, with Lsn before Exr within a lesson, so an expected
        // list has to be written in that order. Markers numbered above 13 are not looked at here.
        for (int lesson = 1; lesson <= 13; ++lesson) {
            for (const char* kind : {"Lsn", "Exr"}) {
                if (form[Marker(lesson, kind)].visible()) {
                    visible.push_back(Marker(lesson, kind));
                }
            }
        }
        return visible;
    }
};

TEST_F(LessonMenuTest, CreationLeavesItHiddenCentredAndCaptioned) {
    Tutorial& t = MakeWindowsTutorial();
    app.setScreenSizePixels(1024, 768);
    forms::Form* form = nullptr;
    // The form is loaded but not shown, so the checks below see what loading alone sets up, before
    // any activation.
    Run([&] { form = &app.load(window::LessonMenu); });
    EXPECT_FALSE(form->visible());
    EXPECT_EQ(form->caption(), Text(101));
    // A width of 1024 pixels at 15 twips each is 15360 twips, and half of what the form leaves
    // free is its left edge.
    EXPECT_EQ(form->left(), (15360 - form->width()) / 2);
    EXPECT_EQ((*form)["Menu_btn1"].caption(), Text(701));
    EXPECT_EQ((*form)["Menu_btn12"].caption(), Text(712));
    EXPECT_EQ((*form)["Instruct_Left"].caption(), Text(732) + "\r\n\r\n" + Text(733));
    EXPECT_EQ((*form)["Instruct_Right"].caption(), Text(734));
    EXPECT_EQ((*form)["Desc_Label"].caption(), Text(744));
    EXPECT_EQ((*form)["L7_Comp_Exr"].caption(), Text(743));
    EXPECT_TRUE(VisibleMarkers(*form).empty());
    // VisibleMarkers stops at lesson 13, so the controls numbered 14 and 15 and the spare ones are
    // checked by name.
    for (std::string_view spare :
         {"Spare_2", "Spare_3", "L14_Comp_Lsn", "L15_Comp_Exr", "Chk_14_Lsn", "Chk_15_Exr"}) {
        EXPECT_FALSE((*form)[spare].visible()) << spare;
    }
    EXPECT_EQ(t.ScrnNo, 0);
}

TEST_F(LessonMenuTest, LessonNamesFollowTheComponentDatabaseOption) {
    Tutorial& t = MakeWindowsTutorial();
    // A lesson's name is the text numbered 700 plus the lesson, as 701 for lesson 1 and 710 for
    // lesson 10. Lesson 13 is the exception: it gets 714 while HasCpd is unset and 713 once it is
    // -1.
    EXPECT_EQ(LessonName(t, 1), Text(701));
    EXPECT_EQ(LessonName(t, 10), Text(710));
    EXPECT_EQ(LessonName(t, 13), Text(714));
    t.HasCpd = -1;
    EXPECT_EQ(LessonName(t, 13), Text(713));
}

TEST_F(LessonMenuTest, TheGridHoldsTheLessonsInTheSuggestedOrder) {
    MakeWindowsTutorial();
    forms::Form& form = ShowMenu();
    std::vector<std::pair<int, int>> places;
    for (const Chapter& chapter : ChapterOrder) {
        forms::Control& button = form["Menu_btn" + std::to_string(chapter.lesson)];
        // Top comes first in the pair because pairs compare their first members first. Sorted
        // pairs then mean row by row, and left to right within a row.
        places.emplace_back(button.top(), button.left());
    }
    EXPECT_TRUE(std::is_sorted(places.begin(), places.end())) << "left to right, top to bottom";
    EXPECT_EQ(form["Menu_btn9"].left(), 6420);
    EXPECT_EQ(form["Menu_btn2"].top(), 2070);
}

// Expected layout of lesson 13's row for one value of hasCpd. In both cases the lesson marker sits
// 30 twips right of its label, as 4080 against 4050. The exercises marker has its own position,
// since it stays visible even when its label is hidden.
struct FifthRowCase {
    const char* name;
    std::int16_t hasCpd;
    int caption;
    int lessonLabelLeft;
    int lessonMarkerLeft;
    bool exercisesLabelShown;
    int exercisesMarkerLeft;
};

// Joins the menu helpers of LessonMenuTest with GetParam, so one test body can use both.
class LessonMenuFifthRow : public LessonMenuTest,
                           public ::testing::WithParamInterface<FifthRowCase> {};

TEST_P(LessonMenuFifthRow, LessonThirteenFollowsTheComponentDatabaseOption) {
    const FifthRowCase& c = GetParam();
    Tutorial& t = MakeWindowsTutorial();
    t.HasCpd = c.hasCpd;
    t.Progress[13] = 2;
    // The thirteenth value of the record belongs to lesson 13, and 2 is the exercises bit alone.
    // Only the exercises marker is therefore due to be visible.
    files.addFile("C:\\WORK\\SKEMRA.LRN", "0,0,0,0,0,0,0,0,0,0,0,0,2,0,0,0\r\n");
    Run([&] { ReadProgress(t); });
    forms::Form& form = ShowMenu();
    EXPECT_EQ(form["Menu_btn13"].caption(), Text(c.caption));
    EXPECT_EQ(form["Menu_btn13"].left(), 2800);
    EXPECT_EQ(form["Menu_btn13"].width(), 4050);
    EXPECT_EQ(form["L13_Comp_Lsn"].left(), c.lessonLabelLeft);
    EXPECT_EQ(form["Chk_13_Lsn"].left(), c.lessonMarkerLeft);
    EXPECT_EQ(form["L13_Comp_Exr"].visible(), c.exercisesLabelShown);
    EXPECT_TRUE(form["Chk_13_Exr"].visible()) << "bit value 2 still shows the marker";
    EXPECT_EQ(form["Chk_13_Exr"].left(), c.exercisesMarkerLeft);
    EXPECT_EQ(form["Chk_13_Exr"].top(), 2970);
}

// The generator puts the case's name into the test name in place of an index. GoogleTest needs
// such names to be unique and made of letters, digits and underscores, so new cases must keep to
// that.
INSTANTIATE_TEST_SUITE_P(Option, LessonMenuFifthRow,
                         ::testing::Values(FifthRowCase{"Installed", -1, 713, 4050, 4080, true,
                                                        4980},
                                           FifthRowCase{"Absent", 0, 714, 4550, 4580, false, 1830}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LessonMenuTest, MarkersComeFromTheProgressWordsByLesson) {
    Tutorial& t = MakeWindowsTutorial();
    // Value n of the record belongs to lesson n; bit 1 stands for the lesson and bit 2 for its
    // exercises. Here the fourth value 3 gives both markers, the seventh value 1 gives Chk_7_Lsn,
    // and the thirteenth value 2 gives Chk_13_Exr.
    files.addFile("C:\\WORK\\SKEMRA.LRN", "0,0,0,3,0,0,1,0,0,0,0,0,2,0,0,0\r\n");
    Run([&] { ReadProgress(t); });
    forms::Form& form = ShowMenu();
    EXPECT_EQ(VisibleMarkers(form),
              (std::vector<std::string>{"Chk_4_Lsn", "Chk_4_Exr", "Chk_7_Lsn", "Chk_13_Exr"}));
    EXPECT_TRUE(form["Delete_Markers"].enabled());
}

TEST_F(LessonMenuTest, FirstShowWithoutProgress) {
    MakeWindowsTutorial();
    forms::Form& form = ShowMenu();
    EXPECT_FALSE(form["Delete_Markers"].enabled());
    EXPECT_TRUE(form["Menu_btn1"].hasFocus());
    // The focus given in the activation is told after it: the button's description follows
    // the default text.
    EXPECT_EQ(form["Select_info"].caption(), Text(716));
    EXPECT_EQ(form.caption(), Text(101));
}

TEST_F(LessonMenuTest, OnlyWordsOneToThirteenEnableDeleteMarkers) {
    Tutorial& t = MakeWindowsTutorial();
    // Words 14 and 15 are not zero but belong to no lesson on the menu, so they must not enable
    // the button.
    t.Progress[14] = 3;
    t.Progress[15] = 1;
    EXPECT_FALSE(ShowMenu()["Delete_Markers"].enabled());
}

TEST_F(LessonMenuTest, ActivationResetsTheLessonStateAndRefreshesTheExerciseFiles) {
    Tutorial& t = MakeWindowsTutorial();
    // CurLesson decides which button gets the focus when the menu appears, so 10 leads to
    // Menu_btn10. ScrnNo and ExerDone start with values other than 0 so that their reset can be
    // seen.
    t.CurLesson = 10;
    t.ScrnNo = 7;
    t.ExerDone = 1;
    Run([this] { app.show(window::Exercises); });
    forms::Form& form = ShowMenu();
    EXPECT_FALSE(app.isLoaded(window::Exercises));
    EXPECT_TRUE(form["Menu_btn10"].hasFocus());
    EXPECT_EQ(t.ScrnNo, 0);
    EXPECT_EQ(t.ExerDone, 0);
    EXPECT_EQ(files.content("C:\\WORK\\HIERARCH.DSN"), "shipped HIERARCH.DSN");
    // The shipped text is overwritten first, so finding it again after the next activation proves
    // that a new copy was made.
    files.writeFile("C:\\WORK\\HIERARCH.DSN", "changed by an exercise");
    // Another of the tutorial's windows has to come in between, so that showing the menu again is
    // a new activation.
    Run([this] { app.show(window::ContentsMenu); });
    Run([this] {
        app.form(window::LessonMenu).setCaption(Text(101));
        app.show(window::LessonMenu);
    });
    EXPECT_EQ(files.content("C:\\WORK\\HIERARCH.DSN"), "shipped HIERARCH.DSN")
        << "each activation copies the files again";
}

// One reason for the exercises to be unavailable: an empty workDir, or an execResult of 2. The
// instructions member is the text that explains this reason in Instruct_Left.
struct UnavailableCase {
    const char* name;
    std::string workDir;
    std::int32_t execResult;
    int instructions;
};

class LessonMenuWithoutExercises : public LessonMenuTest,
                                   public ::testing::WithParamInterface<UnavailableCase> {};

TEST_P(LessonMenuWithoutExercises, ExerciseItemsTurnGreyAndTheTextsSayWhy) {
    const UnavailableCase& c = GetParam();
    Tutorial& t = MakeWindowsTutorial(c.workDir);
    t.ExecResult = c.execResult;
    t.Progress[3] = 3;
    // Progress is set directly here, without ReadProgress, so both markers are made visible by
    // hand. Showing the menu must then hide the exercises marker and leave the lesson marker
    // alone.
    Run([&] { app.control(window::LessonMenu, "Chk_3_Lsn").show(); });
    Run([&] { app.control(window::LessonMenu, "Chk_3_Exr").show(); });
    forms::Form& form = ShowMenu();
    EXPECT_EQ(form["Instruct_Left"].caption(), Text(732) + "\r\n\r\n" + Text(c.instructions));
    EXPECT_EQ(form["Instruct_Right"].caption(), Text(737));
    for (int lesson = 1; lesson <= 13; ++lesson) {
        EXPECT_EQ(form["L" + std::to_string(lesson) + "_Comp_Exr"].foreColour(),
                  forms::rgb(128, 128, 128));
        EXPECT_FALSE(form[Marker(lesson, "Exr")].visible());
    }
    EXPECT_TRUE(form["Chk_3_Lsn"].visible());
    EXPECT_EQ(form["Exr_Sample"].foreColour(), forms::rgb(128, 128, 128));
    EXPECT_FALSE(form["Sample_Marker_Right"].visible());
    // Copying the exercise files depends on the working folder, not on ExecResult: with a folder
    // and a result of 2 the file is still there.
    EXPECT_EQ(files.exists("C:\\WORK\\HIERARCH.DSN"), !c.workDir.empty());
}

INSTANTIATE_TEST_SUITE_P(Reasons, LessonMenuWithoutExercises,
                         ::testing::Values(UnavailableCase{"NoWorkingFolder", "", 0, 736},
                                           UnavailableCase{"EditorNotFound", "C:\\WORK", 2, 735}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LessonMenuTest, WithTheExercisesAvailableNothingIsGrey) {
    Tutorial& t = MakeWindowsTutorial();
    // Both 0 and 32 count as available, unlike the 2 of the EditorNotFound case.
    for (std::int32_t result : {0, 32}) {
        t.ExecResult = result;
        forms::Form& form = ShowMenu();
        EXPECT_EQ(form["Instruct_Left"].caption(), Text(732) + "\r\n\r\n" + Text(733));
        EXPECT_TRUE(form["Sample_Marker_Right"].visible());
        // Unloading makes the next round load a new form, so its texts and colours come from the
        // new ExecResult and not from the round before.
        Run([this] { app.unload(window::LessonMenu); });
    }
}

TEST_F(LessonMenuTest, DeleteMarkersYesClearsMarkersWordsAndTheRecord) {
    Tutorial& t = MakeWindowsTutorial();
    // Words 1 and 3 carry markers. The 5 in place 14 and the -1 in place 16 lie outside the
    // lessons and must survive the deletion.
    files.addFile("C:\\WORK\\SKEMRA.LRN", "1,0,3,0,0,0,0,0,0,0,0,0,0,5,0,-1\r\n");
    Run([&] { ReadProgress(t); });
    forms::Form& form = ShowMenu();
    dialogs().expect({.textContains = Text(741), .style = 36, .answer = forms::answer::yes});
    form.clickOn(form["Delete_Markers"]);
    EXPECT_TRUE(VisibleMarkers(form).empty());
    EXPECT_EQ(files.content("C:\\WORK\\SKEMRA.LRN"), "0,0,0,0,0,0,0,0,0,0,0,0,0,5,0,-1\r\n");
    // The saved copy is brought into line with the cleared words, so the two do not differ after
    // the record is written.
    EXPECT_EQ(t.SavedProgress, t.Progress);
    EXPECT_FALSE(form["Delete_Markers"].enabled());
    // With no marker left the button is disabled and cannot keep the focus. The focus moves to
    // Quit_Sel, whose description, text 20, then fills Select_info.
    EXPECT_TRUE(form["Quit_Sel"].hasFocus());
    EXPECT_EQ(form["Select_info"].caption(), Text(20));
}

TEST_F(LessonMenuTest, DeleteMarkersNoChangesNothing) {
    Tutorial& t = MakeWindowsTutorial();
    files.addFile("C:\\WORK\\SKEMRA.LRN", "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n");
    Run([&] { ReadProgress(t); });
    forms::Form& form = ShowMenu();
    dialogs().expect({.answer = forms::answer::no});
    form.clickOn(form["Delete_Markers"]);
    EXPECT_TRUE(form["Chk_1_Lsn"].visible());
    EXPECT_EQ(t.Progress[1], 1);
    EXPECT_TRUE(form["Delete_Markers"].enabled());
}

TEST_F(LessonMenuTest, DeleteMarkersWithNoMarkerVisibleAsksNothing) {
    Tutorial& t = MakeWindowsTutorial("");
    t.Progress[2] = 2;  // only an exercise bit, and the exercises are unavailable
    forms::Form& form = ShowMenu();
    // The button is enabled by the word alone, since Progress[2] is not zero, even though no
    // marker is visible. Clicking it must then neither ask nor clear that word.
    ASSERT_TRUE(form["Delete_Markers"].enabled());
    form.clickOn(form["Delete_Markers"]);
    EXPECT_TRUE(dialogs().shown().empty());
    EXPECT_EQ(t.Progress[2], 2);
}

TEST_F(LessonMenuTest, WithoutAWorkingFolderDeleteMarkersWritesNothing) {
    Tutorial& t = MakeWindowsTutorial("");
    t.Progress[1] = 1;
    t.SavedProgress[1] = 1;
    // The marker is shown by hand because there is no record to read. Without a visible marker the
    // click would not ask the question that is expected below.
    Run([this] { app.control(window::LessonMenu, "Chk_1_Lsn").show(); });
    forms::Form& form = ShowMenu();
    dialogs().expect({.answer = forms::answer::yes});
    form.clickOn(form["Delete_Markers"]);
    // The words in memory are cleared even though no record file can be written.
    EXPECT_EQ(t.Progress[1], 0);
    EXPECT_EQ(t.SavedProgress[1], 0);
    EXPECT_FALSE(files.exists("C:\\WORK\\SKEMRA.LRN"));
}

TEST_F(LessonMenuTest, ALessonButtonOpensItsLessonWindowWhichHidesTheMenu) {
    Tutorial& t = MakeWindowsTutorial();
    forms::Form& form = ShowMenu();
    form.clickOn(form["Menu_btn5"]);
    ASSERT_TRUE(app.isLoaded("L5"));
    EXPECT_TRUE(app.form("L5").visible());
    EXPECT_EQ(t.CurLesson, 5);
    EXPECT_FALSE(app.form(window::LessonMenu).visible());
    // The hidden menu carries text 80 in place of text 101, which is why the search by class and
    // caption below finds no window.
    EXPECT_EQ(app.form(window::LessonMenu).caption(), Text(80));
    EXPECT_EQ(app.form(window::LessonMenu).mousePointer(), forms::MousePointer::Default);
    EXPECT_EQ(windows.findWindow(desktop::tutorialWindowClass, Text(101)), 0u)
        << "a second copy must not find the hidden menu";
}

TEST_F(LessonMenuTest, BackFromALessonTheMenuIsCentredAndTheLessonHasTheFocus) {
    Tutorial& t = MakeWindowsTutorial();
    forms::Form& form = ShowMenu();
    form.clickOn(form["Menu_btn10"]);
    // Moves the hidden menu away from the centre, so the position checked after the return can
    // only come from a new centring.
    app.form(window::LessonMenu).move(0, 0);
    forms::Form& lesson = app.form("L10");
    lesson.clickOn(lesson["Ctrls"]);
    dialogs().expect({.textContains = Text(65), .answer = forms::answer::yes});
    lesson.clickOn(lesson["LessonMenu_Return"]);
    forms::Form& back = app.form(window::LessonMenu);
    EXPECT_TRUE(back.visible());
    EXPECT_EQ(back.caption(), Text(101));
    EXPECT_FALSE(app.isLoaded("L10"));
    EXPECT_TRUE(back["Menu_btn10"].hasFocus());
    // 7.5 twips is half a pixel at 15 twips per pixel, which leaves room for a position rounded to
    // whole pixels.
    EXPECT_NEAR(back.left(), (app.screenWidth() - back.width()) / 2.0, 7.5);
    EXPECT_EQ(t.LsnStep[10], 0);
    EXPECT_EQ(t.ScrnNo, 0);
}

TEST_F(LessonMenuTest, ContentsMenuButtonOpensTheContentsMenuOverTheHiddenMenu) {
    MakeWindowsTutorial();
    forms::Form& form = ShowMenu();
    form.clickOn(form["Contents_menu"]);
    EXPECT_TRUE(app.form(window::ContentsMenu).visible());
    EXPECT_FALSE(app.form(window::LessonMenu).visible());
    EXPECT_EQ(app.form(window::LessonMenu).caption(), Text(80));
}

TEST_F(LessonMenuTest, CloseBoxAsksAndNoKeepsTheMenu) {
    MakeWindowsTutorial();
    forms::Form& form = ShowMenu();
    dialogs().expect({.textContains = Text(64), .answer = forms::answer::no});
    // Answering no makes requestClose return false, and the menu stays open.
    EXPECT_FALSE(form.requestClose());
    EXPECT_TRUE(app.form(window::LessonMenu).visible());
}

// The help window stands for the help engine, another program: coming back from it is no
// activation of the menu.
TEST_F(LessonMenuTest, ComingBackFromHelpLeavesTheMenuWhereTheUserPutIt) {
    MakeWindowsTutorial();
    forms::Form& form = ShowMenu();
    form.pressKeys("{F1}");
    ASSERT_EQ(app.activeForm()->name(), desktop::helpFormName);
    // The changed file and the move to 0 are two traces that an activation would wipe out, by
    // copying the files and centring the form. Both must still be there after the return from
    // help.
    files.writeFile("C:\\WORK\\HIERARCH.DSN", "changed by the user");
    app.form(window::LessonMenu).move(0, 0);
    app.activate(app.form(window::LessonMenu));
    EXPECT_EQ(app.form(window::LessonMenu).left(), 0);
    EXPECT_EQ(files.content("C:\\WORK\\HIERARCH.DSN"), "changed by the user");
    // Another of the tutorial's windows in between counts again.
    Run([this] { app.show(window::Exercises); });
    // This time the window left is Exercises, so the same call counts as an activation: the menu
    // is centred and the shipped file is back.
    app.activate(app.form(window::LessonMenu));
    EXPECT_NE(app.form(window::LessonMenu).left(), 0);
    EXPECT_EQ(files.content("C:\\WORK\\HIERARCH.DSN"), "shipped HIERARCH.DSN");
}

TEST_F(LessonMenuTest, F1OnAnyControlOpensTheLessonMenuContextAndOtherKeysNothing) {
    MakeWindowsTutorial();
    forms::Form& form = ShowMenu();
    form["Quit_Sel"].setFocus();
    // F2 is pressed before F1, while help is still closed, so an open help window could only come
    // from F2.
    form.pressKeys("{F2}");
    EXPECT_FALSE(help.isOpen());
    form.pressKeys("{F1}");
    EXPECT_EQ(help.context(), help_context::LessonMenu);
}

// One way to reach a control and the description expected from it. A text of 0 means that
// Select_info must stay as it was.
struct MenuHintCase {
    const char* name;
    const char* control;
    bool byFocus;
    int text;
    // A point of the window (twips) to move to instead of the control's middle, where another
    // control covers the middle.
    double x = 0;
    double y = 0;
};

class LessonMenuHints : public LessonMenuTest,
                        public ::testing::WithParamInterface<MenuHintCase> {};

TEST_P(LessonMenuHints, TheDescriptionBoxFollowsThePointerAndTheFocus) {
    MakeWindowsTutorial();
    forms::Form& form = ShowMenu();
    // A caption that is none of the descriptions, so a case with text 0 can show that nothing was
    // written.
    form["Select_info"].setCaption("before");
    const MenuHintCase& c = GetParam();
    // A point with x other than 0 wins over byFocus and over the control, which then only tells
    // the reader what is meant. A point with x equal to 0 would be ignored, whatever its y.
    if (c.x != 0) {
        form.mouseMove(forms::ButtonNone, 0, c.x, c.y);
    } else if (c.byFocus) {
        form[c.control].setFocus();
    } else {
        form.moveOver(form[c.control]);
    }
    EXPECT_EQ(form["Select_info"].caption(), c.text == 0 ? "before" : Text(c.text));
}

// No progress is set in this suite, so Delete_Markers is disabled and the pointer over it gives
// the background's text 79. Desc_Label is the case that leaves the box unchanged.
INSTANTIATE_TEST_SUITE_P(
    Triggers, LessonMenuHints,
    ::testing::Values(MenuHintCase{"LessonTwoByPointer", "Menu_btn2", false, 720},
                      MenuHintCase{"LessonTenByFocus", "Menu_btn10", true, 717},
                      MenuHintCase{"LessonThirteen", "Menu_btn13", false, 728},
                      MenuHintCase{"ContentsMenu", "Contents_menu", true, 615},
                      MenuHintCase{"DisabledDeleteMarkersCountsAsBackground", "Delete_Markers",
                                   false, 79},
                      MenuHintCase{"Quit", "Quit_Sel", true, 20},
                      MenuHintCase{"Instructions", "Instruct_Left", false, 79},
                      MenuHintCase{"LessonLabel", "L4_Comp_Lsn", false, 79},
                      MenuHintCase{"Background", "Menu_Bkgnd", false, 79, 60, 6500},
                      MenuHintCase{"Heading", "Desc_Label", false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tutorial

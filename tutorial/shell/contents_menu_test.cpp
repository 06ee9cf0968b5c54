/*
 * Exercises the contents window through simulated forms and checks what its controls, the tutorial
 * state, the files and the dialogs show afterwards. A window test builds the tutorial first, sets
 * progress words or the menu style in it, then shows the window and reads controls by name.
 * Helpers in the shared fixture turn a lesson number into the controls of its row, so expectations
 * can be written per lesson. Two parameterised suites reuse that fixture, one feeding progress
 * words and one feeding pointer and focus triggers.
 */
#include <gtest/gtest.h>

#include "shell_windows_test_support.h"

namespace tutorial {
namespace {

using testing_support::ShellWindowsTest;

// Expected name colours: red for the next chapter to do, grey for a finished one, the window text
// colour for the rest.
constexpr forms::Colour Red = forms::rgb(255, 0, 0);
constexpr forms::Colour Grey = forms::rgb(128, 128, 128);
constexpr forms::Colour WindowText = forms::colours::windowText;

// ChapterOrder ties three numbers together: control names carry the chapter, progress is kept per
// lesson, and the red check reports the row. Mixing them up still compiles, so the helpers do the
// conversion in one place.
class ContentsMenuTest : public ShellWindowsTest {
  protected:
    // State that loading is meant to pick up, such as Progress or MenuStyle, has to be set before
    // this call.
    forms::Form& ShowMenu() {
        Run([this] { app.show(window::ContentsMenu); });
        return app.form(window::ContentsMenu);
    }
    // The state of the row that opens `lesson`, read from its controls.
    struct RowState {
        bool lessonMarker;
        bool exerciseMarker;
        bool check;
        forms::Colour name;
        // Lets a test compare the whole row in one expectation.
        bool operator==(const RowState&) const = default;
    };
    // Finds the chapter that opens the lesson and builds the control names from it: lesson 3
    // belongs to chapter 9, so its lesson marker is Chk_9_Lsn.
    RowState Row(forms::Form& form, int lesson) {
        for (const Chapter& chapter : ChapterOrder) {
            if (chapter.lesson == lesson) {
                const std::string k = std::to_string(chapter.chapter);
                return {form["Chk_" + k + "_Lsn"].visible(), form["Chk_" + k + "_Exr"].visible(),
                        form["Chap_chk_" + k].visible(), form["Chap_name_" + k].foreColour()};
            }
        }
        // Records a failure without stopping the test; the empty state returned only satisfies the
        // return type.
        ADD_FAILURE() << "no row opens lesson " << lesson;
        return {};
    }
    // Collects every red row rather than the first, so a second row wrongly left red shows up in
    // the comparison.
    std::vector<int> RedRows(forms::Form& form) {
        std::vector<int> rows;
        for (const Chapter& chapter : ChapterOrder) {
            if (form["Chap_name_" + std::to_string(chapter.chapter)].foreColour() == Red) {
                // The row is reported, not the chapter: when lesson 3 is next the result is 2,
                // although the control is Chap_name_9.
                rows.push_back(chapter.row);
            }
        }
        return rows;
    }
};

TEST_F(ContentsMenuTest, TheChapterOrderMapsButtonsRowsAndLessons) {
    // Fourteen elements let the numbers 1 to 13 index directly; element 0 stays 0 in both expected
    // lists.
    std::vector<int> lessonOfChapter(14), chapterOfLesson(14);
    for (const Chapter& chapter : ChapterOrder) {
        lessonOfChapter[static_cast<std::size_t>(chapter.chapter)] = chapter.lesson;
        chapterOfLesson[static_cast<std::size_t>(chapter.lesson)] = chapter.chapter;
    }
    // The position is the chapter and the value the lesson, so position 3 holding 10 means that
    // Chap_go_3 opens lesson 10.
    EXPECT_EQ(lessonOfChapter, (std::vector<int>{0, 1, 2, 10, 4, 8, 5, 6, 7, 3, 9, 12, 11, 13}));
    // The inverse of the list above: position 10 holds 3. Checking both directions exposes a
    // lesson or chapter that is missing or used twice.
    EXPECT_EQ(chapterOfLesson, (std::vector<int>{0, 1, 2, 9, 4, 6, 7, 8, 5, 10, 3, 12, 11, 13}));
}

TEST_F(ContentsMenuTest, LoadsCaptionedCentredAndShown) {
    MakeWindowsTutorial();
    // At 15 twips to the pixel this screen is 15360 by 11520 twips, the figures used in the
    // centring checks below.
    app.setScreenSizePixels(1024, 768);
    forms::Form& form = ShowMenu();
    EXPECT_TRUE(form.visible());
    EXPECT_EQ(form.caption(), Text(109));
    EXPECT_EQ(form.left(), (15360 - form.width()) / 2);
    EXPECT_EQ(form.top(), (11520 - form.height()) / 2);
    EXPECT_EQ(form["Chap_name_9"].caption(), Text(703)) << "row 2 opens lesson 3";
    // The caption is not the number in the control name; this button reads 8 and opens lesson 10.
    EXPECT_EQ(form["Chap_go_3"].caption(), "8");
    EXPECT_EQ(form["Chap_go_3"].top(), 2535);
    // This is the text without the option; with HasCpd set the same row shows text 713.
    EXPECT_EQ(form["Chap_name_13"].caption(), Text(714));
    EXPECT_EQ(form["Using_Contents"].caption(), Text(900) + "\r\n\r\n" + Text(902));
    EXPECT_EQ(form["Instruct_Right"].caption(), Text(904));
    // The first show gives the first chapter button the focus after the activation, and with
    // it its description.
    EXPECT_EQ(form["Select_info"].caption(), Text(716));
    EXPECT_EQ(form["Main_menu_btn"].caption(), Text(15));
}

// One progress word and what its row must show. The finished flag stands for two things at once,
// the check and the grey name.
struct WordCase {
    const char* name;
    std::int16_t word;
    bool lessonMarker;
    bool exerciseMarker;
    bool finished;
};

// The parameter interface is added separately because the fixture already brings in the test base
// class.
class ContentsMenuWord : public ContentsMenuTest, public ::testing::WithParamInterface<WordCase> {};

// Lesson 3 stands on row 2; row 1 (lesson 1) is finished, so row 2 is the next unless its word
// is exactly 3.
TEST_P(ContentsMenuWord, ARowShowsItsProgressWordByExactValue) {
    const WordCase& c = GetParam();
    Tutorial& t = MakeWindowsTutorial();
    t.Progress[1] = 3;
    // Words 5 and -1 both have the lowest bit set, so reading the word as bit flags would light
    // the lesson marker for them; the expected rows have no marker.
    t.Progress[3] = c.word;
    forms::Form& form = ShowMenu();
    EXPECT_EQ(Row(form, 3),
              (RowState{c.lessonMarker, c.exerciseMarker, c.finished, c.finished ? Grey : Red}));
    // With word 3 in lesson 3 the red moves on to row 3; any other word in the table keeps it on
    // row 2.
    EXPECT_EQ(RedRows(form), (std::vector<int>{c.finished ? 3 : 2}));
}

// The generator turns the name field into the test name suffix, so names must be unique and free
// of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Words, ContentsMenuWord,
                         ::testing::Values(WordCase{"None", 0, false, false, false},
                                           WordCase{"Lesson", 1, true, false, false},
                                           WordCase{"Exercises", 2, false, true, false},
                                           WordCase{"Both", 3, true, true, true},
                                           WordCase{"OutOfRange", 5, false, false, false},
                                           WordCase{"Negative", -1, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContentsMenuTest, WithoutProgressRowOneIsRedAndNothingIsMarked) {
    MakeWindowsTutorial();
    forms::Form& form = ShowMenu();
    EXPECT_EQ(RedRows(form), (std::vector<int>{1}));
    EXPECT_EQ(Row(form, 1), (RowState{false, false, false, Red}));
    EXPECT_EQ(Row(form, 3), (RowState{false, false, false, WindowText}));
    // With every word at zero there is nothing to delete.
    EXPECT_FALSE(form["Delete_Markers"].enabled());
}

TEST_F(ContentsMenuTest, AFirstLessonDoneWithoutItsExercisesStaysTheNextChapter) {
    Tutorial& t = MakeWindowsTutorial();
    // Word 1 marks the lesson but not its exercises, so row 1 is unfinished and stays red even
    // though row 2 behind it is done.
    t.Progress[1] = 1;
    t.Progress[3] = 3;
    forms::Form& form = ShowMenu();
    EXPECT_EQ(RedRows(form), (std::vector<int>{1}));
    EXPECT_EQ(Row(form, 1), (RowState{true, false, false, Red}));
    EXPECT_EQ(Row(form, 3), (RowState{true, true, true, Grey}));
}

TEST_F(ContentsMenuTest, AllFinishedLeavesNoRowRed) {
    Tutorial& t = MakeWindowsTutorial();
    // With the option present, row 13 can show its exercise marker and takes its other caption.
    t.HasCpd = -1;
    for (int lesson = 1; lesson <= 13; ++lesson) {
        t.Progress[static_cast<std::size_t>(lesson)] = 3;
    }
    forms::Form& form = ShowMenu();
    EXPECT_TRUE(RedRows(form).empty());
    EXPECT_EQ(Row(form, 13), (RowState{true, true, true, Grey}));
    EXPECT_EQ(form["Chap_name_13"].caption(), Text(713));
}

TEST_F(ContentsMenuTest, WithoutTheOptionRowThirteenHasNoExerciseLegend) {
    MakeWindowsTutorial();
    forms::Form& form = ShowMenu();
    EXPECT_FALSE(form["L13_Exr"].visible());
    EXPECT_EQ(form["L13_Lsn"].left(), 4945);
    EXPECT_EQ(form["Chk_13_Lsn"].left(), 4960);
    EXPECT_EQ(form["Chk_13_Lsn"].top(), 4200);
}

TEST_F(ContentsMenuTest, HomeMenuOptionsSetMenuStyleAndTheLessonMenuButton) {
    Tutorial& t = MakeWindowsTutorial();
    forms::Form& form = ShowMenu();
    EXPECT_EQ(form["UseMainMenu"].value(), 1);
    EXPECT_TRUE(form["Main_menu_btn"].enabled());
    form.clickOn(form["UseTOCMenu"]);
    // The style is -1 for the contents menu and 0 for the lesson menu.
    EXPECT_EQ(t.MenuStyle, -1);
    EXPECT_FALSE(form["Main_menu_btn"].enabled());
    EXPECT_FALSE(files.exists("C:\\WORK\\SKEMRA.LRN")) << "the choice writes nothing";
    form.clickOn(form["UseMainMenu"]);
    EXPECT_EQ(t.MenuStyle, 0);
    EXPECT_TRUE(form["Main_menu_btn"].enabled());
}

TEST_F(ContentsMenuTest, AStoredStyleOtherThanZeroBecomesMinusOne) {
    Tutorial& t = MakeWindowsTutorial();
    // Any nonzero style selects the contents menu, and loading writes it back as -1, so later code
    // meets just two values.
    t.MenuStyle = 1;
    forms::Form& form = ShowMenu();
    EXPECT_EQ(form["UseTOCMenu"].value(), 1);
    EXPECT_EQ(t.MenuStyle, -1);
    EXPECT_FALSE(form["Main_menu_btn"].enabled());
}

TEST_F(ContentsMenuTest, TheHomeMenuFollowsMenuStyle) {
    Tutorial& t = MakeWindowsTutorial();
    t.MenuStyle = -1;
    Run([&] { ShowHomeMenu(t); });
    EXPECT_TRUE(app.form(window::ContentsMenu).visible());
    // Unloading first makes sure the second call starts without the contents window.
    Run([&] { app.unload(window::ContentsMenu); });
    t.MenuStyle = 0;
    Run([&] { ShowHomeMenu(t); });
    EXPECT_TRUE(app.form(window::LessonMenu).visible());
    EXPECT_EQ(app.form(window::LessonMenu).caption(), Text(101));
}

TEST_F(ContentsMenuTest, ActivationHidesTheLessonMenuUnderTheHiddenTitle) {
    Tutorial& t = MakeWindowsTutorial();
    // The current lesson decides which button gets the focus: lesson 10 maps to chapter 3.
    t.CurLesson = 10;
    // Both windows must be up before the menu is shown, or its activation would have nothing to
    // hide or unload.
    Run([this] { app.show(window::LessonMenu); });
    Run([this] { app.show(window::Exercises); });
    forms::Form& form = ShowMenu();
    EXPECT_FALSE(app.form(window::LessonMenu).visible());
    EXPECT_EQ(app.form(window::LessonMenu).caption(), Text(80));
    EXPECT_TRUE(form["Chap_go_3"].hasFocus()) << "lesson 10 is on the button captioned 8";
    EXPECT_FALSE(app.isLoaded(window::Exercises));
    EXPECT_EQ(files.content("C:\\WORK\\HIERARCH.DSN"), "shipped HIERARCH.DSN");
}

TEST_F(ContentsMenuTest, LessonMenuButtonGivesBackTheTitleAndUnloadsTheContentsMenu) {
    MakeWindowsTutorial();
    Run([this] { app.show(window::LessonMenu); });
    forms::Form& form = ShowMenu();
    app.form(window::LessonMenu).move(0, 0);
    form.clickOn(form["Main_menu_btn"]);
    EXPECT_FALSE(app.isLoaded(window::ContentsMenu));
    // The click has unloaded the contents window, so the checks go through the application instead
    // of the earlier form reference.
    forms::Form& lessonMenu = app.form(window::LessonMenu);
    EXPECT_TRUE(lessonMenu.visible());
    EXPECT_EQ(lessonMenu.caption(), Text(101));
    EXPECT_EQ(app.screenMousePointer(), forms::MousePointer::Default);
}

TEST_F(ContentsMenuTest, AChapterOpensItsLessonAndTheMenuDoesNotComeBack) {
    Tutorial& t = MakeWindowsTutorial();
    forms::Form& form = ShowMenu();
    form.clickOn(form["Chap_go_3"]);
    EXPECT_EQ(t.CurLesson, 10);
    // The lesson window is named after the lesson, not after the button that was clicked.
    EXPECT_TRUE(app.form("L10").visible());
    EXPECT_FALSE(app.isLoaded(window::ContentsMenu));
}

TEST_F(ContentsMenuTest, WithoutTheExercisesTheLegendsTurnGreyAndTheTextsChange) {
    Tutorial& t = MakeWindowsTutorial("");
    t.Progress[1] = 3;
    forms::Form& form = ShowMenu();
    // Row 13 is left out because its exercise legend depends on a separate option.
    for (int k = 1; k <= 12; ++k) {
        EXPECT_EQ(form["L" + std::to_string(k) + "_Exr"].foreColour(), Grey) << k;
        EXPECT_FALSE(form["Chk_" + std::to_string(k) + "_Exr"].visible()) << k;
    }
    // Word 3 still counts as finished, with check and grey name, but the exercise marker stays
    // hidden.
    EXPECT_EQ(Row(form, 1), (RowState{true, false, true, Grey}));
    EXPECT_EQ(form["Instruct_Right"].caption(), Text(737));
    EXPECT_EQ(form["Using_Contents"].caption(), Text(901) + "\r\n\r\n" + Text(903));
    EXPECT_FALSE(form["Sample_Marker_Right"].visible());
}

TEST_F(ContentsMenuTest, DeleteMarkersYesClearsBothMenusAndWritesTheRecord) {
    Tutorial& t = MakeWindowsTutorial();
    // The first thirteen fields are the lesson words, here 3 for lesson 1 and 1 for lesson 3. The
    // 4 near the end is no lesson word and must survive the deletion.
    files.addFile("C:\\WORK\\SKEMRA.LRN", "3,0,1,0,0,0,0,0,0,0,0,0,0,0,4,0\r\n");
    Run([&] { ReadProgress(t); });
    forms::Form& form = ShowMenu();
    ASSERT_EQ(Row(form, 1), (RowState{true, true, true, Grey}));
    // The answer has to be queued before the click, because the question comes up while the click
    // is being handled.
    dialogs().expect({.textContains = Text(741), .style = 36, .answer = forms::answer::yes});
    form.clickOn(form["Delete_Markers"]);
    EXPECT_EQ(Row(form, 1), (RowState{false, false, false, WindowText}));
    EXPECT_EQ(Row(form, 3), (RowState{false, false, false, WindowText}));
    // Unlike a fresh load without progress, which paints row 1 red, deleting leaves no row red.
    EXPECT_TRUE(RedRows(form).empty());
    EXPECT_FALSE(app.form(window::LessonMenu)["Chk_1_Lsn"].visible());
    EXPECT_FALSE(app.form(window::LessonMenu)["Chk_3_Lsn"].visible());
    EXPECT_EQ(files.content("C:\\WORK\\SKEMRA.LRN"), "0,0,0,0,0,0,0,0,0,0,0,0,0,0,4,0\r\n");
    EXPECT_FALSE(form["Delete_Markers"].enabled());
    EXPECT_TRUE(form["Quit_Sel"].hasFocus());
}

TEST_F(ContentsMenuTest, DeleteMarkersWithAWordOutsideTheValuesAsksNothing) {
    Tutorial& t = MakeWindowsTutorial();
    // A word of 5 is nonzero and enables the button, yet the click neither asks nor changes it.
    t.Progress[4] = 5;
    forms::Form& form = ShowMenu();
    ASSERT_TRUE(form["Delete_Markers"].enabled());
    form.clickOn(form["Delete_Markers"]);
    EXPECT_TRUE(dialogs().shown().empty());
    EXPECT_EQ(t.Progress[4], 5);
}

TEST_F(ContentsMenuTest, TheCloseBoxAsksTheQuitQuestion) {
    MakeWindowsTutorial();
    forms::Form& form = ShowMenu();
    dialogs().expect({.textContains = Text(64), .answer = forms::answer::no});
    // Answering no refuses the close, so the window must still be there for the second attempt.
    EXPECT_FALSE(form.requestClose());
    EXPECT_TRUE(app.form(window::ContentsMenu).visible());
    dialogs().expect({.textContains = Text(64), .answer = forms::answer::yes});
    app.form(window::ContentsMenu).requestClose();
    EXPECT_TRUE(app.ended());
}

TEST_F(ContentsMenuTest, F1WithShiftOpensTheContentsContext) {
    MakeWindowsTutorial();
    forms::Form& form = ShowMenu();
    // In key notation ^ is Ctrl and + is Shift.
    form.pressKeys("^+{F1}");
    EXPECT_EQ(help.context(), help_context::ContentsMenu);
}

// One trigger and the text it must bring up. Text 0 means the description must not change, and a
// nonzero x replaces the control and byFocus with a plain pointer position.
struct ContentsHintCase {
    const char* name;
    const char* control;
    bool byFocus;
    int text;
    // A point of the window (twips) to move to instead of the control's middle, where another
    // control covers the middle.
    double x = 0;
    double y = 0;
};

class ContentsMenuHints : public ContentsMenuTest,
                          public ::testing::WithParamInterface<ContentsHintCase> {};

TEST_P(ContentsMenuHints, TheDescriptionBoxFollowsThePointerAndTheFocus) {
    MakeWindowsTutorial();
    forms::Form& form = ShowMenu();
    // Showing the window has already filled the box, so a known caption is needed to tell a new
    // description from an untouched one.
    form["Select_info"].setCaption("before");
    const ContentsHintCase& c = GetParam();
    if (c.x != 0) {
        form.mouseMove(forms::ButtonNone, 0, c.x, c.y);
    } else if (c.byFocus) {
        form[c.control].setFocus();
    } else {
        form.moveOver(form[c.control]);
    }
    EXPECT_EQ(form["Select_info"].caption(), c.text == 0 ? "before" : Text(c.text));
}

// The background case moves to (60, 6500) and expects text 79; the right panel case expects the
// caption to remain "before".
INSTANTIATE_TEST_SUITE_P(
    Triggers, ContentsMenuHints,
    ::testing::Values(ContentsHintCase{"ChapterButtonByFocus", "Chap_go_9", true, 721},
                      ContentsHintCase{"ChapterButtonByPointer", "Chap_go_3", false, 717},
                      ContentsHintCase{"ChapterName", "Chap_name_12", false, 718},
                      ContentsHintCase{"LessonMenu", "Main_menu_btn", true, 608},
                      ContentsHintCase{"UseLessonMenu", "UseMainMenu", false, 912},
                      ContentsHintCase{"UseContentsMenu", "UseTOCMenu", true, 913},
                      ContentsHintCase{"Quit", "Quit_Sel", false, 20},
                      ContentsHintCase{"Background", "Menu_Bkgnd", false, 79, 60, 6500},
                      ContentsHintCase{"RightPanel", "Using_Contents", false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tutorial

/*
 * Loads the start-up window with simulated dialogs, fonts and files and checks its texts, its font
 * check, its hint line and the ways out of it. Tests first build the tutorial state with
 * MakeWindowsTutorial and adjust it, because the load handler reads that state once to choose
 * texts and enabled buttons. Answers to message boxes are queued before the action that raises
 * them. The last test goes through the program's main routine instead and walks on through both
 * menus to the end.
 */
#include <gtest/gtest.h>

#include "shell_windows_test_support.h"

namespace tutorial {
namespace {

using testing_support::ShellWindowsTest;

class StartUpWindowTest : public ShellWindowsTest {
  protected:
    // Loads through the app, so the window's own load handler runs and shows it. For tests in
    // which the load ends the program, call Run directly as StartUpFonts does, since no form is
    // wanted back there.
    forms::Form& LoadStartUp() {
        Run([this] { app.load(window::StartUp); });
        return app.form(window::StartUp);
    }
    std::string Intro() { return Control(window::StartUp, "Intro_Dialog_Label").caption(); }
};

// An empty workDir stands for a start without a writable folder; sentence is the number of the
// text expected in the introduction.
struct SentenceCase {
    const char* name;
    std::string workDir;
    std::int32_t execResult;
    int sentence;
};

class StartUpSentence : public StartUpWindowTest,
                        public ::testing::WithParamInterface<SentenceCase> {};

TEST_P(StartUpSentence, TheThirdParagraphSaysWhetherTheExercisesCanBeDone) {
    Tutorial& t = MakeWindowsTutorial(GetParam().workDir);
    // Must be set before the load, because the sentence is chosen there and not updated later.
    t.ExecResult = GetParam().execResult;
    LoadStartUp();
    EXPECT_EQ(Intro(), Text(601) + "\r\n\r\n" + Text(602) + "\r\n" + Text(GetParam().sentence) +
                           "\r\n\r\n" + Text(607));
}

// The first row shows that a missing folder outweighs a failed start. The values 31 and 32 mark
// the border: 31 is the last code that counts as a failure, 32 the first that counts as started. 0
// is no failure either, as nothing was started.
INSTANTIATE_TEST_SUITE_P(Sentences, StartUpSentence,
                         ::testing::Values(SentenceCase{"NoFolderEvenAfterAFailedStart", "", 2,
                                                        605},
                                           SentenceCase{"NoFolder", "", 0, 605},
                                           SentenceCase{"EditorNotFound", "C:\\WORK", 2, 604},
                                           SentenceCase{"LastFailureCode", "C:\\WORK", 31, 604},
                                           SentenceCase{"EditorNotStartedByUs", "C:\\WORK", 0, 603},
                                           SentenceCase{"EditorStarted", "C:\\WORK", 32, 603}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartUpWindowTest, LoadsCaptionedCentredAndShown) {
    MakeWindowsTutorial();
    // Set before the load, which does the centring. At 15 twips to a pixel this screen is 1024 *
    // 15 = 15360 wide and 768 * 15 = 11520 high, the numbers used below.
    app.setScreenSizePixels(1024, 768);
    forms::Form& form = LoadStartUp();
    EXPECT_TRUE(form.visible());
    EXPECT_EQ(form.caption(), Text(100));
    EXPECT_EQ(form["Continue"].caption(), Text(15));
    EXPECT_EQ(form["Tour"].caption(), Text(19));
    EXPECT_EQ(form["Exit_Sel"].caption(), Text(12));
    EXPECT_EQ(form.left(), (15360 - form.width()) / 2);
    EXPECT_EQ(form.top(), (11520 - form.height()) / 2);
    EXPECT_EQ(form["Intro_Dialog_Label"].font().face, "MS Sans Serif");
    // The font check leaves the label in its second face and at this size, so these two checks
    // also cover its last steps.
    EXPECT_DOUBLE_EQ(form["Intro_Dialog_Label"].font().pointSize, 9.75);
    EXPECT_EQ(form["Cmd_Desc_Txt"].caption(), Text(79)) << "the first paint shows the default";
}

TEST_F(StartUpWindowTest, TheContentsHomeMenuDisablesOnlyLessonMenu) {
    Tutorial& t = MakeWindowsTutorial();
    for (std::int16_t style : {std::int16_t{-1}, std::int16_t{0}}) {
        t.MenuStyle = style;
        forms::Form& form = LoadStartUp();
        EXPECT_EQ(form["Continue"].enabled(), style == 0);
        EXPECT_TRUE(form["Tour"].enabled());
        // The window has to go before the next pass, as MenuStyle is read only while it loads.
        Run([this] { app.unload(window::StartUp); });
    }
}

// The parameter is the one font family to take away.
class StartUpFonts : public StartUpWindowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(StartUpFonts, AMissingDisplayFontEndsTheProgramWithItsMessage) {
    MakeWindowsTutorial();
    // Starts from the complete set and removes a single family, which shows that either font
    // missing is enough to end the program.
    std::set<std::string> installed = fonts::FixedFontCatalog::allTableFamilies();
    installed.erase(GetParam());
    app.testFontCatalog().setInstalled(installed);
    dialogs().expect({.answer = forms::answer::ok});
    // Run is called directly, because the program ends inside this load.
    Run([this] { app.load(window::StartUp); });
    ASSERT_TRUE(app.ended());
    // Stops the test here if there was no box, since back() on an empty list is not allowed.
    ASSERT_EQ(dialogs().shown().size(), 1u);
    const forms::MessageBoxRequest& box = dialogs().shown().back();
    EXPECT_EQ(box.text,
              Text(609) + "\r\n\r\n" + Text(611) + "\r\n" + Text(612) + "\r\n\r\n" + Text(613));
    // The sum of the okOnly and critical styles in DisplayFontsMissing.
    EXPECT_EQ(box.style, 16);
    EXPECT_EQ(box.title, Text(100));
    EXPECT_EQ(tutorial->MsgAnswer, forms::answer::ok);
}

// "Small Fonts" and "MS Sans Serif" stand in as these installed families.
INSTANTIATE_TEST_SUITE_P(Families, StartUpFonts,
                         ::testing::Values("DejaVu Sans", "Liberation Sans"), [](const auto& info) {
                             // Test names may not hold spaces: "DejaVu Sans" becomes "DejaVuSans".
                             std::string name = info.param;
                             std::erase(name, ' ');
                             return name;
                         });

// The counterpart of the font test: with no family removed, the load raises no box and the program
// goes on.
TEST_F(StartUpWindowTest, WithBothFontsInstalledNothingIsAsked) {
    MakeWindowsTutorial();
    LoadStartUp();
    EXPECT_TRUE(dialogs().shown().empty());
    EXPECT_FALSE(app.ended());
}

TEST_F(StartUpWindowTest, LessonMenuIsShownBeforeTheStartUpWindowGoes) {
    MakeWindowsTutorial();
    forms::Form& form = LoadStartUp();
    bool menuShownAtUnload = false;
    // Records at the moment of unloading whether the menu is already visible; checking after the
    // click could not tell the order of the two steps.
    form.events.unload = [&](forms::UnloadEvent&) {
        menuShownAtUnload = app.form(window::LessonMenu).visible();
    };
    form["Continue"].setFocus();
    form.clickOn(form["Continue"]);
    EXPECT_TRUE(menuShownAtUnload);
    // From here the test asks the app and no longer uses form, as that window has been unloaded.
    EXPECT_FALSE(app.isLoaded(window::StartUp));
    EXPECT_EQ(app.activeForm(), &app.form(window::LessonMenu));
    // OpenMenu shows the hourglass while it works; it must be gone once the menu is up.
    EXPECT_EQ(app.screenMousePointer(), forms::MousePointer::Default);
    EXPECT_TRUE(dialogs().shown().empty()) << "the program's own unloading asks nothing";
}

TEST_F(StartUpWindowTest, ContentsMenuOpensFromTheStartUpWindow) {
    MakeWindowsTutorial();
    forms::Form& form = LoadStartUp();
    form.clickOn(form["Tour"]);
    EXPECT_FALSE(app.isLoaded(window::StartUp));
    // An ASSERT, because the next line needs the form to be loaded.
    ASSERT_TRUE(app.isLoaded(window::ContentsMenu));
    EXPECT_TRUE(app.form(window::ContentsMenu).visible());
}

// Text 64 identifies the quit question. A no has to make requestClose return false and leave the
// window and the program as they were.
TEST_F(StartUpWindowTest, CloseBoxAsksTheQuitQuestionAndNoKeepsTheWindow) {
    MakeWindowsTutorial();
    forms::Form& form = LoadStartUp();
    dialogs().expect({.textContains = Text(64), .answer = forms::answer::no});
    EXPECT_FALSE(form.requestClose());
    EXPECT_TRUE(app.form(window::StartUp).visible());
    EXPECT_FALSE(app.ended());
}

// The same question reached through the button; here a yes ends the program.
TEST_F(StartUpWindowTest, QuitYesEndsTheProgram) {
    MakeWindowsTutorial();
    forms::Form& form = LoadStartUp();
    dialogs().expect({.textContains = Text(64), .answer = forms::answer::yes});
    form.clickOn(form["Exit_Sel"]);
    EXPECT_TRUE(app.ended());
}

TEST_F(StartUpWindowTest, F1OpensHelpAtTheStartUpContext) {
    MakeWindowsTutorial();
    forms::Form& form = LoadStartUp();
    // The focus sits on a button, so the key has to work for the whole window and not just for its
    // empty surface.
    form["Tour"].setFocus();
    form.pressKeys("{F1}");
    EXPECT_EQ(help.context(), help_context::StartUp);
    EXPECT_EQ(help.title(), Text(63));
    EXPECT_EQ(help.openFile(), "C:\\SKEMRA\\TUTORIAL\\LESSONAR.HLP");
}

TEST_F(StartUpWindowTest, F1WithoutTheHelpFileStillAsksTheHelpEngine) {
    // Removed before the tutorial is made, so the file is absent from the start. F1 must still
    // lead to one box naming it, and the window must stay open.
    files.deleteFile("C:\\SKEMRA\\TUTORIAL\\LESSONAR.HLP");
    MakeWindowsTutorial();
    forms::Form& form = LoadStartUp();
    dialogs().expect({.textContains = "LESSONAR.HLP", .answer = forms::answer::ok});
    form.pressKeys("{F1}");
    EXPECT_EQ(dialogs().shown().size(), 1u);
    EXPECT_TRUE(app.form(window::StartUp).visible());
}

// Describes one trigger and the hint expected from it: the focus, the pointer over a control's
// middle, or the pointer at a given point.
struct HintCase {
    const char* name;
    const char* control;  // empty: the window's own surface
    bool byFocus;
    int text;  // 0: the hint line keeps what it showed
    // A point of the window (twips) to move to instead of the control's middle, where another
    // control covers the middle.
    double x = 0;
    // Used only when x is not 0, as x alone decides whether a point was given.
    double y = 0;
};

class StartUpHints : public StartUpWindowTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(StartUpHints, TheHintLineFollowsThePointerAndTheFocus) {
    MakeWindowsTutorial();
    forms::Form& form = LoadStartUp();
    const HintCase& c = GetParam();
    // Puts the focus on another button than the one tested, so that setting it later is a real
    // change. Exit_Sel serves for this, except in its own rows, where Tour does.
    form[std::string_view(c.control) == "Exit_Sel" ? "Tour" : "Exit_Sel"].setFocus();
    // Written after the focus has moved, because that move sets a hint of its own.
    form["Cmd_Desc_Txt"].setCaption("before");
    // A given point comes first, then the focus; with neither, the pointer goes to the control's
    // middle.
    if (c.x != 0) {
        form.mouseMove(forms::ButtonNone, 0, c.x, c.y);
    } else if (c.byFocus) {
        form[c.control].setFocus();
    } else {
        form.moveOver(form[c.control]);
    }
    EXPECT_EQ(form["Cmd_Desc_Txt"].caption(), c.text == 0 ? "before" : Text(c.text));
}

// Product_Name and the picture box around it are disabled, so the pointer counts for Title_Frame
// and gives 79. Norvane_Logo is disabled too, but the frame behind it has no hint, so the line
// stays. The points avoid covering controls: 60,60 lies outside the panels that begin at 150,120,
// and 4960,5905 is 10 twips inside Cmd_Desc, before its label begins.
INSTANTIATE_TEST_SUITE_P(
    Triggers, StartUpHints,
    ::testing::Values(HintCase{"PointerOnLessonMenu", "Continue", false, 608},
                      HintCase{"FocusOnLessonMenu", "Continue", true, 608},
                      HintCase{"PointerOnContentsMenu", "Tour", false, 615},
                      HintCase{"FocusOnContentsMenu", "Tour", true, 615},
                      HintCase{"PointerOnQuit", "Exit_Sel", false, 20},
                      HintCase{"FocusOnQuit", "Exit_Sel", true, 20},
                      HintCase{"Banner", "Product_Name", false, 79},
                      HintCase{"Backdrop", "Intro_Dialogbox", false, 79, 60, 60},
                      HintCase{"BottomPanel", "HintHelp_Frame", false, 0, 160, 5665},
                      HintCase{"Introduction", "Intro_Dialog_Label", false, 79},
                      HintCase{"HintFrame", "Cmd_Desc", false, 79, 4960, 5905},
                      HintCase{"Logo", "Norvane_Logo", false, 0},
                      HintCase{"Stripe", "Accent_Stripe", false, 0},
                      HintCase{"HintText", "Cmd_Desc_Txt", false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartUpWindowTest, ARepaintPutsBackTheDefaultHint) {
    MakeWindowsTutorial();
    forms::Form& form = LoadStartUp();
    // Sets hint 615 first, so that the return to 79 can only come from the repaint.
    form.moveOver(form["Tour"]);
    form.paintRequested();
    EXPECT_EQ(form["Cmd_Desc_Txt"].caption(), Text(79));
}

// A person's walk: the start of the program, both menus, and quitting.
TEST_F(StartUpWindowTest, FromTheStartThroughBothMenusToTheEnd) {
    // Spares the walk the editor question; the only box is the one at the end.
    StartEditorByHand();
    Tutorial& t = MakeWindowsTutorial();
    // MakeWindowsTutorial gives a state that looks already started. Clearing these fields makes
    // RunMain work them out itself, as the check of WorkDir below shows.
    t.WorkDir.clear();
    t.SrcDir.clear();
    t.StartUpOver = false;
    files.addFolder("C:\\SKEMRA\\TUTORIAL");
    RunMain();
    ASSERT_FALSE(app.ended());
    forms::Form& startUp = app.form(window::StartUp);
    ASSERT_TRUE(startUp.visible());
    EXPECT_EQ(t.WorkDir, "C:\\SKEMRA\\TUTORIAL");
    startUp.clickOn(startUp["Continue"]);
    forms::Form& lessonMenu = app.form(window::LessonMenu);
    ASSERT_TRUE(lessonMenu.visible());
    lessonMenu.clickOn(lessonMenu["Contents_menu"]);
    forms::Form& contents = app.form(window::ContentsMenu);
    ASSERT_TRUE(contents.visible());
    // The lesson menu is hidden, not unloaded: it can still be asked for as a form.
    EXPECT_FALSE(app.form(window::LessonMenu).visible());
    contents.clickOn(contents["Main_menu_btn"]);
    ASSERT_TRUE(app.form(window::LessonMenu).visible());
    // Queued only now, because nothing before this point may ask a question.
    dialogs().expect({.textContains = Text(64), .answer = forms::answer::yes});
    app.form(window::LessonMenu).clickOn(app.form(window::LessonMenu)["Quit_Sel"]);
    EXPECT_TRUE(app.ended());
    // Quitting removes the exercise copies but keeps the progress file, so the next start can read
    // it.
    EXPECT_FALSE(files.exists("C:\\SKEMRA\\TUTORIAL\\HIERARCH.DSN")) << "work files deleted";
    EXPECT_TRUE(files.exists("C:\\SKEMRA\\TUTORIAL\\SKEMRA.LRN"));
}

}  // namespace
}  // namespace tutorial

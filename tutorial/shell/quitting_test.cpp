/*
 * Checks the ways the tutorial ends or is kept from ending: the Quit command, the close box, the
 * end of the session and leaving a lesson. The fixture starts a tutorial and copies the exercise
 * files, so their disappearance shows that the work folder was cleaned up. A test sets the shared
 * state, queues the answers in the order the boxes will come, runs the routine and then looks at
 * app.ended(), the record, the editor or the boxes shown. ShutdownTest reuses the fixture to take
 * QueryQuit through a table of reasons and answers.
 */
#include <gtest/gtest.h>

#include "shell_test_support.h"

namespace tutorial {
namespace {

using testing_support::ShellTest;

class QuittingTest : public ShellTest {
  protected:
    QuittingTest() : t(MakeStartedTutorial()) {
        // DeleteWorkFiles deletes nothing before the first copy of a run, so without this step the
        // clean-up could not be observed.
        Run([this] { CopyExerciseFiles(t); });
    }

    // One file speaks for all the copies: HIERARCH.DSN is in ExerciseFileTable as well as in
    // WorkFileList.
    bool WorkFilesLeft() { return Exists("C:\\WORK\\HIERARCH.DSN"); }

    Tutorial& t;
};

TEST_F(QuittingTest, NoLetsARunningSlideShowGoOn) {
    t.CurLesson = 1;
    // ResumeSlideshow enables the timer only when this is 1 and CurLesson lies between 1 and 13.
    t.SlideshowOn = 1;
    dialogs().expect({.answer = forms::answer::no});
    Run([&] { QuitTutorial(t); });
    EXPECT_FALSE(app.ended());
    EXPECT_EQ(t.MsgAnswer, forms::answer::no);
    EXPECT_TRUE(app.control("L1", "Slideshow").enabled());
    EXPECT_EQ(dialogs().shown().at(0).text, Text(64));
    EXPECT_EQ(dialogs().shown().at(0).style, 36);
    EXPECT_TRUE(WorkFilesLeft());
}

TEST_F(QuittingTest, ABoxWithoutATitleOfItsOwnIgnoresAnEarlierTitle) {
    // A title left by an earlier box must neither show up in the quit question, which has none of
    // its own, nor be overwritten by it.
    t.MsgTitle = Text(512);
    dialogs().expect({.answer = forms::answer::no});
    Run([&] { QuitTutorial(t); });
    EXPECT_EQ(dialogs().shown().at(0).title, "Learning Skemra");
    EXPECT_EQ(t.MsgTitle, Text(512));
}

TEST_F(QuittingTest, NoWithoutASlideShowTouchesNoLessonWindow) {
    // SlideshowOn is still 0, so ResumeSlideshow must return without reaching for the timer on L5.
    t.CurLesson = 5;
    dialogs().expect({.answer = forms::answer::no});
    Run([&] { QuitTutorial(t); });
    EXPECT_FALSE(app.isLoaded("L5"));
}

TEST_F(QuittingTest, YesInALessonLeavesTheEditorAloneButRestored) {
    desktop::StandInEditor& running = StartEditorByHand();
    windows.showWindow(running.mainWindow(), desktop::ShowCommand::Minimize);
    running.clearReceivedKeys();
    t.CurLesson = 5;
    // With No_File in slot 0 and a lesson other than 2, TidyEditor returns before it types a key,
    // but only after it has restored the minimized editor without activating it.
    t.ExerFiles[0] = "No_File";
    t.Progress[5] = 1;
    dialogs().expect({.answer = forms::answer::yes});
    // The changed word of lesson 5 brings a second box after the quit question; textContains makes
    // sure that it is the progress question.
    dialogs().expect({.textContains = Text(68), .answer = forms::answer::yes});
    Run([&] { QuitTutorial(t); });
    EXPECT_TRUE(app.ended());
    EXPECT_FALSE(WorkFilesLeft());
    EXPECT_EQ(files.content("C:\\WORK\\SKEMRA.LRN"), "0,0,0,0,1,0,0,0,0,0,0,0,0,0,0,0\r\n");
    EXPECT_FALSE(windows.isIconic(running.mainWindow()));
    EXPECT_NE(windows.getForegroundWindow(), running.mainWindow());
    EXPECT_TRUE(running.receivedStrokes().empty());
}

TEST_F(QuittingTest, YesFromLessonTwosExercisesClosesItsDesigns) {
    desktop::StandInEditor& running = StartEditorByHand("C:\\WORK");
    for (std::string_view design : {"VKT386.DSN", "XLATE.KLB"}) {
        files.addFile("C:\\WORK\\" + std::string(design), "made");
        running.openDesign("C:\\WORK\\" + std::string(design));
    }
    // TidyEditor closes the designs only when it finds the exercise window by its title, so the
    // window has to be up.
    Run([&] { t.app.show(window::Exercises); });
    // Lesson 2 is the exception in TidyEditor: it goes on to close designs even though slot 0
    // holds No_File.
    t.CurLesson = 2;
    t.ExerFiles = {"No_File", "VKT386.DSN", "REL4.DSN", "XLATE.KLB", "RELEASE4.LIB"};
    dialogs().expect({.answer = forms::answer::yes});
    Run([&] { QuitTutorial(t); });
    EXPECT_TRUE(app.ended());
    EXPECT_TRUE(running.openDesigns().empty());
    // Closing cuts the extension off the names, so VKT386.DSN becomes VKT386, while No_File has
    // none to lose.
    EXPECT_EQ(t.ExerFiles,
              (std::array<std::string, 5>{"No_File", "VKT386", "REL4", "XLATE", "RELEASE4"}));
}

TEST_F(QuittingTest, YesWithADesignButNoExerciseWindowSendsOnlyTheProbeKey) {
    desktop::StandInEditor& running = StartEditorByHand();
    running.setPane(desktop::EditorPane::View);
    running.clearReceivedKeys();
    t.CurLesson = 6;
    // A design in slot 0 takes TidyEditor past its early return to the C key. No exercise window
    // is found after that, so CloseExerciseDesigns is not called and the name keeps its extension.
    t.ExerFiles[0] = "PRACTICE.DSN";
    dialogs().expect({.answer = forms::answer::yes});
    Run([&] { QuitTutorial(t); });
    EXPECT_TRUE(app.ended());
    EXPECT_EQ(running.receivedStrokes(), forms::parseKeys("C").strokes);
    EXPECT_EQ(t.ExerFiles[0], "PRACTICE.DSN");
}

TEST_F(QuittingTest, YesClosesTheTutorialsHelp) {
    files.addFile("C:\\SKEMRA\\TUTORIAL\\LESSONAR.HLP",
                  "Help for Learning Skemra\n#1001 Start\nHi\n");
    Run([&] {
        t.app.show(window::StartUp);
        help.winHelp(formWindows.windowOf(window::StartUp), "C:\\SKEMRA\\TUTORIAL\\LESSONAR.HLP",
                     desktop::HelpCommand::Context, 1001);
        // CloseTutorialHelp looks up its window by the caption of the active form, so the start-up
        // window is made the active one.
        t.app.activate(t.app.form(window::StartUp));
    });
    // Without this the final check would also pass if the help had never opened.
    ASSERT_TRUE(help.isOpen());
    dialogs().expect({.answer = forms::answer::yes});
    Run([&] { QuitTutorial(t); });
    EXPECT_FALSE(help.isOpen());
}

TEST_F(QuittingTest, TheCloseBoxBecomesTheQuitQuestion) {
    Run([&] { t.app.show(window::StartUp); });
    dialogs().expect({.answer = forms::answer::no});
    // After a No, QueryQuit sets cancel and the window stays. After the Yes below, the program
    // ends inside QuitTutorial, so that result is not looked at.
    EXPECT_FALSE(app.form(window::StartUp).requestClose());
    EXPECT_TRUE(app.loadedForm(window::StartUp)->visible());
    dialogs().expect({.answer = forms::answer::yes});
    app.form(window::StartUp).requestClose();
    EXPECT_TRUE(app.ended());
}

struct ShutdownCase {
    std::string_view name;
    int reason;
    bool changed;
    std::optional<int> answer;  // none: no question
    bool cancel;
    bool ended;
    bool saved;
    bool workFilesLeft;
};

// The reason 4 is none of those QueryQuit handles, so even changed progress brings no box, no end
// and no cancel. Only the Cancel answer sets the flag, and it must leave the work files for the
// tutorial that goes on.
const ShutdownCase ShutdownCases[] = {
    {.name = "UnchangedEnds",
     .reason = close_reason::WindowsEnding,
     .changed = false,
     .answer = std::nullopt,
     .cancel = false,
     .ended = true,
     .saved = false,
     .workFilesLeft = false},
    {.name = "ChangedYesSaves",
     .reason = close_reason::WindowsEnding,
     .changed = true,
     .answer = forms::answer::yes,
     .cancel = false,
     .ended = true,
     .saved = true,
     .workFilesLeft = false},
    {.name = "ChangedNoDiscards",
     .reason = close_reason::TaskList,
     .changed = true,
     .answer = forms::answer::no,
     .cancel = false,
     .ended = true,
     .saved = false,
     .workFilesLeft = false},
    {.name = "ChangedCancelKeepsRunning",
     .reason = close_reason::TaskList,
     .changed = true,
     .answer = forms::answer::cancel,
     .cancel = true,
     .ended = false,
     .saved = false,
     .workFilesLeft = true},
    {.name = "OtherReasonsDoNothing",
     .reason = 4,
     .changed = true,
     .answer = std::nullopt,
     .cancel = false,
     .ended = false,
     .saved = false,
     .workFilesLeft = true},
};

class ShutdownTest : public QuittingTest, public testing::WithParamInterface<ShutdownCase> {};

TEST_P(ShutdownTest, AsksAboutChangedProgressOnly) {
    const ShutdownCase& c = GetParam();
    if (c.changed) {
        t.Progress[9] = 2;
    }
    if (c.answer) {
        dialogs().expect({.answer = *c.answer});
    }
    bool cancel = false;
    Run([&] { QueryQuit(t, cancel, c.reason); });
    EXPECT_EQ(dialogs().shown().size(), c.answer ? 1u : 0u);
    if (c.answer) {
        EXPECT_EQ(dialogs().shown()[0].text, Text(67) + "\r\n\r\n" + Text(68));
        // The quit question has style 36 and takes Yes or No; this one has 35 because Cancel can
        // refuse the shutdown.
        EXPECT_EQ(dialogs().shown()[0].style, 35);
    }
    EXPECT_EQ(cancel, c.cancel);
    EXPECT_EQ(app.ended(), c.ended);
    // Progress[9] is the ninth value of the line, so the 2 stands there only when the changed
    // progress was written.
    EXPECT_EQ(files.content("C:\\WORK\\SKEMRA.LRN") == "0,0,0,0,0,0,0,0,2,0,0,0,0,0,0,0\r\n",
              c.saved);
    EXPECT_EQ(WorkFilesLeft(), c.workFilesLeft);
    EXPECT_EQ(t.MsgText, "");  // the shutdown question keeps to itself
}

INSTANTIATE_TEST_SUITE_P(Reasons, ShutdownTest, testing::ValuesIn(ShutdownCases),
                         [](const testing::TestParamInfo<ShutdownCase>& info) {
                             // The name becomes part of the test's name, so each must be unique
                             // and free of blanks.
                             return std::string(info.param.name);
                         });

TEST_F(QuittingTest, AShutdownWithoutAWorkingFolderAsksNothingAndEnds) {
    t.WorkDir.clear();
    // Changed progress would normally bring the question, but EndWithSession checks for an empty
    // WorkDir first and ends the program there.
    t.Progress[3] = 1;
    bool cancel = false;
    Run([&] { QueryQuit(t, cancel, close_reason::WindowsEnding); });
    EXPECT_TRUE(dialogs().shown().empty());
    EXPECT_FALSE(cancel);
    EXPECT_TRUE(app.ended());
}

TEST_F(QuittingTest, AShutdownThatIsNotRefusedLeavesNoHiddenWindowRunning) {
    Run([&] {
        // The lesson menu is loaded but not shown; closing the start-up window alone would leave
        // it behind, so the whole program has to end.
        t.app.load(window::LessonMenu);
        t.app.show(window::StartUp);
    });
    app.form(window::StartUp).requestClose(forms::UnloadReason::WindowsShutdown);
    EXPECT_TRUE(app.ended());
}

TEST_F(QuittingTest, ConfirmQuitLessonAnswersOneOrNothing) {
    std::optional<int> answer;
    dialogs().expect({.answer = forms::answer::yes});
    Run([&] { answer = ConfirmQuitLesson(t); });
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(dialogs().shown().at(0).text, Text(65));
    EXPECT_EQ(dialogs().shown().at(0).style, 36);
    dialogs().expect({.answer = forms::answer::no});
    Run([&] { answer = ConfirmQuitLesson(t); });
    // The variable still holds 1 from the first call, so the No must replace it with an empty
    // optional, not with 0.
    EXPECT_FALSE(answer.has_value());
    EXPECT_EQ(t.MsgAnswer, forms::answer::no);
}

}  // namespace
}  // namespace tutorial

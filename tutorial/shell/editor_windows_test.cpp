/*
 * Checks which window ends up in front and which keystrokes the simulated editor receives when the
 * tutorial shows, probes or drives it. One fixture starts the editor and a tutorial with the
 * exercise window open; the other has no editor and covers the message and the return to the home
 * menu. Strokes accumulate in the simulated editor, so tests clear them before the call they
 * measure, and keys sent without waiting must be delivered before they are compared.
 */
#include <gtest/gtest.h>

#include "shell_test_support.h"

namespace tutorial {
namespace {

using testing_support::Keys;
using testing_support::ShellTest;

class EditorWindowsTest : public ShellTest {
  protected:
    // Members are initialised in the order of their declaration, so the editor is already running
    // when the tutorial starts.
    EditorWindowsTest() : running(StartEditorByHand()), t(MakeStartedTutorial()) {
        t.app.show(window::Exercises);
        // Drops whatever the set-up typed, leaving each test only its own strokes.
        running.clearReceivedKeys();
    }

    desktop::StandInEditor& running;
    Tutorial& t;
};

struct PaneCase {
    desktop::EditorPane pane;
    EditorProbe::Kind probe;
    std::string_view keys;  // what ShowEditor sends
};

class ShowEditorTest : public EditorWindowsTest, public testing::WithParamInterface<PaneCase> {};

TEST_P(ShowEditorTest, ActsOnWhatTheProbeFinds) {
    // Sets the child windows that ProbeEditorWindows reads; the same pane then serves the direct
    // probe and the one inside ShowEditor.
    running.setPane(GetParam().pane);
    EditorProbe probe;
    Run([&] { probe = ProbeEditorWindows(t); });
    EXPECT_EQ(probe.kind, GetParam().probe);
    // isZero holds for NoView alone; NoDialog and DialogButton are both non-zero.
    EXPECT_EQ(probe.isZero(), GetParam().probe == EditorProbe::NoView);
    running.clearReceivedKeys();
    Run([&] { ShowEditor(t); });
    // ShowEditor sends its keys with NoWait, so they are still queued here and the View case would
    // otherwise see none.
    windows.deliverPendingKeys();
    EXPECT_EQ(running.receivedStrokes(), Keys(GetParam().keys));
    // With an open dialog the button takes the foreground, so the main window is expected in front
    // only for the other two panes.
    if (GetParam().probe == EditorProbe::DialogButton) {
        EXPECT_NE(probe.button, 0u);
        EXPECT_EQ(windows.getClassName(probe.button), "Button");
    } else {
        EXPECT_EQ(windows.getForegroundWindow(), running.mainWindow());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Panes, ShowEditorTest,
    testing::Values(PaneCase{desktop::EditorPane::Plain, EditorProbe::NoView, ""},
                    PaneCase{desktop::EditorPane::View, EditorProbe::NoDialog, "^{ESC}%S"},
                    PaneCase{desktop::EditorPane::OpenDialog, EditorProbe::DialogButton, ""}));

TEST_F(EditorWindowsTest, AMinimisedEditorIsRestoredWithoutActivation) {
    windows.showWindow(running.mainWindow(), desktop::ShowCommand::Minimize);
    Run([&] { ShowEditor(t); });
    EXPECT_FALSE(windows.isIconic(running.mainWindow()));
}

TEST_F(EditorWindowsTest, AfterLessonOnesLastExerciseTheOnlineHelpComesForward) {
    running.openOnlineHelp();
    running.clearReceivedKeys();
    t.CurLesson = 1;
    t.LsnStep[1] = 5;
    // Puts another window in front first, so that the help can be there afterwards only because
    // ShowEditor raised it.
    windows.setForegroundWindow(formWindows.windowOf(window::Exercises));
    Run([&] { ShowEditor(t); });
    EXPECT_EQ(windows.getForegroundWindow(), running.onlineHelpWindow());
    // The help branch returns before the probe, hence no menu keys.
    EXPECT_TRUE(running.receivedStrokes().empty());
}

TEST_F(EditorWindowsTest, AfterLessonOnesLastExerciseWithoutHelpTheEditorComesForward) {
    t.CurLesson = 1;
    t.LsnStep[1] = 5;
    // The same lesson and step as above, but no help window is open, so the search for it fails
    // and the editor is used.
    Run([&] { ShowEditor(t); });
    EXPECT_EQ(windows.getForegroundWindow(), running.mainWindow());
}

TEST_F(EditorWindowsTest, KeystrokeRoutinesDriveTheEditorsMenus) {
    Run([&] { OpenEditorPrefs(t); });
    EXPECT_EQ(running.receivedStrokes(), Keys("{ESC 6}%(O)P{Right}"));
    EXPECT_TRUE(running.preferencesOpen());
    // Without this the strokes of OpenEditorPrefs would still stand before those of
    // CloseEditorDesign.
    running.clearReceivedKeys();
    Run([&] { CloseEditorDesign(t); });
    EXPECT_EQ(running.receivedStrokes(), Keys("{ESC 6}%FCN{ESC}"));
}

TEST_F(EditorWindowsTest, ShowEditorAndHelpFrontsAMinimisedEditorThenTheHelp) {
    const desktop::ProcessId ours = formWindows.process();
    // The help is looked up by title alone, so its class and the process owning it make no
    // difference to the result.
    const desktop::Handle helpWindow =
        windows.createWindow(ours, {.className = "WinHelp", .title = Text(63)});
    windows.showWindow(running.mainWindow(), desktop::ShowCommand::Minimize);
    Run([&] { ShowEditorAndHelp(t); });
    EXPECT_EQ(windows.getForegroundWindow(), helpWindow);
    // A minimised editor takes the branch that bypasses ShowEditor and thereby its probe and keys.
    EXPECT_TRUE(running.receivedStrokes().empty());
}

// Pairs a menu style with the opening text of the message and the menu that must then appear, so
// that the two cannot drift apart.
struct NotRunningCase {
    std::int16_t menuStyle;
    int firstText;
    std::string_view menu;
};

class EditorNotRunningTest : public ShellTest,
                             public testing::WithParamInterface<NotRunningCase> {};

TEST_P(EditorNotRunningTest, ReturnsToTheHomeMenuThatTheMessageNames) {
    Tutorial& t = MakeStartedTutorial();
    t.MenuStyle = GetParam().menuStyle;
    t.app.show(window::Exercises);
    dialogs().expect({.answer = forms::answer::ok});
    Run([&] { ShowEditor(t); });
    ASSERT_EQ(dialogs().shown().size(), 1u);
    const forms::MessageBoxRequest& box = dialogs().shown()[0];
    EXPECT_EQ(box.text, Text(GetParam().firstText) + "\r\n\r\n" + Text(76));
    EXPECT_EQ(box.style, 16);
    EXPECT_EQ(box.title, Text(100));
    // The message names a menu, and this checks that it is the one really brought up.
    EXPECT_TRUE(app.loadedForm(GetParam().menu)->visible());
    EXPECT_FALSE(app.isLoaded(window::Exercises));
    if (GetParam().menu == window::LessonMenu) {
        EXPECT_EQ(app.form(window::LessonMenu).caption(), Text(101));
    }
}

// -1 and 5 show that any style other than 0 leads to the contents menu, not just one particular
// value.
INSTANTIATE_TEST_SUITE_P(MenuStyles, EditorNotRunningTest,
                         testing::Values(NotRunningCase{0, 75, window::LessonMenu},
                                         NotRunningCase{-1, 77, window::ContentsMenu},
                                         NotRunningCase{5, 77, window::ContentsMenu}));

// Runs once without a parameter although the fixture has one, so GetParam must not be called here.
TEST_F(EditorNotRunningTest, KeystrokeRoutinesSendNothingWithoutTheEditor) {
    Tutorial& t = MakeStartedTutorial();
    const desktop::ProcessId other = windows.attachProcess("OTHER", nullptr);
    const desktop::Handle otherWindow = windows.createWindow(other, {.className = "Other"});
    // A foreign window in front would be the one to receive stray keys; it must still be there
    // after all three calls.
    windows.setForegroundWindow(otherWindow);
    Run([&] {
        OpenEditorPrefs(t);
        CloseEditorDesign(t);
        ShowEditorAndHelp(t);
    });
    EXPECT_EQ(windows.getForegroundWindow(), otherWindow);
    // Shows that ShowEditorAndHelp does not report the missing editor.
    EXPECT_TRUE(dialogs().shown().empty());
}

}  // namespace
}  // namespace tutorial

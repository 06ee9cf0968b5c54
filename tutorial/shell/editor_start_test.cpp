/*
 * Calls StartEditor, FindEditor and EditorStartFailed on a tutorial whose windows, programs, files
 * and dialogs are the simulated ones of the shared fixture. Each test first arranges the files,
 * windows and expected dialog answers, then makes the call inside Run, and afterwards reads the
 * recorded starts, the shown messages and the tutorial's state. ExecResult links the functions:
 * StartEditor leaves the outcome there and EditorStartFailed judges it.
 */
#include <gtest/gtest.h>

#include "shell_test_support.h"

namespace tutorial {
namespace {

using testing_support::ShellTest;
using testing_support::TutorialDir;

class EditorStartTest : public ShellTest {};

TEST_F(EditorStartTest, ARunningEditorIsShownWithoutActivationAndNotStarted) {
    desktop::StandInEditor& running = StartEditorByHand();
    // Minimised first, so that the later isIconic check proves StartEditor brought the window back
    // rather than finding it open already.
    windows.showWindow(running.mainWindow(), desktop::ShowCommand::Minimize);
    Tutorial& t = MakeStartedTutorial();
    // Values StartEditor would not leave by chance: 40 must survive, since no start is tried,
    // while 7 must be reset to 0 even when the editor is already there.
    t.ExecResult = 40;
    t.ScrnNo = 7;
    Run([&] { StartEditor(t); });
    EXPECT_TRUE(programs.started().empty());
    EXPECT_EQ(t.ExecResult, 40);
    EXPECT_EQ(t.ScrnNo, 0);
    EXPECT_FALSE(windows.isIconic(running.mainWindow()));
    EXPECT_TRUE(windows.isWindowVisible(running.mainWindow()));
}

// The two folders are the input; program, folder and arguments are what the single recorded start
// must show.
struct StartCase {
    std::string_view name;
    std::string_view tutorialDir;
    std::string_view workDir;
    std::string_view program;
    std::string_view folder;
    std::vector<std::string> arguments;
};

// With a working folder that is itself a SKEMRA\TUTORIAL folder, the editor starts there without
// arguments. With any other one, such as D:\WORK, it starts in the tutorial's own folder and is
// given "-i" and the working folder.
const StartCase StartCases[] = {
    {.name = "InstallationFolder",
     .tutorialDir = "C:\\APPS\\SKEMRA\\TUTORIAL",
     .workDir = "C:\\APPS\\SKEMRA\\TUTORIAL",
     .program = "C:\\APPS\\SKEMRA\\SKEMRA.EXE",
     .folder = "C:\\APPS\\SKEMRA\\TUTORIAL",
     .arguments = {}},
    {.name = "OtherDrive",
     .tutorialDir = "C:\\APPS\\SKEMRA\\TUTORIAL",
     .workDir = "D:\\WORK",
     .program = "C:\\APPS\\SKEMRA\\SKEMRA.EXE",
     .folder = "C:\\APPS\\SKEMRA\\TUTORIAL",
     .arguments = {"-i", "D:\\WORK"}},
    {.name = "WindowsFolder",
     .tutorialDir = "C:\\APPS\\SKEMRA\\TUTORIAL",
     .workDir = "C:\\WINDOWS",
     .program = "C:\\APPS\\SKEMRA\\SKEMRA.EXE",
     .folder = "C:\\APPS\\SKEMRA\\TUTORIAL",
     .arguments = {"-i", "C:\\WINDOWS"}},
    {.name = "FolderWithBlanksAndShellCharacters",
     .tutorialDir = "C:\\APPS\\SKEMRA\\TUTORIAL",
     .workDir = "C:\\MY WORK;$(X)",
     .program = "C:\\APPS\\SKEMRA\\SKEMRA.EXE",
     .folder = "C:\\APPS\\SKEMRA\\TUTORIAL",
     .arguments = {"-i", "C:\\MY WORK;$(X)"}},
    {.name = "DecoyAboveAnotherTutorialFolder",
     .tutorialDir = "C:\\APPS\\SKEMRA\\TUTORIAL",
     .workDir = "C:\\DECOY\\SKEMRA\\TUTORIAL",
     .program = "C:\\APPS\\SKEMRA\\SKEMRA.EXE",
     .folder = "C:\\DECOY\\SKEMRA\\TUTORIAL",
     .arguments = {}},
};

class EditorStartRuleTest : public ShellTest, public testing::WithParamInterface<StartCase> {};

TEST_P(EditorStartRuleTest, StartsTheEditorAboveTheTutorialOnce) {
    const StartCase& c = GetParam();
    files.addFolder(c.tutorialDir);
    files.addFile(std::string(c.program), "editor");
    files.addFolder(c.workDir);
    // Present in every case, though it matters most in the last one: there it lies directly above
    // the working folder, so a search from WorkDir instead of the tutorial's folder would start
    // the wrong program.
    files.addFile("C:\\DECOY\\SKEMRA\\SKEMRA.EXE", "decoy");
    Tutorial& t = MakeTutorial({}, std::string(c.tutorialDir));
    t.WorkDir = std::string(c.workDir);
    Run([&] { StartEditor(t); });
    // Must stop the test on failure, because the next line takes element 0.
    ASSERT_EQ(programs.started().size(), 1u);
    const desktop::StartedProgram& started = programs.started()[0];
    EXPECT_TRUE(desktop::equalsIgnoringCase(started.program, c.program)) << started.program;
    EXPECT_TRUE(desktop::equalsIgnoringCase(started.workingFolder, c.folder))
        << started.workingFolder;
    // Compared as separate elements: "C:\MY WORK;$(X)" has to arrive as one argument, neither
    // split at the blank nor quoted or expanded.
    EXPECT_EQ(started.arguments, c.arguments);
    EXPECT_EQ(started.show, desktop::ShowCommand::ShowNoActivate);
    EXPECT_EQ(t.ExecResult, 42);
    EXPECT_TRUE(dialogs().shown().empty());
    // The started editor is found by its window and not started again.
    Run([&] { StartEditor(t); });
    EXPECT_EQ(programs.started().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Folders, EditorStartRuleTest, testing::ValuesIn(StartCases),
                         [](const testing::TestParamInfo<StartCase>& info) {
                             // Becomes part of the test's name, where GoogleTest accepts only
                             // letters, digits and underscores, so case names need to be unique
                             // and without blanks.
                             return std::string(info.param.name);
                         });

TEST_F(EditorStartTest, AMissingProgramIsAskedAboutAndYesGoesOn) {
    // Removed before StartEditor runs, which leads to the question instead of a start.
    files.deleteFile("C:\\SKEMRA\\SKEMRA.EXE");
    Tutorial& t = MakeStartedTutorial();
    dialogs().expect({.answer = forms::answer::yes});
    Run([&] { StartEditor(t); });
    // 2 lies within 1 to 31, so answering Yes carries on with the tutorial but still leaves the
    // start marked as failed.
    EXPECT_EQ(t.ExecResult, 2);
    EXPECT_TRUE(EditorStartFailed(t));
    ASSERT_EQ(dialogs().shown().size(), 1u);
    const forms::MessageBoxRequest& box = dialogs().shown()[0];
    EXPECT_EQ(box.text, Text(73) + "\r\n\r\n" + Text(71) + "\r\n\r\n" + Text(72));
    EXPECT_EQ(box.style, 52);
    EXPECT_EQ(box.title, Text(100));
    EXPECT_FALSE(app.ended());
}

TEST_F(EditorStartTest, NoAfterAMissingProgramOffersTheProgressThenCleansAndEnds) {
    files.deleteFile("C:\\SKEMRA\\SKEMRA.EXE");
    Tutorial& t = MakeStartedTutorial();
    // Without this copy DeleteWorkFiles would leave the folder alone, as it deletes nothing until
    // the run has noted the user's files, and the last check would prove nothing about cleaning.
    Run([&] { CopyExerciseFiles(t); });
    t.Progress[6] = 1;  // lesson 6 just finished
    dialogs().expect({.answer = forms::answer::no});
    // The second question is recognised by its text; Yes to it is what gets the progress written.
    dialogs().expect({.textContains = Text(68), .answer = forms::answer::yes});
    Run([&] { StartEditor(t); });
    EXPECT_TRUE(app.ended());
    // The 1 is the sixth of sixteen values, so Progress[6] lands in place six: the written list
    // counts from 1, not 0.
    EXPECT_EQ(files.content("C:\\WORK\\SKEMRA.LRN"), "0,0,0,0,0,1,0,0,0,0,0,0,0,0,0,0\r\n");
    EXPECT_FALSE(Exists("C:\\WORK\\HIERARCH.DSN"));
}

TEST_F(EditorStartTest, AProgramFileThatIsNoProgramFailsWithoutAMessage) {
    // The program file exists here, but the hook makes the start itself return 11. That separates
    // a failed start from a missing file, and only the latter asks the user.
    programs.setOnStart([](const desktop::StartedProgram&) { return 11; });
    Tutorial& t = MakeStartedTutorial();
    Run([&] { StartEditor(t); });
    EXPECT_EQ(t.ExecResult, 11);
    EXPECT_TRUE(EditorStartFailed(t));
    EXPECT_TRUE(dialogs().shown().empty());
}

TEST_F(EditorStartTest, OnlyOneToThirtyOneCountsAsAFailedStart) {
    Tutorial& t = MakeTutorial();
    // Pairs on both sides of each limit: 0 and 1, 31 and 32. 0 does not count as a failure.
    for (const auto& [result, failed] :
         {std::pair{0, false}, {1, true}, {2, true}, {31, true}, {32, false}, {33, false}}) {
        t.ExecResult = result;
        EXPECT_EQ(EditorStartFailed(t), failed) << result;
    }
}

TEST_F(EditorStartTest, FindEditorShowsItsLastActivePopupOnTop) {
    desktop::StandInEditor& running = StartEditorByHand();
    Tutorial& t = MakeStartedTutorial();
    // Hidden so that the visibility check depends on FindEditor showing the window.
    windows.showWindow(running.mainWindow(), desktop::ShowCommand::Hide);
    desktop::Handle found = 0;
    Run([&] { found = FindEditor(t); });
    // No popup is open, so the editor's last active popup is the main window itself and one handle
    // serves all three checks.
    EXPECT_EQ(found, running.mainWindow());
    EXPECT_TRUE(windows.isWindowVisible(found));
    EXPECT_EQ(windows.getForegroundWindow(), found);
}

TEST_F(EditorStartTest, FindEditorGivesNothingWithoutTheEditor) {
    Tutorial& t = MakeStartedTutorial();
    // Starts at 1 so that the 0 checked below can only come from FindEditor.
    desktop::Handle found = 1;
    Run([&] { found = FindEditor(t); });
    EXPECT_EQ(found, 0u);
}

}  // namespace
}  // namespace tutorial

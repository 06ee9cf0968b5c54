/*
 * Runs the choice of the working folder against a test file system, from the command line to the
 * chosen folder and the message about an unusable option. A table case arranges folders first,
 * queues an answer if a message box is due, then builds the tutorial and runs the main program;
 * the result is read from WorkDir, the SKEMRA.LRN file, the shown boxes and the folders
 * themselves. Other tests call IsWritableDir directly to see how it changes the path it is given.
 */
#include <gtest/gtest.h>

#include "shell_test_support.h"

namespace tutorial {
namespace {

using testing_support::ShellTest;
using testing_support::TutorialDir;

// The default arrange step, so that the test can call the pointer without a null check.
void Nothing(ShellTest&) {}
void WorkOnD(ShellTest& test) {
    test.files.addFolder("D:\\WORK");
}
void WorkOnC(ShellTest& test) {
    test.files.addFolder("C:\\WORK");
}
void LockedFolder(ShellTest& test) {
    test.files.addFolder("C:\\LOCKED");
    test.files.setReadOnly("C:\\LOCKED", true);
}
void OwnFolderLocked(ShellTest& test) {
    test.files.setReadOnly(TutorialDir, true);
}

// Defaults let a case name only what it changes. An absent reported means that no message box may
// appear, an empty one that the box names no folder.
struct FolderCase {
    std::string_view name;
    std::string_view commandLine = {};
    void (*arrange)(ShellTest&) = Nothing;
    std::string_view workDir = {};
    std::optional<std::string_view> reported = std::nullopt;  // the folder the message names
};

// The expected paths show the steps of IsWritableDir and ChooseWorkDir: "Q:" grows to "Q:\" and is
// reported so, as the look-up fails before the backslash is taken off again, while "D:" ends as
// "D:". "C:\Locked" is reported in capitals, and "work" becomes the absolute "C:\WORK".
const FolderCase FolderCases[] = {
    {.name = "OwnFolder", .workDir = TutorialDir},
    {.name = "OptionWithBlanksAndTrailingBackslash",
     .commandLine = "/I  d:\\work\\",
     .arrange = WorkOnD,
     .workDir = "D:\\WORK"},
    {.name = "OptionWithoutSeparator",
     .commandLine = "-iC:\\WORK",
     .arrange = WorkOnC,
     .workDir = "C:\\WORK"},
    {.name = "OptionInLowerCase",
     .commandLine = "-i c:\\work",
     .arrange = WorkOnC,
     .workDir = "C:\\WORK"},
    {.name = "OptionWithoutFolder", .commandLine = "-i", .workDir = "C:\\WINDOWS", .reported = ""},
    {.name = "OptionNamingAMissingDrive",
     .commandLine = "-iQ:",
     .workDir = "C:\\WINDOWS",
     .reported = "Q:\\"},
    {.name = "OptionNamingABareDrive", .commandLine = "-i D:", .workDir = "D:"},
    {.name = "OtherOptionIgnored",
     .commandLine = "-x C:\\WORK",
     .arrange = WorkOnC,
     .workDir = TutorialDir},
    {.name = "OptionNamingAFile",
     .commandLine = "-i C:\\SKEMRA\\SKEMRA.EXE",
     .workDir = "C:\\WINDOWS",
     .reported = "C:\\SKEMRA\\SKEMRA.EXE"},
    {.name = "OptionNamingAReadOnlyFolder",
     .commandLine = "-i C:\\Locked",
     .arrange = LockedFolder,
     .workDir = "C:\\WINDOWS",
     .reported = "C:\\LOCKED"},
    {.name = "OptionNamingAMissingFolder",
     .commandLine = "-i C:\\NOWHERE",
     .workDir = "C:\\WINDOWS",
     .reported = "C:\\NOWHERE"},
    {.name = "OwnFolderReadOnly", .arrange = OwnFolderLocked, .workDir = "C:\\WINDOWS"},
    {.name = "OptionRelativeToTheCurrentFolder",
     .commandLine = "-i work",
     .arrange = WorkOnC,
     .workDir = "C:\\WORK"},
    {.name = "OptionHostPath",
     .commandLine = "-i /host/d/WORK",
     .arrange = WorkOnD,
     .workDir = "D:\\WORK"},
};

class WorkingFolderTest : public ShellTest, public testing::WithParamInterface<FolderCase> {};

TEST_P(WorkingFolderTest, ChoosesTheFolderAndReportsAnUnusableOption) {
    const FolderCase& c = GetParam();
    c.arrange(*this);
    StartEditorByHand();
    const bool reports = c.reported.has_value();
    if (reports) {
        // Queued before the run, because the box needs its answer while RunMain is under way.
        dialogs().expect({.answer = forms::answer::ok});
    }
    Tutorial& t = MakeTutorial(std::string(c.commandLine));
    RunMain();

    EXPECT_EQ(t.WorkDir, c.workDir);
    // The file in the chosen folder shows that the run used WorkDir and did not only compute it.
    EXPECT_TRUE(Exists(t.WorkDir + "\\SKEMRA.LRN"));
    // Stops here on a wrong count, so that the index below is valid.
    ASSERT_EQ(dialogs().shown().size(), reports ? 1u : 0u);
    if (reports) {
        const forms::MessageBoxRequest& box = dialogs().shown()[0];
        EXPECT_EQ(box.text,
                  Text(500) + std::string(*c.reported) + Text(501) + "\r\n\r\n" + Text(502));
        EXPECT_EQ(box.style, 64);
        EXPECT_EQ(box.title, "Learning Skemra");
    }
    // The probes leave nothing behind.
    for (const std::string_view folder : {TutorialDir, std::string_view("C:\\WINDOWS")}) {
        // Probe names are "~LSN", four hex digits and ".TMP", so this pattern would find one left
        // behind.
        EXPECT_TRUE(files.list(std::string(folder) + "\\*.TMP").empty()) << folder;
    }
}

INSTANTIATE_TEST_SUITE_P(Choices, WorkingFolderTest, testing::ValuesIn(FolderCases),
                         [](const testing::TestParamInfo<FolderCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(WorkingFolderTest, TheProbeNeverTouchesAnExistingTestFile) {
    files.addFile("C:\\SKEMRA\\TUTORIAL\\TEST.TMP", "the user's own");
    StartEditorByHand();
    Tutorial& t = MakeTutorial();
    RunMain();
    EXPECT_EQ(t.WorkDir, TutorialDir);
    EXPECT_EQ(files.content("C:\\SKEMRA\\TUTORIAL\\TEST.TMP"), "the user's own");
}

TEST_F(WorkingFolderTest, AReadOnlyFolderIsRefusedWithoutWritingAFile) {
    LockedFolder(*this);
    Tutorial& t = MakeTutorial();
    // The trailing backslash goes before the read-only test, so the path is changed even though
    // the answer is no.
    std::string path = "C:\\LOCKED\\";
    bool writable = true;
    Run([&] { writable = IsWritableDir(t, path); });
    EXPECT_FALSE(writable);
    EXPECT_EQ(path, "C:\\LOCKED");
}

TEST_F(WorkingFolderTest, TheProbeChangesThePathItWasGiven) {
    Tutorial& t = MakeTutorial();
    std::string bareDrive = "D:";
    std::string missingDrive = "Q:";
    bool dWritable = false;
    bool qWritable = true;
    Run([&] {
        dWritable = IsWritableDir(t, bareDrive);
        qWritable = IsWritableDir(t, missingDrive);
    });
    EXPECT_TRUE(dWritable);
    EXPECT_EQ(bareDrive, "D:");
    EXPECT_FALSE(qWritable);
    EXPECT_EQ(missingDrive, "Q:\\");
}

// The folder exists and is not read-only, so only the probe can reveal the failure; an error other
// than AlreadyExists ends the attempts at once.
TEST_F(WorkingFolderTest, AFolderWhoseWritesFailIsNotWritable) {
    WorkOnC(*this);
    files.setFailingWrites("C:\\WORK", true);
    Tutorial& t = MakeTutorial();
    std::string path = "C:\\WORK";
    bool writable = true;
    Run([&] { writable = IsWritableDir(t, path); });
    EXPECT_FALSE(writable);
}

// The own folder is accepted first, but the failed option clears WorkDir again, so the choice
// moves on to the Windows folder.
TEST_F(WorkingFolderTest, AnUnwritableOptionFallsBackToWindowsEvenWhenOwnFolderIsWritable) {
    StartEditorByHand();
    dialogs().expect({.answer = forms::answer::ok});
    Tutorial& t = MakeTutorial("-i C:\\NOWHERE");
    RunMain();
    EXPECT_EQ(t.WorkDir, "C:\\WINDOWS");
    EXPECT_FALSE(Exists("C:\\SKEMRA\\TUTORIAL\\SKEMRA.LRN"));
}

TEST_F(WorkingFolderTest, ShortWorkDirShowsTheChosenFolder) {
    Tutorial& t = MakeStartedTutorial("C:\\PROGRAMS\\SCHEMATICS\\TUTORIAL\\WORK");
    EXPECT_EQ(ShortWorkDir(t), "C:\\...TUTORIAL\\WORK");
}

}  // namespace
}  // namespace tutorial

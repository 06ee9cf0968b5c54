/*
 * Checks the start plan that PlanEditorStart derives from two folder strings, with no window or
 * file system involved. Each table row gives the tutorial and working folders and the program
 * path, current folder and arguments expected from them. The plan either starts in the working
 * folder without arguments, or starts in the tutorial folder and passes the working folder after
 * "-i".
 */
#include <gtest/gtest.h>

#include "shell.h"

namespace tutorial {
namespace {

// The views point at string literals, which outlive the tests.
struct StartCase {
    std::string_view tutorialDir;
    std::string_view workDir;
    std::string_view program;
    std::string_view folder;
    std::vector<std::string> arguments;
};

class PlanEditorStartTest : public testing::TestWithParam<StartCase> {};

TEST_P(PlanEditorStartTest, FollowsTheInstallationRule) {
    const EditorStartPlan plan = PlanEditorStart(GetParam().tutorialDir, GetParam().workDir);
    EXPECT_EQ(plan.programPath, GetParam().program);
    // The folder keeps the spelling of the input: a lower-case working folder matches the rule but
    // is not converted.
    EXPECT_EQ(plan.currentFolder, GetParam().folder);
    EXPECT_EQ(plan.arguments, GetParam().arguments);
}

// D:\SKEMRA\TUTORIAL has the right ending, but its first three characters differ from C:\, so it
// is passed with "-i". C:\WINDOWS shares the drive but lacks the ending, with the same result.
// C:\MY WORK stays a single unquoted argument despite its space.
INSTANTIATE_TEST_SUITE_P(
    Folders, PlanEditorStartTest,
    testing::Values(
        // The working folder is the installation folder on the tutorial's drive.
        StartCase{"C:\\APPS\\SKEMRA\\TUTORIAL",
                  "C:\\APPS\\SKEMRA\\TUTORIAL",
                  "C:\\APPS\\SKEMRA\\SKEMRA.EXE",
                  "C:\\APPS\\SKEMRA\\TUTORIAL",
                  {}},
        StartCase{"C:\\APPS\\SKEMRA\\TUTORIAL",
                  "c:\\apps\\skemra\\tutorial",
                  "C:\\APPS\\SKEMRA\\SKEMRA.EXE",
                  "c:\\apps\\skemra\\tutorial",
                  {}},
        // Another drive.
        StartCase{"C:\\APPS\\SKEMRA\\TUTORIAL",
                  "D:\\WORK",
                  "C:\\APPS\\SKEMRA\\SKEMRA.EXE",
                  "C:\\APPS\\SKEMRA\\TUTORIAL",
                  {"-i", "D:\\WORK"}},
        StartCase{"C:\\APPS\\SKEMRA\\TUTORIAL",
                  "D:\\SKEMRA\\TUTORIAL",
                  "C:\\APPS\\SKEMRA\\SKEMRA.EXE",
                  "C:\\APPS\\SKEMRA\\TUTORIAL",
                  {"-i", "D:\\SKEMRA\\TUTORIAL"}},
        // Same drive, not the installation folder.
        StartCase{"C:\\APPS\\SKEMRA\\TUTORIAL",
                  "C:\\WINDOWS",
                  "C:\\APPS\\SKEMRA\\SKEMRA.EXE",
                  "C:\\APPS\\SKEMRA\\TUTORIAL",
                  {"-i", "C:\\WINDOWS"}},
        StartCase{"C:\\APPS\\SKEMRA\\TUTORIAL",
                  "C:\\MY WORK",
                  "C:\\APPS\\SKEMRA\\SKEMRA.EXE",
                  "C:\\APPS\\SKEMRA\\TUTORIAL",
                  {"-i", "C:\\MY WORK"}},
        // A folder elsewhere that ends in SKEMRA\TUTORIAL starts it there, but the program
        // stays the one above the tutorial.
        StartCase{"C:\\APPS\\SKEMRA\\TUTORIAL",
                  "C:\\DECOY\\SKEMRA\\TUTORIAL",
                  "C:\\APPS\\SKEMRA\\SKEMRA.EXE",
                  "C:\\DECOY\\SKEMRA\\TUTORIAL",
                  {}},
        // A tutorial folder of another name.
        StartCase{"C:\\SKM\\LESSONS",
                  "D:\\WORK",
                  "C:\\SKM\\SKEMRA.EXE",
                  "C:\\SKM\\LESSONS",
                  {"-i", "D:\\WORK"}}));

}  // namespace
}  // namespace tutorial

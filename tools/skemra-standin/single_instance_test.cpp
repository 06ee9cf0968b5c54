// Two real copies of Lessonar on one shared desktop: the second fronts the first and ends.
#include <gtest/gtest.h>
#include <filesystem>

#include "desktop.h"
#include "shared_test_support.h"

namespace {

using desktop::testing::eventually;
using desktop::testing::RunningProgram;
using desktop::testing::TempFolder;
using desktop::testing::TestDesktop;

// Each test starts real programs and watches them through a table that the test process itself
// joins. Members are built in declaration order before the constructor body runs, so `desktop`
// exists when `table` joins it and `windowsFolder` has a path when the environment is set.
class SingleInstanceTest : public ::testing::Test {
  protected:
    SingleInstanceTest() {
        // The zero keeps a platform that the caller has already set; the ones below replace
        // whatever was there.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        setenv("LESSONAR_DPI", "96", 1);  // no large-font question
        setenv("LESSONAR_WINDOWS_DIR", (windowsFolder.path()).c_str(), 1);
    }
    // The editor runs, so that no copy asks whether to start it.
    void StartEditor() {
        // Kept in a member, so that the editor outlives this helper and runs beside the copies a
        // test starts.
        editor = std::make_unique<RunningProgram>(std::vector<std::string>{STANDIN_PROGRAM});
        ASSERT_TRUE(
            eventually([&] { return table->findWindow("NvSkemraFrame", std::nullopt) != 0; }));
    }

    TestDesktop desktop;
    TempFolder windowsFolder;
    TempFolder firstWork;
    TempFolder secondWork;
    std::unique_ptr<desktop::SharedWindowTable> table = desktop.join();
    std::unique_ptr<RunningProgram> editor;
};

TEST_F(SingleInstanceTest, ASecondCopyRestoresAndFrontsTheFirstAndEnds) {
    StartEditor();
    RunningProgram first({LESSONAR_PROGRAM, "-i", firstWork.path()});
    desktop::Handle startUp = 0;
    ASSERT_TRUE(eventually([&] {
        startUp = table->findWindow(desktop::tutorialWindowClass, "Learning Skemra");
        return startUp != 0;
    }));
    // Minimised and behind the editor, the window fails the later checks unless the second copy
    // restores it and fronts it.
    table->showWindow(startUp, desktop::ShowCommand::Minimize);
    table->setForegroundWindow(table->findWindow("NvSkemraFrame", std::nullopt));

    RunningProgram second({LESSONAR_PROGRAM, "-i", secondWork.path()});
    // Waiting for the exit comes first: the window checks below read the table once, without
    // polling.
    EXPECT_EQ(second.wait(), 0);
    EXPECT_FALSE(table->isIconic(startUp));
    EXPECT_TRUE(table->isWindowVisible(startUp));
    EXPECT_EQ(table->getForegroundWindow(), startUp);
    EXPECT_TRUE(eventually([&] { return table->programsNamed("LESSONAR").size() == 1; }));
    // The copies have separate working folders, so the place of the file tells which one wrote it.
    EXPECT_TRUE(std::filesystem::exists(firstWork / "SKEMRA.LRN"));
    EXPECT_FALSE(std::filesystem::exists(secondWork / "SKEMRA.LRN")) << "the second wrote nothing";
}

TEST_F(SingleInstanceTest, ASecondCopyEndsQuietlyWhenTheFirstShowsNoTitledWindow) {
    StartEditor();
    // A first copy that is still at a start-up question: none of its windows has a title of
    // the tutorial's windows yet.
    RunningProgram first({PARTICIPANT_PROBE_PROGRAM, "LESSONAR", "LessonarForm",
                          "Untitled start-up", desktop.runtime() / "first.log"});
    // Found by title alone. The second copy must not start before the probe's window is there.
    ASSERT_TRUE(
        eventually([&] { return table->findWindow(std::nullopt, "Untitled start-up") != 0; }));
    const desktop::Handle editorFrame = table->findWindow("NvSkemraFrame", std::nullopt);
    // The editor in front is the known state: after the second copy has ended, the same handle
    // must still be there.
    table->setForegroundWindow(editorFrame);

    RunningProgram second({LESSONAR_PROGRAM, "-i", secondWork.path()});
    EXPECT_EQ(second.wait(), 0) << "it must not stop at a question of its own";
    EXPECT_EQ(table->getForegroundWindow(), editorFrame);
    EXPECT_FALSE(std::filesystem::exists(secondWork / "SKEMRA.LRN"));
    EXPECT_TRUE(eventually([&] { return table->programsNamed("LESSONAR").size() == 1; }));
}

TEST_F(SingleInstanceTest, TheFirstCopyAloneStartsNormally) {
    StartEditor();
    RunningProgram first({LESSONAR_PROGRAM, "-i", firstWork.path()});
    EXPECT_TRUE(eventually(
        [&] { return table->findWindow(desktop::tutorialWindowClass, "Learning Skemra") != 0; }));
}

}  // namespace

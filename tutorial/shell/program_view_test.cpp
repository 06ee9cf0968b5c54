// The tutorial on the Qt view, off screen: the start reaches the start-up window and its Quit
// ends the program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "qtview.h"
#include "shell_test_support.h"

namespace tutorial {
namespace {

using testing_support::ShellTest;

class ProgramViewTest : public ShellTest {
  protected:
    ProgramViewTest() {
        app.setDialogs(app.testDialogs());  // the view put its own boxes in
    }

    qtview::View view{app};
};

TEST_F(ProgramViewTest, StartsUpToTheStartUpWindowAndQuits) {
    dialogs().expect({.answer = forms::answer::no});  // the editor question
    MakeTutorial();
    RunMain();
    ASSERT_FALSE(app.ended());
    view.sync();
    EXPECT_NE(view.window(window::StartUp), nullptr);
    const std::filesystem::path picture =
        std::filesystem::temp_directory_path() /
        ("lessonar_start_up_" + std::to_string(::getpid()) + ".png");
    EXPECT_TRUE(view.saveSnapshot(window::StartUp, picture));
    EXPECT_GT(std::filesystem::file_size(picture), 0u);
    std::filesystem::remove(picture);

    dialogs().expect({.answer = forms::answer::yes});  // the quit question
    app.form(window::StartUp).clickOn(app.control(window::StartUp, "Quit"));
    EXPECT_TRUE(app.ended());
    EXPECT_FALSE(Exists("C:\\SKEMRA\\TUTORIAL\\HIERARCH.DSN"));
}

}  // namespace
}  // namespace tutorial

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    qtview::Application qt(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// The staged Lessonar as a user runs it: started beside the running stand-in editor on the
// shared desktop, it is driven only by keystrokes sent to its window in front, as a person at
// the keyboard would. Lesson 12 is taken from the lesson menu to its end, with and without its
// exercises, and the tutorial is quit with its progress saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>

#include "desktop.h"
#include "lessonar_process_test_support.h"
#include "shared_test_support.h"

namespace {

using desktop::testing::eventually;
using desktop::testing::RunningProgram;
using desktop::testing::TempFolder;
using desktop::testing::TestDesktop;
namespace fs = std::filesystem;

class LessonarUserRunTest : public lessonar_testing::LessonarProcessEnvironment,
                            public testing::Test {
  protected:
    desktop::Handle Window(std::string_view title) const {
        return table->findWindow(desktop::tutorialWindowClass, title);
    }
    // Waits until the tutorial's window titled `title` is the one in front.
    bool InFront(std::string_view title) const {
        return eventually([&] {
            const desktop::Handle window = Window(title);
            return window != 0 && table->getForegroundWindow() == window;
        });
    }
    // Whether the editor shows a document window titled `title`.
    bool EditorShows(std::string_view title) const {
        std::vector<desktop::Handle> windows{table->findWindow("NvSkemraFrame", std::nullopt)};
        while (!windows.empty()) {
            const desktop::Handle window = windows.back();
            windows.pop_back();
            if (window == 0) {
                continue;
            }
            if (table->getWindowText(window) == title) {
                return true;
            }
            for (desktop::Handle child = table->getWindow(window, desktop::WindowRelation::Child);
                 child != 0; child = table->getWindow(child, desktop::WindowRelation::Next)) {
                windows.push_back(child);
            }
        }
        return false;
    }
    // The user brings the window titled `title` to the front (as a click on it would) and types.
    // The call returns once the tutorial has taken the keys: where they open a message box, the
    // box then waits for its answer, which the next call types.
    void TypeTo(std::string_view title, std::string_view keys) {
        ASSERT_TRUE(eventually([&] { return Window(title) != 0; })) << title;
        table->setForegroundWindow(Window(title));
        ASSERT_TRUE(desktop::sendKeys(*table, keys, desktop::KeyWait::Wait)) << keys;
    }

    static constexpr std::string_view Menu = "Learning Skemra - Lesson menu";
    static constexpr std::string_view Lesson12 = "Learning Skemra - Printing and plotting";
    static constexpr std::string_view Exercises = "Skemra Exercises";

    // The editor runs; the tutorial starts with an empty progress record, and lesson 12 is
    // chosen from the lesson menu: Printing and plotting is the eleventh button in the
    // suggested order.
    void StartAndOpenLesson12() {
        work.write("SKEMRA.LRN", "");
        editor.emplace(std::vector<std::string>{STANDIN_PROGRAM});
        ASSERT_TRUE(
            eventually([&] { return table->findWindow("NvSkemraFrame", std::nullopt) != 0; }));
        lessonar.emplace(std::vector<std::string>{LESSONAR_PROGRAM, "-i", work.path()});
        ASSERT_TRUE(InFront("Learning Skemra"));
        TypeTo("Learning Skemra", "%L");
        ASSERT_TRUE(InFront(Menu));
        EXPECT_TRUE(fs::exists(work / "HIERARCH.DSN")) << "the exercise files are in place";
        TypeTo(Menu, "{TAB 10} ");
        ASSERT_TRUE(InFront(Lesson12));
    }
    // Ten screens on to the summary; the next Continue ends the lesson and offers the exercises.
    void ToTheEndOfTheLesson() {
        TypeTo(Lesson12, "%N%N%N%N%N%N%N%N%N%N");
        TypeTo(Lesson12, "%N");
    }
    // Back at the lesson menu: Quit, Yes, and Yes to saving the progress, which ends it.
    void QuitWithASave() {
        ASSERT_TRUE(InFront(Menu));
        TypeTo(Menu, "%Q");
        TypeTo(Menu, "Y");
        TypeTo(Menu, "Y");
        EXPECT_EQ(lessonar->wait(), 0);
    }

    std::optional<RunningProgram> editor;
    std::optional<RunningProgram> lessonar;
};

TEST_F(LessonarUserRunTest, ALessonByKeyboardThenQuitWithASave) {
    work.write("mine.txt", "my notes");
    ASSERT_NO_FATAL_FAILURE(StartAndOpenLesson12());
    // Ten screens on to the summary; the next Continue ends the lesson and offers the exercises,
    // which the user declines.
    ToTheEndOfTheLesson();
    TypeTo(Lesson12, "N");
    ASSERT_NO_FATAL_FAILURE(QuitWithASave());
    // Lesson 12 finished, and nothing but the record and the user's own file left.
    EXPECT_EQ(WorkFolder(), (std::map<std::string, std::string>{
                                {"SKEMRA.LRN", "0,0,0,0,0,0,0,0,0,0,0,1,0,0,0,0\r\n"},
                                {"mine.txt", "my notes"}}));
}

TEST_F(LessonarUserRunTest, ALessonAndItsExercisesByKeyboardThenQuitWithASave) {
    ASSERT_NO_FATAL_FAILURE(StartAndOpenLesson12());
    ToTheEndOfTheLesson();
    TypeTo(Lesson12, "Y");
    // The window's buttons have no access keys: the user tabs to Exercise, the third control
    // after the text and On Top. Its first press opens the design in the editor, which the user
    // waits for, as the screen says. The button was disabled meanwhile and lost the focus, so
    // the user tabs to it again (Tab starts from the text) and presses it for each exercise.
    TypeTo(Exercises, "{TAB 2} ");
    ASSERT_TRUE(eventually([&] { return EditorShows("HIERARCH"); }));
    TypeTo(Exercises, "{TAB 3} ");
    for (int press = 3; press <= 6; ++press) {
        TypeTo(Exercises, " ");
    }
    // The last press ends the exercises and disables Exercise: Return to Menu is the fifth
    // control that takes the focus, and it asks nothing now.
    TypeTo(Exercises, "{TAB 5} ");
    ASSERT_NO_FATAL_FAILURE(QuitWithASave());
    // The lesson and its exercises finished, and the exercise files gone.
    EXPECT_EQ(WorkFolder(), (std::map<std::string, std::string>{
                                {"SKEMRA.LRN", "0,0,0,0,0,0,0,0,0,0,0,3,0,0,0,0\r\n"}}));
}

}  // namespace

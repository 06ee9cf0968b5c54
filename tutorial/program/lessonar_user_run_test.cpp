// The staged Lessonar as a user runs it: started beside the running stand-in editor on the
// shared desktop, it is driven only by keystrokes sent to its window in front, as a person at
// the keyboard would. Lesson 12 is taken from the lesson menu to its end, and the tutorial is
// quit with its progress saved.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <thread>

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
    // The user brings the window titled `title` to the front (as a click on it would) and types.
    // Answers the message box that the last keys opened, once it has come up, as a person reads
    // it before answering; the handler that asked goes on from there.
    void Answer(std::string_view title, std::string_view keys) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        TypeTo(title, keys, desktop::KeyWait::NoWait);
    }
    void TypeTo(std::string_view title, std::string_view keys,
                desktop::KeyWait wait = desktop::KeyWait::Wait) {
        ASSERT_TRUE(eventually([&] { return Window(title) != 0; })) << title;
        table->setForegroundWindow(Window(title));
        ASSERT_TRUE(desktop::sendKeys(*table, keys, wait)) << keys;
    }
};

TEST_F(LessonarUserRunTest, ALessonByKeyboardThenQuitWithASave) {
    work.write("SKEMRA.LRN", "");
    work.write("mine.txt", "my notes");
    RunningProgram editor({STANDIN_PROGRAM});
    ASSERT_TRUE(eventually([&] { return table->findWindow("NvSkemraFrame", std::nullopt) != 0; }));
    RunningProgram lessonar({LESSONAR_PROGRAM, "-i", work.path()});

    // The start-up window: Lesson Menu.
    ASSERT_TRUE(InFront("Learning Skemra"));
    TypeTo("Learning Skemra", "%L");
    // The lesson menu: Printing and plotting is the eleventh button in the suggested order.
    ASSERT_TRUE(InFront("Learning Skemra - Lesson menu"));
    EXPECT_TRUE(fs::exists(work / "HIERARCH.DSN")) << "the exercise files are in place";
    TypeTo("Learning Skemra - Lesson menu", "{TAB 10} ");
    ASSERT_TRUE(InFront("Learning Skemra - Printing and plotting"));
    // Ten screens on to the summary; the next Continue ends the lesson and offers the exercises,
    // which the user declines.
    TypeTo("Learning Skemra - Printing and plotting", "%N%N%N%N%N%N%N%N%N%N");
    TypeTo("Learning Skemra - Printing and plotting", "%N", desktop::KeyWait::NoWait);
    Answer("Learning Skemra - Printing and plotting", "N");
    // Back at the lesson menu: Quit, Yes, and Yes to saving the progress, which ends it.
    ASSERT_TRUE(InFront("Learning Skemra - Lesson menu"));
    TypeTo("Learning Skemra - Lesson menu", "%Q", desktop::KeyWait::NoWait);
    Answer("Learning Skemra - Lesson menu", "Y");
    Answer("Learning Skemra - Lesson menu", "Y");
    EXPECT_EQ(lessonar.wait(), 0);
    // Lesson 12 finished, and nothing but the record and the user's own file left.
    EXPECT_EQ(work.read("SKEMRA.LRN"), "0,0,0,0,0,0,0,0,0,0,0,1,0,0,0,0\r\n");
    EXPECT_EQ(WorkFolder(), (std::map<std::string, std::string>{
                                {"SKEMRA.LRN", "0,0,0,0,0,0,0,0,0,0,0,1,0,0,0,0\r\n"},
                                {"mine.txt", "my notes"}}));
}

}  // namespace

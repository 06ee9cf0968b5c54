// The menus with the program's own lesson windows: each side takes over from the other.
#include <gtest/gtest.h>

#include "shell_windows_test_support.h"
#include "viewer.h"

namespace tutorial {
namespace {

class MenusWithLessonsTest : public testing_support::ShellWindowsTest {
  protected:
    // Puts the real lesson windows behind the fixture's hook, so that L5 and L10 can be opened by
    // the menus.
    void DefineOtherWindows(Tutorial& t) override { viewer::DefineLessonWindows(t); }
};

TEST_F(MenusWithLessonsTest, ALessonButtonOpensTheLessonWindowOverTheHiddenMenu) {
    Tutorial& t = MakeWindowsTutorial();
    Run([this] { app.show(window::LessonMenu); });
    forms::Form& menu = app.form(window::LessonMenu);
    menu.clickOn(menu["Menu_btn5"]);
    // An assertion that stops the test, as the lines below need the form to be there.
    ASSERT_TRUE(app.isLoaded("L5"));
    EXPECT_TRUE(app.form("L5").visible());
    EXPECT_EQ(t.CurLesson, 5);
    // The lesson menu is hidden but still reachable, whereas the contents menu in the next test is
    // unloaded.
    EXPECT_FALSE(app.form(window::LessonMenu).visible());
    EXPECT_EQ(app.form(window::LessonMenu).caption(), Text(80));
}

TEST_F(MenusWithLessonsTest, AChapterOpensItsLessonAndTheContentsMenuGoes) {
    Tutorial& t = MakeWindowsTutorial();
    Run([this] { app.show(window::ContentsMenu); });
    forms::Form& contents = app.form(window::ContentsMenu);
    contents.clickOn(contents["Chap_go_3"]);
    // The button's suffix is not the lesson number: Chap_go_3 stands in row 8 and opens lesson 10.
    EXPECT_EQ(t.CurLesson, 10);
    EXPECT_TRUE(app.form("L10").visible());
    EXPECT_FALSE(app.isLoaded(window::ContentsMenu));
}

TEST_F(MenusWithLessonsTest, BackFromTheLessonTheMenuKeepsTheLessonInFocus) {
    Tutorial& t = MakeWindowsTutorial();
    Run([this] { app.show(window::LessonMenu); });
    forms::Form& menu = app.form(window::LessonMenu);
    menu.clickOn(menu["Menu_btn10"]);
    forms::Form& lesson = app.form("L10");
    lesson.clickOn(lesson["Ctrls"]);
    // Text 65 is the quit question of a lesson; its answer must be waiting before the click that
    // raises it.
    dialogs().expectAnswer(Text(65), forms::answer::yes);
    lesson.clickOn(lesson["LessonMenu_Return"]);
    EXPECT_FALSE(app.isLoaded("L10"));
    // Looked up again, so the checks do not rely on the earlier reference still being valid.
    forms::Form& back = app.form(window::LessonMenu);
    EXPECT_TRUE(back.visible());
    EXPECT_EQ(back.caption(), Text(101));
    EXPECT_TRUE(back["Menu_btn10"].hasFocus());
    EXPECT_EQ(t.ScrnNo, 0);
}

}  // namespace
}  // namespace tutorial

// The lesson windows with the shell's own menus: each lesson opened from either menu, stepped
// through, its palette used, and left back to the menu it came from.
#include "viewer_test_support.h"

namespace tutorial::viewer {
namespace {

// Follows the whole round trip between the shell's menus and a lesson, with the real menu windows
// in place. Each test shows one menu, clicks the button of the lesson, checks that the lesson
// opened on screen 1 and the menu gave way, then steps on and returns through the palette. The
// menu style decides which of the two return buttons is enabled, so it has to match the menu the
// test starts from. Both tests run for every lesson in the range below.
class FromTheMenusTest : public testing_support::ViewerTest,
                         public ::testing::WithParamInterface<int> {
  public:
    Tutorial& MakeWithMenus() {
        Tutorial& t = MakeViewerTutorial();
        t.HasCpd = -1;
        DefineShellWindows(t);
        return t;
    }
    // The contents menu numbers its buttons by chapter and not by lesson, so the chapter is looked
    // up in ChapterOrder. The first match wins; a lesson without a chapter gives an empty name.
    static std::string ChapterButton(int lesson) {
        for (const Chapter& chapter : ChapterOrder) {
            if (chapter.lesson == lesson) {
                return "Chap_go_" + std::to_string(chapter.chapter);
            }
        }
        return {};
    }
};

TEST_P(FromTheMenusTest, TheLessonMenuOpensTheLessonAndItsPaletteLeadsBack) {
    const int lesson = GetParam();
    MakeWithMenus();
    Run([&] {
        app.form(window::LessonMenu).setCaption(Text(101));
        app.show(window::LessonMenu);
    });
    forms::Form& menu = app.form(window::LessonMenu);
    // Unlike the contents menu, this menu numbers its buttons by lesson.
    menu.clickOn(menu["Menu_btn" + std::to_string(lesson)]);
    ASSERT_TRUE(app.isLoaded(window::Lesson(lesson)));
    forms::Form& form = app.form(window::Lesson(lesson));
    EXPECT_EQ(app.activeForm(), &form);
    EXPECT_EQ(Counter(form), " 1");
    EXPECT_FALSE(menu.visible());
    Continue(form, 2);
    EXPECT_EQ(Counter(form), " 3");
    form.clickOn(form["Ctrls"]);
    // Under the default style the other way home must be closed.
    EXPECT_FALSE(form["TOCMenu"].enabled());
    dialogs().expectAnswer(Text(65), forms::answer::yes);
    form.clickOn(form["LessonMenu_Return"]);
    EXPECT_FALSE(app.isLoaded(window::Lesson(lesson)));
    EXPECT_TRUE(menu.visible());
    EXPECT_EQ(app.activeForm(), &menu);
}

TEST_P(FromTheMenusTest, TheContentsMenuOpensTheLessonAndItsPaletteLeadsBack) {
    const int lesson = GetParam();
    Tutorial& t = MakeWithMenus();
    // Set before the menu loads and the lesson opens, so that the palette offers TOCMenu.
    t.MenuStyle = -1;
    Run([&] { app.load(window::ContentsMenu); });
    forms::Form& contents = app.form(window::ContentsMenu);
    ASSERT_TRUE(contents.visible());
    contents.clickOn(contents[ChapterButton(lesson)]);
    ASSERT_TRUE(app.isLoaded(window::Lesson(lesson)));
    EXPECT_FALSE(app.isLoaded(window::ContentsMenu)) << "the lesson window closes it";
    forms::Form& form = app.form(window::Lesson(lesson));
    EXPECT_EQ(Counter(form), " 1");
    Continue(form);
    form.clickOn(form["Ctrls"]);
    EXPECT_FALSE(form["LessonMenu_Return"].enabled());
    dialogs().expectAnswer(Text(65), forms::answer::yes);
    form.clickOn(form["TOCMenu"]);
    EXPECT_FALSE(app.isLoaded(window::Lesson(lesson)));
    EXPECT_TRUE(app.form(window::ContentsMenu).visible());
    // The lesson window titled the hidden lesson menu with its own title; the contents menu's
    // activation hides it under the hidden menu's title again.
    EXPECT_FALSE(app.form(window::LessonMenu).visible());
    EXPECT_EQ(app.form(window::LessonMenu).caption(), Text(80));
}

// The upper end is excluded, so lessons 1 to 13 run, named L1 to L13.
INSTANTIATE_TEST_SUITE_P(Lessons, FromTheMenusTest, ::testing::Range(1, 14),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "L" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace tutorial::viewer

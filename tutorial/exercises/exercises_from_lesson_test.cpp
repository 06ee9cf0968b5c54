// The exercises reached as a person reaches them: from a lesson window's Exercises button, through
// every step, back to the menu.
#include <gtest/gtest.h>

#include "exercises_test_support.h"
#include "viewer.h"

namespace tutorial {
namespace {

class ExercisesFromLessonTest : public testing_support::ExerciseGuideTest {
  protected:
    // The lesson windows must be defined before the test loads one; the exercise fixture is
    // extended here so that both kinds of window exist in the same program.
    ExercisesFromLessonTest() { viewer::DefineLessonWindows(*t); }
};

TEST_F(ExercisesFromLessonTest, ThePaletteLeadsThroughLessonSixToTheMenu) {
    Run([this] { app.load(window::Lesson(6)); });
    forms::Form& lesson = app.form(window::Lesson(6));
    lesson.clickOn(lesson["Ctrls"]);
    // The answer must be queued before the click on Do_Exercises, because the question appears
    // during that click.
    dialogs().expectAnswer(Text(65), forms::answer::yes);
    lesson.clickOn(lesson["Do_Exercises"]);
    ASSERT_TRUE(StepsOpen());
    EXPECT_FALSE(app.isLoaded(window::Lesson(6)));
    EXPECT_TRUE(Steps().visible());
    EXPECT_EQ(Member("Lesson_Name").caption(), Text(706));
    for (int step = 0; step < 5; ++step) {
        Press("Next_Step");
    }
    windows.deliverPendingKeys();
    EXPECT_EQ(editor->openDesigns(), (std::vector<std::string>{"C:\\WORK\\HIERARCH.DSN"}));
    EXPECT_EQ(t->ExerDone, 1);
    // Finishing the exercises sets the bit of value 2 in the lesson's progress; the mask ignores
    // other bits.
    EXPECT_EQ(t->Progress[6] & 2, 2);
    Press("Return_Tut");
    EXPECT_FALSE(StepsOpen());
    EXPECT_TRUE(editor->openDesigns().empty());
    EXPECT_TRUE(app.loadedForm(window::LessonMenu)->visible());
    EXPECT_TRUE(app.loadedForm(window::LessonMenu)->control("Chk_6_Exr").visible());
    // The lesson's question remains the single dialog: the fifth step set ExerDone, so Return_Tut
    // asked nothing.
    EXPECT_EQ(dialogs().shown().size(), 1u);
}

}  // namespace
}  // namespace tutorial

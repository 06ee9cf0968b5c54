// Every lesson played forward to its summary and back: each screen shows the same whichever way
// it is reached, slide shows played to their end.
#include <vector>

#include "lessons_test_support.h"

namespace tutorial::lessons {
namespace {

using testing_support::LessonsTest;
using testing_support::Screen;
using testing_support::SeenOn;

class LessonWalkTest : public LessonsTest, public ::testing::WithParamInterface<int> {};

TEST_P(LessonWalkTest, EveryScreenLooksTheSameByContinueAndByGoBack) {
    MakeLessonsTutorial();
    const LessonScript& script = testing_support::LessonScriptOf(GetParam());
    const int screens = static_cast<int>(script.screens.size());
    forms::Form& form = Open(script.lesson);
    Wait();
    std::vector<Screen> forward{SeenOn(form)};
    for (int step = 1; step < screens; ++step) {
        Continue(form);
        Wait();
        forward.push_back(SeenOn(form));
        EXPECT_EQ(Counter(form), viewer::CounterNumber(step + 1));
    }
    for (int step = screens - 2; step >= 0; --step) {
        GoBack(form);
        Wait();
        const Screen back = SeenOn(form);
        EXPECT_EQ(back, forward[static_cast<std::size_t>(step)]) << "step " << step;
        EXPECT_EQ(Counter(form), viewer::CounterNumber(step + 1));
    }
    EXPECT_FALSE(form["Back_1"].enabled());
    EXPECT_TRUE(form["Fwd_1"].hasFocus());
}

INSTANTIATE_TEST_SUITE_P(Lessons, LessonWalkTest,
                         ::testing::ValuesIn(testing_support::BuiltLessons()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Lesson" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace tutorial::lessons

// Every lesson played forward to its summary, back to its first screen, and forward again to its
// end step: each screen shows the same whichever way it is reached, slide shows played to their
// end.
#include <vector>

#include "lessons_test_support.h"

namespace tutorial::lessons {
namespace {

using testing_support::LessonsTest;
using testing_support::Screen;
using testing_support::SeenOn;

class LessonWalkTest : public LessonsTest, public ::testing::WithParamInterface<int> {};

TEST_P(LessonWalkTest, EveryScreenLooksTheSameByContinueAndByGoBack) {
    // With the component-database option, so that lesson 13 offers its exercises as the others do.
    MakeLessonsTutorial().HasCpd = -1;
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
    // Forward once more, every screen as the first time, and on past the summary to the end.
    for (int step = 1; step < screens; ++step) {
        Continue(form);
        Wait();
        EXPECT_EQ(SeenOn(form), forward[static_cast<std::size_t>(step)]) << "step " << step;
    }
    if (script.exercisesNeedCpd && tutorial->HasCpd != -1) {
        dialogs().expectAnswer(Text(2341), forms::answer::ok);  // no exercises without the option
    } else {
        dialogs().expectAnswer(Text(28), forms::answer::no);
    }
    Continue(form);
    EXPECT_EQ(dialogs().pending(), 0u);
    EXPECT_FALSE(app.isLoaded(window::Lesson(script.lesson)));
    EXPECT_EQ(tutorial->Progress[static_cast<std::size_t>(script.lesson)], 1);
    EXPECT_EQ(tutorial->LsnStep[static_cast<std::size_t>(script.lesson)], 1);
}

INSTANTIATE_TEST_SUITE_P(Lessons, LessonWalkTest,
                         ::testing::ValuesIn(testing_support::BuiltLessons()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Lesson" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace tutorial::lessons

namespace tutorial::lessons {
namespace {

// The placeholder artwork draws each picture from its description: every picture a screen or a
// frame shows has one.
TEST_P(LessonWalkTest, EveryPictureShownHasADescription) {
    MakeLessonsTutorial();
    const LessonScript& script = testing_support::LessonScriptOf(GetParam());
    forms::Form& form = Open(script.lesson);
    auto check = [&](const LessonScreen& row) {
        for (std::string_view name : ControlNames(row.show)) {
            const forms::ControlDesign& design = form[name].design();
            if (design.kind == forms::ControlKind::Image && !design.picture.empty()) {
                EXPECT_FALSE(design.pictureDescription.empty()) << name;
            }
        }
    };
    for (const LessonScreen& row : script.screens) {
        check(row);
        if (row.slideShow != nullptr) {
            for (const LessonScreen* branch : {row.slideShow->play, row.slideShow->end}) {
                if (branch != nullptr) {
                    check(*branch);
                }
            }
        }
    }
    for (const SlideFrame& frame : script.frames) {
        check(frame.changes);
    }
}

}  // namespace
}  // namespace tutorial::lessons

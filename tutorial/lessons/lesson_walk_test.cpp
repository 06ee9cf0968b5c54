// Every lesson played forward to its summary, back to its first screen, and forward again to its
// end step: each screen shows the same whichever way it is reached, slide shows played to their
// end.
#include <vector>

#include "lessons_test_support.h"

namespace tutorial::lessons {
namespace {

using testing_support::ExpectSameLook;
using testing_support::LessonsTest;
using testing_support::LookOf;
using testing_support::ScreenLook;

// How many screens each lesson shows, as its counter says.
struct LessonLength {
    int lesson;
    int screens;
};
constexpr LessonLength LessonLengths[] = {
    {1, 33}, {2, 13}, {3, 26},  {4, 21},  {5, 43},  {6, 22},  {7, 38},
    {8, 34}, {9, 36}, {10, 20}, {11, 23}, {12, 11}, {13, 30},
};

int ScreensOf(int lesson) {
    for (const LessonLength& length : LessonLengths) {
        if (length.lesson == lesson) {
            return length.screens;
        }
    }
    ADD_FAILURE() << "no length for lesson " << lesson;
    return 0;
}

class LessonWalkTest : public LessonsTest, public ::testing::WithParamInterface<int> {};

// Forward, each screen is looked at once its slide shows and one-shot timers have run out; back,
// at once after Go Back, which must show the same without playing anything again.
TEST_P(LessonWalkTest, EveryScreenLooksTheSameByContinueAndByGoBack) {
    // With the component-database option, so that lesson 13 offers its exercises as the others do.
    MakeLessonsTutorial().HasCpd = -1;
    const int lesson = GetParam();
    const int screens = ScreensOf(lesson);
    const LessonScript& script = testing_support::LessonScriptOf(lesson);
    forms::Form& form = Open(lesson);
    EXPECT_EQ(form.control("Scrn_Count", 2).caption(), "of " + std::to_string(screens));
    Wait();
    std::vector<ScreenLook> forward{LookOf(form)};
    for (int step = 1; step < screens; ++step) {
        Continue(form);
        ASSERT_TRUE(app.isLoaded(window::Lesson(lesson))) << "ended after screen " << step;
        Wait();
        forward.push_back(LookOf(form));
        EXPECT_EQ(Counter(form), viewer::CounterNumber(step + 1));
    }
    EXPECT_TRUE(form["PrintSum"].visible()) << "the last screen is the summary";
    for (int step = screens - 2; step >= 0; --step) {
        GoBack(form);
        ExpectSameLook(LookOf(form), forward[static_cast<std::size_t>(step)],
                       "screen " + std::to_string(step + 1));
        EXPECT_EQ(Counter(form), viewer::CounterNumber(step + 1));
    }
    EXPECT_FALSE(form["Back_1"].enabled());
    EXPECT_TRUE(form["Fwd_1"].hasFocus());
    // Forward once more, every screen as the first time, and on past the summary to the end.
    for (int step = 1; step < screens; ++step) {
        Continue(form);
        Wait();
        ExpectSameLook(LookOf(form), forward[static_cast<std::size_t>(step)],
                       "screen " + std::to_string(step + 1));
    }
    if (script.exercisesNeedCpd && tutorial->HasCpd != -1) {
        dialogs().expectAnswer(Text(2341), forms::answer::ok);  // no exercises without the option
    } else {
        dialogs().expectAnswer(Text(28), forms::answer::no);
    }
    Continue(form);
    EXPECT_EQ(dialogs().pending(), 0u);
    EXPECT_FALSE(app.isLoaded(window::Lesson(lesson)));
    EXPECT_EQ(tutorial->Progress[static_cast<std::size_t>(lesson)], 1);
    EXPECT_EQ(tutorial->LsnStep[static_cast<std::size_t>(lesson)], 1);
}

// The text panel's shadow lies 100 twips right of and below the panel wherever the panel shows:
// a black label on lesson 2, a dark grey shape on lesson 8, a black shape elsewhere.
TEST_P(LessonWalkTest, ThePanelsShadowLiesBelowAndRightOfThePanelOnEveryScreen) {
    MakeLessonsTutorial().HasCpd = -1;
    const int lesson = GetParam();
    forms::Form& form = Open(lesson);
    const forms::Control& shadow = form["DBox1_Shadow"];
    const forms::Colour colour = lesson == 8 ? forms::rgb(64, 64, 64) : forms::colours::black;
    if (lesson == 2) {
        EXPECT_EQ(shadow.kind(), forms::ControlKind::Label);
        EXPECT_EQ(shadow.backColour(), colour);
    } else {
        EXPECT_EQ(shadow.kind(), forms::ControlKind::Shape);
        EXPECT_EQ(shadow.fillColour(), colour);
    }
    Wait();
    for (int screen = 1; screen <= ScreensOf(lesson); ++screen) {
        const forms::Control& panel = form["DBox1"];
        if (panel.shownOnForm()) {
            EXPECT_TRUE(shadow.shownOnForm()) << "screen " << screen;
            EXPECT_EQ(shadow.left(), panel.left() + 100) << "screen " << screen;
            EXPECT_EQ(shadow.top(), panel.top() + 100) << "screen " << screen;
        }
        if (screen < ScreensOf(lesson)) {
            Continue(form);
            Wait();
        }
    }
}

// Lessons whose windows keep a slide-show timer without using it: running it shows nothing new.
class IdleTimerTest : public LessonsTest, public ::testing::WithParamInterface<int> {};

TEST_P(IdleTimerTest, EnablingTheSlideShowTimerChangesNothing) {
    MakeLessonsTutorial();
    forms::Form& form = Open(GetParam());
    ContinueTo(form, 3);
    const ScreenLook before = LookOf(form);
    Run([&] { form["Slideshow"].setEnabled(true); });
    Wait(10 * form["Slideshow"].interval());
    ScreenLook after = LookOf(form);
    EXPECT_EQ(after.runningTimers.size(), 1u);
    after.runningTimers = before.runningTimers;
    ExpectSameLook(after, before, "after ten intervals");
    EXPECT_EQ(tutorial->LsnStep[static_cast<std::size_t>(GetParam())], 4);
}

INSTANTIATE_TEST_SUITE_P(Lessons, IdleTimerTest, ::testing::Values(5, 6, 7, 8, 12),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Lesson" + std::to_string(info.param);
                         });

TEST(LessonLengths, EveryLessonIsBuilt) {
    std::vector<int> lessons;
    for (const LessonLength& length : LessonLengths) {
        lessons.push_back(length.lesson);
    }
    EXPECT_EQ(testing_support::BuiltLessons(), lessons);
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

// The slide shows of lessons 9 and 10 frame by frame on the test clock, and lesson 13's
// definition box.
#include <optional>
#include <string>
#include <vector>

#include "lessons_test_support.h"

namespace tutorial::lessons {
namespace {

using testing_support::LessonsTest;

// Drives the lesson windows on a test clock and checks what is visible after each tick. The
// fixture opens a lesson at a given screen and offers three probes: Playing, Idle and Pictures.
// The parameterised tests for lessons 9 and 10 start a show with Continue, step the clock through
// its frames, and then check that the timer is off and the controls are back. The expected frames
// come from tables and formulas here, and the last test checks lesson 13's definition box without
// a show.
class LaterSlideShowTest : public LessonsTest {
  protected:
    // Lesson `lesson` opened and played with Continue to the screen of `step`.
    forms::Form& At(int lesson, std::size_t step) {
        MakeLessonsTutorial();
        forms::Form& form = Open(lesson);
        ContinueTo(form, step);
        return form;
    }
    // Not the plain opposite of Idle: each asks for a full set of control states, so a
    // half-switched window fails both.
    static bool Playing(forms::Form& form) {
        return form["Slideshow"].enabled() && !form["Fwd_1"].enabled() &&
               !form["Back_1"].enabled() && !form["Ctrls"].enabled() && !form["DBox1"].visible();
    }
    static bool Idle(forms::Form& form) {
        return !form["Slideshow"].enabled() && form["Fwd_1"].enabled() &&
               form["Back_1"].enabled() && form["Ctrls"].enabled() && form["DBox1"].visible() &&
               form["DBox1_Shadow"].visible();
    }
    // The screen pictures on show.
    static std::vector<std::string> Pictures(forms::Form& form) {
        std::vector<std::string> shown;
        for (const auto& control : form.controls()) {
            // Both spellings of the prefix occur, as the skm18 expected in the lesson 13 test
            // shows. Images named otherwise are left out, and the result follows the order of the
            // form's controls.
            if (control->kind() == forms::ControlKind::Image && control->visible() &&
                (control->name().starts_with("Skm") || control->name().starts_with("skm"))) {
                shown.push_back(control->name());
            }
        }
        return shown;
    }
};

// Lesson 9: each tick hides one picture and shows the next.
struct PictureRun {
    std::string_view name;
    std::size_t fromStep;  // Continue from this screen starts the show
    int interval;
    std::vector<std::string> pictures;  // on show at the start, then after each tick
    int slideNoAfter;
    int text;
};

// Both ends are included, and numbers below 10 get a leading zero: 9 gives Skm09. Numbered(24, 36)
// gives 13 names, so that run has 12 ticks.
std::vector<std::string> Numbered(int first, int last) {
    std::vector<std::string> names;
    for (int n = first; n <= last; ++n) {
        names.push_back((n < 10 ? "Skm0" : "Skm") + std::to_string(n));
    }
    return names;
}

// The frame number runs on from one show to the next: Browse makes 5 ticks and ends at 5,
// Footprint makes 12 more and ends at 17.
const PictureRun Lesson9Runs[] = {
    {"Browse", 15, 1000, {"Skm42", "Skm50", "Skm14", "Skm15", "Skm16", "Skm17"}, 5, 1916},
    {"Footprint", 26, 500, Numbered(24, 36), 17, 1927},
};

class Lesson9ShowTest : public LaterSlideShowTest,
                        public ::testing::WithParamInterface<PictureRun> {};

TEST_P(Lesson9ShowTest, PlaysFrameByFrameAtItsIntervalThenGivesThePanelBack) {
    const PictureRun& run = GetParam();
    forms::Form& form = At(9, run.fromStep);
    Continue(form);
    EXPECT_EQ(Counter(form), viewer::CounterNumber(static_cast<int>(run.fromStep) + 2));
    // The last picture is checked after the loop because the show is over by then: six pictures
    // mean ticks 0 to 4, with Playing true before each of them.
    for (std::size_t tick = 0; tick + 1 < run.pictures.size(); ++tick) {
        EXPECT_EQ(Pictures(form), std::vector<std::string>{run.pictures[tick]}) << tick;
        EXPECT_TRUE(Playing(form)) << tick;
        // One millisecond short of the interval the picture must still be the old one, and the
        // next millisecond brings the change. Together the two waits pin the interval exactly.
        Wait(run.interval - 1);
        EXPECT_EQ(Pictures(form), std::vector<std::string>{run.pictures[tick]}) << tick;
        Wait(1);
    }
    EXPECT_EQ(Pictures(form), std::vector<std::string>{run.pictures.back()});
    EXPECT_TRUE(Idle(form));
    EXPECT_EQ(tutorial->SlideshowOn, 0);
    EXPECT_EQ(tutorial->SlideNo, run.slideNoAfter);
    EXPECT_EQ(form["DBox"].caption(), Text(run.text));
    EXPECT_TRUE(form["Fwd_1"].hasFocus());
    EXPECT_FALSE(form["DBox1"].tabStop());
    // Ten more intervals with no change in SlideNo show that the timer has really stopped.
    Wait(10 * run.interval);
    EXPECT_EQ(tutorial->SlideNo, run.slideNoAfter);

    // Go Back onto the show's screen from the next one: its end picture at once.
    Continue(form);
    GoBack(form);
    EXPECT_EQ(Pictures(form), std::vector<std::string>{run.pictures.back()});
    EXPECT_TRUE(Idle(form));
    // Back past the screen before it and on again: the show plays again.
    GoBack(form);
    Continue(form);
    EXPECT_EQ(Pictures(form), std::vector<std::string>{run.pictures.front()});
    EXPECT_TRUE(Playing(form));
}

INSTANTIATE_TEST_SUITE_P(Shows, Lesson9ShowTest, ::testing::ValuesIn(Lesson9Runs),
                         [](const ::testing::TestParamInfo<PictureRun>& info) {
                             // GoogleTest puts this name into the test's own, so it must be unique
                             // in the table and free of spaces and punctuation.
                             return std::string(info.param.name);
                         });

// Two ticks of the Browse show pass before the question and three after it, 2000 + 3000 ms, which
// makes up its five ticks. Ending on Skm17 shows that the question neither stopped the show nor
// lost a frame.
TEST_F(LaterSlideShowTest, Lesson9ShowGoesOnAfterTheQuitQuestionIsAnsweredNo) {
    forms::Form& form = At(9, 15);
    Continue(form);
    Wait(2000);
    // The answer has to be queued before requestClose, which raises the question.
    dialogs().expect({.textContains = Text(64), .answer = forms::answer::no});
    form.requestClose();
    EXPECT_TRUE(form.isLoaded());
    Wait(3000);
    EXPECT_EQ(Pictures(form), std::vector<std::string>{"Skm17"});
    EXPECT_TRUE(Idle(form));
}

// Lesson 10: a pointer dragged along a path, 200 ms a frame. Every frame's pointer place,
// from the path's formulas.
struct PointerPlace {
    std::string_view pointer;
    int left;
    int top;
};

// Frames 0 to 32 belong to the first show and 33 to 67 to the second. The result is nullopt for 32
// and 67, the closing frame of each.
std::optional<PointerPlace> Lesson10Pointer(int frame) {
    if (frame == 0 || frame == 33) {
        return PointerPlace{"Ptr_norm", 4200, 5880};
    }
    if (frame >= 1 && frame <= 9) {
        return PointerPlace{"Ptr_norm", 4200 - 240 * frame, 5880 - 240 * frame};
    }
    // The same approach as frames 1 to 9, counted from 33: frame 34 gives 3960, 5640 just as frame
    // 1 does.
    if (frame >= 34 && frame <= 42) {
        return PointerPlace{"Ptr_norm", 4200 - 240 * (frame - 33), 5880 - 240 * (frame - 33)};
    }
    if (frame == 10)
        return PointerPlace{"Ptr_norm", 1950, 3435};
    if (frame == 11)
        return PointerPlace{"Ptr_nogo", 1950, 3435};
    // Sixteen frames to the right in steps of 240, from 2160 at frame 12 to 5760 at frame 27; the
    // frames up to 31 then keep that left and only climb.
    if (frame >= 12 && frame <= 27)
        return PointerPlace{"Ptr_nogo", 2160 + 240 * (frame - 12), 3435};
    if (frame == 28)
        return PointerPlace{"Ptr_nogo", 5760, 3195};
    if (frame == 29)
        return PointerPlace{"Ptr_nogo", 5760, 2955};
    if (frame == 30)
        return PointerPlace{"Ptr_nogo", 5760, 2800};
    if (frame == 31)
        return PointerPlace{"Ptr_drag", 5760, 2640};
    if (frame == 43)
        return PointerPlace{"Ptr_norm", 1965, 3480};
    if (frame == 44)
        return PointerPlace{"Ptr_norm", 1965, 3180};
    if (frame == 45)
        return PointerPlace{"Ptr_nogo", 1965, 3180};
    // From 2200 at frame 46 to 5800 at frame 61, the left at which the climb of frames 62 to 64
    // goes on.
    if (frame >= 46 && frame <= 61)
        return PointerPlace{"Ptr_nogo", 2200 + 240 * (frame - 46), 3180};
    if (frame == 62)
        return PointerPlace{"Ptr_nogo", 5800, 2940};
    if (frame == 63)
        return PointerPlace{"Ptr_nogo", 5800, 2700};
    if (frame == 64)
        return PointerPlace{"Ptr_nogo", 5800, 2610};
    if (frame == 65 || frame == 66)
        return PointerPlace{"Ptr_copy", 5800, 2610};
    return std::nullopt;  // the closing frames: no pointer
}

// One show as a range of frames, lastFrame being the closing one that has no pointer. dragFrame is
// the first frame with the second picture, and the hilite and panel numbers are the layout
// expected once the show has ended.
struct DragRun {
    std::string_view name;
    std::size_t fromStep;
    int firstFrame;
    int dragFrame;  // the frame that shows the drag begun
    int lastFrame;
    std::string_view before;  // picture while the pointer approaches
    std::string_view during;  // picture once the drag began
    std::string_view after;
    int hiliteLeft, hiliteTop, hiliteWidth, hiliteHeight;
    int panelLeft, panelTop;
};

// The second run starts at 33, one past the first run's lastFrame, in the same numbering that
// Lesson10Pointer uses. Changing a range here means changing the formulas there too.
constexpr DragRun Lesson10Runs[] = {
    {"MovePart", 3, 0, 11, 32, "Skm06", "Skm07", "Skm09", 6015, 3060, 1215, 255, 4000, 4000},
    {"CopyFolder", 6, 33, 45, 67, "Skm10", "Skm11", "Skm12", 5730, 3315, 2265, 560, 1000, 3500},
};

class Lesson10ShowTest : public LaterSlideShowTest,
                         public ::testing::WithParamInterface<DragRun> {};

TEST_P(Lesson10ShowTest, ThePointerFollowsItsPathOneFrameEvery200Ms) {
    const DragRun& run = GetParam();
    forms::Form& form = At(10, run.fromStep);
    Continue(form);
    EXPECT_TRUE(Playing(form));
    EXPECT_EQ(form["Slideshow"].interval(), 200);
    const std::string_view pointers[] = {"Ptr_norm", "Ptr_nogo", "Ptr_drag", "Ptr_copy"};
    // Each frame appears only after a full interval, the first one included, so the wait comes
    // before the checks. lastFrame is left to the wait after the loop.
    for (int frame = run.firstFrame; frame < run.lastFrame; ++frame) {
        Wait(200);
        const std::optional<PointerPlace> place = Lesson10Pointer(frame);
        // An assertion that ends the test, because the lines below dereference place.
        ASSERT_TRUE(place.has_value()) << frame;
        // All four pointers are checked, so one left over from an earlier frame fails as well as
        // one not shown.
        for (std::string_view pointer : pointers) {
            EXPECT_EQ(form[pointer].visible(), pointer == place->pointer)
                << "frame " << frame << ": " << pointer;
        }
        forms::Control& shown = form[place->pointer];
        EXPECT_EQ(shown.left(), place->left) << "frame " << frame;
        EXPECT_EQ(shown.top(), place->top) << "frame " << frame;
        // In the first run frame 10 still has Skm06 and frame 11 is the first with Skm07.
        const std::string_view picture = frame < run.dragFrame ? run.before : run.during;
        EXPECT_EQ(Pictures(form), std::vector<std::string>{std::string(picture)}) << frame;
        EXPECT_TRUE(Playing(form)) << frame;
    }
    Wait(200);
    for (std::string_view pointer : pointers) {
        EXPECT_FALSE(form[pointer].visible()) << pointer;
    }
    EXPECT_EQ(Pictures(form), std::vector<std::string>{std::string(run.after)});
    forms::Control& hilite = form["Hilite"];
    EXPECT_TRUE(hilite.visible());
    EXPECT_EQ(std::vector<int>({hilite.left(), hilite.top(), hilite.width(), hilite.height()}),
              std::vector<int>({run.hiliteLeft, run.hiliteTop, run.hiliteWidth, run.hiliteHeight}));
    EXPECT_TRUE(Idle(form));
    EXPECT_EQ(form["DBox1"].left(), run.panelLeft);
    EXPECT_EQ(form["DBox1"].top(), run.panelTop);
    // SlideNo has moved past the closing frame: 33 after the first run, 68 after the second.
    EXPECT_EQ(tutorial->SlideNo, run.lastFrame + 1);
}

INSTANTIATE_TEST_SUITE_P(Shows, Lesson10ShowTest, ::testing::ValuesIn(Lesson10Runs),
                         [](const ::testing::TestParamInfo<DragRun>& info) {
                             return std::string(info.param.name);
                         });

// Opens the screen after the one with the box and goes back onto it, so the box is checked as Go
// Back sets it up. A second Go Back must hide it again and bring back a picture.
TEST_F(LaterSlideShowTest, Lesson13DefinitionBoxOnlyOnItsScreen) {
    forms::Form& form = At(13, 23);
    GoBack(form);
    forms::Control& frame = form["Def_Frame"];
    EXPECT_TRUE(frame.visible());
    EXPECT_EQ(frame.left(), 840);
    EXPECT_EQ(frame.top(), 1500);
    EXPECT_EQ(frame.backColour(), forms::colours::lightGrey);
    EXPECT_EQ(form["Def_Frame_Title"].caption(), "CPD Bill of Materials");
    EXPECT_EQ(form["Def_Box"].caption(), Text(2380) + "\r\n\r\n" + Text(2381));
    EXPECT_TRUE(Pictures(form).empty());
    EXPECT_EQ(form["DBox"].caption(), Text(2324));
    GoBack(form);
    EXPECT_FALSE(frame.visible());
    EXPECT_EQ(Pictures(form), std::vector<std::string>{"skm18"});
}

}  // namespace
}  // namespace tutorial::lessons

// Lesson 1's own screens: its two slide shows frame by frame, their end pictures by Go Back, and
// the toolbar screen.
#include <utility>
#include <vector>

#include "lessons_test_support.h"
#include "toolbar_test_cases.h"

namespace tutorial::lessons {
namespace {

using testing_support::LessonsTest;

// Plays Lesson 1 on a controlled clock and checks what its window shows after each tick, key or
// click. A test opens the lesson at a step with OpenAt, moves with Continue and GoBack, lets time
// pass with Wait, then compares controls by name. Step 8 runs the first slide show and step 21 the
// second. Both share the counter SlideNo, which goes from 0 to 7 in the first and from 7 to 11 in
// the second, and SlideshowOn is 1 while one plays. Step 18 is the toolbar screen.
class Lesson1Test : public LessonsTest {
  protected:
    // Lesson 1 opened and played on to `step` (its slide shows left to finish).
    forms::Form& OpenAt(int step) {
        MakeLessonsTutorial();
        forms::Form& form = Open(1);
        for (int i = 0; i < step; ++i) {
            Continue(form);
            // Steps 8 and 21 start a slide show that disables Fwd_1, so each show has to end
            // before the next Continue. As the last step is waited for too, OpenAt(8) returns with
            // the first show finished, while OpenAt(7) followed by Continue catches it at its
            // start.
            Wait();
        }
        return form;
    }
    static bool Shown(forms::Form& form, std::string_view name) { return form[name].visible(); }
    static std::pair<int, int> PlaceOf(forms::Form& form, std::string_view name) {
        return {form[name].left(), form[name].top()};
    }
    // Compares the panel's place and size in the order left, top, width, height, the order of the
    // ShowDBox figures in the lesson tables. Of the shadow it checks only that it is visible.
    static void ExpectPanel(forms::Form& form, int left, int top, int width, int height) {
        const forms::Control& panel = form["DBox1"];
        EXPECT_TRUE(panel.visible());
        EXPECT_TRUE(form["DBox1_Shadow"].visible());
        EXPECT_EQ(panel.left(), left);
        EXPECT_EQ(panel.top(), top);
        EXPECT_EQ(panel.width(), width);
        EXPECT_EQ(panel.height(), height);
    }
    // The state after a slide show has ended: the navigation controls work again, the timer is
    // off, and the panel is no stop for the Tab key.
    static void ExpectButtonsBack(forms::Form& form) {
        EXPECT_TRUE(form["Fwd_1"].enabled());
        EXPECT_TRUE(form["Back_1"].enabled());
        EXPECT_TRUE(form["Ctrls"].enabled());
        EXPECT_FALSE(form["Slideshow"].enabled());
        EXPECT_FALSE(form["DBox1"].tabStop());
    }
};

// The picture on show after each tick of sequence 1, one a second.
TEST_F(Lesson1Test, SequenceOnePlaysSevenFramesOneASecond) {
    forms::Form& form = OpenAt(7);
    Continue(form);
    EXPECT_EQ(tutorial->SlideshowOn, 1);
    EXPECT_EQ(form["Slideshow"].interval(), 1000);
    EXPECT_FALSE(form["DBox1"].visible());
    EXPECT_FALSE(form["Fwd_1"].enabled());
    EXPECT_FALSE(form["Back_1"].enabled());
    EXPECT_FALSE(form["Ctrls"].enabled());
    // The text is already in place while the panel that holds it is still hidden, so the closing
    // frame has only to bring the panel up.
    EXPECT_EQ(form["DBox"].caption(), Text(1109) + "\r\n\r\n" + Text(1110));
    // One millisecond short of the first tick the opening picture must still be up. Each turn of
    // the loop then waits 1 and 999, so it checks a picture at its very tick: Skm04 at 1000 ms,
    // Skm05 at 2000 and so on to Skm09 at 6000.
    Wait(999);
    EXPECT_TRUE(Shown(form, "Skm01"));
    const char* pictures[] = {"Skm04", "Skm05", "Skm06", "Skm07", "Skm08", "Skm09"};
    for (const char* picture : pictures) {
        Wait(1);
        EXPECT_TRUE(Shown(form, picture)) << picture;
        EXPECT_FALSE(Shown(form, "Pointer1"));
        EXPECT_FALSE(Shown(form, "Hilite1"));
        EXPECT_FALSE(form["DBox1"].visible());
        Wait(999);
    }
    // The seventh tick, at 7000 ms, is the closing frame: it returns to Skm05, sets both pointers
    // and brings back the panel.
    Wait(1);
    EXPECT_EQ(tutorial->SlideNo, 7);
    EXPECT_EQ(tutorial->SlideshowOn, 0);
    EXPECT_TRUE(Shown(form, "Skm05"));
    EXPECT_FALSE(Shown(form, "Skm09"));
    EXPECT_EQ(PlaceOf(form, "Pointer1"), std::make_pair(1020, 1225));
    EXPECT_EQ(PlaceOf(form, "Pointer2"), std::make_pair(3300, 1230));
    ExpectPanel(form, 4600, 3000, 3585, 3000);
    ExpectButtonsBack(form);
    EXPECT_TRUE(form["Fwd_1"].hasFocus());
    // More time must not move the counter, which shows that the timer really stopped at 7.
    Wait();
    EXPECT_EQ(tutorial->SlideNo, 7);
}

TEST_F(Lesson1Test, SequenceTwoPlaysFourFramesEveryThreeSeconds) {
    forms::Form& form = OpenAt(20);
    Continue(form);
    EXPECT_EQ(form["Slideshow"].interval(), 3000);
    // The first picture and its callout belong to the screen itself and are up before any tick.
    // The four ticks follow at 3000, 6000, 9000 and 12000 ms.
    EXPECT_TRUE(Shown(form, "AniTbar1"));
    EXPECT_TRUE(Shown(form, "Top_ptr"));
    EXPECT_EQ(form["Label1"].caption(), Text(1146));
    EXPECT_EQ(PlaceOf(form, "Shadow1"), std::make_pair(3460, 3580));
    Wait(3000);
    EXPECT_TRUE(Shown(form, "AniTbar2"));
    EXPECT_TRUE(Shown(form, "Left_ptr"));
    EXPECT_FALSE(Shown(form, "Top_ptr"));
    EXPECT_EQ(form["Label1"].caption(), Text(1147));
    EXPECT_EQ(PlaceOf(form, "Shadow1"), std::make_pair(1660, 3460));
    Wait(3000);
    EXPECT_TRUE(Shown(form, "AniTbar1"));
    EXPECT_FALSE(Shown(form, "Label1"));
    EXPECT_FALSE(Shown(form, "Shadow1"));
    Wait(3000);
    EXPECT_TRUE(Shown(form, "AniTbar3"));
    EXPECT_TRUE(Shown(form, "Ctr_ptr1"));
    EXPECT_EQ(form["Label1"].caption(), Text(1148));
    EXPECT_EQ(tutorial->SlideshowOn, 1);
    Wait(3000);
    // The counter came in at 7 from the first sequence, and four ticks make it 11.
    EXPECT_EQ(tutorial->SlideNo, 11);
    EXPECT_EQ(tutorial->SlideshowOn, 0);
    EXPECT_TRUE(Shown(form, "Skm01"));
    EXPECT_TRUE(Shown(form, "Hilite1"));
    EXPECT_EQ(form["Hilite1"].width(), 8500);
    ExpectPanel(form, 1000, 2700, 3585, 2000);
    EXPECT_EQ(form["DBox"].caption(), Text(1123));
    ExpectButtonsBack(form);
}

// The callout above its shadow and the pointer, after frames 7 and 9.
TEST_F(Lesson1Test, CalloutsOfTheToolbarShowLieAboveShadowAndPointer) {
    forms::Form& form = OpenAt(20);
    Continue(form);
    for (const char* pointer : {"Left_ptr", "Ctr_ptr1"}) {
        Wait(3000);
        // Left_ptr comes with the first tick, but Ctr_ptr1 comes two ticks after it, as the frame
        // between them has no callout. The second turn of the loop therefore waits once more, from
        // 6000 to 9000 ms.
        if (!Shown(form, pointer)) {
            Wait(3000);
        }
        const auto order = form.childrenInPaintOrder(nullptr);
        // Finds a control's index in paint order, where a later index is drawn on top. A name that
        // is not found gives the size of the list, which is past every real index.
        auto at = [&](std::string_view name) {
            for (std::size_t i = 0; i < order.size(); ++i) {
                if (order[i]->name() == name) {
                    return i;
                }
            }
            return order.size();
        };
        EXPECT_LT(at("Shadow1"), at(pointer)) << pointer;
        EXPECT_LT(at(pointer), at("Label1")) << pointer;
    }
}

TEST_F(Lesson1Test, GoBackOntoTheSlideShowScreensShowsTheirEndPicturesAtOnce) {
    forms::Form& form = OpenAt(9);
    // From step 9 back to step 8: the end picture must be there without a tick, so no Wait comes
    // before the checks.
    GoBack(form);
    EXPECT_EQ(tutorial->SlideshowOn, 0);
    EXPECT_FALSE(form["Slideshow"].enabled());
    EXPECT_TRUE(Shown(form, "Skm05"));
    EXPECT_EQ(PlaceOf(form, "Pointer1"), std::make_pair(1020, 1225));
    ExpectPanel(form, 4600, 3000, 3585, 3000);
    EXPECT_TRUE(form["Fwd_1"].enabled());
    // Fourteen steps on from step 8 lead to step 22, whose counter reads one more, 23. The second
    // show plays on the way, at step 21, and the Wait lets it finish.
    for (int i = 0; i < 14; ++i) {
        Continue(form);
        Wait();
    }
    ASSERT_EQ(Counter(form), viewer::CounterNumber(23));
    GoBack(form);
    EXPECT_FALSE(form["Slideshow"].enabled());
    EXPECT_TRUE(Shown(form, "Skm01"));
    EXPECT_TRUE(Shown(form, "Hilite1"));
    EXPECT_EQ(PlaceOf(form, "Hilite1"), std::make_pair(300, 5865));
    EXPECT_FALSE(Shown(form, "Skm20"));
    ExpectPanel(form, 1000, 2700, 3585, 2000);
}

TEST_F(Lesson1Test, BackPastTheScreenBeforeAndOnAgainPlaysTheSequenceAgain) {
    forms::Form& form = OpenAt(9);
    GoBack(form);  // step 8, end picture
    GoBack(form);  // step 7
    Continue(form);
    EXPECT_EQ(tutorial->SlideshowOn, 1);
    Wait();
    // Continue has already led to step 8, so thirteen more reach step 21, where the counter reads
    // 22.
    for (int i = 0; i < 13; ++i) {
        Continue(form);
        Wait();
    }
    ASSERT_EQ(Counter(form), viewer::CounterNumber(22));
    GoBack(form);  // step 20
    Continue(form);
    EXPECT_EQ(tutorial->SlideshowOn, 1);
    // The second show had left the counter at 11, so entering step 21 again has to set it back to
    // 7, or no frame would match the next tick.
    EXPECT_EQ(tutorial->SlideNo, 7);
}

TEST_F(Lesson1Test, TheToolbarScreenStartsReleasedWithTheCalloutShown) {
    forms::Form& form = OpenAt(18);
    EXPECT_TRUE(Shown(form, "Tbar"));
    EXPECT_TRUE(Shown(form, "Label1"));
    EXPECT_EQ(form["Label1"].caption(), Text(1145));
    EXPECT_FALSE(Shown(form, "Tbar_Desc"));
    EXPECT_EQ(PlaceOf(form, "Tbar_Desc"), std::make_pair(630, 1430));
    // The user turns the snap grid on and reads a button's description.
    form.clickOn(form["Image22"]);
    form.clickOn(form["Image03"]);
    EXPECT_EQ(tutorial->SnapState, 2);
    EXPECT_TRUE(Shown(form, "Tbar_Desc"));
    Continue(form);
    EXPECT_FALSE(Shown(form, "Tbar"));
    EXPECT_FALSE(Shown(form, "Tbar_Desc"));
    GoBack(form);
    // Entering the screen again resets the toggle and its picture, so the 2 from the earlier click
    // does not last.
    EXPECT_EQ(tutorial->SnapState, 0);
    EXPECT_EQ(form["Image22"].picture(), "Btn43");
    EXPECT_FALSE(Shown(form, "Tbar_Desc"));
    EXPECT_TRUE(Shown(form, "Label1"));
}

// On the lesson's own toolbar screen every ordinary button shows its pressed face while held and
// its picture and description in the box.
TEST_F(Lesson1Test, EveryToolbarButtonOfTheToolbarScreenDescribesItself) {
    forms::Form& form = OpenAt(18);
    for (const viewer::testing_support::HotSpotCase& spot : viewer::testing_support::HotSpotCases) {
        // An entry with text 0 has no description to compare, so it is left out.
        if (spot.text == 0) {
            continue;
        }
        const forms::Control& c = form[spot.name];
        form.mouseDown(forms::ButtonLeft, 0, c.formLeft() + 100, c.formTop() + 100);
        EXPECT_EQ(c.picture(), spot.pressed) << spot.name;
        EXPECT_TRUE(Shown(form, "Tbar_Desc")) << spot.name;
        EXPECT_EQ(form["Btn"].picture(), spot.normal) << spot.name;
        EXPECT_EQ(form["Tbar_Text"].caption(), Text(spot.text)) << spot.name;
        // The release is sent at form point 100,100 wherever the button lies; the button that took
        // the press must still return to its normal face.
        form.mouseUp(forms::ButtonLeft, 0, 100, 100);
        EXPECT_EQ(c.picture(), spot.normal) << spot.name;
    }
}

// A toolbar button held while Continue is pressed by its access key, released on a later screen.
struct HeldButtonCase {
    std::string_view spot;
    std::string_view normalFace;
};
constexpr HeldButtonCase HeldButtonCases[] = {
    {.spot = "Image22", .normalFace = "Btn43"},  // the snap-grid toggle
    {.spot = "Image04", .normalFace = "Btn04"},  // an ordinary button
};

// GoogleTest finds this function through the namespace of the type and prints the control's name
// in messages in place of the raw bytes of the struct.
void PrintTo(const HeldButtonCase& c, std::ostream* os) {
    *os << c.spot;
}

class HeldToolbarButtonTest : public Lesson1Test,
                              public ::testing::WithParamInterface<HeldButtonCase> {};

TEST_P(HeldToolbarButtonTest, AReleaseAfterTheToolbarScreenHasGoneShowsNothing) {
    const HeldButtonCase& c = GetParam();
    forms::Form& form = OpenAt(18);
    const forms::Control& spot = form[c.spot];
    form.mouseDown(forms::ButtonLeft, 0, spot.formLeft() + 100, spot.formTop() + 100);
    // Alt+N presses Continue while the mouse button is still down, so the lesson moves from step
    // 18 to step 19, which counts as 20, before the release arrives.
    form.pressKeys("%n");
    EXPECT_EQ(Counter(form), " 20");
    form.mouseUp(forms::ButtonLeft, 0, spot.formLeft() + 100, spot.formTop() + 100);
    EXPECT_FALSE(Shown(form, "Tbar_Desc"));
    Continue(form);
    EXPECT_FALSE(Shown(form, "Tbar_Desc"));
    // Back on the toolbar screen every button reads released and the box waits for a press.
    GoBack(form);
    // Two steps back, from step 20 to step 18, which sets the toolbar up afresh.
    GoBack(form);
    EXPECT_EQ(form[c.spot].picture(), c.normalFace);
    EXPECT_FALSE(Shown(form, "Tbar_Desc"));
    EXPECT_EQ(tutorial->SnapState, 0);
}

INSTANTIATE_TEST_SUITE_P(Buttons, HeldToolbarButtonTest, ::testing::ValuesIn(HeldButtonCases),
                         [](const ::testing::TestParamInfo<HeldButtonCase>& info) {
                             // GoogleTest needs a unique suffix of letters, digits or underscores
                             // for each case, and the control names meet that. The view is copied
                             // because a std::string has to be returned.
                             return std::string(info.param.spot);
                         });

TEST_F(Lesson1Test, TheFirstScreenShowsTheTrademarkBesideTheSessionFrame) {
    forms::Form& form = OpenAt(0);
    EXPECT_TRUE(Shown(form, "Trademark_Windows"));
    EXPECT_EQ(PlaceOf(form, "Skm01"), std::make_pair(4680, 360));
    ExpectPanel(form, 225, 240, 3585, 2700);
    Continue(form);
    EXPECT_FALSE(Shown(form, "Trademark_Windows"));
    EXPECT_FALSE(Shown(form, "Copyright_Border"));
    EXPECT_EQ(PlaceOf(form, "Skm01"), std::make_pair(300, 360));
}

TEST_F(Lesson1Test, ATickWithoutAFrameChangesNothingButCounts) {
    forms::Form& form = OpenAt(3);
    const testing_support::Screen before = testing_support::SeenOn(form);
    // Frames exist for counter values 0 to 10, so 11 and -1 lie just outside at either end. The
    // timer is switched on by hand, as step 3 has no slide show of its own.
    tutorial->SlideNo = 11;
    form["Slideshow"].setInterval(1000);
    form["Slideshow"].setEnabled(true);
    Wait(1000);
    EXPECT_EQ(tutorial->SlideNo, 12);
    EXPECT_EQ(testing_support::SeenOn(form), before);
    // The timer is still running, so the next second brings one more tick, which takes -1 to 0
    // without playing frame 0.
    tutorial->SlideNo = -1;
    Wait(1000);
    EXPECT_EQ(tutorial->SlideNo, 0);
    EXPECT_EQ(testing_support::SeenOn(form), before);
}

TEST_F(Lesson1Test, NoToTheQuitQuestionAfterASequenceStartsNoTimer) {
    forms::Form& form = OpenAt(8);
    ASSERT_EQ(tutorial->SlideshowOn, 0);
    dialogs().expectAnswer(Text(64), forms::answer::no);
    Run([&] { QuitTutorial(*tutorial); });
    // The sequence was over before the question came up, so answering no must leave the timer off
    // and the counter at 7.
    EXPECT_FALSE(form["Slideshow"].enabled());
    EXPECT_EQ(tutorial->SlideNo, 7);
}

// Another window in front when the sequence ends: the panel is placed on the lesson's own window
// and the other window keeps the activation and the focus.
TEST_F(Lesson1Test, TheClosingFrameWorksOnItsOwnWindowWhateverIsInFront) {
    forms::Form& form = OpenAt(7);
    Continue(form);
    forms::Form* other = nullptr;
    Run([&] { other = &app.show(window::LessonMenu); });
    ASSERT_EQ(app.activeForm(), other);
    // All seven ticks run while the menu window is active, so the closing frame cannot rely on the
    // active form to find its controls.
    Wait();
    EXPECT_EQ(app.activeForm(), other);
    EXPECT_FALSE(form["Fwd_1"].hasFocus());
    EXPECT_TRUE(form["Fwd_1"].enabled());
    ExpectPanel(form, 4600, 3000, 3585, 3000);
    // The border and the text box are sized from the panel: 3465 wide for a panel of 3585, and
    // 2750 high for one of 3000.
    EXPECT_EQ(form["DBox_Border"].width(), 3585 - 120);
    EXPECT_EQ(form["DBox"].height(), 3000 - 250);
}

// A tick while the quit question is open: the sequence goes on, and its closing frame places
// the panel on its own window and leaves the focus where it is.
TEST_F(Lesson1Test, ASequenceFinishesWhileTheQuitQuestionIsOpen) {
    forms::Form& form = OpenAt(7);
    Continue(form);
    dialogs().expect(
        {.textContains = Text(64), .answer = forms::answer::no, .whileOpen = [this] { Wait(); }});
    Run([&] { QuitTutorial(*tutorial); });
    // Nothing pending means the question was really asked, and with it that the wait inside it
    // ran.
    EXPECT_EQ(dialogs().pending(), 0u);
    EXPECT_EQ(tutorial->SlideshowOn, 0);
    EXPECT_FALSE(form["Slideshow"].enabled());
    ExpectPanel(form, 4600, 3000, 3585, 3000);
}

}  // namespace
}  // namespace tutorial::lessons

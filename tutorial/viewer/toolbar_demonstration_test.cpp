// Lesson 1's toolbar: hot spots, their pictures and descriptions, and the snap-grid toggle.
#include "toolbar_test_cases.h"
#include "viewer_test_support.h"

namespace tutorial::viewer {
namespace {

using testing_support::HotSpotCase;
using testing_support::HotSpotCases;
using testing_support::ViewerTest;

class ToolbarTest : public ViewerTest {
  public:
    // Sets up the toolbar screen directly instead of stepping through the lesson. SnapState and
    // the face of Image22 must agree at the start, because the toggle's handlers choose the next
    // face from SnapState alone: 0 goes with Btn43.
    forms::Form& OpenToolbar() {
        Tutorial& t = MakeViewerTutorial();
        forms::Form& form = Open(1);
        // What lesson 1's toolbar screen does.
        Run([&] {
            t.SnapState = 0;
            form["Image22"].setPicture("Btn43");
            form["Tbar_Desc"].move(630, 1430);
            form["Tbar"].move(450, 1070);
            form["Tbar"].show();
            form["Sel_Tbar_Prompt"].show();
        });
        return form;
    }
    // Aims 100 units inside the control, in form coordinates. Neighbours can share a narrow edge:
    // Image02 ends at 350 + 345 = 695 while Image03 starts at 690, so a point well inside leaves
    // no doubt which one is meant.
    void Press(forms::Form& form, std::string_view spot, int button = forms::ButtonLeft) {
        const forms::Control& c = form[spot];
        form.mouseDown(button, 0, c.formLeft() + 100, c.formTop() + 100);
    }
    // The default point (100, 100) is in form coordinates and lies off the strip, which
    // OpenToolbar places at 450, 1070. Tests that use it therefore rely on the release reaching
    // the control that was pressed, wherever the pointer is.
    void Release(forms::Form& form, int button = forms::ButtonLeft, double x = 100,
                 double y = 100) {
        form.mouseUp(button, 0, x, y);
    }
    std::string Picture(forms::Form& form, std::string_view name) { return form[name].picture(); }
    std::string Description(forms::Form& form) { return form["Tbar_Text"].caption(); }
};

TEST_F(ToolbarTest, EveryHotSpotLiesOnTheStripShowingItsNormalFace) {
    forms::Form& form = OpenToolbar();
    for (const HotSpotCase& spot : HotSpotCases) {
        const forms::Control& c = form[spot.name];
        // An assertion that stops the test, since the next line dereferences the container.
        ASSERT_NE(c.container(), nullptr) << spot.name;
        EXPECT_EQ(c.container()->name(), "Tbar") << spot.name;
        EXPECT_EQ(c.left(), spot.left) << spot.name;
        EXPECT_EQ(c.top(), 0) << spot.name;
        EXPECT_EQ(c.width(), 345) << spot.name;
        EXPECT_EQ(c.height(), 330) << spot.name;
        EXPECT_EQ(c.picture(), spot.normal) << spot.name;
    }
}

TEST_F(ToolbarTest, EveryOrdinaryHotSpotPressesAndDescribesItsButton) {
    forms::Form& form = OpenToolbar();
    for (const HotSpotCase& spot : HotSpotCases) {
        // A text of 0 means that there is no single description to compare; the latching button
        // has its own tests below.
        if (spot.text == 0) {
            continue;
        }
        Press(form, spot.name);
        EXPECT_EQ(Picture(form, spot.name), spot.pressed) << spot.name;
        EXPECT_FALSE(form["Sel_Tbar_Prompt"].visible());
        EXPECT_TRUE(form["Tbar_Desc"].visible());
        EXPECT_TRUE(form["Btn"].visible());
        EXPECT_EQ(Picture(form, "Btn"), spot.normal) << spot.name;
        EXPECT_EQ(Description(form), Text(spot.text)) << spot.name;
        Release(form);
        EXPECT_EQ(Picture(form, spot.name), spot.normal) << spot.name;
        EXPECT_EQ(Description(form), Text(spot.text)) << "the box stays";
    }
}

TEST_F(ToolbarTest, TheReleaseOffTheStripStillRestoresTheButton) {
    forms::Form& form = OpenToolbar();
    Press(form, "Image04");
    // Far below the strip, whose hot spots end at 1070 + 330 = 1400.
    Release(form, forms::ButtonLeft, 9000, 6000);
    EXPECT_EQ(Picture(form, "Image04"), "Btn04");
    EXPECT_EQ(Picture(form, "Btn"), "Btn04");
    EXPECT_EQ(Description(form), Text(1165));
}

// Pressed with the right button because the handlers ignore which button is used. The description
// is written out here, so a change to the stored text fails this test, while tests comparing with
// Text(...) would follow it.
TEST_F(ToolbarTest, HelpShowsItsOwnFaceAndTextWithoutAFullStop) {
    forms::Form& form = OpenToolbar();
    Press(form, "Image21", forms::ButtonRight);
    EXPECT_EQ(Picture(form, "Image21"), "Btn42");
    EXPECT_EQ(Picture(form, "Btn"), "Btn41");
    EXPECT_EQ(Description(form), "Help - Display online help information");
    Release(form, forms::ButtonRight);
    EXPECT_EQ(Picture(form, "Image21"), "Btn41");
}

TEST_F(ToolbarTest, TheSnapGridLatchesInAndOut) {
    forms::Form& form = OpenToolbar();
    // One action and what must hold after it: the toggle's state, the face on the strip, the face
    // in the description box and the number of the text.
    struct Step {
        bool press;
        int state;
        std::string_view face, box;
        int text;
    };
    // A full cycle, 0 to 1 to 2 to 3 and back to 0. The box lags behind the strip on the third
    // row: a press from state 2 changes the strip to Btn46 but leaves the box at Btn45 until the
    // release. Each row starts from the state the previous one left, so the order matters.
    constexpr Step steps[] = {
        {true, 1, "Btn44", "Btn43", 1159},
        {false, 2, "Btn45", "Btn45", 1184},
        {true, 3, "Btn46", "Btn45", 1159},
        {false, 0, "Btn43", "Btn43", 1160},
    };
    for (const Step& step : steps) {
        if (step.press) {
            Press(form, "Image22");
        } else {
            Release(form);
        }
        EXPECT_EQ(tutorial->SnapState, step.state);
        EXPECT_EQ(Picture(form, "Image22"), step.face) << step.state;
        EXPECT_EQ(Picture(form, "Btn"), step.box) << step.state;
        EXPECT_EQ(Description(form), Text(step.text)) << step.state;
        EXPECT_TRUE(form["Tbar_Desc"].visible());
    }
}

TEST_F(ToolbarTest, AnotherButtonBetweenClicksOfTheGridKeepsItsState) {
    forms::Form& form = OpenToolbar();
    Press(form, "Image22");
    Release(form);
    Press(form, "Image10");
    Release(form);
    EXPECT_EQ(Picture(form, "Image22"), "Btn45");
    // The grid is latched in here, at state 2, and a press from that state does not call Describe,
    // so the box still holds the face from Image10 until the release redraws it.
    Press(form, "Image22");
    EXPECT_EQ(Picture(form, "Btn"), "Btn10") << "while held the box keeps the Zoom In face";
    EXPECT_EQ(Description(form), Text(1159));
    Release(form);
    EXPECT_EQ(Picture(form, "Btn"), "Btn43");
    EXPECT_EQ(Description(form), Text(1160));
    EXPECT_EQ(tutorial->SnapState, 0);
}

TEST_F(ToolbarTest, BothButtonsOnTheGridLatchItOnceAndTheSecondReleaseOnlyShowsIt) {
    forms::Form& form = OpenToolbar();
    const forms::Control& grid = form["Image22"];
    const double x = grid.formLeft() + 100, y = grid.formTop() + 100;
    Press(form, "Image22", forms::ButtonLeft);
    // At state 1 neither branch of the press handler applies, so the second press only writes text
    // 1159 again.
    Press(form, "Image22", forms::ButtonRight);
    EXPECT_EQ(tutorial->SnapState, 1);
    EXPECT_EQ(Description(form), Text(1159));
    Release(form, forms::ButtonLeft, x, y);
    EXPECT_EQ(tutorial->SnapState, 2);
    EXPECT_EQ(Description(form), Text(1184));
    // Puts a different face in the box so that the last check can tell a redraw from a picture
    // merely left in place. The second release finds state 2, changes neither state nor text, and
    // still sets the box to Btn45.
    Run([&] { form["Btn"].setPicture("Btn10"); });
    Release(form, forms::ButtonRight, x, y);
    EXPECT_EQ(tutorial->SnapState, 2);
    EXPECT_EQ(Picture(form, "Image22"), "Btn45");
    EXPECT_EQ(Description(form), Text(1184));
    EXPECT_EQ(Picture(form, "Btn"), "Btn45");
}

TEST_F(ToolbarTest, TheToolbarLeavesTheHintLineAlone) {
    forms::Form& form = OpenToolbar();
    form.moveOver(form["Fwd_1"]);
    // Passing over a toolbar button must leave the hint set by Fwd_1 on the line before.
    form.moveOver(form["Image05"]);
    EXPECT_EQ(Hint(form), "Displays the next screen in the lesson.");
}

}  // namespace
}  // namespace tutorial::viewer

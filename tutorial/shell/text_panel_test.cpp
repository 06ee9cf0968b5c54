/*
 * Checks the placing of the text panel and the centring of windows against two small window
 * designs, one carrying the panel and one without controls. A test shows or loads a window, runs
 * the function under test inside Run and reads places, visibility, paint order or the revision
 * counter back from the form. ShowDBox and CenterForm act on the active window, so tests that
 * expect an effect show one first; CentreOnScreen takes the form itself. Places are in twips, 15
 * to a pixel.
 */
#include <gtest/gtest.h>

#include "shell_test_support.h"

namespace tutorial {
namespace {

using forms::ControlDesign;
using forms::ControlKind;
using testing_support::ShellTest;

// A window that carries the text panel of a lesson window over a screen picture.
constexpr ControlDesign PanelControls[] = {
    {.kind = ControlKind::Image,
     .name = "Screen_Pic",
     .left = 0,
     .top = 0,
     .width = 9600,
     .height = 6000,
     .picture = "screen"},
    {.kind = ControlKind::Shape,
     .name = "DBox1_Shadow",
     .left = 300,
     .top = 300,
     .width = 2000,
     .height = 1000,
     .fillStyle = forms::FillStyle::Solid},
    {.kind = ControlKind::Label,
     .name = "Callout",
     .left = 4000,
     .top = 4000,
     .width = 1000,
     .height = 400},
    {.kind = ControlKind::PictureBox,
     .name = "DBox1",
     .left = 200,
     .top = 200,
     .width = 2000,
     .height = 1000},
    {.kind = ControlKind::Shape,
     .name = "DBox_Border",
     .container = "DBox1",
     .left = 0,
     .top = 0,
     .width = 2000,
     .height = 1000},
    {.kind = ControlKind::Label,
     .name = "DBox",
     .container = "DBox1",
     .left = 0,
     .top = 0,
     .width = 2000,
     .height = 1000,
     .caption = "Screen text"},
};
constexpr forms::FormDesign PanelWindow = {.name = "Panel_Window",
                                           .clientWidth = 9600,
                                           .clientHeight = 6915,
                                           .borderStyle = forms::BorderStyle::FixedSingle,
                                           .controls = PanelControls};
// Has no controls, so the search for the four panel names finds nothing and PlaceTextPanel returns
// before it moves anything.
constexpr forms::FormDesign PlainWindow = {.name = "Plain_Window",
                                           .clientWidth = 9600,
                                           .clientHeight = 6915,
                                           .borderStyle = forms::BorderStyle::FixedSingle};

struct Rectangle {
    int left, top, width, height;
    bool operator==(const Rectangle&) const = default;
};

// The place is relative to the container, so DBox_Border stays at 45, 45 wherever DBox1 lies on
// the window.
Rectangle PlaceOf(const forms::Control& control) {
    return {control.left(), control.top(), control.width(), control.height()};
}

class TextPanelTest : public ShellTest {
  protected:
    TextPanelTest() : t(MakeTutorial()) {
        // Both designs are defined before a test body runs, because show and load find a design by
        // its name.
        app.define(PanelWindow);
        app.define(PlainWindow);
    }
    // Leaves the panel window as the active one, which ShowDBox and CenterForm need. The form
    // travels out of the callable through a pointer, which is read only after Run has returned.
    forms::Form& ShowPanelWindow() {
        forms::Form* shown = nullptr;
        Run([&] { shown = &app.show("Panel_Window"); });
        return *shown;
    }
    Tutorial& t;
};

struct PanelCase {
    const char* name;
    Rectangle asked;
    Rectangle border;
    Rectangle text;
};

class ShowDBoxPlacement : public TextPanelTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(ShowDBoxPlacement, PanelShadowBorderAndTextFollowTheRectangle) {
    const PanelCase& c = GetParam();
    forms::Form& form = ShowPanelWindow();
    Run([&] {
        ShowDBox(t, static_cast<std::int16_t>(c.asked.left), static_cast<std::int16_t>(c.asked.top),
                 static_cast<std::int16_t>(c.asked.width),
                 static_cast<std::int16_t>(c.asked.height));
    });
    EXPECT_EQ(PlaceOf(form["DBox1"]), c.asked);
    EXPECT_EQ(PlaceOf(form["DBox1_Shadow"]),
              (Rectangle{c.asked.left + 100, c.asked.top + 100, c.asked.width, c.asked.height}));
    EXPECT_EQ(PlaceOf(form["DBox_Border"]), c.border);
    EXPECT_EQ(PlaceOf(form["DBox"]), c.text);
    EXPECT_TRUE(form["DBox1"].visible());
    EXPECT_TRUE(form["DBox1_Shadow"].visible());
    EXPECT_EQ(form["DBox"].caption(), "Screen text");
}

// Border and text sizes follow from the asked size alone: 3585 by 2000 gives a border of 3585 -
// 120 = 3465 by 2000 - 120 = 1880 and a text of 3585 - 330 = 3255 by 2000 - 250 = 1750.
// FarRightAndLow keeps even its shadow inside the window, with the lower edge at 4300 + 2500 + 100
// = 6900 of 6915.
INSTANTIATE_TEST_SUITE_P(Rectangles, ShowDBoxPlacement,
                         ::testing::Values(PanelCase{.name = "LowerLeft",
                                                     .asked = {1000, 3000, 3585, 2000},
                                                     .border = {45, 45, 3465, 1880},
                                                     .text = {150, 150, 3255, 1750}},
                                           PanelCase{.name = "TallAndWide",
                                                     .asked = {100, 200, 4000, 4000},
                                                     .border = {45, 45, 3880, 3880},
                                                     .text = {150, 150, 3670, 3750}},
                                           PanelCase{.name = "FarRightAndLow",
                                                     .asked = {5800, 4300, 3585, 2500},
                                                     .border = {45, 45, 3465, 2380},
                                                     .text = {150, 150, 3255, 2250}},
                                           // The smallest panel whose text keeps a size.
                                           PanelCase{.name = "Smallest",
                                                     .asked = {0, 0, 331, 251},
                                                     .border = {45, 45, 211, 131},
                                                     .text = {150, 150, 1, 1}}),
                         [](const ::testing::TestParamInfo<PanelCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(TextPanelTest, AHiddenPanelIsShownAndTheShadowLiesAboveThePictures) {
    forms::Form& form = ShowPanelWindow();
    form["DBox1"].hide();
    form["DBox1_Shadow"].hide();
    Run([&] { ShowDBox(t, 1000, 3000, 3585, 2000); });
    EXPECT_TRUE(form["DBox1"].visible());
    EXPECT_TRUE(form["DBox1_Shadow"].visible());
    // A null container asks for the window's direct children, so DBox and DBox_Border, which lie
    // in DBox1, do not appear.
    const std::vector<forms::Control*> order = form.childrenInPaintOrder(nullptr);
    ASSERT_FALSE(order.empty());
    // The last graphic element is drawn above the others, the panel (a child window) above all.
    EXPECT_EQ(order.back()->name(), "DBox1");
    EXPECT_EQ(order[order.size() - 2]->name(), "DBox1_Shadow");
}

// Sizes inside the panel are computed from the panel, not from the earlier border or text, so a
// repeated call cannot shrink them step by step.
TEST_F(TextPanelTest, TheSameRectangleTwiceLeavesTheSamePicture) {
    forms::Form& form = ShowPanelWindow();
    Run([&] { ShowDBox(t, 1000, 3000, 3585, 2000); });
    const Rectangle panel = PlaceOf(form["DBox1"]);
    const Rectangle text = PlaceOf(form["DBox"]);
    Run([&] { ShowDBox(t, 1000, 3000, 3585, 2000); });
    EXPECT_EQ(PlaceOf(form["DBox1"]), panel);
    EXPECT_EQ(PlaceOf(form["DBox"]), text);
    EXPECT_EQ(form.childrenInPaintOrder(nullptr).back()->name(), "DBox1");
}

TEST_F(TextPanelTest, AWindowWithoutAPanelIsLeftAlone) {
    Run([&] { app.show("Plain_Window"); });
    Run([&] { ShowDBox(t, 1000, 3000, 3585, 2000); });
    EXPECT_FALSE(app.isLoaded("Panel_Window"));
}

TEST_F(TextPanelTest, CenterFormPutsTheActiveWindowInTheMiddle) {
    // 1024 by 768 pixels at 15 twips each make the 15360 by 11520 used below.
    app.setScreenSizePixels(1024, 768);
    forms::Form& form = ShowPanelWindow();
    form.move(0, 0);
    Run([&] { CenterForm(t); });
    EXPECT_EQ(form.left(), (15360 - form.width()) / 2);
    EXPECT_EQ(form.top(), (11520 - form.height()) / 2);
}

// The second call finds both coordinates equal to the computed centre and returns before move, so
// the revision stays as it was.
TEST_F(TextPanelTest, CenterFormLeavesACentredWindowUntouched) {
    app.setScreenSizePixels(1024, 768);
    forms::Form& form = ShowPanelWindow();
    Run([&] { CenterForm(t); });
    const std::uint64_t revision = form.revision();
    Run([&] { CenterForm(t); });
    EXPECT_EQ(form.revision(), revision);
}

// The screen is 1023 * 15 = 15345 twips wide, so the exact centre can fall between two pixels
// while the form keeps to whole ones. The comparison in CenterForm then fails and the form is
// moved again, which may raise the revision but must end at the same place.
TEST_F(TextPanelTest, BetweenTwoPixelsCenterFormMovesAgainToTheSamePlace) {
    app.setScreenSizePixels(1023, 767);
    forms::Form& form = ShowPanelWindow();
    Run([&] { CenterForm(t); });
    const int left = form.left();
    const int top = form.top();
    EXPECT_EQ(left % forms::twipsPerPixel, 0);
    EXPECT_LE(std::abs(left - (15345 - form.width()) / 2), 15);
    const std::uint64_t revision = form.revision();
    Run([&] { CenterForm(t); });
    EXPECT_EQ(form.left(), left);
    EXPECT_EQ(form.top(), top);
    EXPECT_GE(form.revision(), revision);
}

TEST_F(TextPanelTest, CentreOnScreenPlacesAHiddenWindowToo) {
    app.setScreenSizePixels(800, 600);
    forms::Form* form = nullptr;
    Run([&] { form = &app.load("Panel_Window"); });
    Run([&] { CentreOnScreen(*form); });
    EXPECT_FALSE(form->visible());
    // Dividing by 15 and multiplying again drops the part of a pixel; the top may be rounded
    // either way, hence a tolerance of half a pixel, 7.5 twips.
    EXPECT_EQ(form->left(), (12000 - form->width()) / 2 / 15 * 15);
    EXPECT_NEAR(form->top(), (9000 - form->height()) / 2.0, 7.5);
}

TEST_F(TextPanelTest, CenterFormWithoutAnActiveWindowDoesNothing) {
    Run([&] { CenterForm(t); });
    EXPECT_EQ(app.activeForm(), nullptr);
}

}  // namespace
}  // namespace tutorial

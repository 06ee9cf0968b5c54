// Forms as windows: outer and client size, Resize, window state, place on the screen, fonts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms.h"
#include "forms_test_layouts.h"

namespace forms {
namespace {

using testing::lessonWindow;
using testing::stepsWindow;

// The width is checked exactly: 3900 + 120 = 4020, so a sizable border takes 120 twips, or 8
// pixels of 15. The lesson window's outer height is only required to exceed its client height.
TEST(WindowGeometry, OuterSizeIsTheClientAreaPlusTheBorderOfItsStyle) {
    App app;
    app.define(lessonWindow);
    app.define(stepsWindow);
    Form& steps = app.form("Steps");
    EXPECT_EQ(steps.width(), 4020);  // a 3900-twip client in a sizable window
    EXPECT_EQ(steps.clientWidth(), 3900);
    EXPECT_EQ(steps.clientHeight(), 6165);
    Form& lesson = app.form("L1");
    EXPECT_EQ(lesson.clientWidth(), 9600);
    EXPECT_EQ(lesson.clientHeight(), 6915);
    EXPECT_GT(lesson.height(), 6915);
    // Sizes stay whole pixels for every border style.
    for (BorderStyle border :
         {BorderStyle::None, BorderStyle::FixedSingle, BorderStyle::Sizable,
          BorderStyle::FixedDialog, BorderStyle::FixedToolWindow, BorderStyle::SizableToolWindow}) {
        EXPECT_EQ(nonClientSize(border).width % twipsPerPixel, 0);
        EXPECT_EQ(nonClientSize(border).height % twipsPerPixel, 0);
    }
}

TEST(WindowGeometry, WindowEdgesLieOnWholePixels) {
    App app;
    app.setScreenSizePixels(800, 600);
    EXPECT_EQ(app.screenWidth(), 12000);
    EXPECT_EQ(app.screenHeight(), 9000);
    app.define(lessonWindow);
    Form& lesson = app.form("L1");
    // Dividing by 2.0 keeps a half twip, so x need not lie on a pixel. The tolerance of 7.5 twips
    // below asks setLeft for the nearest pixel; cutting down to the lower one could miss by almost
    // 15.
    const double x = (app.screenWidth() - lesson.width()) / 2.0;
    lesson.setLeft(x);
    EXPECT_EQ(lesson.left() % twipsPerPixel, 0);
    EXPECT_NEAR(lesson.left(), x, twipsPerPixel / 2.0);
}

// The exercise window's Resize rules, as its own code would bind them.
class ResizeTest : public ::testing::Test {
  protected:
    ResizeTest() {
        app.define(stepsWindow, [this](Form& form) {
            form.events.resize = [this, &form] {
                // The height is logged before any correction, so heights shows the size each run
                // started with.
                heights.push_back(form.height());
                // Both corrections change the size and so raise Resize again. The conditions fail
                // once the size is right, which is what brings that chain to rest.
                if (form.height() < 3000) {
                    form.setHeight(3000);
                }
                if (form.width() != 4020) {
                    form.setWidth(4020);
                }
                Control& text = form["TextBox"];
                // The outer height is read again here because setHeight may have changed it. At
                // the minimum of 3000 the text box is still 3000 - 2630 = 370 twips high.
                text.move(text.left(), 840, text.width(), form.height() - 2630);
            };
        });
    }

    App app;
    std::vector<int> heights;
};

TEST_F(ResizeTest, ResizeRunsOnFirstShowAndOnEverySizeChangeButNotWhileMinimised) {
    Form& steps = app.form("Steps");
    steps.setHeight(5000);  // before the first show: no Resize yet
    EXPECT_TRUE(heights.empty());
    steps.show();
    // 5000 is above the minimum and the width is already 4020, so nothing is corrected and one
    // entry is logged.
    EXPECT_EQ(heights, (std::vector<int>{5000}));

    steps.userResize(5000, 2000);  // too narrow and too short: snapped back
    EXPECT_EQ(steps.width(), 4020);
    EXPECT_EQ(steps.height(), 3000);
    // After the 5000 of the first show, 2000 is the user's size, the next 3000 follows the height
    // correction and the last 3000 follows the width correction, which leaves the height alone.
    EXPECT_EQ(heights, (std::vector<int>{5000, 2000, 3000, 3000}));

    heights.clear();
    steps.setWindowState(WindowState::Minimised);
    steps.setHeight(4000);
    EXPECT_TRUE(heights.empty());
    steps.setWindowState(WindowState::Normal);
    // The height set while minimised is kept, and restoring the window reports it in a single
    // Resize.
    EXPECT_EQ(heights, (std::vector<int>{4000}));
}

TEST_F(ResizeTest, TheTextBoxFillsTheSpaceBetweenThePanels) {
    Form& steps = app.show("Steps");
    steps.userResize(4020, 7000);
    const Control& text = steps["TextBox"];
    const Control& top = steps["Panel3D1"];
    const Control& bottom = steps["Panel3D2"];
    EXPECT_EQ(text.top(), top.top() + top.height());
    // The handler does not touch the bottom panel, so its place and width must come from the form
    // itself.
    EXPECT_EQ(bottom.top() + bottom.height(), steps.clientHeight());
    EXPECT_EQ(bottom.width(), steps.clientWidth());
    // The handler's 2630 is not a multiple of 15, so the two edges may differ by up to a pixel.
    EXPECT_NEAR(text.top() + text.height(), bottom.top(), twipsPerPixel);
}

TEST(WindowProperties, MousePointersAndTopmostAreKept) {
    App app;
    app.define(lessonWindow);
    Form& lesson = app.form("L1");
    lesson.setMousePointer(MousePointer::Hourglass);
    app.setScreenMousePointer(MousePointer::Hourglass);
    lesson.setTopmost(true);
    EXPECT_EQ(lesson.mousePointer(), MousePointer::Hourglass);
    EXPECT_EQ(app.screenMousePointer(), MousePointer::Hourglass);
    EXPECT_TRUE(lesson.topmost());

    // The screen pointer is cleared first because one that is set outranks those of controls and
    // forms, as the Cross at the end shows.
    app.setScreenMousePointer(MousePointer::Default);
    lesson.setMousePointer(MousePointer::Default);
    Control& text = lesson["DBox"];
    text.setMousePointer(MousePointer::Arrow);
    EXPECT_EQ(app.effectiveMousePointer(lesson, &text), MousePointer::Arrow);
    EXPECT_EQ(app.effectiveMousePointer(lesson, &lesson["Fwd_1"]), MousePointer::Default);
    lesson.setMousePointer(MousePointer::Hourglass);
    EXPECT_EQ(app.effectiveMousePointer(lesson, &lesson["Fwd_1"]), MousePointer::Hourglass);
    app.setScreenMousePointer(MousePointer::Cross);
    EXPECT_EQ(app.effectiveMousePointer(lesson, &text), MousePointer::Cross);
}

TEST(Fonts, AFaceTheCatalogDoesNotHaveIsRefusedAndTheFontStays) {
    App app;
    app.define(lessonWindow);
    app.testFontCatalog().setInstalled({"Liberation Sans"});  // MS Sans Serif only
    Control& label = app.control("L1", "DBox");
    // The return value reports the refusal, and the face set before must survive it.
    EXPECT_FALSE(label.setFontFace("Small Fonts"));
    EXPECT_EQ(label.font().face, "MS Sans Serif");
    EXPECT_TRUE(label.setFontFace("ms sans serif"));
    label.setFontSize(9.75);
    label.setFontBold(false);
    EXPECT_DOUBLE_EQ(label.font().pointSize, 9.75);
    EXPECT_FALSE(label.font().bold);
    EXPECT_FALSE(label.setFontFace("No Such Face"));
}

TEST(Fonts, ControlsWithoutAFontOfTheirOwnTakeTheFormsFont) {
    App app;
    app.define(lessonWindow);
    const fonts::FontSpec& font = app.control("L1", "Fwd_1").font();
    EXPECT_EQ(font.face, "MS Sans Serif");
    EXPECT_DOUBLE_EQ(font.pointSize, 8.25);
    EXPECT_TRUE(font.bold);
    EXPECT_GT(app.form("L1").textWidth("Continue"), 0);
}

// rgb puts red in the lowest byte, so rgb(0, 128, 128) is 0x00808000. The top bit alone marks a
// system colour: windowText is 0x80000008, cyan 0x00FFFF00.
TEST(Colours, SystemColoursResolveAndPlainOnesStay) {
    EXPECT_EQ(rgb(0, 128, 128), colours::teal);
    EXPECT_EQ(rgb(192, 192, 192), colours::lightGrey);
    EXPECT_TRUE(isSystemColour(colours::windowText));
    EXPECT_FALSE(isSystemColour(colours::cyan));
    EXPECT_EQ(resolveColour(colours::windowBackground), colours::white);
    EXPECT_EQ(resolveColour(colours::windowText), colours::black);
    EXPECT_EQ(resolveColour(colours::buttonFace), colours::lightGrey);
    EXPECT_EQ(resolveColour(colours::teal), colours::teal);
}

}  // namespace
}  // namespace forms

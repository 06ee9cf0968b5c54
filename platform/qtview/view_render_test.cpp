// What the view draws: windows of the model's size and look, colours at the model's places,
// graphic elements beneath child windows, and the expected look of a sample form.
#include <QDir>
#include <QImage>
#include <QPlainTextEdit>
#include <QWindow>

#include <cstdlib>

#include "qtview_test_forms.h"

namespace qtview::testing {
namespace {

const QRgb kTeal = qRgb(0, 128, 128);
const QRgb kCyan = qRgb(0, 255, 255);
const QRgb kYellow = qRgb(255, 255, 0);
const QRgb kButtonFace = qRgb(192, 192, 192);
const QRgb kRed = qRgb(255, 0, 0);

TEST_F(ViewTest, AFormIsATopLevelWindowOfItsClientSizeTitleAndPlace) {
    showForm("Sample");
    QWidget& window = windowOf("Sample");
    EXPECT_TRUE(window.isWindow());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Sample form");
    EXPECT_EQ(window.size(), QSize(320, 240));
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "fixed single border";
    EXPECT_EQ(window.pos(), QPoint(100, 100));
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);

    forms::Form& form = *app.loadedForm("Sample");
    app.run([&] {
        form.setCaption("Renamed");
        // Places are in model units, 15 to a pixel, and the centred one depends on the screen. The
        // check below therefore reads left back from the model and divides it by 15 instead of
        // naming a fixed number.
        form.move((app.screenWidth() - form.width()) / 2.0, 0);
    });
    EXPECT_EQ(window.windowTitle(), "Renamed");
    EXPECT_EQ(window.x(), form.left() / 15);

    app.run([&] { app.hide("Sample"); });
    EXPECT_FALSE(window.isVisible());
}

TEST_F(ViewTest, ColoursAreDrawnAtThePlacesTheModelGives) {
    showForm("Sample");
    const QImage image = imageOf("Sample");
    EXPECT_EQ(image.pixel(5, 5), kTeal) << "form background";
    EXPECT_EQ(image.pixel(20 + 150, 20 + 90), kCyan) << "picture box, right of its label";
    EXPECT_NE(image.pixel(20, 20), kCyan) << "the picture box's border";
    EXPECT_EQ(image.pixel(200 + 95, 180 + 25), kButtonFace) << "button face";
    EXPECT_EQ(image.pixel(170 + 5, 170 + 5), kYellow) << "callout outside the button";
    // The frame starts 4 pixels left of and above the picture's corner at (200, 20). x = 197 is
    // its second column, so a line one pixel wide would fail here.
    EXPECT_EQ(image.pixel(196 + 1, 16 + 40), kRed) << "highlight frame";
    EXPECT_EQ(image.pixel(200 + 55, 20 + 6), qRgb(0, 0, 128)) << "title bar of the picture";

    // The label's text is drawn inside the label's own place on the picture box.
    bool textDrawn = false;
    // One dark pixel is enough, since the shapes of the letters and their smoothing depend on the
    // font. Cyan has a qGray value of 167, well above 64, so the picture box's background is not
    // taken for text. The conditions in both loops end the search at the first hit.
    for (int y = 30; y < 70 && !textDrawn; ++y) {
        for (int x = 30; x < 160 && !textDrawn; ++x) {
            textDrawn = qGray(image.pixel(x, y)) < 64;
        }
    }
    EXPECT_TRUE(textDrawn);
}

TEST_F(ViewTest, AGraphicElementNeverPaintsOverAChildWindow) {
    forms::Form& form = showForm("Sample");
    const QPoint insideBoth(200 + 5, 180 + 5);  // the callout's corner over the button
    EXPECT_EQ(imageOf("Sample").pixel(insideBoth), kButtonFace);
    // This raises the callout among the graphic elements only. Child windows stay above them
    // whatever their order, so the two button probes still find the button's face, while (175,
    // 220), left of the button, stays yellow.
    app.run([&] { form.control("Callout").bringToFront(); });
    const QImage image = imageOf("Sample");
    EXPECT_EQ(image.pixel(insideBoth), kButtonFace) << "still beneath the button";
    EXPECT_EQ(image.pixel(200 + 20, 180 + 10), kButtonFace);
    EXPECT_EQ(image.pixel(170 + 5, 170 + 50), kYellow);
}

TEST_F(ViewTest, HiddenAndMovedControlsFollowTheModel) {
    forms::Form& form = showForm("Sample");
    app.run([&] {
        form.control("Panel").hide();
        form.control("Callout").move(0, 0);
    });
    QImage image = imageOf("Sample");
    EXPECT_EQ(image.pixel(20 + 150, 20 + 90), kTeal);
    EXPECT_EQ(image.pixel(5, 5), kYellow);
    EXPECT_FALSE(childOf("Sample", "Panel").isVisible());

    app.run([&] {
        form.control("Go").setEnabled(false);
        form.control("Panel").show();
    });
    image = imageOf("Sample");
    EXPECT_EQ(image.pixel(20 + 150, 20 + 90), kCyan);
    // A disabled button writes its caption in grey with a white relief, and no black.
    bool black = false;
    // The scan keeps inside the button, which starts at (200, 180): it covers x 203 to 296 and y
    // 182 to 207. Dark lines at the button's edge are left out, so that they are not mistaken for
    // a black caption.
    for (int y = 182; y < 208; ++y) {
        for (int x = 203; x < 297; ++x) {
            black = black || image.pixel(x, y) == qRgb(0, 0, 0);
        }
    }
    EXPECT_FALSE(black);
}

TEST_F(ViewTest, ShapesDrawTheirOutlineInsideAndFillOnlyWhenFilled) {
    // Each shape is 40 x 40 pixels on a white form; the probes are relative to its corner.
    static constexpr ControlDesign controls[] = {
        {.kind = ControlKind::Shape,
         .name = "Frame",
         .left = 150,
         .top = 150,
         .width = 600,
         .height = 600,
         .borderWidth = 5,
         .borderColour = colours::red},
        {.kind = ControlKind::Shape,
         .name = "Shadow",
         .left = 900,
         .top = 150,
         .width = 600,
         .height = 600,
         .lineStyle = forms::LineStyle::Transparent,
         .fillStyle = forms::FillStyle::Solid,
         .fillColour = colours::darkGrey},
        {.kind = ControlKind::Shape,
         .name = "Oval",
         .left = 1650,
         .top = 150,
         .width = 600,
         .height = 600,
         .shape = forms::ShapeKind::Oval,
         .borderColour = colours::blue,
         .fillStyle = forms::FillStyle::Solid,
         .fillColour = colours::blue},
    };
    // At 15 units to a pixel the form is 160 x 60 pixels. All three shapes cover y 10 to 49; Frame
    // covers x 10 to 49, Shadow 60 to 99 and Oval 110 to 149, with white form around each.
    static constexpr forms::FormDesign design = {.name = "Shapes",
                                                 .clientWidth = 2400,
                                                 .clientHeight = 900,
                                                 .borderStyle = forms::BorderStyle::FixedSingle,
                                                 .backColour = colours::white,
                                                 .controls = controls};
    app.define(design);
    showForm("Shapes");
    const QImage image = imageOf("Shapes");
    const QRgb white = qRgb(255, 255, 255);
    EXPECT_EQ(image.pixel(10, 10), kRed) << "outline at the shape's edge";
    // The border of 5 takes columns 10 to 14, so 14 is its last column and 15 the first one
    // within. A line centred on the shape's edge would spill out over column 9 and end before 14,
    // failing both probes.
    EXPECT_EQ(image.pixel(14, 30), kRed) << "five pixels wide, inside";
    EXPECT_EQ(image.pixel(15, 30), white);
    EXPECT_EQ(image.pixel(9, 30), white) << "nothing outside";
    EXPECT_EQ(image.pixel(30, 30), white) << "a shape is transparent unless filled";
    // x = 60 is Shadow's first column. With a transparent line the fill must reach the very edge;
    // room kept for a border would show white here.
    EXPECT_EQ(image.pixel(60, 10), qRgb(64, 64, 64)) << "filled, without an outline";
    EXPECT_EQ(image.pixel(130, 30), qRgb(0, 0, 255)) << "the oval's middle";
    // (111, 11) is 19 pixels from the centre (130, 30) both ways, a distance of about 27, which is
    // outside the radius of 20.
    EXPECT_EQ(image.pixel(111, 11), white) << "the oval leaves its corners";
}

// Btn has neither picture nor description in the design, and Btn05 is hidden. Red inside Btn after
// the assignment therefore shows that the description travels with the picture and is not tied to
// the control that first had it. Btn covers pixels 40 to 79 both ways, so the probe lies within
// it.
TEST_F(ViewTest, APictureMovedToAnotherControlKeepsItsDescription) {
    static constexpr ControlDesign controls[] = {
        {.kind = ControlKind::Image,
         .name = "Btn05",
         .width = 360,
         .height = 330,
         .visible = false,
         .picture = "Btn05",
         .pictureDescription = "[arrow down] the Save button"},
        {.kind = ControlKind::Image,
         .name = "Btn",
         .left = 600,
         .top = 600,
         .width = 600,
         .height = 600},
    };
    static constexpr forms::FormDesign design = {.name = "Store",
                                                 .clientWidth = 1800,
                                                 .clientHeight = 1800,
                                                 .borderStyle = forms::BorderStyle::FixedSingle,
                                                 .backColour = colours::white,
                                                 .controls = controls};
    app.define(design);
    forms::Form& form = showForm("Store");
    EXPECT_EQ(imageOf("Store").pixel(60, 70), qRgb(255, 255, 255)) << "no picture yet";
    app.run([&] { form.control("Btn").setPicture(form.control("Btn05").picture()); });
    EXPECT_EQ(imageOf("Store").pixel(60, 70), kRed) << "the red arrow of Btn05's description";
}

// The expected look of the sample form, kept as a PNG beside the tests. The comparison
// tolerates small differences of font rendering.
// A screen picture partly hidden: its description is written where the picture shows.
struct HiddenPictureCase {
    std::string_view name;
    void (*arrange)(forms::Form& form);
};
// In pixels, the button goes to (200, 50) with a size of 100 x 30 and the label to (200, 40) with
// 100 x 40. The last case puts the picture at x = 260 with a width of 160, so the window, 320
// wide, shows only its left 60 columns.
const HiddenPictureCase HiddenPictureCases[] = {
    {.name = "AChildWindowOverItsMiddle",
     .arrange = [](forms::Form& form) { form.control("Go").move(3000, 750, 1500, 450); }},
    {.name = "AnOpaqueLabelInFrontOfIt",
     .arrange =
         [](forms::Form& form) {
             form.control("Callout").move(3000, 600, 1500, 600);
             form.control("Callout").bringToFront();
         }},
    {.name = "TheWindowEdgeCuttingIt",
     .arrange = [](forms::Form& form) { form.control("Skm01").move(3900, 300, 2400, 1200); }},
};

// GoogleTest finds this function through the argument's namespace and uses it in its messages;
// without it a case would be printed as raw bytes.
void PrintTo(const HiddenPictureCase& c, std::ostream* os) {
    *os << c.name;
}

class DescriptionPlaceTest : public ViewTest,
                             public ::testing::WithParamInterface<HiddenPictureCase> {};

TEST_P(DescriptionPlaceTest, TheDescriptionIsWrittenWhereThePictureShows) {
    forms::Form& form = showForm("Sample");
    app.run([&] { GetParam().arrange(form); });
    const forms::Control& picture = form.control("Skm01");
    // The place is computed from the model, and the rest of the test holds the drawn image against
    // it. It is an optional, so it must be known to have a value before its members are read.
    const std::optional<DescriptionPlace> place = descriptionPlace(picture);
    ASSERT_TRUE(place.has_value());
    EXPECT_TRUE(place->fits);
    const QRect text(place->left, place->top, place->width, place->height);
    const QImage image = imageOf("Sample");
    // The place is in window pixels. This check matters most for the picture cut by the window's
    // edge, where the text must end before x = 320.
    EXPECT_TRUE(image.rect().contains(text));
    const QRect go(form.control("Go").left() / 15, form.control("Go").top() / 15,
                   form.control("Go").width() / 15, form.control("Go").height() / 15);
    const forms::Control& callout = form.control("Callout");
    const QRect label(callout.left() / 15, callout.top() / 15, callout.width() / 15,
                      callout.height() / 15);
    EXPECT_FALSE(text.intersects(go));
    if (GetParam().name == "AnOpaqueLabelInFrontOfIt") {
        EXPECT_FALSE(text.intersects(label));
    }
    // The letters of the description are drawn there, in their dark grey.
    int letterPixels = 0;
    // QRect's bottom and right are the last row and column inside the rectangle, so the loops
    // include them.
    for (int y = text.top(); y <= text.bottom(); ++y) {
        for (int x = text.left(); x <= text.right(); ++x) {
            letterPixels += qGray(image.pixel(x, y)) < 96 ? 1 : 0;
        }
    }
    EXPECT_GT(letterPixels, 20);
}

INSTANTIATE_TEST_SUITE_P(Pictures, DescriptionPlaceTest, ::testing::ValuesIn(HiddenPictureCases),
                         [](const ::testing::TestParamInfo<HiddenPictureCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ViewTest, TheSampleFormLooksAsExpected) {
    showForm("Sample");
    folder.setAutoRemove(false);  // kept for a look when the comparison fails
    const QString actualFile = folder.filePath("sample_form.png");
    ASSERT_TRUE(view.saveSnapshot("Sample", actualFile.toStdString()));
    const QImage actual(actualFile);
    ASSERT_FALSE(actual.isNull());
    const QImage expected(
        QDir(qEnvironmentVariable("LESSONAR_TESTDATA")).filePath("sample_form.png"));
    ASSERT_FALSE(expected.isNull())
        << "expected look missing; the actual one is " << actualFile.toStdString();
    // In an image of 320 x 240 a share of 0.02 is 1536 of 76800 pixels.
    EXPECT_LT(differingPixelShare(actual, expected, 40), 0.02)
        << "compare " << actualFile.toStdString() << " with testdata/sample_form.png";
    // Reached only when the ASSERTs above held; an early return leaves the folder in place.
    // HasFailure also counts the EXPECT just made.
    folder.setAutoRemove(!HasFailure());
}

TEST_F(ViewTest, AHiddenFormCanBeSnapshotWithoutShowingIt) {
    app.run([&] { app.load("Sample"); });
    const QString file = folder.filePath("hidden.png");
    ASSERT_TRUE(view.saveSnapshot("Sample", file.toStdString()));
    EXPECT_FALSE(windowOf("Sample").isVisible());
    const QImage image(file);
    EXPECT_EQ(image.size(), QSize(320, 240));
    EXPECT_EQ(image.pixel(5, 5), kTeal);
}

TEST_F(ViewTest, SnapshotsOfFormsThatAreNotLoadedFail) {
    EXPECT_FALSE(view.saveSnapshot("Sample", folder.filePath("x.png").toStdString()));
    // The form is loaded now, so the second call tests the other cause of failure: a file in a
    // folder that does not exist.
    showForm("Sample");
    EXPECT_FALSE(
        view.saveSnapshot("Sample", folder.filePath("no/such/folder/x.png").toStdString()));
}

TEST_F(ViewTest, ATextBoxShowsItsTextReadOnlyWithItsScrollBar) {
    forms::Form& form = showForm("Steps");
    app.run([&] { form.control("TextBox").setText("first line\r\nsecond line"); });
    auto& text = childOf<QPlainTextEdit>("Steps", "TextBox");
    EXPECT_EQ(text.toPlainText(), "first line\nsecond line");
    EXPECT_TRUE(text.isReadOnly());
    EXPECT_EQ(text.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // In a scroll area the viewport is the widget under the mouse, and in a text edit it has a
    // cursor of its own, a text beam by default. The check must therefore look at the viewport and
    // not at the text edit.
    EXPECT_EQ(text.viewport()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(text.geometry(), QRect(4, 56, 255, 100));
}

TEST_F(ViewTest, ACheckBoxShowsItsValue) {
    forms::Form& form = showForm("Steps");
    // The box is 13 pixels square at the left of the check box (9,7 to 112,23).
    const auto blackInBox = [&] {
        const QImage image = imageOf("Steps");
        for (int y = 10; y < 20; ++y) {
            for (int x = 11; x < 20; ++x) {
                if (image.pixel(x, y) == qRgb(0, 0, 0)) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(blackInBox()) << "checked";
    app.run([&] { form.control("On_Top_Check").setValue(0); });
    EXPECT_FALSE(blackInBox()) << "clear";
}

TEST_F(ViewTest, TopmostFormsStayOnTop) {
    forms::Form& form = showForm("Steps");
    QWidget& window = windowOf("Steps");
    EXPECT_FALSE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    const QWindow* shown = window.windowHandle();
    // QWidget::setWindowFlags hides a window that is shown. The checks below therefore want the
    // flag on both the widget and its native window, and the same window still visible.
    app.run([&] { form.setTopmost(true); });
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(window.windowHandle()->flags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(window.windowHandle(), shown) << "the shown window is kept, not made again";
    EXPECT_TRUE(window.isVisible()) << "changing the flags must not hide the window";
    app.run([&] { form.setTopmost(false); });
    EXPECT_FALSE(window.windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(ViewTest, TheScreenPointerBecomesAnHourglass) {
    showForm("Sample");
    app.run([&] { app.setScreenMousePointer(forms::MousePointer::Hourglass); });
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    app.run([&] { app.setScreenMousePointer(forms::MousePointer::Default); });
    // Qt keeps override cursors on a stack. Null here means that each one pushed was popped again;
    // one left over would keep the hourglass over the whole program.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace qtview::testing

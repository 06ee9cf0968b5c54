// The start-up window and the two menus as the Qt view draws them, checked at a few places of
// a rendered PNG.
#include <unistd.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

#include <filesystem>

#include "qtview.h"
#include "shell_windows_test_support.h"

namespace tutorial {
namespace {

// These carry no alpha bits. QImage::pixel returns 0xAARRGGBB, so an opaque blue reads as
// 0xFF0000FF and would not equal Blue; PixelAt masks the top byte off before the comparison.
constexpr QRgb Blue = 0x0000FF;
constexpr QRgb White = 0xFFFFFF;
constexpr QRgb LightGrey = 0xC0C0C0;

class RenderTest : public testing_support::ShellWindowsTest {
  public:
    RenderTest() {
        // The process id and the test's name together keep tests that run side by side from
        // writing into one another's folder. GoogleTest builds the fixture while its test is
        // current, so current_test_info() is already set here.
        folder = std::filesystem::temp_directory_path() /
                 ("lessonar_shell_render_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    ~RenderTest() override {
        // Setting KEEP_PNG to a non-empty value leaves the folder and its pictures behind, to be
        // looked at after a failure.
        if (qEnvironmentVariableIsEmpty("KEEP_PNG"))
            std::filesystem::remove_all(folder);
    }

    // Brings the view up to date, writes the named window to a PNG and reads that file back, so
    // the tests judge the saved picture. The checks do not stop the test: if saving or loading
    // fails, an image of size 0 by 0 is returned and the size checks report it too.
    QImage Render(qtview::View& view, std::string_view form) {
        view.sync();
        const std::filesystem::path png = folder / (std::string(form) + ".png");
        EXPECT_TRUE(view.saveSnapshot(form, png));
        QImage image;
        EXPECT_TRUE(image.load(QString::fromStdString(png.string())));
        EXPECT_EQ(image.width(), 9600 / forms::twipsPerPixel);
        EXPECT_EQ(image.height(), 6915 / forms::twipsPerPixel);
        return image;
    }
    static QRgb PixelAt(const QImage& image, int xTwips, int yTwips) {
        // The division rounds down to the pixel that holds the point, and the mask drops the alpha
        // byte so that the result can be compared with the colours above.
        return image.pixel(xTwips / forms::twipsPerPixel, yTwips / forms::twipsPerPixel) & 0xFFFFFF;
    }
    // Pixels of a colour close to pure red within a rectangle of the window, in twips.
    static int RedPixels(const QImage& image, int left, int top, int width, int height) {
        int count = 0;
        // The right and bottom edges are exclusive. For left 930 and width 480 the columns run
        // from 62 to 93, which is 32 pixels.
        for (int y = top / 15; y < (top + height) / 15; ++y) {
            for (int x = left / 15; x < (left + width) / 15; ++x) {
                const QColor colour(image.pixel(x, y));
                // The comparison counts as 1 or 0. The margins of 200 and 80 let in the slightly
                // blended reds of a smoothed edge, but not white or grey, whose green and blue are
                // high.
                count += colour.red() > 200 && colour.green() < 80 && colour.blue() < 80;
            }
        }
        return count;
    }

    std::filesystem::path folder;
};

TEST_F(RenderTest, TheStartUpWindowShowsItsPanelsStripeAndBanner) {
    MakeWindowsTutorial();
    qtview::View view(app);
    Run([this] { app.load(window::StartUp); });
    const QImage image = Render(view, window::StartUp);
    EXPECT_EQ(PixelAt(image, 400, 6742), Blue) << "the accent stripe";
    EXPECT_EQ(PixelAt(image, 3000, 3015 + 2460), LightGrey) << "the introduction frame";
    EXPECT_EQ(PixelAt(image, 6000, 5000), LightGrey) << "the introduction text's background";
    EXPECT_NE(PixelAt(image, 4800, 1500), LightGrey) << "the banner over its blue background";
}

TEST_F(RenderTest, TheLessonMenuShowsItsMarkerLegendStripeAndProgress) {
    Tutorial& t = MakeWindowsTutorial();
    // Progress is set before the menu opens, so that whatever the menu reads of it on opening is
    // already there.
    t.Progress[1] = 1;
    qtview::View view(app);
    Run([this] {
        app.control(window::LessonMenu, "Chk_1_Lsn").show();
        app.show(window::LessonMenu);
    });
    const QImage image = Render(view, window::LessonMenu);
    EXPECT_EQ(PixelAt(image, 4000, 6742), Blue) << "the pinstripe";
    EXPECT_EQ(PixelAt(image, 165 + 5950, 3435 + 1625), White) << "the legend's white frame";
    EXPECT_EQ(PixelAt(image, 3000, 3390), LightGrey) << "the menu's background";
    EXPECT_GT(RedPixels(image, 930, 390, 480, 480), 10) << "lesson 1's marker";
    // This rectangle has the size of the one above and lies 900 twips to its right, in the same
    // row, so the two do not overlap.
    EXPECT_EQ(RedPixels(image, 1830, 390, 480, 480), 0) << "its exercises are not finished";
}

TEST_F(RenderTest, TheContentsMenuPaintsTheNextChapterRed) {
    MakeWindowsTutorial();
    qtview::View view(app);
    Run([this] { app.show(window::ContentsMenu); });
    const QImage image = Render(view, window::ContentsMenu);
    EXPECT_EQ(PixelAt(image, 4000, 6765), Blue) << "the bar along the bottom";
    // Twips 190 to 445 are pixel rows 12 to 28; the next check covers rows 36 to 52, so red from
    // the first name cannot be counted for the second.
    EXPECT_GT(RedPixels(image, 990, 190, 3480, 255), 10) << "row 1's name in red";
    EXPECT_EQ(RedPixels(image, 990, 545, 3480, 255), 0) << "row 2's name in the text colour";
    EXPECT_EQ(PixelAt(image, 6075 + 180 + 60, 120 + 3135 + 1290), White) << "the sample frame";
    EXPECT_GT(RedPixels(image, 6075 + 990, 120 + 3960, 480, 480), 10) << "the sample marker";
}

// The help window wraps its text at its own width: every line of a paragraph but its last runs
// most of the way across, with no break left over from the help file's own lines.
TEST_F(RenderTest, TheHelpWindowLetsEveryParagraphFlow) {
    MakeWindowsTutorial();
    qtview::View view(app);
    for (int context : {help_context::StartUp, help_context::LessonMenu, help_context::Lesson,
                        help_context::Exercises, help_context::ContentsMenu}) {
        // Adds the help context to the failure messages, since the same checks run for five
        // topics.
        SCOPED_TRACE(context);
        help.winHelp(0, std::string(testing_support::TutorialDir) + "\\LESSONAR.HLP",
                     desktop::HelpCommand::Context, static_cast<std::uint32_t>(context));
        // The help request goes to the desktop's help object; the view is synchronised afterwards
        // so that its window for the help form can be looked up.
        view.sync();
        QWidget* window = view.window(desktop::helpFormName);
        ASSERT_NE(window, nullptr);
        auto* text = window->findChild<QPlainTextEdit*>();
        ASSERT_NE(text, nullptr);
        // Pending resize and layout events have to run first, or the line counts and widths below
        // could come from a layout made for another size.
        QApplication::processEvents();
        const qreal width = text->viewport()->width();
        int wrapped = 0;
        for (QTextBlock block = text->document()->begin(); block.isValid(); block = block.next()) {
            if (block.text().isEmpty()) {
                continue;
            }
            const QTextLayout* layout = block.layout();
            // A paragraph ends before a blank line or at the end of the text.
            const bool endsParagraph = !block.next().isValid() || block.next().text().isEmpty();
            // The last line of a paragraph may be short and is left out. A block followed directly
            // by more text keeps its last line in the check, which is how a leftover break shows
            // up. With three laid-out lines, two are checked before a blank block and three before
            // a block with text.
            const int lines = layout->lineCount() - (endsParagraph ? 1 : 0);
            for (int line = 0; line < lines; ++line) {
                ++wrapped;
                EXPECT_GT(layout->lineAt(line).naturalTextWidth(), width * 0.7)
                    << block.text().toStdString();
            }
        }
        // Without this the test would pass on an empty text, or on one whose paragraphs each fit
        // on one line, because the loop would then check nothing.
        EXPECT_GT(wrapped, 0) << "the paragraphs are wider than the window";
    }
}

}  // namespace
}  // namespace tutorial

int main(int argc, char** argv) {
    // Qt reads the platform name while QApplication is constructed, so the default has to be set
    // before that. A platform chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The application object must exist before a test creates a widget, and it outlives all the
    // tests because they run inside main.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

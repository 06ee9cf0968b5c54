// The exercise window as the Qt view draws it, at lesson 5's picture screen.
#include <QApplication>
#include <QColor>
#include <QImage>

#include <unistd.h>

#include <filesystem>

#include "exercises_test_support.h"
#include "qtview.h"

namespace tutorial {
namespace {

// Gives each test a folder for its snapshot. The process id in the name keeps runs at the same
// time apart, and the destructor removes the folder even when an assertion has ended the test
// early.
class ExerciseRenderTest : public testing_support::ExerciseGuideTest {
  public:
    ExerciseRenderTest() {
        folder = std::filesystem::temp_directory_path() /
                 ("lessonar_exercises_render_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    ~ExerciseRenderTest() override { std::filesystem::remove_all(folder); }

    // Positions are given in twips, as the form uses them: 3000 becomes pixel 200 at 15 twips to a
    // pixel. The mask drops the alpha byte, and the expected colours are masked the same way.
    static QRgb PixelAt(const QImage& image, int xTwips, int yTwips) {
        return image.pixel(xTwips / forms::twipsPerPixel, yTwips / forms::twipsPerPixel) & 0xFFFFFF;
    }

    std::filesystem::path folder;
};

TEST_F(ExerciseRenderTest, ThePictureScreenShowsPanelsLessonNameAndPicture) {
    qtview::View view(app);
    OpenExercises(5);
    // The first press shows step 1, so seven presses reach step 7, the one that puts up Exer5_1.
    for (int step = 0; step < 7; ++step) {
        Press("Next_Step");
    }
    ASSERT_TRUE(Member("Exer5_1").visible());
    // Brings the view up to date with the form before the snapshot is taken from it.
    view.sync();
    const std::filesystem::path png = folder / "Steps.png";
    ASSERT_TRUE(view.saveSnapshot(window::Exercises, png));
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(png.string())));
    // 260 pixels; the image is 120 twips narrower than StepsWidth.
    ASSERT_EQ(image.width(), 3900 / 15);

    const QRgb grey = qRgb(192, 192, 192) & 0xFFFFFF;
    const QRgb cyan = qRgb(0, 255, 255) & 0xFFFFFF;
    const QRgb white = qRgb(255, 255, 255) & 0xFFFFFF;
    EXPECT_EQ(PixelAt(image, 3000, 60), grey) << "the top panel";
    EXPECT_EQ(PixelAt(image, 200, 420), cyan) << "the lesson's name";
    // Measured from the bottom of the client area, so the check follows the window's height.
    EXPECT_EQ(PixelAt(image, 3000, Steps().clientHeight() - 60), grey) << "the bottom panel";
    EXPECT_EQ(PixelAt(image, 200, 1200), white) << "the window beside the picture";
    const forms::Control& picture = Member("Exer5_1");
    // The placeholder's title bar.
    EXPECT_NE(PixelAt(image, picture.left() + picture.width() / 2, picture.top() + 75), white)
        << "the picture of the parts and wires";
}

// The text box's lines for `text` in `font` when it wraps at `width` twips, as the run time
// wraps: at blanks, each paragraph on lines of its own.
int WrappedLines(const fonts::FontCatalog& catalog, const fonts::FontSpec& font,
                 std::string_view text, int width) {
    int lines = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        // With no further line break, find() gives npos and min() turns it into the text's end,
        // which also ends the loop below.
        const std::size_t end = std::min(text.find("\r\n", start), text.size());
        std::string_view paragraph = text.substr(start, end - start);
        std::string line;
        // An empty paragraph still takes one line: "a", two line breaks and "b" count as three.
        int paragraphLines = 1;
        std::size_t at = 0;
        while (at < paragraph.size()) {
            const std::size_t blank = std::min(paragraph.find(' ', at), paragraph.size());
            const std::string word(paragraph.substr(at, blank - at));
            const std::string longer = line.empty() ? word : line + " " + word;
            // A word moves to a new line when adding it would pass the width. The first word of a
            // line is taken whatever its width, so an overlong word stays whole and no empty line
            // is counted.
            if (!line.empty() &&
                catalog.textExtent(font, longer).width * forms::twipsPerPixel > width) {
                ++paragraphLines;
                line = word;
            } else {
                line = longer;
            }
            at = blank + 1;
        }
        lines += paragraphLines;
        if (end == text.size()) {
            break;
        }
        // Steps over the two characters of the break. If the text ends with one, start equals its
        // size and the loop runs once more, counting the empty last line.
        start = end + 2;
    }
    return lines;
}

struct FitCase {
    int lesson;
    int steps;  // presses of Exercise before the screen is measured; 0: the opening notice
};

class TextFitTest : public testing_support::ExerciseGuideTest,
                    public ::testing::WithParamInterface<FitCase> {};

// The opening notice and the setup screens are read without scrolling.
TEST_P(TextFitTest, TheScreenFitsTheTextBoxAtItsOpeningHeight) {
    // The same kind of fonts as the Qt view draws with; they need the QApplication that main()
    // creates first.
    const qtview::QtFontCatalog catalog;
    OpenExercises(GetParam().lesson);
    for (int step = 0; step < GetParam().steps; ++step) {
        Press("Next_Step");
    }
    const forms::Control& box = Member("TextBox");
    // Less the scroll bar and the box's inner margins.
    const int width = box.width() - 17 * forms::twipsPerPixel - 4 * forms::twipsPerPixel;
    const int lines = WrappedLines(catalog, box.font(), box.text(), width);
    // Font height is in pixels and the box in twips: 20 lines of 13 pixels come to 3900 twips.
    const int height = lines * catalog.metrics(box.font()).height * forms::twipsPerPixel;
    EXPECT_LE(height, box.height()) << lines << " lines:\n" << box.text();
}

// The pairs give the lesson and the number of presses, so 1, 0 is lesson 1's opening notice. The
// generator builds names such as Lesson4Step2, as GoogleTest wants unique names of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Screens, TextFitTest,
                         ::testing::Values(FitCase{1, 0}, FitCase{3, 1}, FitCase{4, 1},
                                           FitCase{4, 2}, FitCase{5, 1}, FitCase{5, 2},
                                           FitCase{6, 1}),
                         [](const auto& info) {
                             return "Lesson" + std::to_string(info.param.lesson) + "Step" +
                                    std::to_string(info.param.steps);
                         });

}  // namespace
}  // namespace tutorial

// A main of its own, because the Qt application has to exist before the tests use fonts and
// images.
int main(int argc, char** argv) {
    // Qt reads the platform when the application is constructed, so the default comes first. It is
    // set when the variable is empty, which leaves a caller's choice in force and lets the tests
    // run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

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

class ExerciseRenderTest : public testing_support::ExerciseGuideTest {
  public:
    ExerciseRenderTest() {
        folder = std::filesystem::temp_directory_path() /
                 ("lessonar_exercises_render_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    ~ExerciseRenderTest() override { std::filesystem::remove_all(folder); }

    static QRgb PixelAt(const QImage& image, int xTwips, int yTwips) {
        return image.pixel(xTwips / forms::twipsPerPixel, yTwips / forms::twipsPerPixel) & 0xFFFFFF;
    }

    std::filesystem::path folder;
};

TEST_F(ExerciseRenderTest, ThePictureScreenShowsPanelsLessonNameAndPicture) {
    qtview::View view(app);
    OpenExercises(5);
    for (int step = 0; step < 7; ++step) {
        Press("Next_Step");
    }
    ASSERT_TRUE(Member("Exer5_1").visible());
    view.sync();
    const std::filesystem::path png = folder / "Steps.png";
    ASSERT_TRUE(view.saveSnapshot(window::Exercises, png));
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(png.string())));
    ASSERT_EQ(image.width(), 3900 / 15);

    const QRgb grey = qRgb(192, 192, 192) & 0xFFFFFF;
    const QRgb cyan = qRgb(0, 255, 255) & 0xFFFFFF;
    const QRgb white = qRgb(255, 255, 255) & 0xFFFFFF;
    EXPECT_EQ(PixelAt(image, 3000, 60), grey) << "the top panel";
    EXPECT_EQ(PixelAt(image, 200, 420), cyan) << "the lesson's name";
    EXPECT_EQ(PixelAt(image, 3000, Steps().clientHeight() - 60), grey) << "the bottom panel";
    EXPECT_EQ(PixelAt(image, 200, 1200), white) << "the window beside the picture";
    const forms::Control& picture = Member("Exer5_1");
    // The placeholder's title bar.
    EXPECT_NE(PixelAt(image, picture.left() + picture.width() / 2, picture.top() + 75), white)
        << "the picture of the parts and wires";
}

}  // namespace
}  // namespace tutorial

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

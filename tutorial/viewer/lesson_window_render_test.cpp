// One lesson window as the Qt view draws it, checked at a few places of a rendered PNG.
#include <QApplication>
#include <QColor>
#include <QImage>

#include <filesystem>
#include <fstream>
#include <string>

#include "qtview.h"
#include "viewer_test_support.h"

namespace tutorial::viewer {
namespace {

// Draws lesson windows through the Qt view and checks what ends up on disk: a few pixels of a
// snapshot and the first bytes of a printed PDF. The fixture makes a folder named after the
// process and the test, so that runs side by side do not share files, and removes it with its
// contents afterwards.
class RenderTest : public testing_support::ViewerTest {
  public:
    RenderTest() {
        folder = std::filesystem::temp_directory_path() /
                 ("lessonar_viewer_render_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    ~RenderTest() override { std::filesystem::remove_all(folder); }

    static QRgb PixelAt(const QImage& image, int xTwips, int yTwips) {
        // Twips are divided down to whole pixels, 600 / 15 = 40, and the mask drops the alpha byte
        // so that only red, green and blue are compared.
        return image.pixel(xTwips / forms::twipsPerPixel, yTwips / forms::twipsPerPixel) & 0xFFFFFF;
    }

    std::filesystem::path folder;
};

TEST_F(RenderTest, TheFirstScreenOfLessonThreeShowsPanelShadowBarAndPicture) {
    MakeViewerTutorial();
    qtview::View view(app);
    app.setDialogs(app.testDialogs());
    forms::Form& form = Open(3);
    // The lesson's pictures start hidden, so this one is shown before the snapshot.
    Run([&] { form["Skm01"].show(); });
    view.sync();
    const std::filesystem::path png = folder / "L3.png";
    ASSERT_TRUE(view.saveSnapshot("L3", png));
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(png.string())));
    ASSERT_EQ(image.width(), 9600 / 15);
    ASSERT_EQ(image.height(), 6915 / 15);

    const forms::Control& panel = form["DBox1"];
    const QRgb teal = qRgb(0, 128, 128) & 0xFFFFFF;
    const QRgb cyan = qRgb(0, 255, 255) & 0xFFFFFF;
    const QRgb grey = qRgb(192, 192, 192) & 0xFFFFFF;
    EXPECT_EQ(PixelAt(image, 600, 5700), teal) << "the window's background";
    // Inside the panel, between its border and its text.
    EXPECT_EQ(PixelAt(image, panel.left() + 100, panel.top() + 105), cyan) << "the text panel";
    // The shadow's band below the panel.
    EXPECT_EQ(PixelAt(image, panel.left() + panel.width() / 2, panel.top() + panel.height() + 60),
              0u)
        << "the panel's shadow";
    // 6470 is just under the bar's top edge at 6450 and above the counter and buttons, which start
    // at 6525.
    EXPECT_EQ(PixelAt(image, 4500, 6470), grey) << "the bottom bar";
    // Only the absence of the background is checked, whatever the picture shows there.
    EXPECT_NE(PixelAt(image, 4200 + 2500, 600 + 2600), teal) << "the screen picture";
}

TEST_F(RenderTest, PrintSummaryWritesThePdfThatTheSettingNames) {
    MakeViewerTutorial();
    const std::filesystem::path pdf = folder / "summary.pdf";
    qtview::View view(app, {.printTo = pdf});
    app.setDialogs(app.testDialogs());  // a failure must show in the test, not block it
    forms::Form& form = Open(12);
    // Lesson 12 has 11 screens, so ten steps reach the summary.
    Continue(form, 10);
    ASSERT_TRUE(form["PrintSum"].visible());
    form.clickOn(form["PrintSum"]);
    EXPECT_TRUE(dialogs().shown().empty());
    ASSERT_TRUE(std::filesystem::exists(pdf));
    std::ifstream file(pdf, std::ios::binary);
    // Filled with zeros, so a file shorter than four bytes fails the comparison.
    std::string start(4, '\0');
    file.read(start.data(), 4);
    EXPECT_EQ(start, "%PDF");
}

}  // namespace
}  // namespace tutorial::viewer

int main(int argc, char** argv) {
    // Must be set before QApplication is made, which picks its platform then; a value already set
    // is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

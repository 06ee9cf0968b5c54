// Every screen picture of every lesson writes its description where the picture shows: inside
// the window, clear of the text panel and everything else in front of it, and whole, as the Qt
// view lays it out; each screen played, slide shows frame by frame.
#include <QApplication>
#include <QRect>

#include <algorithm>
#include <string>

#include "lessons_test_support.h"
#include "qtview.h"

namespace tutorial::lessons {
namespace {

using testing_support::LessonsTest;

constexpr int TwipsPerPixel = 15;

QRect PixelsOf(const forms::Control& control) {
    return QRect(control.formLeft() / TwipsPerPixel, control.formTop() / TwipsPerPixel,
                 control.width() / TwipsPerPixel, control.height() / TwipsPerPixel);
}

class PictureDescriptionTest : public LessonsTest, public ::testing::WithParamInterface<int> {
  protected:
    int described = 0;  // pictures laid out, all screens together

    void ExpectEveryDescriptionShows(forms::Form& form, int step) {
        const QRect window(0, 0, form.clientWidth() / TwipsPerPixel,
                           form.clientHeight() / TwipsPerPixel);
        // What lies in front of every picture: the text panel with its shadow, the bottom bar.
        std::vector<QRect> inFront;
        for (std::string_view name : {"DBox1", "DBox1_Shadow", "Control_Bar"}) {
            const forms::Control& control = form[name];
            if (control.shownOnForm()) {
                inFront.push_back(PixelsOf(control));
            }
        }
        for (const auto& control : form.controls()) {
            const std::optional<qtview::DescriptionPlace> place =
                qtview::descriptionPlace(*control);
            if (!place) {
                continue;
            }
            ++described;
            const QRect text(place->left, place->top, place->width, place->height);
            const std::string where = "lesson " + std::to_string(GetParam()) + " step " +
                                      std::to_string(step) + " " + control->name();
            EXPECT_TRUE(place->fits) << where << " in " << place->width << " x " << place->height;
            EXPECT_TRUE(window.contains(text)) << where;
            for (const QRect& front : inFront) {
                // A pixel of rounding between the model's twips and the view's pixels.
                EXPECT_FALSE(front.adjusted(1, 1, -1, -1).intersects(text)) << where;
            }
        }
    }
};

TEST_P(PictureDescriptionTest, EveryPictureWritesItsDescriptionWhereItShows) {
    MakeLessonsTutorial();
    const LessonScript& script = testing_support::LessonScriptOf(GetParam());
    forms::Form& form = Open(script.lesson);
    for (int step = 0; step < static_cast<int>(script.screens.size()); ++step) {
        if (step > 0) {
            Continue(form);
        }
        while (form["Slideshow"].enabled()) {
            ExpectEveryDescriptionShows(form, step);
            Wait(form["Slideshow"].interval());
        }
        ExpectEveryDescriptionShows(form, step);
    }
    EXPECT_GE(described, static_cast<int>(script.screens.size()) / 2);
}

INSTANTIATE_TEST_SUITE_P(Lessons, PictureDescriptionTest,
                         ::testing::ValuesIn(testing_support::BuiltLessons()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Lesson" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace tutorial::lessons

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

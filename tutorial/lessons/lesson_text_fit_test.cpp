// What the Qt view makes of every screen of every lesson, each screen played and slide shows
// frame by frame: every text fits its text panel or callout, measured with the fonts the view
// draws with, and every screen picture writes its description where the picture shows: inside
// the window, clear of the text panel and everything else in front of it, and whole.
#include <QApplication>
#include <QFontMetrics>
#include <QRect>
#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "lessons_test_support.h"
#include "qtview.h"

namespace tutorial::lessons {
namespace {

using testing_support::LessonsTest;

constexpr int TwipsPerPixel = 15;

// The labels whose texts the scripts set.
constexpr std::string_view CheckedLabels[] = {
    "DBox", "Label1", "Label2", "Label3", "Def_Frame_Title", "Def_Box", "Summary", "Tbar_Text"};

// Why `label` does not show all of its text, or nothing when it does.
std::string Overflow(const forms::Control& label) {
    QString text = QString::fromStdString(label.caption());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    int width = label.width() / TwipsPerPixel;
    int height = label.height() / TwipsPerPixel;
    if (label.borderStyle() == 1) {
        width -= 2;
        height -= 2;
    }
    const QFontMetrics metrics(qtview::toQFont(label.font()));
    const QRect needed =
        metrics.boundingRect(QRect(0, 0, width, 100000), Qt::AlignTop | Qt::TextWordWrap, text);
    if (needed.width() <= width && needed.height() <= height) {
        return {};
    }
    return label.name() + " needs " + std::to_string(needed.width()) + " by " +
           std::to_string(needed.height()) + " px, has " + std::to_string(width) + " by " +
           std::to_string(height) + ": \"" + label.caption() + "\"";
}

class LessonTextFitTest : public LessonsTest, public ::testing::WithParamInterface<int> {
  protected:
    void ExpectEveryTextFits(forms::Form& form, int step) {
        for (std::string_view name : CheckedLabels) {
            forms::Control* label = form.findControl(name);
            if (label != nullptr && label->shownOnForm() && !label->caption().empty()) {
                EXPECT_EQ(Overflow(*label), "") << "lesson " << GetParam() << " step " << step;
            }
        }
    }
};

TEST_P(LessonTextFitTest, EveryScreenTextFitsItsPanelAndEveryCalloutItsLabel) {
    MakeLessonsTutorial();
    const LessonScript& script = testing_support::LessonScriptOf(GetParam());
    PlayEveryScreen(script, [&](forms::Form& form, int step) { ExpectEveryTextFits(form, step); });
}

INSTANTIATE_TEST_SUITE_P(Lessons, LessonTextFitTest,
                         ::testing::ValuesIn(testing_support::BuiltLessons()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Lesson" + std::to_string(info.param);
                         });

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
    PlayEveryScreen(script,
                    [&](forms::Form& form, int step) { ExpectEveryDescriptionShows(form, step); });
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

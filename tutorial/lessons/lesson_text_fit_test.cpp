// Every text of every lesson fits its text panel or callout, measured with the fonts that the
// Qt view draws with: each screen played, slide shows to their end, every visible label checked.
#include <QApplication>
#include <QFontMetrics>
#include <QRect>
#include <QString>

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
    forms::Form& form = Open(script.lesson);
    for (int step = 0; step < static_cast<int>(script.screens.size()); ++step) {
        if (step > 0) {
            Continue(form);
        }
        // Every frame of a slide show, one interval at a time.
        while (form["Slideshow"].enabled()) {
            ExpectEveryTextFits(form, step);
            Wait(form["Slideshow"].interval());
        }
        ExpectEveryTextFits(form, step);
    }
}

INSTANTIATE_TEST_SUITE_P(Lessons, LessonTextFitTest,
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

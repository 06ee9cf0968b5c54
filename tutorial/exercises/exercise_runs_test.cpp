// Each lesson's exercises from the first step to the last, as the user presses Exercise.
#include <gtest/gtest.h>

#include "exercises_test_support.h"

namespace tutorial {
namespace {

using testing_support::ExerciseGuideTest;
using testing_support::Keys;

constexpr std::string_view OpenDialogToWorkDir = "{ESC 6}%(F)ODC:\\WORK\\______.___{Enter}{ESC}";
constexpr std::string_view Preferences = "{ESC 6}%(O)P{Right}";
constexpr std::string_view OpenHierarch =
    "{ESC 6}%(F)ODC:\\WORK\\______.___{Enter}{ESC}%(F)ODHIERARCH.DSN{Enter}";
constexpr std::string_view OpenPractice =
    "{ESC 6}%(F)ODC:\\WORK\\______.___{Enter}{ESC}%(F)ODPRACTICE.DSN{Enter}";

// What one press of Exercise shows and sends.
struct StepSeen {
    int firstText = 0;  // the heading: the text shown begins with a line break and this text
    int lastText = 0;   // the text shown ends with it
    bool bold = false;
    std::string_view keys = {};  // every key the editor received during the step
    std::string_view slot0 = {};
    std::string_view picture = {};  // a picture step shows this in place of the text
};

struct LessonRun {
    int lesson = 0;
    int openedAt = 1;  // the counter that the opening leaves
    std::vector<StepSeen> steps = {};
    std::vector<std::string> designsAtEnd = {};
};

const LessonRun Runs[] = {
    {.lesson = 1,
     .openedAt = 0,
     .steps = {{11000, 11004, false, OpenDialogToWorkDir, "No_File"},
               {11050, 11056},
               {11100, 11107},
               {11150, 11156}}},
    {.lesson = 2,
     .steps = {{12050, 12056, false, OpenDialogToWorkDir, "No_File"},
               {12100, 12107},
               {12150, 12156},
               {12200, 12204}}},
    {.lesson = 3,
     .openedAt = 0,
     .steps = {{13000, 13001, true, OpenHierarch, "HIERARCH.DSN"},
               {13050, 13057},
               {13100, 13107},
               {13150, 13155}},
     .designsAtEnd = {"C:\\WORK\\HIERARCH.DSN"}},
    {.lesson = 4,
     .steps = {{13000, 14001, true, Preferences},
               {14050, 14052, false, OpenDialogToWorkDir, "No_File"},
               {14100, 14108, false, "", "LIBRARY1"},
               {14150, 14164, false, "", "LIBRARY1"},
               {14150, 14164, false, "", "LIBRARY1", "Exer4_1"},
               {14200, 14207, false, "", "LIBRARY1"},
               {14200, 14207, false, "", "LIBRARY1", "Exer4_2"},
               {14250, 14262, false, "", "NEWPART"}}},
    {.lesson = 5,
     .steps = {{13000, 15001, true, Preferences},
               {13000, 15002, true, OpenPractice, "PRACTICE.DSN"},
               {15050, 15061},
               {15100, 15109},
               {15150, 15159},
               {15200, 15209},
               {15200, 15209, false, "", "PRACTICE.DSN", "Exer5_1"},
               {15250, 15256},
               {15300, 15303}},
     .designsAtEnd = {"C:\\WORK\\PRACTICE.DSN"}},
    {.lesson = 6,
     .steps = {{13000, 16000, true, OpenHierarch, "HIERARCH.DSN"},
               {16050, 16059},
               {16100, 16105},
               {16150, 16158},
               {16200, 16206}},
     .designsAtEnd = {"C:\\WORK\\HIERARCH.DSN"}},
};

class ExerciseRunTest : public ExerciseGuideTest,
                        public ::testing::WithParamInterface<LessonRun> {};

TEST_P(ExerciseRunTest, FromTheFirstStepToTheLast) {
    const LessonRun& run = GetParam();
    const auto lesson = static_cast<std::size_t>(run.lesson);
    t->Progress[lesson] = 1;  // the lesson itself is finished
    OpenExercises(run.lesson, run.openedAt);
    EXPECT_EQ(Member("Lesson_Name").caption(), Text(700 + run.lesson));
    const std::string notice = TextShown();
    EXPECT_NE(notice.find(Text(820)), std::string::npos);

    int number = 0;
    for (const StepSeen& seen : run.steps) {
        ++number;
        SCOPED_TRACE("step " + std::to_string(number));
        ASSERT_TRUE(Member("Next_Step").enabled());
        editor->clearReceivedKeys();
        const std::string before = TextShown();
        Press("Next_Step");
        ASSERT_TRUE(StepsOpen());
        EXPECT_EQ(t->LsnStep[lesson], number + 1);
        EXPECT_EQ(editor->receivedKeys(), forms::formatKeys(Keys(seen.keys)));
        if (!seen.slot0.empty()) {
            EXPECT_EQ(t->ExerFiles[0], seen.slot0);
        }
        if (!seen.picture.empty()) {
            EXPECT_TRUE(Member(seen.picture).visible());
            EXPECT_TRUE(Member("Choose_Note").visible());
            EXPECT_FALSE(Member("TextBox").visible());
            EXPECT_FALSE(Member("TextBox").enabled());
            EXPECT_EQ(TextShown(), before);  // the previous text stays in the hidden box
            continue;
        }
        EXPECT_TRUE(Member("TextBox").visible());
        EXPECT_TRUE(Member("TextBox").enabled());
        EXPECT_FALSE(Member("Choose_Note").visible());
        const std::string shown = TextShown();
        EXPECT_TRUE(shown.starts_with("\r\n" + Text(seen.firstText))) << shown;
        EXPECT_TRUE(shown.ends_with(Text(seen.lastText))) << shown;
        EXPECT_EQ(Member("TextBox").font().bold, seen.bold);
        EXPECT_DOUBLE_EQ(Member("TextBox").font().pointSize, 9.75);
        const bool last = number == static_cast<int>(run.steps.size());
        EXPECT_EQ(t->ExerDone, last ? 1 : 0);
        EXPECT_EQ(Member("Next_Step").enabled(), !last);
    }
    windows.deliverPendingKeys();
    EXPECT_EQ(editor->openDesigns(), run.designsAtEnd);
    EXPECT_EQ(t->Progress[lesson], 3);
    EXPECT_EQ(t->LsnStep[lesson], static_cast<int>(run.steps.size()) + 1);
    forms::Form& menu = *app.loadedForm(window::LessonMenu);
    for (int marker = 1; marker <= 13; ++marker) {
        EXPECT_EQ(menu["Chk_" + std::to_string(marker) + "_Exr"].visible(), marker == run.lesson);
    }
    // The button is off: a further press runs nothing.
    Press("Next_Step");
    EXPECT_EQ(t->LsnStep[lesson], static_cast<int>(run.steps.size()) + 1);
}

INSTANTIATE_TEST_SUITE_P(Lessons, ExerciseRunTest, ::testing::ValuesIn(Runs), [](const auto& info) {
    return "Lesson" + std::to_string(info.param.lesson);
});

}  // namespace
}  // namespace tutorial

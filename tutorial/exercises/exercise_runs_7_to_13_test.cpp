// The exercises of lessons 7 to 13 on the stand-in editor: lesson 10's three files, its
// working folder and Window-menu keys, lesson 11's report windows and lesson 13's option.
#include <gtest/gtest.h>

#include "exercises_test_support.h"
#include "viewer.h"

namespace tutorial {
namespace {

using testing_support::ExerciseGuideTest;
using testing_support::Keys;
using testing_support::Opening;

class LessonTenFolderTest
    : public ExerciseGuideTest,
      public ::testing::WithParamInterface<std::pair<std::string, std::string>> {
  public:
    // The base fixture receives the working folder, the first of the pair; the second is how the
    // screen should show it.
    LessonTenFolderTest() : ExerciseGuideTest(GetParam().first) {}
};

TEST_P(LessonTenFolderTest, TheSixthExerciseNamesTheWorkingFolder) {
    // Counter 7 makes the next press show the seventh screen. The first screen is the setup, so
    // this is the sixth exercise.
    OpenExercises(10, 7);
    Press("Next_Step");
    EXPECT_NE(TextShown().find(Text(20304) + GetParam().second + "\r\n\r\n" + Text(20305)),
              std::string::npos)
        << TextShown();
}

// A short folder appears whole. The long one, 31 characters, loses `LEARNING\NORVANE\` to three
// dots and appears as 17 characters, with no backslash after the dots.
INSTANTIATE_TEST_SUITE_P(
    Folders, LessonTenFolderTest,
    ::testing::Values(std::pair<std::string, std::string>{"C:\\WORK", "C:\\WORK"},
                      std::pair<std::string, std::string>{"C:\\LEARNING\\NORVANE\\SKEMRA\\WORK",
                                                          "C:\\...SKEMRA\\WORK"}));

// Lesson 10's setup: the three names listed, the libraries opened before the design, the
// windows cascaded after the Exercise button is back.
TEST_F(ExerciseGuideTest, LessonTenOpensTheLibrariesThenTheDesignThenCascades) {
    OpenExercises(10);
    Press("Next_Step");
    EXPECT_EQ(TextShown(), "\r\n" + Text(13000) + "\r\n\r\n" + Text(20000) +
                               "\r\n\r\nHIERARCH.DSN\r\nLEARN_1.KLB\r\nLEARN_2.KLB\r\n\r\n" +
                               Text(20001));
    // The keys open the files in the reverse of the listed order, which leaves the design, opened
    // last, as the active one. The cascade follows all three.
    EXPECT_EQ(editor->receivedKeys(),
              forms::formatKeys(Keys(Opening("LEARN_2.KLB") + Opening("LEARN_1.KLB") +
                                     Opening("HIERARCH.DSN") + "%(wc)")));
    EXPECT_EQ(editor->cascadeCount(), 1);
    // Slot 0 holds the file opened last, here the design, which also keeps its own place in slot
    // 1. The libraries stay in slots 2 and 3.
    EXPECT_EQ(t->ExerFiles[0], "HIERARCH.DSN");
    EXPECT_EQ(t->ExerFiles[1], "HIERARCH.DSN");
    EXPECT_EQ(t->ExerFiles[2], "LEARN_1.KLB");
    EXPECT_EQ(t->ExerFiles[3], "LEARN_2.KLB");
    EXPECT_TRUE(Member("Next_Step").enabled());
    EXPECT_TRUE(Member("TextBox").font().bold);
}

TEST_F(ExerciseGuideTest, LessonTenWithALibraryMissingStopsBeforeTheDesign) {
    ASSERT_EQ(files.deleteFile("C:\\WORK\\LEARN_1.KLB"), desktop::FileError::None);
    OpenExercises(10);
    // The answer is lined up before the press, because the message comes up while the press is
    // being handled.
    dialogs().expectAnswer("C:\\WORK\\LEARN_1.KLB\r\n\r\n" + Text(802) + "\r\n\r\n" + Text(805),
                           forms::answer::ok);
    Press("Next_Step");
    // Keys may still be waiting for the editor; they must arrive before its open designs are
    // compared.
    windows.deliverPendingKeys();
    EXPECT_FALSE(StepsOpen());
    EXPECT_EQ(editor->openDesigns(), (std::vector<std::string>{"C:\\WORK\\LEARN_2.KLB"}));
    EXPECT_EQ(editor->cascadeCount(), 0);
    EXPECT_EQ(editor->receivedKeys(), forms::formatKeys(Keys(Opening("LEARN_2.KLB"))));
    // Slot 0 keeps the name that failed, and the counter stays at 1, so the setup has not counted
    // as done.
    EXPECT_EQ(t->ExerFiles[0], "LEARN_1.KLB");
    EXPECT_EQ(t->LsnStep[10], 1);
    EXPECT_TRUE(app.loadedForm(window::LessonMenu)->visible());
}

// Lesson 11's review steps: the reading instructions while a viewer of the report is open,
// the short error text of the step's report otherwise.
struct ReviewCase {
    std::string_view name;
    int step = 0;
    std::vector<std::pair<desktop::TextViewer, std::string_view>> viewers = {};
    // Whether a viewer counts as showing this step's report. It is separate from `top`: a viewer
    // of another report can be uppermost while this is false.
    bool found = false;
    int top = -1;  // the viewer brought to the top, by its place in `viewers`
};

// The rows vary the title's order, its letter case and the viewer. `Dclock - Notepad` without an
// extension counts as the netlist at step 10, while `DCLOCK.XRF - Editor` does not count at step 5
// although it names the file. Where `top` is left at -1, the window order is not checked.
const ReviewCase ReviewCases[] = {
    {.name = "CrossReferenceInNotepad",
     .step = 5,
     .viewers = {{desktop::TextViewer::Notepad, "Dclock.xrf - Notepad"}},
     .found = true,
     .top = 0},
    {.name = "CrossReferenceNotShown", .step = 5},
    {.name = "CrossReferenceUnderAnotherTitle",
     .step = 5,
     .viewers = {{desktop::TextViewer::Notepad, "DCLOCK.XRF - Editor"}}},
    {.name = "BillInWordPad",
     .step = 7,
     .viewers = {{desktop::TextViewer::WordPad, "Dclock - Wordpad"}},
     .found = true,
     .top = 0},
    {.name = "BillInWrite",
     .step = 7,
     .viewers = {{desktop::TextViewer::Write, "Write - DCLOCK.BOM"}},
     .found = true,
     .top = 0},
    {.name = "OnlyTheCrossReferenceStillOpen",
     .step = 7,
     .viewers = {{desktop::TextViewer::Notepad, "Dclock.xrf - Notepad"}},
     .top = 0},
    {.name = "BillBesideTheCrossReference",
     .step = 7,
     .viewers = {{desktop::TextViewer::Notepad, "Dclock.bom - Notepad"},
                 {desktop::TextViewer::Notepad, "Notepad - DCLOCK.XRF"}},
     .found = true,
     .top = 0},
    {.name = "NetlistInAnUntitledNotepad",
     .step = 10,
     .viewers = {{desktop::TextViewer::Notepad, "Dclock - Notepad"}},
     .found = true,
     .top = 0},
    {.name = "NetlistNotShown",
     .step = 10,
     .viewers = {{desktop::TextViewer::WordPad, "Dclock.bom - Wordpad"}},
     .top = 0},
};

class ReviewStepTest : public ExerciseGuideTest,
                       public ::testing::WithParamInterface<ReviewCase> {};

TEST_P(ReviewStepTest, ShowsTheInstructionsOnlyWithTheReportOpen) {
    const ReviewCase& review = GetParam();
    OpenExercises(11, review.step);
    // Owned here until the test ends, so the viewers are still open during the press and when the
    // order is checked. They are built in table order, which makes `top` an index into this
    // vector.
    std::vector<std::unique_ptr<desktop::StandInViewer>> viewers;
    for (const auto& [kind, title] : review.viewers) {
        viewers.push_back(std::make_unique<desktop::StandInViewer>(windows, kind, title));
    }
    Press("Next_Step");
    ASSERT_TRUE(StepsOpen());
    EXPECT_EQ(t->LsnStep[11], review.step + 1);
    // Step 7 gives 21300: with the report found the screen is texts 21300 to 21303, otherwise
    // 21304 and 21305. Step 10 starts at 21500.
    const int heading = review.step == 5 ? 21200 : review.step == 7 ? 21300 : 21500;
    const std::string expected =
        review.found ? "\r\n" + Text(heading) + "\r\n\r\n" + Text(heading + 1) + "\r\n\r\n" +
                           Text(heading + 2) + "\r\n\r\n" + Text(heading + 3)
                     : "\r\n" + Text(heading + 4) + "\r\n\r\n" + Text(heading + 5);
    EXPECT_EQ(TextShown(), expected);
    if (review.top >= 0) {
        // Above every other window but the topmost exercise window.
        desktop::Handle first = 0;
        // The list is walked from the front, so the first visible window that is not topmost is
        // the highest ordinary one. If there is none, `first` stays 0.
        for (const desktop::Handle window : windows.topLevelWindows()) {
            if (!windows.isTopmost(window) && windows.isWindowVisible(window)) {
                first = window;
                break;
            }
        }
        EXPECT_EQ(first, viewers[static_cast<std::size_t>(review.top)]->window());
    }
    // The last review step finishes the exercises whether the netlist was found or not.
    EXPECT_EQ(t->ExerDone, review.step == 10 ? 1 : 0);
    EXPECT_EQ(Member("Next_Step").enabled(), review.step != 10);
    // The bit of value 2 stands for finished exercises, so the two earlier review steps must leave
    // it clear.
    EXPECT_EQ((t->Progress[11] & 2) != 0, review.step == 10);
}

INSTANTIATE_TEST_SUITE_P(Viewers, ReviewStepTest, ::testing::ValuesIn(ReviewCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The texts that replace a review's instructions exist, and their slots are those of a report.
TEST(ReviewTextTest, ReplacementTextsAndSlotsAreWhole) {
    const resources::StringTable strings{resources::tutorialStringEntries()};
    int replacements = 0;
    for (const ExerciseScript& script : ExerciseScripts()) {
        for (const ExerciseStep& step : script.steps) {
            for (const StepAction& action : step.after) {
                if (action.word != StepWord::NoReportText) {
                    continue;
                }
                ++replacements;
                EXPECT_EQ(script.lesson, 11);
                // The slots form a range that must not be empty and must end inside the report
                // table.
                EXPECT_LE(0, action.slot);
                EXPECT_LE(action.slot, action.lastSlot);
                EXPECT_LT(action.lastSlot, static_cast<int>(std::size(ReportWindowTable)));
                std::vector<int> ids;
                ASSERT_TRUE(ParseStepText(action.name, &ids)) << action.name;
                for (const int id : ids) {
                    EXPECT_TRUE(strings.contains(id)) << id;
                }
            }
        }
    }
    // Without this count the test would pass even if no script held such an action. There is one
    // for each review step.
    EXPECT_EQ(replacements, 3);
}

// Lesson 13's exercises are there only with the component-database option: the lesson window's
// Exercises button is off without it and leads to them with it.
class LessonThirteenOptionTest : public ExerciseGuideTest {
  protected:
    LessonThirteenOptionTest() { viewer::DefineLessonWindows(*t); }
};

TEST_F(LessonThirteenOptionTest, WithoutTheOptionTheExercisesCannotBeOpened) {
    t->HasCpd = 0;
    Run([this] { app.load(window::Lesson(13)); });
    forms::Form& lesson = app.form(window::Lesson(13));
    EXPECT_FALSE(lesson["Do_Exercises"].enabled());
    EXPECT_FALSE(StepsOpen());
}

TEST_F(LessonThirteenOptionTest, WithTheOptionThePaletteLeadsToThem) {
    t->HasCpd = -1;
    Run([this] { app.load(window::Lesson(13)); });
    forms::Form& lesson = app.form(window::Lesson(13));
    lesson.clickOn(lesson["Ctrls"]);
    ASSERT_TRUE(lesson["Do_Exercises"].enabled());
    dialogs().expectAnswer(Text(65), forms::answer::yes);
    lesson.clickOn(lesson["Do_Exercises"]);
    ASSERT_TRUE(StepsOpen());
    EXPECT_EQ(Member("Lesson_Name").caption(), "Using CPD");
    // Lesson 13 has eight steps, and the eighth press marks the exercises as done.
    for (int step = 0; step < 8; ++step) {
        Press("Next_Step");
    }
    EXPECT_EQ(t->ExerDone, 1);
    EXPECT_EQ(t->Progress[13] & 2, 2);
}

}  // namespace
}  // namespace tutorial

// The exercises of lessons 7 to 13 from the first step to the last on the stand-in editor, with
// lesson 10's three files and Window-menu keys and lesson 11's report windows.
#include <gtest/gtest.h>

#include "exercises_test_support.h"
#include "viewer.h"

namespace tutorial {
namespace {

using testing_support::ExerciseGuideTest;
using testing_support::Keys;

constexpr std::string_view Preferences = "{ESC 6}%(O)P{Right}";
constexpr std::string_view DialogToWork = "{ESC 6}%(F)ODC:\\WORK\\______.___{Enter}{ESC}";

std::string Opening(std::string_view name) {
    return std::string(DialogToWork) + "%(F)OD" + std::string(name) + "{Enter}";
}

// The paragraphs of a text shown: the parts between blank lines.
int Paragraphs(std::string_view text) {
    int count = 1;
    for (std::size_t at = text.find("\r\n\r\n"); at != std::string_view::npos;
         at = text.find("\r\n\r\n", at + 4)) {
        ++count;
    }
    return count;
}

// What one press of Exercise shows and sends.
struct StepSeen {
    int heading = 0;     // the text shown is a line break, this text, ...
    int last = 0;        // ... and ends with this one
    int paragraphs = 0;  // blank-line separated parts
    bool bold = false;
    std::string keys = {};  // every key the editor received during the step
};

struct LessonRun {
    int lesson = 0;
    std::string_view design = {};  // slot 0 at the end
    std::vector<StepSeen> steps = {};
    std::vector<std::string> designsAtEnd = {};  // open in the editor, the active one first
};

std::vector<StepSeen> ExerciseSteps(std::initializer_list<std::pair<int, int>> screens) {
    std::vector<StepSeen> steps;
    for (const auto& [heading, paragraphs] : screens) {
        steps.push_back({heading, heading + paragraphs - 1, paragraphs});
    }
    return steps;
}

// The runs: the setup steps, then each exercise by its heading and its paragraph count (the
// paragraphs of an exercise screen have consecutive ids, lesson 7 also repeating 17051).
std::vector<LessonRun> Runs() {
    std::vector<LessonRun> runs;
    auto add = [&](LessonRun run, std::initializer_list<std::pair<int, int>> screens) {
        for (const StepSeen& step : ExerciseSteps(screens)) {
            run.steps.push_back(step);
        }
        runs.push_back(std::move(run));
    };
    add({.lesson = 7,
         .design = "PRACTICE.DSN",
         .steps = {{13000, 17001, 3, true, std::string(Preferences)},
                   {13000, 17002, 2, true, Opening("PRACTICE.DSN")}},
         .designsAtEnd = {"C:\\WORK\\PRACTICE.DSN"}},
        {});
    // Lesson 7's screens carry the note 17051 right after their headings; the first one has
    // it among its own ids.
    runs.back().steps.push_back({17050, 17056, 7});
    for (const auto& [heading, own] : std::initializer_list<std::pair<int, int>>{
             {17100, 6}, {17150, 8}, {17200, 6}, {17250, 5}, {17300, 9}, {17350, 9}, {17400, 8}}) {
        runs.back().steps.push_back({heading, heading + own - 1, own + 1});
    }
    add({.lesson = 8,
         .design = "HIERARCH.DSN",
         .steps = {{13000, 18001, 3, true, std::string(Preferences)},
                   {13000, 18002, 2, true, Opening("HIERARCH.DSN")}},
         .designsAtEnd = {"C:\\WORK\\HIERARCH.DSN"}},
        {{18050, 7}, {18100, 6}, {18150, 10}, {18200, 8}, {18250, 6}, {18300, 8}});
    add({.lesson = 9,
         .design = "HIERARCH.DSN",
         .steps = {{13000, 19000, 2, true, Opening("HIERARCH.DSN")}},
         .designsAtEnd = {"C:\\WORK\\HIERARCH.DSN"}},
        {{19050, 13},
         {19100, 16},
         {19150, 8},
         {19200, 4},
         {19250, 8},
         {19300, 21},
         {19350, 8},
         {19400, 6}});
    add({.lesson = 10,
         .design = "HIERARCH.DSN",
         .steps = {{13000, 20001, 4, true,
                    Opening("LEARN_2.KLB") + Opening("LEARN_1.KLB") + Opening("HIERARCH.DSN") +
                        "%(wc)"}},
         .designsAtEnd = {"C:\\WORK\\HIERARCH.DSN", "C:\\WORK\\LEARN_1.KLB",
                          "C:\\WORK\\LEARN_2.KLB"}},
        {{20050, 5}, {20100, 5}, {20150, 7}, {20200, 7}, {20250, 10}});
    // Lesson 10's sixth exercise joins the working folder to 20304, its seventh is plain.
    runs.back().steps.push_back({20300, 20313, 14});
    runs.back().steps.push_back({20350, 20354, 5});
    add({.lesson = 11,
         .design = "DCLOCK.DSN",
         .steps = {{13000, 21000, 2, true, Opening("DCLOCK.DSN")}},
         .designsAtEnd = {"C:\\WORK\\DCLOCK.DSN"}},
        {{21050, 10}, {21100, 7}, {21150, 6}});
    // The review steps without a report viewer open: the short error texts.
    runs.back().steps.push_back({21204, 21205, 2});
    for (const StepSeen& step : ExerciseSteps({{21250, 6}})) {
        runs.back().steps.push_back(step);
    }
    runs.back().steps.push_back({21304, 21305, 2});
    for (const StepSeen& step : ExerciseSteps({{21350, 13}, {21400, 7}})) {
        runs.back().steps.push_back(step);
    }
    runs.back().steps.push_back({21504, 21505, 2});
    add({.lesson = 12,
         .design = "HIERARCH.DSN",
         .steps = {{13000, 22005, 2, true, Opening("HIERARCH.DSN")}},
         .designsAtEnd = {"C:\\WORK\\HIERARCH.DSN"}},
        {{22050, 5}, {22100, 8}, {22150, 9}, {22200, 7}, {22250, 7}});
    // Lesson 13's first exercise has two lines in one paragraph.
    add({.lesson = 13,
         .design = "BENCH.DSN",
         .steps = {{13000, 23005, 2, true, Opening("BENCH.DSN")}, {23050, 23057, 7}},
         .designsAtEnd = {"C:\\WORK\\BENCH.DSN"}},
        {{23100, 14}, {23150, 17}, {23200, 22}, {23250, 10}, {23300, 12}, {23350, 17}});
    return runs;
}

class ExerciseRun7To13Test : public ExerciseGuideTest,
                             public ::testing::WithParamInterface<LessonRun> {};

TEST_P(ExerciseRun7To13Test, FromTheFirstStepToTheLast) {
    const LessonRun& run = GetParam();
    const auto lesson = static_cast<std::size_t>(run.lesson);
    t->HasCpd = -1;
    t->Progress[lesson] = 1;  // the lesson itself is finished
    OpenExercises(run.lesson);
    EXPECT_EQ(Member("Lesson_Name").caption(), Text(run.lesson == 13 ? 2385 : 700 + run.lesson));

    int number = 0;
    for (const StepSeen& seen : run.steps) {
        ++number;
        SCOPED_TRACE("step " + std::to_string(number));
        ASSERT_TRUE(Member("Next_Step").enabled());
        editor->clearReceivedKeys();
        Press("Next_Step");
        ASSERT_TRUE(StepsOpen());
        EXPECT_EQ(t->LsnStep[lesson], number + 1);
        EXPECT_EQ(editor->receivedKeys(), forms::formatKeys(Keys(seen.keys)));
        const std::string shown = TextShown();
        EXPECT_TRUE(shown.starts_with("\r\n" + Text(seen.heading))) << shown;
        EXPECT_TRUE(shown.ends_with("\r\n\r\n" + Text(seen.last))) << shown;
        EXPECT_EQ(Paragraphs(shown), seen.paragraphs) << shown;
        EXPECT_EQ(Member("TextBox").font().bold, seen.bold);
        // No step of these lessons sets another size than the notice's.
        EXPECT_DOUBLE_EQ(Member("TextBox").font().pointSize, 9.75);
        const bool last = number == static_cast<int>(run.steps.size());
        EXPECT_EQ(t->ExerDone, last ? 1 : 0);
        EXPECT_EQ(Member("Next_Step").enabled(), !last);
        EXPECT_EQ(t->Progress[lesson], last ? 3 : 1);
    }
    windows.deliverPendingKeys();
    EXPECT_EQ(t->ExerFiles[0], run.design);
    EXPECT_EQ(editor->openDesigns(), run.designsAtEnd);
    EXPECT_EQ(t->LsnStep[lesson], static_cast<int>(run.steps.size()) + 1);
    forms::Form& menu = *app.loadedForm(window::LessonMenu);
    for (int marker = 1; marker <= 13; ++marker) {
        EXPECT_EQ(menu["Chk_" + std::to_string(marker) + "_Exr"].visible(), marker == run.lesson);
    }
    // Return to Menu asks nothing now and closes what the exercises opened.
    Press("Return_Tut");
    EXPECT_FALSE(StepsOpen());
    EXPECT_TRUE(editor->openDesigns().empty());
    EXPECT_TRUE(dialogs().shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Lessons, ExerciseRun7To13Test, ::testing::ValuesIn(Runs()),
                         [](const auto& info) {
                             return "Lesson" + std::to_string(info.param.lesson);
                         });

// Texts whose shape the tables fix: lesson 7's repeated note, lesson 13's adjacent lines and the
// working folder of lesson 10.
TEST_F(ExerciseGuideTest, LessonSevenRepeatsItsNoteUnderEveryHeading) {
    OpenExercises(7);
    for (int step = 1; step <= 10; ++step) {
        Press("Next_Step");
        if (step >= 3) {
            const std::string shown = TextShown();
            const std::size_t note = shown.find("\r\n\r\n" + Text(17051) + "\r\n\r\n");
            EXPECT_EQ(note, ("\r\n" + Text(17050 + 50 * (step - 3))).size()) << shown;
        }
    }
}

TEST_F(ExerciseGuideTest, LessonThirteenKeepsTheRegisteredUsersLineUnderTheFirst) {
    OpenExercises(13);
    Press("Next_Step");
    Press("Next_Step");
    EXPECT_NE(TextShown().find("\r\n\r\n" + Text(23051) + "\r\n" + Text(23052) + "\r\n\r\n"),
              std::string::npos)
        << TextShown();
}

class LessonTenFolderTest
    : public ExerciseGuideTest,
      public ::testing::WithParamInterface<std::pair<std::string, std::string>> {
  public:
    LessonTenFolderTest() : ExerciseGuideTest(GetParam().first) {}
};

TEST_P(LessonTenFolderTest, TheSixthExerciseNamesTheWorkingFolder) {
    OpenExercises(10, 7);
    Press("Next_Step");
    EXPECT_NE(TextShown().find(Text(20304) + GetParam().second + "\r\n\r\n" + Text(20305)),
              std::string::npos)
        << TextShown();
}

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
    EXPECT_EQ(editor->receivedKeys(),
              forms::formatKeys(Keys(Opening("LEARN_2.KLB") + Opening("LEARN_1.KLB") +
                                     Opening("HIERARCH.DSN") + "%(wc)")));
    EXPECT_EQ(editor->cascadeCount(), 1);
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
    dialogs().expectAnswer("C:\\WORK\\LEARN_1.KLB\r\n\r\n" + Text(802) + "\r\n\r\n" + Text(805),
                           forms::answer::ok);
    Press("Next_Step");
    windows.deliverPendingKeys();
    EXPECT_FALSE(StepsOpen());
    EXPECT_EQ(editor->openDesigns(), (std::vector<std::string>{"C:\\WORK\\LEARN_2.KLB"}));
    EXPECT_EQ(editor->cascadeCount(), 0);
    EXPECT_EQ(editor->receivedKeys(), forms::formatKeys(Keys(Opening("LEARN_2.KLB"))));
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
    bool found = false;
    int top = -1;  // the viewer brought to the top, by its place in `viewers`
};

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
    std::vector<std::unique_ptr<desktop::StandInViewer>> viewers;
    for (const auto& [kind, title] : review.viewers) {
        viewers.push_back(std::make_unique<desktop::StandInViewer>(windows, kind, title));
    }
    Press("Next_Step");
    ASSERT_TRUE(StepsOpen());
    EXPECT_EQ(t->LsnStep[11], review.step + 1);
    const int heading = review.step == 5 ? 21200 : review.step == 7 ? 21300 : 21500;
    const std::string expected =
        review.found ? "\r\n" + Text(heading) + "\r\n\r\n" + Text(heading + 1) + "\r\n\r\n" +
                           Text(heading + 2) + "\r\n\r\n" + Text(heading + 3)
                     : "\r\n" + Text(heading + 4) + "\r\n\r\n" + Text(heading + 5);
    EXPECT_EQ(TextShown(), expected);
    if (review.top >= 0) {
        // Above every other window but the topmost exercise window.
        for (const desktop::Handle window : windows.topLevelWindows()) {
            if (!windows.isTopmost(window) && windows.isWindowVisible(window)) {
                EXPECT_EQ(window, viewers[static_cast<std::size_t>(review.top)]->window());
                break;
            }
        }
    }
    // The last review step finishes the exercises whether the netlist was found or not.
    EXPECT_EQ(t->ExerDone, review.step == 10 ? 1 : 0);
    EXPECT_EQ(Member("Next_Step").enabled(), review.step != 10);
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
    for (int step = 0; step < 8; ++step) {
        Press("Next_Step");
    }
    EXPECT_EQ(t->ExerDone, 1);
    EXPECT_EQ(t->Progress[13] & 2, 2);
}

}  // namespace
}  // namespace tutorial

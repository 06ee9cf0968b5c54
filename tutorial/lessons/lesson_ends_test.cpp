// The end steps of lessons 6 to 13: the lesson marked finished, and when the exercises are
// offered (lesson 13 only with its option, and a note without it).

#include "lessons_test_support.h"

namespace tutorial::lessons {
namespace {

using testing_support::LessonScriptOf;
using testing_support::LessonsTest;

// What the end step meets and what it should do.
enum class Editor { NotStarted, RunningByHand, StartFails, StartedBefore, FailedBefore };
// The window that is visible once the end step is over. The test compares all three windows with
// this value, so a case proves both the one that opens and the two that stay away.
enum class Then { LessonMenu, ContentsMenu, Exercises };

// The defaults describe a plain finish: a working folder, no editor started, no option and the
// lesson menu as home. A row of the table names only what differs, besides its name and lesson.
struct EndCase {
    std::string_view name;
    int lesson;
    bool workDir = true;
    Editor editor = Editor::NotStarted;
    std::int16_t hasCpd = 0;
    std::int16_t menuStyle = 0;
    bool offered = false;
    // Has an effect only when offered is true, since no question is queued otherwise.
    int answer = forms::answer::no;
    bool note = false;
    Then then = Then::LessonMenu;
};

// A failed start leads back to a menu whether it happened before the end step or after Yes, but
// only the earlier failure suppresses the question. Lesson 13 needs HasCpd at -1 for its
// exercises; with 0 it gives the note even where the working folder is missing.
constexpr EndCase EndCases[] = {
    {.name = "NoAnsweredNo", .lesson = 6, .offered = true},
    {.name = "NoToContentsMenu",
     .lesson = 7,
     .menuStyle = -1,
     .offered = true,
     .then = Then::ContentsMenu},
    {.name = "YesStartsTheEditor",
     .lesson = 8,
     .offered = true,
     .answer = forms::answer::yes,
     .then = Then::Exercises},
    {.name = "YesWithTheEditorRunning",
     .lesson = 9,
     .editor = Editor::RunningByHand,
     .offered = true,
     .answer = forms::answer::yes,
     .then = Then::Exercises},
    {.name = "YesAndTheStartFails",
     .lesson = 10,
     .editor = Editor::StartFails,
     .offered = true,
     .answer = forms::answer::yes},
    {.name = "NoWorkingFolder", .lesson = 11, .workDir = false},
    {.name = "EarlierStartFailed", .lesson = 12, .editor = Editor::FailedBefore},
    {.name = "EarlierStartWorked", .lesson = 12, .editor = Editor::StartedBefore, .offered = true},
    {.name = "OptionOffered",
     .lesson = 13,
     .hasCpd = -1,
     .offered = true,
     .answer = forms::answer::yes,
     .then = Then::Exercises},
    {.name = "OptionWithoutWorkingFolder", .lesson = 13, .workDir = false, .hasCpd = -1},
    {.name = "NoOptionNote", .lesson = 13, .note = true},
    {.name = "NoOptionNoteWithoutWorkingFolder",
     .lesson = 13,
     .workDir = false,
     .note = true,
     .then = Then::LessonMenu},
    {.name = "NoOptionNoteToContentsMenu",
     .lesson = 13,
     .menuStyle = -1,
     .note = true,
     .then = Then::ContentsMenu},
};

class EndStepCaseTest : public LessonsTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndStepCaseTest, MarksTheLessonAndOffersTheExercisesOnlyWhenTheyCanRun) {
    const EndCase& c = GetParam();
    // The empty string stands for a missing working folder, the first condition ExercisesTaken
    // tests.
    Tutorial& t = MakeLessonsTutorial(c.workDir ? "C:\\WORK" : "");
    t.HasCpd = c.hasCpd;
    t.MenuStyle = c.menuStyle;
    t.Progress[static_cast<std::size_t>(c.lesson)] = 2;  // exercises done before: kept
    switch (c.editor) {
        case Editor::NotStarted:
            break;
        case Editor::RunningByHand:
            StartEditorByHand();
            break;
        case Editor::StartFails:
            // 5 counts as a failed start. It is returned only after Yes, so the question is still
            // asked in this case.
            programs.setOnStart([](const desktop::StartedProgram&) { return 5; });
            break;
        case Editor::StartedBefore:
            // Stands for a start that worked earlier, without running a program; the exercises are
            // still offered.
            t.ExecResult = 42;
            break;
        case Editor::FailedBefore:
            // 2 counts as a failed start, so the end step goes to the menu without asking.
            t.ExecResult = 2;
            break;
    }
    forms::Form& form = Open(c.lesson);
    // Stops on the summary, the last index, so that the next Continue is the one that runs
    // EndStep.
    ContinueTo(form, LessonScriptOf(c.lesson).screens.size() - 1);
    // Queued before Continue, because the end step opens its dialog inside that call.
    if (c.offered) {
        dialogs().expect({.textContains = Text(28), .style = 36, .answer = c.answer});
    }
    if (c.note) {
        dialogs().expect({.textContains = Text(2340) + t.CrLf2 + Text(2341),
                          .style = 64,
                          .title = Text(100),
                          .answer = forms::answer::ok});
    }
    // Taken here so that only the end step's own dialogs enter the difference below.
    const std::size_t before = dialogs().shown().size();
    Continue(form);
    Wait();

    EXPECT_EQ(dialogs().pending(), 0U);
    // The line above shows that no expected dialog was missed, this one that no extra dialog came
    // up.
    EXPECT_EQ(dialogs().shown().size() - before, (c.offered ? 1U : 0U) + (c.note ? 1U : 0U));
    EXPECT_EQ(app.loadedForm(window::Lesson(c.lesson)), nullptr);
    // 2 | 1 = 3: the finished bit is added and the bit set before stays.
    EXPECT_EQ(t.Progress[static_cast<std::size_t>(c.lesson)], 3);
    EXPECT_EQ(t.LsnStep[static_cast<std::size_t>(c.lesson)], 1);
    EXPECT_TRUE(
        app.control(window::LessonMenu, "Chk_" + std::to_string(c.lesson) + "_Lsn").visible());
    // A window that is not loaded gives null here, which counts as not visible.
    const forms::Form* steps = app.loadedForm(window::Exercises);
    EXPECT_EQ(steps != nullptr && steps->visible(), c.then == Then::Exercises);
    const forms::Form* contents = app.loadedForm(window::ContentsMenu);
    EXPECT_EQ(contents != nullptr && contents->visible(), c.then == Then::ContentsMenu);
    EXPECT_EQ(app.form(window::LessonMenu).visible(), c.then == Then::LessonMenu);
    // On the way to the exercises EndStep returns before it writes the menu title.
    if (c.then != Then::Exercises) {
        EXPECT_EQ(app.form(window::LessonMenu).caption(), Text(101));
    }
}

INSTANTIATE_TEST_SUITE_P(Lessons, EndStepCaseTest, ::testing::ValuesIn(EndCases),
                         [](const ::testing::TestParamInfo<EndCase>& info) {
                             // Lessons 12 and 13 occur more than once, so the number alone would
                             // not give the unique names GoogleTest requires; a full name is
                             // Lesson6NoAnsweredNo.
                             return "Lesson" + std::to_string(info.param.lesson) +
                                    std::string(info.param.name);
                         });

// On the summary Print Summary describes itself; the end step then takes the counter, the
// summary and the buttons away and empties the hint line before it asks about the exercises.
TEST_F(LessonsTest, PrintSummaryHintsAndTheEndOfTheLessonEmptiesTheLine) {
    MakeLessonsTutorial();
    forms::Form& form = Open(12);
    ContinueTo(form, LessonScriptOf(12).screens.size() - 1);
    // Puts a hint in the line first, so that finding the line empty later proves it was cleared.
    form.moveOver(form["PrintSum"]);
    ASSERT_EQ(form["Comment_Line"].caption(), "Prints the contents of this screen.");
    // Shows that the callback ran; otherwise the checks inside it could be skipped unnoticed.
    bool asked = false;
    // The checks run while the question is open, because after the answer No the lesson window is
    // unloaded and its controls can no longer be looked at.
    dialogs().expect({.textContains = Text(28), .answer = forms::answer::no, .whileOpen = [&] {
                          asked = true;
                          EXPECT_EQ(form["Comment_Line"].caption(), "");
                          for (int element : {1, 2}) {
                              EXPECT_FALSE(form.control("Scrn_Count", element).visible());
                          }
                          for (std::string_view name : {"Summary", "PrintSum"}) {
                              EXPECT_FALSE(form[name].visible()) << name;
                          }
                          for (std::string_view name : {"Fwd_1", "Ctrls", "Back_1"}) {
                              EXPECT_FALSE(form[name].enabled()) << name;
                          }
                      }});
    Continue(form);
    EXPECT_TRUE(asked);
    EXPECT_EQ(dialogs().pending(), 0U);
}

}  // namespace
}  // namespace tutorial::lessons

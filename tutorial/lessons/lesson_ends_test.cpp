// The summary and end steps of lessons 6 to 13: the summary's heading and layout, the lesson
// marked finished, and when the exercises are offered (lesson 13 only with its option).
#include <sstream>
#include <vector>

#include "lessons_test_support.h"

namespace tutorial::lessons {
namespace {

using testing_support::LessonScriptOf;
using testing_support::LessonsTest;

struct SummaryCase {
    int lesson;
    std::int16_t hasCpd;
    std::string_view heading;
};

constexpr SummaryCase SummaryCases[] = {
    {6, 0, "Lesson summary (Editing properties):"},
    {7, 0, "Lesson summary (Adding text and graphics):"},
    {8, 0, "Lesson summary (Editing a schematic page):"},
    {9, 0, "Lesson summary (Navigating designs):"},
    {10, 0, "Lesson summary (Managing parts and libraries):"},
    {11, 0, "Lesson summary (Processing your design):"},
    {12, 0, "Lesson summary (Printing and plotting):"},
    {13, -1, "Lesson summary (Using Compendry):"},
    {13, 0, "Lesson summary (About Compendry):"},
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) {
            return lines;
        }
        start = end + 2;
    }
}

class SummaryTest : public LessonsTest, public ::testing::WithParamInterface<SummaryCase> {};

TEST_P(SummaryTest, HeadingThenBulletsOfShortLines) {
    const SummaryCase& c = GetParam();
    Tutorial& t = MakeLessonsTutorial();
    t.HasCpd = c.hasCpd;
    forms::Form& form = Open(c.lesson);
    ContinueTo(form, LessonScriptOf(c.lesson).screens.size() - 1);
    ASSERT_TRUE(form["Summary"].visible());
    EXPECT_TRUE(form["PrintSum"].visible());
    EXPECT_FALSE(form["DBox1"].visible());
    EXPECT_EQ(form["Summary"].caption(), t.SummaryText);
    const std::vector<std::string> lines = Lines(t.SummaryText);
    ASSERT_GE(lines.size(), 3U);
    EXPECT_EQ(lines[0], c.heading);
    int bullets = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        EXPECT_LE(line.size(), 63U) << line;
        if (line.empty()) {
            ASSERT_LT(i + 1, lines.size());
            EXPECT_EQ(lines[i + 1].substr(0, 3), " * ") << "a blank line leads to a point";
        } else if (line.starts_with(" * ")) {
            EXPECT_TRUE(lines[i - 1].empty()) << line;
            ++bullets;
        } else {
            EXPECT_TRUE(line.starts_with("   ") && !line.starts_with("    ")) << line;
            EXPECT_FALSE(lines[i - 1].empty()) << line;
        }
    }
    EXPECT_GE(bullets, 4);
}

INSTANTIATE_TEST_SUITE_P(Lessons, SummaryTest, ::testing::ValuesIn(SummaryCases),
                         [](const ::testing::TestParamInfo<SummaryCase>& info) {
                             return "Lesson" + std::to_string(info.param.lesson) +
                                    (info.param.hasCpd != 0 ? "WithOption" : "");
                         });

// What the end step meets and what it should do.
enum class Editor { NotStarted, RunningByHand, StartFails, StartedBefore, FailedBefore };
enum class Then { LessonMenu, ContentsMenu, Exercises };

struct EndCase {
    std::string_view name;
    int lesson;
    bool workDir = true;
    Editor editor = Editor::NotStarted;
    std::int16_t hasCpd = 0;
    std::int16_t menuStyle = 0;
    bool offered = false;
    int answer = forms::answer::no;
    bool note = false;
    Then then = Then::LessonMenu;
};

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

class EndStepTest : public LessonsTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndStepTest, MarksTheLessonAndOffersTheExercisesOnlyWhenTheyCanRun) {
    const EndCase& c = GetParam();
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
            programs.setOnStart([](const desktop::StartedProgram&) { return 5; });
            break;
        case Editor::StartedBefore:
            t.ExecResult = 42;
            break;
        case Editor::FailedBefore:
            t.ExecResult = 2;
            break;
    }
    forms::Form& form = Open(c.lesson);
    ContinueTo(form, LessonScriptOf(c.lesson).screens.size() - 1);
    if (c.offered) {
        dialogs().expect({.textContains = Text(28), .style = 36, .answer = c.answer});
    }
    if (c.note) {
        dialogs().expect({.textContains = Text(2340) + t.CrLf2 + Text(2341),
                          .style = 64,
                          .title = Text(100),
                          .answer = forms::answer::ok});
    }
    const std::size_t before = dialogs().shown().size();
    Continue(form);
    Wait();

    EXPECT_EQ(dialogs().pending(), 0U);
    EXPECT_EQ(dialogs().shown().size() - before, (c.offered ? 1U : 0U) + (c.note ? 1U : 0U));
    EXPECT_EQ(app.loadedForm(window::Lesson(c.lesson)), nullptr);
    EXPECT_EQ(t.Progress[static_cast<std::size_t>(c.lesson)], 3);
    EXPECT_EQ(t.LsnStep[static_cast<std::size_t>(c.lesson)], 1);
    EXPECT_TRUE(
        app.control(window::LessonMenu, "Chk_" + std::to_string(c.lesson) + "_Lsn").visible());
    const forms::Form* steps = app.loadedForm(window::Exercises);
    EXPECT_EQ(steps != nullptr && steps->visible(), c.then == Then::Exercises);
    const forms::Form* contents = app.loadedForm(window::ContentsMenu);
    EXPECT_EQ(contents != nullptr && contents->visible(), c.then == Then::ContentsMenu);
    EXPECT_EQ(app.form(window::LessonMenu).visible(), c.then == Then::LessonMenu);
    if (c.then != Then::Exercises) {
        EXPECT_EQ(app.form(window::LessonMenu).caption(), Text(101));
    }
}

INSTANTIATE_TEST_SUITE_P(Lessons, EndStepTest, ::testing::ValuesIn(EndCases),
                         [](const ::testing::TestParamInfo<EndCase>& info) {
                             return "Lesson" + std::to_string(info.param.lesson) +
                                    std::string(info.param.name);
                         });

}  // namespace
}  // namespace tutorial::lessons

// The frame around every lesson's screens: the counters, the summary, and the end step with its
// progress bit, its exercise offer and the home menu.
#include <string>
#include <vector>

#include "lessons_test_support.h"

namespace tutorial::lessons {
namespace {

using testing_support::LessonsTest;

// Splits at each CR LF pair and keeps empty lines, which the summary test needs to find the gaps
// between points: "A\r\n\r\n * B" gives "A", "" and " * B". An empty text gives one empty line,
// and a text that ends in CR LF gives an empty last line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find("\r\n", start);
        // Without a further line break end is npos, and the length is then far too large; substr
        // cuts it to what is left, so the last line needs no case of its own.
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) {
            return lines;
        }
        start = end + 2;
    }
}

class LessonFrameTest : public LessonsTest {
  protected:
    static int Screens(int lesson) {
        return static_cast<int>(testing_support::LessonScriptOf(lesson).screens.size());
    }
    // The lesson opened and played on to its summary screen.
    forms::Form& AtSummary(int lesson) {
        forms::Form& form = Open(lesson);
        // Starts at 1 because Open already shows the first screen: a lesson of 38 rows needs 37
        // Continues to reach its summary. One more Continue would run the end step.
        for (int step = 1; step < Screens(lesson); ++step) {
            Continue(form);
            Wait();
        }
        return form;
    }
};

TEST_F(LessonFrameTest, CountersGoUpByOneAndBackByOne) {
    MakeLessonsTutorial();
    forms::Form& form = Open(2);
    // The first screen has index 0, but the counter already points to the next row, so both
    // numbers are 1 here and stay equal in the loop below.
    EXPECT_EQ(tutorial->LsnStep[2], 1);
    EXPECT_EQ(tutorial->ScrnNo, 1);
    for (int screen = 2; screen <= 5; ++screen) {
        Continue(form);
        EXPECT_EQ(tutorial->LsnStep[2], screen);
        EXPECT_EQ(tutorial->ScrnNo, screen);
        EXPECT_EQ(Counter(form), viewer::CounterNumber(screen));
    }
    // Going back from screen 5 must leave the counter at 4, as if screen 4 had just been reached
    // by Continue. The text check shows that the screen itself came back and not just its number.
    GoBack(form);
    EXPECT_EQ(tutorial->LsnStep[2], 4);
    EXPECT_EQ(Counter(form), viewer::CounterNumber(4));
    EXPECT_EQ(form["DBox"].caption(), Text(1204));
}

TEST_F(LessonFrameTest, GoBackToTheFirstScreenDisablesGoBackAndFocusesContinue) {
    MakeLessonsTutorial();
    forms::Form& form = Open(3);
    EXPECT_FALSE(form["Back_1"].enabled());
    Continue(form);
    EXPECT_TRUE(form["Back_1"].enabled());
    // Gives Go Back the focus first, so the check after it proves that the focus moved to Continue
    // when the button was disabled.
    form["Back_1"].setFocus();
    GoBack(form);
    EXPECT_FALSE(form["Back_1"].enabled());
    EXPECT_TRUE(form["Fwd_1"].hasFocus());
    EXPECT_EQ(form["DBox"].caption(), Text(1300));
}

struct SummaryCase {
    int lesson;
    const char* heading;
    std::int16_t hasCpd = 0;  // lesson 13's heading names what the option adds
};

// Takes AtSummary from LessonFrameTest and the lesson with its heading from the parameter.
class SummaryTest : public LessonFrameTest, public ::testing::WithParamInterface<SummaryCase> {};

// Checks the layout of the summary line by line: a heading, then points set apart by empty lines,
// where a point opens with " * " and runs on with three spaces of indent.
TEST_P(SummaryTest, HeadingThenPointsOfShortLines) {
    MakeLessonsTutorial().HasCpd = GetParam().hasCpd;
    forms::Form& form = AtSummary(GetParam().lesson);
    // The summary is the last row of a script, so its screen number equals the number of rows.
    EXPECT_EQ(Counter(form), viewer::CounterNumber(Screens(GetParam().lesson)));
    EXPECT_TRUE(form["Summary"].visible());
    EXPECT_TRUE(form["PrintSum"].visible());
    EXPECT_FALSE(form["DBox1"].visible());
    EXPECT_FALSE(form["DBox1_Shadow"].visible());
    EXPECT_EQ(form["Summary"].caption(), tutorial->SummaryText);
    const std::vector<std::string> lines = Lines(tutorial->SummaryText);
    // An assertion and not an expectation, because the lines below read the vector by index.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], GetParam().heading);
    int points = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // The limit of 63 characters counts the indent or the " * " in front.
        EXPECT_LE(line.size(), 63u) << line;
        if (line.empty()) {
            // Stops the test when the text ends in an empty line; without this the next line would
            // read past the end of the vector.
            ASSERT_LT(i + 1, lines.size());
            EXPECT_TRUE(lines[i + 1].starts_with(" * ")) << lines[i + 1];
        } else if (line.starts_with(" * ")) {
            ++points;
            EXPECT_TRUE(lines[i - 1].empty()) << line;
        } else {
            // The fourth character must not be a space, so a deeper indent fails too. Reading
            // line[3] is valid for a line of just three spaces, where std::string gives the
            // terminating null character.
            EXPECT_TRUE(line.starts_with("   ") && line[3] != ' ') << line;
            // A continuation belongs to the line above it, so an empty line in front would mean
            // that the " * " is missing.
            EXPECT_FALSE(lines[i - 1].empty()) << line;
        }
    }
    EXPECT_GE(points, 2);
    // Go Back from the summary shows the last screen again, Continue the same summary.
    const std::string summary = tutorial->SummaryText;
    GoBack(form);
    // The row before the summary has to undo it: it hides Summary and PrintSum and shows DBox1
    // again, as step 36 of lesson 7 does.
    EXPECT_FALSE(form["Summary"].visible());
    EXPECT_FALSE(form["PrintSum"].visible());
    EXPECT_TRUE(form["DBox1"].visible());
    Continue(form);
    EXPECT_EQ(form["Summary"].caption(), summary);
}

INSTANTIATE_TEST_SUITE_P(
    Lessons, SummaryTest,
    ::testing::Values(SummaryCase{1, "Lesson summary (About Skemra):"},
                      SummaryCase{2, "Lesson summary (Compatibility with VKT):"},
                      SummaryCase{3, "Lesson summary (Designs and schematics):"},
                      SummaryCase{4, "Lesson summary (Making parts):"},
                      SummaryCase{5, "Lesson summary (Making connections):"},
                      SummaryCase{6, "Lesson summary (Editing properties):"},
                      SummaryCase{7, "Lesson summary (Adding text and graphics):"},
                      SummaryCase{8, "Lesson summary (Editing a schematic page):"},
                      SummaryCase{9, "Lesson summary (Navigating designs):"},
                      SummaryCase{10, "Lesson summary (Managing parts and libraries):"},
                      SummaryCase{11, "Lesson summary (Processing your design):"},
                      SummaryCase{12, "Lesson summary (Printing and plotting):"},
                      SummaryCase{13, "Lesson summary (Using Compendry):", -1},
                      SummaryCase{13, "Lesson summary (About Compendry):"}),
    [](const ::testing::TestParamInfo<SummaryCase>& info) {
        // Lesson 13 is in the list twice, so the suffix keeps the names apart:
        // Lesson13WithTheOption and Lesson13.
        return "Lesson" + std::to_string(info.param.lesson) +
               (info.param.hasCpd != 0 ? "WithTheOption" : "");
    });

// ---- The end step ---------------------------------------------------------------------------

struct OfferCase {
    const char* name;
    // False gives the tutorial an empty WorkDir, which rules out the exercises whatever the editor
    // did.
    bool workFolder;
    std::int32_t execResult;  // before the end step
    // Decides both whether a question is queued and how many dialogs must have been shown.
    bool offered;
};

class ExerciseOfferTest : public LessonFrameTest,
                          public ::testing::WithParamInterface<OfferCase> {};

// Answered No (or not asked): the lesson is finished and the lesson menu comes back, titled.
TEST_P(ExerciseOfferTest, OfferedOnlyWithAWorkingFolderAndNoFailedStart) {
    const OfferCase& c = GetParam();
    MakeLessonsTutorial(c.workFolder ? "C:\\WORK" : "");
    tutorial->ExecResult = c.execResult;
    // Stands for a bit set before the lesson is finished; the end step must add 1 to it and give
    // 3.
    tutorial->Progress[4] = 2;
    forms::Form& form = AtSummary(4);
    if (c.offered) {
        // The question is answered No, so the offered cases end at the lesson menu like the
        // others.
        dialogs().expectAnswer(Text(28), forms::answer::no);
    }
    Continue(form);
    EXPECT_EQ(dialogs().pending(), 0u);
    // An assertion, because the block below reads the first dialog by index.
    ASSERT_EQ(dialogs().shown().size(), c.offered ? 1u : 0u);
    if (c.offered) {
        // The expectation above matched only a part of the text; this compares the whole message,
        // with an empty line between its two halves.
        EXPECT_EQ(dialogs().shown()[0].text, Text(27) + "\r\n\r\n" + Text(28));
        EXPECT_EQ(dialogs().shown()[0].style, 36);
    }
    EXPECT_FALSE(app.isLoaded(window::Lesson(4)));
    EXPECT_EQ(tutorial->Progress[4], 3);
    EXPECT_EQ(tutorial->LsnStep[4], 1);
    EXPECT_TRUE(app.control(window::LessonMenu, "Chk_4_Lsn").visible());
    forms::Form& menu = app.form(window::LessonMenu);
    EXPECT_TRUE(menu.visible());
    EXPECT_EQ(menu.caption(), Text(101));
    // Holds here without a start as well, since EndStep sets the default pointer on its way out to
    // a menu.
    EXPECT_EQ(app.screenMousePointer(), forms::MousePointer::Default);
}

// The cases stand on both sides of the limit between failure and success: 1, 2 and 31 are failed
// starts, 32 is a start that worked. 0 means that no start was tried, so it does not stop the
// offer.
INSTANTIATE_TEST_SUITE_P(Conditions, ExerciseOfferTest,
                         ::testing::Values(OfferCase{"NotStarted", true, 0, true},
                                           OfferCase{"Started", true, 32, true},
                                           OfferCase{"NoWorkingFolder", false, 0, false},
                                           OfferCase{"ProgramNotFound", true, 2, false},
                                           OfferCase{"FailedStart", true, 31, false},
                                           OfferCase{"FirstFailure", true, 1, false}),
                         [](const ::testing::TestParamInfo<OfferCase>& info) {
                             return info.param.name;
                         });

TEST_F(LessonFrameTest, YesShowsTheExerciseWindowAndNoMenu) {
    MakeLessonsTutorial();
    forms::Form& form = AtSummary(2);
    dialogs().expectAnswer(Text(28), forms::answer::yes);
    Continue(form);
    EXPECT_EQ(dialogs().pending(), 0u);
    // One start in all: the lesson's own screens start nothing, and the end step starts the editor
    // once after Yes.
    EXPECT_EQ(programs.started().size(), 1u);
    EXPECT_TRUE(app.form(window::Exercises).visible());
    EXPECT_FALSE(app.isLoaded(window::Lesson(2)));
    // ExercisesTaken returns true here, and EndStep then leaves before the lines that bring up a
    // menu.
    EXPECT_FALSE(app.form(window::LessonMenu).visible());
    EXPECT_EQ(tutorial->LsnStep[2], 1);
    EXPECT_EQ(tutorial->ScrnNo, 0);  // the editor's start counts the screens afresh
    EXPECT_EQ(app.screenMousePointer(), forms::MousePointer::Default);
}

TEST_F(LessonFrameTest, YesWithAFailedStartShowsTheHomeMenu) {
    MakeLessonsTutorial();
    // 11 counts as a failed start. It comes after the question, so this reaches the second check
    // in ExercisesTaken and not the first.
    programs.setOnStart([](const desktop::StartedProgram&) { return 11; });
    forms::Form& form = AtSummary(3);
    dialogs().expectAnswer(Text(28), forms::answer::yes);
    Continue(form);
    EXPECT_EQ(dialogs().pending(), 0u);
    // Asks for the form only when it is loaded; a window that was never opened passes as well as a
    // hidden one.
    EXPECT_FALSE(app.isLoaded(window::Exercises) && app.form(window::Exercises).visible());
    EXPECT_FALSE(app.isLoaded(window::Lesson(3)));
    EXPECT_TRUE(app.form(window::LessonMenu).visible());
    // The lesson counts as finished although the editor did not start, because the bit is set
    // before the exercises are offered.
    EXPECT_EQ(tutorial->Progress[3], 1);
}

TEST_F(LessonFrameTest, TheContentsMenuIsTheHomeMenuWhenChosen) {
    // With an empty working folder no question is asked, so the test needs no queued dialog and
    // Continue goes straight to the menu.
    MakeLessonsTutorial("");
    tutorial->MenuStyle = -1;
    forms::Form& form = AtSummary(5);
    Continue(form);
    EXPECT_TRUE(app.form(window::ContentsMenu).visible());
    // EndStep sets the title of the lesson menu before it chooses between the two menus, so the
    // title changes even though that window stays hidden.
    EXPECT_EQ(app.form(window::LessonMenu).caption(), Text(101));
    EXPECT_FALSE(app.form(window::LessonMenu).visible());
    EXPECT_FALSE(app.isLoaded(window::Lesson(5)));
}

TEST_F(LessonFrameTest, ALessonFinishedTwiceKeepsItsMarkAndOtherBits) {
    MakeLessonsTutorial("");
    // The second run starts from a lesson already marked, and the bit set again leaves 1; adding 1
    // at each finish would give 2.
    for (int run = 0; run < 2; ++run) {
        forms::Form& form = AtSummary(1);
        Continue(form);
    }
    EXPECT_EQ(tutorial->Progress[1], 1);
    EXPECT_TRUE(app.control(window::LessonMenu, "Chk_1_Lsn").visible());
}

TEST_F(LessonFrameTest, ADefinitionFrameShowsOnItsOwnScreensOnly) {
    MakeLessonsTutorial();
    forms::Form& form = Open(3);
    // Open shows row 0, so Continue number n shows row n. The frame is expected on rows 10, 11 and
    // 12 and not before.
    for (int step = 1; step <= 12; ++step) {
        Continue(form);
        EXPECT_EQ(form["Def_Frame"].visible(), step >= 10) << step;
    }
    EXPECT_EQ(form["Def_Frame_Title"].caption(), Text(1354));
    EXPECT_EQ(form["Def_Box"].caption(), Text(1355));
    EXPECT_EQ(form["Def_Frame"].backColour(), forms::colours::lightGrey);
    EXPECT_EQ(form["Def_Frame"].left(), 5760);
    // Row 13 hides the frame, and going back to row 12 has to show it again with its title, so the
    // row cannot rely on what an earlier row left visible.
    Continue(form);
    EXPECT_FALSE(form["Def_Frame"].visible());
    GoBack(form);
    EXPECT_TRUE(form["Def_Frame"].visible());
    EXPECT_EQ(form["Def_Frame_Title"].caption(), Text(1354));
}

}  // namespace
}  // namespace tutorial::lessons

namespace tutorial::lessons {
namespace {

// With the shell's own menus: the contents menu, once it is in front, hides the lesson menu
// again under the hidden menu's title.
TEST_F(LessonFrameTest, TheShellsContentsMenuHidesTheLessonMenuAgain) {
    // The empty working folder keeps the exercise question away here too.
    MakeLessonsTutorial("");
    DefineShellWindows(*tutorial);
    tutorial->MenuStyle = -1;
    forms::Form& form = AtSummary(2);
    Continue(form);
    EXPECT_TRUE(app.form(window::ContentsMenu).visible());
    EXPECT_FALSE(app.form(window::LessonMenu).visible());
    // EndStep wrote text 101 before it opened the contents menu. Finding text 80 shows that the
    // shell's window changed the title afterwards.
    EXPECT_EQ(app.form(window::LessonMenu).caption(), Text(80));
    // Hidden but still loaded, so the mark set on it is not lost with the window.
    EXPECT_TRUE(app.isLoaded(window::LessonMenu));
    EXPECT_EQ(tutorial->Progress[2], 1);
}

// The counterpart with MenuStyle left alone: the lesson menu itself comes back, with the title
// EndStep gave it and the mark of lesson 4.
TEST_F(LessonFrameTest, TheShellsLessonMenuComesBackTitledAndMarked) {
    MakeLessonsTutorial("");
    DefineShellWindows(*tutorial);
    forms::Form& form = AtSummary(4);
    Continue(form);
    forms::Form& menu = app.form(window::LessonMenu);
    EXPECT_TRUE(menu.visible());
    EXPECT_EQ(menu.caption(), Text(101));
    EXPECT_TRUE(menu["Chk_4_Lsn"].visible());
    // Centred across the screen: half of the width left over is on the left side.
    EXPECT_EQ(menu.left(), (app.screenWidth() - menu.width()) / 2);
}

}  // namespace
}  // namespace tutorial::lessons

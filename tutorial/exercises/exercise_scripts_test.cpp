// The step tables as data, the text notation they are written in, and the one insert.
#include <gtest/gtest.h>

#include "exercises_test_support.h"

namespace tutorial {
namespace {

using testing_support::ExerciseGuideTest;

// An insert such as ShortWorkDir is accepted as an item but gives no id, so four items yield three
// ids, in the order written.
TEST(StepTextTest, NotationReadsIdsJointsAndInserts) {
    std::vector<int> ids;
    EXPECT_TRUE(ParseStepText("/ 15050 // 15055 + ShortWorkDir // 15056", &ids));
    EXPECT_EQ(ids, (std::vector<int>{15050, 15055, 15056}));
    // Without a vector the call only tells whether the text is well formed. A text may also open
    // with an id instead of a slash.
    EXPECT_TRUE(ParseStepText("13000 / ExerFiles(0)"));
}

TEST(StepTextTest, MalformedNotationIsRefused) {
    // In turn: nothing at all, a slash with no item, a joint left open at the end, two ids with no
    // joint, a missing first or middle item, a word that is no insert, id zero, an insert index
    // past the five slots 0 to 4, an unclosed bracket and a doubled plus.
    for (const std::string_view text :
         {"", "/", "/ 100 //", "100 200", "/ // 100", "/ 100 // // 200", "/ abc", "/ 0",
          "/ ExerFiles(5)", "/ ExerFiles(0", "/ 100 + + 200"}) {
        EXPECT_FALSE(ParseStepText(text)) << text;
    }
}

// The step counts of the thirteen scripts, for those the tutorial has.
constexpr int StepCounts[] = {0, 4, 4, 4, 8, 9, 5, 10, 8, 9, 8, 10, 6, 8};

// Walks the gathered list once and checks each table's numbering, notation and text ids, so a slip
// in the data fails here instead of in an open exercise.
TEST(ExerciseScriptsTest, EveryTableIsWholeAndEveryTextExists) {
    const resources::StringTable strings{resources::tutorialStringEntries()};
    ASSERT_EQ(ExerciseScripts().size(), 13u);
    for (const ExerciseScript& script : ExerciseScripts()) {
        SCOPED_TRACE(std::string(script.module));
        EXPECT_EQ(script.module, "EXER" + std::to_string(script.lesson));
        // Compares addresses, not contents: the lookup has to return the element of the one shared
        // array. A lesson number used twice would fail too, since the search stops at the first
        // match.
        EXPECT_EQ(ExerciseScriptOf(script.lesson), &script);
        // StepCounts is indexed by the lesson number itself, hence its unused 0 in front; lesson 4
        // reads 8. The assertion stops the test on a mismatch, as the check for Done below relies
        // on the same count.
        ASSERT_EQ(static_cast<int>(script.steps.size()), StepCounts[script.lesson]);
        int number = 0;
        for (const ExerciseStep& step : script.steps) {
            EXPECT_EQ(step.step, ++number);
            std::vector<int> ids;
            // Picture steps carry no text, and the parser refuses an empty one, so they are passed
            // over and their id list stays empty.
            if (!step.text.empty()) {
                ASSERT_TRUE(ParseStepText(step.text, &ids)) << step.text;
            }
            for (const int id : ids) {
                EXPECT_TRUE(strings.contains(id)) << id;
            }
            // Exercise screens begin with their heading, and only the last says Done.
            const bool done =
                std::any_of(step.after.begin(), step.after.end(),
                            [](const StepAction& a) { return a.word == StepWord::Done; });
            // Holds in both directions: in lesson 1, Done must be absent from steps 1 to 3 and
            // present in step 4.
            EXPECT_EQ(done, number == StepCounts[script.lesson]);
        }
    }
    EXPECT_EQ(ExerciseScriptOf(14), nullptr);
}

TEST(ExerciseScriptsTest, HeadingsAndLastInstructionsAreThoseOfTheLessons) {
    const resources::StringTable strings{resources::tutorialStringEntries()};
    EXPECT_EQ(strings.text(13000), "-- Exercises setup --");
    EXPECT_EQ(strings.text(11000), "Exercise 1 of 4 -- Reviewing menu descriptions");
    EXPECT_EQ(strings.text(14164),
              "11.  Choose the Exercise button to see how the part body should appear.");
    EXPECT_EQ(strings.text(15050),
              "Exercise 1 of 6 -- Choosing a library and placing a part on a schematic page");
    EXPECT_EQ(strings.text(16206), "6.  Choose the Return to Menu button.");
    // The folder's name is joined straight onto this text, so the blank between them has to come
    // from the text itself.
    EXPECT_TRUE(strings.text(15055).ends_with(" "));
}

// Lesson 5's first exercise names the working folder, shortened when it is long.
class WorkFolderInTextTest
    : public ExerciseGuideTest,
      public ::testing::WithParamInterface<std::pair<std::string, std::string>> {
  public:
    // The first of the pair is the working folder handed to the fixture, the second the form
    // expected on screen. GoogleTest sets the parameter before it constructs the fixture, so
    // GetParam() can be read here.
    WorkFolderInTextTest() : ExerciseGuideTest(GetParam().first) {}
};

TEST_P(WorkFolderInTextTest, FollowsTheAddLibraryInstruction) {
    OpenExercises(5);
    for (int step = 0; step < 3; ++step) {
        Press("Next_Step");
    }
    // The counter holds the step that the next press will show: it goes from 0 to 1 and on to 4 in
    // three presses, which leaves step 3 on screen.
    ASSERT_EQ(t->LsnStep[5], 4);
    // A plus joins with nothing between, while a double slash puts an empty line between two
    // texts.
    const std::string expected = Text(15055) + GetParam().second + "\r\n\r\n" + Text(15056);
    EXPECT_NE(TextShown().find(expected), std::string::npos) << TextShown();
    // Steps 1 and 2 turn bold on for the setup screens; step 3 has to turn it off again.
    EXPECT_FALSE(Member("TextBox").font().bold);
}

// The short folder appears unchanged. The long one keeps its drive and last two folders, with
// three dots for what was dropped and no backslash after them.
INSTANTIATE_TEST_SUITE_P(
    Folders, WorkFolderInTextTest,
    ::testing::Values(std::pair<std::string, std::string>{"C:\\WORK", "C:\\WORK"},
                      std::pair<std::string, std::string>{"C:\\PROGRAMS\\NORVANE\\SKEMRA\\TUTORIAL",
                                                          "C:\\...SKEMRA\\TUTORIAL"}));

}  // namespace
}  // namespace tutorial

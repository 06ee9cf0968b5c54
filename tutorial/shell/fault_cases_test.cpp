// Unlucky runs: a damaged progress record, files of the user's under the tutorial's names, what
// a killed run left, copies that do not fit. Each case starts the tutorial, takes one road to
// the end and shows that nothing of the user's is lost: the record's bytes (or their kept copy),
// the user's files, and no work file left behind.
#include <gtest/gtest.h>

#include "shell_test_support.h"

namespace tutorial {
namespace {

using testing_support::ShellTest;

constexpr std::string_view Work = "C:\\WORK\\";

std::string InWork(std::string_view name) {
    return std::string(Work) + std::string(name);
}

// How the run ends.
enum class Road {
    Quit,        // Quit, answered Yes
    Signal,      // SIGTERM, SIGINT or SIGHUP: the end as if the progress question had a Yes
    SessionEnd,  // the desktop session ends: the progress question, when progress changed
};

struct File {
    std::string_view name;
    std::string_view content;
};

struct Box {
    std::string_view textContains;
    int answer = forms::answer::ok;
};

struct FaultCase {
    std::string_view name;
    std::optional<std::string_view> record;            // SKEMRA.LRN before the start; nullopt: none
    std::vector<File> before = {};                     // other files in the working folder
    std::vector<std::string_view> failingCopies = {};  // files that do not fit
    bool finishLesson4 = false;                        // progress made during the run
    bool chooseContentsMenu = false;                   // the home menu changed during the run
    Road road = Road::Quit;
    std::vector<Box> boxes = {};  // after the start: every box up to the end, in order
    std::string_view recordAfter = {};
    std::vector<File> after = {};  // every file of the working folder at the end but the record
};

const std::string_view Zeros = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n";

const FaultCase FaultCases[] = {
    {.name = "DamagedRecordIsKeptBeforeTheQuitReplacesIt",
     .record = "abc,1\r\n",
     .boxes = {{"Do you want to quit", forms::answer::yes},
               {"C:\\WORK\\SKEMRA1.LRN before your progress is saved", forms::answer::yes}},
     .recordAfter = Zeros,
     .after = {{"SKEMRA1.LRN", "abc,1\r\n"}}},
    {.name = "DamagedRecordStaysWhenTheSaveIsRefused",
     .record = "\xEF\xBB\xBF"
               "3,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n",
     .boxes = {{"Do you want to quit", forms::answer::yes},
               {"couldn't be read whole", forms::answer::no}},
     .recordAfter = "\xEF\xBB\xBF"
                    "3,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n"},
    {.name = "ValuesBeforeTheDamageAreSavedAndTheWholeRecordKeptOnASignal",
     .record = "1,abc,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n",
     .finishLesson4 = true,
     .road = Road::Signal,
     .recordAfter = "1,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0\r\n",
     .after = {{"SKEMRA1.LRN", "1,abc,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n"}}},
    {.name = "ASignalWithoutProgressLeavesADamagedRecordAsItIs",
     .record = "3;1;0;0;0;0;0;0;0;0;0;0;0;0;0;0\r\n",
     .road = Road::Signal,
     .recordAfter = "3;1;0;0;0;0;0;0;0;0;0;0;0;0;0;0\r\n"},
    {.name = "ASignalSavesChangedProgressWithoutAQuestion",
     .record = "3,1,0,0,0,0,0,0,0,0,0,0,0,0,0,-1\r\n",
     .finishLesson4 = true,
     .road = Road::Signal,
     .recordAfter = "3,1,0,1,0,0,0,0,0,0,0,0,0,0,0,-1\r\n"},
    {.name = "TheSessionEndsWithADamagedRecordKeptBesideAnEarlierKeptOne",
     .record = "1,2\r\n",
     .before = {{"SKEMRA1.LRN", "kept last week"}},
     .road = Road::SessionEnd,
     .boxes = {{"C:\\WORK\\SKEMRA2.LRN before", forms::answer::yes}},
     .recordAfter = "1,2,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n",
     .after = {{"SKEMRA1.LRN", "kept last week"}, {"SKEMRA2.LRN", "1,2\r\n"}}},
    {.name = "TheUsersFilesUnderWorkingNamesAreNeitherReplacedNorDeleted",
     .record = "",
     .before = {{"practice.dsn", "my practice"},
                {"Hierarch.DSN", "my hierarchy"},
                {"DCLOCK.BOM", "my bill of materials"},
                {"NEWPART.KLB", "my part"},
                {"VKT.BAK", "my backup"},
                {"MYBOARD.KPJ", "my project"}},
     .boxes = {{"PRACTICE.DSN\r\nHIERARCH.DSN\r\n\r\n", forms::answer::ok},
               {"Do you want to quit", forms::answer::yes}},
     .recordAfter = Zeros,
     .after = {{"DCLOCK.BOM", "my bill of materials"},
               {"Hierarch.DSN", "my hierarchy"},
               {"MYBOARD.KPJ", "my project"},
               {"NEWPART.KLB", "my part"},
               {"practice.dsn", "my practice"},
               {"VKT.BAK", "my backup"}}},
    {.name = "WhatAKilledRunLeftIsCleanedUpAndItsUsersFilesSpared",
     .record = "",
     .before = {{"LESSONAR.OWN",
                 "Learning Skemra leaves these files of yours in this folder as they are:\r\n"
                 "MYBOARD.KPJ\r\n"},
                {"MYBOARD.KPJ", "my project"},
                {"HIERARCH.DSN", "changed by the killed run's exercise"},
                {"DCLOCK.XRF", "made by the editor"},
                {"TUTOR.KPJ", "made by the editor"}},
     .road = Road::Signal,
     .recordAfter = "",
     .after = {{"MYBOARD.KPJ", "my project"}}},
    {.name = "CopiesThatDoNotFitAreReportedOnceAndLeaveNothing",
     .record = "",
     .failingCopies = {"DCLOCK.DSN", "BENCH.XLS"},
     .finishLesson4 = true,
     .boxes = {{"couldn't be copied into C:\\WORK. The disk may be full", forms::answer::ok},
               {"Do you want to quit", forms::answer::yes},
               {"Do you want to save", forms::answer::yes}},
     .recordAfter = "0,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0\r\n"},
    {.name = "ADamagedRecordStaysInItsPlaceWhenTheSaveDoesNotFit",
     .record = "1,abc,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n",
     .failingCopies = {"SKEMRA.LR~"},  // the new record
     .finishLesson4 = true,
     .road = Road::Signal,
     .recordAfter = "1,abc,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n"},
    {.name = "TheHomeMenusChoiceIsSavedOnASignal",
     .record = Zeros,
     .chooseContentsMenu = true,
     .road = Road::Signal,
     .recordAfter = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,-1\r\n"},
};

class FaultCaseTest : public ShellTest, public testing::WithParamInterface<FaultCase> {
  protected:
    // The files of the working folder but the progress record, with their content.
    std::vector<std::pair<std::string, std::string>> WorkFolder() {
        std::vector<std::pair<std::string, std::string>> found;
        for (const std::string& name : files.list(InWork("*"))) {
            if (name != "SKEMRA.LRN") {
                found.emplace_back(name, files.content(InWork(name)));
            }
        }
        return found;
    }
};

TEST_P(FaultCaseTest, NothingOfTheUsersIsLost) {
    const FaultCase& fault = GetParam();
    files.addFolder("C:\\WORK");
    if (fault.record) {
        files.addFile(InWork("SKEMRA.LRN"), *fault.record);
    }
    for (const File& file : fault.before) {
        files.addFile(InWork(file.name), file.content);
    }
    for (std::string_view name : fault.failingCopies) {
        files.setFailingWrites(InWork(name), true);
    }
    StartEditorByHand();
    Tutorial& t = MakeTutorial("-i C:\\WORK");
    for (const Box& box : fault.boxes) {
        dialogs().expectAnswer(std::string(box.textContains), box.answer);
    }
    RunMain();
    ASSERT_FALSE(app.ended());
    if (fault.finishLesson4) {
        t.Progress[4] |= 1;
    }
    if (fault.chooseContentsMenu) {
        t.MenuStyle = -1;
    }
    // A menu coming up copies again: a copy that did not fit is not reported twice.
    Run([&] { CopyExerciseFiles(t); });

    switch (fault.road) {
        case Road::Quit:
            Run([&] { QuitTutorial(t); });
            break;
        case Road::Signal:
            app.interject([&] { EndOnRequest(t, false); });
            break;
        case Road::SessionEnd:
            app.endSession();
            break;
    }
    EXPECT_TRUE(app.ended());
    EXPECT_EQ(dialogs().pending(), 0u) << "a box that should have come did not";
    EXPECT_EQ(dialogs().shown().size(), fault.boxes.size());
    EXPECT_EQ(files.content(InWork("SKEMRA.LRN")), fault.recordAfter);
    std::vector<std::pair<std::string, std::string>> expected;
    for (const File& file : fault.after) {
        expected.emplace_back(file.name, file.content);
    }
    EXPECT_EQ(WorkFolder(), expected);
}

INSTANTIATE_TEST_SUITE_P(Runs, FaultCaseTest, testing::ValuesIn(FaultCases),
                         [](const testing::TestParamInfo<FaultCase>& info) {
                             return std::string(info.param.name);
                         });

// A signal while a box is open (here the quit question): the end is taken at once, as if
// the progress question had a Yes, and the handler that showed the box goes no further.
TEST_F(ShellTest, ASignalWhileABoxIsOpenEndsTheProgramOnce) {
    files.addFolder("C:\\WORK");
    files.addFile(InWork("SKEMRA.LRN"), "1,2\r\n");
    StartEditorByHand();
    Tutorial& t = MakeTutorial("-i C:\\WORK");
    RunMain();
    t.Progress[4] = 1;
    int roads = 0;
    dialogs().expect(
        {.textContains = "Do you want to quit", .answer = forms::answer::no, .whileOpen = [&] {
             app.interject([&] { roads += EndOnRequest(t, false) ? 0 : 1; });
             // A second signal meanwhile finds the program on its way out.
             app.interject([&] { EXPECT_TRUE(EndOnRequest(t, false)); });
         }});
    bool after = false;
    Run([&] {
        QuitTutorial(t);
        after = true;
    });
    EXPECT_TRUE(app.ended());
    EXPECT_FALSE(after);
    EXPECT_EQ(roads, 0);
    EXPECT_EQ(files.content(InWork("SKEMRA.LRN")), "1,2,0,1,0,0,0,0,0,0,0,0,0,0,0,0\r\n");
    EXPECT_EQ(files.content(InWork("SKEMRA1.LRN")), "1,2\r\n");
    EXPECT_FALSE(Exists(InWork("HIERARCH.DSN")));
    EXPECT_FALSE(Exists(InWork(UsersFilesRecordName)));
}

// The session's end asks; a signal while its question is open ends the program as a Yes.
TEST_F(ShellTest, ASignalWhileTheSessionQuestionIsOpenTakesOverAsAYes) {
    files.addFolder("C:\\WORK");
    StartEditorByHand();
    Tutorial& t = MakeTutorial("-i C:\\WORK");
    RunMain();
    t.Progress[7] = 1;
    dialogs().expect({.textContains = Text(67), .answer = forms::answer::cancel, .whileOpen = [&] {
                          app.interject([&] { EndOnRequest(t, false); });
                      }});
    bool refused = false;
    app.interject([&] { refused = !EndOnRequest(t, true); });
    EXPECT_TRUE(app.ended());
    EXPECT_FALSE(refused);
    EXPECT_EQ(files.content(InWork("SKEMRA.LRN")), "0,0,0,0,0,0,1,0,0,0,0,0,0,0,0,0\r\n");
    EXPECT_FALSE(Exists(InWork("HIERARCH.DSN")));
}

// The session's end refused with Cancel: everything stays, and a later signal still ends it.
TEST_F(ShellTest, ARefusedSessionEndLeavesTheRoadOpenForALaterSignal) {
    files.addFolder("C:\\WORK");
    StartEditorByHand();
    Tutorial& t = MakeTutorial("-i C:\\WORK");
    RunMain();
    t.Progress[7] = 1;
    dialogs().expectAnswer(Text(67), forms::answer::cancel);
    bool refused = false;
    app.interject([&] { refused = !EndOnRequest(t, true); });
    EXPECT_TRUE(refused);
    EXPECT_FALSE(app.ended());
    EXPECT_TRUE(Exists(InWork("HIERARCH.DSN")));
    EXPECT_EQ(files.content(InWork("SKEMRA.LRN")), "");
    app.interject([&] { EndOnRequest(t, false); });
    EXPECT_TRUE(app.ended());
    EXPECT_EQ(files.content(InWork("SKEMRA.LRN")), "0,0,0,0,0,0,1,0,0,0,0,0,0,0,0,0\r\n");
    EXPECT_FALSE(Exists(InWork("HIERARCH.DSN")));
}

// A signal during the start-up's first question, before the working folder is used: the
// program ends and writes nothing there.
TEST_F(ShellTest, ASignalAtTheFirstStartUpQuestionWritesNothing) {
    files.addFolder("C:\\WORK");
    files.addFile(InWork("PRACTICE.DSN"), "mine");
    Tutorial& t = MakeTutorial("-i C:\\WORK", std::string(testing_support::TutorialDir), 144);
    dialogs().expect({.textContains = Text(81), .answer = forms::answer::ok, .whileOpen = [&] {
                          app.interject([&] { EndOnRequest(t, false); });
                      }});
    RunMain();
    EXPECT_TRUE(app.ended());
    EXPECT_EQ(files.list(InWork("*")), (std::vector<std::string>{"PRACTICE.DSN"}));
}

// An exercise that would open a file of the user's says so and goes back to the home menu,
// as for a missing design; the file is not touched.
TEST_F(ShellTest, AnExerciseDoesNotOpenAFileOfTheUsers) {
    files.addFile(InWork("HIERARCH.DSN"), "my hierarchy");
    desktop::StandInEditor& running = StartEditorByHand();
    Tutorial& t = MakeTutorial("-i C:\\WORK");
    dialogs().expectAnswer("HIERARCH.DSN", forms::answer::ok);
    RunMain();
    Run([&] { app.show(window::Exercises); });
    t.CurLesson = 3;
    t.ExerFiles[0] = "HIERARCH.DSN";
    dialogs().expect({.textContains = "C:\\WORK\\HIERARCH.DSN\r\n\r\n" + Text(522)});
    bool open = true;
    Run([&] { open = OpenExerciseDesign(t); });
    EXPECT_FALSE(open);
    EXPECT_FALSE(app.isLoaded(window::Exercises));
    EXPECT_TRUE(app.loadedForm(window::LessonMenu)->visible());
    EXPECT_TRUE(running.openDesigns().empty());
    EXPECT_EQ(files.content(InWork("HIERARCH.DSN")), "my hierarchy");
}

}  // namespace
}  // namespace tutorial

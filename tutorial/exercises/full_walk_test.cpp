// The whole tutorial in one run, as a person walks it: the start, every lesson and its
// exercises from the lesson menu, and quitting, without one text missing from the string table.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "exercises.h"
#include "lessons.h"
#include "tutorial_windows.h"
#include "viewer.h"

namespace tutorial {
namespace {

constexpr std::string_view TutorialDir = "C:\\SKEMRA\\TUTORIAL";

class FullWalkTest : public ::testing::Test {
  protected:
    FullWalkTest() {
        files.addFolder(TutorialDir);
        files.addFile("C:\\SKEMRA\\SKEMRA.EXE", "editor");
        files.addFile("C:\\SKEMRA\\QUILLOX.DLL", "option");  // lesson 13 has its exercises
        for (const ExerciseFile& file : ExerciseFileTable) {
            files.addFile(std::string(TutorialDir) + "\\" + std::string(file.source),
                          "shipped " + std::string(file.working));
        }
        app.setEventPump([this] { windows.deliverPendingKeys(); });
        // A person started the editor before the tutorial.
        editor = std::make_unique<desktop::StandInEditor>(windows, files, "C:\\SKEMRA");
        t = std::make_unique<Tutorial>(
            app, desk, formWindows, strings,
            ProgramStart{.appPath = std::string(TutorialDir), .commandLine = {}});
        // The program's windows and lesson scripts, in the program's order.
        DefineTutorialWindows(*t);
    }

    void TearDown() override {
        EXPECT_TRUE(strings.absentIds().empty())
            << "absent text " << (strings.absentIds().empty() ? 0 : *strings.absentIds().begin());
    }

    std::string Text(int id) const { return std::string(strings.text(id)); }
    forms::Form& Menu() { return app.form(window::LessonMenu); }

    // From the lesson menu through every screen of lesson n, slide shows played to their end;
    // the end step offers the exercises, and Yes opens them.
    void PlayLesson(int lesson) {
        app.testDialogs().expect({.textContains = Text(27), .answer = forms::answer::yes});
        Menu().clickOn(Menu()["Menu_btn" + std::to_string(lesson)]);
        const std::string name = window::Lesson(lesson);
        ASSERT_TRUE(app.isLoaded(name));
        for (int press = 0; press < 100 && app.isLoaded(name); ++press) {
            forms::Form& form = app.form(name);
            if (!form["Fwd_1"].enabled()) {
                app.testClock().advance(LongestSlideShowMs);
            }
            ASSERT_TRUE(form["Fwd_1"].enabled()) << "screen " << t->ScrnNo;
            form.clickOn(form["Fwd_1"]);
        }
        ASSERT_FALSE(app.isLoaded(name));
        EXPECT_EQ(t->Progress[static_cast<std::size_t>(lesson)] & 1, 1);
        EXPECT_TRUE(Menu()["Chk_" + std::to_string(lesson) + "_Lsn"].visible());
    }

    // Every step of the open exercises of lesson n, then back to the menu.
    void DoExercises(int lesson) {
        ASSERT_TRUE(app.isLoaded(window::Exercises));
        forms::Form& steps = app.form(window::Exercises);
        EXPECT_TRUE(steps.visible());
        for (int press = 0; press < 30 && steps["Next_Step"].enabled(); ++press) {
            steps.clickOn(steps["Next_Step"]);
            ASSERT_TRUE(app.isLoaded(window::Exercises)) << "step " << press + 1;
        }
        EXPECT_EQ(t->ExerDone, 1);
        steps.clickOn(steps["Return_Tut"]);
        ASSERT_FALSE(app.isLoaded(window::Exercises));
        ASSERT_TRUE(Menu().visible());
        EXPECT_TRUE(editor->openDesigns().empty()) << editor->openDesigns().front();
        EXPECT_TRUE(Menu()["Chk_" + std::to_string(lesson) + "_Exr"].visible());
        EXPECT_EQ(t->Progress[static_cast<std::size_t>(lesson)], 3);
    }

    static constexpr int LongestSlideShowMs = 20000;

    desktop::TestFileSystem files{
        desktop::DriveTable(std::map<char, std::string>{{'C', "/host/c"}})};
    desktop::Settings settings{};
    desktop::InProcessWindowTable windows;
    desktop::TestProgramStarter programs{files};
    forms::App app;
    desktop::HelpEngine help{app, files};
    desktop::Display display{windows, 96};
    desktop::Desktop desk{settings, windows, files, programs, display, help};
    desktop::FormWindows formWindows{app, windows};
    resources::StringTable strings{resources::tutorialStringEntries()};
    std::unique_ptr<desktop::StandInEditor> editor;
    std::unique_ptr<Tutorial> t;
};

TEST_F(FullWalkTest, EveryLessonAndItsExercisesFromTheStartToQuitting) {
    app.run([this] { Main(*t); });
    ASSERT_FALSE(app.ended());
    EXPECT_EQ(t->WorkDir, TutorialDir);
    EXPECT_EQ(t->HasCpd, -1);
    forms::Form& startUp = app.form(window::StartUp);
    ASSERT_TRUE(startUp.visible());
    startUp.clickOn(startUp["Continue"]);
    ASSERT_TRUE(Menu().visible());

    for (int lesson = 1; lesson <= 13; ++lesson) {
        SCOPED_TRACE("lesson " + std::to_string(lesson));
        PlayLesson(lesson);
        if (HasFatalFailure()) {
            return;
        }
        DoExercises(lesson);
        if (HasFatalFailure()) {
            return;
        }
    }

    app.testDialogs().expect({.textContains = Text(64), .answer = forms::answer::yes});
    app.testDialogs().expect({.textContains = Text(67), .answer = forms::answer::yes});
    Menu().clickOn(Menu()["Quit_Sel"]);
    EXPECT_TRUE(app.ended());
    // Only the thirteen questions that lead to the exercises and the two of quitting.
    EXPECT_EQ(app.testDialogs().shown().size(), 15u);
    EXPECT_EQ(files.content("C:\\SKEMRA\\TUTORIAL\\SKEMRA.LRN"),
              "3,3,3,3,3,3,3,3,3,3,3,3,3,0,0,0\r\n");
    // The work files are gone; the tutorial's own sources stay.
    EXPECT_FALSE(files.exists("C:\\SKEMRA\\TUTORIAL\\HIERARCH.DSN"));
    EXPECT_TRUE(files.exists("C:\\SKEMRA\\TUTORIAL\\SOURCE4.DS$"));
}

}  // namespace
}  // namespace tutorial

#pragma once
// The exercise guide on the test desktop: the forms run time with scripted message boxes, the
// in-process window table with the stand-in editor model, the test file system with the
// tutorial's folder and a working folder holding the exercise files.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "exercises.h"

namespace tutorial::testing_support {

inline constexpr std::string_view TutorialDir = "C:\\SKEMRA\\TUTORIAL";

inline std::vector<forms::KeyStroke> Keys(std::string_view braceText) {
    return forms::parseKeys(braceText).strokes;
}

// The keys that the exercise steps send the editor: its Preferences dialog, its Open dialog
// pointed at the working folder, and opening a file from there.
inline constexpr std::string_view Preferences = "{ESC 6}%(O)P{Right}";
inline constexpr std::string_view DialogToWork = "{ESC 6}%(F)ODC:\\WORK\\______.___{Enter}{ESC}";
inline std::string Opening(std::string_view name) {
    return std::string(DialogToWork) + "%(F)OD" + std::string(name) + "{Enter}";
}

class ExerciseGuideTest : public ::testing::Test {
  public:
    explicit ExerciseGuideTest(std::string workDir = "C:\\WORK") {
        files.addFolder(TutorialDir);
        files.addFolder(workDir);
        for (const ExerciseFile& file : ExerciseFileTable) {
            files.addFile(std::string(TutorialDir) + "\\" + std::string(file.source),
                          "shipped " + std::string(file.working));
        }
        // The message loop also lets the editor take the keys sent without waiting.
        app.setEventPump([this] { windows.deliverPendingKeys(); });
        editor = std::make_unique<desktop::StandInEditor>(windows, files, "C:\\SKEMRA");
        t = std::make_unique<Tutorial>(
            app, desk, formWindows, strings,
            ProgramStart{.appPath = std::string(TutorialDir), .commandLine = {}});
        DefineExerciseWindow(*t);
        DefineStandInWindows(*t);
        t->CrLf = "\r\n";
        t->CrLf2 = "\r\n\r\n";
        t->WorkDir = std::move(workDir);
        t->SrcDir = std::string(TutorialDir);
        t->StartUpOver = true;
        Run([this] {
            CopyExerciseFiles(*t);
            // The lesson menu stays loaded, hidden, while the exercises run.
            app.load(window::LessonMenu);
        });
    }

    void TearDown() override {
        EXPECT_TRUE(strings.absentIds().empty())
            << "absent text " << (strings.absentIds().empty() ? 0 : *strings.absentIds().begin());
    }

    // Opens the exercises of `lesson` as a lesson's end step does.
    void OpenExercises(int lesson, int counter = 1) {
        t->CurLesson = static_cast<std::int16_t>(lesson);
        t->LsnStep[static_cast<std::size_t>(lesson)] = static_cast<std::int16_t>(counter);
        Run([this] { app.show(window::Exercises); });
        editor->clearReceivedKeys();
    }

    void Run(const std::function<void()>& work) { app.run(work); }

    forms::Form& Steps() { return app.form(window::Exercises); }
    forms::Control& Member(std::string_view name) { return Steps()[name]; }
    bool StepsOpen() const { return app.isLoaded(window::Exercises); }
    void Press(std::string_view button) { Steps().clickOn(Member(button)); }
    std::string TextShown() { return Member("TextBox").text(); }
    std::string Text(int id) const { return std::string(strings.text(id)); }
    forms::TestDialogs& dialogs() { return app.testDialogs(); }
    desktop::Handle EditorMain() const { return editor->mainWindow(); }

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

}  // namespace tutorial::testing_support

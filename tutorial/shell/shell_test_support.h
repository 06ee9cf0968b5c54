#pragma once
// A tutorial on the test desktop: the forms run time with its scripted message boxes, the
// in-process window table, the test file system, a recording program starter and, when a test
// asks for it, the stand-in editor model. Drive C is the host folder /host/c, drive D /host/d.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "shell.h"

namespace tutorial::testing_support {

inline constexpr std::string_view TutorialDir = "C:\\SKEMRA\\TUTORIAL";

// The strokes of a brace-notation text, to compare with what a window received.
inline std::vector<forms::KeyStroke> Keys(std::string_view braceText) {
    return forms::parseKeys(braceText).strokes;
}

class ShellTest : public ::testing::Test {
  public:
    ShellTest() {
        files.addDrive('D');
        files.addFolder(TutorialDir);
        files.addFile("C:\\SKEMRA\\SKEMRA.EXE", "editor");
        for (const ExerciseFile& file : ExerciseFileTable) {
            files.addFile(std::string(TutorialDir) + "\\" + std::string(file.source),
                          "shipped " + std::string(file.working));
        }
        programs.setOnStart([this](const desktop::StartedProgram& started) {
            editor =
                std::make_unique<desktop::StandInEditor>(windows, files, started.workingFolder);
            return 42;
        });
    }

    // Every text that a routine asked for is in the string table.
    void TearDown() override {
        EXPECT_TRUE(strings.absentIds().empty())
            << "absent text " << (strings.absentIds().empty() ? 0 : *strings.absentIds().begin());
    }

    // The tutorial, as started from `appPath` with `commandLine`.
    Tutorial& MakeTutorial(std::string commandLine = {},
                           std::string appPath = std::string(TutorialDir), int dpi = 96) {
        display = std::make_unique<desktop::Display>(windows, dpi);
        desk = std::make_unique<desktop::Desktop>(
            desktop::Desktop{settings, windows, files, programs, *display, help});
        tutorial = std::make_unique<Tutorial>(
            app, *desk, formWindows, strings,
            ProgramStart{.appPath = std::move(appPath), .commandLine = std::move(commandLine)});
        DefineStandInWindows(*tutorial);
        tutorial->CrLf = "\r\n";
        tutorial->CrLf2 = "\r\n\r\n";
        return *tutorial;
    }

    // A tutorial past its start-up with `workDir` as its working folder.
    Tutorial& MakeStartedTutorial(std::string workDir = "C:\\WORK") {
        files.addFolder(workDir);
        Tutorial& t = MakeTutorial();
        t.WorkDir = std::move(workDir);
        t.SrcDir = std::string(TutorialDir);
        t.StartUpOver = true;
        return t;
    }

    void RunMain() {
        app.run([this] { Main(*tutorial); });
    }
    // Runs `work` as one event, as a window's handler would.
    void Run(const std::function<void()>& work) { app.run(work); }

    // The running editor, started by a person before the tutorial.
    desktop::StandInEditor& StartEditorByHand(std::string_view folder = "C:\\SKEMRA") {
        editor = std::make_unique<desktop::StandInEditor>(windows, files, folder);
        return *editor;
    }

    forms::TestDialogs& dialogs() { return app.testDialogs(); }
    std::string Text(int id) const { return std::string(strings.text(id)); }

    bool Exists(std::string_view path) const { return files.exists(path); }

    desktop::Settings settings{{{"LESSONAR_WINDOWS_DIR", "/host/c/WINDOWS"}}};
    desktop::TestFileSystem files{
        desktop::DriveTable(std::map<char, std::string>{{'C', "/host/c"}, {'D', "/host/d"}})};
    desktop::InProcessWindowTable windows;
    desktop::TestProgramStarter programs{files};
    forms::App app;
    desktop::HelpEngine help{app, files};
    std::unique_ptr<desktop::Display> display;
    std::unique_ptr<desktop::Desktop> desk;
    desktop::FormWindows formWindows{app, windows};
    resources::StringTable strings{resources::tutorialStringEntries()};
    std::unique_ptr<desktop::StandInEditor> editor;
    std::unique_ptr<Tutorial> tutorial;
};

}  // namespace tutorial::testing_support

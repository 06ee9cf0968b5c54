// The tutorial and the stand-in editor as separate processes on one shared desktop: the
// tutorial's own routines start the editor, find it, walk its windows and drive it by keys.
#include <signal.h>

#include <gtest/gtest.h>
#include <filesystem>

#include "shared_test_support.h"
#include "shell.h"
#include "string_table.h"

namespace {

using desktop::testing::eventually;
using desktop::testing::TempFolder;
using desktop::testing::TestDesktop;
namespace fs = std::filesystem;

class StandInProcessTest : public ::testing::Test {
  protected:
    StandInProcessTest() {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        fs::create_directories(root / "SKEMRA/TUTORIAL");
        fs::create_directories(root / "WORK");
        fs::create_symlink(STANDIN_PROGRAM, root / "SKEMRA/SKEMRA.EXE");
        root.write("WORK/HIERARCH.DSN", "design\n");
        root.write("WORK/DCLOCK.DSN", "design\n");
        t.WorkDir = dos(root / "WORK");
        t.SrcDir = t.start.appPath;
        t.StartUpOver = true;
        t.CrLf = "\r\n";
        t.CrLf2 = "\r\n\r\n";
        tutorial::DefineStandInWindows(t);
    }
    ~StandInProcessTest() override {
        if (t.ExecResult >= desktop::startedFirst) {
            kill(t.ExecResult, SIGKILL);  // the starter's own thread reaps it
        }
    }

    std::string dos(const std::string& host) const { return files.dosPath(host).value(); }
    void Run(const std::function<void()>& work) { app.run(work); }
    desktop::Handle editorFrame() const {
        return windows->findWindow(tutorial::EditorFrameClass, std::nullopt);
    }
    // Starts the editor as the tutorial does and waits for its window, which the start itself
    // does not wait for.
    void StartTheEditor() {
        Run([&] { tutorial::StartEditor(t); });
        ASSERT_GE(t.ExecResult, desktop::startedFirst);
        ASSERT_TRUE(eventually([&] { return editorFrame() != 0; }));
        // The editor makes its child windows one by one; it is up once the document area
        // has come first among them.
        ASSERT_TRUE(eventually([&] {
            return windows->getClassName(windows->getWindow(
                       editorFrame(), desktop::WindowRelation::Child)) == "MDIClient";
        }));
    }
    // Returns once the editor has acted on every key sent so far: a person gives it that time
    // between two steps of an exercise.
    void Settle() { ASSERT_TRUE(desktop::sendKeys(*windows, "", desktop::KeyWait::Wait)); }
    desktop::Handle documentNamed(std::string_view title) const {
        desktop::Handle area = windows->getWindow(editorFrame(), desktop::WindowRelation::Child);
        for (desktop::Handle w = windows->getWindow(area, desktop::WindowRelation::Child); w != 0;
             w = windows->getWindow(w, desktop::WindowRelation::Next)) {
            if (desktop::equalsIgnoringCase(windows->getWindowText(w), title)) {
                return w;
            }
        }
        return 0;
    }

    TestDesktop desktop;
    TempFolder root;
    std::unique_ptr<desktop::SharedWindowTable> windows = desktop.join();
    desktop::HostFileSystem files;
    desktop::HostProgramStarter programs{files};
    forms::App app;
    desktop::HelpEngine help{app, files};
    desktop::Display display{*windows, 96};
    desktop::Desktop desk{desktop.settings(), *windows, files, programs, display, help};
    desktop::FormWindows formWindows{app, *windows};
    resources::StringTable strings{resources::tutorialStringEntries()};
    tutorial::Tutorial t{app,
                         desk,
                         formWindows,
                         strings,
                         {.appPath = dos(root / "SKEMRA/TUTORIAL"), .commandLine = {}}};
};

TEST_F(StandInProcessTest, StartEditorStartsTheProgramAndFindsItsWindow) {
    StartTheEditor();
    const desktop::Handle frame = editorFrame();
    EXPECT_EQ(windows->getWindowText(frame), "Norvane Skemra");
    EXPECT_EQ(windows->programName(windows->windowProcess(frame)), "SKEMRA");
    EXPECT_NE(windows->windowProcess(frame), formWindows.process());
    EXPECT_EQ(windows->getClassName(windows->getWindow(frame, desktop::WindowRelation::Child)),
              "MDIClient");
    // A second start finds the running editor and starts nothing.
    const std::int32_t started = t.ExecResult;
    Run([&] { tutorial::StartEditor(t); });
    EXPECT_EQ(t.ExecResult, started);
    EXPECT_TRUE(eventually([&] { return windows->programsNamed("SKEMRA").size() == 1; }));
    EXPECT_EQ(tutorial::FindEditor(t), frame);
}

TEST_F(StandInProcessTest, ExerciseDesignsOpenAndCloseInTheEditorProcess) {
    StartTheEditor();
    Run([&] { app.show(tutorial::window::Exercises); });
    t.CurLesson = 3;
    t.ExerFiles = {"HIERARCH.DSN", "No_File", "No_File", "No_File", "No_File"};
    bool open = false;
    Run([&] { open = tutorial::OpenExerciseDesign(t); });
    ASSERT_TRUE(open);
    // The design is opened by keys sent without waiting: it comes a moment later.
    ASSERT_TRUE(eventually([&] { return documentNamed("HIERARCH") != 0; }));
    Settle();

    t.ExerFiles[0] = "DCLOCK.DSN";
    Run([&] { tutorial::OpenExerciseDesign(t); });
    ASSERT_TRUE(eventually([&] { return documentNamed("DCLOCK") != 0; }));
    Settle();

    t.ExerFiles[0] = "HIERARCH.DSN";
    Run([&] { tutorial::CloseExerciseDesigns(t); });
    // Closing waits for the keys: the window is gone when the routine returns.
    EXPECT_EQ(documentNamed("HIERARCH"), 0u);
    EXPECT_NE(documentNamed("DCLOCK"), 0u);
}

TEST_F(StandInProcessTest, TheProbeSeesTheEditorsOpenDialogAcrossProcesses) {
    StartTheEditor();
    tutorial::EditorProbe probe;
    Run([&] { probe = tutorial::ProbeEditorWindows(t); });
    EXPECT_NE(probe.kind, tutorial::EditorProbe::DialogButton);

    Run([&] { tutorial::FindEditor(t); });
    ASSERT_TRUE(desktop::sendKeys(*windows, "%(F)OD", desktop::KeyWait::Wait));
    Run([&] { probe = tutorial::ProbeEditorWindows(t); });
    ASSERT_EQ(probe.kind, tutorial::EditorProbe::DialogButton);
    EXPECT_EQ(windows->getClassName(probe.button), "Button");
    EXPECT_EQ(windows->getForegroundWindow(), editorFrame()) << "the window that holds it";
    EXPECT_EQ(windows->windowProcess(probe.button), windows->windowProcess(editorFrame()));

    // The button has the keys now: C cancels the dialog.
    ASSERT_TRUE(desktop::sendKeys(*windows, "C", desktop::KeyWait::Wait));
    Run([&] { probe = tutorial::ProbeEditorWindows(t); });
    EXPECT_NE(probe.kind, tutorial::EditorProbe::DialogButton);
}

TEST_F(StandInProcessTest, TheEditorsOnlineHelpIsFoundByItsTitle) {
    StartTheEditor();
    Run([&] { tutorial::FindEditor(t); });
    ASSERT_TRUE(desktop::sendKeys(*windows, "{F1}", desktop::KeyWait::Wait));
    const desktop::Handle help = windows->findWindow(std::nullopt, strings.text(60));
    ASSERT_NE(help, 0u);
    t.CurLesson = 1;
    t.LsnStep[1] = 5;
    windows->setForegroundWindow(formWindows.windowOf(tutorial::window::Exercises));
    Run([&] { tutorial::ShowEditor(t); });
    EXPECT_EQ(windows->getForegroundWindow(), help);
}

TEST_F(StandInProcessTest, ThePreferencesOpenWhileTheRoutineWaits) {
    StartTheEditor();
    Run([&] { tutorial::OpenEditorPrefs(t); });
    const desktop::Handle preferences = windows->findWindow(std::nullopt, "Preferences");
    ASSERT_NE(preferences, 0u) << "open when the routine returns";
    EXPECT_EQ(windows->getWindow(preferences, desktop::WindowRelation::Owner), editorFrame());
    EXPECT_EQ(windows->getForegroundWindow(), preferences);
}

TEST_F(StandInProcessTest, TheEditorThatEndsTakesItsWindowsAlong) {
    StartTheEditor();
    kill(t.ExecResult, SIGKILL);
    EXPECT_TRUE(eventually([&] { return editorFrame() == 0; }));
    EXPECT_TRUE(windows->programsNamed("SKEMRA").empty());
}

}  // namespace

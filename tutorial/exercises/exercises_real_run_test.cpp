// The exercises as the program runs them: the tutorial on the Qt view (off screen) joined to a
// shared desktop of the test's own, with the staged editor folder copied beside it, so that the
// lesson's end step starts the real stand-in editor program and the exercise steps drive it
// across processes. The message boxes are answered by the forms layer's scripted dialogs.
#include <signal.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "exercises.h"
#include "lessons.h"
#include "qtview.h"
#include "shared_test_support.h"
#include "string_table.h"
#include "tutorial_windows.h"
#include "viewer.h"

namespace tutorial {
namespace {

using desktop::testing::eventually;
using desktop::testing::TempFolder;
using desktop::testing::TestDesktop;
namespace fs = std::filesystem;

constexpr int Lesson = 3;  // its exercises open HIERARCH.DSN in the editor

// The staged editor folder (the stand-in editor and the tutorial folder with its exercise
// sources), without the tutorial program itself: the test is the tutorial.
void CopyStagedEditorFolder(const fs::path& to) {
    const fs::path from = LESSONAR_STAGE_EDITOR_DIR;
    fs::create_directories(to / "TUTORIAL");
    fs::copy_file(from / "SKEMRA.EXE", to / "SKEMRA.EXE");
    for (const fs::directory_entry& entry : fs::directory_iterator(from / "TUTORIAL")) {
        if (entry.is_regular_file() && entry.path().filename() != "lessonar") {
            fs::copy_file(entry.path(), to / "TUTORIAL" / entry.path().filename());
        }
    }
}

class ExercisesRealRunTest : public ::testing::Test {
  protected:
    ExercisesRealRunTest() {
        app.setDialogs(app.testDialogs());  // the view put its own boxes in
        CopyStagedEditorFolder(root / "SKEMRA");
        fs::create_directories(root / "WORK");
        // As the program wires itself: the desktop's events delivered from the view's loop.
        view.watch(windows->eventDescriptor(),
                   [this] { app.run([this] { windows->deliverPendingKeys(); }); });
        DefineTutorialWindows(t);
        // Where the start-up leaves a user who has chosen a working folder.
        t.CrLf = "\r\n";
        t.CrLf2 = "\r\n\r\n";
        t.WorkDir = dos(root / "WORK");
        t.SrcDir = t.start.appPath;
        t.StartUpOver = true;
        Run([this] {
            CopyExerciseFiles(t);
            app.load(window::LessonMenu);
        });
    }
    ~ExercisesRealRunTest() override {
        if (t.ExecResult >= desktop::startedFirst) {
            kill(t.ExecResult, SIGKILL);  // the starter's own thread reaps it
        }
    }

    std::string dos(const fs::path& host) const { return files.dosPath(host.string()).value(); }
    void Run(const std::function<void()>& work) { app.run(work); }
    forms::Form& Steps() { return app.form(window::Exercises); }
    void Press(std::string_view button) { Steps().clickOn(Steps()[button]); }
    std::string Text(int id) const { return std::string(strings.text(id)); }
    desktop::Handle editorFrame() const {
        return windows->findWindow(EditorFrameClass, std::nullopt);
    }
    // Returns once the editor has acted on every key sent so far, as it has between two steps
    // a person takes.
    void Settle() { ASSERT_TRUE(desktop::sendKeys(*windows, "", desktop::KeyWait::Wait)); }
    // The titles of the designs open in the editor, as its document area lists them.
    std::vector<std::string> documents() const {
        std::vector<std::string> titles;
        const desktop::Handle area =
            windows->getWindow(editorFrame(), desktop::WindowRelation::Child);
        for (desktop::Handle w = windows->getWindow(area, desktop::WindowRelation::Child); w != 0;
             w = windows->getWindow(w, desktop::WindowRelation::Next)) {
            titles.push_back(windows->getWindowText(w));
        }
        return titles;
    }

    TestDesktop desktop;
    TempFolder root;
    std::unique_ptr<desktop::SharedWindowTable> windows = desktop.join();
    desktop::HostFileSystem files;
    desktop::HostProgramStarter programs{files};
    forms::App app;
    qtview::View view{app};
    desktop::HelpEngine help{app, files};
    desktop::Display display{*windows, 96};
    desktop::Desktop desk{desktop.settings(), *windows, files, programs, display, help};
    desktop::FormWindows formWindows{app, *windows};
    resources::StringTable strings{resources::tutorialStringEntries()};
    Tutorial t{app,
               desk,
               formWindows,
               strings,
               {.appPath = dos(root / "SKEMRA/TUTORIAL"), .commandLine = {}}};
};

TEST_F(ExercisesRealRunTest, FromTheLessonsEndStepThroughItsExercisesToTheMenu) {
    // The lesson opened as its menu button opens it, then Continue on its last screen.
    t.ScrnNo = 0;
    Run([this] { app.load(window::Lesson(Lesson)); });
    forms::Form& lesson = app.form(window::Lesson(Lesson));
    t.LsnStep[Lesson] =
        static_cast<std::int16_t>(lessons::LessonsOneToFive()[Lesson - 1]->screens.size());
    app.testDialogs().expectAnswer(Text(28), forms::answer::yes);
    lesson.clickOn(lesson["Fwd_1"]);
    view.sync();

    // The end step started the editor program and handed over to the exercise window.
    ASSERT_TRUE(app.isLoaded(window::Exercises));
    EXPECT_FALSE(app.isLoaded(window::Lesson(Lesson)));
    EXPECT_NE(view.window(window::Exercises), nullptr);
    ASSERT_GE(t.ExecResult, desktop::startedFirst);
    ASSERT_TRUE(eventually([this] { return editorFrame() != 0; }));
    const desktop::Handle frame = editorFrame();
    EXPECT_EQ(windows->getWindowText(frame), "Norvane Skemra");
    EXPECT_EQ(windows->programName(windows->windowProcess(frame)), "SKEMRA");
    EXPECT_NE(windows->windowProcess(frame), formWindows.process());
    // The editor makes its child windows one by one; it is up once its document area is first.
    ASSERT_TRUE(eventually([this] {
        return windows->getClassName(windows->getWindow(
                   editorFrame(), desktop::WindowRelation::Child)) == "MDIClient";
    }));
    EXPECT_EQ(Steps()["Lesson_Name"].caption(), Text(700 + Lesson));
    EXPECT_TRUE(fs::exists(root / "WORK/HIERARCH.DSN"));

    // Step 1 opens the lesson's design in the editor process; the steps after it only talk.
    const int lastTexts[] = {13001, 13057, 13107, 13155};
    int number = 0;
    for (const int lastText : lastTexts) {
        ++number;
        SCOPED_TRACE("step " + std::to_string(number));
        ASSERT_TRUE(Steps()["Next_Step"].enabled());
        Press("Next_Step");
        Settle();
        Run([this] { windows->deliverPendingKeys(); });
        view.sync();
        ASSERT_TRUE(app.isLoaded(window::Exercises));
        EXPECT_TRUE(Steps()["TextBox"].text().ends_with(Text(lastText)));
        if (number == 1) {
            EXPECT_TRUE(eventually([this] {
                return documents() == std::vector<std::string>{"HIERARCH"};
            })) << "the editor process opened the exercise design";
        }
    }
    EXPECT_EQ(documents(), std::vector<std::string>{"HIERARCH"});
    EXPECT_EQ(t.ExerDone, 1);
    EXPECT_EQ(t.Progress[Lesson], 3) << "the lesson and its exercises are done";
    EXPECT_FALSE(Steps()["Next_Step"].enabled());
    EXPECT_TRUE(app.form(window::LessonMenu)["Chk_3_Exr"].visible());

    // Return to Menu after finished exercises asks nothing: the design is closed in the editor
    // (with waiting) and the menu is back.
    Press("Return_Tut");
    view.sync();
    EXPECT_FALSE(app.isLoaded(window::Exercises));
    EXPECT_TRUE(documents().empty());
    EXPECT_TRUE(app.loadedForm(window::LessonMenu)->visible());
    EXPECT_TRUE(app.loadedForm(window::LessonMenu)->control("Chk_3_Exr").visible());
    EXPECT_NE(editorFrame(), 0u) << "the editor keeps running";
    EXPECT_EQ(app.testDialogs().shown().size(), 1u) << "only the end step's offer";
    EXPECT_EQ(app.testDialogs().pending(), 0u);
}

}  // namespace
}  // namespace tutorial

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    qtview::Application qt(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

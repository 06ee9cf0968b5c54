#pragma once
// A started tutorial on the test desktop with the lesson windows defined, opened as the menus
// open them.
#include <gtest/gtest.h>

#include "shell_test_support.h"
#include "viewer.h"

namespace tutorial::viewer::testing_support {

class ViewerTest : public tutorial::testing_support::ShellTest {
  public:
    // A tutorial with a working folder, the lesson windows and a help file.
    Tutorial& MakeViewerTutorial(std::string workDir = "C:\\WORK") {
        files.addFile("C:\\SKEMRA\\TUTORIAL\\LESSONAR.HLP",
                      "Help for Learning Skemra\r\n#1003 Lesson windows\r\nUsing a lesson.\r\n");
        Tutorial& t = workDir.empty() ? MakeTutorial() : MakeStartedTutorial(std::move(workDir));
        if (t.WorkDir.empty()) {
            t.StartUpOver = true;
        }
        DefineLessonWindows(t);
        return t;
    }

    // Opens lesson `lesson` as a menu button does: the menu has just set ScrnNo to 0.
    forms::Form& Open(int lesson) {
        tutorial->ScrnNo = 0;
        Run([&] { app.load(window::Lesson(lesson)); });
        return app.form(window::Lesson(lesson));
    }

    // Presses Continue `times` times by the mouse.
    void Continue(forms::Form& form, int times = 1) {
        for (int i = 0; i < times; ++i) {
            form.clickOn(form["Fwd_1"]);
        }
    }

    static std::string Counter(forms::Form& form) {
        return form.control("Scrn_Count", 1).caption();
    }
    static std::string Hint(forms::Form& form) { return form["Comment_Line"].caption(); }
    static std::string Focused(forms::Form& form) {
        return form.activeControl() ? form.activeControl()->displayName() : std::string();
    }
};

}  // namespace tutorial::viewer::testing_support

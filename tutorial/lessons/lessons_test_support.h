#pragma once
// A started tutorial on the test desktop whose lesson windows run the lesson scripts, with the
// steps of a walk through a lesson and a record of what a screen shows.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "lessons.h"
#include "shell_test_support.h"

namespace tutorial::lessons::testing_support {

// What the user sees of a control.
struct Seen {
    int left = 0, top = 0, width = 0, height = 0;
    std::string caption;
    bool enabled = true;
    bool operator==(const Seen&) const = default;
};
// Every visible control of the window (the hint line aside: it follows the mouse), by name.
using Screen = std::map<std::string, Seen>;

inline Screen SeenOn(const forms::Form& form) {
    Screen screen;
    for (const auto& control : form.controls()) {
        if (!control->shownOnForm() || control->name() == "Comment_Line") {
            continue;
        }
        screen[control->displayName()] = {.left = control->left(),
                                          .top = control->top(),
                                          .width = control->width(),
                                          .height = control->height(),
                                          .caption = control->caption(),
                                          .enabled = control->enabled()};
    }
    return screen;
}

// The script of a built lesson (throws std::out_of_range for any other), and the numbers of
// the built lessons in order.
inline const LessonScript& LessonScriptOf(int lesson) {
    for (auto lessons : {LessonsOneToFive(), LessonsSixToThirteen()}) {
        for (const LessonScript* script : lessons) {
            if (script->lesson == lesson) {
                return *script;
            }
        }
    }
    throw std::out_of_range("lesson " + std::to_string(lesson) + " is not built");
}
inline std::vector<int> BuiltLessons() {
    std::vector<int> numbers;
    for (auto lessons : {LessonsOneToFive(), LessonsSixToThirteen()}) {
        for (const LessonScript* script : lessons) {
            numbers.push_back(script->lesson);
        }
    }
    return numbers;
}

// Longest of the frames' sequences, and more.
inline constexpr int LongestSlideShowMs = 20000;

class LessonsTest : public tutorial::testing_support::ShellTest {
  public:
    Tutorial& MakeLessonsTutorial(std::string workDir = "C:\\WORK") {
        Tutorial& t = workDir.empty() ? MakeTutorial() : MakeStartedTutorial(std::move(workDir));
        t.StartUpOver = true;
        viewer::LessonScripts scripts = viewer::StepNumberScripts();
        AddLessonScripts(scripts, LessonsOneToFive());
        AddLessonScripts(scripts, LessonsSixToThirteen());
        viewer::DefineLessonWindows(t, scripts);
        return t;
    }

    // Opens lesson `lesson` as a menu button does: the menu has just set ScrnNo to 0.
    forms::Form& Open(int lesson) {
        tutorial->ScrnNo = 0;
        Run([&] { app.load(window::Lesson(lesson)); });
        return app.form(window::Lesson(lesson));
    }
    void Continue(forms::Form& form) { form.clickOn(form["Fwd_1"]); }
    // Continues from the first screen to `step`, letting every slide show on the way finish.
    void ContinueTo(forms::Form& form, std::size_t step) {
        Wait();
        for (std::size_t i = 0; i < step; ++i) {
            Continue(form);
            Wait();
        }
    }
    void GoBack(forms::Form& form) { form.clickOn(form["Back_1"]); }
    // Lets any slide show that a screen started play to its end.
    void Wait(int milliseconds = LongestSlideShowMs) { app.testClock().advance(milliseconds); }

    // Opens lesson `script.lesson` and plays every screen from the first to the last, each frame
    // of a slide show one interval at a time, calling `look` on each picture the user sees.
    void PlayEveryScreen(const LessonScript& script,
                         const std::function<void(forms::Form& form, int step)>& look) {
        forms::Form& form = Open(script.lesson);
        for (int step = 0; step < static_cast<int>(script.screens.size()); ++step) {
            if (step > 0) {
                Continue(form);
            }
            while (form["Slideshow"].enabled()) {
                look(form, step);
                Wait(form["Slideshow"].interval());
            }
            look(form, step);
        }
    }

    static std::string Counter(forms::Form& form) {
        return form.control("Scrn_Count", 1).caption();
    }
};

}  // namespace tutorial::lessons::testing_support

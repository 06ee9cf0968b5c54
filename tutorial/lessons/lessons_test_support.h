#pragma once
// A started tutorial on the test desktop whose lesson windows run the lesson scripts, with the
// steps of a walk through a lesson and a record of what a screen shows.
#include <gtest/gtest.h>

#include <algorithm>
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
    std::string picture;
    bool enabled = true;
    bool operator==(const Seen&) const = default;
};
inline void PrintTo(const Seen& seen, std::ostream* out) {
    *out << seen.left << "," << seen.top << " " << seen.width << "x" << seen.height << " \""
         << seen.caption << "\" " << seen.picture << (seen.enabled ? "" : " disabled");
}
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
                                          .picture = control->picture(),
                                          .enabled = control->enabled()};
    }
    return screen;
}

// All a screen shows: its controls, which of two overlapping visible ones lies over the other,
// and which timers run.
struct ScreenLook {
    Screen controls;
    std::vector<std::string> overlaps;
    std::vector<std::string> runningTimers;
    bool operator==(const ScreenLook&) const = default;
};

// The visible controls in the order they are drawn, back to front, container by container.
inline void AddDrawingOrder(const forms::Form& form, const forms::Control* container,
                            std::vector<const forms::Control*>& order) {
    for (const forms::Control* control : form.childrenInPaintOrder(container)) {
        if (control->shownOnForm()) {
            order.push_back(control);
            AddDrawingOrder(form, control, order);
        }
    }
}

inline bool Overlap(const forms::Control& a, const forms::Control& b) {
    return a.formLeft() < b.formLeft() + b.width() && b.formLeft() < a.formLeft() + a.width() &&
           a.formTop() < b.formTop() + b.height() && b.formTop() < a.formTop() + a.height();
}

inline void ExpectSameLook(const ScreenLook& seen, const ScreenLook& expected,
                           const std::string& where) {
    EXPECT_EQ(seen.controls, expected.controls) << where;
    EXPECT_EQ(seen.overlaps, expected.overlaps) << where << ": what lies over what";
    EXPECT_EQ(seen.runningTimers, expected.runningTimers) << where << ": running timers";
}

inline ScreenLook LookOf(const forms::Form& form) {
    ScreenLook look;
    look.controls = SeenOn(form);
    std::vector<const forms::Control*> order;
    AddDrawingOrder(form, nullptr, order);
    for (std::size_t under = 0; under < order.size(); ++under) {
        for (std::size_t over = under + 1; over < order.size(); ++over) {
            if (Overlap(*order[under], *order[over])) {
                look.overlaps.push_back(order[over]->displayName() + " over " +
                                        order[under]->displayName());
            }
        }
    }
    std::sort(look.overlaps.begin(), look.overlaps.end());
    for (const auto& control : form.controls()) {
        if (control->kind() == forms::ControlKind::Timer && control->enabled()) {
            look.runningTimers.push_back(control->displayName() + " every " +
                                         std::to_string(control->interval()));
        }
    }
    return look;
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

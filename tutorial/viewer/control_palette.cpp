// The control palette: the less frequent commands of a lesson window, behind Controls.
#include <string>

#include "lesson_window_parts.h"

namespace tutorial::viewer {
namespace {

// Runs the palette commands of a lesson window, from opening the panel to leaving the lesson.
// BindControlPalette wires the buttons; OpenPalette then locks the lesson's own buttons and
// CloseControlPalette frees them again, both walking this one list of palette buttons. The ways
// out to a menu or the exercises ask first and change nothing on a refusal. After a yes they set
// the lesson's step, show the next window and unload the lesson window last.
constexpr std::string_view PaletteButtons[] = {"LessonMenu_Return", "TOCMenu", "Do_Exercises",
                                               "Quit_Sel", "Cancel_MoreCtrls"};
constexpr std::string_view FixedLessonMenuTitle = "Learning Skemra - Lesson menu";

// The number the counter shows, read as the run time reads a caption as a number.
int ShownNumber(forms::Form& form) {
    // Leading blanks are skipped, so " 4" gives 4; a caption without a number, or one too large,
    // throws and counts as 0.
    try {
        return std::stoi(form.control("Scrn_Count", 1).caption());
    } catch (const std::exception&) {
        return 0;
    }
}

void OpenPalette(forms::Form& form) {
    for (std::string_view name : {"Fwd_1", "Back_1", "Ctrls", "PrintSum"}) {
        form[name].setEnabled(false);
    }
    forms::Control& panel = form["More_Ctrls"];
    panel.setBackColour(forms::colours::lightGrey);
    panel.show();
    panel.bringToFront();
    // The buttons come forward after the panel, otherwise the panel would cover them.
    for (std::string_view name : PaletteButtons) {
        form[name].show();
        form[name].bringToFront();
    }
    form["Cancel_MoreCtrls"].setFocus();
}

// Leaving the lesson: the pointer shows the wait, the lesson starts afresh next time.
void LeaveLesson(Tutorial& t, const LessonWindow& w, forms::Form& form) {
    form.setMousePointer(forms::MousePointer::Hourglass);
    StepCounter(t, w) = 0;
}

void ToLessonMenu(Tutorial& t, const LessonWindow& w, forms::Form& form) {
    if (ConfirmQuitLesson(t) != 1) {
        return;
    }
    LeaveLesson(t, w, form);
    ShowLessonMenu(t, w.fixedLessonMenuCaption ? std::string(FixedLessonMenuTitle) : Text(t, 101));
    form.unload();
}

void ToContentsMenu(Tutorial& t, const LessonWindow& w, forms::Form& form) {
    if (ConfirmQuitLesson(t) != 1) {
        return;
    }
    LeaveLesson(t, w, form);
    t.app.form(window::LessonMenu).setCaption(Text(t, 101));
    OpenContentsMenu(t);
    form.unload();
}

void ToExercises(Tutorial& t, const LessonWindow& w, forms::Form& form) {
    if (ConfirmQuitLesson(t) != 1) {
        return;
    }
    const auto setPointer = [&](forms::MousePointer pointer) {
        if (w.screenWideHourglass) {
            t.app.setScreenMousePointer(pointer);
        } else {
            form.setMousePointer(pointer);
        }
    };
    setPointer(forms::MousePointer::Hourglass);
    // The editor start numbers the screens from 0 again; a lesson that goes on keeps its own.
    const std::int16_t screen = t.ScrnNo;
    StartEditor(t);
    if (EditorStartFailed(t)) {
        t.ScrnNo = screen;
        // CloseControlPalette does not enable this button again, so it stays disabled while the
        // window lives.
        form["Do_Exercises"].setEnabled(false);
        // Setting the value presses Cancel, so its click handler closes the palette.
        form["Cancel_MoreCtrls"].setValue(true);
        setPointer(forms::MousePointer::Default);
        return;
    }
    // The exercises leave the step at 1, where the menus leave it at 0.
    StepCounter(t, w) = 1;
    t.app.show(window::Exercises);
    form.unload();
}

}  // namespace

void CloseControlPalette(forms::Form& form) {
    form["More_Ctrls"].hide();
    for (std::string_view name : PaletteButtons) {
        form[name].hide();
    }
    for (std::string_view name : {"Fwd_1", "Ctrls", "PrintSum"}) {
        form[name].setEnabled(true);
    }
    // OpenPalette disabled Back_1 whatever the screen, so it comes back only from screen 2 on.
    if (ShownNumber(form) > 1) {
        form["Back_1"].setEnabled(true);
    }
    form["Fwd_1"].setFocus();
}

void BindControlPalette(Tutorial& t, const LessonWindow& w, forms::Form& form) {
    // The handlers keep references, so the tutorial, the lesson window entry and the form must
    // outlive them.
    form["Ctrls"].events.click = [&form] { OpenPalette(form); };
    form["Cancel_MoreCtrls"].events.click = [&form] { CloseControlPalette(form); };
    form["LessonMenu_Return"].events.click = [&t, &w, &form] { ToLessonMenu(t, w, form); };
    form["TOCMenu"].events.click = [&t, &w, &form] { ToContentsMenu(t, w, form); };
    form["Do_Exercises"].events.click = [&t, &w, &form] { ToExercises(t, w, form); };
    form["Quit_Sel"].events.click = [&t] { QuitTutorial(t); };
}

}  // namespace tutorial::viewer

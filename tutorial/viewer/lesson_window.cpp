// A lesson window's life: loading (texts, bookkeeping, the palette's available buttons, the first
// screen), activation, close requests, its keys, the text panel's click and the navigation.
#include "lesson_window_parts.h"

namespace tutorial::viewer {
namespace {

// Ties a lesson window's form to the tutorial state. BindLessonWindow only stores handlers; the
// load handler later sets the captions, resets the step counter and presses Continue, so the first
// screen is drawn by the same script call as later ones. The handlers hold t, w and form by
// reference, so these must outlive the form's events, while the script's functions are copied.
struct ButtonText {
    std::string_view control;
    int text;
};
constexpr ButtonText TemplateTexts[] = {
    {"Back_1", 14},
    {"Cancel_MoreCtrls", 17},
    {"Ctrls", 13},
    {"Do_Exercises", 16},
    {"Fwd_1", 10},
    {"LessonMenu_Return", 15},
    {"More_Ctrls_Label", 18},
    {"Quit_Sel", 12},
    {"TOCMenu", 19},
    {"PrintSum", 32},
};

bool ExercisesAvailable(const Tutorial& t, const LessonWindow& w) {
    if (t.WorkDir.empty() || EditorStartFailed(t)) {
        return false;
    }
    return !w.needsCpdForExercises || t.HasCpd != 0;
}

void Load(Tutorial& t, const LessonWindow& w, forms::Form& form) {
    // A titleTextWithoutCpd of 0 means one title for both cases; lesson 13 has 117 there and takes
    // it when HasCpd is 0.
    const bool withoutCpd = w.titleTextWithoutCpd != 0 && t.HasCpd == 0;
    form.setCaption(Text(t, withoutCpd ? w.titleTextWithoutCpd : w.titleText));
    for (const ButtonText& entry : TemplateTexts) {
        form[entry.control].setCaption(Text(t, entry.text));
    }
    for (const LessonWindow::LoadText& entry : w.loadTexts) {
        form[entry.control].setCaption(Text(t, entry.text));
    }
    form["Control_Bar"].setBackColour(forms::colours::lightGrey);
    form["Comment_Line"].setForeColour(forms::colours::black);
    // Must be 0 before Continue is pressed below: the first screen raises it to 1, also when the
    // lesson is opened again.
    StepCounter(t, w) = 0;
    t.CurLesson = static_cast<std::int16_t>(w.lesson);
    form[t.MenuStyle != 0 ? "LessonMenu_Return" : "TOCMenu"].setEnabled(false);
    if (!ExercisesAvailable(t, w)) {
        form["Do_Exercises"].setEnabled(false);
    }
    CentreOnScreen(form);
    form["Fwd_1"].setValue(true);
    // Continue has just run the lesson's script, so the form is shown only if it is still loaded.
    if (form.isLoaded()) {
        form.show();
    }
}

// Hides the lesson menu while it bears its own title, and closes the contents menu.
void Activate(Tutorial& t) {
    HideLessonMenu(t);
    t.app.unload(window::ContentsMenu);
}

void KeyDown(Tutorial& t, forms::Form& form, const forms::KeyEvent& key) {
    const bool alt = (key.shift & forms::ShiftAlt) != 0;
    if (alt && key.keyCode == forms::KeyInsert) {
        form.control("Scrn_Count", 1).show();
        form.control("Scrn_Count", 2).show();
    } else if (alt && key.keyCode == forms::KeyDelete) {
        form.control("Scrn_Count", 1).hide();
        form.control("Scrn_Count", 2).hide();
    }
    // Kept apart from the Alt test above, so F1 opens help whatever modifier is held.
    if (key.keyCode == forms::KeyF1) {
        OpenHelp(t, form, help_context::Lesson);
    }
}

}  // namespace

// Indexed by the lesson number itself, not lesson - 1; at() throws when there is no such slot.
std::int16_t& StepCounter(Tutorial& t, const LessonWindow& w) {
    return t.LsnStep.at(static_cast<std::size_t>(w.lesson));
}

void BindLessonWindow(Tutorial& t, const LessonWindow& w, const LessonScript& script,
                      forms::Form& form) {
    const auto next = [&t, script] {
        if (script.nextLessonScreen) {
            script.nextLessonScreen(t);
        }
    };
    form.events.load = [&t, &w, &form] { Load(t, w, form); };
    form.events.activate = [&t] { Activate(t); };
    // A close from the program passes unasked; for other reasons QueryQuit can set cancel and so
    // keep the window.
    form.events.queryUnload = [&t](forms::QueryUnloadEvent& event) {
        if (event.reason != forms::UnloadReason::FromCode) {
            QueryQuit(t, event.cancel, static_cast<int>(event.reason));
        }
    };
    form.events.keyDown = [&t, &form](forms::KeyEvent& key) { KeyDown(t, form, key); };
    form["DBox1"].events.click = [&form] {
        forms::Control& forward = form["Fwd_1"];
        if (forward.visible() && forward.enabled()) {
            forward.setFocus();
        }
    };
    form["Fwd_1"].events.click = next;
    form["Back_1"].events.click = [&t, &w, &form, next] {
        // Two steps off, then next() adds one: from screen 3 the counter drops to 1 and comes out
        // at 2. Go Back is disabled on the first screen, so this does not start from 1.
        StepCounter(t, w) = static_cast<std::int16_t>(StepCounter(t, w) - 2);
        t.ScrnNo = static_cast<std::int16_t>(t.ScrnNo - 2);
        form.control("Scrn_Count", 1).setCaption(CounterNumber(t.ScrnNo));
        next();
    };
    if (script.slideshowTick) {
        form["Slideshow"].events.timer = [&t, tick = script.slideshowTick] { tick(t); };
    }
}

}  // namespace tutorial::viewer

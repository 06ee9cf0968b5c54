// Scripts that only number a lesson's screens, in the frame every lesson script keeps: the first
// screen shows the window, the one before last ends in the summary, the last step ends the
// lesson and returns to the home menu.
#include "lesson_window_parts.h"

namespace tutorial::viewer {
namespace {

constexpr std::int16_t PanelLeft = 1000, PanelTop = 1200, PanelWidth = 3585, PanelHeight = 2000;

// Works from the window's caption, not from the lesson table: the text before and including " - "
// is cut only when the caption begins with it, and otherwise the whole caption is returned.
std::string Topic(const Tutorial& t, const forms::Form& form) {
    const std::string prefix = Text(t, 100) + " - ";
    const std::string& title = form.caption();
    return title.starts_with(prefix) ? title.substr(prefix.size()) : title;
}

// Takes a step counted from zero and shows it counted from one, so step 0 of 5 screens reads
// "Screen 1 of 5". Summary and PrintSum are hidden each time.
void Screen(Tutorial& t, forms::Form& form, int step, int screens) {
    form["Summary"].hide();
    form["PrintSum"].hide();
    form["DBox"].setCaption("");
    ShowDBox(t, PanelLeft, PanelTop, PanelWidth, PanelHeight);
    form["DBox"].setCaption("Screen " + std::to_string(step + 1) + " of " +
                            std::to_string(screens) + t.CrLf2 + Topic(t, form));
    form["Back_1"].setEnabled(step > 0);
    if (step == 0) {
        form["Fwd_1"].setFocus();
    }
}

// The text goes into SummaryText as well as the caption because PrintSummary prints from that
// shared field, so the field must be set before PrintSum can be pressed.
void SummaryScreen(Tutorial& t, forms::Form& form) {
    form["DBox1"].clear();
    form["DBox1"].hide();
    form["DBox1_Shadow"].hide();
    t.SummaryText = "Lesson summary (" + Topic(t, form) + "):" + t.CrLf2 +
                    " * The screens of this lesson are numbered placeholders.";
    form["Summary"].setCaption(t.SummaryText);
    form["Summary"].show();
    form["PrintSum"].show();
}

void EndStep(Tutorial& t, const LessonWindow& w, forms::Form& form) {
    for (int element : {1, 2}) {
        form.control("Scrn_Count", element).hide();
    }
    form["Summary"].hide();
    form["PrintSum"].hide();
    for (std::string_view name : {"Fwd_1", "Ctrls", "Back_1"}) {
        form[name].setEnabled(false);
    }
    t.app.doEvents();
    form["Comment_Line"].setCaption("");
    t.ScrnNo = 1;
    StepCounter(t, w) = 1;
    t.app.control(window::LessonMenu, "Chk_" + std::to_string(w.lesson) + "_Lsn").show();
    auto& progress = t.Progress.at(static_cast<std::size_t>(w.lesson));
    // Sets only the lowest bit and keeps the others: 4 becomes 5, and a lesson finished twice
    // stays as it was.
    progress = static_cast<std::int16_t>(progress | 1);
    t.app.form(window::LessonMenu).setCaption(Text(t, 101));
    if (t.MenuStyle != 0) {
        OpenContentsMenu(t);
    } else {
        ShowLessonMenu(t, Text(t, 101));
    }
    form.unload();
}

}  // namespace

// One call advances the lesson by one step. With w.screens at 5, steps 0 to 3 draw numbered
// screens, step 4 the summary, and step 5 ends the lesson; other values draw nothing, though both
// counters still move. With a single screen, step 0 goes straight to the summary.
void StepNumberScreen(Tutorial& t, int lesson) {
    const LessonWindow& w = LessonWindowOf(lesson);
    forms::Form& form = t.app.form(w.name);
    t.ScrnNo = static_cast<std::int16_t>(t.ScrnNo + 1);
    form.control("Scrn_Count", 1).setCaption(CounterNumber(t.ScrnNo));
    const int step = StepCounter(t, w);
    // Advanced before the step runs, so that the value EndStep writes to the counter is the one
    // that remains.
    StepCounter(t, w) = static_cast<std::int16_t>(step + 1);
    if (step == 0) {
        form.show();
    }
    if (step >= 0 && step < w.screens - 1) {
        Screen(t, form, step, w.screens);
    } else if (step == w.screens - 1) {
        SummaryScreen(t, form);
    } else if (step == w.screens) {
        EndStep(t, w, form);
    }
}

LessonScripts StepNumberScripts() {
    LessonScripts scripts;
    for (const LessonWindow& w : LessonWindows()) {
        // The lambda copies the lesson number, so it does not depend on the loop variable, and the
        // window row is looked up again on each call.
        scripts.at(static_cast<std::size_t>(w.lesson)).nextLessonScreen =
            [lesson = w.lesson](Tutorial& t) { StepNumberScreen(t, lesson); };
    }
    return scripts;
}

}  // namespace tutorial::viewer

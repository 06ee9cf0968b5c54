// What every lesson script does around its screens: the counters, the opening step, the second
// step, the summary step and the end step with the exercise offer.
#include <cstddef>

#include "lessons.h"

namespace tutorial::lessons {
namespace {

// These are numbers of texts fetched with Text(). The offer joins 27 and 28, and the note about
// the missing option joins 2340 and 2341, each pair with CrLf2 between.
constexpr int ExerciseOfferText = 27;
constexpr int ExerciseQuestionText = 28;
constexpr int LessonMenuTitleText = 101;
// In the message box styles of Windows, 4 for the Yes and No buttons plus 32 for the question
// icon.
constexpr std::int16_t YesNoQuestion = 36;
constexpr int NoCpdIntroductionText = 2340;
constexpr int NoCpdExercisesText = 2341;
constexpr std::int16_t InformationNote = 64;

// Returns a reference, so callers change the stored counter itself. A lesson number outside
// LsnStep makes at() throw.
std::int16_t& StepCounter(Tutorial& t, int lesson) {
    return t.LsnStep.at(static_cast<std::size_t>(lesson));
}

void SummaryStep(Tutorial& t, forms::Form& form, const LessonScreen& row) {
    ApplyScreen(t, form, row);
    // A row without its own text for this case falls back to .summary. Lesson 13 has both: its
    // heading says "Using Compendry" with HasCpd at -1 and "About Compendry" with 0.
    const bool withoutCpd = t.HasCpd != -1 && !row.summaryWithoutCpd.empty();
    t.SummaryText = JoinTexts(t, withoutCpd ? row.summaryWithoutCpd : row.summary);
    form["Summary"].setCaption(t.SummaryText);
    form["Summary"].show();
    form["PrintSum"].show();
}

// Offers the exercises; true when the exercise window took over from the lesson window.
bool ExercisesTaken(Tutorial& t, forms::Form& form, const LessonScript& script) {
    if (t.WorkDir.empty() || EditorStartFailed(t) || (script.exercisesNeedCpd && t.HasCpd != -1)) {
        return false;
    }
    t.MsgText = Text(t, ExerciseOfferText) + t.CrLf2 + Text(t, ExerciseQuestionText);
    t.MsgStyle = YesNoQuestion;
    if (ShowMsg(t, false) != forms::answer::yes) {
        return false;
    }
    // After a failed start the hourglass is still on when this returns false; EndStep sets the
    // default pointer once the menu is up.
    t.app.setScreenMousePointer(forms::MousePointer::Hourglass);
    StartEditor(t);
    // Asked again because StartEditor has run since the first check and its start may have failed.
    if (t.WorkDir.empty() || EditorStartFailed(t)) {
        return false;
    }
    t.app.show(window::Exercises);
    form.unload();
    t.app.setScreenMousePointer(forms::MousePointer::Default);
    return true;
}

void EndStep(Tutorial& t, forms::Form& form, const LessonScript& script) {
    const int lesson = script.lesson;
    form.control("Scrn_Count", 1).hide();
    form.control("Scrn_Count", 2).hide();
    form["Summary"].hide();
    form["PrintSum"].hide();
    // Disabled before doEvents, so a click still waiting in the queue cannot begin another step in
    // the middle of this one. The hint line is emptied after those events, so a hint they write
    // does not stay.
    for (std::string_view button : {"Fwd_1", "Ctrls", "Back_1"}) {
        form[button].setEnabled(false);
    }
    t.app.doEvents();
    form["Comment_Line"].setCaption("");
    t.ScrnNo = 1;
    // 1 is the value the counter has after the first screen, whose index is 0.
    StepCounter(t, lesson) = 1;
    t.app.control(window::LessonMenu, "Chk_" + std::to_string(lesson) + "_Lsn").show();
    std::int16_t& progress = t.Progress.at(static_cast<std::size_t>(lesson));
    // Setting the bit keeps the others and can be repeated: 0 becomes 1, 2 becomes 3, and 3 stays
    // 3.
    progress = static_cast<std::int16_t>(progress | 1);
    if (ExercisesTaken(t, form, script)) {
        return;
    }
    // Tested again because ExercisesTaken also returns false for a missing folder, a failed start
    // or a No, and none of these calls for the note by itself.
    if (script.exercisesNeedCpd && t.HasCpd != -1) {
        t.MsgText = Text(t, NoCpdIntroductionText) + t.CrLf2 + Text(t, NoCpdExercisesText);
        t.MsgStyle = InformationNote;
        ShowMsg(t, false);
    }
    const std::string title = Text(t, LessonMenuTitleText);
    t.app.form(window::LessonMenu).setCaption(title);
    if (t.MenuStyle != 0) {
        viewer::OpenContentsMenu(t);
    } else {
        viewer::ShowLessonMenu(t, title);
    }
    form.unload();
    t.app.setScreenMousePointer(forms::MousePointer::Default);
}

}  // namespace

// The counter holds the index of the row to show next. It is raised before the row is applied, so
// the rest of the method works with the old value kept in step.
void NextLessonScreen(Tutorial& t, const LessonScript& script) {
    forms::Form& form = t.app.form(window::Lesson(script.lesson));
    t.ScrnNo = static_cast<std::int16_t>(t.ScrnNo + 1);
    form.control("Scrn_Count", 1).setCaption(viewer::CounterNumber(t.ScrnNo));
    std::int16_t& counter = StepCounter(t, script.lesson);
    const int step = counter;
    counter = static_cast<std::int16_t>(step + 1);
    const int screens = static_cast<int>(script.screens.size());
    // Keeps the row index below in range; a step equal to the number of screens passes, as it
    // means the end step.
    if (step < 0 || step > screens) {
        return;
    }
    if (step == screens) {
        EndStep(t, form, script);
        return;
    }
    const LessonScreen& row = script.screens[static_cast<std::size_t>(step)];
    if (!row.summary.empty()) {
        SummaryStep(t, form, row);
        return;
    }
    if (step == 0) {
        // Shown first, so that it is the active window on which the panel is placed.
        form.show();
    }
    // The panel may be placed anew on the first two screens, so its old text goes before
    // ApplyScreen runs.
    if (step <= 1) {
        form["DBox"].setCaption("");
    }
    ApplyScreen(t, form, row);
    // After a Go Back the focus may be on Back_1, which is disabled here, so it moves to Fwd_1.
    if (step == 0) {
        form["Back_1"].setEnabled(false);
        form["Fwd_1"].setFocus();
    } else if (step == 1) {
        form["Back_1"].setEnabled(true);
    }
}

// The callbacks capture script by reference, so the script must outlive the hooks. The tick is set
// only for a lesson with frames.
viewer::LessonScript WindowHooks(const LessonScript& script) {
    viewer::LessonScript hooks;
    hooks.nextLessonScreen = [&script](Tutorial& t) { NextLessonScreen(t, script); };
    if (!script.frames.empty()) {
        hooks.slideshowTick = [&script](Tutorial& t) { SlideshowTick(t, script); };
    }
    return hooks;
}

// A script goes into the slot of its own lesson number. A second script with the same number
// replaces the first, and at() throws where there is no such slot.
void AddLessonScripts(viewer::LessonScripts& scripts,
                      std::span<const LessonScript* const> lessons) {
    for (const LessonScript* script : lessons) {
        scripts.at(static_cast<std::size_t>(script->lesson)) = WindowHooks(*script);
    }
}

}  // namespace tutorial::lessons

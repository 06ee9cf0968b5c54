// The one engine that runs a step of any lesson's step table.
#include <string>

#include "exercise_window.h"
#include "exercises.h"
#include "step_text.h"

namespace tutorial {
namespace {

// Plays one step of a lesson's exercise script on the exercise window. NextExerciseStep finds the
// row whose number equals the lesson's counter in LsnStep, runs its before actions, puts its text
// in TextBox, runs its after actions and moves the counter on. RunActions takes the actions in
// order and RunAction carries out each one, reporting whether the window is still loaded. Once it
// is not, the step stops there and the counter keeps its value, so the next call starts the same
// step from its first action.
constexpr std::string_view PictureNames[] = {"Exer4_1", "Exer4_2", "Exer5_1"};

forms::Control& Member(Tutorial& t, std::string_view control) {
    return t.app.control(window::Exercises, control);
}

// The completion: the exercises cannot go on, Return to Menu stops asking, the lesson menu
// marks them finished and the progress word keeps it.
void CompleteExercises(Tutorial& t, int lesson) {
    Member(t, "Next_Step").setEnabled(false);
    t.ExerDone = 1;
    t.app.control(window::LessonMenu, "Chk_" + std::to_string(lesson) + "_Exr").setVisible(true);
    // Only the 2 bit is set and the other bits are kept: 1 becomes 3, and 3 stays 3 when a lesson
    // is completed again.
    t.Progress[static_cast<std::size_t>(lesson)] |= 2;
}

// Hides no other picture, so two Picture actions with no TextBack between them leave both on show.
void ShowPicture(Tutorial& t, std::string_view picture) {
    forms::Control& textBox = Member(t, "TextBox");
    textBox.setVisible(false);
    textBox.setEnabled(false);
    Member(t, picture).setVisible(true);
    Member(t, "Choose_Note").setVisible(true);
}

void BringTextBack(Tutorial& t) {
    // Which picture is showing is not recorded, so all are hidden. A control that a Picture action
    // names must be in PictureNames, or it stays over the returned text.
    for (const std::string_view picture : PictureNames) {
        Member(t, picture).setVisible(false);
    }
    Member(t, "Choose_Note").setVisible(false);
    forms::Control& textBox = Member(t, "TextBox");
    textBox.setEnabled(true);
    textBox.setVisible(true);
}

// The review of a report: its reading instructions stay only while one of its viewers is open.
void ReplaceTextWithoutReport(Tutorial& t, const StepAction& action) {
    // Both ends are included: slots 1 to 3 check 1, 2 and 3, and one nonzero entry keeps the
    // present text.
    for (int slot = action.slot; slot <= action.lastSlot; ++slot) {
        if (t.NoteWnds[static_cast<std::size_t>(slot)] != 0) {
            return;
        }
    }
    const std::optional<std::vector<StepTextPart>> parts = ParseStepTextParts(action.name);
    Member(t, "TextBox").setText(parts ? BuildStepText(t, *parts) : std::string());
}

// Runs one action; false when the exercise window has gone, which ends the step at once.
bool RunAction(Tutorial& t, int lesson, const StepAction& action) {
    switch (action.word) {
        case StepWord::None:
            break;
        case StepWord::Size975:
            Member(t, "TextBox").setFontSize(9.75);
            break;
        case StepWord::BoldOn:
        case StepWord::BoldOff:
            Member(t, "TextBox").setFontBold(action.word == StepWord::BoldOn);
            break;
        case StepWord::SetExerFile:
            t.ExerFiles[static_cast<std::size_t>(action.slot)] = action.name;
            break;
        case StepWord::CopyExerFile:
            t.ExerFiles[0] = t.ExerFiles[static_cast<std::size_t>(action.slot)];
            break;
        case StepWord::OpenDesign:
            OpenExerciseDesign(t);
            break;
        case StepWord::Preferences:
            OpenEditorPrefs(t);
            break;
        case StepWord::ReportWindow:
            ShowReportWindow(t);
            break;
        case StepWord::Yield:
            // Pending events are handled here and may close the window, which the isLoaded check
            // below then catches.
            t.app.doEvents();
            break;
        case StepWord::ExerciseOn:
        case StepWord::ExerciseOff:
            Member(t, "Next_Step").setEnabled(action.word == StepWord::ExerciseOn);
            break;
        case StepWord::ClearText:
            Member(t, "TextBox").setText("");
            break;
        case StepWord::KeysWait:
        case StepWord::KeysNoWait:
            desktop::sendKeys(t.desktop.windows, action.name,
                              action.word == StepWord::KeysWait ? desktop::KeyWait::Wait
                                                                : desktop::KeyWait::NoWait);
            break;
        case StepWord::Picture:
            ShowPicture(t, action.name);
            break;
        case StepWord::TextBack:
            BringTextBack(t);
            break;
        case StepWord::Done:
            CompleteExercises(t, lesson);
            break;
        case StepWord::NoReportText:
            ReplaceTextWithoutReport(t, action);
            break;
    }
    // Touching the window after it closed would load it again, hidden: the step ends instead.
    return t.app.isLoaded(window::Exercises);
}

bool RunActions(Tutorial& t, int lesson, const StepActions& actions) {
    for (const StepAction& action : actions) {
        // The first None ends the list, so an action placed after it does not run.
        if (action.word == StepWord::None) {
            break;
        }
        if (!RunAction(t, lesson, action)) {
            return false;
        }
    }
    return true;
}

}  // namespace

void NextExerciseStep(Tutorial& t, int lesson) {
    const ExerciseScript* script = ExerciseScriptOf(lesson);
    if (script == nullptr) {
        return;
    }
    // A reference, so the increment at the end works on the value as it is then, including any
    // change made while the actions ran.
    std::int16_t& counter = t.LsnStep[static_cast<std::size_t>(lesson)];
    const ExerciseStep* step = nullptr;
    // There is no break, so if two rows carry the same number the last one is used.
    for (const ExerciseStep& row : script->steps) {
        if (row.step == counter) {
            step = &row;
        }
    }
    if (step != nullptr) {
        if (!RunActions(t, lesson, step->before)) {
            return;
        }
        // An empty text leaves TextBox as it is, while a text in invalid notation empties it.
        if (!step->text.empty()) {
            const std::optional<std::vector<StepTextPart>> parts = ParseStepTextParts(step->text);
            Member(t, "TextBox").setText(parts ? BuildStepText(t, *parts) : std::string());
        }
        if (!RunActions(t, lesson, step->after)) {
            return;
        }
    }
    // Also reached when no row has this number: the call then shows nothing but still counts.
    ++counter;
}

}  // namespace tutorial

#pragma once
// The exercise guide: the exercise window `Steps`, which stands at the top right of the screen
// beside the editor, and the exercise scripts that it runs one step per press of its Exercise
// button. Each script is a table of steps (data, below) read by one step engine.
//
// Opening the exercises (a lesson window's Exercises button, a lesson's end step): set
// CurLesson and the lesson's counter (0 or 1), start or front the editor, then show the window:
//   t.app.show(tutorial::window::Exercises);
// DefineExerciseWindow must have run before the shell's DefineStandInWindows, so that the
// program's exercise window is the real one.

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "shell.h"

namespace tutorial {

// Defines the exercise window `Steps` with its layout and handlers.
void DefineExerciseWindow(Tutorial& t);

// ---------------------------------------------------------------------------------------------
// Exercise scripts as data

// The action words of the step tables.
enum class StepWord {
    None,          // the end of a list
    Size975,       // text box font 9.75 points
    BoldOn,        // text box font bold
    BoldOff,       // text box font normal weight
    SetExerFile,   // ExerFiles(slot) = name
    CopyExerFile,  // ExerFiles(0) = ExerFiles(slot)
    OpenDesign,    // OpenExerciseDesign
    Preferences,   // OpenEditorPrefs
    ReportWindow,  // ShowReportWindow
    Yield,         // the tutorial's waiting events run
    ExerciseOn,    // Next_Step enabled
    ExerciseOff,   // Next_Step disabled
    ClearText,     // text box emptied
    KeysWait,      // keys (brace notation) to the foreground window, processed before going on
    KeysNoWait,    // the same, without waiting
    Picture,       // the picture `name` with its note in place of the text box
    TextBack,      // the text box in place of the picture
    Done,          // the exercises of the lesson are finished
    NoReportText,  // the text `name` in place of the step's, when no window of the report's
                   // slots `slot` to `lastSlot` of NoteWnds was found
};

struct StepAction {
    StepWord word = StepWord::None;
    int slot = 0;                // SetExerFile, CopyExerFile
    std::string_view name = {};  // a file name, keys, a picture's control name, or a text
    int lastSlot = 0;            // NoReportText
};

inline constexpr int MaxStepActions = 16;
using StepActions = std::array<StepAction, MaxStepActions>;

// One row of a step table. The text is written in the tutorial's text notation: ids joined by
// " / " (a line break), " // " (a blank line) or " + " (nothing between), a leading "/" for a
// text that begins with a line break, and the inserts ShortWorkDir and ExerFiles(k) in place of
// an id ("/ 15050 // 15055 + ShortWorkDir // 15056"). An empty text leaves the text box as it is.
struct ExerciseStep {
    int step = 0;
    StepActions before = {};
    std::string_view text = {};
    StepActions after = {};
};

struct ExerciseScript {
    int lesson = 0;
    std::string_view module = {};  // EXER1 ...
    std::span<const ExerciseStep> steps = {};
};

// The script of `lesson`, or nullptr when the tutorial has none for it.
const ExerciseScript* ExerciseScriptOf(int lesson);
// Every script the tutorial has.
std::span<const ExerciseScript> ExerciseScripts();

// Whether `text` is a valid step text; `ids` receives its text ids in order.
bool ParseStepText(std::string_view text, std::vector<int>* ids = nullptr);

// One press of Exercise for `lesson`: runs the step that the lesson's counter names and raises
// the counter. A step whose design is missing (or whose window closed meanwhile) ends at once
// and leaves the counter as it was.
void NextExerciseStep(Tutorial& t, int lesson);

}  // namespace tutorial

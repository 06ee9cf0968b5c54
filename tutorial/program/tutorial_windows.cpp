#include "tutorial_windows.h"

#include "exercises.h"
#include "lessons.h"
#include "viewer.h"

namespace tutorial {

void DefineTutorialWindows(Tutorial& t) {
    // The order matters: a window defined first wins, and the shell's stand-ins fill only the
    // names that nothing else defined.
    DefineExerciseWindow(t);
    viewer::LessonScripts scripts = viewer::StepNumberScripts();
    lessons::AddLessonScripts(scripts, lessons::LessonsOneToFive());
    lessons::AddLessonScripts(scripts, lessons::LessonsSixToThirteen());
    viewer::DefineLessonWindows(t, scripts);
    DefineShellWindows(t);
    DefineStandInWindows(t);
}

}  // namespace tutorial

// Every exercise script of the tutorial, by lesson.
#include "exercise_scripts.h"

namespace tutorial {

std::span<const ExerciseScript> ExerciseScripts() {
    return ExerciseScripts1To6;
}

const ExerciseScript* ExerciseScriptOf(int lesson) {
    for (const ExerciseScript& script : ExerciseScripts()) {
        if (script.lesson == lesson) {
            return &script;
        }
    }
    return nullptr;
}

}  // namespace tutorial

// Every exercise script of the tutorial, by lesson.
#include <array>

#include "exercise_scripts.h"
#include "exercise_scripts_7_to_13.h"

namespace tutorial {

std::span<const ExerciseScript> ExerciseScripts() {
    // One array of all thirteen, gathered from the tables of the two groups of lessons.
    static const std::array<ExerciseScript, 13> all = {
        ExerciseScripts1To6[0], ExerciseScripts1To6[1], ExerciseScripts1To6[2],
        ExerciseScripts1To6[3], ExerciseScripts1To6[4], ExerciseScripts1To6[5],
        ExerciseScript7,        ExerciseScript8,        ExerciseScript9,
        ExerciseScript10,       ExerciseScript11,       ExerciseScript12,
        ExerciseScript13};
    return all;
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

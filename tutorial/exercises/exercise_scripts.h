#pragma once
// The step tables, one file per group of lessons, gathered by exercise_scripts.cpp.

#include "exercises.h"

namespace tutorial {

extern const ExerciseScript ExerciseScripts1To6[6];

}  // namespace tutorial

#pragma once
// The step tables of lessons 7 to 13, one file per lesson.

#include "exercises.h"

namespace tutorial {

extern const ExerciseScript ExerciseScript7;
extern const ExerciseScript ExerciseScript8;
extern const ExerciseScript ExerciseScript9;
extern const ExerciseScript ExerciseScript10;
extern const ExerciseScript ExerciseScript11;
extern const ExerciseScript ExerciseScript12;
extern const ExerciseScript ExerciseScript13;

}  // namespace tutorial

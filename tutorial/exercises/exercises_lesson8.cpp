// The step table of lesson 8's exercises: editing the page HALFADD.SCH of HIERARCH.
#include "exercise_scripts_7_to_13.h"
#include "step_words.h"

namespace tutorial {
namespace {

using namespace step_words;

// The order in step 1 matters: ExerciseOff comes before the Preferences action on the editor, and
// ExerciseOn only after that action and the Yield. BoldOn stands in both setup steps and BoldOff
// once, in step 3 where the exercises begin; steps 4 to 8 do not repeat it.
constexpr ExerciseStep Exer8[] = {
    {.step = 1,
     .before = {ExerciseOff, Preferences, Yield, ExerciseOn, BoldOn},
     .text = "/ 13000 // 18000 // 18001"},
    {.step = 2,
     .before = {ExerFiles(0, "HIERARCH.DSN"), BoldOn},
     .text = "/ 13000 // 18002",
     .after = {OpenDesign, Yield, ExerciseOn}},
    {.step = 3,
     .before = {BoldOff},
     .text = "/ 18050 // 18051 // 18052 // 18053 // 18054 // 18055 // 18056"},
    {.step = 4, .text = "/ 18100 // 18101 // 18102 // 18103 // 18104 // 18105"},
    {.step = 5,
     .text = "/ 18150 // 18151 // 18152 // 18153 // 18154 // 18155 // 18156 // 18157 // 18158 "
             "// 18159"},
    {.step = 6, .text = "/ 18200 // 18201 // 18202 // 18203 // 18204 // 18205 // 18206 // 18207"},
    {.step = 7, .text = "/ 18250 // 18251 // 18252 // 18253 // 18254 // 18255"},
    {.step = 8,
     .text = "/ 18300 // 18301 // 18302 // 18303 // 18304 // 18305 // 18306 // 18307",
     .after = {Done}},
};

}  // namespace

// Done closes step 8 alone, because ReturnToMenu asks before leaving as long as ExerDone is not 1.
const ExerciseScript ExerciseScript8 = {.lesson = 8, .module = "EXER8", .steps = Exer8};

}  // namespace tutorial

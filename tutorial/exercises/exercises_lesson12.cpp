// The step table of lesson 12's exercises: previewing and printing HIERARCH's pages.
#include "exercise_scripts_7_to_13.h"
#include "step_words.h"

namespace tutorial {
namespace {

using namespace step_words;

// From step 2 on, a step's first text id is 22000 + 50 * (step - 1), so step 6 starts at 22250.
// Step 1 names the design ahead of its text and opens it afterwards.
constexpr ExerciseStep Exer12[] = {
    {.step = 1,
     .before = {ExerFiles(0, "HIERARCH.DSN"), Yield, Size975, BoldOn},
     .text = "/ 13000 // 22005",
     .after = {OpenDesign, Yield, ExerciseOn}},
    {.step = 2, .before = {BoldOff}, .text = "/ 22050 // 22051 // 22052 // 22053 // 22054"},
    {.step = 3, .text = "/ 22100 // 22101 // 22102 // 22103 // 22104 // 22105 // 22106 // 22107"},
    {.step = 4,
     .text = "/ 22150 // 22151 // 22152 // 22153 // 22154 // 22155 // 22156 // 22157 // 22158"},
    {.step = 5, .text = "/ 22200 // 22201 // 22202 // 22203 // 22204 // 22205 // 22206"},
    {.step = 6,
     .text = "/ 22250 // 22251 // 22252 // 22253 // 22254 // 22255 // 22256",
     .after = {Done}},
};

}  // namespace

// Without an earlier extern declaration a const at namespace scope would be private to this file.
const ExerciseScript ExerciseScript12 = {.lesson = 12, .module = "EXER12", .steps = Exer12};

}  // namespace tutorial

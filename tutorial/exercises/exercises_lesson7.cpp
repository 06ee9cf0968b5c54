// The step table of lesson 7's exercises: text and graphics on PRACTICE.SCH.
#include "exercise_scripts_7_to_13.h"
#include "step_words.h"

namespace tutorial {
namespace {

using namespace step_words;

// Every exercise repeats the note on the selection tool (17051) right after its heading.
constexpr ExerciseStep Exer7[] = {
    {.step = 1,
     .before = {ExerciseOff, Preferences, Yield, ExerciseOn, BoldOn},
     .text = "/ 13000 // 17000 // 17001"},
    {.step = 2,
     .before = {ExerFiles(0, "PRACTICE.DSN"), BoldOn},
     .text = "/ 13000 // 17002",
     .after = {OpenDesign, Yield, ExerciseOn}},
    {.step = 3,
     .before = {BoldOff},
     .text = "/ 17050 // 17051 // 17052 // 17053 // 17054 // 17055 // 17056"},
    {.step = 4, .text = "/ 17100 // 17051 // 17101 // 17102 // 17103 // 17104 // 17105"},
    {.step = 5,
     .text = "/ 17150 // 17051 // 17151 // 17152 // 17153 // 17154 // 17155 // 17156 // 17157"},
    {.step = 6, .text = "/ 17200 // 17051 // 17201 // 17202 // 17203 // 17204 // 17205"},
    {.step = 7, .text = "/ 17250 // 17051 // 17251 // 17252 // 17253 // 17254"},
    {.step = 8,
     .text = "/ 17300 // 17051 // 17301 // 17302 // 17303 // 17304 // 17305 // 17306 // 17307 "
             "// 17308"},
    {.step = 9,
     .text = "/ 17350 // 17051 // 17351 // 17352 // 17353 // 17354 // 17355 // 17356 // 17357 "
             "// 17358"},
    {.step = 10,
     .text = "/ 17400 // 17051 // 17401 // 17402 // 17403 // 17404 // 17405 // 17406 // 17407",
     .after = {Done}},
};

}  // namespace

// Exer7 sits in the unnamed namespace, so other files reach the table through this object. Steps 1
// and 2 are setup, Preferences first and then the design; from step 3 on the heading id is 17000 +
// 50 * (step - 2), so step 10 starts at 17400. Done belongs on the last step: the full walk
// presses Next_Step until it is disabled, at most 30 times, then expects ExerDone to be 1.
const ExerciseScript ExerciseScript7 = {.lesson = 7, .module = "EXER7", .steps = Exer7};

}  // namespace tutorial

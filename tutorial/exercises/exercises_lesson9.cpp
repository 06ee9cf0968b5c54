// The step table of lesson 9's exercises: the project manager's views, modes and browse windows
// on HIERARCH. No Preferences step.
#include "exercise_scripts_7_to_13.h"
#include "step_words.h"

namespace tutorial {
namespace {

using namespace step_words;

// Setup takes a single step here, so from step 2 on the first id is 19000 + 50 * (step - 1): step
// 7 starts at 19300 and its 21 texts end at 19320, inside its block of 50. Where a text list spans
// several literals the compiler joins them as they stand, so the space before the closing quote
// keeps 19308 apart from the // that follows.
constexpr ExerciseStep Exer9[] = {
    {.step = 1,
     .before = {ExerFiles(0, "HIERARCH.DSN"), Yield, Size975, BoldOn},
     .text = "/ 13000 // 19000",
     .after = {OpenDesign, Yield, ExerciseOn}},
    {.step = 2,
     .before = {BoldOff},
     .text = "/ 19050 // 19051 // 19052 // 19053 // 19054 // 19055 // 19056 // 19057 // 19058 "
             "// 19059 // 19060 // 19061 // 19062"},
    {.step = 3,
     .text = "/ 19100 // 19101 // 19102 // 19103 // 19104 // 19105 // 19106 // 19107 // 19108 "
             "// 19109 // 19110 // 19111 // 19112 // 19113 // 19114 // 19115"},
    {.step = 4, .text = "/ 19150 // 19151 // 19152 // 19153 // 19154 // 19155 // 19156 // 19157"},
    {.step = 5, .text = "/ 19200 // 19201 // 19202 // 19203"},
    {.step = 6, .text = "/ 19250 // 19251 // 19252 // 19253 // 19254 // 19255 // 19256 // 19257"},
    {.step = 7,
     .text = "/ 19300 // 19301 // 19302 // 19303 // 19304 // 19305 // 19306 // 19307 // 19308 "
             "// 19309 // 19310 // 19311 // 19312 // 19313 // 19314 // 19315 // 19316 // 19317 "
             "// 19318 // 19319 // 19320"},
    {.step = 8, .text = "/ 19350 // 19351 // 19352 // 19353 // 19354 // 19355 // 19356 // 19357"},
    {.step = 9, .text = "/ 19400 // 19401 // 19402 // 19403 // 19404 // 19405", .after = {Done}},
};

}  // namespace

// Designated initialisers must keep the members' declaration order, so these three cannot be
// swapped.
const ExerciseScript ExerciseScript9 = {.lesson = 9, .module = "EXER9", .steps = Exer9};

}  // namespace tutorial

// The step table of lesson 10's exercises: parts and schematic folders dragged between HIERARCH
// and two libraries. The setup opens three files, the design last, then cascades the windows.
#include "exercise_scripts_7_to_13.h"
#include "step_words.h"

namespace tutorial {
namespace {

using namespace step_words;

constexpr ExerciseStep Exer10[] = {
    {.step = 1,
     .before = {BoldOn, ExerFiles(1, "HIERARCH.DSN"), ExerFiles(2, "LEARN_1.KLB"),
                ExerFiles(3, "LEARN_2.KLB")},
     .text = "/ 13000 // 20000 // ExerFiles(1) / ExerFiles(2) / ExerFiles(3) // 20001",
     // Exercise goes on before the Window-menu keys: they are the one editor action after it.
     .after = {ExerFilesFrom(3), OpenDesign, ExerFilesFrom(2), OpenDesign, ExerFilesFrom(1),
               OpenDesign, Yield, ExerciseOn, KeysWait("%(wc)")}},
    {.step = 2, .before = {BoldOff}, .text = "/ 20050 // 20051 // 20052 // 20053 // 20054"},
    {.step = 3, .text = "/ 20100 // 20101 // 20102 // 20103 // 20104"},
    {.step = 4, .text = "/ 20150 // 20151 // 20152 // 20153 // 20154 // 20155 // 20156"},
    {.step = 5, .text = "/ 20200 // 20201 // 20202 // 20203 // 20204 // 20205 // 20206"},
    {.step = 6,
     .text = "/ 20250 // 20251 // 20252 // 20253 // 20254 // 20255 // 20256 // 20257 // 20258 "
             "// 20259"},
    {.step = 7,
     .text = "/ 20300 // 20301 // 20302 // 20303 // 20304 + ShortWorkDir // 20305 // 20306 "
             "// 20307 // 20308 // 20309 // 20310 // 20311 // 20312 // 20313"},
    {.step = 8, .text = "/ 20350 // 20351 // 20352 // 20353 // 20354", .after = {Done}},
};

}  // namespace

const ExerciseScript ExerciseScript10 = {.lesson = 10, .module = "EXER10", .steps = Exer10};

}  // namespace tutorial

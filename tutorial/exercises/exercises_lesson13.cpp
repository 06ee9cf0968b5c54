// The step table of lesson 13's exercises: the component-database option on BENCH. The lesson
// offers them only when the option is installed.
#include "exercise_scripts_7_to_13.h"
#include "step_words.h"

namespace tutorial {
namespace {

using namespace step_words;

constexpr ExerciseStep Exer13[] = {
    {.step = 1,
     .before = {ExerFiles(0, "BENCH.DSN"), Yield, Size975, BoldOn},
     .text = "/ 13000 // 23005",
     .after = {OpenDesign, Yield, ExerciseOn}},
    // Who is registered already skips the first exercise: its two opening lines stand together.
    {.step = 2,
     .before = {BoldOff},
     .text = "/ 23050 // 23051 / 23052 // 23053 // 23054 // 23055 // 23056 // 23057"},
    {.step = 3,
     .text = "/ 23100 // 23101 // 23102 // 23103 // 23104 // 23105 // 23106 // 23107 // 23108 "
             "// 23109 // 23110 // 23111 // 23112 // 23113"},
    {.step = 4,
     .text = "/ 23150 // 23151 // 23152 // 23153 // 23154 // 23155 // 23156 // 23157 // 23158 "
             "// 23159 // 23160 // 23161 // 23162 // 23163 // 23164 // 23165 // 23166"},
    {.step = 5,
     .text = "/ 23200 // 23201 // 23202 // 23203 // 23204 // 23205 // 23206 // 23207 // 23208 "
             "// 23209 // 23210 // 23211 // 23212 // 23213 // 23214 // 23215 // 23216 // 23217 "
             "// 23218 // 23219 // 23220 // 23221"},
    {.step = 6,
     .text = "/ 23250 // 23251 // 23252 // 23253 // 23254 // 23255 // 23256 // 23257 // 23258 "
             "// 23259"},
    {.step = 7,
     .text = "/ 23300 // 23301 // 23302 // 23303 // 23304 // 23305 // 23306 // 23307 // 23308 "
             "// 23309 // 23310 // 23311"},
    {.step = 8,
     .text = "/ 23350 // 23351 // 23352 // 23353 // 23354 // 23355 // 23356 // 23357 // 23358 "
             "// 23359 // 23360 // 23361 // 23362 // 23363 // 23364 // 23365 // 23366",
     .after = {Done}},
};

}  // namespace

const ExerciseScript ExerciseScript13 = {.lesson = 13, .module = "EXER13", .steps = Exer13};

}  // namespace tutorial

// The step tables of the exercises of lessons 1 to 6.
#include "exercise_scripts.h"
#include "step_words.h"

namespace tutorial {
namespace {

using namespace step_words;

// Lesson 1, About Skemra: the menus, shortcut keys, toolbar and online help. No setup screen.
constexpr ExerciseStep Exer1[] = {
    {.step = 1,
     .before = {ExerFiles(0, "No_File"), OpenDesign, Yield, ExerciseOn, BoldOff},
     .text = "/ 11000 // 11001 // 11002 // 11003 // 11004"},
    {.step = 2, .text = "/ 11050 // 11051 // 11052 // 11053 // 11054 // 11055 // 11056"},
    {.step = 3, .text = "/ 11100 // 11101 // 11102 // 11103 // 11104 // 11105 // 11106 // 11107"},
    {.step = 4,
     .text = "/ 11150 // 11151 // 11152 // 11153 // 11154 // 11155 // 11156",
     .after = {Done}},
};

// Lesson 2, Compatibility with VKT: the four files it makes are closed at the end.
constexpr ExerciseStep Exer2[] = {
    {.step = 1,
     .before = {Size975, BoldOff, ExerFiles(0, "No_File"), ExerFiles(1, "VKT386.DSN"),
                ExerFiles(2, "REL4.DSN"), ExerFiles(3, "XLATE.KLB"), ExerFiles(4, "RELEASE4.LIB")},
     .text = "/ 12050 // 12052 // 12053 // 12054 // 12055 // 12056",
     .after = {OpenDesign, Yield, ExerciseOn}},
    {.step = 2, .text = "/ 12100 // 12101 // 12102 // 12103 // 12104 // 12105 // 12106 // 12107"},
    {.step = 3, .text = "/ 12150 // 12152 // 12153 // 12154 // 12155 // 12156"},
    {.step = 4, .text = "/ 12200 // 12201 // 12202 // 12203 // 12204", .after = {Done}},
};

// Lesson 3, Designs and schematics: the structure of HIERARCH.
constexpr ExerciseStep Exer3[] = {
    {.step = 1,
     .before = {ExerFiles(0, "HIERARCH.DSN"), Yield, Size975, BoldOn},
     .text = "/ 13000 // 13001",
     .after = {OpenDesign, Yield, ExerciseOn}},
    {.step = 2,
     .before = {Size975, BoldOff},
     .text = "/ 13050 // 13051 // 13052 // 13053 // 13054 // 13055 // 13056 // 13057"},
    {.step = 3, .text = "/ 13100 // 13101 // 13102 // 13103 // 13104 // 13105 // 13106 // 13107"},
    {.step = 4, .text = "/ 13150 // 13151 // 13152 // 13153 // 13154 // 13155", .after = {Done}},
};

// Lesson 4, Making parts: the library LIBRARY1 becomes NEWPART; two pictures of the result.
constexpr ExerciseStep Exer4[] = {
    {.step = 1,
     .before = {ExerciseOff, Preferences, Yield, ExerciseOn, BoldOn},
     .text = "/ 13000 // 14000 // 14001"},
    {.step = 2,
     .before = {ClearText, Size975, BoldOff, ExerFiles(0, "No_File"), OpenDesign, Yield,
                ExerciseOn},
     .text = "/ 14050 // 14051 // 14052"},
    {.step = 3,
     .before = {ExerFiles(0, "LIBRARY1")},
     .text = "/ 14100 // 14101 // 14102 // 14103 // 14104 // 14105 // 14106 // 14107 // 14108"},
    {.step = 4,
     .text = "/ 14150 // 14151 // 14152 // 14153 // 14154 // 14155 // 14156 // 14157 // 14158 "
             "// 14159 // 14160 // 14161 // 14162 // 14163 // 14164"},
    {.step = 5, .before = {Picture("Exer4_1")}},
    {.step = 6,
     .before = {TextBack},
     .text = "/ 14200 // 14201 // 14202 // 14203 // 14204 // 14205 // 14206 // 14207"},
    {.step = 7, .before = {Picture("Exer4_2")}},
    {.step = 8,
     .before = {TextBack},
     .text = "/ 14250 // 14252 // 14253 // 14254 // 14255 // 14256 // 14257 // 14258 // 14259 "
             "// 14260 // 14261 // 14262",
     .after = {ExerFiles(0, "NEWPART"), Done}},
};

// Lesson 5, Making connections: parts, wires, junctions and a net alias on PRACTICE.SCH.
constexpr ExerciseStep Exer5[] = {
    {.step = 1,
     .before = {ExerciseOff, Preferences, Yield, ExerciseOn, BoldOn},
     .text = "/ 13000 // 15000 // 15001"},
    {.step = 2,
     .before = {ExerFiles(0, "PRACTICE.DSN"), BoldOn},
     .text = "/ 13000 // 15002",
     .after = {OpenDesign, Yield, ExerciseOn}},
    {.step = 3,
     .before = {BoldOff},
     .text = "/ 15050 // 15051 // 15052 // 15053 // 15054 // 15055 + ShortWorkDir // 15056 "
             "// 15057 // 15058 // 15059 // 15060 // 15061"},
    {.step = 4,
     .text = "/ 15100 // 15101 // 15102 // 15103 // 15104 // 15105 // 15106 // 15107 // 15108 "
             "// 15109"},
    {.step = 5,
     .text = "/ 15150 // 15151 // 15152 // 15153 // 15154 // 15155 // 15156 // 15157 // 15158 "
             "// 15159"},
    {.step = 6,
     .text = "/ 15200 // 15201 // 15202 // 15203 // 15204 // 15205 // 15206 // 15207 // 15208 "
             "// 15209"},
    {.step = 7, .before = {Picture("Exer5_1")}},
    {.step = 8,
     .before = {TextBack},
     .text = "/ 15250 // 15251 // 15252 // 15253 // 15254 // 15255 // 15256"},
    {.step = 9, .text = "/ 15300 // 15301 // 15302 // 15303", .after = {Done}},
};

// Lesson 6, Editing properties: page size, part properties and a new net property on HIERARCH.
constexpr ExerciseStep Exer6[] = {
    {.step = 1,
     .before = {ExerFiles(0, "HIERARCH.DSN"), Yield, Size975, BoldOn},
     .text = "/ 13000 // 16000",
     .after = {OpenDesign, Yield, ExerciseOn}},
    {.step = 2,
     .before = {BoldOff},
     .text = "/ 16050 // 16051 // 16052 // 16053 // 16054 // 16055 // 16056 // 16057 // 16058 "
             "// 16059"},
    {.step = 3, .text = "/ 16100 // 16101 // 16102 // 16103 // 16104 // 16105"},
    {.step = 4,
     .text = "/ 16150 // 16151 // 16152 // 16153 // 16154 // 16155 // 16156 // 16157 // 16158"},
    {.step = 5,
     .text = "/ 16200 // 16201 // 16202 // 16203 // 16204 // 16205 // 16206",
     .after = {Done}},
};

}  // namespace

// Row order matters: ExerciseScripts() copies these six by index, 0 to 5, ahead of lessons 7 to
// 13, while ExerciseScriptOf() searches by the lesson field, so a row's position and its number
// have to agree for the list to stay in lesson order. The module name is "EXER" followed by the
// lesson number, and the test compares the two. The steps of a table count up from 1 without a
// gap, Done stands in the last one alone, and the table's length is repeated in the test's
// StepCounts: adding a ninth step to Exer4 means moving Done to it and changing 8 to 9 there.
const ExerciseScript ExerciseScripts1To6[6] = {
    {.lesson = 1, .module = "EXER1", .steps = Exer1},
    {.lesson = 2, .module = "EXER2", .steps = Exer2},
    {.lesson = 3, .module = "EXER3", .steps = Exer3},
    {.lesson = 4, .module = "EXER4", .steps = Exer4},
    {.lesson = 5, .module = "EXER5", .steps = Exer5},
    {.lesson = 6, .module = "EXER6", .steps = Exer6},
};

}  // namespace tutorial

// The step table of lesson 11's exercises: processing DCLOCK. Three review steps front the
// viewer of the report just made and, when none of its viewers is open, say so instead.
#include "exercise_scripts_7_to_13.h"
#include "step_words.h"

namespace tutorial {
namespace {

using namespace step_words;  // ReportWindow is spelt in full: the shell has a type of that name

// The report window slots of each report (ReportWindowTable): cross reference, bill of
// materials, EDIF netlist.
constexpr int XrfFirst = 0, XrfLast = 2;
constexpr int BomFirst = 3, BomLast = 8;
constexpr int EdnFirst = 9, EdnLast = 11;

constexpr ExerciseStep Exer11[] = {
    {.step = 1,
     .before = {ExerFiles(0, "DCLOCK.DSN"), Yield, Size975, BoldOn},
     .text = "/ 13000 // 21000",
     .after = {OpenDesign, Yield, ExerciseOn}},
    {.step = 2,
     .before = {BoldOff},
     .text = "/ 21050 // 21051 // 21052 // 21053 // 21054 // 21055 // 21056 // 21057 // 21058 "
             "// 21059"},
    {.step = 3, .text = "/ 21100 // 21101 // 21102 // 21103 // 21104 // 21105 // 21106"},
    {.step = 4, .text = "/ 21150 // 21151 // 21152 // 21153 // 21154 // 21155"},
    {.step = 5,
     .before = {step_words::ReportWindow},
     .text = "/ 21200 // 21201 // 21202 // 21203",
     .after = {WhenNoReport(XrfFirst, XrfLast, "/ 21204 // 21205")}},
    {.step = 6, .text = "/ 21250 // 21251 // 21252 // 21253 // 21254 // 21255"},
    {.step = 7,
     .before = {step_words::ReportWindow},
     .text = "/ 21300 // 21301 // 21302 // 21303",
     .after = {WhenNoReport(BomFirst, BomLast, "/ 21304 // 21305")}},
    {.step = 8,
     .text = "/ 21350 // 21351 // 21352 // 21353 // 21354 // 21355 // 21356 // 21357 // 21358 "
             "// 21359 // 21360 // 21361 // 21362"},
    {.step = 9, .text = "/ 21400 // 21401 // 21402 // 21403 // 21404 // 21405 // 21406"},
    {.step = 10,
     .before = {step_words::ReportWindow},
     .text = "/ 21500 // 21501 // 21502 // 21503",
     .after = {WhenNoReport(EdnFirst, EdnLast, "/ 21504 // 21505"), Done}},
};

}  // namespace

const ExerciseScript ExerciseScript11 = {.lesson = 11, .module = "EXER11", .steps = Exer11};

}  // namespace tutorial

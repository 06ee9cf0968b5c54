// Lesson 12, "Printing and plotting", on L12: Print Preview, printing from the project manager,
// the print preferences, the Print dialog box and the printer setup.
#include "lessons.h"

namespace tutorial::lessons {
namespace {

// Describes steps 0 to 10 as constant rows that Lesson12Script hands out. Skm02 serves both step 1
// and step 5, so step 4 hides it for the way on and step 6 hides it after use. Step 9 hides
// PrintSum and Summary and shows DBox1 with its shadow again, since step 10 does the reverse and
// the user may come back from there.
constexpr LessonScreen Screens[] = {
    {.step = 0,
     .hide = "Skm02",
     .show = "Skm01, Skm09",
     .panel = "ShowDBox 300,300,4000,3000",
     .texts = "empty, then 2200 // 2201"},
    {.step = 1,
     .hide = "Skm01, Skm09, Skm03",
     .show = "Skm02",
     .panel = "ShowDBox 5800,4000,3585,2000",
     .texts = "empty, then 2202"},
    {.step = 2, .hide = "Skm02, Skm04", .show = "Skm03", .texts = "2203"},
    {.step = 3, .hide = "Skm03, Skm05", .show = "Skm04", .texts = "2204"},
    {.step = 4, .hide = "Skm04, Skm02", .show = "Skm05", .texts = "2205"},
    {.step = 5, .hide = "Skm05, Skm06", .show = "Skm02", .texts = "2206"},
    {.step = 6, .hide = "Skm02, Skm07", .show = "Skm06", .texts = "2207"},
    {.step = 7, .hide = "Skm06, Skm10", .show = "Skm07", .texts = "2208"},
    {.step = 8, .hide = "Skm08, Skm07", .show = "Skm10", .texts = "2209"},
    {.step = 9,
     .hide = "Skm10, PrintSum, Summary",
     .show = "Skm08, DBox1, DBox1_Shadow",
     .panel = "cleared, shown",
     .texts = "2210"},
    {.step = 10,
     .hide = "Skm08",
     .show = "Summary, PrintSum",
     .panel = "cleared, hidden",
     .summary = "2250 // 2251 / 2252 // 2253 / 2254 // 2255 / 2256 // 2257 / 2258"},
};

// Script and Screens are names used by the other lesson sources too; the unnamed namespace keeps
// them from clashing.
constexpr LessonScript Script{.lesson = 12, .screens = Screens};

}  // namespace

const LessonScript& Lesson12Script() {
    return Script;
}

}  // namespace tutorial::lessons

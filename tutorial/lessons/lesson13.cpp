// Lesson 13, the component-database option Compendry, on L13: placing and linking database
// parts, part status, the internet part search and the CPD bill of materials (a definition
// box); its summary heading and its end step depend on whether the option is installed.
#include "lessons.h"

namespace tutorial::lessons {
namespace {

constexpr LessonScreen Screens[] = {
    {.step = 0,
     .hide = "pic02",
     .show = "pic01",
     .panel = "ShowDBox 300,300,4000,4000",
     .texts = "empty, then 2301 // 2302"},
    {.step = 1,
     .hide = "pic01, pic03",
     .show = "pic02",
     .panel = "ShowDBox 5800,3000,3585,2500",
     .texts = "empty, then 2303"},
    {.step = 2, .hide = "pic02, pic04", .show = "pic03", .texts = "2304"},
    {.step = 3, .hide = "pic03, Skm01", .show = "pic04", .texts = "2305"},
    {.step = 4, .hide = "pic04, Skm02", .show = "Skm01", .texts = "2306"},
    {.step = 5,
     .hide = "Skm01, Skm03",
     .show = "Skm02",
     .panel = "ShowDBox 5800,3000,3585,2500",
     .texts = "2307"},
    {.step = 6,
     .hide = "Skm02, Skm04",
     .show = "Skm03",
     .panel = "ShowDBox 2800,3700,3585,2500",
     .texts = "2308"},
    {.step = 7,
     .hide = "Skm03, Skm05",
     .show = "Skm04",
     .panel = "ShowDBox 5800,500,3585,2500",
     .texts = "2309"},
    {.step = 8, .hide = "Skm04, Skm06", .show = "Skm05", .texts = "2310"},
    {.step = 9, .hide = "Skm05, Skm07", .show = "Skm06", .texts = "2311"},
    {.step = 10, .hide = "Skm06, Skm08", .show = "Skm07", .texts = "2312"},
    {.step = 11, .hide = "Skm07, Skm09", .show = "Skm08", .texts = "2313"},
    {.step = 12, .hide = "Skm08, Skm10", .show = "Skm09", .texts = "2314"},
    {.step = 13, .hide = "Skm09, skm11", .show = "Skm10", .texts = "2315"},
    {.step = 14, .hide = "Skm10, skm12", .show = "skm11", .texts = "2316"},
    {.step = 15, .hide = "skm11, skm13", .show = "skm12", .texts = "2317"},
    {.step = 16,
     .hide = "skm12, skm14",
     .show = "skm13",
     .panel = "ShowDBox 5800,500,3585,2500",
     .texts = "2318"},
    {.step = 17,
     .hide = "skm13, skm15",
     .show = "skm14",
     .panel = "ShowDBox 5800,3100,3585,2500",
     .texts = "2319"},
    {.step = 18, .hide = "skm14, skm16", .show = "skm15", .texts = "2320"},
    {.step = 19, .hide = "skm15, skm17", .show = "skm16", .texts = "2321"},
    {.step = 20, .hide = "skm16, skm18", .show = "skm17", .texts = "2322"},
    {.step = 21, .hide = "skm17, skm19, Def_Frame", .show = "skm18", .texts = "2323"},
    {.step = 22,
     .hide = "skm18, skm19",
     .places = "Def_Frame 840,1500",
     .texts = "2324",
     .definition = {.title = 2375, .texts = "2380 // 2381"}},
    {.step = 23, .hide = "skm18, skm20, Def_Frame", .show = "skm19", .texts = "2325"},
    {.step = 24, .hide = "skm19, skm21", .show = "skm20", .texts = "2326"},
    {.step = 25,
     .hide = "skm20, skm22",
     .show = "skm21",
     .panel = "ShowDBox 5800,3100,3585,2500",
     .texts = "2327"},
    {.step = 26,
     .hide = "skm21, skm23",
     .show = "skm22",
     .panel = "ShowDBox 5800,500,3585,2500",
     .texts = "2328"},
    {.step = 27, .hide = "skm22, skm24", .show = "skm23", .texts = "2329"},
    {.step = 28,
     .hide = "PrintSum, Summary, skm23",
     .show = "DBox1, DBox1_Shadow, skm24",
     .texts = "2330"},
    {.step = 29,
     .hide = "skm24",
     .show = "Summary, PrintSum",
     .panel = "cleared, hidden",
     .summary = "2350 // 2351 / 2352 / 2353 // 2354 / 2355 // 2356 / 2357 // 2358 / 2359",
     .summaryWithoutCpd =
         "2360 // 2351 / 2352 / 2353 // 2354 / 2355 // 2356 / 2357 // 2358 / 2359"},
};

// The flag exercisesNeedCpd concerns the lesson as a whole, so it is set here and not in a row,
// while the two summary texts stay with step 29. Designated initialisers have to follow the order
// in which the members are declared, which matters when another one is added.
constexpr LessonScript Script{.lesson = 13, .screens = Screens, .exercisesNeedCpd = true};

}  // namespace

// Script and Screens have internal linkage, so other sources reach this lesson's data through this
// function. The reference it returns stays good for the whole run.
const LessonScript& Lesson13Script() {
    return Script;
}

}  // namespace tutorial::lessons

// Lesson 3, "Designs and schematics", on L3: the design file and its project manager, folders,
// pages and the design cache, hierarchy with its definitions, and connectivity between pages.
#include "lessons.h"

namespace tutorial::lessons {
namespace {

// Keeps steps 0 to 25 in one constant table behind Lesson3Script. Def_Frame is placed once, at
// 5760,3800 in step 10; steps 11 and 12 change its title and text, and steps 9 and 13 hide it at
// either end of that run. Step 9 repeats the panel place of step 7, 3100,4300, because step 10
// shifts the panel to 1100,4300 and going back must return it. Skm10 comes up in steps 13, 21, 23
// and 24, so steps 12, 14, 20, 22 and 25 hide it.
constexpr LessonScreen Screens[] = {
    {.step = 0,
     .hide = "Skm02",
     .show = "Skm01",
     .panel = "ShowDBox 300,300,3585,2700",
     .texts = "empty, then 1300"},
    {.step = 1,
     .hide = "Skm01, Skm13",
     .show = "Skm02",
     .panel = "ShowDBox 4000,3700,3585,2000",
     .texts = "empty, then 1301"},
    {.step = 2, .hide = "Skm03, Skm02", .show = "Skm13", .texts = "1302"},
    {.step = 3, .hide = "Skm13, Skm12", .show = "Skm03", .texts = "1303"},
    {.step = 4, .hide = "Skm22, Skm03", .show = "Skm12", .texts = "1304"},
    {.step = 5, .hide = "Skm04, Skm11, Skm12", .show = "Skm22", .texts = "1305"},
    {.step = 6,
     .hide = "Skm05, Skm12, Skm22",
     .show = "Skm11, Skm04 (front)",
     .panel = "ShowDBox 4000,3700,3585,2000",
     .texts = "1306"},
    {.step = 7,
     .hide = "Skm04, Skm06, Skm11",
     .show = "Skm05",
     .panel = "ShowDBox 3100,4300,3585,2000",
     .texts = "1307"},
    {.step = 8, .hide = "Skm05, Skm07", .show = "Skm06", .texts = "1308"},
    {.step = 9,
     .hide = "Def_Frame, Skm06",
     .show = "Skm07",
     .panel = "ShowDBox 3100,4300,3585,2000",
     .texts = "1309"},
    {.step = 10,
     .hide = "Skm08",
     .show = "Skm07",
     .places = "Def_Frame 5760,3800",
     .panel = "ShowDBox 1100,4300,3585,2000",
     .texts = "1310",
     .definition = {.title = 1350, .text = 1351}},
    {.step = 11,
     .hide = "Skm07, Skm09",
     .show = "Skm08",
     .texts = "1311",
     .definition = {.title = 1352, .text = 1353}},
    {.step = 12,
     .hide = "Skm08, Skm10",
     .show = "Skm09",
     .panel = "ShowDBox 1100,4300,3585,2000",
     .texts = "1312",
     .definition = {.title = 1354, .text = 1355}},
    {.step = 13,
     .hide = "Skm09, Skm14, Def_Frame",
     .show = "Skm10",
     .panel = "ShowDBox 5200,2650,3585,2000",
     .texts = "1313"},
    {.step = 14, .hide = "Skm10, Skm15", .show = "Skm14", .texts = "1314"},
    {.step = 15, .hide = "Skm14, Skm16", .show = "Skm15", .texts = "1315"},
    {.step = 16, .hide = "Skm15, Skm17", .show = "Skm16", .texts = "1316"},
    {.step = 17, .hide = "Skm16, Skm18", .show = "Skm17", .texts = "1317"},
    {.step = 18, .hide = "Skm17, Skm19", .show = "Skm18", .texts = "1318"},
    {.step = 19, .hide = "Skm18", .show = "Skm19", .texts = "1319"},
    {.step = 20, .hide = "Skm10", .show = "Skm19", .texts = "1320"},
    {.step = 21, .hide = "Skm19, Skm20", .show = "Skm10", .texts = "1321"},
    {.step = 22, .hide = "Skm10", .show = "Skm20", .texts = "1322"},
    {.step = 23, .hide = "Skm20", .show = "Skm10", .texts = "1323"},
    {.step = 24, .hide = "Summary, PrintSum", .show = "Skm10", .panel = "shown", .texts = "1324"},
    {.step = 25,
     .hide = "Skm10",
     .panel = "cleared, hidden",
     .summary = "1380 // 1381 / 1382 // 1383 / 1384 / 1385 // 1386 / 1387 / 1388 // 1389 / 1390 / "
                "1391"},
};

// The number has to agree with the function below, as nothing in the rows tells which lesson they
// belong to.
constexpr LessonScript Script{.lesson = 3, .screens = Screens};

}  // namespace

// The object is a compile-time constant, ready before any dynamic initialisation, so code that
// runs during start-up can call this as well.
const LessonScript& Lesson3Script() {
    return Script;
}

}  // namespace tutorial::lessons

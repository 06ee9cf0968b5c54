// Lesson 6, "Editing properties", on L6: options and preferences, the design template, page
// properties, and the properties of parts, their display and adding new ones.
#include "lessons.h"

namespace tutorial::lessons {
namespace {

// Defines steps 0 to 21 as constant rows and exposes them as one script through Lesson6Script.
// Pictures are used again, Skm07 in steps 6, 9 and 20 and Skm11 in steps 11 and 16, so a row hides
// the picture of the step that follows and not the next number: step 8 hides Skm07 for step 9. The
// panel changes between left 5480 and left 1000 in steps 8 to 13, and each of those rows states
// its place in full, so it is right from either side.
constexpr LessonScreen Screens[] = {
    {.step = 0,
     .hide = "Skm02",
     .show = "Skm01",
     .panel = "ShowDBox 300,300,3585,3000",
     .texts = "empty, then 1600 // 1601"},
    {.step = 1,
     .hide = "Skm01, Skm03",
     .show = "Skm02",
     .panel = "ShowDBox 5480,3000,3585,2000",
     .texts = "empty, then 1602"},
    {.step = 2, .hide = "Skm02, Skm04", .show = "Skm03", .texts = "1603"},
    {.step = 3, .hide = "Skm03, Skm05", .show = "Skm04", .texts = "1604"},
    {.step = 4, .hide = "Skm04, Skm06", .show = "Skm05", .texts = "1605"},
    {.step = 5, .hide = "Skm05, Skm07", .show = "Skm06", .texts = "1606"},
    {.step = 6, .hide = "Skm06, Skm08", .show = "Skm07", .texts = "1607"},
    {.step = 7, .hide = "Skm07, Skm09", .show = "Skm08", .texts = "1608"},
    {.step = 8,
     .hide = "Skm08, Skm07",
     .show = "Skm09",
     .panel = "ShowDBox 5480,3000,3585,2000",
     .texts = "1609"},
    {.step = 9,
     .hide = "Skm09, Skm10",
     .show = "Skm07",
     .panel = "ShowDBox 1000,3000,3585,2000",
     .texts = "1610"},
    {.step = 10,
     .hide = "Skm07, Skm11",
     .show = "Skm10",
     .panel = "ShowDBox 1000,3000,3585,2000",
     .texts = "1611"},
    {.step = 11,
     .hide = "Skm10, Skm12",
     .show = "Skm11",
     .panel = "ShowDBox 5480,3000,3585,2000",
     .texts = "1612"},
    {.step = 12,
     .hide = "Skm11, Skm13",
     .show = "Skm12",
     .panel = "ShowDBox 1000,3000,3585,2000",
     .texts = "1613"},
    {.step = 13,
     .hide = "Skm12, Skm14",
     .show = "Skm13",
     .panel = "ShowDBox 5480,4000,3585,2000",
     .texts = "1614"},
    {.step = 14, .hide = "Skm13, Skm15", .show = "Skm14", .texts = "1615"},
    {.step = 15, .hide = "Skm14, Skm11", .show = "Skm15", .texts = "1616"},
    {.step = 16, .hide = "Skm15, Skm18", .show = "Skm11", .texts = "1617"},
    {.step = 17, .hide = "Skm11, Skm16", .show = "Skm18", .texts = "1618"},
    {.step = 18, .hide = "Skm17, Skm18", .show = "Skm16", .texts = "1619"},
    {.step = 19, .hide = "Skm16, Skm07", .show = "Skm17", .texts = "1620"},
    {.step = 20,
     .hide = "Skm17, Summary, PrintSum",
     .show = "Skm07, DBox1, DBox1_Shadow",
     .texts = "1621"},
    {.step = 21,
     .hide = "Skm07",
     .show = "Summary, PrintSum",
     .panel = "cleared, hidden",
     .summary =
         "1650 // 1651 / 1652 // 1653 / 1654 / 1655 / 1656 // 1657 / 1658 // 1659 / 1660 / 1661"},
};

// Lesson number and rows are joined here once, so a caller needs just this object to play the
// lesson.
constexpr LessonScript Script{.lesson = 6, .screens = Screens};

}  // namespace

// Nothing is built or freed by a call, and the reference outlives any window that uses it.
const LessonScript& Lesson6Script() {
    return Script;
}

}  // namespace tutorial::lessons

// Lesson 11, "Processing your design", on L11: Annotate, Design Rules Check, netlists, back
// annotation, cross reference and bill of materials.
#include "lessons.h"

namespace tutorial::lessons {
namespace {

// Data for steps 0 to 22, handed to callers as one constant script through Lesson11Script. An
// inner row hides the pictures of its neighbours where they differ from its own, so it can be
// entered from either side: step 4 shows Skm04 and hides Skm17 of step 3 and Skm05 of step 5.
// Skm08 stays up through steps 9 and 10, so neither of these rows hides it. Step 4 repeats the
// panel place of step 1 because step 5 moves the panel to 5200,1200 and going back has to undo
// that.
constexpr LessonScreen Screens[] = {
    {.step = 0,
     .hide = "Skm02",
     .show = "Skm01",
     .panel = "ShowDBox 300,200,3585,3250",
     .texts = "empty, then 2100 // 2101"},
    {.step = 1,
     .hide = "Skm01, Skm03",
     .show = "Skm02",
     .panel = "ShowDBox 5200,4200,3585,2000",
     .texts = "empty, then 2102"},
    {.step = 2, .hide = "Skm02, Skm17", .show = "Skm03", .texts = "2103"},
    {.step = 3, .hide = "Skm04, Skm03", .show = "Skm17", .texts = "2104"},
    {.step = 4,
     .hide = "Skm17, Skm05",
     .show = "Skm04",
     .panel = "ShowDBox 5200,4200,3585,2000",
     .texts = "2105"},
    {.step = 5,
     .hide = "Skm04, Skm06",
     .show = "Skm05",
     .panel = "ShowDBox 5200,1200,3585,2000",
     .texts = "2106"},
    {.step = 6, .hide = "Skm05, Skm18", .show = "Skm06", .texts = "2107"},
    {.step = 7,
     .hide = "Skm06, Skm07",
     .show = "Skm18",
     .panel = "ShowDBox 5200,1200,3585,2000",
     .texts = "2108"},
    {.step = 8,
     .hide = "Skm18, Skm08",
     .show = "Skm07",
     .panel = "ShowDBox 5200,4200,3585,2000",
     .texts = "2109"},
    {.step = 9, .hide = "Skm07", .show = "Skm08", .texts = "2110"},
    {.step = 10, .hide = "Skm09", .show = "Skm08", .texts = "2111"},
    {.step = 11, .hide = "Skm08, Skm16", .show = "Skm09", .texts = "2112"},
    {.step = 12, .hide = "Skm09, Skm19", .show = "Skm16", .texts = "2113"},
    {.step = 13, .hide = "Skm16, Skm20", .show = "Skm19", .texts = "2114"},
    {.step = 14, .hide = "Skm19, Skm10", .show = "Skm20", .texts = "2115"},
    {.step = 15, .hide = "Skm20, Skm11", .show = "Skm10", .texts = "2116"},
    {.step = 16, .hide = "Skm10, Skm12", .show = "Skm11", .texts = "2117"},
    {.step = 17, .hide = "Skm11, Skm13", .show = "Skm12", .texts = "2118"},
    {.step = 18, .hide = "Skm12, Skm14", .show = "Skm13", .texts = "2119"},
    {.step = 19, .hide = "Skm13, Skm15", .show = "Skm14", .texts = "2120"},
    {.step = 20, .hide = "Skm14, Skm08", .show = "Skm15", .texts = "2121"},
    {.step = 21,
     .hide = "Skm15, Summary, PrintSum",
     .show = "Skm08, DBox1, DBox1_Shadow",
     .panel = "cleared, shown",
     .texts = "2122"},
    {.step = 22,
     .hide = "Skm08",
     .show = "Summary, PrintSum",
     .panel = "cleared, hidden",
     .summary =
         "2150 // 2151 / 2152 // 2153 / 2154 / 2155 / 2156 // 2157 // 2158 / 2159 // 2160 / 2161"},
};

// Ties the lesson number to the table. No row count is written down, since the array type carries
// its own length, so a row added to Screens is taken in by itself.
constexpr LessonScript Script{.lesson = 11, .screens = Screens};

}  // namespace

// Hands out a reference to a constant with static storage, which stays valid until the program
// ends; the caller neither owns nor changes it.
const LessonScript& Lesson11Script() {
    return Script;
}

}  // namespace tutorial::lessons

// Lesson 4, "Making parts", on L4: a new part in a library, its properties and package, drawing
// it, its pins, the parts of the package and the package view, and saving it.
#include "lessons.h"

namespace tutorial::lessons {
namespace {

// Supplies steps 0 to 20 as constant rows, read through Lesson4Script. The hide list has to take
// effect before the show list, because some rows name a pointer in both: step 3 hides all three
// pointers and shows Pointer1 and Pointer2 at new places, which leaves Pointer3 hidden. Step 13
// moves the panel to 500,4200, so steps 12 and 14 both state 4700,4200 themselves. Text numbers
// cannot be worked out from the step: step 8 uses 1409, step 9 uses 1411, and step 12 takes two,
// 1414 and 1415.
constexpr LessonScreen Screens[] = {
    {.step = 0,
     .hide = "Skm02",
     .show = "Skm01",
     .panel = "ShowDBox 300,300,3585,2465",
     .texts = "empty, then 1400 // 1401"},
    {.step = 1,
     .hide = "Skm01, Skm03, Pointer1, Pointer2, Pointer3",
     .show = "Skm02",
     .panel = "ShowDBox 4700,4200,3585,2000",
     .texts = "empty, then 1402"},
    {.step = 2,
     .hide = "Skm02",
     .show = "Skm03, Pointer1 (front), Pointer2 (front), Pointer3 (front)",
     .places = "Pointer1 2220,960; Pointer2 2960,1460; Pointer3 3100,2040",
     .texts = "1403"},
    {.step = 3,
     .hide = "Skm04, Pointer1, Pointer2, Pointer3",
     .show = "Skm03, Pointer1, Pointer2",
     .places = "Pointer1 1320,3620; Pointer2 2420,3040",
     .texts = "1404"},
    {.step = 4, .hide = "Skm03, Skm05, Pointer1, Pointer2", .show = "Skm04", .texts = "1405"},
    {.step = 5, .hide = "Skm04, Skm06, Pointer2, Pointer3", .show = "Skm05", .texts = "1406"},
    {.step = 6, .hide = "Skm05, Skm07, Pointer1", .show = "Skm06", .texts = "1407"},
    {.step = 7,
     .hide = "Skm06, Skm07a, Pointer1, Pointer2, Pointer3",
     .show = "Skm07",
     .texts = "1408"},
    {.step = 8, .hide = "Skm07, Skm08, Pointer1, Pointer2", .show = "Skm07a", .texts = "1409"},
    {.step = 9,
     .hide = "Skm07a, Pointer1, Pointer2",
     .show = "Skm08, Pointer1, Pointer2",
     .places = "Pointer1 5440,3045; Pointer2 4320,3045",
     .texts = "1411"},
    {.step = 10,
     .hide = "Skm09, Pointer1, Pointer2",
     .show = "Skm08, Pointer1",
     .places = "Pointer1 5440,3045",
     .texts = "1412"},
    {.step = 11, .hide = "Skm08, Skm11, Pointer1", .show = "Skm09", .texts = "1413"},
    {.step = 12,
     .hide = "Skm09, Skm12, Pointer1",
     .show = "Skm11",
     .panel = "ShowDBox 4700,4200,3585,2000",
     .texts = "1414 // 1415"},
    {.step = 13,
     .hide = "Skm11, Skm13, Pointer1",
     .show = "Skm12, Pointer1",
     .places = "Pointer1 5415,3210",
     .panel = "ShowDBox 500,4200,3585,2000",
     .texts = "1416"},
    {.step = 14,
     .hide = "Skm12, Skm15, Pointer1",
     .show = "Skm13",
     .panel = "ShowDBox 4700,4200,3585,2000",
     .texts = "1417 // 1418"},
    {.step = 15, .hide = "Skm13, Skm16, Pointer1", .show = "Skm15", .texts = "1419 // 1420"},
    {.step = 16, .hide = "Skm15, Skm17, Pointer1", .show = "Skm16", .texts = "1421"},
    {.step = 17, .hide = "Skm16, Skm18", .show = "Skm17", .texts = "1422"},
    {.step = 18, .hide = "Skm17, Pointer1", .show = "Skm18", .texts = "1423"},
    {.step = 19,
     .hide = "Pointer1, Summary, PrintSum",
     .show = "Skm18",
     .panel = "shown",
     .texts = "1424"},
    {.step = 20,
     .hide = "Skm18",
     .panel = "cleared, hidden",
     .summary = "1480 // 1481 / 1482 // 1483 / 1484 // 1485 / 1486 // 1487 / 1488 // 1489 / 1490"},
};

// Rows stand in step order, 0 first and 20 last, so a row put in the middle raises the step value
// of those after it by one.
constexpr LessonScript Script{.lesson = 4, .screens = Screens};

}  // namespace

// A constant reference keeps the shared table from being changed by one caller under another.
const LessonScript& Lesson4Script() {
    return Script;
}

}  // namespace tutorial::lessons

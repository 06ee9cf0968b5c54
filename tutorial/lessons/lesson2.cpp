// Lesson 2, "Compatibility with VKT", on L2: VKT designs and libraries translated as they open,
// and saved in VKT formats again.
#include "lessons.h"

namespace tutorial::lessons {
namespace {

// Holds steps 0 to 12 as constant rows, which Lesson2Script returns as one script. Pointer1 and
// Pointer2 are shared by several pictures, so a row that shows one also gives its place: Pointer1
// stands at 3930,1395 in step 1 and at 3030,1950 in step 2. A pointer that is no longer needed is
// hidden by name, as Pointer2 is in step 3. Step 6 hides Skm05 and Skm09 together because step 7
// shows them together, and the user may come back from there.
constexpr LessonScreen Screens[] = {
    {.step = 0,
     .hide = "Skm02, Pointer1",
     .show = "Skm01, Skm14, Arrow_Down, Arrow_Left, Label1, Label2",
     .panel = "ShowDBox 300,300,3585,3000",
     .texts = "empty, then 1200 // 1201",
     .callouts = "Label1 1250, front; Label2 1251, front"},
    {.step = 1,
     .hide = "Arrow_Down, Arrow_Left, Skm01, Skm14, Label1, Label2, Skm03, Pointer2",
     .show = "Skm02, Pointer1 (front)",
     .places = "Pointer1 3930,1395",
     .panel = "ShowDBox 5500,4100,3585,2000",
     .texts = "empty, then 1202"},
    {.step = 2,
     .hide = "Skm02, Skm04",
     .show = "Skm03, Pointer1 (front), Pointer2 (front)",
     .places = "Pointer1 3030,1950; Pointer2 4200,4755",
     .texts = "1203"},
    {.step = 3,
     .hide = "Skm03, Skm05, Pointer2",
     .show = "Skm04, Pointer1",
     .places = "Pointer1 3960,3960",
     .texts = "1204"},
    {.step = 4, .hide = "Skm04, Skm06, Pointer1", .show = "Skm05", .texts = "1205"},
    {.step = 5,
     .hide = "Skm05, Skm07, Pointer2",
     .show = "Skm06, Pointer1",
     .places = "Pointer1 1680,2400",
     .texts = "1206"},
    {.step = 6,
     .hide = "Skm06, Skm05, Skm09",
     .show = "Skm07, Pointer1, Pointer2",
     .places = "Pointer1 3860,3860; Pointer2 3960,4800",
     .texts = "1207"},
    {.step = 7,
     .hide = "Skm07, Pointer1, Pointer2, Skm10",
     .show = "Skm05, Skm09 (front)",
     .texts = "1208"},
    {.step = 8,
     .hide = "Skm05, Skm09, Skm11, Pointer2",
     .show = "Skm10, Pointer1 (front)",
     .places = "Pointer1 4935,1650",
     .texts = "1209"},
    {.step = 9,
     .hide = "Skm12, Skm10",
     .show = "Skm11, Pointer1 (front), Pointer2 (front)",
     .places = "Pointer1 2925,1680; Pointer2 4200,4755",
     .texts = "1210"},
    {.step = 10,
     .hide = "Skm13, Skm11, Pointer2",
     .show = "Skm12, Pointer1 (front)",
     .places = "Pointer1 3960,3840",
     .texts = "1211"},
    {.step = 11,
     .hide = "Skm12, Pointer1, Summary, PrintSum",
     .show = "Skm13",
     .panel = "shown",
     .texts = "1212 // 1213"},
    {.step = 12,
     .hide = "Skm13",
     .show = "Summary, PrintSum",
     .panel = "cleared, hidden",
     .summary = "1260 // 1261 / 1262 // 1263 / 1264"},
};

// Screens has to be defined above this line, since the constant is built from it at compile time.
constexpr LessonScript Script{.lesson = 2, .screens = Screens};

}  // namespace

// Each call returns the same object, so the result may be kept by reference or address.
const LessonScript& Lesson2Script() {
    return Script;
}

}  // namespace tutorial::lessons

// Lesson 1, "About Skemra", on L1: the session frame and log, menus and access keys, the
// preferences, the toolbar (with its clickable demonstration), the status bar, the palettes, the
// pop-up menu and the online help; two slide shows on the window's timer.
#include "lessons.h"

namespace tutorial::lessons {
namespace {

// Step 8: the File menu by keyboard, or its end picture.
constexpr LessonScreen FileMenuEndPicture{
    .hide = "Skm12, Pointer1, Pointer2",
    .show = "Skm05, Pointer1, Pointer2",
    .places = "Pointer1 1020,1225; Pointer2 3300,1230",
    .panel = "ShowDBox 4600,3000,3585,3000",
};
// Covers frames 0 to 6 of the Frames table, frame 6 being marked as closing. It shares SlideFlag1
// with ToolbarShow, and the two use opposite values: step 7 sets the flag to 0, the playWhen value
// here, and afterPlay is 1. A change to one show's values, or to the flag set at step 7 or 20, has
// to be checked against the other show. The end picture above repeats the pictures, places and
// panel of frame 6, so the two must be changed together; only their hide lists differ.
constexpr SlideShowScreen FileMenuShow{
    .flag = &Tutorial::SlideFlag1,
    .playWhen = 0,
    .afterPlay = 1,
    .firstFrame = 0,
    .interval = 1000,
    .end = &FileMenuEndPicture,
};

// Step 21: the toolbar moved, docked and floating, or its end picture.
constexpr LessonScreen ToolbarFirstPicture{
    .hide = "Skm01",
    .show = "AniTbar1, Top_ptr, Shadow1",
    .places = "Top_ptr 4320,3000; Label1 3360,3480,2415,495; Shadow1 at Label1 +100,+100",
    .callouts = "Label1 1146",
    .front = "Shadow1, Top_ptr, Label1",
};
// The hide list is exactly what step 22 shows, because this picture can replace that screen when
// the user goes back. A control added to step 22's show list needs adding here too, or it would
// stay on top of the toolbar picture. Skm01 and Hilite1 at 300,5865,8500,345 are the same as in
// closing frame 10, so the screen looks alike whether the show has just ended or was skipped.
constexpr LessonScreen ToolbarEndPicture{
    .hide = "Skm20, Ctr_ptr1, Ctr_ptr2, Label1, Label2, Shadow1, Shadow2",
    .show = "Skm01, Hilite1",
    .places = "Hilite1 300,5865,8500,345",
};
// Starts at frame 7, right after the File menu show's closing frame, and runs to frame 10, the
// second one marked as closing. Step 20 sets SlideFlag1 to 1, the playWhen value here, and
// afterPlay is 0. Unlike FileMenuShow it also has a play picture: that one shows AniTbar1 and
// Top_ptr, the two controls frame 7 hides, so the opening picture and frame 7 have to agree. The
// interval is 3000 rather than 1000, and three of its pictures carry a callout to read.
constexpr SlideShowScreen ToolbarShow{
    .flag = &Tutorial::SlideFlag1,
    .playWhen = 1,
    .afterPlay = 0,
    .firstFrame = 7,
    .interval = 3000,
    .play = &ToolbarFirstPicture,
    .end = &ToolbarEndPicture,
};

// The toolbar screen's callout is one line taller than designed, so that its three lines of text
// show; every other screen puts it back to its designed size.
constexpr LessonScreen Screens[] = {
    {.step = 0,
     .show = "Trademark_Windows, Copyright_Border, Skm01",
     .places = "Skm01 4680,360",
     .panel = "ShowDBox 225,240,3585,2700",
     .texts = "empty, then 1100 // 1101"},
    {.step = 1,
     .hide = "Trademark_Windows, Copyright_Border, Pointer1",
     .places = "Skm01 300",
     .panel = "ShowDBox 4600,3000,3585,2000",
     .texts = "empty, then 1102"},
    {.step = 2, .show = "Pointer1 (front)", .places = "Pointer1 1620,5640", .texts = "1103"},
    {.step = 3,
     .hide = "Skm02",
     .show = "Skm01, Pointer1 (front)",
     .places = "Pointer1 2000,5640",
     .texts = "1104"},
    {.step = 4, .hide = "Skm01, Pointer1, Skm03", .show = "Skm02", .texts = "1105"},
    {.step = 5, .hide = "Skm02, Skm01", .show = "Skm03", .texts = "1106"},
    {.step = 6, .hide = "Skm03, Pointer1, Hilite1", .show = "Skm01", .texts = "1107"},
    {.step = 7,
     .hide = "Skm05, Pointer1, Pointer2",
     .show = "Skm01, Hilite1 (front)",
     .places = "Hilite1 315,660,3000,435",
     .panel = "ShowDBox 4600,3000,3585,2000",
     .texts = "1108",
     .flag = {.flag = &Tutorial::SlideFlag1, .value = 0}},
    {.step = 8, .hide = "Pointer1, Hilite1", .texts = "1109 // 1110", .slideShow = &FileMenuShow},
    {.step = 9,
     .hide = "Skm05, Skm13, Pointer1, Pointer2",
     .show = "Skm12",
     .panel = "ShowDBox 4600,3000,3585,2000",
     .texts = "1111"},
    {.step = 10,
     .hide = "Skm12, Skm14, Pointer1, Pointer2",
     .show = "Pointer1, Skm13",
     .places = "Pointer1 2175,1170",
     .texts = "1112"},
    {.step = 11, .hide = "Skm13, Skm15, Pointer1", .show = "Skm14", .texts = "1113"},
    {.step = 12,
     .hide = "Skm14, Skm16, Pointer1",
     .show = "Pointer1, Skm15",
     .places = "Pointer1 4920,2550",
     .panel = "ShowDBox 4600,3000,3585,2000",
     .texts = "1114"},
    {.step = 13,
     .hide = "Skm15, Skm17, Pointer1",
     .show = "Pointer1, Skm16",
     .places = "Pointer1 6780,2715",
     .panel = "ShowDBox 1000,2800,3585,2000",
     .texts = "1115"},
    {.step = 14, .hide = "Skm16, Skm18, Pointer1", .show = "Skm17", .texts = "1116"},
    {.step = 15,
     .hide = "Skm17, Skm01, Pointer1, Hilite1",
     .show = "Skm18, Pointer1",
     .places = "Pointer1 2160,1080",
     .panel = "ShowDBox 1000,2800,3585,2000",
     .texts = "1117"},
    {.step = 16,
     .hide = "Skm18, Pointer1, Hilite1",
     .show = "Skm01, Hilite1 (front)",
     .places = "Hilite1 400,1020,8655,435",
     .panel = "ShowDBox 1000,2700,3585,2000",
     .texts = "1118"},
    {.step = 17,
     .hide = "Tbar, Sel_Tbar_Prompt, Tbar_Desc, Pointer1, Label1, Shadow1",
     .show = "Skm01, Hilite1 (front)",
     .places = "Hilite1 1545,1020,7050,435",
     .panel = "ShowDBox 1000,2700,3585,2000",
     .texts = "1119"},
    {.step = 18,
     .hide = "Skm19, Hilite1",
     .show = "Tbar, Skm01, Pointer1, Label1 (front), Shadow1",
     .places = "Tbar_Desc 630,1430; Tbar 450,1070; Pointer1 840,1440; Label1 1340,1440,2415,735; "
               "Shadow1 at Label1 +100,+100",
     .texts = "1120",
     .callouts = "Label1 1145",
     .action = ResetToolbarDemonstration},
    {.step = 19,
     .hide = "Tbar, Sel_Tbar_Prompt, Tbar_Desc, Skm01, Label1, Shadow1",
     .show = "Skm19, Pointer1, Hilite1",
     .places = "Pointer1 2400,1800; Hilite1 300,5820,3555,375",
     .texts = "1121"},
    {.step = 20,
     .hide = "Skm19, Pointer1, Hilite1",
     .show = "Skm01",
     .texts = "1122",
     .flag = {.flag = &Tutorial::SlideFlag1, .value = 1}},
    {.step = 21, .texts = "1123", .slideShow = &ToolbarShow},
    {.step = 22,
     .hide = "Hilite1, Skm01, Skm21",
     .show = "Skm20, Ctr_ptr1, Ctr_ptr2, Label1, Label2, Shadow1, Shadow2",
     .places =
         "Ctr_ptr1 4560,5400; Ctr_ptr2 6960,5400; Label1 6000,4860,2415,495; Label2 3500,4860; "
         "Shadow1 at Label1 +100,+100; Shadow2 at Label2 +100,+100",
     .texts = "1124",
     .callouts = "Label1 1150; Label2 1149",
     .front = "Shadow1, Shadow2, Label1, Label2, Ctr_ptr1, Ctr_ptr2"},
    {.step = 23,
     .hide = "Skm21, Ctr_ptr1, Ctr_ptr2, Label1, Label2, Shadow1, Shadow2, Pointer1",
     .show = "Skm20, Hilite1",
     .places = "Hilite1 300,5865,3075,345",
     .panel = "ShowDBox 1000,2700,3585,2000",
     .texts = "1125"},
    {.step = 24,
     .hide = "Skm20, Skm22, Right_ptr",
     .show = "Skm21, Pointer1, Hilite1",
     .places = "Pointer1 2280,3360; Hilite1 300,5865,3075,345",
     .panel = "ShowDBox 5000,1300,3585,2000",
     .texts = "1126"},
    {.step = 25,
     .hide = "Skm21, Pointer1, Hilite1",
     .show = "Skm22, Right_ptr",
     .places = "Right_ptr 4660,2880",
     .panel = "ShowDBox 1000,2800,3585,2000",
     .texts = "1127"},
    {.step = 26, .hide = "Skm23", .show = "Skm22", .texts = "1128"},
    {.step = 27,
     .hide = "Skm22, Skm24, Label1, Shadow1",
     .show = "Skm23",
     .places = "Right_ptr 4660,2880",
     .panel = "ShowDBox 1000,2800,3585,2000",
     .texts = "1129 // 1130"},
    {.step = 28,
     .hide = "Skm23, Skm25",
     .show = "Skm24, Right_ptr, Label1, Shadow1",
     .places = "Right_ptr 4645,3720; Label1 2240,3720,2415,495; Shadow1 at Label1 +100,+100",
     .panel = "ShowDBox 5000,1300,3585,2000",
     .texts = "1131",
     .callouts = "Label1 1151",
     .front = "Right_ptr"},
    {.step = 29,
     .hide = "Skm24, Skm26, Right_ptr, Label1, Shadow1",
     .show = "Skm25",
     .texts = "1132"},
    {.step = 30, .hide = "Skm25, Skm27, Pointer1, Pointer2", .show = "Skm26", .texts = "1133"},
    {.step = 31,
     .hide = "Summary, PrintSum, Skm26, Pointer1, Pointer2",
     .show = "Skm27, Pointer1 (front), Pointer2 (front)",
     .places = "Pointer1 2175,2295; Pointer2 4965,4215",
     .panel = "shown",
     .texts = "1134"},
    {.step = 32,
     .hide = "Skm27, Pointer1, Pointer2",
     .show = "Summary, PrintSum",
     .panel = "hidden",
     .summary = "1185 // 1186 / 1187 // 1188 / 1189 // 1190 / 1191 // 1192 / 1193"},
};

// One table serves both shows: frames 0 to 6 for the File menu and 7 to 10 for the toolbar, each
// range ending in a closing frame. The numbers must match the firstFrame values above, so a frame
// inserted in the first range moves ToolbarShow's start as well. The frames work as a chain in
// which each hides what the one before it showed: frame 1 shows Skm05 and frame 2 hides it. Frame
// 8 takes away the pointer, callout and shadow of frame 7 and leaves AniTbar1 alone until frame 9.
constexpr SlideFrame Frames[] = {
    {.frame = 0, .changes = {.hide = "Skm01", .show = "Skm04"}},
    {.frame = 1, .changes = {.hide = "Skm04", .show = "Skm05"}},
    {.frame = 2, .changes = {.hide = "Skm05", .show = "Skm06"}},
    {.frame = 3, .changes = {.hide = "Skm06", .show = "Skm07"}},
    {.frame = 4, .changes = {.hide = "Skm07", .show = "Skm08"}},
    {.frame = 5, .changes = {.hide = "Skm08", .show = "Skm09"}},
    {.frame = 6,
     .changes = {.hide = "Skm09, Pointer1, Pointer2",
                 .show = "Skm05, Pointer1, Pointer2",
                 .places = "Pointer1 1020,1225; Pointer2 3300,1230",
                 .panel = "ShowDBox 4600,3000,3585,3000"},
     .closing = true},
    {.frame = 7,
     .changes = {.hide = "AniTbar1, Top_ptr",
                 .show = "AniTbar2, Left_ptr, Label1, Shadow1",
                 .places =
                     "Left_ptr 1080,3360; Label1 1560,3360,2415,495; Shadow1 at Label1 +100,+100",
                 .callouts = "Label1 1147",
                 .front = "Shadow1, Left_ptr, Label1"}},
    {.frame = 8, .changes = {.hide = "AniTbar2, Left_ptr, Label1, Shadow1", .show = "AniTbar1"}},
    {.frame = 9,
     .changes = {.hide = "AniTbar1",
                 .show = "AniTbar3, Ctr_ptr1, Label1, Shadow1",
                 .places =
                     "Ctr_ptr1 4200,1840; Label1 3240,1300,2415,495; Shadow1 at Label1 +100,+100",
                 .callouts = "Label1 1148",
                 .front = "Shadow1, Ctr_ptr1, Label1"}},
    {.frame = 10,
     .changes = {.hide = "AniTbar3, Ctr_ptr1, Label1, Shadow1",
                 .show = "Skm01, Hilite1",
                 .places = "Hilite1 300,5865,8500,345"},
     .closing = true},
};

// Ties the two tables to lesson number 1. Screens holds one row for each step from 0 to 32 in
// ascending order, and its rows point to the slide shows defined above them, so those have to stay
// earlier in the file. The last row differs from the rest: it hides the panel and fills the
// summary instead of giving texts.
constexpr LessonScript Script{.lesson = 1, .screens = Screens, .frames = Frames};

}  // namespace

// Step 18 names this as its action, so the clickable toolbar starts from the same state whenever
// that screen runs it. The Screens table uses the function before this definition, so it needs its
// earlier declaration, and it stands outside the unnamed namespace to match it. Moving it inside
// would define a second, separate function.
void ResetToolbarDemonstration(Tutorial& t, forms::Form& lessonWindow) {
    // SnapState belongs to the tutorial and not to the lesson window, so a value left from an
    // earlier visit would remain if it were not cleared here.
    t.SnapState = 0;
    // Btn43 is only read; its picture replaces whatever Image22 was showing, so Btn43 must hold
    // the picture that the demonstration is to begin with.
    lessonWindow["Image22"].setPicture(lessonWindow["Btn43"].picture());
}

// Returns the same constant on each call. It has static storage and is built at compile time, so
// the reference stays valid for the whole run, callers have nothing to free, and it can be used
// even while other globals are still being set up.
const LessonScript& Lesson1Script() {
    return Script;
}

}  // namespace tutorial::lessons

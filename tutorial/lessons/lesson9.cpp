// Lesson 9, "Navigating designs", on L9: the project manager's file and hierarchy views,
// logical and physical mode, browsing, and the Edit Properties spreadsheet; two slide shows.
#include "lessons.h"

namespace tutorial::lessons {
namespace {

// Skm17 is also what frame 4 leaves on the screen. Skm45 is hidden because step 17 shows it, which
// matters when step 16 is reached by Go Back.
constexpr LessonScreen Show16EndPicture{.hide = "Skm45", .show = "Skm17"};
// Step 15 writes 0, the playWhen value, to SlideFlag9 on the way to step 16, and afterPlay holds
// the other value, 1. The flag can thus tell an arrival from step 15 from a return from step 17.
// The run starts at frame 0 and has its closing mark on frame 4, five frames at interval 1000.
constexpr SlideShowScreen Show16{.flag = &Tutorial::SlideFlag9,
                                 .playWhen = 0,
                                 .afterPlay = 1,
                                 .firstFrame = 0,
                                 .interval = 1000,
                                 .end = &Show16EndPicture};

// Frame 5 begins by hiding Skm24, so this picture has to be up before the sequence starts; the row
// of step 27 names no picture to show.
constexpr LessonScreen Show27FirstPicture{.show = "Skm24"};
// The same picture frame 16 leaves, Skm36. Steps 26 and 28 on either side both hide it.
constexpr LessonScreen Show27EndPicture{.show = "Skm36"};
// Uses the same flag as Show16 with the values swapped: step 26 writes 1, the playWhen here, and
// afterPlay is 0. Going back from step 27 passes step 26, which writes 1 again, so step 16 does
// not meet the 0 it plays on. The two shows can share the flag only while steps 15 and 26 keep
// these writes. Twelve frames, 5 to 16, run at interval 500.
constexpr SlideShowScreen Show27{.flag = &Tutorial::SlideFlag9,
                                 .playWhen = 1,
                                 .afterPlay = 0,
                                 .firstFrame = 5,
                                 .interval = 500,
                                 .play = &Show27FirstPicture,
                                 .end = &Show27EndPicture};

// The index of a row must equal its .step here too. Skm42 serves twice, at steps 15 and 34, so
// steps 14, 33 and 35 and frame 0 hide it. Skm20 stays up through steps 21 and 22, where the text
// alone changes from 1921 to 1922. Steps 16 and 27 have no .show because their pictures come from
// the slide shows. The name skm10 is spelled alike in steps 9, 10 and 11.
constexpr LessonScreen Screens[] = {
    {.step = 0,
     .hide = "Skm03",
     .show = "Skm01",
     .panel = "ShowDBox 300,300,3585,2500",
     .texts = "empty, then 1900",
     .front = "Skm01"},
    {.step = 1,
     .hide = "Skm01, Skm04",
     .show = "Skm03",
     .panel = "ShowDBox 3300,4200,3585,2000",
     .texts = "empty, then 1901"},
    {.step = 2, .hide = "Skm05, Skm03", .show = "Skm04", .texts = "1902"},
    {.step = 3, .hide = "Skm04, Skm43", .show = "Skm05", .texts = "1903"},
    {.step = 4, .hide = "Skm06, Skm05", .show = "Skm43", .texts = "1904"},
    {.step = 5, .hide = "Skm43, Skm07", .show = "Skm06", .texts = "1905"},
    {.step = 6,
     .hide = "Skm06, Skm08",
     .show = "Skm07",
     .panel = "ShowDBox 3300,4200,3585,2000",
     .texts = "1906"},
    {.step = 7,
     .hide = "Skm07, Skm08a",
     .show = "Skm08",
     .panel = "ShowDBox 5000,4100,3585,2000",
     .texts = "1907"},
    {.step = 8, .hide = "Skm08, Skm09", .show = "Skm08a", .texts = "1908"},
    {.step = 9, .hide = "Skm08a, skm10", .show = "Skm09", .texts = "1909"},
    {.step = 10, .hide = "Skm09, Skm11", .show = "skm10", .texts = "1910"},
    {.step = 11, .hide = "skm10, Skm44", .show = "Skm11", .texts = "1911"},
    {.step = 12, .hide = "Skm12, Skm11", .show = "Skm44", .texts = "1912"},
    {.step = 13, .hide = "Skm44, Skm13", .show = "Skm12", .texts = "1913"},
    {.step = 14, .hide = "Skm12, Skm42", .show = "Skm13", .texts = "1914"},
    {.step = 15,
     .hide = "Skm13, Skm17",
     .show = "Skm42",
     .texts = "1915",
     .flag = {.flag = &Tutorial::SlideFlag9, .value = 0}},
    {.step = 16, .texts = "1916", .slideShow = &Show16},
    {.step = 17, .hide = "Skm18, Skm17", .show = "Skm45", .texts = "1917"},
    {.step = 18, .hide = "Skm45, Skm46", .show = "Skm18", .texts = "1918"},
    {.step = 19,
     .hide = "Skm19, Skm18",
     .show = "Skm46",
     .panel = "ShowDBox 5000,4100,3585,2000",
     .texts = "1919"},
    {.step = 20,
     .hide = "Skm46, Skm20",
     .show = "Skm19",
     .panel = "ShowDBox 5000,1000,3585,2000",
     .texts = "1920"},
    {.step = 21, .hide = "Skm19", .show = "Skm20", .texts = "1921"},
    {.step = 22, .hide = "Skm21", .show = "Skm20", .texts = "1922"},
    {.step = 23,
     .hide = "Skm20, Skm22",
     .show = "Skm21",
     .panel = "ShowDBox 5000,1000,3585,2000",
     .texts = "1923"},
    {.step = 24,
     .hide = "Skm21, Skm23",
     .show = "Skm22",
     .panel = "ShowDBox 100,3400,3585,2000",
     .texts = "1924"},
    {.step = 25, .hide = "Skm22, Skm47", .show = "Skm23", .texts = "1925"},
    {.step = 26,
     .hide = "Skm36, Skm23",
     .show = "Skm47",
     .texts = "1926",
     .flag = {.flag = &Tutorial::SlideFlag9, .value = 1}},
    {.step = 27, .hide = "Skm47, Skm37", .texts = "1927", .slideShow = &Show27},
    {.step = 28, .hide = "Skm38, Skm36", .show = "Skm37", .texts = "1928"},
    {.step = 29, .hide = "Skm37, Skm39", .show = "Skm38", .texts = "1929"},
    {.step = 30,
     .hide = "Skm38, Skm40",
     .show = "Skm39",
     .panel = "ShowDBox 100,3400,3585,2000",
     .texts = "1930"},
    {.step = 31,
     .hide = "Skm41, Skm39",
     .show = "Skm40",
     .panel = "ShowDBox 4600,4200,3585,2000",
     .texts = "1931"},
    {.step = 32, .hide = "Skm40, Skm49", .show = "Skm41", .texts = "1932"},
    {.step = 33, .hide = "Skm41, Skm42", .show = "Skm49", .texts = "1933"},
    {.step = 34,
     .hide = "Skm49, Summary, PrintSum",
     .show = "Skm42, DBox1, DBox1_Shadow",
     .texts = "1934"},
    {.step = 35,
     .hide = "Skm42",
     .show = "Summary, PrintSum",
     .panel = "cleared, hidden",
     .summary = "1975 // 1976 / 1977 // 1978 / 1979 / 1980 / 1981 // 1982 / 1983 / 1984 / 1985 // "
                "1986 / 1987 / 1988"},
};

// The two sequences: the browse of step 16, then the footprint typed in at step 27.
constexpr SlideFrame Frames[] = {
    {.frame = 0, .changes = {.hide = "Skm42", .show = "Skm50"}},
    {.frame = 1, .changes = {.hide = "Skm50", .show = "Skm14"}},
    {.frame = 2, .changes = {.hide = "Skm14", .show = "Skm15"}},
    {.frame = 3, .changes = {.hide = "Skm15", .show = "Skm16"}},
    {.frame = 4, .changes = {.hide = "Skm16", .show = "Skm17"}, .closing = true},
    {.frame = 5, .changes = {.hide = "Skm24", .show = "Skm25"}},
    {.frame = 6, .changes = {.hide = "Skm25", .show = "Skm26"}},
    {.frame = 7, .changes = {.hide = "Skm26", .show = "Skm27"}},
    {.frame = 8, .changes = {.hide = "Skm27", .show = "Skm28"}},
    {.frame = 9, .changes = {.hide = "Skm28", .show = "Skm29"}},
    {.frame = 10, .changes = {.hide = "Skm29", .show = "Skm30"}},
    {.frame = 11, .changes = {.hide = "Skm30", .show = "Skm31"}},
    {.frame = 12, .changes = {.hide = "Skm31", .show = "Skm32"}},
    {.frame = 13, .changes = {.hide = "Skm32", .show = "Skm33"}},
    {.frame = 14, .changes = {.hide = "Skm33", .show = "Skm34"}},
    {.frame = 15, .changes = {.hide = "Skm34", .show = "Skm35"}},
    {.frame = 16, .changes = {.hide = "Skm35", .show = "Skm36"}, .closing = true},
};

// The frames make WindowHooks install SlideshowTick for this lesson. Both sequences lie in one
// array, told apart by the firstFrame of each show and the closing marks on frames 4 and 16.
constexpr LessonScript Script{.lesson = 9, .screens = Screens, .frames = Frames};

}  // namespace

// Callers may keep the reference, as the constant lives until the program ends.
const LessonScript& Lesson9Script() {
    return Script;
}

}  // namespace tutorial::lessons

// Lesson 7, "Adding text and graphics", on L7: comment text, colours, bitmaps, the drawing
// tools and fills; the first screen shows the TrueType trademark notice.
#include "lessons.h"

namespace tutorial::lessons {
namespace {

// NextLessonScreen takes a row by its position and not by .step, so each row must stand at the
// index its .step gives, 0 to 37. A row hides what its neighbours show: step 3 shows Skm06 and
// hides Skm05 from step 2 and Skm07 from step 4, so Continue and Go Back both leave one picture
// up. The .panel value is given again on the row before the panel moves: step 14 repeats 4700,4260
// because step 15 moves the panel to 5100,2500 and Go Back has to undo that.
constexpr LessonScreen Screens[] = {
    {.step = 0,
     .hide = "Skm04",
     .show = "Skm01, Trademark_Apple, Copyright_Border",
     .panel = "ShowDBox 300,300,3585,3000",
     .texts = "empty, then 1700 // 1701"},
    {.step = 1,
     .hide = "Skm01, Skm05, Trademark_Apple, Copyright_Border",
     .show = "Skm04",
     .panel = "ShowDBox 4700,4260,3585,2000",
     .texts = "empty, then 1702"},
    {.step = 2, .hide = "Skm04, Skm06", .show = "Skm05", .texts = "1703"},
    {.step = 3, .hide = "Skm05, Skm07", .show = "Skm06", .texts = "1704"},
    {.step = 4, .hide = "Skm06, Skm08", .show = "Skm07", .texts = "1705"},
    {.step = 5, .hide = "Skm07, Skm09", .show = "Skm08", .texts = "1706"},
    {.step = 6, .hide = "Skm08, Skm34", .show = "Skm09", .texts = "1707"},
    {.step = 7, .hide = "Skm09, Skm35", .show = "Skm34", .texts = "1708"},
    {.step = 8, .hide = "Skm34, Skm36", .show = "Skm35", .texts = "1709"},
    {.step = 9, .hide = "Skm35, Skm37", .show = "Skm36", .texts = "1710"},
    {.step = 10, .hide = "Skm10, Skm36", .show = "Skm37", .texts = "1711 // 1712"},
    {.step = 11, .hide = "Skm37, Skm38", .show = "Skm10", .texts = "1713"},
    {.step = 12, .hide = "Skm11, Skm10", .show = "Skm38", .texts = "1714"},
    {.step = 13, .hide = "Skm12, Skm38", .show = "Skm11", .texts = "1715"},
    {.step = 14,
     .hide = "Skm11, Skm13",
     .show = "Skm12",
     .panel = "ShowDBox 4700,4260,3585,2000",
     .texts = "1716"},
    {.step = 15,
     .hide = "Skm12, Skm14",
     .show = "Skm13",
     .panel = "ShowDBox 5100,2500,3585,2000",
     .texts = "1717"},
    {.step = 16, .hide = "Skm13, Skm15", .show = "Skm14", .texts = "1718"},
    {.step = 17, .hide = "Skm14, Skm16", .show = "Skm15", .texts = "1719"},
    {.step = 18, .hide = "Skm15, Skm17", .show = "Skm16", .texts = "1720"},
    {.step = 19, .hide = "Skm16, Skm18", .show = "Skm17", .texts = "1721"},
    {.step = 20, .hide = "Skm17, Skm19", .show = "Skm18", .texts = "1722"},
    {.step = 21, .hide = "Skm18, Skm20", .show = "Skm19", .texts = "1723"},
    {.step = 22, .hide = "Skm19, Skm21", .show = "Skm20", .texts = "1724"},
    {.step = 23,
     .hide = "Skm20, Skm22",
     .show = "Skm21",
     .panel = "ShowDBox 5100,2500,3585,2000",
     .texts = "1725"},
    {.step = 24,
     .hide = "Skm21, Skm23",
     .show = "Skm22",
     .panel = "ShowDBox 4700,4260,3585,2000",
     .texts = "1726"},
    {.step = 25, .hide = "Skm22, Skm24", .show = "Skm23", .texts = "1727"},
    {.step = 26, .hide = "Skm23, Skm25", .show = "Skm24", .texts = "1728"},
    {.step = 27, .hide = "Skm24, Skm26", .show = "Skm25", .texts = "1729"},
    {.step = 28, .hide = "Skm25, Skm27", .show = "Skm26", .texts = "1730"},
    {.step = 29, .hide = "Skm26, Skm28", .show = "Skm27", .texts = "1731"},
    {.step = 30, .hide = "Skm27, Skm29", .show = "Skm28", .texts = "1732"},
    {.step = 31, .hide = "Skm28, Skm30", .show = "Skm29", .texts = "1733"},
    {.step = 32, .hide = "Skm29, Skm31", .show = "Skm30", .texts = "1734"},
    {.step = 33, .hide = "Skm30, Skm32", .show = "Skm31", .texts = "1735"},
    {.step = 34, .hide = "Skm31, Skm33", .show = "Skm32", .texts = "1736"},
    {.step = 35, .hide = "Skm32", .show = "Skm33", .texts = "1737"},
    {.step = 36,
     .hide = "Summary, PrintSum",
     .show = "DBox1, DBox1_Shadow, Skm33",
     .texts = "1738"},
    {.step = 37,
     .hide = "Skm33",
     .show = "Summary, PrintSum",
     .panel = "cleared, hidden",
     .summary = "1770 // 1771 / 1772 // 1773 // 1774 / 1775 // 1776 / 1777 / 1778"},
};

// No .frames are given, so WindowHooks installs no slide show tick for this lesson. With 38 rows
// the counter values 0 to 37 select screens and 38 starts the end step. The last row is recognised
// by its .summary; step 36 before it hides Summary and PrintSum and shows DBox1 again for the way
// back.
constexpr LessonScript Script{.lesson = 7, .screens = Screens};

}  // namespace

// The reference is to a namespace-scope constant, so it stays valid for the whole run. WindowHooks
// depends on that, since its callbacks keep a reference to the script and not a copy.
const LessonScript& Lesson7Script() {
    return Script;
}

}  // namespace tutorial::lessons

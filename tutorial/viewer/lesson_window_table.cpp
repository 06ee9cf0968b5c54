// The table of lesson windows: what differs between L1 and L13.
#include <stdexcept>

#include "lesson_content.h"
#include "viewer.h"

namespace tutorial::viewer {
namespace {

// Holds one constant row per lesson window with the values in which the windows differ, and finds
// rows by lesson number. Lookup is by position, so the row of lesson n must stand at n - 1. A
// field that a row leaves out keeps the default of LessonWindow. LessonContent uses the same range
// check before it picks the function that supplies a lesson's own controls.
constexpr PaletteTops TopsOfL1 = {4080, 4545, 4995, 5445, 5910};
// Named after the first lesson that uses them: L3, L7, L8 and L11 share these, L5, L6, L9 and L10
// share those of L4, and L13 shares those of L12. The five numbers follow the order of the palette
// buttons.
constexpr PaletteTops TopsOfL2 = {4095, 4545, 4965, 5415, 5880};
constexpr PaletteTops TopsOfL4 = {4095, 4545, 4980, 5430, 5880};
constexpr PaletteTops TopsOfL12 = {4080, 4530, 4980, 5430, 5880};

// The usual place. L1, L6, L8, L9 and L10 write out their own, which differ in left edge, width or
// both.
constexpr PanelPlace HintLine = {.left = 120, .top = 135, .width = 3945};

constexpr std::string_view HintLabelsOfL1[] = {"Trademark_Windows"};
constexpr std::string_view HintLabelsOfDefinition[] = {"Def_Box"};
constexpr std::string_view HintLabelsOfL7[] = {"Trademark_Apple"};

// Applied by the load handler after the template's texts. It looks the control up by name, so the
// name must belong to a control of that lesson.
constexpr LessonWindow::LoadText LoadTextsOfL1[] = {
    {.control = "Sel_Tbar_Prompt", .text = 1145},
    {.control = "Trademark_Windows", .text = 1161},
};
constexpr LessonWindow::LoadText LoadTextsOfL7[] = {
    {.control = "Trademark_Apple", .text = 1182},
};

// The lessons run from 1 to 13 without a gap, as the lookup by position needs. counterText and
// screens give the same count, "of 33" and 33, and must be changed together: the first is what the
// window displays, the second is what code can count with. Left out, the client width is 9600 and
// the slide-show interval 1500, and titleTextWithoutCpd stays 0, which the load handler takes as
// no second title.
constexpr LessonWindow Windows[] = {
    {.lesson = 1,
     .name = "L1",
     .titleText = 102,
     .counterText = "of 33",
     .screens = 33,
     .hintLine = {.left = 135, .top = 135, .width = 3825},
     .paletteTops = TopsOfL1,
     .slideshowInterval = 2000,
     .playsSlideshows = true,
     .screenWideHourglass = true,
     .paletteTitleHint = PaletteTitleHint::OnPointer,
     .defaultHintLabels = HintLabelsOfL1,
     .loadTexts = LoadTextsOfL1},
    {.lesson = 2,
     .name = "L2",
     .titleText = 103,
     .counterText = "of 13",
     .screens = 13,
     .hintLine = HintLine,
     .paletteTops = TopsOfL2,
     .paletteTitleHint = PaletteTitleHint::OnPointer,
     .shadowKind = ShadowKind::Label},
    {.lesson = 3,
     .name = "L3",
     .titleText = 104,
     .counterText = "of 26",
     .screens = 26,
     .hintLine = HintLine,
     .paletteTops = TopsOfL2,
     .defaultHintLabels = HintLabelsOfDefinition},
    {.lesson = 4,
     .name = "L4",
     .titleText = 105,
     .counterText = "of 21",
     .screens = 21,
     .clientWidth = 9615,
     .hintLine = HintLine,
     .paletteTops = TopsOfL4},
    {.lesson = 5,
     .name = "L5",
     .titleText = 106,
     .counterText = "of 43",
     .screens = 43,
     .hintLine = HintLine,
     .paletteTops = TopsOfL4,
     .defaultHintLabels = HintLabelsOfDefinition},
    {.lesson = 6,
     .name = "L6",
     .titleText = 107,
     .counterText = "of 22",
     .screens = 22,
     .hintLine = {.left = 135, .top = 135, .width = 3930},
     .paletteTops = TopsOfL4},
    {.lesson = 7,
     .name = "L7",
     .titleText = 110,
     .counterText = "of 38",
     .screens = 38,
     .hintLine = HintLine,
     .paletteTops = TopsOfL2,
     .continueAfterPalette = true,
     .defaultHintLabels = HintLabelsOfL7,
     .loadTexts = LoadTextsOfL7},
    {.lesson = 8,
     .name = "L8",
     .titleText = 111,
     .counterText = "of 34",
     .screens = 34,
     .hintLine = {.left = 135, .top = 135, .width = 3945},
     .paletteTops = TopsOfL2,
     .shadowColour = forms::colours::darkGrey},
    {.lesson = 9,
     .name = "L9",
     .titleText = 112,
     .counterText = "of 36",
     .screens = 36,
     .hintLine = {.left = 120, .top = 135, .width = 3960},
     .paletteTops = TopsOfL4,
     .playsSlideshows = true,
     .fixedLessonMenuCaption = true},
    {.lesson = 10,
     .name = "L10",
     .titleText = 113,
     .counterText = "of 20",
     .screens = 20,
     .hintLine = {.left = 120, .top = 135, .width = 4890},
     .paletteTops = TopsOfL4,
     .playsSlideshows = true,
     .fixedLessonMenuCaption = true},
    {.lesson = 11,
     .name = "L11",
     .titleText = 114,
     .counterText = "of 23",
     .screens = 23,
     .hintLine = HintLine,
     .paletteTops = TopsOfL2,
     .fixedLessonMenuCaption = true},
    {.lesson = 12,
     .name = "L12",
     .titleText = 115,
     .counterText = "of 11",
     .screens = 11,
     .hintLine = HintLine,
     .paletteTops = TopsOfL12,
     .fixedLessonMenuCaption = true},
    {.lesson = 13,
     .name = "L13",
     .titleText = 116,
     .titleTextWithoutCpd = 117,
     .counterText = "of 30",
     .screens = 30,
     .hintLine = HintLine,
     .paletteTops = TopsOfL12,
     .fixedLessonMenuCaption = true,
     .needsCpdForExercises = true},
};

}  // namespace

// The span views a constant array that lives as long as the program, so it can be kept.
std::span<const LessonWindow> LessonWindows() {
    return Windows;
}

const LessonWindow& LessonWindowOf(int lesson) {
    // Checked before the index is formed: 0 would give -1 and 14 would give 13, both outside the
    // array.
    if (lesson < 1 || lesson > static_cast<int>(std::size(Windows))) {
        throw std::out_of_range("no lesson window " + std::to_string(lesson));
    }
    return Windows[lesson - 1];
}

namespace content {

std::span<const ControlDesign> LessonContent(int lesson) {
    using Content = std::span<const ControlDesign> (*)();
    // In lesson order, since the position selects the function; a new lesson needs its entry here
    // as well as its row in the table.
    constexpr Content contents[] = {
        Lesson1Content,  Lesson2Content,  Lesson3Content, Lesson4Content, Lesson5Content,
        Lesson6Content,  Lesson7Content,  Lesson8Content, Lesson9Content, Lesson10Content,
        Lesson11Content, Lesson12Content, Lesson13Content};
    // LessonWindowOf is called for its range check, which throws before the array is read. Only
    // the function of the requested lesson runs.
    return contents[LessonWindowOf(lesson).lesson - 1]();
}

}  // namespace content
}  // namespace tutorial::viewer

// The form design of every lesson window: the lesson's own controls at the back, then the
// template's controls with the window's values from the table of windows.
#include <array>
#include <vector>

#include "lesson_content.h"
#include "viewer.h"

namespace tutorial::viewer {
namespace {

using forms::ControlDesign;
using forms::ControlKind;
namespace colours = forms::colours;

// Builds the designs of the lesson windows on the first request and hands out references to them
// from then on. A design's rows are the lesson's own controls followed by the template's, and row
// order is paint order from back to front, so the text panel, the bar and the buttons lie above
// the lesson's pictures. What differs between windows, such as palette positions, hint line,
// counter text, shadow and tab order, is read from the table of windows while the template rows
// are made.
constexpr forms::FontDesign PlainSmall = {.size = 8.25, .bold = false};

// The height of 345 is shared by the bottom row, the palette and Print Summary. The palette
// buttons and Print Summary pass false for visible and so start hidden.
constexpr ControlDesign Button(std::string_view name, int left, int top, int width, bool visible,
                               int tabIndex) {
    return {.kind = ControlKind::CommandButton,
            .name = name,
            .left = left,
            .top = top,
            .width = width,
            .height = 345,
            .visible = visible,
            .backColour = colours::windowBackground,
            .tabIndex = tabIndex};
}

// Tab order: Continue, Go Back, Controls, the five palette buttons, Print Summary; on a window
// whose Continue comes after the palette, Go Back first and Continue before Print Summary.
struct TabPlaces {
    // palette is the place of the first of five buttons in a row; the other four take the places
    // after it.
    int forward, back, controls, palette, printSummary;
};
// The palette fills 3 to 7, so Print Summary takes 8.
constexpr TabPlaces UsualTabs = {0, 1, 2, 3, 8};
// The palette fills 2 to 6, which leaves 7 for Continue and 8 for Print Summary.
constexpr TabPlaces ContinueLateTabs = {7, 0, 1, 2, 8};

// The order matters: the index into this list also picks the button's top from paletteTops and its
// tab place, so moving a name moves the button on the screen as well.
constexpr std::string_view PaletteButtons[] = {"LessonMenu_Return", "TOCMenu", "Do_Exercises",
                                               "Quit_Sel", "Cancel_MoreCtrls"};

// The text panel's shadow: a filled shape, on L2 a label.
constexpr ControlDesign PanelShadow(const LessonWindow& w) {
    // Both kinds share one name, place and size, so code that looks up DBox1_Shadow works on
    // either. The shadow is offset by 100 from the panel, 220 against 120. The window's shadow
    // colour becomes the label's background or the shape's fill.
    if (w.shadowKind == ShadowKind::Label) {
        return {.kind = ControlKind::Label,
                .name = "DBox1_Shadow",
                .left = 220,
                .top = 220,
                .width = 3585,
                .height = 4110,
                .backColour = w.shadowColour};
    }
    // FilledShape makes hidden shapes by default; the last argument shows this one, since the
    // panel stands on the window from the start.
    return content::FilledShape("DBox1_Shadow", 220, 220, 3585, 4110, w.shadowColour, true);
}

// Of the windows in the table, only L7 sets continueAfterPalette.
constexpr TabPlaces TabsOf(const LessonWindow& w) {
    return w.continueAfterPalette ? ContinueLateTabs : UsualTabs;
}

// Palette button `i` of PaletteButtons.
constexpr ControlDesign PaletteButton(const LessonWindow& w, std::size_t i) {
    // These buttons are placed in window coordinates, not inside the palette's panel: 4845 is the
    // panel's left of 4680 plus the 165 by which its title is set in, so title and buttons line
    // up. For the last button, i = 4, the tab place is 3 + 4 = 7 as a rule and 2 + 4 = 6 on L7.
    return Button(PaletteButtons[i], 4845, w.paletteTops[i], 1890, false,
                  TabsOf(w).palette + static_cast<int>(i));
}

// The template's controls, back to front, with the values of window `w` where they differ.
constexpr auto TemplateRows(const LessonWindow& w) {
    // The array's length follows from the rows, so a row can be added without changing a count. A
    // container stands before the rows inside it, and the palette's panel before its buttons,
    // which would otherwise be painted under it. The two Scrn_Count rows share a name and are told
    // apart by index: 1 is the current number, 2 the total.
    return std::to_array<ControlDesign>({
        // Graphic elements of the window: the panel's shadow and the summary.
        PanelShadow(w),
        {.kind = ControlKind::Label,
         .name = "Summary",
         .left = 120,
         .top = 360,
         .width = 9375,
         .height = 6015,
         .visible = false,
         .foreColour = colours::white,
         .font = {.face = "Courier New", .size = 12, .bold = true},
         .wordWrap = true,
         .backStyle = forms::BackStyle::Transparent},
        // The text panel.
        {.kind = ControlKind::PictureBox,
         .name = "DBox1",
         .left = 120,
         .top = 120,
         .width = 3585,
         .height = 4110,
         .backColour = colours::cyan,
         .foreColour = colours::black,
         .font = {.size = 9.75, .bold = false},
         .borderStyle = 1,
         .autoRedraw = true},
        {.kind = ControlKind::Shape,
         .name = "DBox_Border",
         .container = "DBox1",
         .left = 45,
         .top = 45,
         .width = 3465,
         .height = 3990,
         .borderColour = colours::windowText},
        {.kind = ControlKind::Label,
         .name = "DBox",
         .container = "DBox1",
         .left = 150,
         .top = 150,
         .width = 3255,
         .height = 3860,
         .backColour = colours::cyan,
         .foreColour = colours::windowText,
         .font = {.size = 9.75, .bold = true},
         .wordWrap = true},
        // The bottom bar with the hint line and the counter.
        {.kind = ControlKind::Panel3D,
         .name = "Control_Bar",
         .left = -15,
         .top = 6450,
         .width = 9645,
         .height = 495,
         .backColour = colours::lightGrey,
         .tabStop = false},
        {.kind = ControlKind::Label,
         .name = "Comment_Line",
         .container = "Control_Bar",
         .left = w.hintLine.left,
         .top = w.hintLine.top,
         .width = w.hintLine.width,
         .height = 240,
         .backColour = colours::lightGrey,
         .foreColour = colours::black,
         .font = PlainSmall},
        {.kind = ControlKind::Panel3D,
         .name = "Counter_Frame",
         .container = "Control_Bar",
         .left = 4140,
         .top = 75,
         .width = 855,
         .height = 345,
         .backColour = colours::lightGrey,
         .tabStop = false},
        {.kind = ControlKind::Label,
         .name = "Scrn_Count",
         .index = 1,
         .container = "Counter_Frame",
         .left = 60,
         .top = 75,
         .width = 270,
         .height = 180,
         .caption = "0",
         .backColour = colours::lightGrey,
         .foreColour = colours::black,
         .font = PlainSmall,
         .alignment = forms::Alignment::Right},
        {.kind = ControlKind::Label,
         .name = "Scrn_Count",
         .index = 2,
         .container = "Counter_Frame",
         .left = 390,
         .top = 75,
         .width = 405,
         .height = 195,
         .caption = w.counterText,
         .backColour = colours::lightGrey,
         .foreColour = colours::black,
         .font = PlainSmall},
        // The buttons over the bar.
        Button("Back_1", 6525, 6525, 1500, true, TabsOf(w).back),
        Button("Ctrls", 5010, 6525, 1500, true, TabsOf(w).controls),
        Button("Fwd_1", 8040, 6525, 1500, true, TabsOf(w).forward),
        // The palette: its panel, and its buttons on the window over it.
        {.kind = ControlKind::Panel3D,
         .name = "More_Ctrls",
         .left = 4680,
         .top = 3570,
         .width = 2220,
         .height = 2820,
         .visible = false,
         .backColour = colours::lightGrey,
         .tabStop = false},
        {.kind = ControlKind::Label,
         .name = "More_Ctrls_Label",
         .container = "More_Ctrls",
         .left = 165,
         .top = 150,
         .width = 1890,
         .height = 240,
         .backColour = colours::white,
         .foreColour = colours::windowText,
         .borderStyle = 1,
         .alignment = forms::Alignment::Centre},
        PaletteButton(w, 0),
        PaletteButton(w, 1),
        PaletteButton(w, 2),
        PaletteButton(w, 3),
        PaletteButton(w, 4),
        Button("PrintSum", 7560, 6000, 1890, false, TabsOf(w).printSummary),
        {.kind = ControlKind::Timer,
         .name = "Slideshow",
         .enabled = false,
         .interval = w.slideshowInterval},
    });
}

// Slot lesson - 1 of both arrays belongs to one window. The 13 slots match the table's 13 rows; a
// longer table needs longer arrays here.
struct Designs {
    std::vector<ControlDesign> rows[13];
    forms::FormDesign forms[13];

    Designs() {
        for (const LessonWindow& w : LessonWindows()) {
            const auto i = static_cast<std::size_t>(w.lesson - 1);
            const std::span<const ControlDesign> own = content::LessonContent(w.lesson);
            // The lesson's rows go in first so that they are painted behind the template's.
            rows[i].assign(own.begin(), own.end());
            // Kept in a variable because begin() and end() below must come from the same array;
            // two calls to TemplateRows would give iterators into different ones.
            const auto frame = TemplateRows(w);
            rows[i].insert(rows[i].end(), frame.begin(), frame.end());
            // Set only after rows[i] is complete, since the design takes its controls from there.
            // The bottom bar runs from -15 to 9630, which covers the usual client width of 9600 as
            // well as the 9615 of L4.
            forms[i] = {.name = w.name,
                        .left = 1200,
                        .top = 600,
                        .clientWidth = w.clientWidth,
                        .clientHeight = 6915,
                        .borderStyle = forms::BorderStyle::FixedSingle,
                        .maxButton = false,
                        .backColour = colours::teal,
                        .foreColour = colours::windowText,
                        .keyPreview = true,
                        .icon = "Lessonar",
                        .controls = rows[i]};
        }
    }
};

}  // namespace

// The static is built once, on the first call, and lives until the program ends, so callers may
// keep the reference.
const forms::FormDesign& LessonWindowDesign(int lesson) {
    static const Designs designs;
    // LessonWindowOf throws std::out_of_range for a lesson outside 1 to 13, so a number such as 14
    // does not reach the array.
    return designs.forms[LessonWindowOf(lesson).lesson - 1];
}

}  // namespace tutorial::viewer

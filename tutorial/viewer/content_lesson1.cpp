// Lesson 1's own controls: its screen pictures, pointers, callouts, the trademark notice and the
// clickable toolbar with its description box and the store of button faces.
#include <array>

#include "lesson_content.h"
#include "toolbar_table.h"

namespace tutorial::viewer::content {
namespace {

// Pictures with the same four numbers, such as 300, 360, 8880, 5880, cover the same area, so one
// can take the place of another without a shift. The names are not consecutive: Skm09 is followed
// by Skm12, so code that counts through the numbers would meet names with no row.
constexpr ControlDesign Pictures[] = {
    Picture("Skm01", 300, 360, 8880, 5880, "Skemra\nthe editor's session frame"),
    Picture("Skm02", 300, 360, 8880, 5880, "Session log\nthe session log restored, still empty"),
    Picture("Skm03", 300, 360, 8880, 5880, "Session log\nthe session log with recorded events"),
    Picture("Skm04", 300, 360, 8880, 5880, "Skemra\nthe File menu by the keyboard, stage 1"),
    Picture("Skm05", 300, 360, 8880, 5880, "Skemra\nthe File menu by the keyboard, stage 2"),
    Picture("Skm06", 300, 360, 8880, 5880, "Skemra\nthe File menu by the keyboard, stage 3"),
    Picture("Skm07", 300, 360, 8880, 5880, "Skemra\nthe File menu by the keyboard, stage 4"),
    Picture("Skm08", 300, 360, 8880, 5880, "Skemra\nthe File menu by the keyboard, stage 5"),
    Picture("Skm09", 300, 360, 8880, 5880, "Skemra\nthe File menu by the keyboard, stage 6"),
    Picture("Skm12", 300, 360, 8880, 5880,
            "Project manager\na new design in a project manager window"),
    Picture("Skm13", 300, 360, 8880, 5880, "Skemra\nthe Options menu"),
    Picture("Skm14", 930, 360, 7770, 5940, "Preferences\nthe preferences"),
    Picture("Skm15", 3165, 735, 3375, 4860, "Colour\nthe colour choice for pin numbers"),
    Picture("Skm16", 600, 360, 7770, 5940, "Preferences\nthe preferences after that change"),
    Picture("Skm17", 600, 360, 7770, 5940, "Preferences\nthe other preference tabs"),
    Picture("Skm18", 600, 360, 7770, 5940, "Preferences\nthe Grid Display tab"),
    Picture("Skm19", 300, 360, 8880, 5880,
            "Skemra\na toolbar button under the pointer with its name, and the status bar"),
    Picture("Skm20", 300, 360, 8880, 5880, "Page\na schematic page with the status bar"),
    Picture("Skm21", 300, 360, 8880, 5880, "Skemra\nthe View menu with Grid"),
    Picture("Skm22", 5175, 1755, 990, 3825, "Palette\nthe tool palette"),
    Picture("Skm23", 5175, 1755, 990, 2175, "Palette\nthe part editor's tool palette"),
    Picture("Skm24", 300, 360, 8880, 5880, "Page\na selected object"),
    Picture("Skm25", 300, 360, 8880, 5880, "Page\nthe pop-up menu of the selected object"),
    Picture("Skm26", 1680, 75, 6510, 6420, "Skemra\nthe Help menu"),
    Picture("Skm27", 1950, 270, 5955, 5955, "Help\na help topic with its links"),
    Picture("AniTbar1", 300, 360, 8880, 5880,
            "Skemra\nthe toolbar while it is dragged, drawn as a grey box"),
    Picture("AniTbar2", 300, 360, 8880, 5880,
            "Skemra\nthe toolbar docked at the left side of the session frame"),
    Picture("AniTbar3", 300, 360, 8880, 5880, "Skemra\nthe toolbar floating"),
};

// The notice label sits inside its border with 75 twips at the sides (510 - 435) and 60 above and
// below (5745 - 5685). Label1 and Label2 each have a shadow of the same size set 100 twips right
// and down, the offset that the text panel uses as well; to keep it, label and shadow must move by
// the same amount. The pointer rows all give 0, 0, so they say nothing about where a pointer
// belongs.
constexpr ControlDesign Notices[] = {
    Frame("Copyright_Border", 435, 5685, 2820, 555, colours::white, 2),
    {.kind = ControlKind::Label,
     .name = "Trademark_Windows",
     .left = 510,
     .top = 5745,
     .width = 2670,
     .height = 435,
     .visible = false,
     .backColour = colours::teal,
     .foreColour = colours::white,
     .font = {.size = 8.25, .bold = false},
     .wordWrap = true},
    Frame("Hilite1", 300, 360, 1200, 435, colours::red, 6),
    FilledShape("Shadow1", 100, 100, 2415, 495),
    Callout("Label1", 0, 0, 2415, 495, {.size = 8.25, .bold = false}),
    FilledShape("Shadow2", 100, 100, 2415, 495),
    Callout("Label2", 0, 0, 2415, 495, {.size = 8.25, .bold = false}),
    Pointer("Pointer1", 0, 0, "[pointer up-left]"),
    Pointer("Pointer2", 0, 0, "[pointer up-left]"),
    Pointer("Ctr_ptr1", 0, 0, "[pointer up]"),
    Pointer("Ctr_ptr2", 0, 0, "[pointer up]"),
    Pointer("Right_ptr", 0, 0, "[pointer right]"),
    Pointer("Left_ptr", 0, 0, "[pointer left]"),
    Pointer("Top_ptr", 0, 0, "[pointer up]"),
    {.kind = ControlKind::Label,
     .name = "Sel_Tbar_Prompt",
     .left = 1320,
     .top = 1605,
     .width = 3075,
     .height = 690,
     .visible = false,
     .backColour = colours::yellow,
     .foreColour = colours::black,
     .font = {.size = 9.75, .bold = false},
     .borderStyle = 1,
     .alignment = forms::Alignment::Centre,
     .wordWrap = true},
};

// Built at compile time by a lambda called on the spot, with one row for the strip and one for
// each hot spot, so a spot added to the table gets its row without a change here. The strip ends
// at 465 + 8640 = 9105, inside the right edge of the full-size pictures at 300 + 8880 = 9180.
constexpr auto Toolbar = [] {
    std::array<ControlDesign, 1 + std::size(toolbar::HotSpots)> rows{};
    rows[0] = {.kind = ControlKind::PictureBox,
               .name = "Tbar",
               .left = 465,
               .top = 1545,
               .width = 8640,
               .height = 360,
               .visible = false,
               .backColour = colours::lightGrey,
               .borderStyle = 0,
               .tabStop = false};
    // Row 0 is the strip, so the images start at 1 and the last one fills the last row.
    std::size_t i = 1;
    for (const ToolbarHotSpot& spot : toolbar::HotSpots) {
        // Coordinates count from the strip, not the window; the spots differ in name, left edge
        // and picture only.
        rows[i++] = {.kind = ControlKind::Image,
                     .name = spot.name,
                     .container = "Tbar",
                     .left = spot.left,
                     .top = 0,
                     .width = 345,
                     .height = 330,
                     .picture = spot.normal};
    }
    return rows;
}();

// Lies at 9240, just right of the full-size pictures, and starts invisible; its parts count their
// places from the box. Inside names the container for rows whose helpers take none. Btn is centred
// across Icon_Border, since 165 + (510 - 360) / 2 = 240. It is 360 wide and the button faces are
// 345, so stretch fits a face to it; it starts without a picture.
constexpr ControlDesign DescriptionBox[] = {
    {.kind = ControlKind::PictureBox,
     .name = "Tbar_Desc",
     .left = 9240,
     .top = 3000,
     .width = 4515,
     .height = 1080,
     .visible = false,
     .enabled = false,
     .backColour = colours::blue,
     .borderStyle = 0,
     .tabStop = false},
    {.kind = ControlKind::Shape,
     .name = "Icon_Frame",
     .container = "Tbar_Desc",
     .left = 60,
     .top = 60,
     .width = 4335,
     .height = 900,
     .borderColour = colours::black,
     .fillStyle = forms::FillStyle::Solid,
     .fillColour = colours::white},
    Inside("Tbar_Desc", FilledShape("Icon_Border", 165, 195, 510, 675, colours::lightGrey, true)),
    {.kind = ControlKind::Label,
     .name = "Tbar_Text",
     .container = "Tbar_Desc",
     .left = 720,
     .top = 120,
     .width = 3600,
     .height = 735,
     .backColour = colours::white,
     .foreColour = colours::black,
     .font = {.size = 9.75, .bold = false},
     .wordWrap = true},
    Inside("Tbar_Desc", Frame("Tbar_Desc_Border", 0, 0, 4590, 1050, colours::black, 2, true)),
    {.kind = ControlKind::Image,
     .name = "Btn",
     .container = "Tbar_Desc",
     .left = 240,
     .top = 375,
     .width = 360,
     .height = 330,
     .visible = false,
     .enabled = false,
     .stretch = true},
};

// Keeps one image per button face in an invisible, disabled box. Control name and picture name are
// the same, so a face can be found by its name. No left or top is set, so all faces lie on one
// another, which does not show while the box is hidden.
constexpr auto ButtonStore = [] {
    std::array<ControlDesign, 1 + std::size(toolbar::ButtonFaces)> rows{};
    rows[0] = {.kind = ControlKind::PictureBox,
               .name = "BMP_Folder",
               .left = 9270,
               .top = 1110,
               .width = 945,
               .height = 1395,
               .visible = false,
               .enabled = false,
               .tabStop = false};
    std::size_t i = 1;
    for (const toolbar::ButtonFace& face : toolbar::ButtonFaces) {
        rows[i++] = {.kind = ControlKind::Image,
                     .name = face.name,
                     .container = "BMP_Folder",
                     .width = 345,
                     .height = 330,
                     .enabled = false,
                     .picture = face.name,
                     .pictureDescription = face.description};
    }
    return rows;
}();

// Joins the tables into one array because a span needs adjacent elements. A new table has to go
// into both count and the loops: missing from count, the writes run past the end and the constant
// evaluation does not compile; missing from the loops, rows of default values stay at the end
// unnoticed.
constexpr auto Rows = [] {
    constexpr std::size_t count = std::size(Pictures) + std::size(Notices) + Toolbar.size() +
                                  std::size(DescriptionBox) + ButtonStore.size();
    std::array<ControlDesign, count> rows{};
    std::size_t i = 0;
    for (const ControlDesign& row : Pictures)
        rows[i++] = row;
    for (const ControlDesign& row : Notices)
        rows[i++] = row;
    for (const ControlDesign& row : Toolbar)
        rows[i++] = row;
    for (const ControlDesign& row : DescriptionBox)
        rows[i++] = row;
    for (const ControlDesign& row : ButtonStore)
        rows[i++] = row;
    return rows;
}();

}  // namespace

// The span points into a constant with static storage, so it stays valid for the whole run and the
// caller owns nothing.
std::span<const ControlDesign> Lesson1Content() {
    return Rows;
}

}  // namespace tutorial::viewer::content

// The own controls of lessons 5 to 8: screen pictures with what each illustrates, the callouts
// and definition frame of lesson 5, lesson 7's trademark notice and lesson 8's callouts.
#include <array>

#include "lesson_content.h"

namespace tutorial::viewer::content {
namespace {

// The empty braces leave each member at the default that FontDesign declares, so a change to those
// defaults reaches the five callouts that name this constant: three in lesson 5 and two in lesson
// 8. The callouts of lesson 2 pass no font and take what Callout supplies by itself. The constant
// has to be constexpr and stand above the tables, because they read it while they are evaluated at
// compile time.
constexpr forms::FontDesign WindowFont = {};

// Lesson 5, making connections.
constexpr auto Lesson5 = [] {
    // Despite its name the table also holds three callouts, after its 40 pictures, which makes 43
    // rows. The pictures follow the course of the lesson and not their numbers: Skm35 stands
    // between Skm04 and Skm05, and Skm40 follows Skm20. The callouts sit side by side in the order
    // Label2, Label1, Label3 and overlap by 15: Label2 ends at 2640 + 1215 = 3855 while Label1
    // starts at 3840, and Label1 ends at 5055 while Label3 starts at 5040. Moving one means moving
    // the others too.
    constexpr ControlDesign pictures[] = {
        Picture("Skm01", 4320, 360, 8445, 5880,
                "Page\na schematic page: parts placed, then connected"),
        Picture("Skm02", 600, 360, 8625, 6585, "Page\nthe Place part tool of the tool palette"),
        Picture("Skm03", 600, 360, 6330, 5520,
                "Place Part\nthe part list of the selected libraries"),
        Picture("Skm04", 600, 360, 6330, 5520,
                "Place Part\na library excluded by CTRL and a click"),
        Picture("Skm35", 600, 360, 6330, 5520, "Place Part\nthe Add Library button"),
        Picture("Skm05", 600, 360, 6330, 5520, "Place Part\na search string listing resistors"),
        Picture("Skm06", 600, 360, 6330, 5520, "Place Part\na resistor selected, with its picture"),
        Picture("Skm07", 600, 360, 8445, 5880, "Page\nthe resistor ready to be placed"),
        Picture("Skm08", 600, 360, 8445, 5880, "Page\nrotating with R or the pop-up menu"),
        Picture("Skm09", 600, 360, 8445, 5880, "Page\nthe part turned 90 degrees"),
        Picture("Skm10", 600, 360, 8445, 5880, "Page\nthe resistor placed with the left button"),
        Picture("Skm11", 600, 360, 8625, 5880, "Page\nthe Place part tool chosen again"),
        Picture("Skm12", 600, 360, 8625, 5880, "Page\nthe Place wire tool"),
        Picture("Skm13", 600, 360, 8445, 5880, "Page\na wire started on a pin"),
        Picture("Skm14", 600, 360, 8445, 5880, "Page\na click that turns the wire"),
        Picture("Skm15", 600, 360, 8445, 5880, "Page\nwires crossing without a connection"),
        Picture("Skm16", 600, 360, 8445, 5880, "Page\na junction placed on a crossed wire"),
        Picture("Skm17", 600, 360, 8445, 5880, "Page\na wire ended on a pin"),
        Picture("Skm27", 600, 360, 8625, 5880, "Page\nthe Place junction tool"),
        Picture("Skm28", 600, 360, 8445, 5880, "Page\nwires connected by the junction"),
        Picture("Skm29", 600, 360, 8625, 5880, "Page\nthe Place bus tool and a bus"),
        Picture("Skm30", 600, 360, 8625, 5880, "Page\nthe Place bus entry tool"),
        Picture("Skm31", 600, 360, 8445, 5880, "Page\na bus entry copied with CTRL and a drag"),
        Picture("Skm32", 600, 360, 8445, 5880, "Page\nRepeat Place on the Edit menu"),
        Picture("Skm33", 600, 360, 8445, 5880, "Page\nwires from the bus entries"),
        Picture("Skm34", 600, 360, 8445, 5880, "Page\na bus connected to a bus pin"),
        Picture("Skm18", 600, 360, 8625, 5880, "Page\nthe Place off-page connector tool"),
        Picture("Skm19", 600, 360, 6330, 4305, "Off-page connector\nits dialog box"),
        Picture("Skm36", 600, 360, 8445, 5880, "Page\nthe off-page connector on the wire"),
        Picture("Skm20", 600, 360, 8445, 5880, "Page\na wire double-clicked for its net name"),
        Picture("Skm40", 1500, 1500, 4485, 2490, "Net Properties\nthe net's dialog box"),
        Picture("Skm37", 600, 360, 8625, 5880, "Page\nthe Place net alias tool"),
        Picture("Skm21", 600, 460, 6195, 3765, "Place Net Alias\nthe alias typed"),
        Picture("Skm38", 600, 460, 6195, 3765, "Place Net Alias\nthe Change button for its text"),
        Picture("Skm22", 600, 360, 6015, 5160, "Font\nanother font or size chosen"),
        Picture("Skm23", 600, 360, 8445, 5880, "Page\nthe alias placed on the wire"),
        Picture("Skm24", 600, 360, 8445, 5880, "Page\nthe alias text moved"),
        Picture("Skm39", 600, 360, 8445, 5880, "Page\na whole net selected"),
        Picture("Skm25", 600, 360, 8445, 5880, "Page\nSelect Entire Net on the pop-up menu"),
        Picture("Skm26", 600, 360, 8445, 5880, "Page\nall wires of the net selected"),
        Callout("Label1", 3840, 0, 1215, 495, WindowFont),
        Callout("Label2", 2640, 0, 1215, 495, WindowFont),
        Callout("Label3", 5040, 0, 1245, 615, WindowFont),
    };
    // These are the arguments of lesson 3 as well, so both lessons get the same frame rows. The
    // two calls are independent, and a frame that should stay alike in both lessons has to be
    // changed in both places.
    constexpr auto frame = DefinitionFrame(5430, 6120, 2550);
    // The size comes from the two sources themselves, so neither a new picture nor a change in
    // DefinitionFrame needs a number edited here. A length that was too large would not fail the
    // build: the surplus rows would stay at their default values and reach the caller as controls
    // without a name.
    std::array<ControlDesign, std::size(pictures) + frame.size()> rows{};
    // The index counts on across both loops, so after the pictures and callouts it stands at 43,
    // the place of the first frame row.
    std::size_t i = 0;
    // Whole rows are copied, so settings that only some rows give, such as the font of the
    // callouts, come along without being listed here. This needs ControlDesign to stay assignable;
    // a const member in it would stop the build.
    for (const ControlDesign& row : pictures)
        rows[i++] = row;
    // The frame follows the callouts as well as the pictures, so it has the last places in the
    // table, as in lesson 3.
    for (const ControlDesign& row : frame)
        rows[i++] = row;
    // The number of rows is part of the returned type. Declaring Lesson5 with auto picks that type
    // up, so the count need not be repeated outside the lambda.
    return rows;
}();

// Lesson 6, editing properties.
constexpr ControlDesign Lesson6[] = {
    Picture("Skm01", 600, 1080, 8550, 4080, "Properties\nobjects described by named values", 1),
    Picture("Skm02", 600, 360, 8445, 5880, "Skemra\noptions and preferences"),
    Picture("Skm03", 600, 360, 8445, 5880, "Skemra\nPreferences on the Options menu"),
    Picture("Skm04", 600, 360, 7770, 5940, "Preferences\ncolours, grid style, area selection"),
    Picture("Skm05", 600, 360, 8445, 5880, "Skemra\nDesign Template on the Options menu"),
    Picture("Skm06", 600, 360, 8220, 6120, "Design Template\nfonts, page size, title block"),
    Picture("Skm07", 600, 360, 8445, 5880, "Page\na schematic page of a design"),
    Picture("Skm08", 600, 360, 8445, 5880, "Skemra\nSchematic Page Properties on the Options menu"),
    Picture("Skm09", 600, 360, 6810, 6090, "Page Properties\na standard or custom page size"),
    Picture("Skm10", 600, 360, 8445, 5880, "Page\na part value double-clicked"),
    Picture("Skm11", 600, 360, 5820, 5955,
            "Display Properties\nfont, colour, rotation, visibility"),
    Picture("Skm12", 600, 360, 8445, 5880, "Page\na part double-clicked"),
    Picture("Skm13", 600, 360, 7050, 4440, "Part Properties\nthe User Properties button"),
    Picture("Skm14", 600, 360, 6330, 3915, "User Properties\nthe part's editable properties"),
    Picture("Skm15", 600, 360, 6330, 3915, "User Properties\nthe Value property's related ones"),
    Picture("Skm18", 600, 360, 6330, 3915, "User Properties\nthe New button"),
    Picture("Skm16", 1995, 1995, 4260, 1905, "New Property\na price for a bill of materials"),
    Picture("Skm17", 1995, 1995, 4260, 1905, "New Property\na track width on a net"),
};

// Lesson 7, adding text and graphics.
constexpr ControlDesign Lesson7[] = {
    Picture("Skm01", -360, -360, 10020, 6945,
            "[banner]\nText in many fonts, sizes and colours; rectangles, ellipses, arcs, lines"),
    Picture("Skm02", 1680, 3120, 810, 795, "[icon]\nText"),
    Picture("Skm03", 1920, 3600, 2610, 690, "[banner]\nTrueType"),
    Picture("Skm04", 600, 360, 8445, 5880, "Page\nthe place-text button of the tool palette"),
    Picture("Skm05", 1800, 840, 6165, 4125, "Place Text\nthe comment text typed"),
    Picture("Skm06", 600, 360, 8445, 5880, "Page\nthe text placed with the left button"),
    Picture("Skm07", 600, 360, 8445, 5880, "Page\na handle of the text box dragged"),
    Picture("Skm08", 600, 360, 8445, 5880, "Page\nthe text refitted to its box"),
    Picture("Skm09", 600, 360, 8445, 5880, "Page\nRotate on the pop-up menu of a text"),
    Picture("Skm34", 600, 360, 8445, 5880, "Page\nthe rotated text moved"),
    Picture("Skm35", 600, 360, 8445, 5880, "Page\na text double-clicked for its colour"),
    Picture("Skm36", 600, 360, 6165, 4425, "Text\nthe colour list of the text's dialog"),
    Picture("Skm37", 600, 360, 8445, 5880, "Page\nthe text in its new colour"),
    Picture("Skm10", 1470, -345, 8445, 6870, "Skemra\nPicture on the Place menu"),
    Picture("Skm38", 600, 360, 6390, 3960, "Place Picture\nthe choice of a bitmap file"),
    Picture("Skm11", 600, 360, 8445, 5880, "Page\na test waveform placed as a picture"),
    Picture("Skm12", 600, 360, 8445, 5880, "Page\na company logo placed"),
    Picture("Skm13", 1470, -195, 8445, 6585, "Skemra\nthe drawing tools"),
    Picture("Skm14", 600, 360, 8445, 5880, "Page\nan ellipse started"),
    Picture("Skm15", 600, 360, 8445, 5880, "Page\nthe ellipse stretching"),
    Picture("Skm16", 600, 360, 8445, 5880, "Page\nthe ellipse held to a circle by SHIFT"),
    Picture("Skm17", 600, 360, 8445, 5880, "Page\na rectangle started"),
    Picture("Skm18", 600, 360, 8445, 5880, "Page\nthe rectangle held to a square"),
    Picture("Skm19", 600, 360, 8445, 5880, "Page\nheld and free drawing with SHIFT"),
    Picture("Skm20", 600, 360, 8445, 5880, "Page\na shape reshaped by a handle"),
    Picture("Skm21", 600, 360, 8445, 5880, "Page\nfilled closed graphics"),
    Picture("Skm22", 2400, 1800, 4890, 1815, "Rectangle\nits options"),
    Picture("Skm23", 2400, 1800, 4890, 2415, "Rectangle\nthe Fill Style list"),
    Picture("Skm24", 600, 360, 8445, 5880, "Page\na rectangle with a hatch fill"),
    Picture("Skm25", 600, 360, 8445, 5880, "Skemra\nPreferences on the Options menu"),
    Picture("Skm26", 1200, 360, 7770, 5940, "Preferences\nthe Miscellaneous tab"),
    Picture("Skm27", 1200, 360, 7770, 5940, "Preferences\nfill, line style and colour of graphics"),
    Picture("Skm28", 600, 360, 8445, 5880, "Page\nthe polyline tool"),
    Picture("Skm29", 600, 360, 8445, 5880, "Page\nthe first segment of a polyline"),
    Picture("Skm30", 600, 360, 8445, 5880, "Page\na further segment"),
    Picture("Skm31", 600, 360, 8445, 5880, "Page\nthe vertices of the clicks"),
    Picture("Skm32", 600, 360, 8445, 5880, "Page\nthe polyline closed into a polygon"),
    Picture("Skm33", 600, 360, 8445, 5880, "Page\nthe polygon with another fill"),
    {.kind = ControlKind::Shape,
     .name = "Copyright_Border",
     .left = 435,
     .top = 5685,
     .width = 2820,
     .height = 555,
     .visible = false,
     .borderWidth = 2,
     .borderColour = colours::black,
     .fillStyle = forms::FillStyle::Solid,
     .fillColour = colours::windowBackground},
    {.kind = ControlKind::Label,
     .name = "Trademark_Apple",
     .left = 510,
     .top = 5745,
     .width = 2670,
     .height = 435,
     .backColour = colours::white,
     .foreColour = colours::black,
     .font = {.size = 8.25, .bold = false},
     .wordWrap = true},
};

// Lesson 8, editing a schematic page.
constexpr ControlDesign Lesson8[] = {
    Picture("Skm01", 2880, 360, 8445, 5880,
            "Page\nthe Edit menu and the right mouse button's menu"),
    Picture("Skm02", 600, 360, 8610, 5880, "Page\na part selected with the selection tool"),
    Picture("Skm03", 600, 360, 8445, 5880, "Page\nthe pop-up menu of editing commands"),
    Picture("Skm04", 600, 360, 8445, 5880, "Page\nan object added by CTRL and a click"),
    Picture("Skm05", 600, 360, 8445, 5880, "Page\nan object removed by CTRL and a click"),
    Picture("Skm06", 600, 360, 8625, 5880, "Page\noverlapped objects picked by TAB"),
    Picture("Skm07", 600, 360, 8445, 5880, "Page\nthree stacked squares"),
    Picture("Skm08", 600, 360, 8445, 5880, "Page\nthe first square selected"),
    Picture("Skm09", 600, 360, 8445, 5880, "Page\nthe next square selected"),
    Picture("Skm10", 600, 360, 8445, 5880, "Page\nthe third square selected"),
    Picture("Skm29", 600, 360, 8445, 5880, "Page\nthe stack deselected"),
    Picture("Skm30", 600, 360, 8625, 5880, "Page\nthe selection tool ready for an area"),
    Picture("Skm11", 600, 360, 8445, 5880, "Page\nthe area-select box dragged"),
    Picture("Skm12", 600, 360, 8445, 5880, "Page\nobjects enclosed or touched by the box"),
    Picture("Skm13", 600, 360, 8445, 5880, "Skemra\nPreferences on the Options menu"),
    Picture("Skm14", 1245, 360, 7770, 5940, "Preferences\nthe Select tab"),
    Picture("Skm15", 1245, 360, 7770, 5940, "Preferences\nthe area-select method"),
    Picture("Skm25", 600, 360, 8445, 5880, "Page\na wire segment selected"),
    Picture("Skm26", 600, 360, 8445, 5880, "Page\nthe segment following the pointer"),
    Picture("Skm27", 600, 360, 8445, 5880, "Page\nwires stretched along by SHIFT"),
    Picture("Skm28", 600, 360, 8445, 5880, "Page\nthe segment separated by ALT"),
    Picture("Skm18", 600, 360, 8445, 5880, "Page\nthe wire separated"),
    Picture("Skm16", 600, 360, 8445, 5880, "Page\nobjects enclosed to move together"),
    Picture("Skm17", 600, 360, 8445, 5880, "Page\nGroup on the Edit menu"),
    Picture("Skm19", 600, 360, 8445, 5880, "Page\nthe group moved as one"),
    Picture("Skm20", 600, 360, 8445, 5880, "Page\nUndo on the Edit menu"),
    Picture("Skm21", 600, 360, 8445, 5880, "Page\nRedo on the Edit menu"),
    Picture("Skm31", 600, 360, 8610, 5880, "Page\nan object copied to the clipboard"),
    Picture("Skm23", 600, 360, 8445, 5880, "Page\nthe object pasted on another page"),
    Picture("Skm24", 1560, 960, 7260, 5295, "Word processor\nthe object pasted in another program"),
    Callout("Label1", 4680, 120, 1725, 495, WindowFont),
    Callout("Label2", 6480, 120, 1725, 495, WindowFont),
};

}  // namespace

// The span holds only a pointer and a length, so a call copies no rows. The table is built at
// compile time and exists before any code runs, which lets even the initialiser of a global in
// another file call this function.
std::span<const ControlDesign> Lesson5Content() {
    return Lesson5;
}
// The order of the 18 rows departs from the numbers near the end: Skm18 stands before Skm16 and
// Skm17. Skm18 spans 600 to 6930 across and 360 to 4275 down, while the New Property pictures span
// 1995 to 6255 and 1995 to 3900, so they fit inside it. Where later rows lie in front, as in
// lesson 2, this order keeps the small dialog visible over the large one; sorting by number would
// let Skm18 cover it.
std::span<const ControlDesign> Lesson6Content() {
    return Lesson6;
}
// The last two of the 40 rows belong together. The border spans 435 to 3255 across and 5685 to
// 6240 down, the label 510 to 3180 and 5745 to 6180, which leaves a margin of 75 at the sides and
// 60 above and below. Move or resize them as a pair. The border has a solid fill and therefore
// stands before the label, so that it does not cover the text.
std::span<const ControlDesign> Lesson7Content() {
    // Positions may be negative, so code that reads these rows needs signed arithmetic. Skm01
    // starts at -360 in both directions and ends at -360 + 10020 = 9660 across and -360 + 6945 =
    // 6585 down; Skm10 and Skm13 also start above zero.
    return Lesson7;
}
// The view covers 30 pictures and two callouts. The pictures stand in the order of the lesson:
// Skm29 and Skm30 come right after Skm10, and Skm25 to Skm28 come before Skm18 and Skm16. There is
// no Skm22, so a loop that builds names from 1 to 31 would ask for a row that does not exist.
std::span<const ControlDesign> Lesson8Content() {
    // Unlike the callouts of lesson 5, the two at the end of this table do not touch: Label1 ends
    // at 4680 + 1725 = 6405 and Label2 starts at 6480, a gap of 75. Both keep the same top and
    // size.
    return Lesson8;
}

}  // namespace tutorial::viewer::content

// The own controls of lessons 9 to 13: screen pictures, lesson 10's pointers, arrows and
// highlight frame, and lesson 13's opening pictures and definition frame.
#include <array>

#include "lesson_content.h"

namespace tutorial::viewer::content {
namespace {

// Lesson 9, navigating designs: stills of the example design FULLADD.
constexpr int W9 = 8445, H9 = 5880;
// Of the 49 rows, 24 take their size from W9 and H9, so changing either constant resizes all of
// those at once. The Edit Properties pictures have a size of their own and span 885 to 8625 across
// and 765 to 5700 down, inside the 600 to 9045 and 360 to 6240 of the large ones. Skm24 to Skm35
// are twelve steps of one typing sequence and share one rectangle, so the window does not jump
// from step to step; give them a new place only together.
constexpr ControlDesign Lesson9[] = {
    Picture("Skm01", 4200, 600, 4785, 4350, "Project manager\nFULLADD, File tab, folders open"),
    Picture("Skm03", 690, 360, 8010, 4710,
            "Project managers\nthe file view and the hierarchy view"),
    Picture("Skm04", 690, 360, 8010, 4710, "Project managers\nthe file view framed, File tab"),
    Picture("Skm05", 690, 360, 8010, 4710, "Project managers\nthe hierarchy view framed"),
    Picture("Skm06", 600, 360, W9, H9, "Skemra\nboth folders opened to their pages"),
    Picture("Skm07", 600, 360, W9, H9, "Skemra\nthe HALFADD folder opened"),
    Picture("Skm08", 600, 360, W9, H9, "Skemra\nthe HALFADD page open beside the manager"),
    Picture("Skm08a", 600, 360, W9, H9, "Skemra\nthe Hierarchy tab: FULLADD and two HALFADDs"),
    Picture("Skm09", 600, 360, W9, H9, "Skemra\npointers on the two HALFADD instances"),
    Picture("skm10", 600, 360, W9, H9, "Skemra\na HALFADD instance listing its parts"),
    Picture("Skm11", 600, 360, W9, H9, "Skemra\nEdit on the pop-up menu of a part"),
    Picture("Skm12", 600, 360, W9, H9, "Skemra\nthe Physical option, parts by reference"),
    Picture("Skm13", 600, 360, W9, H9, "Skemra\na HALFADD instance with its own references"),
    Picture("Skm14", 600, 360, W9, H9, "Skemra\nthe Edit menu open"),
    Picture("Skm15", 600, 360, W9, H9, "Skemra\nthe Browse submenu with kinds of object"),
    Picture("Skm16", 600, 360, W9, H9, "Skemra\nthe pointer on parts"),
    Picture("Skm17", 600, 360, W9, H9, "Browse\nthe parts found"),
    Picture("Skm18", 600, 360, W9, H9, "Browse\nthe pointer on a part reference"),
    Picture("Skm19", 600, 360, W9, H9, "Page\nFULLADD with U1A selected"),
    Picture("Skm20", 600, 360, W9, H9, "Browse\nseven parts selected"),
    Picture("Skm21", 600, 360, W9, H9, "Browse\nProperties on the Edit menu"),
    Picture("Skm22", 885, 765, 7740, 4935, "Edit Properties\none row per selected part"),
    Picture("Skm23", 885, 765, 7740, 4935, "Edit Properties\nthe PCB Footprint column"),
    Picture("Skm24", 885, 765, 7740, 4935, "Edit Properties\ntyping the footprint: 1"),
    Picture("Skm25", 885, 765, 7740, 4935, "Edit Properties\ntyping the footprint: 2"),
    Picture("Skm26", 885, 765, 7740, 4935, "Edit Properties\ntyping the footprint: 3"),
    Picture("Skm27", 885, 765, 7740, 4935, "Edit Properties\ntyping the footprint: 4"),
    Picture("Skm28", 885, 765, 7740, 4935, "Edit Properties\ntyping the footprint: 5"),
    Picture("Skm29", 885, 765, 7740, 4935, "Edit Properties\ntyping the footprint: 6"),
    Picture("Skm30", 885, 765, 7740, 4935, "Edit Properties\ntyping the footprint: 7"),
    Picture("Skm31", 885, 765, 7740, 4935, "Edit Properties\ntyping the footprint: 8"),
    Picture("Skm32", 885, 765, 7740, 4935, "Edit Properties\ntyping the footprint: 9"),
    Picture("Skm33", 885, 765, 7740, 4935, "Edit Properties\ntyping the footprint: 10"),
    Picture("Skm34", 885, 765, 7740, 4935, "Edit Properties\ntyping the footprint: 11"),
    Picture("Skm35", 885, 765, 7740, 4935, "Edit Properties\ntyping the footprint: 12"),
    Picture("Skm36", 885, 765, 7740, 4935, "Edit Properties\nthe whole footprint name"),
    Picture("Skm37", 885, 765, 7740, 4935, "Edit Properties\nthe text selected, Copy"),
    Picture("Skm38", 885, 765, 7740, 4935, "Edit Properties\nthe name pasted in every row"),
    Picture("Skm39", 885, 765, 7740, 4935, "Edit Properties\nthe filled column, one cell framed"),
    Picture("Skm40", 885, 765, 7740, 4935, "New Property\nname and value"),
    Picture("Skm41", 885, 765, 7740, 4935, "Edit Properties\na new column"),
    Picture("Skm42", 600, 360, W9, H9, "Skemra\nthe FULLADD folder selected"),
    Picture("Skm43", 600, 360, W9, H9, "Skemra\nthe folders closed, pointers on both"),
    Picture("Skm44", 600, 360, W9, H9, "Skemra\nthe Logical option"),
    Picture("Skm45", 600, 360, W9, H9, "Browse\nsorted by the Value column"),
    Picture("Skm46", 600, 360, W9, H9, "Browse\nU1A selected"),
    Picture("Skm47", 885, 765, 7740, 4935, "Edit Properties\nan edit box in a footprint cell"),
    Picture("Skm49", 600, 360, W9, H9, "Skemra\nthe Browse submenu framed in red"),
    Picture("Skm50", 600, 360, W9, H9, "Skemra\nthe pointer on the Edit menu"),
};

// Lesson 10, managing parts and libraries.
constexpr ControlDesign Lesson10[] = {
    Picture("Skm01", 4080, 960, 5160, 4305,
            "[banner]\nThree part sheets with arrows into a folder: a design"),
    Picture("Skm03", 600, 360, 8445, 5880,
            "Project managers\n1RSW10 selected; CTRL and the left button copy it"),
    Picture("Skm04", 600, 360, 8445, 5880,
            "Project manager\nthe part library DEVICE listing its parts"),
    Picture("Skm05", 600, 360, 8445, 5880,
            "Project manager\nLIBRARY1: a schematic folder and the library cache"),
    Picture("Skm06", 600, 360, 8445, 5880, "Project managers\nDEVICE and LIBRARY1 side by side"),
    Picture("Skm07", 600, 360, 8445, 5880, "Project managers\nthe part 1RSW10 selected in DEVICE"),
    Picture("Skm08", 600, 360, 8445, 5880,
            "Part editor\nthe part beside an attached schematic crossed out"),
    Picture("Skm09", 600, 360, 8445, 5880,
            "Project managers\n1RSW10 moved from DEVICE to LIBRARY1"),
    Picture("Skm10", 600, 360, 8445, 5880, "Project managers\nthe design FULLADD beside LIBRARY1"),
    Picture("Skm11", 600, 360, 8445, 5880,
            "Project managers\nthe FULLADD schematic folder selected"),
    Picture("Skm12", 600, 360, 8445, 5880,
            "Project managers\nthe FULLADD folder listed in LIBRARY1"),
    Picture("Skm13", 600, 360, 8445, 5880,
            "Project manager\nLIBRARY1's cache listing the parts the folder uses"),
    Picture("Skm14", 600, 360, 8445, 5880,
            "Page\nEdit Part on a part's pop-up menu, the part editor beside"),
    Picture("Skm15", 1170, 375, 7185, 4575,
            "New Part Properties\nthe Attach Implementation button"),
    Picture("Skm16", 600, 360, 8445, 5880, "Part editor\nPackage on the View menu"),
    Picture("Skm17", 600, 360, 8445, 5880, "Part editor\nPackage Properties on the Options menu"),
    Picture("Skm18", 540, 345, 7815, 4950,
            "Attach Implementation\nSchematic View, the folder name and the library's path"),
    Picture("Skm19", 600, 360, 8445, 5880, "Page\nEdit Properties on a placed part's pop-up menu"),
    Picture("Skm20", 1440, 1080, 7050, 4440, "Edit Part\nYes chosen under Primitive"),
    Frame("Hilite", 600, 360, 1200, 480, colours::red, 5),
    Pointer("Arrow1", 2955, 3210, "[arrow up-right]", true),
    Pointer("Arrow2", 3435, 3090, "[arrow up-right]", true),
    Pointer("Arrow3", 3945, 2940, "[arrow up-right]", true),
    Pointer("Arrow4", 4440, 2745, "[arrow up-right]", true),
    Pointer("Arrow5", 4905, 2625, "[arrow up-right]", true),
    Pointer("Arrow6", 5355, 2460, "[arrow up-right]", true),
    Pointer("Pointer", 0, 0, "[pointer up-left]"),
    Pointer("Ptr_norm", 6720, 0, "[pointer up-left]", true),
    Pointer("Ptr_nogo", 8160, 0, "[icon]\nNo drop"),
    Pointer("Ptr_drag", 7200, 0, "[icon]\nDrag"),
    Pointer("Ptr_copy", 7680, 0, "[icon]\nCopy"),
};

// Lesson 11, processing your design.
constexpr ControlDesign Lesson11[] = {
    Picture("Skm01", 960, 120, 8565, 6285,
            "Skemra\nthe editor with the menu that holds the processing tools"),
    Picture("Skm02", 600, 360, 8445, 5880, "Skemra\nthe Tools menu at Annotate"),
    Picture("Skm03", 600, 360, 5295, 5205, "Annotate\nthe scope: whole design or chosen pages"),
    Picture("Skm04", 600, 360, 8445, 5880, "Skemra\nthe Tools menu at Design Rules Check"),
    Picture("Skm05", 1440, 240, 7755, 6840, "Design Rules Check\nthe ERC Matrix tab"),
    Picture("Skm06", 1440, 240, 7755, 6840, "Design Rules Check\nthe ERC Matrix settings"),
    Picture("Skm07", 600, 360, 8445, 5880, "Project manager\nBrowse DRC Markers on the Edit menu"),
    Picture("Skm08", 600, 360, 8445, 5880, "Skemra\nnetlists"),
    Picture("Skm09", 600, 360, 8445, 5880, "Skemra\nthe Tools menu at Create Netlist"),
    Picture("Skm10", 600, 360, 8445, 5880, "Skemra\nthe Tools menu at Back Annotate"),
    Picture("Skm11", 2880, 1080, 4980, 2400, "Back Annotate\nthe name of the back-annotation file"),
    Picture("Skm12", 600, 360, 8445, 5880, "Skemra\nthe Tools menu at Cross Reference"),
    Picture("Skm13", 2040, 600, 6150, 4470, "Cross Reference\nits options and output file"),
    Picture("Skm14", 600, 360, 8445, 5880, "Skemra\nthe Tools menu at Bill of Materials"),
    Picture("Skm15", 960, 360, 5565, 7185, "Bill of Materials\nits options and output file"),
    Picture("Skm16", 600, 360, 7545, 6900, "Create Netlist\nits format tabs"),
    Picture("Skm17", 600, 360, 5295, 5205, "Annotate\nthe kind of reference update"),
    Picture("Skm18", 600, 240, 7755, 6840,
            "Design Rules Check\nDRC markers on a page and the report file"),
    Picture("Skm19", 600, 360, 7545, 6900,
            "Create Netlist\ncombined property strings, options and file name"),
    Picture("Skm20", 600, 360, 7545, 6900, "Create Netlist\nthe View Output option"),
};

// Lesson 12, printing and plotting.
constexpr ControlDesign Lesson12[] = {
    Picture("Skm01", 6600, 1800, 2865, 4605, "[banner]\nPlotter, printer, file"),
    Picture("Skm09", 675, 2760, 5880, 3495, "Page\na schematic page of the example design"),
    Picture("Skm02", 600, 360, 8445, 5880, "Skemra\nPrint on the File menu, beside the design"),
    Picture("Skm03", 600, 360, 8445, 5880, "Skemra\nPrint on the File menu, beside a library"),
    Picture("Skm04", 600, 360, 7770, 5940, "Preferences\nthe Colors/Print tab"),
    Picture("Skm05", 600, 360, 7770, 5940, "Preferences\nthe Print box of one kind of object"),
    Picture("Skm06", 600, 360, 6960, 5445, "Print\nscaling to paper size"),
    Picture("Skm07", 600, 360, 6960, 5445, "Print\nscaling to page size, a page size picked"),
    Picture("Skm10", 600, 360, 6960, 5445, "Print\nthe Setup button"),
    Picture("Skm08", 600, 360, 6570, 4710, "Print Setup\nprinter, paper, orientation"),
};

// Lesson 13, the component database.
constexpr auto Lesson13 = [] {
    // The 28 rows use three spellings: pic01 to pic04, Skm01 to Skm10, and skm11 to skm24 with a
    // small letter. Keep each as it is, since a comparison that minds the case would no longer
    // find a row whose spelling was evened out. The rectangles are not held to one area either:
    // pic01 runs to 4485 + 8895 = 13380 across, and skm17 starts at -60 from the top.
    constexpr ControlDesign pictures[] = {
        Picture("pic01", 4485, 75, 8895, 6315,
                "[banner]\nCompendry: design entry with the enterprise's component information"),
        Picture("pic02", 75, 255, 9450, 2640, "[banner]\nParts selected from a common database"),
        Picture("pic03", 375, 600, 5115, 4650,
                "Design\nparts with part numbers, footprints and production data"),
        Picture("pic04", 270, 225, 5280, 5745, "Compendry\na chart of the option's features"),
        Picture("Skm01", 300, 360, 8880, 5880,
                "Skemra\nPlace Database Part on the Accessories menu"),
        Picture("Skm02", 300, 360, 8880, 5880,
                "Part Database Explorer\nthe local database and Webfindra"),
        Picture("Skm03", 300, 360, 8880, 5880, "Database Parts\nthe parts and their properties"),
        Picture("Skm04", 300, 360, 8880, 5880, "Database Parts\na part selected and placed"),
        Picture("Skm05", 300, 360, 8880, 5880, "Skemra\nLink Database Part"),
        Picture("Skm06", 300, 360, 8880, 5880, "Database Parts\nthe query results"),
        Picture("Skm07", 300, 360, 8880, 5880,
                "Page\na database part applied to the selected parts"),
        Picture("Skm08", 300, 360, 8880, 5880, "Skemra\nUpdate Part Status"),
        Picture("Skm09", 300, 360, 8895, 6120, "Part manager\nthe Tools menu"),
        Picture("Skm10", 300, 360, 8895, 6120, "Update Part Status\na part that is not current"),
        Picture("skm11", 300, 360, 8895, 6120, "Update Part Status\nthe Yes and Yes All buttons"),
        Picture("skm12", 555, 1095, 8235, 4590, "Webfindra\nan internet collection of parts"),
        Picture("skm13", 300, 360, 8895, 6120, "Part Database Explorer\nWebfindra opened"),
        Picture("skm14", 300, 360, 8895, 6120, "Webfindra\nthe WFA Query tab with Chipscout"),
        Picture("skm15", 300, 360, 8895, 6120, "Webfindra\nthe Active Filter"),
        Picture("skm16", 300, 360, 8895, 6120, "Webfindra\na part double-clicked to place it"),
        Picture("skm17", 255, -60, 9315, 6615,
                "New Database Part Wizard\nsaving the component in the user's database"),
        Picture("skm18", 285, 60, 8670, 6540, "New Database Part\nthe Place Part button"),
        Picture("skm19", 300, 360, 8880, 5880, "Part manager\nBill of Materials on the Tools menu"),
        Picture("skm20", 300, 400, 7020, 7035, "Bill of Materials\nthe report's template name"),
        Picture("skm21", 300, 400, 7020, 7035,
                "Bill of Materials\nproperties added to the Output Format list"),
        Picture("skm22", 300, 400, 7020, 7035,
                "Bill of Materials\nthe properties ordered with the arrow buttons"),
        Picture("skm23", 300, 360, 8880, 5880, "Report\nthe report in a new window, Save As"),
        Picture("skm24", 360, 345, 6390, 4545, "Skemra\nthe lesson's closing picture"),
    };
    // This lesson gives the frame its own three numbers, where lessons 3 and 5 share theirs, so a
    // change here leaves those two alone. The result has to be a constant, because its rows go
    // into a table built at compile time.
    constexpr auto frame = DefinitionFrame(840, 1500, 3405);
    // Both sizes are known to the compiler, so the sum can serve as the array's length.
    // Initialising with braces also keeps the array free of indeterminate values until the loops
    // have filled it.
    std::array<ControlDesign, std::size(pictures) + frame.size()> rows{};
    // It ends up equal to the array's length: 28 after the first loop, then one more for each
    // frame row.
    std::size_t i = 0;
    // The opening pictures pic01 to pic04 take the indices 0 to 3 and the screen pictures the rest
    // up to 27. The copy keeps the order written above, so rows are rearranged there and not here.
    for (const ControlDesign& row : pictures)
        rows[i++] = row;
    // Appending the frame leaves the index of every picture unchanged, whatever number of rows
    // DefinitionFrame returns.
    for (const ControlDesign& row : frame)
        rows[i++] = row;
    // The local array ends with this call, but its value becomes Lesson13, which lasts as long as
    // the program and can therefore be viewed through a span.
    return rows;
}();

}  // namespace

// Names must be matched as they are written: the table has skm10 with a small letter among the Skm
// names, and Skm08a beside Skm08. The numbers 2 and 48 are missing, so neither the row count nor
// an index gives the number of a picture.
std::span<const ControlDesign> Lesson9Content() {
    return Lesson9;
}
// The 19 pictures come first, and the highlight frame, arrows and pointers follow them, the same
// order of pictures before pointers as in lesson 2. Arrow1 to Arrow6 climb to the right, from
// 2955, 3210 to 5355, 2460, so renumbering them would break the sequence. The four Ptr_ rows stand
// 480 apart along the top edge, but in the order norm, drag, copy, nogo, at 6720, 7200, 7680 and
// 8160, which is not their order in the table.
std::span<const ControlDesign> Lesson10Content() {
    // The highlight frame starts at 600, 360, the same corner as most of this lesson's pictures.
    // If that corner is moved for the pictures, the frame's starting place has to follow to stay
    // aligned with them.
    return Lesson10;
}
// This table holds nothing but pictures, 20 of them in the order of their numbers. Views of one
// dialog share a rectangle even when they stand apart: Skm03 and Skm17 for Annotate, and Skm16,
// Skm19 and Skm20 for Create Netlist. A change to one of these needs the same change in its
// partners, or the dialog shifts between them. Skm18 differs from Skm05 and Skm06 only in its left
// edge, 600 against 1440.
std::span<const ControlDesign> Lesson11Content() {
    return Lesson11;
}
// The first two of the ten rows fit side by side: Skm09 ends at 675 + 5880 = 6555 and Skm01 starts
// at 6600, so 45 is left between them and widening Skm09 by more than that makes them overlap.
// Skm10 stands before Skm08, with the Setup button ahead of the Print Setup dialog, so the rows
// are not sorted by number.
std::span<const ControlDesign> Lesson12Content() {
    return Lesson12;
}
// The returned view has no length in its type, so the header need not know how many rows the frame
// adds, and this lesson can be handled just like those whose tables are plain arrays. The rows are
// const and shared by all callers; code that moves or hides a control has to keep that state in a
// copy of its own.
std::span<const ControlDesign> Lesson13Content() {
    return Lesson13;
}

}  // namespace tutorial::viewer::content

// The own controls of lessons 2, 3 and 4: screen pictures, pointers, callouts, arrows and the
// definition frame of lesson 3.
#include <array>

#include "lesson_content.h"

namespace tutorial::viewer::content {
namespace {

// Lesson 2, compatibility with VKT. Skm05 lies in front of Skm09, the pointers in front of all.
constexpr ControlDesign Lesson2[] = {
    Picture("Skm01", 2760, 360, 6615, 3255, "VKT\na VKT design"),
    Picture("Skm14", 120, 3120, 6885, 3060, "Skemra\na Skemra design"),
    Picture("Skm02", 300, 360, 8880, 5880, "Skemra\nthe File menu with Open and Design"),
    Picture("Skm09", 1800, 720, 5730, 3555,
            "VKT files\nthe set of VKT design files a save in VKT format creates"),
    Picture("Skm05", 300, 360, 8880, 5880,
            "Project manager\nthe translated design in a new project manager window"),
    Picture("Skm06", 300, 360, 8880, 5880, "Skemra\nSave As on the File menu"),
    Picture("Skm10", 300, 360, 8880, 5880, "Skemra\nthe File menu with Open and Library"),
    Picture("Skm13", 300, 360, 8880, 5880, "Project manager\nthe translated library"),
    Picture("Skm03", 1800, 720, 6390, 4335,
            "Open\nthe file-type list: VKT Schematic and the root schematic"),
    Picture("Skm11", 1800, 720, 6390, 4335, "Open\nthe file-type list: VKT Library and a library"),
    Picture("Skm04", 1800, 720, 6390, 3960, "Translate\nthe file name of the translated design"),
    Picture("Skm12", 1800, 720, 6390, 3960, "Translate\nthe file name of the translated library"),
    Picture("Skm07", 1800, 720, 6390, 4530, "Save As\nthe VKT formats in its list"),
    Callout("Label1", 7080, 2790, 2175, 705),
    Callout("Label2", 4920, 3870, 1935, 705),
    Pointer("Arrow_Left", 7005, 4200, "[arrow left]", false, 420, 450),
    Pointer("Arrow_Down", 7395, 3735, "[arrow down]", false, 450, 420),
    Pointer("Pointer1", 0, 0, "[pointer up-left]"),
    Pointer("Pointer2", 0, 0, "[pointer up-left]"),
};

// Lesson 3, designs and schematics.
constexpr auto Lesson3 = [] {
    // This local table fixes the length of the finished one, so adding a picture needs no count
    // changed elsewhere. It holds 21 rows, Skm01 to Skm20 and then Skm22, so a row's index cannot
    // be worked out from the number in its name. The table lasts only while the lambda is
    // evaluated, which is why its rows are copied out below.
    constexpr ControlDesign pictures[] = {
        Picture("Skm01", 4200, 600, 4965, 5250,
                "Design\nparts and schematic pages gathered into one design"),
        Picture("Skm02", 300, 360, 8880, 5880, "Project manager\nan open design"),
        Picture("Skm03", 300, 360, 8880, 5880, "Project manager\na folder's pages"),
        Picture("Skm04", 3330, 960, 5970, 2685,
                "Design cache\nthe parts and symbols kept in the design cache"),
        Picture("Skm05", 120, 360, 9195, 4890, "Page\nthe page size"),
        Picture("Skm06", 120, 360, 8670, 4545, "Folder\na folder's pages and what joins them"),
        Picture("Skm07", 120, 360, 8670, 4545, "Design\na design as a set of folders"),
        Picture("Skm08", 120, 360, 6165, 3735, "Hierarchy\na simple hierarchy"),
        Picture("Skm09", 120, 360, 6165, 3735, "Hierarchy\na complex hierarchy"),
        Picture("Skm10", 1200, 240, 7050, 5805,
                "Hierarchy\nfolders with their pages and a hierarchical block", 1),
        Picture("Skm11", 300, 360, 8880, 5880, "Project manager\nthe design cache"),
        Picture("Skm12", 300, 360, 8880, 5880, "Project manager\nthe simplest design"),
        Picture("Skm13", 300, 360, 8880, 5880, "Project manager\nthe design's schematic folder"),
        Picture("Skm14", 1200, 240, 7050, 5805, "Hierarchy\nthe hierarchical block and its folder",
                1),
        Picture("Skm15", 1200, 240, 7050, 5805, "Hierarchy\nhierarchical ports on the lower page",
                1),
        Picture("Skm16", 1200, 240, 7050, 5805,
                "Hierarchy\nthe pins of the block that match the ports", 1),
        Picture("Skm17", 1200, 240, 7050, 5805, "Hierarchy\nports and pins joined", 1),
        Picture("Skm18", 1200, 240, 7050, 5805, "Hierarchy\noff-page connectors between pages", 1),
        Picture("Skm19", 1200, 240, 7050, 5805, "Hierarchy\nnets named X on several pages", 1),
        Picture("Skm20", 1200, 240, 7050, 5805, "Hierarchy\nthe whole connectivity of the design",
                1),
        Picture("Skm22", 300, 360, 8880, 5880, "Project manager\na design with many folders"),
    };
    // DefinitionFrame runs during compilation here and so has to stay a constexpr function. Lesson
    // 5 passes the same three numbers and therefore gets equal frame rows. To change the frame of
    // this lesson alone, change these arguments and not the shared function.
    constexpr auto frame = DefinitionFrame(5430, 6120, 2550);
    // The length is the sum of both sources, so a frame with more or fewer rows resizes the table
    // by itself. The braces give every row a defined value first, and the two loops then overwrite
    // all of them.
    std::array<ControlDesign, std::size(pictures) + frame.size()> rows{};
    // One index runs through both loops and must not be reset between them: the pictures fill 0 to
    // 20 and the frame starts at 21. The whole lambda is evaluated as a constant, so a write past
    // the end would stop the build.
    std::size_t i = 0;
    for (const ControlDesign& row : pictures)
        rows[i++] = row;
    // The frame rows come after the pictures on purpose of order: in lesson 2 the row that lies in
    // front, Skm05, also stands later in its table than Skm09. Swapping the two loops would put
    // the frame rows before the pictures.
    for (const ControlDesign& row : frame)
        rows[i++] = row;
    // The array is returned by value into Lesson3, which has static storage, so nothing in the
    // result depends on the lambda's own locals.
    return rows;
}();

// Lesson 4, making parts.
constexpr ControlDesign Lesson4[] = {
    Picture("Skm01", 3840, 840, 5595, 4755, "Design\nmany parts going into one design"),
    Picture("Skm02", 300, 360, 8880, 5880, "Project manager\nNew Part chosen for a library"),
    Picture("Skm03", 600, 360, 7185, 4575, "New Part\nthe New Part Properties dialog box"),
    Picture("Skm04", 300, 360, 8880, 5880,
            "Part editor\nthe part editor with an empty part outline"),
    Picture("Skm05", 300, 360, 8880, 5880, "Part editor\nPin on the Place menu"),
    Picture("Skm06", 1560, 1200, 5340, 3330, "Pin\nname, number, one signal or a bus"),
    Picture("Skm07", 1560, 1200, 5340, 3330, "Pin\nBus chosen"),
    Picture("Skm07a", 1560, 1200, 5340, 3330, "Pin\npin shape and pin type"),
    Picture("Skm08", 300, 360, 8880, 5880, "Part editor\nthe part with its pins placed"),
    Picture("Skm09", 1560, 1200, 5340, 3330, "Pin\nchanging a pin's name"),
    Picture("Skm11", 300, 360, 8880, 5880,
            "Part editor\nPin 2 as an output pin, Next Part on the View menu"),
    Picture("Skm12", 300, 360, 8880, 5880, "Part editor\nthe next part of the package"),
    Picture("Skm13", 1560, 1200, 5340, 3330, "Pin\ntyping a pin number"),
    Picture("Skm15", 300, 360, 8880, 5880, "Part editor\nPackage on the View menu"),
    Picture("Skm16", 300, 360, 8880, 5880, "Part editor\nthe package view"),
    Picture("Skm17", 300, 360, 8880, 5880, "Part editor\nPart on the View menu"),
    Picture("Skm18", 300, 360, 8880, 5880, "Part editor\nSave on the File menu"),
    Pointer("Pointer1", 0, 0, "[pointer up-left]"),
    Pointer("Pointer2", 0, 0, "[pointer up-left]"),
    Pointer("Pointer3", 0, 0, "[pointer up-left]"),
};

}  // namespace

// The view covers 19 rows in table order, and that order carries meaning. Skm09 spans 1800 to 7530
// across and 720 to 4275 down, wholly inside Skm05 with 300 to 9180 and 360 to 6240, so with both
// shown the later Skm05 hides it. Sorting the rows by name would break this.
std::span<const ControlDesign> Lesson2Content() {
    return Lesson2;
}
// Lesson3 is a std::array and not a plain array like its neighbours, but it converts to the same
// kind of span, so callers see no difference.
std::span<const ControlDesign> Lesson3Content() {
    return Lesson3;
}
// The 20 rows are 17 pictures followed by three pointers. Skm07a stands between Skm07 and Skm08,
// and the numbers 10 and 14 are not used, so a picture has to be found by its full name.
std::span<const ControlDesign> Lesson4Content() {
    return Lesson4;
}

}  // namespace tutorial::viewer::content

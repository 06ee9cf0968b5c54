// The own controls of lessons 2, 3 and 4: screen pictures, pointers, callouts, arrows and the
// definition frame of lesson 3.
#include <array>

#include "lesson_content.h"

namespace tutorial::viewer::content {
namespace {

// Lesson 2, compatibility with VKT. Skm05 lies in front of Skm09, the pointers in front of all.
constexpr ControlDesign Lesson2[] = {
    Picture("Skm01", 2760, 360, 6615, 3255, "VKT\na design of the older VKT editor"),
    Picture("Skm14", 120, 3120, 6885, 3060, "Skemra\nthe same design opened in Skemra"),
    Picture("Skm02", 300, 360, 8880, 5880, "Skemra\nthe File menu with Open"),
    Picture("Skm09", 1800, 720, 5730, 3555, "Open\nthe Open dialog listing VKT files"),
    Picture("Skm05", 300, 360, 8880, 5880, "Skemra\nthe VKT design converted on opening"),
    Picture("Skm06", 300, 360, 8880, 5880, "Skemra\nthe converted schematic pages"),
    Picture("Skm10", 300, 360, 8880, 5880, "Skemra\nthe Translate command on the File menu"),
    Picture("Skm13", 300, 360, 8880, 5880, "Skemra\nthe converted library in the project manager"),
    Picture("Skm03", 1800, 720, 6390, 4335, "Import\nthe import dialog box for a VKT design"),
    Picture("Skm11", 1800, 720, 6390, 4335, "Translate\nthe library translation dialog box"),
    Picture("Skm04", 1800, 720, 6390, 3960, "Import\nthe configuration file chosen"),
    Picture("Skm12", 1800, 720, 6390, 3960, "Translate\nthe libraries chosen for translation"),
    Picture("Skm07", 1800, 720, 6390, 4530, "Import\nthe options of the import"),
    Callout("Label1", 7080, 2790, 2175, 705),
    Callout("Label2", 4920, 3870, 1935, 705),
    Pointer("Arrow_Left", 7005, 4200, "[arrow left]", false, 420, 450),
    Pointer("Arrow_Down", 7395, 3735, "[arrow down]", false, 450, 420),
    Pointer("Pointer1", 0, 0, "[pointer up-left]"),
    Pointer("Pointer2", 0, 0, "[pointer up-left]"),
};

// Lesson 3, designs and schematics.
constexpr auto Lesson3 = [] {
    constexpr ControlDesign pictures[] = {
        Picture("Skm01", 4200, 600, 4965, 5250,
                "Project manager\na design with its schematic folders"),
        Picture("Skm02", 300, 360, 8880, 5880, "Skemra\nthe project manager of a design"),
        Picture("Skm03", 300, 360, 8880, 5880, "Skemra\na schematic folder opened to its pages"),
        Picture("Skm04", 3330, 960, 5970, 2685, "Design\na design made of schematics and pages"),
        Picture("Skm05", 120, 360, 9195, 4890, "Hierarchy\na flat design and a hierarchical one"),
        Picture("Skm06", 120, 360, 8670, 4545, "Hierarchy\na hierarchical block on a page"),
        Picture("Skm07", 120, 360, 8670, 4545, "Hierarchy\nthe schematic below the block"),
        Picture("Skm08", 120, 360, 6165, 3735, "Ports\nhierarchical ports of a schematic"),
        Picture("Skm09", 120, 360, 6165, 3735, "Ports\nthe pins of the block that match them"),
        Picture("Skm10", 1200, 240, 7050, 5805, "Library\nthe parts of a library", 1),
        Picture("Skm11", 300, 360, 8880, 5880, "Skemra\nthe File menu with New Design"),
        Picture("Skm12", 300, 360, 8880, 5880, "Skemra\na new design in the project manager"),
        Picture("Skm13", 300, 360, 8880, 5880, "Skemra\na new schematic page opened"),
        Picture("Skm14", 1200, 240, 7050, 5805, "Library\na part in the part editor", 1),
        Picture("Skm15", 1200, 240, 7050, 5805, "Library\nthe part's pins", 1),
        Picture("Skm16", 1200, 240, 7050, 5805, "Library\nthe part's properties", 1),
        Picture("Skm17", 1200, 240, 7050, 5805, "Library\nthe part's package", 1),
        Picture("Skm18", 1200, 240, 7050, 5805, "Library\nthe library saved", 1),
        Picture("Skm19", 1200, 240, 7050, 5805, "Library\nthe libraries configured for a design",
                1),
        Picture("Skm20", 1200, 240, 7050, 5805, "Library\nthe design cache of parts", 1),
        Picture("Skm22", 300, 360, 8880, 5880, "Skemra\nthe design saved"),
    };
    constexpr auto frame = DefinitionFrame(5430, 6120, 2550);
    std::array<ControlDesign, std::size(pictures) + frame.size()> rows{};
    std::size_t i = 0;
    for (const ControlDesign& row : pictures)
        rows[i++] = row;
    for (const ControlDesign& row : frame)
        rows[i++] = row;
    return rows;
}();

// Lesson 4, making parts.
constexpr ControlDesign Lesson4[] = {
    Picture("Skm01", 3840, 840, 5595, 4755, "Part editor\na part drawn in the part editor"),
    Picture("Skm02", 300, 360, 8880, 5880, "Skemra\na library open in the project manager"),
    Picture("Skm03", 600, 360, 7185, 4575, "New Part\nthe New Part Properties dialog box"),
    Picture("Skm04", 300, 360, 8880, 5880, "Part editor\nthe part's outline"),
    Picture("Skm05", 300, 360, 8880, 5880, "Part editor\nthe Place pin tool"),
    Picture("Skm06", 1560, 1200, 5340, 3330, "Pin\nthe Place Pin dialog box"),
    Picture("Skm07", 1560, 1200, 5340, 3330, "Pin\nthe pin's name and number"),
    Picture("Skm07a", 1560, 1200, 5340, 3330, "Pin\nthe pin's shape and type"),
    Picture("Skm08", 300, 360, 8880, 5880, "Part editor\npins placed along the outline"),
    Picture("Skm09", 1560, 1200, 5340, 3330, "Pin array\nthe Place Pin Array dialog box"),
    Picture("Skm11", 300, 360, 8880, 5880, "Part editor\nthe part's graphics drawn"),
    Picture("Skm12", 300, 360, 8880, 5880, "Part editor\nthe part's text placed"),
    Picture("Skm13", 1560, 1200, 5340, 3330, "Properties\nthe part's package properties"),
    Picture("Skm15", 300, 360, 8880, 5880, "Part editor\nthe View menu with the next part"),
    Picture("Skm16", 300, 360, 8880, 5880, "Part editor\nthe second part of a package"),
    Picture("Skm17", 300, 360, 8880, 5880, "Skemra\nthe library saved with the new part"),
    Picture("Skm18", 300, 360, 8880, 5880, "Skemra\nthe new part placed on a page"),
    Pointer("Pointer1", 0, 0, "[pointer up-left]"),
    Pointer("Pointer2", 0, 0, "[pointer up-left]"),
    Pointer("Pointer3", 0, 0, "[pointer up-left]"),
};

}  // namespace

std::span<const ControlDesign> Lesson2Content() {
    return Lesson2;
}
std::span<const ControlDesign> Lesson3Content() {
    return Lesson3;
}
std::span<const ControlDesign> Lesson4Content() {
    return Lesson4;
}

}  // namespace tutorial::viewer::content

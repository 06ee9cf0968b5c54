/*
 * Checks the face lookup, the point rounding and the arithmetic catalog against fixed numbers, so
 * a change to the table or to a rounding rule shows up here. No installed font is needed.
 */
#include "fonts.h"

#include <gtest/gtest.h>

namespace fonts {
namespace {

TEST(FaceTable, MapsTheFacesTheWindowsAskForWithoutRegardToCase) {
    struct Case {
        const char* requested;
        const char* family;
    };
    const Case cases[] = {{"MS Sans Serif", "Liberation Sans"},
                          {"ms sans serif", "Liberation Sans"},
                          {"Courier New", "Liberation Mono"},
                          {"SMALL FONTS", "DejaVu Sans"}};
    for (const Case& c : cases) {
        const FaceMapping* mapping = findFace(c.requested);
        // ASSERT stops the test here, since the next line dereferences the pointer.
        ASSERT_NE(mapping, nullptr) << c.requested;
        EXPECT_EQ(mapping->family, c.family) << c.requested;
    }
    EXPECT_EQ(findFace("No Such Face"), nullptr);
    EXPECT_EQ(findFace(""), nullptr);
}

TEST(FixedFontCatalog, AFaceIsPresentOnlyWhenItsStandInIsInstalled) {
    FixedFontCatalog catalog({"Liberation Sans"});
    EXPECT_TRUE(catalog.isPresent("MS Sans Serif"));
    // The table knows this face, but its family, Liberation Mono, is not in the set; the next face
    // fails because the table lacks it.
    EXPECT_FALSE(catalog.isPresent("Courier New"));
    EXPECT_FALSE(catalog.isPresent("Unknown Face"));
    catalog.setInstalled(FixedFontCatalog::allTableFamilies());
    EXPECT_TRUE(catalog.isPresent("Courier New"));
}

TEST(FixedFontCatalog, MeasuresByItsArithmetic) {
    FixedFontCatalog catalog;
    FontSpec font{.face = "MS Sans Serif", .pointSize = 8.25};
    EXPECT_EQ(catalog.metrics(font).height, 11);
    // Height 11 gives (11 + 1) / 2 = 6 pixels a character, and bold makes it 7.
    EXPECT_EQ(catalog.textExtent(font, "abcd").width, 4 * 6);
    font.bold = true;
    EXPECT_EQ(catalog.textExtent(font, "abcd").width, 4 * 7);
    EXPECT_EQ(catalog.textExtent(font, "").width, 0);
}

TEST(PointsToPixels, RoundsAtTheDisplayResolution) {
    EXPECT_EQ(pointsToPixels(8.25, 96), 11);
    EXPECT_EQ(pointsToPixels(12, 96), 16);
    // The same point size grows with the resolution: 12 * 120 / 72 = 20.
    EXPECT_EQ(pointsToPixels(12, 120), 20);
}

}  // namespace
}  // namespace fonts

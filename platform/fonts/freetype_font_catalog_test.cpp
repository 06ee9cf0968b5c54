#include "freetype_font_catalog.h"

#include <gtest/gtest.h>

namespace fonts {
namespace {

TEST(FreeTypeFontCatalog, FindsTheInstalledStandIns) {
    FreeTypeFontCatalog catalog;
    EXPECT_TRUE(catalog.isPresent("MS Sans Serif"));
    EXPECT_TRUE(catalog.isPresent("courier new"));
    EXPECT_TRUE(catalog.isPresent("Small Fonts"));
    EXPECT_FALSE(catalog.isPresent("No Such Face"));
    EXPECT_NE(catalog.fontFile({.face = "Courier New"}).find("LiberationMono"), std::string::npos);
    EXPECT_NE(catalog.fontFile({.face = "Courier New", .bold = true}).find("Bold"),
              std::string::npos);
}

TEST(FreeTypeFontCatalog, MeasuresTextsInTheirFace) {
    FreeTypeFontCatalog catalog(96);
    const FontSpec mono{.face = "Courier New", .pointSize = 12};
    const int one = catalog.textExtent(mono, "M").width;
    EXPECT_GT(one, 5);
    EXPECT_EQ(catalog.textExtent(mono, "iMWx").width, 4 * one);  // every glyph as wide
    EXPECT_EQ(catalog.textExtent(mono, "").width, 0);

    const FontSpec sans{.face = "Arial", .pointSize = 12};
    EXPECT_GT(catalog.textExtent(sans, "WWW").width, catalog.textExtent(sans, "iii").width);
    const TextExtent extent = catalog.textExtent(sans, "CLK");
    EXPECT_EQ(extent.height, catalog.metrics(sans).height);
    EXPECT_GE(extent.height, 16);  // 12 points at 96 dpi is 16 pixels of em, plus leading
    EXPECT_LE(extent.height, 20);

    FreeTypeFontCatalog fine(192);
    EXPECT_NEAR(fine.textExtent(sans, "CLK").width, 2 * extent.width, 2);
}

TEST(FreeTypeFontCatalog, MeasuresAnUnknownFaceInFontconfigsChoice) {
    FreeTypeFontCatalog catalog;
    EXPECT_GT(catalog.textExtent({.face = "No Such Face", .pointSize = 10}, "abc").width, 0);
    EXPECT_GT(catalog.textExtent({.face = "Arial", .pointSize = 100000}, "a").width, 0);
}

}  // namespace
}  // namespace fonts

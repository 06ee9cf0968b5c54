/*
 * Checks a font catalog against the fonts installed on the machine that runs the tests, so the
 * results depend on what fontconfig finds there. The checks avoid exact pixel widths: they compare
 * widths with one another, hold heights within a range, or set one catalog's answers beside
 * another's. The longest test guards what a catalog keeps between calls, which must not let an
 * earlier font or text alter a later measurement.
 */
#include "freetype_font_catalog.h"

#include <gtest/gtest.h>

namespace fonts {
namespace {

TEST(FreeTypeFontCatalog, FindsTheInstalledStandIns) {
    FreeTypeFontCatalog catalog;
    EXPECT_TRUE(catalog.isPresent("MS Sans Serif"));
    // Lower case on purpose: a face must be found whatever the case of its name.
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
    // Twice the resolution takes the em from 16 to 32 pixels, but hinted advances are rounded
    // glyph by glyph, so the width may miss the exact double by up to 2 pixels.
    EXPECT_NEAR(fine.textExtent(sans, "CLK").width, 2 * extent.width, 2);
}

TEST(FreeTypeFontCatalog, MeasuresAsAFreshCatalogDoesWhateverItMeasuredBefore) {
    // One catalog keeps what it matched and measured; every text must still measure as it
    // does in a catalog that has seen nothing else.
    const FontSpec fonts[] = {
        {.face = "MS Sans Serif", .pointSize = 8.25},
        {.face = "MS Sans Serif", .pointSize = 8.25, .bold = true},
        {.face = "MS Sans Serif", .pointSize = 8.25, .italic = true},
        {.face = "ms sans serif", .pointSize = 12},
        {.face = "Courier New", .pointSize = 9},
        {.face = "Small Fonts", .pointSize = 6.75},
        {.face = "No Such Face", .pointSize = 10},
    };
    // CLK stands here twice so that a repeat within one font is measured too. The literal with
    // \xe9 is split because the hex escape would otherwise swallow the b that follows.
    const char* texts[] = {"CLK",
                           "RESET_N",
                           "",
                           "a\xe9"
                           "b",
                           "CLK",
                           "WWWWiiii"};
    FreeTypeFontCatalog shared(96);
    // In the second round the shared catalog has already met each font and text.
    for (int round = 0; round < 2; ++round) {
        for (const FontSpec& font : fonts) {
            for (const char* text : texts) {
                FreeTypeFontCatalog fresh(96);
                const TextExtent expected = fresh.textExtent(font, text);
                const TextExtent measured = shared.textExtent(font, text);
                EXPECT_EQ(measured.width, expected.width) << font.face << " " << text;
                EXPECT_EQ(measured.height, expected.height) << font.face << " " << text;
            }
            EXPECT_EQ(shared.fontFile(font), FreeTypeFontCatalog(96).fontFile(font));
        }
    }
}

TEST(FreeTypeFontCatalog, MeasuresAnUnknownFaceInFontconfigsChoice) {
    FreeTypeFontCatalog catalog;
    EXPECT_GT(catalog.textExtent({.face = "No Such Face", .pointSize = 10}, "abc").width, 0);
    // 100000 points at 96 dpi ask for an em of about 133333 pixels; the width must still come out
    // positive.
    EXPECT_GT(catalog.textExtent({.face = "Arial", .pointSize = 100000}, "a").width, 0);
}

}  // namespace
}  // namespace fonts

#include <QFont>
#include <QFontInfo>

#include <gtest/gtest.h>

#include "qtview.h"

namespace qtview {
namespace {

TEST(QtFontCatalog, EveryFaceOfTheTableDrawsWithItsInstalledStandIn) {
    QtFontCatalog catalog;
    for (const fonts::FaceMapping& mapping : fonts::faceTable()) {
        EXPECT_TRUE(catalog.isPresent(mapping.requested)) << mapping.requested;
        // QFontInfo reports the family Qt really matched, not the one asked for, so a silent
        // substitution by Qt fails here.
        const QFontInfo drawn(toQFont({.face = std::string(mapping.requested)}));
        EXPECT_EQ(drawn.family().toStdString(), mapping.family) << mapping.requested;
    }
    EXPECT_FALSE(catalog.isPresent("No Such Face"));
    EXPECT_FALSE(catalog.isPresent("Liberation Sans")) << "only faces of the table count";
}

TEST(QtFontCatalog, MeasuresTheWindowFontLikeTheDisplayFontItReplaces) {
    QtFontCatalog catalog;
    const fonts::FontMetrics m = catalog.metrics({.face = "MS Sans Serif", .pointSize = 8.25});
    EXPECT_EQ(m.height, m.ascent + m.descent);
    // 8.25 points at 96 dpi are 8.25 * 96 / 72 = 11 pixels, hence the lower bound; the upper one
    // leaves 3 pixels for leading.
    EXPECT_GE(m.height, 11);
    EXPECT_LE(m.height, 14);
    EXPECT_GE(m.averageCharWidth, 4);
    EXPECT_LE(m.averageCharWidth, 7);
    EXPECT_GE(m.internalLeading, 0);
    EXPECT_LT(m.internalLeading, m.height / 2);
}

TEST(QtFontCatalog, WidthsFollowFaceWeightSizeAndResolution) {
    QtFontCatalog catalog;
    const fonts::FontSpec mono{.face = "Courier New", .pointSize = 12};
    EXPECT_EQ(catalog.textExtent(mono, "iiiiiiii").width,
              catalog.textExtent(mono, "WWWWWWWW").width)
        << "Courier New must map to a fixed-pitch face";

    const fonts::FontSpec regular{.face = "MS Sans Serif", .pointSize = 8.25};
    // Each variant changes one property of the regular spec, so a wider result can come only from
    // that property.
    fonts::FontSpec bold = regular;
    bold.bold = true;
    fonts::FontSpec larger = regular;
    larger.pointSize = 12;
    const std::string_view text = "Learning Skemra";
    EXPECT_GT(catalog.textExtent(bold, text).width, catalog.textExtent(regular, text).width);
    EXPECT_GT(catalog.textExtent(larger, text).width, catalog.textExtent(regular, text).width);
    // At 120 dpi the same 8.25 points are 13.75 pixels before rounding, against 11 at 96.
    EXPECT_GT(QtFontCatalog(120).textExtent(regular, text).width,
              catalog.textExtent(regular, text).width);
    EXPECT_EQ(catalog.textExtent(regular, "").width, 0);
    EXPECT_EQ(catalog.textExtent(regular, "").height, catalog.metrics(regular).height);
}

// Texts of the tutorial's windows in the places their layouts give them (pixels at 96 dpi).
TEST(QtFontCatalog, TextsFitThePlacesTheWindowsGiveThem) {
    struct Case {
        fonts::FontSpec font;
        std::string_view text;
        int width;
    };
    // Widths are twips divided by 15, so 1890 gives 126 pixels. The last text is measured on one
    // line, so its limit is two lines of 120 pixels, 240. An ampersand is measured like any other
    // character.
    const Case cases[] = {
        {{.face = "MS Sans Serif", .pointSize = 8.25, .bold = true}, "Con&tents Menu", 1890 / 15},
        {{.face = "MS Sans Serif", .pointSize = 8.25, .bold = true}, "Go &Back", 1500 / 15},
        {{.face = "MS Sans Serif", .pointSize = 8.25}, "of 33", 405 / 15},
        {{.face = "MS Sans Serif", .pointSize = 9.75, .bold = true}, "Description", 1635 / 15},
        {{.face = "MS Sans Serif", .pointSize = 9.75},
         "Choose the Exercise button.",
         1800 / 15 * 2},
    };
    QtFontCatalog catalog;
    for (const Case& c : cases) {
        EXPECT_LE(catalog.textExtent(c.font, c.text).width, c.width) << c.text;
    }
}

}  // namespace
}  // namespace qtview

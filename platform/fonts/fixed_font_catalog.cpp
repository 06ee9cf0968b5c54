/*
 * Answers font questions from a given set of family names and integer arithmetic, without touching
 * the machine's fonts. Text extents build on the metrics, which depend only on point size, dpi and
 * boldness.
 */
#include "fonts.h"

namespace fonts {

FixedFontCatalog::FixedFontCatalog(std::set<std::string> installedFamilies, int dpi)
    : installed_(std::move(installedFamilies)), dpi_(dpi) {}

std::set<std::string> FixedFontCatalog::allTableFamilies() {
    std::set<std::string> families;
    for (const FaceMapping& mapping : faceTable()) {
        families.emplace(mapping.family);
    }
    return families;
}

bool FixedFontCatalog::isPresent(std::string_view face) const {
    const FaceMapping* mapping = findFace(face);
    return mapping != nullptr && installed_.contains(std::string(mapping->family));
}

FontMetrics FixedFontCatalog::metrics(const FontSpec& font) const {
    FontMetrics m;
    m.height = pointsToPixels(font.pointSize, dpi_);
    // Four fifths of the height, rounded up; the descent takes the rest so the two always add up
    // to the height. A height of 11 gives 48 / 5 = 9 and 2.
    m.ascent = (m.height * 4 + 4) / 5;
    m.descent = m.height - m.ascent;
    m.internalLeading = m.height / 6;
    m.averageCharWidth = (m.height + 1) / 2 + (font.bold ? 1 : 0);
    return m;
}

TextExtent FixedFontCatalog::textExtent(const FontSpec& font, std::string_view text) const {
    FontMetrics m = metrics(font);
    return {static_cast<int>(text.size()) * m.averageCharWidth, m.height};
}

}  // namespace fonts

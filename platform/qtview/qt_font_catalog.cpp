/*
 * Resolves a requested face to an installed family through the face table, builds a pixel-sized
 * QFont from it and measures text with that font. Both metrics and textExtent go through toQFont
 * with the catalog's dpi, so their heights agree for the same spec. Presence is stricter than
 * drawing: isPresent refuses a face the table lacks, while toQFont uses its name as the family.
 */
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QString>
#include <QStringList>

#include "qtview.h"

namespace qtview {
namespace {

QString installedFamily(std::string_view face) {
    const fonts::FaceMapping* mapping = fonts::findFace(face);
    std::string_view family = mapping != nullptr ? mapping->family : face;
    return QString::fromUtf8(family.data(), static_cast<qsizetype>(family.size()));
}

}  // namespace

QFont toQFont(const fonts::FontSpec& spec, int dpi) {
    QFont font(installedFamily(spec.face));
    // QFont does not accept a pixel size of zero or less, so tiny sizes are raised to 1.
    font.setPixelSize(std::max(1, fonts::pointsToPixels(spec.pointSize, dpi)));
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    // Stand-in faces are outline fonts; hinting keeps small sizes crisp like the bitmap
    // faces they replace.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QtFontCatalog::QtFontCatalog(int dpi) : dpi_(dpi) {}

bool QtFontCatalog::isPresent(std::string_view face) const {
    const fonts::FaceMapping* mapping = fonts::findFace(face);
    if (mapping == nullptr) {
        return false;
    }
    const QString family = installedFamily(face);
    // The table entry alone is not enough: its family must also be among those Qt lists, compared
    // without regard to case.
    for (const QString& installed : QFontDatabase::families()) {
        if (installed.compare(family, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

// An ascent of 11 and a descent of 3 give height 14, and at 11 pixels an internal leading of 3.
fonts::FontMetrics QtFontCatalog::metrics(const fonts::FontSpec& spec) const {
    const QFont font = toQFont(spec, dpi_);
    const QFontMetrics measured(font);
    fonts::FontMetrics m;
    m.ascent = measured.ascent();
    m.descent = measured.descent();
    m.height = m.ascent + m.descent;
    // The character height is the pixel size asked for; what the face adds above it is
    // its internal leading.
    m.internalLeading = std::max(0, m.height - font.pixelSize());
    m.averageCharWidth = measured.averageCharWidth();
    return m;
}

fonts::TextExtent QtFontCatalog::textExtent(const fonts::FontSpec& spec,
                                            std::string_view text) const {
    const QFontMetrics measured(toQFont(spec, dpi_));
    const QString line = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // The height does not depend on the text, so an empty string has width 0 but a full line's
    // height.
    return {measured.horizontalAdvance(line), measured.ascent() + measured.descent()};
}

}  // namespace qtview

#include "text_extent.h"

#include <cstdlib>

namespace pivotlet {

fonts::FontSpec CreateFontIndirect(const vaultlib::LOGFONTA& font, int dpi) {
    fonts::FontSpec spec;
    spec.face = font.faceName.str();
    // Heights are pixels, negative for the character height and positive for the cell;
    // both are taken as the size of the em here. Zero keeps the default size.
    if (font.height != 0 && dpi > 0) {
        spec.pointSize = std::abs(static_cast<double>(font.height)) * 72.0 / dpi;
    }
    spec.bold = font.weight >= 600;
    spec.italic = font.italic;
    spec.underline = font.underline;
    return spec;
}

fonts::TextExtent GetTextExtent(const fonts::FontCatalog* dc, const vaultlib::LOGFONTA& font,
                                const vaultlib::CString& text) {
    if (dc == nullptr) {
        return {};
    }
    return dc->textExtent(CreateFontIndirect(font, dc->dpi()), text.str());
}

}  // namespace pivotlet

#pragma once
// The extent of an alias's text in the alias's own font, measured on a device context.

#include "fonts.h"
#include "vaultlib.h"

namespace pivotlet {

// The font the device context draws for a logical font description.
fonts::FontSpec CreateFontIndirect(const vaultlib::LOGFONTA& font, int dpi);

// Width and height of the whole `text` in `font`; nothing when there is no device context.
fonts::TextExtent GetTextExtent(const fonts::FontCatalog* dc, const vaultlib::LOGFONTA& font,
                                const vaultlib::CString& text);

}  // namespace pivotlet

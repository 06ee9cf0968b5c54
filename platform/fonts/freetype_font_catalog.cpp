#include "freetype_font_catalog.h"

#include <algorithm>
#include <array>
#include <bitset>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace fonts {

struct FreeTypeFontCatalog::Library {
    FT_Library freetype = nullptr;
    FcConfig* fontconfig = nullptr;
    ~Library() {
        if (fontconfig != nullptr) {
            FcConfigDestroy(fontconfig);
        }
        if (freetype != nullptr) {
            FT_Done_FreeType(freetype);
        }
    }
};

struct FreeTypeFontCatalog::Face {
    FT_Face face = nullptr;
    // Hinted advances by character, each loaded from the face the first time it is measured.
    std::array<int, 256> advances{};
    // Marks which advances are filled in; a zero advance can be a real result, so the value alone
    // cannot tell.
    std::bitset<256> known;
    ~Face() {
        if (face != nullptr) {
            FT_Done_Face(face);
        }
    }
};

namespace {

// The installed family that stands in for a requested face; a face the table does not know
// is asked of fontconfig under its own name.
std::string familyFor(std::string_view requested) {
    const FaceMapping* mapping = findFace(requested);
    return std::string(mapping != nullptr ? mapping->family : requested);
}

// FreeType gives these sizes in 1/64 pixel. Adding 32, half a pixel, before the shift rounds to
// the nearest: 352 is 5.5 pixels and becomes 384 >> 6 = 6, while 350 becomes 5.
int rounded26Dot6(FT_Pos value) {
    return static_cast<int>((value + 32) >> 6);
}

// Pixel sizes beyond this are refused by the rasteriser and mean nothing on a page.
constexpr int kLargestPixelSize = 4096;

}  // namespace

FreeTypeFontCatalog::FreeTypeFontCatalog(int dpi)
    : dpi_(dpi), library_(std::make_unique<Library>()) {
    if (FT_Init_FreeType(&library_->freetype) != 0) {
        // A null handle marks the failure: faceFor then opens nothing and the Library destructor
        // skips the release.
        library_->freetype = nullptr;
    }
    library_->fontconfig = FcInitLoadConfigAndFonts();
}

FreeTypeFontCatalog::~FreeTypeFontCatalog() {
    faces_.clear();  // the faces go before their library
}

bool FreeTypeFontCatalog::isPresent(std::string_view face) const {
    const FaceMapping* mapping = findFace(face);
    if (mapping == nullptr || library_->fontconfig == nullptr) {
        return false;
    }
    const std::string family(mapping->family);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcObjectSet* wanted = FcObjectSetBuild(FC_FAMILY, nullptr);
    // Listing returns only fonts that carry this family, whereas FcFontMatch, used for files,
    // settles for the closest one and so could not prove that a family is installed.
    FcFontSet* found = FcFontList(library_->fontconfig, pattern, wanted);
    const bool present = found != nullptr && found->nfont > 0;
    if (found != nullptr) {
        FcFontSetDestroy(found);
    }
    FcObjectSetDestroy(wanted);
    FcPatternDestroy(pattern);
    return present;
}

std::string FreeTypeFontCatalog::fontFile(const FontSpec& font) const {
    return matchedFile(familyFor(font.face), font.bold, font.italic);
}

// Finds the file for a family and style and remembers it in matches_. An empty path is remembered
// too when nothing matches, so each combination is searched for only once.
const std::string& FreeTypeFontCatalog::matchedFile(const std::string& family, bool bold,
                                                    bool italic) const {
    auto key = std::make_tuple(family, bold, italic);
    auto known = matches_.find(key);
    if (known != matches_.end()) {
        return known->second;
    }
    std::string file;
    if (library_->fontconfig != nullptr) {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        // Both substitutions must run before FcFontMatch: the first applies the configuration's
        // rules, such as aliases, and the second fills in the properties still unset.
        FcConfigSubstitute(library_->fontconfig, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(library_->fontconfig, pattern, &result);
        FcChar8* path = nullptr;
        if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
            // The path belongs to the match pattern, so it is copied before that pattern is
            // destroyed.
            file = reinterpret_cast<const char*>(path);
        }
        if (match != nullptr) {
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    return matches_.emplace(std::move(key), std::move(file)).first->second;
}

FreeTypeFontCatalog::Face* FreeTypeFontCatalog::faceFor(const FontSpec& font) const {
    if (library_->freetype == nullptr) {
        return nullptr;
    }
    const std::string& file = matchedFile(familyFor(font.face), font.bold, font.italic);
    // Keeps the size at 1 or more, because tiny or negative point sizes would otherwise round to
    // zero or below.
    const int pixels = std::clamp(pointsToPixels(font.pointSize, dpi_), 1, kLargestPixelSize);
    // Keyed by file and pixels rather than by the request, so equivalent requests share a face:
    // Arial at 8 points and MS Sans Serif at 8.25 are both Liberation Sans at 11 pixels when the
    // resolution is 96 dpi.
    auto key = std::make_tuple(file, pixels);
    auto found = faces_.find(key);
    if (found != faces_.end()) {
        return found->second.get();
    }
    auto face = std::make_unique<Face>();
    if (file.empty() || FT_New_Face(library_->freetype, file.c_str(), 0, &face->face) != 0) {
        face->face = nullptr;
    } else if (FT_Set_Pixel_Sizes(face->face, 0, static_cast<FT_UInt>(pixels)) != 0) {
        FT_Done_Face(face->face);
        face->face = nullptr;
    }
    Face* result = face->face != nullptr ? face.get() : nullptr;
    faces_.emplace(key, std::move(face));
    return result;
}

FontMetrics FreeTypeFontCatalog::metrics(const FontSpec& font) const {
    FontMetrics m;
    Face* face = faceFor(font);
    if (face == nullptr) {
        return m;
    }
    const FT_Size_Metrics& size = face->face->size->metrics;
    m.ascent = rounded26Dot6(size.ascender);
    // FreeType's descender is normally negative, measured up from the baseline, so it is negated
    // to give a positive depth.
    m.descent = rounded26Dot6(-size.descender);
    m.height = m.ascent + m.descent;
    // The part of the line height beyond the em size, held at zero for faces whose height is
    // smaller than their em.
    m.internalLeading = std::max(0, m.height - static_cast<int>(size.y_ppem));
    // The width of a lowercase x serves as the average.
    m.averageCharWidth = textExtent(font, "x").width;
    return m;
}

// Adds up one rounded advance per byte, without kerning, so a text's width is the sum of its
// characters' widths. The height comes from the face and is the same for an empty text.
TextExtent FreeTypeFontCatalog::textExtent(const FontSpec& font, std::string_view text) const {
    Face* face = faceFor(font);
    if (face == nullptr) {
        return {};
    }
    const FT_Size_Metrics& size = face->face->size->metrics;
    TextExtent extent{.width = 0,
                      .height = rounded26Dot6(size.ascender) + rounded26Dot6(-size.descender)};
    // The unsigned type keeps bytes from 128 up as indexes 128 to 255; a signed char would make
    // them negative.
    for (unsigned char c : text) {
        if (!face->known[c]) {
            // Texts are Latin-1 bytes, so each byte is its own code point.
            const FT_UInt glyph = FT_Get_Char_Index(face->face, c);
            // Loading replaces the glyph held in the face's single slot, so the advance is read at
            // once. A glyph that fails to load counts as zero width.
            face->advances[c] = FT_Load_Glyph(face->face, glyph, FT_LOAD_DEFAULT) == 0
                                    ? rounded26Dot6(face->face->glyph->advance.x)
                                    : 0;
            face->known[c] = true;
        }
        extent.width += face->advances[c];
    }
    return extent;
}

}  // namespace fonts

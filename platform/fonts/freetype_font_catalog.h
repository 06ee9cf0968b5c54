#pragma once
// A font catalog that measures with FreeType the installed faces that fontconfig finds.

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "fonts.h"

namespace fonts {

class FreeTypeFontCatalog : public FontCatalog {
  public:
    explicit FreeTypeFontCatalog(int dpi = 96);
    ~FreeTypeFontCatalog() override;
    FreeTypeFontCatalog(const FreeTypeFontCatalog&) = delete;
    FreeTypeFontCatalog& operator=(const FreeTypeFontCatalog&) = delete;

    bool isPresent(std::string_view face) const override;
    FontMetrics metrics(const FontSpec& font) const override;
    // The sum of the hinted advances of the characters (no kerning), and the cell height.
    TextExtent textExtent(const FontSpec& font, std::string_view text) const override;
    int dpi() const override { return dpi_; }

    // The file fontconfig gives for the stand-in of `font`; empty when there is none.
    std::string fontFile(const FontSpec& font) const;

  private:
    struct Library;
    struct Face;
    Face* faceFor(const FontSpec& font) const;
    // fontconfig's match for a family, weight and slant, asked once and kept.
    const std::string& matchedFile(const std::string& family, bool bold, bool italic) const;

    int dpi_;
    std::unique_ptr<Library> library_;
    // Matching is far slower than measuring, so each face is matched once per catalog.
    mutable std::map<std::tuple<std::string, bool, bool>, std::string> matches_;
    // Opened faces by file and pixel size, kept for the catalog's life.
    mutable std::map<std::tuple<std::string, int>, std::unique_ptr<Face>> faces_;
};

}  // namespace fonts

#pragma once
// Fonts as the deliverables name them ("MS Sans Serif", "Courier New", "Small Fonts", ...)
// and the installed Debian faces that stand in for them.
//
// One face table maps each requested face to an installed family of similar metrics. A face
// counts as present when the table maps it to a family that a catalog finds installed.
// Measuring is behind FontCatalog: Qt measures in the tutorial's view, FreeType in the
// alias-rotation plug-in, and FixedFontCatalog gives predictable numbers in tests.

#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace fonts {

struct FaceMapping {
    std::string_view requested;  // the face a deliverable asks for
    std::string_view family;     // the installed family drawn in its place
    std::string_view package;    // the Debian package that installs that family
};

// Every face the deliverables ask for, with its stand-in.
std::span<const FaceMapping> faceTable();

// The mapping of `requested`, matched without regard to case; nullptr when the table has none.
const FaceMapping* findFace(std::string_view requested);

// A logical font as the windows describe one.
struct FontSpec {
    std::string face = "MS Sans Serif";
    double pointSize = 8.25;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// Sizes in device pixels at the catalog's resolution.
struct FontMetrics {
    int height = 0;  // ascent + descent
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int averageCharWidth = 0;
};

struct TextExtent {
    int width = 0;
    int height = 0;
};

// Pixels of `pointSize` at `dpi`, rounded as the display does.
int pointsToPixels(double pointSize, int dpi);

class FontCatalog {
public:
    virtual ~FontCatalog() = default;

    // True when the face table maps `face` to a family installed on this machine.
    virtual bool isPresent(std::string_view face) const = 0;
    virtual FontMetrics metrics(const FontSpec& font) const = 0;
    // Width and height of one line of `text`.
    virtual TextExtent textExtent(const FontSpec& font, std::string_view text) const = 0;
    // Dots per inch of the device the catalog measures for.
    virtual int dpi() const = 0;
};

// A catalog for tests: the faces it is told are installed, and simple arithmetic metrics
// (every character is half the pixel height wide, rounded up; bold adds one pixel each).
class FixedFontCatalog : public FontCatalog {
public:
    explicit FixedFontCatalog(std::set<std::string> installedFamilies = allTableFamilies(),
                              int dpi = 96);

    bool isPresent(std::string_view face) const override;
    FontMetrics metrics(const FontSpec& font) const override;
    TextExtent textExtent(const FontSpec& font, std::string_view text) const override;
    int dpi() const override { return dpi_; }

    void setInstalled(std::set<std::string> families) { installed_ = std::move(families); }

    // Every family the face table names: "all fonts installed".
    static std::set<std::string> allTableFamilies();

private:
    std::set<std::string> installed_;
    int dpi_;
};

}  // namespace fonts

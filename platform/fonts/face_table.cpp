#include <algorithm>
#include <cctype>

#include "fonts.h"

namespace fonts {
namespace {

// Liberation is metric-compatible with the common Windows faces; the bitmap faces of the
// old display system have no such twin, so DejaVu stands in for them.
constexpr FaceMapping kFaceTable[] = {
    {.requested = "MS Sans Serif", .family = "Liberation Sans", .package = "fonts-liberation"},
    {.requested = "MS Serif", .family = "Liberation Serif", .package = "fonts-liberation"},
    {.requested = "Courier New", .family = "Liberation Mono", .package = "fonts-liberation"},
    {.requested = "Courier", .family = "Liberation Mono", .package = "fonts-liberation"},
    {.requested = "Arial", .family = "Liberation Sans", .package = "fonts-liberation"},
    {.requested = "Helvetica", .family = "Liberation Sans", .package = "fonts-liberation"},
    {.requested = "Times New Roman", .family = "Liberation Serif", .package = "fonts-liberation"},
    {.requested = "Small Fonts", .family = "DejaVu Sans", .package = "fonts-dejavu-core"},
    {.requested = "System", .family = "DejaVu Sans", .package = "fonts-dejavu-core"},
    {.requested = "Fixedsys", .family = "DejaVu Sans Mono", .package = "fonts-dejavu-core"},
    {.requested = "Terminal", .family = "DejaVu Sans Mono", .package = "fonts-dejavu-core"},
};

// The four-iterator form of std::equal also compares lengths, so "Courier" does not match "Courier
// New". The casts matter because std::tolower is undefined for negative char values.
bool sameFace(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::span<const FaceMapping> faceTable() { return kFaceTable; }

const FaceMapping* findFace(std::string_view requested) {
    for (const FaceMapping& mapping : kFaceTable) {
        if (sameFace(mapping.requested, requested)) {
            return &mapping;
        }
    }
    return nullptr;
}

// A point is 1/72 inch. The cast truncates, so adding one half first rounds positive sizes to the
// nearest pixel: 10 points at 96 dpi is 13.33, then 13.83, giving 13.
int pointsToPixels(double pointSize, int dpi) {
    return static_cast<int>(pointSize * dpi / 72.0 + 0.5);
}

}  // namespace fonts

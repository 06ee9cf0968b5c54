#pragma once
// The Qt view of the forms layer: shows the program's forms as Qt widgets, feeds the user's
// input back to them as events, and provides the Qt forms of the services (message boxes,
// timers, the printer, fonts).
//
// Qt types appear here only as forward declarations, so a program's main can include this
// header without compiling against Qt.

#include <filesystem>
#include <string>
#include <string_view>

#include "fonts.h"

class QFont;
class QImage;
class QPainter;
class QRect;
class QWidget;

namespace qtview {

// ---- Fonts -------------------------------------------------------------------------------

// The font catalog measured by Qt on the installed faces that the face table names. Needs a
// QGuiApplication (or QApplication) to exist.
class QtFontCatalog final : public fonts::FontCatalog {
public:
    explicit QtFontCatalog(int dpi = 96);

    bool isPresent(std::string_view face) const override;
    fonts::FontMetrics metrics(const fonts::FontSpec& font) const override;
    fonts::TextExtent textExtent(const fonts::FontSpec& font,
                                 std::string_view text) const override;
    int dpi() const override { return dpi_; }

private:
    int dpi_;
};

// The Qt font that draws `font` at `dpi`: the installed family the face table gives (the
// requested name itself when the table has none), sized in pixels so that the result does
// not depend on the resolution Qt believes the screen has.
QFont toQFont(const fonts::FontSpec& font, int dpi = 96);

// ---- Placeholder artwork -------------------------------------------------------------------

// What a picture shows in place of the screen shots and icons we do not have.
enum class ArtKind {
    Screen,  // a mock window: title bar, frame, and the description in its client area
    Pointer,  // the mouse pointer, its tip in the corner or edge it points to
    Arrow,    // a block arrow across the picture
    Icon,     // a small bevelled button face with a short label
    Check,    // the red check mark of the progress markers
    Banner,   // large text on its own, for title banners and logos
};

// Where a pointer or an arrow points.
enum class Pointing { Left, Right, Up, Down, UpLeft, UpRight, DownLeft, DownRight };

struct Artwork {
    ArtKind kind = ArtKind::Screen;
    Pointing pointing = Pointing::UpLeft;
    std::string title{};  // the title bar of a mock window, the label of an icon
    std::string text{};   // the body of a mock window, the text of a banner
};

// Reads a picture's description. It may begin with a tag in brackets naming the kind and,
// for pointers and arrows, the direction: "[screen]", "[pointer down-left]",
// "[arrow right]", "[icon]", "[check]", "[banner]". Without a tag the kind follows the
// picture's name ("Pointer1", "Left_ptr" a pointer, "Arrow_Down" an arrow, "Chk_1_Lsn" a
// check, "Btn01" an icon, anything else a screen) and so does the direction ("left",
// "right", "top" or "up", "down" or "bottom" in the name). For a screen the first line of
// the description is the title bar and the rest the body; a one-line description keeps the
// picture's name as the title.
Artwork describeArtwork(std::string_view pictureName, std::string_view description);

// Paints `art` filling `area`.
void paintArtwork(QPainter& painter, const QRect& area, const Artwork& art);

// ---- Snapshots -----------------------------------------------------------------------------

// The widget as it shows on screen, with its children.
QImage snapshot(QWidget& widget);

// Writes `image` as a PNG file; false when it cannot be written.
bool savePng(const QImage& image, const std::filesystem::path& file);

// The share of pixels (0 to 1) whose colour differs in some channel by more than
// `channelTolerance` between two images; 1 when their sizes differ.
double differingPixelShare(const QImage& a, const QImage& b, int channelTolerance);

}  // namespace qtview

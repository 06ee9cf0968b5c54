#pragma once
// The Qt view of the forms layer: shows the program's forms as Qt widgets, feeds the user's
// input back to them as events, and provides the Qt forms of the services (message boxes,
// timers, the printer, fonts).
//
// Qt types appear here only as forward declarations, so a program's main can include this
// header without compiling against Qt.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fonts.h"
#include "forms.h"

class QFont;
class QImage;
class QPainter;
class QRect;
class QSessionManager;
class QWidget;

namespace qtview {

// ---- The view ------------------------------------------------------------------------------

// Catches SIGTERM, SIGINT and SIGHUP from now on, before any view exists: a signal that comes
// while the program is still starting waits for the first view's onEndRequest, which then takes
// it as a request to end. For a program that uses onEndRequest; call it first thing in main.
void catchTerminationSignalsEarly();

// Owns the QApplication of a program; create it first thing in main.
class Application {
  public:
    Application(int& argc, char** argv);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

struct ViewOptions {
    // Print into this PDF file instead of the default printer (the setting LESSONAR_PRINT_TO).
    std::optional<std::filesystem::path> printTo = std::nullopt;
};

// Shows the app's forms as Qt windows while it lives. Each visible form is a top-level window of
// the form's client size (twips / 15 pixels); child windows are child widgets stacked as the
// model stacks them; labels, images and shapes are painted by their container beneath its
// child widgets. The user's input goes to the model as its events, and after each event the
// view syncs what the model changed. The view plugs the Qt services into the app (message
// boxes, clock and timers, printer, font catalog, the event pump of doEvents) and gives them
// back to the app's test services when it goes. Needs a QApplication.
class View {
  public:
    explicit View(forms::App& app, ViewOptions options = {});
    ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // Runs the event loop until the program ends or its last form is unloaded.
    int exec();
    // Brings every window up to date now (the view does so after each event by itself).
    void sync();
    // Runs `ready` from the event loop, also while a message box is open or doEvents runs,
    // whenever `descriptor` has something to read: the events of another service, such as the
    // shared desktop's. Until the view goes.
    void watch(int descriptor, std::function<void()> ready);
    // What the program does when it is told to end from outside. `end(mayAsk)` runs as an
    // event from outside the program's handlers (App::interject), also while a message box is
    // open or before exec: on SIGTERM, SIGINT and SIGHUP with `mayAsk` false, and at the
    // desktop session's end (the session manager's commit-data request) with `mayAsk` when the
    // manager lets the program ask; it returns false to refuse the session's end. Without it
    // the session's end closes the forms (App::endSession) and the signals do what the system
    // does by default.
    void onEndRequest(std::function<bool(bool mayAsk)> end);
    // The window of a loaded form (made when the form has none yet); nullptr when not loaded.
    QWidget* window(std::string_view formName);
    // A PNG of the form's window as the view shows it; false when the form is not loaded or the
    // file cannot be written.
    bool saveSnapshot(std::string_view formName, const std::filesystem::path& file);

  private:
    void endSession(QSessionManager& manager);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// ---- The screen ----------------------------------------------------------------------------

// The logical dots per inch of the user's desktop (96 for normal fonts, 120 and more for large
// ones), whether Qt scales its windows for it or not; nullopt without a screen. Needs a
// QGuiApplication (or QApplication) to exist.
std::optional<int> desktopLogicalDpi();

// ---- Fonts -------------------------------------------------------------------------------

// The font catalog measured by Qt on the installed faces that the face table names. Needs a
// QGuiApplication (or QApplication) to exist.
class QtFontCatalog final : public fonts::FontCatalog {
  public:
    explicit QtFontCatalog(int dpi = 96);

    bool isPresent(std::string_view face) const override;
    fonts::FontMetrics metrics(const fonts::FontSpec& font) const override;
    fonts::TextExtent textExtent(const fonts::FontSpec& font, std::string_view text) const override;
    int dpi() const override { return dpi_; }

  private:
    int dpi_;
};

// The Qt font that draws `font` at `dpi`: the installed family the face table gives (the
// requested name itself when the table has none), sized in pixels so that the result does
// not depend on the resolution Qt believes the screen has.
QFont toQFont(const fonts::FontSpec& font, int dpi = 96);

// ---- Captions ----------------------------------------------------------------------------

// The room the view gives the caption of a label, command button, 3-D panel, check box or
// option button, and the size its text takes there as the view draws it, in pixels. A caption
// that would not fit in the face's own width is drawn condensed (down to 85 per cent), and is
// measured so.
struct CaptionFit {
    int roomWidth = 0;
    int roomHeight = 0;
    int neededWidth = 0;
    int neededHeight = 0;
    bool fits() const { return neededWidth <= roomWidth && neededHeight <= roomHeight; }
};
CaptionFit captionFit(const forms::Control& control);

// ---- Services ------------------------------------------------------------------------------

// Message boxes as QMessageBox: the standard icon, the buttons and the default button of the
// style; Escape and the close box answer what the style allows (nothing for Yes/No boxes).
class QtDialogs final : public forms::Dialogs {
  public:
    // `beforeShow` runs before each box opens (the view syncs its windows there).
    explicit QtDialogs(std::function<void()> beforeShow = {});
    int messageBox(const forms::MessageBoxRequest& request) override;
    bool takeKey(const forms::KeyStroke& key) override;
    // Closes every open box unanswered: the program ended while they were open.
    void closeAll();

  private:
    std::function<void()> beforeShow_;
    std::vector<QWidget*> open_;  // innermost last
};

// The clock on Qt's elapsed time; its alarm is a QTimer, which fires in any running event loop
// (so timers tick while a message box is open).
class QtClock final : public forms::Clock {
  public:
    // `afterRing` runs after each alarm's handler (the view syncs there: ticks that come while a
    // message box is open show at once).
    explicit QtClock(std::function<void()> afterRing = {});
    ~QtClock() override;
    std::int64_t now() const override;
    void setAlarm(std::optional<std::int64_t> when) override;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::function<void()> afterRing_;
};

// The printer on QPrinter: each document goes to the default printer, or into the PDF file
// `pdfFile` when one is given (the setting LESSONAR_PRINT_TO). A missing printer or a file
// that cannot be written makes endDoc answer false.
class QtPrinter final : public forms::Printer {
  public:
    explicit QtPrinter(std::optional<std::filesystem::path> pdfFile = std::nullopt);

    std::string fontName() const override { return fontName_; }
    bool setFontName(std::string_view face) override;
    double fontSize() const override { return fontSize_; }
    bool setFontSize(double points) override;
    bool print(std::string_view text) override;
    bool endDoc() override;

  private:
    struct Line {
        std::string text;
        std::string fontName;
        double fontSize;
    };
    std::optional<std::filesystem::path> pdfFile_;
    std::string fontName_ = "Arial";
    double fontSize_ = 10;
    std::vector<Line> lines_;
};

// ---- Placeholder artwork -------------------------------------------------------------------

// What a picture shows in place of the screen shots and icons we do not have.
enum class ArtKind {
    Screen,   // a mock window: title bar, frame, and the description in its client area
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
// picture's name ("Pointer1", "Left_ptr" a pointer, "Arrow_Down" an arrow, "Chk_1_Lsn" and
// "Sample_Marker_Left" a check, "Btn01" and "Def_Frame_Icon" an icon, "Norvane_Logo" and
// "Product_Name" a banner, anything else a screen) and so does the direction ("left",
// "right", "top" or "up", "down" or "bottom" in the name). For a screen the first line of
// the description is the title bar and the rest the body; a one-line description keeps the
// picture's name as the title.
Artwork describeArtwork(std::string_view pictureName, std::string_view description);

// Paints `art` filling `area`.
void paintArtwork(QPainter& painter, const QRect& area, const Artwork& art);

// Where the view writes the description of a shown screen picture of a form, as the form stands:
// in the form's client pixels, the largest part of the picture's client area that nothing lying
// over it hides (child windows, and filled shapes, opaque labels and screen pictures in front of
// it) and the edge of the surface it lies on does not cut; `fits` tells whether the whole
// description shows there. Nullopt for a control that is not such a picture.
struct DescriptionPlace {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool fits = false;
};
std::optional<DescriptionPlace> descriptionPlace(const forms::Control& picture);

// ---- Snapshots -----------------------------------------------------------------------------

// The widget as it shows on screen, with its children.
QImage snapshot(QWidget& widget);

// Writes `image` as a PNG file; false when it cannot be written.
bool savePng(const QImage& image, const std::filesystem::path& file);

// The share of pixels (0 to 1) whose colour differs in some channel by more than
// `channelTolerance` between two images; 1 when their sizes differ.
double differingPixelShare(const QImage& a, const QImage& b, int channelTolerance);

}  // namespace qtview

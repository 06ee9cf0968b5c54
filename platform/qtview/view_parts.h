#pragma once
// The pieces of the view behind qtview.h: unit and colour conversion, the painting of
// controls, the widgets that stand for child windows, and the top-level form window.

#include <QColor>
#include <QFont>
#include <QPlainTextEdit>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <map>
#include <vector>

#include "qtview.h"

class QMouseEvent;
class QKeyEvent;

namespace qtview::detail {

// ---- Conversions ---------------------------------------------------------------------------

int pixels(double twips);
double twips(int pixels);
QColor colourOf(forms::Colour colour);
QString textOf(std::string_view text);
// A control's place and size in pixels, relative to its container.
QRect rectOf(const forms::Control& control);

// Key codes, modifiers and mouse buttons of Qt events in the run time's terms.
int keyCodeOf(const QKeyEvent& event);
// The other way: the Qt key and modifiers of a run-time key code and its shift bits.
int qtKeyOf(int keyCode);
Qt::KeyboardModifiers modifiersOf(int shift);
int shiftOf(Qt::KeyboardModifiers modifiers);
int buttonOf(Qt::MouseButton button);
int buttonsOf(Qt::MouseButtons buttons);
// The character a key types as the run time sees it (0: none).
int keyAsciiOf(const QKeyEvent& event);

// ---- Placeholder artwork ---------------------------------------------------------------------

// The box where a mock window painted filling `area` writes its description: its client area
// less a margin.
QRect screenTextBox(const QRect& area);
// The font a description is written in within `textArea` (the largest that fits, down to 6
// pixels), and whether the whole text fits there.
struct DescriptionLayout {
    QFont font;
    bool fits = false;
};
DescriptionLayout layoutDescription(const QRect& textArea, std::string_view text);
// `art` filling `area`, the description of a screen written within `textArea`.
void paintArtwork(QPainter& painter, const QRect& area, const Artwork& art, const QRect& textArea);

// ---- Painting ------------------------------------------------------------------------------

// The description of the picture a control shows, for its placeholder artwork.
std::string_view pictureDescriptionOf(const forms::Control& control);

// The graphic elements (labels, images, shapes) held directly by `container` (nullptr: the
// form), back to front, each at its place relative to the container's top-left corner.
void paintGraphicElements(QPainter& painter, forms::Form& form, const forms::Control* container);

// Where and how the caption of a label, button, 3-D panel, check box or option button is drawn
// within the control's rectangle `r`: `area` as it stands, `room` in its tightest state (a
// button with the focus), the flags, and the font, condensed when the text needs it to fit.
struct CaptionLayout {
    QRect area;
    QRect room;
    int flags = 0;
    QFont font;
    QString text;
};
CaptionLayout captionLayout(const forms::Control& control, QRect r);

// Where the description of the screen picture `image`, painted at `r` in its container's
// pixels, is written: the largest part of its text box that shows.
QRect descriptionAreaOf(const forms::Control& image, const QRect& r);

// The surface of a picture box or 3-D panel (background, border or bevel, caption, picture).
void paintContainer(QPainter& painter, const forms::Control& control, QRect area);
void paintButton(QPainter& painter, const forms::Control& control, QRect area, bool pressed,
                 bool focused);
void paintCheck(QPainter& painter, const forms::Control& control, QRect area, bool focused);

// ---- Widgets -------------------------------------------------------------------------------

class FormWindow;

// The widget of one child window. Input goes to its form window, which hands it to the model.
class ControlWidget : public QWidget {
  public:
    ControlWidget(FormWindow& window, forms::Control& control, QWidget* parent);
    forms::Control* control() const { return control_; }
    void detach() { control_ = nullptr; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

  private:
    FormWindow& window_;
    forms::Control* control_;
    bool pressed_ = false;
    bool pointerInside_ = false;
};

// A text box: Qt's own editor shows the text and its scroll bars; clicks on the scroll bar also
// reach the message hooks aimed at the text box, as the non-client mouse messages they are.
class TextBoxWidget : public QPlainTextEdit {
  public:
    TextBoxWidget(FormWindow& window, forms::Control& control, QWidget* parent);
    forms::Control* control() const { return control_; }
    void detach() { control_ = nullptr; }
    void syncFromModel();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    FormWindow& window_;
    forms::Control* control_;
};

// The top-level window of one form. Its own surface is the form's client area.
class FormWindow : public QWidget {
  public:
    FormWindow(forms::App& app, forms::Form& form);
    ~FormWindow() override;

    forms::Form* form() const { return form_; }
    // Brings the window and its child widgets up to date with the model.
    void sync();
    // The form is gone: forget it; the window is deleted later.
    void detach();
    std::uint64_t syncedRevision() const { return syncedRevision_; }

    // Input from any widget of the window, at a position within `source`.
    void routeMouse(QWidget* source, QMouseEvent* event);
    void routeToolTip(QWidget* source, QPoint position, QPoint globalPosition);
    // A non-client mouse message on the scroll bar of a text box.
    void routeWindowMessage(forms::Control& target, int message);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    void syncWindow();
    void syncControls();
    QWidget* widgetFor(forms::Control& control);
    QWidget* containerWidget(const forms::Control* container);
    void restack();
    bool fixedSize() const;

    forms::App& app_;
    forms::Form* form_;
    std::map<std::uint32_t, QWidget*> widgets_;  // child windows by control id
    std::map<const forms::Control*, std::vector<std::uint32_t>> stacking_;
    std::uint64_t syncedRevision_ = 0;
    bool syncing_ = false;
    bool shownOnce_ = false;
    // What the window was last told by the model, so that user moves are not undone.
    int modelLeft_ = -1, modelTop_ = -1, modelWidth_ = -1, modelHeight_ = -1;
};

}  // namespace qtview::detail

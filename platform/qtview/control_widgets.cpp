// The widgets of child windows: they paint the control from the model and pass every mouse
// event to their form window, which gives it to the model.
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "view_parts.h"

namespace qtview::detail {
namespace {

// These two kinds are the ones that show a pressed state; other controls only pass their mouse
// events on.
bool isButton(const forms::Control& control) {
    return control.kind() == forms::ControlKind::CommandButton ||
           control.kind() == forms::ControlKind::Command3D;
}

// The non-client mouse messages that a click on a scroll bar sends to its window.
constexpr int kNonClientLeftDown = 0xA1;
constexpr int kNonClientLeftUp = 0xA2;
constexpr int kNonClientLeftDoubleClick = 0xA3;
constexpr int kNonClientRightUp = 0xA5;

}  // namespace

ControlWidget::ControlWidget(FormWindow& window, forms::Control& control, QWidget* parent)
    : QWidget(parent), window_(window), control_(&control) {
    // Without tracking, Qt sends move events only while a button is held, and the model would miss
    // plain pointer movement.
    setMouseTracking(true);
    // Qt's own focus is kept off the widget; the focus look comes from the model's control.
    setFocusPolicy(Qt::NoFocus);
    // Tells Qt not to erase the background, so the painting functions must cover the whole
    // rectangle themselves. They start by filling it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ControlWidget::paintEvent(QPaintEvent*) {
    if (control_ == nullptr) {
        return;
    }
    QPainter painter(this);
    const forms::Form& form = control_->form();
    // The focus is shown only while the control is enabled and its form is the active one, so a
    // form in the background shows none.
    const bool focused =
        control_->hasFocus() && control_->enabledOnForm() && form.app().activeForm() == &form;
    switch (control_->kind()) {
        case forms::ControlKind::PictureBox:
        case forms::ControlKind::Panel3D:
            paintContainer(painter, *control_, rect());
            // Comes after the container's own background, which would otherwise wipe the elements
            // out.
            paintGraphicElements(painter, control_->form(), control_);
            break;
        case forms::ControlKind::CommandButton:
        case forms::ControlKind::Command3D:
            // A held button looks pressed only while the pointer is over it.
            paintButton(painter, *control_, rect(), pressed_ && pointerInside_, focused);
            break;
        case forms::ControlKind::CheckBox:
        case forms::ControlKind::OptionButton:
            paintCheck(painter, *control_, rect(), focused);
            break;
        default:
            break;
    }
}

void ControlWidget::mousePressEvent(QMouseEvent* event) {
    if (control_ != nullptr && isButton(*control_) && event->button() == Qt::LeftButton &&
        control_->enabledOnForm()) {
        pressed_ = true;
        // Set here as well as on moves, since a press can arrive without a move before it and the
        // old value may be out of date.
        pointerInside_ = true;
        update();
    }
    // Passed on for every control and button, also when disabled; what the event means is decided
    // behind routeMouse.
    window_.routeMouse(this, event);
}

void ControlWidget::mouseReleaseEvent(QMouseEvent* event) {
    // There is no second check of the control, because pressed_ is only ever set for an enabled
    // button. It also clears when the control has been disabled meanwhile.
    if (pressed_ && event->button() == Qt::LeftButton) {
        pressed_ = false;
        update();
    }
    window_.routeMouse(this, event);
}

// Qt sends this event in place of the second press, so without the code below the button would
// stay up during a quick second click.
void ControlWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    // Buttons have no double-click: the second press presses them again.
    if (control_ != nullptr && isButton(*control_) && event->button() == Qt::LeftButton &&
        control_->enabledOnForm()) {
        pressed_ = true;
        update();
    }
    window_.routeMouse(this, event);
}

void ControlWidget::mouseMoveEvent(QMouseEvent* event) {
    // While a button is held Qt keeps sending moves to the widget where the press began, even from
    // outside it, so this can be false.
    const bool inside = rect().contains(event->position().toPoint());
    if (pressed_ && inside != pointerInside_) {
        // update() only schedules the repaint, so paintEvent already sees the new pointerInside_
        // set below.
        update();  // a pressed button pops up while the pointer is off it
    }
    pointerInside_ = inside;
    window_.routeMouse(this, event);
}

bool ControlWidget::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        window_.routeToolTip(this, help->pos(), help->globalPos());
        // Reports the event as handled, so Qt does not go on to its own tool tip handling.
        return true;
    }
    return QWidget::event(event);
}

// ---- Text boxes ----------------------------------------------------------------------------

TextBoxWidget::TextBoxWidget(FormWindow& window, forms::Control& control, QWidget* parent)
    : QPlainTextEdit(parent), window_(window), control_(&control) {
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    // The text area is a child widget of its own, so tracking has to be switched on there too.
    viewport()->setMouseTracking(true);
    setContextMenuPolicy(Qt::NoContextMenu);
    setUndoRedoEnabled(false);
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()}) {
        bar->setContextMenuPolicy(Qt::NoContextMenu);
        bar->setFocusPolicy(Qt::NoFocus);
        // Clicks on a scroll bar go to the bar and not to the text box; the filter lets
        // eventFilter see them first.
        bar->installEventFilter(this);
    }
}

void TextBoxWidget::syncFromModel() {
    if (control_ == nullptr) {
        return;
    }
    const forms::Control& c = *control_;
    const QString text = textOf(c.text());
    // Setting the text puts the cursor back at the start and drops the selection, so it is done
    // only when the text really differs.
    if (toPlainText() != text) {
        setPlainText(text);
    }
    setFont(toQFont(c.font()));
    QPalette colours = palette();
    colours.setColor(QPalette::Base, colourOf(c.backColour()));
    colours.setColor(QPalette::Text,
                     c.enabledOnForm() ? colourOf(c.foreColour()) : QColor(128, 128, 128));
    setPalette(colours);
    setReadOnly(c.locked() || !c.enabledOnForm());
    setFrameStyle(c.borderStyle() == 1 ? (QFrame::StyledPanel | QFrame::Sunken) : QFrame::NoFrame);
    const forms::ScrollBars bars = c.scrollBars();
    const bool vertical = bars == forms::ScrollBars::Vertical || bars == forms::ScrollBars::Both;
    const bool horizontal =
        bars == forms::ScrollBars::Horizontal || bars == forms::ScrollBars::Both;
    // Bars are either always there or never, as the model says; they do not come and go with the
    // length of the text.
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // A multi-line box without a horizontal scroll bar wraps its lines at its width.
    setLineWrapMode(c.multiLine() && !horizontal ? QPlainTextEdit::WidgetWidth
                                                 : QPlainTextEdit::NoWrap);
    const bool arrow = c.mousePointer() == forms::MousePointer::Arrow;
    // Set on the viewport, which is the widget under the pointer over the text. Every pointer
    // setting other than Arrow shows the I-beam.
    viewport()->setCursor(arrow ? Qt::ArrowCursor : Qt::IBeamCursor);
}

// The base class is not called here or in the three handlers below, so Qt does not move the cursor
// or select text by itself. The viewport is passed because the event's position is relative to it.
void TextBoxWidget::mousePressEvent(QMouseEvent* event) {
    window_.routeMouse(viewport(), event);
}
void TextBoxWidget::mouseReleaseEvent(QMouseEvent* event) {
    window_.routeMouse(viewport(), event);
}
void TextBoxWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    window_.routeMouse(viewport(), event);
}
void TextBoxWidget::mouseMoveEvent(QMouseEvent* event) {
    window_.routeMouse(viewport(), event);
}

bool TextBoxWidget::eventFilter(QObject* watched, QEvent* event) {
    if (control_ == nullptr ||
        (watched != verticalScrollBar() && watched != horizontalScrollBar())) {
        return QPlainTextEdit::eventFilter(watched, event);
    }
    const QEvent::Type type = event->type();
    // Zero means there is nothing to report. A right press and the other buttons leave it at zero;
    // for the right button only the release is sent.
    int message = 0;
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
        type == QEvent::MouseButtonRelease) {
        // The cast is valid because the three types tested above are all mouse events.
        const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
        if (type == QEvent::MouseButtonPress && button == Qt::LeftButton) {
            message = kNonClientLeftDown;
        } else if (type == QEvent::MouseButtonDblClick && button == Qt::LeftButton) {
            message = kNonClientLeftDoubleClick;
        } else if (type == QEvent::MouseButtonRelease && button == Qt::LeftButton) {
            message = kNonClientLeftUp;
        } else if (type == QEvent::MouseButtonRelease && button == Qt::RightButton) {
            message = kNonClientRightUp;
        }
    }
    if (message != 0) {
        window_.routeWindowMessage(*control_, message);
    }
    return false;  // the scroll bar still does its own work
}

}  // namespace qtview::detail

// The top-level window of one form: mirrors the form's window properties and child windows,
// paints its graphic elements, and gives the user's input to the model.
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include "view_parts.h"

namespace qtview::detail {
namespace {

// Keeps a native window in step with one form, in both directions. sync() carries the model's
// state outward: child-window controls get a widget when first needed, then the window takes its
// title, flags, size, position and visibility. Qt's events travel the other way, through handlers
// that turn them into calls on the form. The syncing_ flag separates the two, so that a resize or
// move made by sync() is not reported back as the user's. form_ is null after detach(), which can
// happen during a call into the model, so handlers that continue after such a call test it again.
std::optional<Qt::CursorShape> cursorOf(forms::MousePointer pointer) {
    switch (pointer) {
        case forms::MousePointer::Default:
            return std::nullopt;
        case forms::MousePointer::Arrow:
            return Qt::ArrowCursor;
        case forms::MousePointer::Cross:
            return Qt::CrossCursor;
        case forms::MousePointer::IBeam:
            return Qt::IBeamCursor;
        case forms::MousePointer::SizeAll:
            return Qt::SizeAllCursor;
        case forms::MousePointer::SizeNeSw:
            return Qt::SizeBDiagCursor;
        case forms::MousePointer::SizeNS:
            return Qt::SizeVerCursor;
        case forms::MousePointer::SizeNwSe:
            return Qt::SizeFDiagCursor;
        case forms::MousePointer::SizeWE:
            return Qt::SizeHorCursor;
        case forms::MousePointer::UpArrow:
            return Qt::UpArrowCursor;
        case forms::MousePointer::Hourglass:
            return Qt::WaitCursor;
        case forms::MousePointer::NoDrop:
            return Qt::ForbiddenCursor;
    }
    return std::nullopt;
}

void applyCursor(QWidget& widget, forms::MousePointer pointer) {
    if (const std::optional<Qt::CursorShape> shape = cursorOf(pointer)) {
        widget.setCursor(*shape);
    } else {
        // Default has no shape of its own; unsetting lets the widget show its parent's cursor
        // again.
        widget.unsetCursor();
    }
}

bool isScrollKey(int key) {
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
           key == Qt::Key_PageDown || key == Qt::Key_Home || key == Qt::Key_End;
}

// The window icon: placeholder artwork of the icon's picture.
QPixmap iconPixmap(std::string_view picture) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintArtwork(painter, pixmap.rect(), describeArtwork(picture, "[icon] LS"));
    return pixmap;
}

}  // namespace

FormWindow::FormWindow(forms::App& app, forms::Form& form)
    : QWidget(nullptr), app_(app), form_(&form) {
    // Qt no longer clears the background, so paintEvent has to fill the whole rectangle, even when
    // no form is left.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Only the form the model makes active is activated; showing a window does not.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Without tracking, Qt reports moves only while a button is down, and the pointer could not
    // change as the mouse passes over a graphic element.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setObjectName(textOf(form.name()));
}

FormWindow::~FormWindow() = default;

// Cuts the window off from its form. form_ is cleared first, so that events raised by hide() find
// no model and return. The child widgets are detached as well, since they were created with
// references to their controls. stacking_ is keyed by control pointers and must not outlive the
// controls. The widgets themselves are not deleted here.
void FormWindow::detach() {
    form_ = nullptr;
    for (auto& [id, widget] : widgets_) {
        if (auto* control = dynamic_cast<ControlWidget*>(widget)) {
            control->detach();
        } else if (auto* text = dynamic_cast<TextBoxWidget*>(widget)) {
            text->detach();
        }
    }
    widgets_.clear();
    stacking_.clear();
    hide();
}

// Reads form_ without a test, so callers must have made sure that it is set.
bool FormWindow::fixedSize() const {
    switch (form_->borderStyle()) {
        case forms::BorderStyle::Sizable:
        case forms::BorderStyle::SizableToolWindow:
            return false;
        default:
            return true;
    }
}

void FormWindow::sync() {
    if (form_ == nullptr) {
        return;
    }
    // Saved and put back rather than set to false at the end: a sync() running inside another must
    // leave the flag set, or the rest of the outer one would be reported as user input.
    const bool wasSyncing = syncing_;
    syncing_ = true;
    syncedRevision_ = form_->revision();
    // Controls come first, so that they are created and placed before syncWindow shows the window.
    syncControls();
    syncWindow();
    update();
    syncing_ = wasSyncing;
}

void FormWindow::syncWindow() {
    const forms::Form& f = *form_;
    const QString title = textOf(f.caption());
    if (windowTitle() != title) {
        setWindowTitle(title);
    }
    Qt::WindowFlags flags = Qt::Window;
    if (f.borderStyle() == forms::BorderStyle::None) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (f.controlBox()) {
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            if (f.minButton()) {
                flags |= Qt::WindowMinimizeButtonHint;
            }
            // The maximise button needs all three: a control box, the form's own wish for it, and
            // a border that can be resized.
            if (f.maxButton() && !fixedSize()) {
                flags |= Qt::WindowMaximizeButtonHint;
            }
        }
    }
    if (f.topmost()) {
        flags |= Qt::WindowStaysOnTopHint;
    }
    if (flags != windowFlags()) {
        if (isVisible() && windowHandle() != nullptr) {
            // Told to the shown window directly: setWindowFlags would hide and re-create it.
            overrideWindowFlags(flags);
            // overrideWindowFlags only stores the flags in the widget, so that the comparison
            // above matches next time; the window system learns of them through this call.
            windowHandle()->setFlags(flags);
        } else {
            setWindowFlags(flags);
        }
    }
    if (!shownOnce_ && !f.icon().empty()) {
        setWindowIcon(iconPixmap(f.icon()));
    }

    const int width = pixels(f.clientWidth());
    const int height = pixels(f.clientHeight());
    // Compared with the size last taken from the model, not with the widget's own, so a sync
    // caused by another property leaves the window's size alone. The position below is handled in
    // the same way.
    if (width != modelWidth_ || height != modelHeight_) {
        modelWidth_ = width;
        modelHeight_ = height;
        if (fixedSize()) {
            setFixedSize(width, height);
        } else {
            // An earlier setFixedSize leaves minimum and maximum equal, and resize would be held
            // to them, so both limits are opened first.
            setMinimumSize(0, 0);
            setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            resize(width, height);
        }
    }
    const int left = pixels(f.left());
    const int top = pixels(f.top());
    if (left != modelLeft_ || top != modelTop_) {
        modelLeft_ = left;
        modelTop_ = top;
        move(left, top);
    }
    applyCursor(*this, f.mousePointer());

    if (!f.visible()) {
        if (isVisible()) {
            hide();
        }
        return;
    }
    const bool minimised = f.windowState() == forms::WindowState::Minimised;
    if (!isVisible()) {
        shownOnce_ = true;
        if (minimised) {
            showMinimized();
        } else {
            show();
        }
        if (windowHandle() != nullptr) {
            // setWindowFlags can give the widget a new native window, so the filter that
            // eventFilter relies on is attached to the current one at each show.
            windowHandle()->removeEventFilter(this);
            windowHandle()->installEventFilter(this);
        }
    } else if (minimised != isMinimized()) {
        if (minimised) {
            showMinimized();
        } else {
            showNormal();
        }
    }
}

QWidget* FormWindow::containerWidget(const forms::Control* container) {
    if (container == nullptr) {
        return this;
    }
    return widgetFor(*const_cast<forms::Control*>(container));
}

// Finds the control's widget by id or creates it, containers first. For a text box in a frame on
// the form, containerWidget calls back here for the frame, whose null container gives the form
// window; the frame's widget is then the parent of the text box. The recursion therefore ends at
// the control that has no container.
QWidget* FormWindow::widgetFor(forms::Control& control) {
    const auto found = widgets_.find(control.id());
    if (found != widgets_.end()) {
        return found->second;
    }
    QWidget* parent = containerWidget(control.container());
    QWidget* widget = nullptr;
    if (control.kind() == forms::ControlKind::TextBox) {
        widget = new TextBoxWidget(*this, control, parent);
    } else {
        widget = new ControlWidget(*this, control, parent);
    }
    widget->setObjectName(textOf(control.displayName()));
    // Looked up afresh, because the recursive call may have added entries since the search above.
    widgets_[control.id()] = widget;
    return widget;
}

void FormWindow::syncControls() {
    for (const auto& owned : form_->controls()) {
        forms::Control& control = *owned;
        if (!forms::isChildWindow(control.kind())) {
            continue;
        }
        QWidget* widget = widgetFor(control);
        const QRect place = rectOf(control);
        if (widget->geometry() != place) {
            widget->setGeometry(place);
        }
        if (auto* text = dynamic_cast<TextBoxWidget*>(widget)) {
            text->syncFromModel();
        } else {
            applyCursor(*widget, control.mousePointer());
            widget->update();
        }
        // isVisible() would be false for every child while the window is hidden. isVisibleTo asks
        // whether the child would show once its parent does, which is what can be compared with
        // the model's flag.
        if (widget->isVisibleTo(widget->parentWidget()) != control.visible()) {
            widget->setVisible(control.visible());
        }
    }
    restack();
}

// Brings sibling widgets into the model's order, separately for the form (the null entry) and for
// each container. Raising puts a widget above its siblings, so raising ids 3, 7, 5 in turn leaves
// 5 on top. An order equal to the one applied last is skipped. syncControls must have created the
// widgets before this runs, as at() throws for an unknown id.
void FormWindow::restack() {
    std::vector<const forms::Control*> containers = {nullptr};
    for (const auto& owned : form_->controls()) {
        if (forms::isContainerKind(owned->kind())) {
            containers.push_back(owned.get());
        }
    }
    for (const forms::Control* container : containers) {
        std::vector<std::uint32_t> order;
        for (forms::Control* child : form_->childrenInPaintOrder(container)) {
            if (forms::isChildWindow(child->kind())) {
                order.push_back(child->id());
            }
        }
        std::vector<std::uint32_t>& known = stacking_[container];
        if (known == order) {
            continue;
        }
        known = order;
        for (std::uint32_t id : order) {
            widgets_.at(id)->raise();
        }
    }
}

void FormWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (form_ == nullptr) {
        painter.fillRect(rect(), Qt::white);
        return;
    }
    painter.fillRect(rect(), colourOf(form_->backColour()));
    paintGraphicElements(painter, *form_, nullptr);
}

// ---- Input ---------------------------------------------------------------------------------

void FormWindow::routeMouse(QWidget* source, QMouseEvent* event) {
    if (form_ == nullptr) {
        return;
    }
    forms::Form& form = *form_;
    // The source may be a child widget, whose coordinates start at its own corner: (5, 5) in a
    // child placed at (100, 40) becomes (105, 45) in the window.
    const QPoint at = source->mapTo(this, event->position().toPoint());
    const double x = twips(at.x());
    const double y = twips(at.y());
    const int shift = shiftOf(event->modifiers());
    const int button = buttonOf(event->button());
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            form.mouseDown(button, shift, x, y);
            break;
        // Qt's second press of a double-click comes in place of its press.
        case QEvent::MouseButtonDblClick:
            form.mouseDoubleClick(button, shift, x, y);
            break;
        case QEvent::MouseButtonRelease:
            form.mouseUp(button, shift, x, y);
            break;
        case QEvent::MouseMove: {
            // A move has no button of its own, so the buttons being held are sent as a combined
            // value.
            form.mouseMove(buttonsOf(event->buttons()), shift, x, y);
            // The call above may have detached the form. A graphic element has no widget to carry
            // its pointer, so the window takes it on while the mouse is over the element.
            if (form_ != nullptr && source == this) {
                const forms::Control* hit = form.controlAt(x, y);
                applyCursor(*this, hit != nullptr && !forms::isChildWindow(hit->kind())
                                       ? hit->mousePointer()
                                       : form.mousePointer());
            }
            break;
        }
        default:
            break;
    }
}

// Asks the model which control lies under the point, so controls without a widget can have tool
// tips too. No control, or an empty tip, takes down a tip that is still showing.
void FormWindow::routeToolTip(QWidget* source, QPoint position, QPoint globalPosition) {
    if (form_ == nullptr) {
        return;
    }
    const QPoint at = source->mapTo(this, position);
    const forms::Control* hit = form_->controlAt(twips(at.x()), twips(at.y()));
    if (hit != nullptr && !hit->toolTip().empty()) {
        QToolTip::showText(globalPosition, textOf(hit->toolTip()), source);
    } else {
        QToolTip::hideText();
    }
}

void FormWindow::routeWindowMessage(forms::Control& target, int message) {
    if (form_ != nullptr) {
        form_->windowMessage(target, message);
    }
}

void FormWindow::mousePressEvent(QMouseEvent* event) {
    routeMouse(this, event);
}
void FormWindow::mouseReleaseEvent(QMouseEvent* event) {
    routeMouse(this, event);
}
void FormWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    routeMouse(this, event);
}
void FormWindow::mouseMoveEvent(QMouseEvent* event) {
    routeMouse(this, event);
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
    if (form_ == nullptr) {
        return;
    }
    forms::Form& form = *form_;
    const int keyCode = keyCodeOf(*event);
    int shift = shiftOf(event->modifiers());
    // Qt reports Shift+Tab as a key of its own. The model gets KeyTab with the shift bit, set here
    // whether or not the event's modifiers carry it.
    if (event->key() == Qt::Key_Backtab) {
        shift |= forms::ShiftShift;
    }
    const int ascii = keyAsciiOf(*event);
    // Key first, then character: a typed small "a" gives keyDown with 65, then keyPress with 97.
    // If keyDown detaches the form, keyPress is left out.
    if (keyCode != forms::KeyNone) {
        form.keyDown(keyCode, shift);
    }
    if (form_ != nullptr && ascii != 0) {
        form.keyPress(ascii);
    }
    // The model does not scroll: a text box with the focus scrolls its own view.
    if (form_ != nullptr && isScrollKey(event->key())) {
        // Read after the key calls, which may have moved the focus. Both no focused control and no
        // widget give end(), so the first test below also guards the use of the pointer.
        forms::Control* focused = form.activeControl();
        const auto widget = focused != nullptr ? widgets_.find(focused->id()) : widgets_.end();
        if (widget != widgets_.end() && focused->kind() == forms::ControlKind::TextBox) {
            QCoreApplication::sendEvent(widget->second, event);
        }
    }
}

void FormWindow::keyReleaseEvent(QKeyEvent* event) {
    const int keyCode = keyCodeOf(*event);
    // Holding a key makes Qt send repeated releases. They are dropped, so the model gets repeated
    // keyDown calls but a single keyUp.
    if (form_ == nullptr || event->isAutoRepeat() || keyCode == forms::KeyNone) {
        return;
    }
    int shift = shiftOf(event->modifiers());
    if (event->key() == Qt::Key_Backtab) {
        shift |= forms::ShiftShift;
    }
    form_->keyUp(keyCode, shift);
}

bool FormWindow::focusNextPrevChild(bool) {
    return false;  // Tab belongs to the model's Tab order
}

void FormWindow::closeEvent(QCloseEvent* event) {
    event->ignore();  // the model decides; an unload removes the window
    if (form_ != nullptr) {
        form_->requestClose(forms::UnloadReason::FromControlMenu);
    }
}

void FormWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (syncing_ || form_ == nullptr || !isVisible() || isMinimized()) {
        return;
    }
    // Compared in pixels, because the model's twips may lie between two whole pixels and would
    // otherwise look changed.
    if (width() == pixels(form_->clientWidth()) && height() == pixels(form_->clientHeight())) {
        return;
    }
    // width() and height() cover the client area alone, so the frame is added to what the model is
    // told.
    const forms::NonClientSize frame = forms::nonClientSize(form_->borderStyle());
    form_->userResize(static_cast<int>(twips(width())) + frame.width,
                      static_cast<int>(twips(height())) + frame.height);
}

void FormWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (syncing_ || form_ == nullptr || !isVisible() || isMinimized()) {
        return;
    }
    // x() and y() include the window frame, matching what move() sets in syncWindow, so no frame
    // size comes in here.
    if (x() == pixels(form_->left()) && y() == pixels(form_->top())) {
        return;
    }
    form_->userMove(static_cast<int>(twips(x())), static_cast<int>(twips(y())));
}

void FormWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || syncing_ || form_ == nullptr) {
        return;
    }
    // Minimised is tested first, because Qt can hold it together with maximised for the same
    // window.
    const forms::WindowState state = isMinimized()   ? forms::WindowState::Minimised
                                     : isMaximized() ? forms::WindowState::Maximised
                                                     : forms::WindowState::Normal;
    if (form_->windowState() != state) {
        forms::Form& form = *form_;
        app_.run([&] { form.setWindowState(state); });
    }
}

// The window system shows the window again (uncovered, restored): the form repaints, and its
// Paint event runs once the exposure has been handled.
bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose && form_ != nullptr &&
        windowHandle()->isExposed()) {
        QPointer<FormWindow> self = this;
        // The zero timer waits for the event loop to run again. By then the window may be gone or
        // detached, hence both tests in the callback.
        QTimer::singleShot(0, this, [self] {
            if (self != nullptr && self->form_ != nullptr) {
                self->form_->paintRequested();
            }
        });
    }
    return QWidget::eventFilter(watched, event);
}

bool FormWindow::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            // Taken before QWidget::event, which would first try Qt's own focus change for these
            // keys.
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
                keyPressEvent(key);
                return true;
            }
            break;
        }
        case QEvent::WindowActivate:
            // An activation that comes from sync(), or that the model already knows of, is not
            // reported, which keeps the two sides from activating each other in turn.
            if (form_ != nullptr && !syncing_ && form_->visible() && app_.activeForm() != form_) {
                forms::Form& form = *form_;
                app_.run([&] { app_.activate(form); });
            }
            break;
        case QEvent::ToolTip: {
            auto* help = static_cast<QHelpEvent*>(event);
            routeToolTip(this, help->pos(), help->globalPos());
            return true;
        }
        default:
            break;
    }
    return QWidget::event(event);
}

}  // namespace qtview::detail

/*
 * Holds the state of a control at run time: the constructor fills it from the design, with
 * defaults by kind, and the setters change it and report to the form. Some setters do more, as
 * hiding or disabling can cost the focus, timer settings move the app's alarm, and a new text or
 * value can run an event. Positions are relative to the container, so place, visibility and
 * enabling on the form come from walking up the containers. Tab order, stacking counters and the
 * focused control belong to the form.
 */
#include <algorithm>
#include <cctype>

#include "forms.h"

namespace forms {
namespace {

Colour defaultBackColour(ControlKind kind) {
    switch (kind) {
        case ControlKind::TextBox:
            return colours::windowBackground;
        case ControlKind::Panel3D:
            return colours::lightGrey;
        default:
            return colours::buttonFace;
    }
}

Colour defaultForeColour(ControlKind kind) {
    return kind == ControlKind::TextBox ? colours::windowText : colours::buttonText;
}

int defaultBorderStyle(ControlKind kind) {
    return kind == ControlKind::PictureBox || kind == ControlKind::TextBox ? 1 : 0;
}

// Takes over from the inherited font whatever the design leaves unset: an empty face, a size of 0
// or less, a style without a value. Under a bold form font, a design that gives only size 12
// yields bold 12 in the form's face, while one that sets bold to false yields a plain font.
fonts::FontSpec resolveFont(const FontDesign& own, const fonts::FontSpec& inherited) {
    fonts::FontSpec font = inherited;
    if (!own.face.empty()) {
        font.face = own.face;
    }
    if (own.size > 0) {
        font.pointSize = own.size;
    }
    font.bold = own.bold.value_or(font.bold);
    font.italic = own.italic.value_or(font.italic);
    font.underline = own.underline.value_or(font.underline);
    return font;
}

Colour orDefault(Colour colour, Colour fallback) {
    return colour == colours::kindDefault ? fallback : colour;
}

}  // namespace

// Keeps pointers to the form, the design and the container, so all three must outlive the control.
// The form's font must be settled before its controls are made, as font_ is worked out from it
// once, here. A negative border style in the design means the default of the kind, and a Panel3D
// is no tab stop at first whatever its design says.
Control::Control(Form& form, const ControlDesign& design, Control* container)
    : form_(&form),
      design_(&design),
      kind_(design.kind),
      name_(design.name),
      index_(design.index),
      id_(form.app().nextId()),
      container_(container),
      left_(design.left),
      top_(design.top),
      width_(design.width),
      height_(design.height),
      visible_(design.visible),
      enabled_(design.enabled),
      caption_(design.caption),
      backColour_(orDefault(design.backColour, defaultBackColour(design.kind))),
      foreColour_(orDefault(design.foreColour, defaultForeColour(design.kind))),
      font_(resolveFont(design.font, form.font())),
      borderStyle_(design.borderStyle >= 0 ? design.borderStyle : defaultBorderStyle(design.kind)),
      alignment_(design.alignment),
      wordWrap_(design.wordWrap),
      backStyle_(design.backStyle),
      picture_(design.picture),
      stretch_(design.stretch),
      autoRedraw_(design.autoRedraw),
      toolTip_(design.toolTip),
      mousePointer_(design.mousePointer),
      align_(design.align),
      shape_(design.shape),
      borderWidth_(design.borderWidth),
      borderColour_(orDefault(design.borderColour, colours::windowText)),
      lineStyle_(design.lineStyle),
      fillStyle_(design.fillStyle),
      fillColour_(design.fillColour),
      multiLine_(design.multiLine),
      locked_(design.locked),
      scrollBars_(design.scrollBars),
      value_(design.value),
      interval_(design.interval),
      watchedMessages_(design.watchedMessages.begin(), design.watchedMessages.end()),
      tabStop_(design.tabStop && kind_ != ControlKind::Panel3D) {}

// The element with index 2 of an array named Option gives Option(2).
std::string Control::displayName() const {
    return index_ == notAnArrayElement ? name_ : name_ + "(" + std::to_string(index_) + ")";
}

void Control::changed() {
    form_->changed();
}

void Control::setLeft(int value) {
    move(value, top_);
}
void Control::setTop(int value) {
    move(left_, value);
}
void Control::setWidth(int value) {
    move(left_, top_, value);
}
void Control::setHeight(int value) {
    move(left_, top_, width_, value);
}

// Left-out values keep the present ones and negative sizes become 0. The comparison comes after
// that, so a width of -5 on a control already 0 wide reports no change. The four single setters
// come through here and follow the same rules.
void Control::move(int left, std::optional<int> top, std::optional<int> width,
                   std::optional<int> height) {
    const int newTop = top.value_or(top_);
    const int newWidth = std::max(0, width.value_or(width_));
    const int newHeight = std::max(0, height.value_or(height_));
    if (left == left_ && newTop == top_ && newWidth == width_ && newHeight == height_) {
        return;
    }
    left_ = left;
    top_ = newTop;
    width_ = newWidth;
    height_ = newHeight;
    changed();
}

// Adds up the offsets of the containers: left 100 in a container at 200 gives 300.
int Control::formLeft() const {
    return left_ + (container_ ? container_->formLeft() : 0);
}
int Control::formTop() const {
    return top_ + (container_ ? container_->formTop() : 0);
}

void Control::setVisible(bool value) {
    if (visible_ == value) {
        return;
    }
    visible_ = value;
    changed();
    // The focus may sit on this control or on one inside it, so the form looks again once the flag
    // has changed.
    form_->focusMayHaveGone();
}

void Control::setEnabled(bool value) {
    if (enabled_ == value) {
        return;
    }
    enabled_ = value;
    if (kind_ == ControlKind::Timer) {
        // Switching a timer on or off starts a whole new interval: at time 1000 with interval 250
        // it is next due at 1250. armClock() reads nextTick_, so this has to come first.
        nextTick_ = form_->app().clock().now() + interval_;
        form_->app().armClock();
    }
    changed();
    form_->focusMayHaveGone();
}

// A control in a hidden container is not shown although its own visible_ stays true, so it
// reappears together with the container. enabledOnForm() treats enabling the same way.
bool Control::shownOnForm() const {
    return visible_ && !isInvisibleAtRunTime(kind_) && (!container_ || container_->shownOnForm());
}

bool Control::enabledOnForm() const {
    return enabled_ && (!container_ || container_->enabledOnForm());
}

void Control::setCaption(std::string_view value) {
    // Without this return, a Change handler that sets the text it already has would call itself
    // without end.
    if (caption_ == value) {
        return;
    }
    caption_ = value;
    changed();
    if (kind_ == ControlKind::TextBox) {
        form_->app().fire(events.change);
    }
}

// Gives the character after the first single ampersand, in upper case, or 0 if there is none. For
// "Save && E&xit" the doubled ampersand is skipped and the result is X. An ampersand at the very
// end marks nothing, because the loop stops one character short.
char Control::accessKey() const {
    for (std::size_t i = 0; i + 1 < caption_.size(); ++i) {
        if (caption_[i] != '&') {
            continue;
        }
        if (caption_[i + 1] == '&') {
            ++i;  // "&&" is a literal ampersand
            continue;
        }
        // toupper needs a value in the range of unsigned char; a plain char above 0x7F could be
        // negative.
        return static_cast<char>(std::toupper(static_cast<unsigned char>(caption_[i + 1])));
    }
    return 0;
}

void Control::setBackColour(Colour value) {
    if (backColour_ != value) {
        backColour_ = value;
        changed();
    }
}

void Control::setForeColour(Colour value) {
    if (foreColour_ != value) {
        foreColour_ = value;
        changed();
    }
}

// A face the catalog does not know is refused and the old one stays, which the caller learns only
// from the result.
bool Control::setFontFace(std::string_view face) {
    if (!form_->app().fontCatalog().isPresent(face)) {
        return false;
    }
    font_.face = face;
    changed();
    return true;
}

void Control::setFontSize(double points) {
    font_.pointSize = points;
    changed();
}

void Control::setFontBold(bool value) {
    font_.bold = value;
    changed();
}

void Control::setFontItalic(bool value) {
    font_.italic = value;
    changed();
}

void Control::setFontUnderline(bool value) {
    font_.underline = value;
    changed();
}

void Control::setBorderStyle(int value) {
    borderStyle_ = value;
    changed();
}

void Control::setAlignment(Alignment value) {
    alignment_ = value;
    changed();
}

void Control::setWordWrap(bool value) {
    wordWrap_ = value;
    changed();
}

void Control::setBackStyle(BackStyle value) {
    backStyle_ = value;
    changed();
}

void Control::setPicture(std::string_view name) {
    picture_ = name;
    changed();
}

void Control::setStretch(bool value) {
    stretch_ = value;
    changed();
}

void Control::setToolTip(std::string_view value) {
    toolTip_ = value;
    changed();
}

void Control::setMousePointer(MousePointer value) {
    mousePointer_ = value;
    changed();
}

void Control::setShape(ShapeKind value) {
    shape_ = value;
    changed();
}

void Control::setBorderWidth(int value) {
    borderWidth_ = std::max(0, value);
    changed();
}

void Control::setBorderColour(Colour value) {
    borderColour_ = value;
    changed();
}

void Control::setLineStyle(LineStyle value) {
    lineStyle_ = value;
    changed();
}

void Control::setFillStyle(FillStyle value) {
    fillStyle_ = value;
    changed();
}

void Control::setFillColour(Colour value) {
    fillColour_ = value;
    changed();
}

void Control::setLocked(bool value) {
    locked_ = value;
    changed();
}

void Control::clear() {
    // A count, unlike a flag, lets two clears be told from one.
    ++clearCount_;
    changed();
}

// The effect depends on the kind. A check box runs Click only when the value really changes, a
// button takes any value but 0 as a press and stores nothing, and kinds not named here just store
// the value without an event.
void Control::setValue(int value) {
    switch (kind_) {
        case ControlKind::CheckBox:
            if (value_ != value) {
                value_ = value;
                changed();
                form_->app().fire(events.click);
            }
            return;
        case ControlKind::OptionButton:
            // Selecting runs Click even when the option was already the selected one.
            if (value != 0) {
                // Selected before Click runs, so that the handler already sees the new choice.
                form_->selectOption(*this);
                form_->app().fire(events.click);
            } else if (value_ != 0) {
                // Losing the selection runs no Click.
                value_ = 0;
                changed();
            }
            return;
        case ControlKind::CommandButton:
        case ControlKind::Command3D:
            if (value != 0) {
                form_->app().fire(events.click);
            }
            return;
        default:
            value_ = value;
            changed();
    }
}

// Negative intervals become 0, and armClock() passes over a timer with 0, which stops it. Any
// other value starts counting from now, even if it equals the old one.
void Control::setInterval(int milliseconds) {
    interval_ = std::max(0, milliseconds);
    nextTick_ = form_->app().clock().now() + interval_;
    form_->app().armClock();
    changed();
}

Control* Control::hookTarget() const {
    return form_->controlById(hookTargetId_);
}

// Stores the id, with 0 for no target, and hookTarget() looks it up on each call, so no stale
// pointer stays behind when the target is gone.
void Control::setHookTarget(Control* target) {
    hookTargetId_ = target ? target->id() : 0;
    changed();
}

void Control::setWatchedMessages(std::vector<int> messages) {
    watchedMessages_ = std::move(messages);
    changed();
}

// The form's counter rises with each call, so the control raised last has the highest number.
// sendToBack() counts another one downwards. Either way no other control needs a new number.
void Control::bringToFront() {
    stackOrder_ = ++form_->nextStackOrder_;
    changed();
}

void Control::sendToBack() {
    stackOrder_ = --form_->lowestStackOrder_;
    changed();
}

void Control::setTabStop(bool value) {
    tabStop_ = value;
    changed();
}

// The index is the place in the form's list, not a stored number, so moving one control shifts
// others. A control outside the list gives -1.
int Control::tabIndex() const {
    const auto& order = form_->tabOrder_;
    const auto found = std::find(order.begin(), order.end(), this);
    return found == order.end() ? -1 : static_cast<int>(found - order.begin());
}

void Control::setTabIndex(int position) {
    auto& order = form_->tabOrder_;
    const auto found = std::find(order.begin(), order.end(), this);
    if (found == order.end()) {
        return;
    }
    // Taken out before the position is clamped, so the position counts among the others: with
    // three controls two remain, and a request for 9 becomes 2, the end.
    order.erase(found);
    const auto at =
        static_cast<std::size_t>(std::clamp(position, 0, static_cast<int>(order.size())));
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(at), this);
    changed();
}

// Judges by kind alone; setFocus() adds the checks that depend on the present state.
bool Control::canHoldFocus() const {
    switch (kind_) {
        case ControlKind::PictureBox:
        case ControlKind::CommandButton:
        case ControlKind::Panel3D:
        case ControlKind::Command3D:
        case ControlKind::CheckBox:
        case ControlKind::OptionButton:
        case ControlKind::TextBox:
            return true;
        default:
            return false;
    }
}

// False means nothing was changed. True means the request was accepted, not that the control still
// has the focus on return, since handlers run on the way may move it on.
bool Control::setFocus() {
    if (!canHoldFocus() || !shownOnForm() || !enabledOnForm() || !form_->visible() ||
        !form_->isLoaded()) {
        return false;
    }
    App& app = form_->app();
    if (app.activeForm() != form_) {
        // Has to be set before activate(), because setActive() reads it once the Activate handler
        // is done.
        form_->activeControl_ = this;  // activation gives it the focus
        app.activate(*form_);
        return true;
    }
    form_->moveFocus(this);
    return true;
}

// Each form remembers a focused control of its own, so the form must be the active one as well.
bool Control::hasFocus() const {
    return form_->activeControl_ == this && form_->app().activeForm() == form_;
}

void Control::refresh() {
    changed();
    if (kind_ == ControlKind::PictureBox) {
        form_->app().fire(events.paint);
    }
}

}  // namespace forms

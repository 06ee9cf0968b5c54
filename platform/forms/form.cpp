/*
 * Turns a form's constant design table into live state and keeps that state in step with what the
 * program sets. Construction copies the form's own properties, build adds the controls, and
 * setters store a value and then report it through changed, which moves the revision that a view
 * watches. Place and size go through move, which settles the new numbers before it lays out
 * aligned controls and runs Resize. Showing, hiding and closing run program handlers that may
 * unload the form, so those paths hold an EventScope and look at loaded_ again after a handler has
 * run.
 */
#include <algorithm>
#include <cctype>
#include <cmath>

#include "forms.h"
#include "names.h"

namespace forms {
namespace {

int snapToPixel(double twips) {
    return static_cast<int>(std::lround(twips / twipsPerPixel)) * twipsPerPixel;
}

// Borders and title bar: frame of 3 pixels (4 when sizable) on each side, a title bar of
// 19 pixels (16 for tool windows). A sizable window with a 3900-twip client is 4020 wide.
constexpr NonClientSize nonClientSizes[] = {
    {.width = 0, .height = 0},      // None
    {.width = 90, .height = 375},   // FixedSingle
    {.width = 120, .height = 405},  // Sizable
    {.width = 90, .height = 375},   // FixedDialog
    {.width = 90, .height = 330},   // FixedToolWindow
    {.width = 120, .height = 360},  // SizableToolWindow
};

}  // namespace

// The enum's number is the row index, so the table must keep the order of BorderStyle and gain a
// row with each new style.
NonClientSize nonClientSize(BorderStyle border) {
    return nonClientSizes[static_cast<int>(border)];
}

// The design gives the client size while the form stores the outer size, so the frame is added
// here: a FixedSingle client 6915 high makes a form 7290 high. The design is kept by pointer and
// must outlive the form. No controls exist until build has run.
Form::Form(App& app, const FormDesign& design, std::uint32_t id)
    : app_(&app),
      design_(&design),
      name_(design.name),
      id_(id),
      caption_(design.caption),
      left_(snapToPixel(design.left)),
      top_(snapToPixel(design.top)),
      width_(design.clientWidth + nonClientSize(design.borderStyle).width),
      height_(design.clientHeight + nonClientSize(design.borderStyle).height),
      borderStyle_(design.borderStyle),
      icon_(design.icon),
      windowState_(design.windowState),
      backColour_(design.backColour),
      foreColour_(design.foreColour),
      keyPreview_(design.keyPreview),
      mousePointer_(design.mousePointer) {
    // An empty face, a size of 0 or less and an unset flag each mean "not given". Bold is the odd
    // one out, as it defaults to on.
    font_.face = design.font.face.empty() ? "MS Sans Serif" : std::string(design.font.face);
    font_.pointSize = design.font.size > 0 ? design.font.size : 8.25;
    font_.bold = design.font.bold.value_or(true);
    font_.italic = design.font.italic.value_or(false);
    font_.underline = design.font.underline.value_or(false);
}

// Creates the controls in table order, then settles what needs all of them: Tab places, hook
// targets and the aligned strips. A faulty table ends in std::logic_error.
void Form::build() {
    for (const ControlDesign& row : design_->controls) {
        Control* container = nullptr;
        if (!row.container.empty()) {
            container = findControl(row.container, row.containerIndex);
            // Only rows already built can be found, so a container has to stand above its
            // contents; a row can therefore name neither itself nor a later row, and containers
            // cannot form a loop.
            if (!container || !isContainerKind(container->kind())) {
                throw std::logic_error("form " + name_ + ": container " +
                                       std::string(row.container) + " of " + std::string(row.name) +
                                       " is not a container above it");
            }
        }
        // Name and index together must be unique. Rows sharing a name under different indexes are
        // the elements of a control array.
        if (findControl(row.name, row.index)) {
            throw std::logic_error("form " + name_ + ": control " + std::string(row.name) +
                                   " is defined twice");
        }
        auto control = std::make_unique<Control>(*this, row, container);
        // Counting up puts later rows above earlier ones within their layer.
        control->stackOrder_ = ++nextStackOrder_;
        byName_.emplace(nameKey(row.name), control.get());
        if (control->canHoldFocus()) {
            tabOrder_.push_back(control.get());
        }
        controls_.push_back(std::move(control));
    }
    // Rows that name their place in the Tab order take it, lowest first.
    std::vector<std::pair<int, Control*>> placed;
    // Each row has added exactly one control, so position i means the same row in both lists.
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const int wanted = design_->controls[i].tabIndex;
        if (wanted >= 0 && controls_[i]->canHoldFocus()) {
            placed.emplace_back(wanted, controls_[i].get());
        }
    }
    // Ascending order keeps later moves from pushing placed controls away. With A, B, C where B
    // wants 1 and C wants 0, C goes first (C, A, B), then B (C, B, A); the other way round B would
    // end at 2.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [position, control] : placed) {
        control->setTabIndex(position);
    }
    // A pass of its own lets a hook name a target in a later row. Ids are counted from 1, so 0
    // stands for no target.
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const ControlDesign& row = design_->controls[i];
        if (!row.hookTarget.empty()) {
            Control* target = findControl(row.hookTarget);
            controls_[i]->hookTargetId_ = target ? target->id() : 0;
        }
    }
    layoutAligned();
}

// The form's own counter moves first, so whatever the app does in answer already reads the new
// revision.
void Form::changed() {
    ++revision_;
    app_->changed(*this);
}

Control& Form::control(std::string_view name) {
    return control(name, notAnArrayElement);
}

Control& Form::control(std::string_view name, int index) {
    if (Control* found = findControl(name, index)) {
        return *found;
    }
    std::string wanted(name);
    if (index != notAnArrayElement) {
        wanted += "(" + std::to_string(index) + ")";
    }
    throw NoSuchName("form " + name_ + " has no control " + wanted);
}

// Names are matched by their folded key, then the index decides among equals. Without an index,
// only a control outside any array matches, so an array element is not found by its bare name.
Control* Form::findControl(std::string_view name, int index) {
    const auto [first, last] = byName_.equal_range(nameKey(name));
    for (auto it = first; it != last; ++it) {
        if (it->second->index() == index) {
            return it->second;
        }
    }
    return nullptr;
}

std::vector<Control*> Form::controlArray(std::string_view name) {
    std::vector<Control*> elements;
    const auto [first, last] = byName_.equal_range(nameKey(name));
    for (auto it = first; it != last; ++it) {
        if (it->second->index() != notAnArrayElement) {
            elements.push_back(it->second);
        }
    }
    // The map yields equal names in the order they were added, which need not be the order of
    // their indexes.
    std::sort(elements.begin(), elements.end(),
              [](const Control* a, const Control* b) { return a->index() < b->index(); });
    return elements;
}

Control* Form::controlById(std::uint32_t id) {
    for (const auto& control : controls_) {
        if (control->id() == id) {
            return control.get();
        }
    }
    return nullptr;
}

std::vector<Control*> Form::childrenInPaintOrder(const Control* container) const {
    std::vector<Control*> children;
    for (const auto& control : controls_) {
        if (control->container() == container && !isInvisibleAtRunTime(control->kind())) {
            children.push_back(control.get());
        }
    }
    // The layer outranks the stacking number: a graphic element numbered 9 still comes before a
    // child window numbered 1. Hit testing walks this same list backwards, so drawing and clicking
    // agree.
    std::stable_sort(children.begin(), children.end(), [](const Control* a, const Control* b) {
        const bool aWindow = isChildWindow(a->kind());
        const bool bWindow = isChildWindow(b->kind());
        if (aWindow != bWindow) {
            return bWindow;  // graphic elements first: they lie beneath
        }
        return a->stackOrder_ < b->stackOrder_;
    });
    return children;
}

void Form::setCaption(std::string_view value) {
    caption_ = value;
    changed();
}

// The single-value setters hand the present values to move, so rounding, limits and the no-change
// test live in one place.
void Form::setLeft(double value) {
    move(value, top_);
}
void Form::setTop(double value) {
    move(left_, value);
}
void Form::setWidth(int value) {
    move(left_, top_, value);
}
void Form::setHeight(int value) {
    move(left_, top_, width_, value);
}

// Only the place is rounded to pixels. The size is held to at least the frame, so the client area
// cannot go below 0: a Sizable form asked for width 50 gets 120 and a client width of 0.
void Form::move(double left, std::optional<double> top, std::optional<int> width,
                std::optional<int> height) {
    const int newLeft = snapToPixel(left);
    const int newTop = snapToPixel(top.value_or(top_));
    const NonClientSize frame = nonClientSize(borderStyle_);
    const int newWidth = std::max(frame.width, width.value_or(width_));
    const int newHeight = std::max(frame.height, height.value_or(height_));
    const bool resized = newWidth != width_ || newHeight != height_;
    if (!resized && newLeft == left_ && newTop == top_) {
        return;
    }
    // All four values are stored before anything reacts, because the layout reads the client size,
    // and Resize handlers should find the aligned controls already in place.
    left_ = newLeft;
    top_ = newTop;
    width_ = newWidth;
    height_ = newHeight;
    changed();
    if (resized) {
        layoutAligned();
        fireResize();
    }
}

int Form::clientWidth() const {
    return width_ - nonClientSize(borderStyle_).width;
}
int Form::clientHeight() const {
    return height_ - nonClientSize(borderStyle_).height;
}

void Form::setClientSize(int width, int height) {
    const NonClientSize frame = nonClientSize(borderStyle_);
    move(left_, top_, width + frame.width, height + frame.height);
}

// Size changes before the first show stay silent, as show itself runs the first Resize. A form
// first shown minimised gets none until it leaves that state.
void Form::fireResize() {
    if (shownOnce_ && windowState_ != WindowState::Minimised) {
        app_->fire(events.resize);
    }
}

// Top strips stack downwards in table order, bottom strips upwards from the last row. With a
// client height of 5000 and bottom rows 300 and then 400 high, the last lands at 4600 and the one
// before it at 4300. Controls inside a container are left alone.
void Form::layoutAligned() {
    int fromTop = 0;
    for (const auto& control : controls_) {
        if (control->align() == Align::Top && !control->container()) {
            control->move(0, fromTop, clientWidth());
            fromTop += control->height();
        }
    }
    int fromBottom = clientHeight();
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        Control& control = **it;
        if (control.align() == Align::Bottom && !control.container()) {
            fromBottom -= control.height();
            control.move(0, fromBottom, clientWidth());
        }
    }
}

void Form::setWindowState(WindowState state) {
    if (windowState_ == state) {
        return;
    }
    const bool wasMinimised = windowState_ == WindowState::Minimised;
    // Stored before fireResize, which tests the new state.
    windowState_ = state;
    changed();
    if (wasMinimised || state == WindowState::Maximised) {
        fireResize();
    }
}

void Form::showMinimised() {
    // The state comes first, so that the first show finds the form minimised and runs no Resize.
    setWindowState(WindowState::Minimised);
    show();
}

void Form::setBackColour(Colour value) {
    backColour_ = value;
    changed();
}

void Form::setForeColour(Colour value) {
    foreColour_ = value;
    changed();
}

bool Form::setFontFace(std::string_view face) {
    if (!app_->fontCatalog().isPresent(face)) {
        return false;
    }
    font_.face = face;
    changed();
    return true;
}

void Form::setFontSize(double points) {
    font_.pointSize = points;
    changed();
}

void Form::setFontBold(bool value) {
    font_.bold = value;
    changed();
}

void Form::setKeyPreview(bool value) {
    keyPreview_ = value;
    changed();
}

void Form::setMousePointer(MousePointer value) {
    mousePointer_ = value;
    changed();
}

void Form::setTopmost(bool value) {
    topmost_ = value;
    changed();
}

void Form::show() {
    if (!loaded_) {
        return;
    }
    // Keeps an unloaded form in memory until this scope ends, as an Activate handler may unload it
    // while show still uses its members.
    App::EventScope scope(*app_);
    if (!visible_) {
        visible_ = true;
        changed();
        if (!shownOnce_) {
            // Has to be set before fireResize, which does nothing while it is false. A later show
            // after hide runs Paint but not Resize.
            shownOnce_ = true;
            fireResize();
        }
        app_->formShown(*this);
        app_->fire(events.paint);
    } else {
        app_->activate(*this);
    }
}

void Form::hide() {
    if (!visible_) {
        return;
    }
    App::EventScope scope(*app_);
    visible_ = false;
    changed();
    app_->formHidden(*this);
}

bool Form::unload() {
    App::EventScope scope(*app_);
    return closeWith(UnloadReason::FromCode);
}

// The result says whether the form is gone, not whether this call removed it. A handler may unload
// the form itself, so after each event a loaded_ of false counts as closed, even if cancel was set
// too.
bool Form::closeWith(UnloadReason reason) {
    if (!loaded_) {
        return true;
    }
    QueryUnloadEvent query{.cancel = false, .reason = reason};
    app_->fire(events.queryUnload, query);
    if (query.cancel || !loaded_) {
        return !loaded_;
    }
    UnloadEvent unloading;
    app_->fire(events.unload, unloading);
    if (unloading.cancel || !loaded_) {
        return !loaded_;
    }
    app_->discard(*this);
    return true;
}

int Form::textWidth(std::string_view text) const {
    const fonts::FontCatalog& catalog = app_->fontCatalog();
    // Pixels become twips at 1440 to the inch: 10 pixels at 96 dpi give 10 * 1440 / 96 = 150.
    return catalog.textExtent(font_, text).width * 1440 / catalog.dpi();
}

int Form::textHeight(std::string_view text) const {
    const fonts::FontCatalog& catalog = app_->fontCatalog();
    return catalog.textExtent(font_, text).height * 1440 / catalog.dpi();
}

void Form::refresh() {
    changed();
    app_->fire(events.paint);
}

// Options are grouped by container, and those directly on the form share the null one. Values are
// written directly, so the cleared options run no Click and the whole switch counts as one change;
// the caller runs the Click of the chosen option.
void Form::selectOption(Control& option) {
    for (const auto& control : controls_) {
        if (control.get() != &option && control->kind() == ControlKind::OptionButton &&
            control->container() == option.container() && control->value_ != 0) {
            control->value_ = 0;
        }
    }
    option.value_ = 1;
    changed();
}

}  // namespace forms

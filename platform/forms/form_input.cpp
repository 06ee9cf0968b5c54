// How the user's input reaches a form's controls: mouse routing, focus, keys.
#include <algorithm>
#include <cctype>

#include "forms.h"

namespace forms {
namespace {

// The right and bottom edges are outside, so controls that touch never both claim a point: left
// 120 with width 1890 covers up to but not including 2010. The point must be relative to the
// control's container.
bool contains(const Control& control, double x, double y) {
    return x >= control.left() && y >= control.top() && x < control.left() + control.width() &&
           y < control.top() + control.height();
}

// Clicking these gives them the focus; a 3-D panel takes it only from the program.
bool takesFocusOnClick(const Control& control) {
    return control.canHoldFocus() && control.kind() != ControlKind::Panel3D;
}

// Input arrives in form coordinates, so the offset is the control's place on the form, not in its
// container. A control that holds the capture can get negative values or values beyond its size.
MouseEvent relativeTo(const Control* target, int button, int shift, double x, double y) {
    if (!target) {
        return {.button = button, .shift = shift, .x = x, .y = y};
    }
    return {
        .button = button, .shift = shift, .x = x - target->formLeft(), .y = y - target->formTop()};
}

}  // namespace

// ---- Mouse --------------------------------------------------------------------------------

Control* Form::controlAt(double x, double y) {
    return hitTest(nullptr, x, y);
}

// Searches from the topmost child down and descends into containers with the point shifted to
// their origin: x 1700 over a panel at 1000 is looked up as 700 inside it. A container answers for
// itself when nothing within takes the point; a hidden or disabled one is passed over with all its
// contents.
Control* Form::hitTest(const Control* container, double x, double y) {
    std::vector<Control*> children = childrenInPaintOrder(container);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Control* child = *it;
        // Hidden and disabled controls and shapes take no pointer input: what lies beneath does.
        if (!child->visible() || !child->enabled() || child->kind() == ControlKind::Shape ||
            !contains(*child, x, y)) {
            continue;
        }
        if (isContainerKind(child->kind())) {
            if (Control* inner = hitTest(child, x - child->left(), y - child->top())) {
                return inner;
            }
        }
        return child;
    }
    return nullptr;
}

void Form::mouseDown(int button, int shift, double x, double y) {
    app_->run([&] {
        if (!loaded_ || !visible_) {
            return;
        }
        // Activation comes before the hit test, so controls that an Activate handler shows, hides
        // or disables are judged as they are now.
        app_->activate(*this);
        Control* target = controlAt(x, y);
        if (target && (button & ButtonLeft) != 0 && takesFocusOnClick(*target)) {
            moveFocus(target);
        }
        // Activation and the focus move both run handlers, and either may have unloaded the form.
        if (!loaded_) {
            return;
        }
        mouseCapture_ = target;
        // A null mouseCapture_ alone could mean either no press or a press on the bare form; this
        // flag tells them apart.
        captureOnForm_ = target == nullptr;
        const MouseEvent event = relativeTo(target, button, shift, x, y);
        app_->fire(target ? target->events.mouseDown : events.mouseDown, event);
    });
}

void Form::mouseMove(int button, int shift, double x, double y) {
    app_->run([&] {
        if (!loaded_ || !visible_) {
            return;
        }
        Control* target = nullptr;
        // While a press lasts, moves belong to whatever took it, even when the pointer has left
        // that control.
        if (mouseCapture_ || captureOnForm_) {
            target = mouseCapture_;
        } else {
            target = controlAt(x, y);
        }
        const MouseEvent event = relativeTo(target, button, shift, x, y);
        app_->fire(target ? target->events.mouseMove : events.mouseMove, event);
    });
}

// Asks only that the form is loaded, not visible, so a form hidden during the press still drops
// its capture. A release without a press goes to what lies under it and clicks nothing.
void Form::mouseUp(int button, int shift, double x, double y) {
    app_->run([&] {
        if (!loaded_) {
            return;
        }
        const bool pressed = mouseCapture_ || captureOnForm_;
        Control* target = pressed ? mouseCapture_ : controlAt(x, y);
        const bool clicks = pressed && !suppressClick_ && button == ButtonLeft;
        // The press is cleared before MouseUp runs, because the handler may let further input in,
        // and that must not meet a stale capture.
        mouseCapture_ = nullptr;
        captureOnForm_ = false;
        suppressClick_ = false;
        const MouseEvent event = relativeTo(target, button, shift, x, y);
        app_->fire(target ? target->events.mouseUp : events.mouseUp, event);
        // The click goes to what took the press, when the release is still over it.
        if (!clicks || !loaded_ || !visible_ || controlAt(x, y) != target) {
            return;
        }
        if (!target) {
            app_->fire(events.click);
        } else if (target->enabledOnForm()) {
            pressButton(*target);
        }
    });
}

void Form::mouseDoubleClick(int button, int shift, double x, double y) {
    app_->run([&] {
        if (!loaded_ || !visible_) {
            return;
        }
        Control* target = controlAt(x, y);
        // Buttons and check boxes know no double-click: the second press is one more click.
        if (target && target->kind() != ControlKind::OptionButton && isButtonKind(target->kind())) {
            mouseDown(button, shift, x, y);
            return;
        }
        mouseCapture_ = target;
        captureOnForm_ = target == nullptr;
        suppressClick_ = true;  // the release that follows a double-click clicks nothing
        app_->fire(target ? target->events.dblClick : events.dblClick);
    });
}

void Form::click(double x, double y, int button, int shift) {
    app_->run([&] {
        mouseDown(button, shift, x, y);
        mouseUp(button, shift, x, y);
    });
}

void Form::doubleClick(double x, double y, int button, int shift) {
    // The outer run makes the whole sequence one event, so listeners hear eventsSettled once, at
    // the end.
    app_->run([&] {
        click(x, y, button, shift);
        mouseDoubleClick(button, shift, x, y);
        mouseUp(button, shift, x, y);
    });
}

void Form::clickOn(Control& control) {
    click(control.formLeft() + control.width() / 2.0, control.formTop() + control.height() / 2.0);
}

void Form::moveOver(Control& control) {
    mouseMove(ButtonNone, ShiftNone, control.formLeft() + control.width() / 2.0,
              control.formTop() + control.height() / 2.0);
}

// Clicked controls of other kinds come here too and just run Click. The value changes first, so
// the handler reads the new one. It is written directly because setValue runs Click itself, which
// would make two.
void Form::pressButton(Control& button) {
    switch (button.kind()) {
        case ControlKind::CheckBox:
            // A grey box (2) becomes checked, as does a clear one; only 1 goes to 0.
            button.value_ = button.value_ == 1 ? 0 : 1;
            button.changed();
            break;
        case ControlKind::OptionButton:
            selectOption(button);
            break;
        default:
            break;
    }
    app_->fire(button.events.click);
}

// ---- Focus --------------------------------------------------------------------------------

void Form::moveFocus(Control* to) {
    if (to == activeControl_) {
        return;
    }
    Control* from = activeControl_;
    activeControl_ = to;
    changed();
    if (app_->activeForm() != this || activating_) {
        return;  // the form's activation tells the control
    }
    if (from) {
        app_->fire(from->events.lostFocus);
    }
    // The LostFocus handler may have sent the focus elsewhere. That inner move has then told its
    // own control, and this one must not hear GotFocus for a focus it no longer has.
    if (to && activeControl_ == to) {
        app_->fire(to->events.gotFocus);
    }
}

// Hiding or disabling a container counts as well as the control itself. The focus then rests on no
// control rather than on a neighbour.
void Form::focusMayHaveGone() {
    if (activeControl_ && (!activeControl_->shownOnForm() || !activeControl_->enabledOnForm())) {
        moveFocus(nullptr);
    }
}

// Keeps the order of tabOrder_. A control without a tab stop is missing here, though a click can
// still focus it.
std::vector<Control*> Form::tabOrderFocusable() const {
    std::vector<Control*> focusable;
    for (Control* control : tabOrder_) {
        if (control->tabStop() && control->shownOnForm() && control->enabledOnForm()) {
            focusable.push_back(control);
        }
    }
    return focusable;
}

void Form::tab(bool backwards) {
    app_->run([&] {
        const std::vector<Control*> focusable = tabOrderFocusable();
        if (focusable.empty()) {
            return;
        }
        // Start from the focused control's place in the whole order, so that a control that
        // cannot take the focus now still counts as where Tab starts.
        const auto at = std::find(tabOrder_.begin(), tabOrder_.end(), activeControl_);
        Control* next = nullptr;
        // Nothing has the focus, so Tab enters at the first control and Shift+Tab at the last.
        if (at == tabOrder_.end()) {
            next = backwards ? focusable.back() : focusable.front();
        } else if (!backwards) {
            // With order A, B, C, D, the focus on B and C disabled, this skips C and finds D. From
            // D nothing follows, and the search wraps to A.
            for (auto it = std::next(at); it != tabOrder_.end() && !next; ++it) {
                if (std::find(focusable.begin(), focusable.end(), *it) != focusable.end()) {
                    next = *it;
                }
            }
            next = next ? next : focusable.front();
        } else {
            // A reverse iterator made from at refers to the element before it, so the walk starts
            // with the predecessor; past the start it wraps to the last focusable control.
            for (auto it = std::make_reverse_iterator(at); it != tabOrder_.rend() && !next; ++it) {
                if (std::find(focusable.begin(), focusable.end(), *it) != focusable.end()) {
                    next = *it;
                }
            }
            next = next ? next : focusable.back();
        }
        moveFocus(next);
    });
}

// ---- Keys ---------------------------------------------------------------------------------

bool Form::accessKeyDown(int keyCode) {
    // Letters and digits only: other key codes (F1 is 112, 'p') are no access keys.
    if (!(keyCode >= 'A' && keyCode <= 'Z') && !(keyCode >= '0' && keyCode <= '9')) {
        return false;
    }
    const char letter = static_cast<char>(keyCode);
    // When several buttons share a letter, the first usable one in table order takes it. The focus
    // moves before the press, so LostFocus and GotFocus run ahead of Click, and either may unload
    // the form.
    for (const auto& control : controls_) {
        if (isButtonKind(control->kind()) && control->accessKey() == letter &&
            control->shownOnForm() && control->enabledOnForm()) {
            moveFocus(control.get());
            if (loaded_) {
                pressButton(*control);
            }
            return true;
        }
    }
    return false;
}

namespace {

bool consumed(const KeyEvent& event) {
    return event.keyCode == KeyNone;
}
bool consumed(const KeyPressEvent& event) {
    return event.keyAscii == 0;
}

}  // namespace

// True means the run time may still act on the key. The event travels by reference, so a key that
// the form's handler rewrites reaches the control, and then the caller, in its new form. The two
// consumed overloads let one template serve both event types.
template <class Event, class Handler>
bool Form::routeKey(Event& event, Handler FormEvents::*onForm, Handler ControlEvents::*onControl) {
    // Comes first, so that a control hidden or disabled since the last key gets none; the form is
    // then asked even without key preview.
    focusMayHaveGone();
    Control* target = activeControl_;
    if (keyPreview_ || !target) {
        app_->fire(events.*onForm, event);
        if (consumed(event) || !loaded_) {
            return false;
        }
    }
    if (target) {
        if (activeControl_ != target) {
            return false;  // the form's handler moved the focus: the key is spent
        }
        app_->fire(target->events.*onControl, event);
    }
    return !consumed(event) && loaded_;
}

void Form::keyDownBody(int keyCode, int shift) {
    KeyEvent event{.keyCode = keyCode, .shift = shift};
    if (!routeKey(event, &FormEvents::keyDown, &ControlEvents::keyDown)) {
        return;
    }
    // What the run time itself does with the key.
    const bool alt = (event.shift & ShiftAlt) != 0;
    const bool ctrl = (event.shift & ShiftCtrl) != 0;
    // Read again after the handlers: if the control's own KeyDown moved the focus, the key acts on
    // the new control. Decisions below use the event, not the arguments, so a changed key code
    // counts.
    Control* focused = activeControl_;
    if (event.keyCode == KeyTab && !alt && !ctrl) {
        tab((event.shift & ShiftShift) != 0);
    } else if (alt) {
        accessKeyDown(event.keyCode);
    } else if (!ctrl && focused && isButtonKind(focused->kind()) &&
               (event.keyCode == KeySpace ||
                (event.keyCode == KeyReturn && focused->kind() != ControlKind::CheckBox &&
                 focused->kind() != ControlKind::OptionButton))) {
        pressButton(*focused);
    }
}

// After the handlers, only an unlocked text box has a use for the character. There is no caret:
// typing adds at the end and Backspace takes the last byte. A handler that turns 97 into 65 makes
// the box receive "A" instead of "a".
void Form::keyPressBody(int keyAscii) {
    KeyPressEvent event{.keyAscii = keyAscii};
    if (!routeKey(event, &FormEvents::keyPress, &ControlEvents::keyPress)) {
        return;
    }
    Control* target = activeControl_;
    if (!target || target->kind() != ControlKind::TextBox || target->locked()) {
        return;
    }
    std::string text = target->text();
    if (event.keyAscii == KeyBack) {
        if (!text.empty()) {
            text.pop_back();
        }
    } else if (event.keyAscii == KeyReturn) {
        // Enter adds a line only in a multi-line box; a single-line one keeps its text.
        if (!target->multiLine()) {
            return;
        }
        text += "\r\n";
    } else if (event.keyAscii >= 32 && event.keyAscii < 256) {
        text += static_cast<char>(event.keyAscii);
    } else {
        return;
    }
    target->setText(text);
}

void Form::keyUpBody(int keyCode, int shift) {
    KeyEvent event{.keyCode = keyCode, .shift = shift};
    // The result is not needed, because the run time has no use of its own for a released key.
    routeKey(event, &FormEvents::keyUp, &ControlEvents::keyUp);
}

void Form::keyDown(int keyCode, int shift) {
    app_->run([&] {
        if (loaded_) {
            keyDownBody(keyCode, shift);
        }
    });
}

void Form::keyPress(int keyAscii) {
    app_->run([&] {
        if (loaded_) {
            keyPressBody(keyAscii);
        }
    });
}

void Form::keyUp(int keyCode, int shift) {
    app_->run([&] {
        if (loaded_) {
            keyUpBody(keyCode, shift);
        }
    });
}

// Each stage tests loaded_ anew, since a handler of the stage before may have unloaded the form.
// The focus is looked up per stage too, so after Tab the KeyUp goes to the newly focused control.
void Form::pressKey(const KeyStroke& stroke) {
    app_->run([&] {
        if (stroke.keyCode != KeyNone && loaded_) {
            keyDownBody(stroke.keyCode, stroke.shift);
        }
        // Alt and Ctrl combinations type nothing; Tab moves the focus instead of typing.
        const bool typesNothing = (stroke.shift & (ShiftAlt | ShiftCtrl)) != 0;
        // Going through unsigned char keeps bytes above 127 positive: 0xE9 becomes 233, not -23,
        // and so stays within the range that keyPressBody accepts.
        int ascii = static_cast<unsigned char>(stroke.character);
        // The codes of these keys double as their characters, so a stroke that carries no
        // character still types.
        if (stroke.character == 0 && (stroke.keyCode == KeyReturn || stroke.keyCode == KeyEscape ||
                                      stroke.keyCode == KeyBack)) {
            ascii = stroke.keyCode;
        }
        if (stroke.character == '\t' || stroke.keyCode == KeyTab) {
            ascii = 0;
        }
        if (ascii != 0 && !typesNothing && loaded_) {
            keyPressBody(ascii);
        }
        if (stroke.keyCode != KeyNone && loaded_) {
            keyUpBody(stroke.keyCode, stroke.shift);
        }
    });
}

void Form::pressKeys(std::string_view braceNotation) {
    // The whole text is parsed before the first stroke, so faulty notation throws without having
    // pressed anything.
    const KeyParseResult parsed = parseKeys(braceNotation);
    if (!parsed.ok()) {
        throw std::invalid_argument("keys \"" + std::string(braceNotation) +
                                    "\": " + parsed.error->message);
    }
    for (const KeyStroke& stroke : parsed.strokes) {
        pressKey(stroke);
    }
}

// ---- Requests from outside ----------------------------------------------------------------

bool Form::requestClose(UnloadReason reason) {
    bool closed = false;
    app_->run([&] { closed = closeWith(reason); });
    return closed;
}

void Form::userResize(int width, int height) {
    app_->run([&] { move(left_, top_, width, height); });
}

void Form::userMove(int left, int top) {
    app_->run([&] { move(left, top); });
}

void Form::windowMessage(Control& target, int message, std::intptr_t wParam, std::intptr_t lParam) {
    // Taken before any handler runs. Hooks are matched by number, so the loop never has to touch
    // the target again.
    const std::uint32_t targetId = target.id();
    app_->run([&] {
        // Hooks on other forms count too. loadedForms returns a list of its own, so a handler that
        // loads or unloads a form does not disturb this loop.
        for (Form* form : app_->loadedForms()) {
            for (const auto& hook : form->controls_) {
                const auto& watched = hook->watchedMessages();
                if (hook->kind() == ControlKind::MessageHook && hook->hookTargetId_ == targetId &&
                    std::find(watched.begin(), watched.end(), message) != watched.end()) {
                    app_->fire(hook->events.message,
                               HookMessage{.message = message, .wParam = wParam, .lParam = lParam});
                }
            }
        }
    });
}

// Runs Paint without calling changed, so the revision stands still, unlike in refresh.
void Form::paintRequested() {
    app_->run([&] {
        if (loaded_) {
            app_->fire(events.paint);
        }
    });
}

}  // namespace forms

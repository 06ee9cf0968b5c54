/*
 * Runs the program's forms: loads them on first use, keeps their front-to-back order, delivers
 * timer ticks and posted work, and ends the program. Event scopes nest, and an unloaded form waits
 * in discarded_ until the outermost scope closes, so handlers still on the stack can go on using
 * it. Ending the program sets ended_ and throws ProgramEnded, which unwinds the nested handlers
 * until the outermost run() swallows it. Listeners are called from a copy of the list, because a
 * listener may add or remove listeners meanwhile.
 */
#include <algorithm>

#include "forms.h"
#include "names.h"

namespace forms {

App::EventScope::EventScope(App& app) : app_(app) {
    ++app_.eventDepth_;
}

App::EventScope::~EventScope() {
    // The depth is already 0 when settling starts, so a listener that begins a new event from
    // eventsSettled opens a fresh outermost scope, which settles again.
    if (--app_.eventDepth_ == 0) {
        app_.settleIfOutermost();
    }
}

App::App() {
    // Going through run() makes a late alarm harmless after the program has ended, and gives
    // ProgramEnded a place to stop when a timer handler throws it.
    clock_->setAlarmHandler([this] { run([this] { runDueTimers(); }); });
}

App::~App() {
    // The handler captures this, and a clock given to setClock() may outlive the app.
    clock_->setAlarmHandler({});
    clock_->setAlarm(std::nullopt);
}

// Keeps the address of the design, not a copy, so the design must live as long as forms can be
// made from it. Defining a name again replaces the earlier kind.
void App::define(const FormDesign& design, FormBinder binder) {
    kinds_[nameKey(design.name)] = Kind{.design = &design, .binder = std::move(binder)};
}

bool App::isDefined(std::string_view name) const {
    return kinds_.count(nameKey(name)) != 0;
}

Form& App::form(std::string_view name) {
    if (ended_) {
        throw ProgramEnded();
    }
    const std::string key = nameKey(name);
    if (auto loaded = forms_.find(key); loaded != forms_.end()) {
        return *loaded->second;
    }
    const auto kind = kinds_.find(key);
    if (kind == kinds_.end()) {
        throw NoSuchName("the program has no form " + std::string(name));
    }
    // Keeps discarded_ from being cleared, so the form survives a Load handler that unloads it.
    EventScope scope(*this);
    auto created = std::make_unique<Form>(*this, *kind->second.design, nextId());
    Form& form = *created;
    form.build();
    // Registered before the binder, the listeners and Load run: code there that asks for this form
    // by name must get this object, not start loading a second one.
    forms_[key] = std::move(created);
    loadOrder_.push_back(key);
    ++revision_;
    if (kind->second.binder) {
        kind->second.binder(form);
    }
    for (AppListener* listener : std::vector(listeners_)) {
        listener->formLoaded(form);
    }
    armClock();
    fire(form.events.load);
    return form;
}

Control& App::control(std::string_view formName, std::string_view controlName, int index) {
    return form(formName).control(controlName, index);
}

bool App::isLoaded(std::string_view name) const {
    return loadedForm(name) != nullptr;
}

Form* App::loadedForm(std::string_view name) const {
    const auto found = forms_.find(nameKey(name));
    return found == forms_.end() ? nullptr : found->second.get();
}

// Gives a snapshot in load order. Callers that run handlers while walking it need an open
// EventScope, which keeps the memory of a form unloaded on the way.
std::vector<Form*> App::loadedForms() const {
    std::vector<Form*> loaded;
    for (const std::string& key : loadOrder_) {
        if (Form* form = loadedForm(key)) {
            loaded.push_back(form);
        }
    }
    return loaded;
}

Form* App::formById(std::uint32_t id) const {
    for (const auto& [key, form] : forms_) {
        if (form->id() == id) {
            return form.get();
        }
    }
    return nullptr;
}

Form& App::show(std::string_view name) {
    Form& shown = form(name);
    shown.show();
    return shown;
}

// Uses loadedForm() rather than form(), so that hiding a form does not load it first.
void App::hide(std::string_view name) {
    if (Form* loaded = loadedForm(name)) {
        loaded->hide();
    }
}

// A form that is not loaded counts as already unloaded, hence true.
bool App::unload(std::string_view name) {
    Form* loaded = loadedForm(name);
    return loaded ? loaded->unload() : true;
}

void App::activate(Form& form) {
    if (!form.isLoaded() || !form.visible()) {
        return;
    }
    EventScope scope(*this);
    // zOrder_ runs from front to back and is put right before setActive() runs any handler, so a
    // handler that hides this form again finds the order up to date.
    zOrder_.erase(std::remove(zOrder_.begin(), zOrder_.end(), &form), zOrder_.end());
    zOrder_.insert(zOrder_.begin(), &form);
    setActive(&form);
}

void App::formShown(Form& form) {
    activate(form);
}

void App::formHidden(Form& form) {
    // With the form gone from the order, the front entry is the one that was next below it; that
    // form takes over if the hidden one was active.
    zOrder_.erase(std::remove(zOrder_.begin(), zOrder_.end(), &form), zOrder_.end());
    if (activeForm_ == &form) {
        setActive(zOrder_.empty() ? nullptr : zOrder_.front());
    }
}

// Runs the events of a switch in order: LostFocus and Deactivate on the old form, then Activate
// and GotFocus on the new one. Any of these handlers may activate or unload a form. A nested
// switch has then run its own events, so this call checks activeForm_ again after each stage and
// stops if it has moved on.
void App::setActive(Form* form) {
    if (form == activeForm_) {
        return;
    }
    Form* previous = activeForm_;
    activeForm_ = form;
    ++revision_;
    for (AppListener* listener : std::vector(listeners_)) {
        listener->activeFormChanged(form);
    }
    if (previous && previous->isLoaded()) {
        if (Control* focused = previous->activeControl()) {
            fire(focused->events.lostFocus);
        }
        fire(previous->events.deactivate);
    }
    if (!form || activeForm_ != form || !form->isLoaded()) {
        return;
    }
    form->activating_ = true;
    try {
        fire(form->events.activate);
    } catch (...) {
        // The flag is cleared on both ways out, because Activate may end in an exception such as
        // ProgramEnded, which has to travel on.
        form->activating_ = false;
        throw;
    }
    form->activating_ = false;
    if (activeForm_ != form || !form->isLoaded()) {
        return;
    }
    // The Activate handler may have hidden or disabled the control that was about to get the
    // focus.
    form->focusMayHaveGone();
    if (Control* focused = form->activeControl()) {
        fire(focused->events.gotFocus);
    } else {
        const std::vector<Control*> focusable = form->tabOrderFocusable();
        if (!focusable.empty()) {
            form->moveFocus(focusable.front());
        }
    }
}

void App::setScreenSizePixels(int width, int height) {
    screenWidthPixels_ = width;
    screenHeightPixels_ = height;
    ++revision_;
}

void App::setScreenMousePointer(MousePointer value) {
    screenMousePointer_ = value;
    ++revision_;
    for (Form* form : loadedForms()) {
        for (AppListener* listener : std::vector(listeners_)) {
            listener->formChanged(*form);
        }
    }
}

// The first pointer that is not Default wins, in the order screen, control, form. That is why
// setScreenMousePointer() reports a change for each loaded form.
MousePointer App::effectiveMousePointer(const Form& form, const Control* control) const {
    if (screenMousePointer_ != MousePointer::Default) {
        return screenMousePointer_;
    }
    if (control && control->mousePointer() != MousePointer::Default) {
        return control->mousePointer();
    }
    return form.mousePointer();
}

int App::msgBox(std::string_view text, int style, std::string_view title) {
    EventScope scope(*this);
    MessageBoxRequest request{.text = std::string(text),
                              .style = style,
                              .title = std::string(title.empty() ? title_ : title)};
    for (AppListener* listener : std::vector(listeners_)) {
        listener->waitingForInput();
    }
    const int answer = dialogs_->messageBox(request);
    // An outermost call has no handler beneath it to unwind, so it returns the answer even after
    // the program ended.
    if (ended_ && !scope.outermost()) {
        throw ProgramEnded();  // the program ended while the box was open (App::interject)
    }
    return answer;
}

void App::doEvents() {
    if (ended_) {
        return;
    }
    EventScope scope(*this);
    if (eventPump_) {
        eventPump_();
    }
    std::vector<std::function<void()>> pending;
    // Work that posts more work adds to the emptied posted_ and so waits for another call, instead
    // of keeping this loop going.
    pending.swap(posted_);
    for (const auto& work : pending) {
        // endNow() clears posted_ but cannot reach this local list, hence the check before each
        // piece.
        if (ended_) {
            break;
        }
        work();
    }
    runDueTimers();
    if (ended_ && !scope.outermost()) {
        throw ProgramEnded();  // the handler that let events run ends with the program
    }
}

void App::post(std::function<void()> work) {
    posted_.push_back(std::move(work));
}

// Does nothing once the program has ended. Nested calls let ProgramEnded through so that each
// handler below is unwound; the outermost one absorbs it. Other exceptions pass at any depth.
void App::run(const std::function<void()>& work) {
    if (ended_) {
        return;
    }
    EventScope scope(*this);
    try {
        work();
    } catch (const ProgramEnded&) {
        if (!scope.outermost()) {
            throw;
        }
    }
}

// For work that runs while something like a message box is open, which ProgramEnded must not tear
// through. The exception stops here, and msgBox() or doEvents() throws it anew on seeing ended_.
void App::interject(const std::function<void()>& work) {
    try {
        run(work);
    } catch (const ProgramEnded&) {
        // Ended beneath a running handler: that one unwinds once it gets control back.
    }
}

// Ends the program without asking the forms: neither QueryUnload nor Unload runs. A second call
// changes nothing but still throws, so control does not return to the caller.
void App::endNow() {
    if (!ended_) {
        // Set first, so that listeners calling back in during the teardown find form() throwing
        // and run() idle.
        ended_ = true;
        clock_->setAlarm(std::nullopt);
        posted_.clear();
        zOrder_.clear();
        activeForm_ = nullptr;
        for (Form* form : loadedForms()) {
            form->loaded_ = false;
            form->visible_ = false;
            for (AppListener* listener : std::vector(listeners_)) {
                listener->formUnloaded(*form);
            }
        }
        // The forms are moved rather than destroyed, as their handlers may be on the stack. The
        // moves leave empty pointers behind, so the map is cleared before listeners are called
        // again.
        for (auto& [key, form] : forms_) {
            discarded_.push_back(std::move(form));
        }
        forms_.clear();
        loadOrder_.clear();
        ++revision_;
        for (AppListener* listener : std::vector(listeners_)) {
            listener->programEnded();
        }
    }
    throw ProgramEnded();
}

// Works in two passes. QueryUnload goes to the forms first, and one cancel there stops everything
// before this call has unloaded any. In the second pass a cancelled Unload keeps just that form
// and the others still go. A form that a handler loads during the second pass also makes the
// result false, since forms_ is then not empty. After the program has ended the result is true.
bool App::endSession() {
    bool closedAll = true;
    run([&] {
        for (Form* form : loadedForms()) {
            QueryUnloadEvent query{.cancel = false, .reason = UnloadReason::WindowsShutdown};
            fire(form->events.queryUnload, query);
            if (query.cancel) {
                closedAll = false;
                return;
            }
        }
        for (Form* form : loadedForms()) {
            UnloadEvent unloading;
            fire(form->events.unload, unloading);
            if (unloading.cancel) {
                closedAll = false;
                continue;
            }
            // The form's Unload handler may have got rid of it already.
            if (form->isLoaded()) {
                discard(*form);
            }
        }
    });
    return closedAll && forms_.empty();
}

// Detaches the old clock before switching, or it would go on calling this app. The two clocks need
// not agree on the time, so each interval starts afresh: 500 ms on a clock that reads 2000 is due
// at 2500. The new clock is kept by address.
void App::setClock(Clock& clock) {
    clock_->setAlarmHandler({});
    clock_->setAlarm(std::nullopt);
    clock_ = &clock;
    clock_->setAlarmHandler([this] { run([this] { runDueTimers(); }); });
    for (Form* form : loadedForms()) {
        for (const auto& control : form->controls()) {
            control->nextTick_ = clock_->now() + control->interval();
        }
    }
    armClock();
}

void App::addListener(AppListener& listener) {
    listeners_.push_back(&listener);
}

void App::removeListener(AppListener& listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener),
                     listeners_.end());
}

void App::changed(Form& form) {
    ++revision_;
    for (AppListener* listener : std::vector(listeners_)) {
        listener->formChanged(form);
    }
}

// May be asked twice for one form. The pointer comparison makes the second call harmless even when
// a new form of the same name has been loaded since.
void App::discard(Form& form) {
    const std::string key = nameKey(form.name());
    const auto found = forms_.find(key);
    if (found == forms_.end() || found->second.get() != &form) {
        return;
    }
    // The form leaves the registry before anything else runs: the next form's Activate may
    // unload forms again, and must find this one gone.
    const bool wasActive = activeForm_ == &form;
    if (wasActive) {
        activeForm_ = nullptr;  // the form is gone, so it hears no Deactivate
    }
    form.visible_ = false;
    zOrder_.erase(std::remove(zOrder_.begin(), zOrder_.end(), &form), zOrder_.end());
    form.loaded_ = false;
    // Moved out before the erase, which would otherwise destroy a form whose handler may be
    // running.
    discarded_.push_back(std::move(found->second));
    forms_.erase(found);
    loadOrder_.erase(std::remove(loadOrder_.begin(), loadOrder_.end(), key), loadOrder_.end());
    ++revision_;
    for (AppListener* listener : std::vector(listeners_)) {
        listener->formUnloaded(form);
    }
    armClock();
    if (wasActive && !ended_) {
        setActive(zOrder_.empty() ? nullptr : zOrder_.front());
    }
}

// Sets the alarm to the earliest tick among the timers able to run, or to none: ticks due at 300
// and 120 give 120. A timer inside its own handler is left out, because runDueTimers() would pass
// it over and an alarm already due could ring again and again.
void App::armClock() {
    if (ended_) {
        return;
    }
    std::optional<std::int64_t> next;
    for (const auto& [key, form] : forms_) {
        for (const auto& control : form->controls()) {
            if (control->kind() == ControlKind::Timer && control->enabled() &&
                control->interval() > 0 && !control->ticking_) {
                next = next ? std::min(*next, control->nextTick_) : control->nextTick_;
            }
        }
    }
    clock_->setAlarm(next);
}

void App::runDueTimers() {
    // Each timer ticks at most once per call, so a tick that lets time pass cannot starve the
    // rest of the program; the clock's alarm brings the next round.
    std::vector<std::uint32_t> ticked;
    // The search starts over after each tick, since a handler may load forms, unload them or
    // change intervals. The longest overdue timer goes first.
    for (;;) {
        if (ended_) {
            return;
        }
        const std::int64_t now = clock_->now();
        Control* due = nullptr;
        for (Form* form : loadedForms()) {
            for (const auto& control : form->controls()) {
                if (control->kind() == ControlKind::Timer && control->enabled() &&
                    control->interval() > 0 && !control->ticking_ && control->nextTick_ <= now &&
                    std::find(ticked.begin(), ticked.end(), control->id()) == ticked.end() &&
                    (!due || control->nextTick_ < due->nextTick_)) {
                    due = control.get();
                }
            }
        }
        if (!due) {
            break;
        }
        // Counts from now, not from the missed time, so late ticks do not pile up: due at 100 with
        // interval 100 and seen at 350, it ticks once and is next due at 450. Set before the
        // handler, whose own change of interval then stands.
        due->nextTick_ = now + due->interval();
        EventScope scope(*this);  // keeps the timer's form alive until the tick is over
        ticked.push_back(due->id());
        // Stops a nested runDueTimers(), reached when the handler calls doEvents(), from entering
        // the same handler again. TickDone clears the flag even on an exception, and before the
        // scope declared above it can free the control.
        due->ticking_ = true;
        struct TickDone {
            Control& timer;
            ~TickDone() { timer.ticking_ = false; }
        } done{*due};
        fire(due->events.timer);
    }
    // Needed after the ticks, because an alarm set during a handler left that handler's timer out.
    armClock();
}

void App::settleIfOutermost() {
    // No event scope is open now, so the unloaded forms can be destroyed.
    discarded_.clear();
    for (AppListener* listener : std::vector(listeners_)) {
        listener->eventsSettled();
    }
}

}  // namespace forms

// The program's forms as windows of the window table, kept in step both ways: the forms' state
// goes into the table as it changes, and what other programs do to those windows (show, hide,
// minimise, front, send keys) reaches the forms.
#include "form_windows.h"
#include "forms.h"

namespace desktop {

// Both directions of the bridge meet here: form events arrive through forms::AppListener and go
// out as table calls, while the table's notices arrive through WindowOwner and go out as form
// calls. The two handle maps are inverses of each other, so each place that adds or drops a window
// changes both, and drops its entry in pushed as well.
struct FormWindows::State final : forms::AppListener, WindowOwner {
    forms::App& app;
    WindowTable& windows;
    ProcessId process = 0;
    std::map<std::uint32_t, Handle> windowOfForm;  // by form id
    std::map<Handle, std::uint32_t> formOfWindow;
    // A count rather than a flag, so guards can nest: when an inner one ends, the outer one still
    // holds. While it is above zero, activeFormChanged and windowChanged return at once, which
    // stops a change from echoing back to the side it came from.
    int applying = 0;  // while the bridge itself changes the table or the forms
    // What each window holds in the table as far as this program knows: a form change that
    // leaves all of it as it was (most changes are to controls) makes no table call, which
    // counts on a table shared between processes. Forgotten when another program acts on it.
    struct Pushed {
        std::string caption;
        bool topmost = false;
        bool visible = false;
        bool minimised = false;
        bool operator==(const Pushed&) const = default;
    };
    std::map<Handle, Pushed> pushed;

    static Pushed stateOf(const forms::Form& form) {
        return Pushed{.caption = form.caption(),
                      .topmost = form.topmost(),
                      .visible = form.visible(),
                      .minimised = form.windowState() == forms::WindowState::Minimised};
    }

    // Raises the count for the life of a scope, so an early return or an exception cannot leave it
    // raised.
    struct Applying {
        explicit Applying(State& s) : state(s) { ++state.applying; }
        ~Applying() { --state.applying; }
        State& state;
    };

    State(forms::App& a, WindowTable& w) : app(a), windows(w) {}

    // Gives 0 for a form without a window, which callers take as "nothing to do" or, in add, as
    // "create one".
    Handle windowOf(const forms::Form& form) const {
        auto found = windowOfForm.find(form.id());
        return found == windowOfForm.end() ? 0 : found->second;
    }

    // Null in two cases: the window is not one of ours, or it is but the application no longer has
    // a form with that id.
    forms::Form* formOf(Handle window) const {
        auto found = formOfWindow.find(window);
        return found == formOfWindow.end() ? nullptr : app.formById(found->second);
    }

    // Runs on loading and again on each sync for every loaded form, so a form that already has a
    // window must be left alone. Nothing is entered in pushed here; the first push therefore
    // compares the new window with the form field by field.
    void add(forms::Form& form) {
        if (windowOf(form) != 0) {
            return;
        }
        Applying guard(*this);
        Handle window = windows.createWindow(
            process, WindowSpec{.className = std::string(tutorialWindowClass),
                                .title = form.caption(),
                                .parent = 0,
                                .owner = 0,
                                .visible = form.visible(),
                                .minimised = form.windowState() == forms::WindowState::Minimised,
                                .topmost = form.topmost()});
        if (window != 0) {  // else the next sync tries again
            windowOfForm[form.id()] = window;
            formOfWindow[window] = form.id();
        }
    }

    void remove(forms::Form& form) {
        Handle window = windowOf(form);
        if (window == 0) {
            return;
        }
        Applying guard(*this);
        // The maps forget the window before it is destroyed, so a lookup made during the
        // destruction finds no form for it.
        windowOfForm.erase(form.id());
        formOfWindow.erase(window);
        pushed.erase(window);
        windows.destroyWindow(window);
    }

    void push(forms::Form& form) {
        Handle window = windowOf(form);
        if (window == 0) {
            return;
        }
        // The snapshot is compared as a whole with the last one pushed. If they are equal the
        // method ends without a single table call; if there is no earlier one, the table itself is
        // asked below.
        Pushed now = stateOf(form);
        auto known = pushed.find(window);
        if (known != pushed.end() && known->second == now) {
            return;
        }
        Applying guard(*this);
        // Each value is read before it is written, because after a change by another program the
        // table may already hold what the form has.
        if (windows.getWindowText(window) != form.caption()) {
            windows.setWindowText(window, form.caption());
        }
        if (windows.isTopmost(window) != form.topmost()) {
            windows.setTopmost(window, form.topmost());
        }
        bool shown = windows.isWindowVisible(window);
        bool iconic = windows.isIconic(window);
        bool minimised = form.windowState() == forms::WindowState::Minimised;
        // A hidden form only needs a hidden window; its minimised state is not sent while it stays
        // hidden. Once visible, a window that is not shown is reason enough for a call, so a form
        // shown minimised goes straight to ShowMinNoActive. Both show commands leave the
        // foreground alone, which is the business of activeFormChanged.
        if (!form.visible()) {
            if (shown) {
                windows.showWindow(window, ShowCommand::Hide);
            }
        } else if (!shown || iconic != minimised) {
            windows.showWindow(
                window, minimised ? ShowCommand::ShowMinNoActive : ShowCommand::ShowNoActivate);
        }
        pushed[window] = std::move(now);
    }

    // Works in two passes: loaded forms get a window and their current state, then windows whose
    // form is gone or unloaded are destroyed. This catches up with changes for which no event was
    // received.
    void sync() {
        for (forms::Form* form : app.loadedForms()) {
            add(*form);
            push(*form);
        }
        // The ids are collected first because erasing from windowOfForm inside the loop over it
        // would invalidate the loop's iterator.
        std::vector<std::uint32_t> gone;
        for (const auto& [id, window] : windowOfForm) {
            forms::Form* form = app.formById(id);
            if (form == nullptr || !form->isLoaded()) {
                gone.push_back(id);
            }
        }
        for (std::uint32_t id : gone) {
            Applying guard(*this);
            Handle window = windowOfForm[id];
            windowOfForm.erase(id);
            formOfWindow.erase(window);
            pushed.erase(window);
            windows.destroyWindow(window);
        }
    }

    // forms::AppListener
    void formLoaded(forms::Form& form) override { add(form); }
    void formUnloaded(forms::Form& form) override { remove(form); }
    void formChanged(forms::Form& form) override { push(form); }
    void activeFormChanged(forms::Form* active) override {
        // With the count raised, the activation comes from the bridge's own work, for example from
        // windowChanged after another program fronted the window, so the table needs no call.
        if (active == nullptr || applying > 0) {
            return;
        }
        Handle window = windowOf(*active);
        if (window != 0 && windows.getForegroundWindow() != window) {
            // The form's state goes first, so that a form just shown has a visible window before
            // that window is brought to the front.
            push(*active);
            Applying guard(*this);
            windows.setForegroundWindow(window);
        }
    }
    void programEnded() override {
        Applying guard(*this);
        // The maps are cleared after the loop, not during it, since the loop walks windowOfForm.
        for (const auto& [id, window] : windowOfForm) {
            windows.destroyWindow(window);
        }
        windowOfForm.clear();
        formOfWindow.clear();
        pushed.clear();
    }

    // WindowOwner: what the forms did while the table gave no answers is brought in now.
    void tableResumed() override {
        // With the old snapshots kept, push would find nothing changed and return without looking
        // at the table.
        pushed.clear();
        sync();
    }

    // WindowOwner: another program acted on one of the forms' windows.
    void windowChanged(Handle window) override {
        // The table calls made by the bridge itself end here instead of being applied to the forms
        // a second time.
        if (applying > 0) {
            return;
        }
        // The snapshot no longer describes the window, so the next push has to compare with the
        // table.
        pushed.erase(window);
        forms::Form* form = formOf(window);
        if (form == nullptr) {
            return;
        }
        Applying guard(*this);
        app.run([&] {
            bool minimised = windows.isIconic(window);
            // Only a difference in being minimised is carried over. A form that is not minimised
            // keeps its state when its window is not iconic either.
            if ((form->windowState() == forms::WindowState::Minimised) != minimised) {
                form->setWindowState(minimised ? forms::WindowState::Minimised
                                               : forms::WindowState::Normal);
            }
            if (!windows.isWindowVisible(window)) {
                form->hide();
            } else if (!form->visible()) {
                form->show();
            }
            // The form must still be loaded after the steps above, and one that is already active
            // is not activated again, so repeated notices do not repeat its activate event.
            if (form->isLoaded() && windows.getForegroundWindow() == window &&
                app.activeForm() != form) {
                app.activate(*form);
            }
        });
    }
    void receiveKeys(Handle target, std::span<const forms::KeyStroke> keys) override {
        for (const forms::KeyStroke& key : keys) {
            // Looked up again for each key, because handling one key may unload the form or end
            // the program; the remaining keys are then dropped.
            forms::Form* form = formOf(target);
            if (form == nullptr || app.ended()) {
                return;
            }
            // The dialogs get the first chance at a key, and one they take does not reach the
            // form.
            if (app.dialogs().takeKey(key)) {
                continue;
            }
            form->pressKey(key);
        }
    }
};

FormWindows::FormWindows(forms::App& app, WindowTable& windows, std::string_view programName)
    : state_(std::make_unique<State>(app, windows)) {
    // Attaching comes first because createWindow needs the process id. The sync at the end then
    // makes windows for forms that were loaded before the bridge existed.
    state_->process = windows.attachProcess(programName, state_.get());
    app.addListener(*state_);
    state_->sync();
}

FormWindows::~FormWindows() {
    // The listener goes first, so no form event reaches the state once its process is detached.
    state_->app.removeListener(*state_);
    state_->windows.detachProcess(state_->process);
}

ProcessId FormWindows::process() const {
    return state_->process;
}

Handle FormWindows::windowOf(std::string_view formName) const {
    forms::Form* form = state_->app.loadedForm(formName);
    return form == nullptr ? 0 : state_->windowOf(*form);
}

std::string FormWindows::formOf(Handle window) const {
    forms::Form* form = state_->formOf(window);
    return form == nullptr ? std::string() : form->name();
}

void FormWindows::sync() {
    state_->sync();
}

}  // namespace desktop

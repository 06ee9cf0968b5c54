// The view: one window per loaded form, synced after every event of the run time, and the Qt
// services plugged into the app.
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QSessionManager>
#include <QSocketNotifier>

#include <map>
#include <memory>

#include "termination_signals.h"
#include "view_parts.h"

namespace qtview {
namespace {

// The termination signals caught before a view took them over.
std::unique_ptr<detail::TerminationSignals>& earlySignals() {
    // A static inside the function is built on the first call, so early code can use it in any
    // order. It is null until signals are caught early, and null again once a view has moved the
    // object out.
    static std::unique_ptr<detail::TerminationSignals> caught;
    return caught;
}

}  // namespace

void catchTerminationSignalsEarly() {
    // make_unique builds the new object before the assignment drops the old one, so without this
    // check a repeated call would have two sets of handlers alive at once.
    if (!earlySignals()) {
        earlySignals() = std::make_unique<detail::TerminationSignals>();
    }
}

// The run time reports to this listener, and each report ends in a sync of the windows, the
// dropping of one, or the end of the Qt loop.
struct View::Impl final : forms::AppListener {
    // The callbacks given to the dialogs and the clock use members declared further down, such as
    // windows and syncing, so they may run only once construction is over.
    Impl(forms::App& app, ViewOptions options)
        : app(app),
          dialogs([this] { syncAll(); }),
          clock([this] { syncAll(); }),
          printer(std::move(options.printTo)) {}

    void formUnloaded(forms::Form& form) override { dropWindow(form.id()); }

    // Syncing comes first, so the last changes show before the loop is told to stop. Without a
    // running loop exit() would do nothing; View::exec makes the same test before it starts one.
    void eventsSettled() override {
        syncAll();
        if (running && (app.ended() || app.loadedForms().empty())) {
            QCoreApplication::exit(0);
        }
    }

    void programEnded() override {
        // The end may come from outside while a box is open (a signal): the box goes unanswered.
        dialogs.closeAll();
        // dropWindow erases from the map, which would invalidate the iterator of a plain loop, so
        // the first entry is taken afresh until none is left.
        while (!windows.empty()) {
            dropWindow(windows.begin()->first);
        }
        if (running) {
            QCoreApplication::exit(0);
        }
    }

    // A form that never got a window is passed over. Otherwise the window forgets its form at once
    // but is deleted later, because the unload may come from one of that window's own events, such
    // as its close.
    void dropWindow(std::uint32_t formId) {
        const auto found = windows.find(formId);
        if (found == windows.end()) {
            return;
        }
        found->second->detach();
        found->second->deleteLater();
        windows.erase(found);
    }

    // The subscript adds a null entry for an unknown form. It must be filled or erased before
    // returning, as the other methods use the stored pointers without testing them.
    detail::FormWindow* windowOf(forms::Form& form, bool create) {
        detail::FormWindow*& window = windows[form.id()];
        if (window == nullptr) {
            if (!create) {
                windows.erase(form.id());
                return nullptr;
            }
            window = new detail::FormWindow(app, form);
            window->sync();
        }
        return window;
    }

    // Syncing a window can raise Qt events that settle in the model and lead back here; the flag
    // turns such a nested call into a no-op. A window is first made when its form is visible, but
    // an existing one is synced after its form is hidden too.
    void syncAll() {
        if (syncing) {
            return;
        }
        syncing = true;
        for (forms::Form* form : app.loadedForms()) {
            detail::FormWindow* window = windowOf(*form, form->visible());
            if (window != nullptr && window->syncedRevision() != form->revision()) {
                window->sync();
            }
        }
        // Activation follows the loop because a form shown just now gets its window there, and
        // only a visible window can be raised.
        syncActivation();
        syncScreenPointer();
        syncing = false;
    }

    // Acts only when the active form changed since the last call; otherwise each sync would raise
    // the window again and pull the focus back to it.
    void syncActivation() {
        forms::Form* active = app.activeForm();
        const std::uint32_t id = active != nullptr ? active->id() : 0;
        if (id == activeId) {
            return;
        }
        // The focused control of the form that was active draws its focus no longer.
        if (const auto previous = windows.find(activeId); previous != windows.end()) {
            previous->second->sync();
        }
        activeId = id;
        const auto found = windows.find(id);
        if (found != windows.end() && found->second->isVisible()) {
            found->second->sync();
            found->second->raise();
            found->second->activateWindow();
            found->second->setFocus(Qt::ActiveWindowFocusReason);
        }
    }

    // Qt keeps override cursors on a stack, so one is pushed when the hourglass begins and one
    // popped when it ends. The flag keeps the two calls paired, however often this runs.
    void syncScreenPointer() {
        const bool hourglass = app.screenMousePointer() == forms::MousePointer::Hourglass;
        if (hourglass && !overrideCursor) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        } else if (!hourglass && overrideCursor) {
            QGuiApplication::restoreOverrideCursor();
        }
        overrideCursor = hourglass;
    }

    // A request to end from outside: a signal, or the session's end.
    void endRequested(bool mayAsk, bool& refused) {
        // On this early return `refused` stays as the caller set it, so callers start it at false:
        // a program that has already ended holds nothing up.
        if (!endRequest || app.ended()) {
            return;
        }
        // The callback returns true when the program may end, hence the negation.
        app.interject([&] { refused = !endRequest(mayAsk); });
    }

    forms::App& app;
    QtDialogs dialogs;
    QtClock clock;
    QtPrinter printer;
    QtFontCatalog fonts;
    // The map owns the windows: dropWindow or the view's destructor deletes them.
    std::map<std::uint32_t, detail::FormWindow*> windows;  // by form id
    std::uint32_t activeId = 0;
    // True only while View::exec is inside the Qt loop.
    bool running = false;
    bool syncing = false;
    bool overrideCursor = false;
    QMetaObject::Connection sessionEnd;
    std::vector<std::unique_ptr<QSocketNotifier>> watched;
    std::function<bool(bool)> endRequest;
    std::unique_ptr<detail::TerminationSignals> terminationSignals;
    // Declared after the signals so that it is destroyed before the descriptor it watches.
    std::unique_ptr<QSocketNotifier> signalNotifier;
};

View::View(forms::App& app, ViewOptions options)
    : impl_(std::make_unique<Impl>(app, std::move(options))) {
    // The app is handed objects that live inside impl_, so it must outlive the view, whose
    // destructor swaps them out again.
    app.setDialogs(impl_->dialogs);
    app.setClock(impl_->clock);
    app.setPrinter(impl_->printer);
    app.setFontCatalog(impl_->fonts);
    // Windows are synced before events are processed, so that code which pumps events while it
    // works shows its changes so far.
    app.setEventPump([this] {
        impl_->syncAll();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    });
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        app.setScreenSizePixels(screen->geometry().width(), screen->geometry().height());
    }
    app.addListener(*impl_);
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // The connection names no receiver object, so Qt would not cut it when the view goes. The
        // handle is kept for the destructor to do that.
        impl_->sessionEnd =
            QObject::connect(gui, &QGuiApplication::commitDataRequest,
                             [this](QSessionManager& manager) { endSession(manager); });
    }
    impl_->syncAll();
}

// Without an end callback the app itself decides; with one, the callback does. Either way a
// refusal cancels the session's end.
void View::endSession(QSessionManager& manager) {
    if (!impl_->endRequest) {
        if (!impl_->app.endSession()) {
            manager.cancel();
        }
        return;
    }
    const bool mayAsk = manager.allowsInteraction();
    bool refused = false;
    impl_->endRequested(mayAsk, refused);
    // Permission to interact has to be given back before the session manager can go on, so this
    // happens whatever the answer was.
    if (mayAsk) {
        manager.release();
    }
    if (refused) {
        manager.cancel();
    }
}

// A later call only replaces the callback; the handlers and the notifier from the first call stay
// in place.
void View::onEndRequest(std::function<bool(bool mayAsk)> end) {
    impl_->endRequest = std::move(end);
    if (impl_->terminationSignals) {
        return;
    }
    // A signal caught early waits in its pipe and is taken from the loop like any later one.
    impl_->terminationSignals =
        earlySignals() ? std::move(earlySignals()) : std::make_unique<detail::TerminationSignals>();
    // With no descriptor to watch, the callback still serves the session's end.
    if (impl_->terminationSignals->descriptor() < 0) {
        return;
    }
    impl_->signalNotifier = std::make_unique<QSocketNotifier>(
        impl_->terminationSignals->descriptor(), QSocketNotifier::Read);
    QObject::connect(impl_->signalNotifier.get(), &QSocketNotifier::activated, [this] {
        // take() empties the pipe, without which the notifier would fire again on the next turn of
        // the loop. Several signals waiting together make one request, which may not ask the user,
        // and its refusal is ignored.
        if (impl_->terminationSignals->take()) {
            bool refused = false;
            impl_->endRequested(false, refused);
        }
    });
}

// The notifier goes before the descriptor it watches. The listener, pump and services are taken
// back while impl_ still exists, and each window is detached before it is deleted, directly this
// time, as no loop need run afterwards to carry out a deleteLater.
View::~View() {
    forms::App& app = impl_->app;
    impl_->signalNotifier.reset();
    impl_->terminationSignals.reset();
    QObject::disconnect(impl_->sessionEnd);
    app.removeListener(*impl_);
    app.setEventPump({});
    app.setDialogs(app.testDialogs());
    app.setClock(app.testClock());
    app.setPrinter(app.testPrinter());
    app.setFontCatalog(app.testFontCatalog());
    for (auto& [id, window] : impl_->windows) {
        window->detach();
        delete window;
    }
    if (impl_->overrideCursor) {
        QGuiApplication::restoreOverrideCursor();
    }
}

int View::exec() {
    impl_->syncAll();
    // An exit() sent before the loop runs is lost, so a program that is already over must return
    // here or the loop would wait for an end that has been and gone.
    if (impl_->app.ended() || impl_->app.loadedForms().empty()) {
        return 0;
    }
    impl_->running = true;
    const int result = QCoreApplication::exec();
    impl_->running = false;
    return result;
}

void View::sync() {
    impl_->syncAll();
}

// The notifier lives as long as the view, so the descriptor must stay open that long. `ready` has
// to read what has arrived, or it is called again on each turn of the loop.
void View::watch(int descriptor, std::function<void()> ready) {
    auto notifier = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated,
                     [ready = std::move(ready)] { ready(); });
    impl_->watched.push_back(std::move(notifier));
}

QWidget* View::window(std::string_view formName) {
    forms::Form* form = impl_->app.loadedForm(formName);
    if (form == nullptr) {
        return nullptr;
    }
    // Unlike syncAll, this makes a window even for a form that is not visible. The view keeps
    // ownership, and the pointer goes stale when the form is unloaded.
    detail::FormWindow* window = impl_->windowOf(*form, true);
    if (window->syncedRevision() != form->revision()) {
        window->sync();
    }
    return window;
}

bool View::saveSnapshot(std::string_view formName, const std::filesystem::path& file) {
    QWidget* shown = window(formName);
    // A name without a loaded form gives false before any snapshot is tried.
    return shown != nullptr && savePng(snapshot(*shown), file);
}

struct Application::Impl {
    // QApplication keeps the reference to argc and the argv pointer, so both must outlive this
    // object.
    Impl(int& argc, char** argv) : app(argc, argv) {
        // The program ends when its forms say so (View::exec), not when a message box shown
        // before any form closes as the last window.
        QApplication::setQuitOnLastWindowClosed(false);
    }
    QApplication app;
};

Application::Application(int& argc, char** argv) : impl_(std::make_unique<Impl>(argc, argv)) {}
Application::~Application() = default;

}  // namespace qtview

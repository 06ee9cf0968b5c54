// What the start-up window and the two menus share, and their definition.
#include "shell_windows.h"

#include <memory>

#include "messages.h"

namespace tutorial {
namespace shell_windows {
namespace {

inline constexpr MessageDefinition DeleteMarkersQuestion = {
    .parts = {{{.text = 741}}}, .style = forms::style::yesNo + forms::style::question};

void SetHint(Tutorial& t, std::string_view formName, std::string_view hintLine, int text) {
    // The handler may run after an event unloaded the window: never load it again for a hint.
    if (forms::Form* form = t.app.loadedForm(formName)) {
        form->control(hintLine).setCaption(Text(t, text));
    }
}

}  // namespace

void BindHints(Tutorial& t, forms::Form& form, std::string_view hintLine,
               std::span<const Hint> hints) {
    // Handlers capture the window's name, not the form, because they can outlive this load of it;
    // SetHint then looks the name up at each event.
    const std::string formName = form.name();
    for (const Hint& hint : hints) {
        // The text number is copied, so `hints` may go away after this call, but `hintLine` is
        // kept as a view: its characters must live as long as the handlers.
        auto show = [&t, formName, hintLine, text = hint.text] {
            SetHint(t, formName, hintLine, text);
        };
        // A surface hint is bound to the pointer only, whatever its `on` says.
        if (hint.control.empty()) {
            form.events.mouseMove = [show](const forms::MouseEvent&) { show(); };
            continue;
        }
        forms::Control& control = form[hint.control];
        control.events.mouseMove = [show](const forms::MouseEvent&) { show(); };
        if (hint.on == HintOn::PointerAndFocus) {
            control.events.gotFocus = show;
        }
    }
}

// The two handlers share one flag: deactivate notes whether the help window took over, and the
// next activate uses up that note instead of running `step`. Going to help and back runs nothing;
// going to another window and back runs `step` once, as does the first activation.
void BindActivation(forms::Form& form, std::function<void()> step) {
    // Fresh for each load of the window, as the window's own state is.
    auto leftForHelp = std::make_shared<bool>(false);
    forms::App& app = form.app();
    form.events.deactivate = [&app, leftForHelp] {
        // This relies on activeForm already naming the window that takes over when deactivate
        // runs.
        const forms::Form* now = app.activeForm();
        *leftForHelp = now != nullptr && now->name() == desktop::helpFormName;
    };
    form.events.activate = [leftForHelp, step = std::move(step)] {
        if (*leftForHelp) {
            *leftForHelp = false;
            return;
        }
        step();
    };
}

void BindHelpKey(Tutorial& t, forms::Form& form, int context) {
    form.setKeyPreview(true);
    const std::string formName = form.name();
    form.events.keyDown = [&t, formName, context](forms::KeyEvent& event) {
        if (event.keyCode != forms::KeyF1) {
            return;
        }
        if (const forms::Form* shown = t.app.loadedForm(formName)) {
            OpenHelp(t, *shown, context);
        }
    };
}

void BindCloseRequest(Tutorial& t, forms::Form& form) {
    form.events.queryUnload = [&t](forms::QueryUnloadEvent& event) {
        // Unloads made by the program itself pass without reaching QueryQuit.
        if (event.reason != forms::UnloadReason::FromCode) {
            QueryQuit(t, event.cancel, static_cast<int>(event.reason));
        }
    };
}

void WithHourglass(Tutorial& t, std::string_view formName, const std::function<void()>& work) {
    if (forms::Form* form = t.app.loadedForm(formName)) {
        form->setMousePointer(forms::MousePointer::Hourglass);
    }
    work();
    // The work may have unloaded the window; a window gone keeps no pointer to restore.
    if (forms::Form* form = t.app.loadedForm(formName)) {
        form->setMousePointer(forms::MousePointer::Default);
    }
}

void WithScreenHourglass(Tutorial& t, const std::function<void()>& work) {
    t.app.setScreenMousePointer(forms::MousePointer::Hourglass);
    work();
    t.app.setScreenMousePointer(forms::MousePointer::Default);
}

bool ExercisesUnavailable(const Tutorial& t) {
    // Without a working folder the answer is true at once, and EditorStartFailed is not asked.
    return t.WorkDir.empty() || EditorStartFailed(t);
}

// Only reads the markers and hides none, so a caller that needs the answer must ask before
// HideMarkers.
bool AnyMarkerVisible(forms::Form& form) {
    // The marker tables have names up to 15, but only 1 to 13 are looked up here.
    for (int n = 1; n <= 13; ++n) {
        if (form[LessonMarkers[n]].visible() || form[ExerciseMarkers[n]].visible()) {
            return true;
        }
    }
    return false;
}

void HideMarkers(forms::Form& form) {
    for (int n = 1; n <= 13; ++n) {
        form[LessonMarkers[n]].hide();
        form[ExerciseMarkers[n]].hide();
    }
}

// Both copies are zeroed before SaveProgress runs. Without a working folder the reset stays in
// memory. Slot 0 is left alone.
void ClearProgress(Tutorial& t) {
    for (int lesson = 1; lesson <= 13; ++lesson) {
        t.Progress[static_cast<std::size_t>(lesson)] = 0;
        t.SavedProgress[static_cast<std::size_t>(lesson)] = 0;
    }
    if (!t.WorkDir.empty()) {
        SaveProgress(t);
    }
}

void EnableDeleteMarkers(const Tutorial& t, forms::Form& form) {
    forms::Control& button = form["Delete_Markers"];
    // Starts from disabled, so all-zero progress leaves the button off; if only word 5 is set, the
    // loop enables it at lesson 5 and stops. Call this again after ClearProgress to bring the
    // button up to date.
    button.setEnabled(false);
    for (int lesson = 1; lesson <= 13; ++lesson) {
        if (t.Progress[static_cast<std::size_t>(lesson)] != 0) {
            button.setEnabled(true);
            return;
        }
    }
}

bool ConfirmDeleteMarkers(Tutorial& t) {
    return AskMessage(t, DeleteMarkersQuestion) == forms::answer::yes;
}

}  // namespace shell_windows

void DefineShellWindows(Tutorial& t) {
    shell_windows::DefineStartUpWindow(t);
    shell_windows::DefineLessonMenu(t);
    shell_windows::DefineContentsMenu(t);
}

std::string LessonName(const Tutorial& t, int lesson) {
    // Lesson 13 has two titles, chosen by HasCpd: -1 gives text 713, any other value 714. The rest
    // follow their number, so lesson 4 is text 704.
    if (lesson == 13) {
        return Text(t, t.HasCpd == -1 ? 713 : 714);
    }
    return Text(t, 700 + lesson);
}

void HideLessonMenu(Tutorial& t) {
    // A result of 0 means that no window has this class and title, and then nothing is hidden or
    // renamed.
    if (t.desktop.windows.findWindow(desktop::tutorialWindowClass, Text(t, 101)) == 0) {
        return;
    }
    t.app.hide(window::LessonMenu);
    t.app.form(window::LessonMenu).setCaption(Text(t, 80));
}

void OpenHelp(Tutorial& t, const forms::Form& form, int context) {
    // The separator is added here, so appPath is expected without a trailing backslash.
    const std::string file = t.start.appPath + "\\" + std::string(HelpFileName);
    t.desktop.help.winHelp(t.formWindows.windowOf(form.name()), file, desktop::HelpCommand::Context,
                           static_cast<std::uint32_t>(context));
}

}  // namespace tutorial

// The stand-in editor's windows: data for the forms layer, filled from the model.
#include <algorithm>

#include "standin.h"

namespace standin {
namespace {

using forms::ControlDesign;
using forms::ControlKind;
using forms::FormDesign;

// Four of these labels, Folder, Designs, Doing and Keys, have no caption here because
// ShowEditorState looks them up by name and fills them at every call. A renamed label must be
// renamed there too. Designs, Doing and Keys wrap, since their text can outgrow one line.
constexpr ControlDesign FrameControls[] = {
    {.kind = ControlKind::Label,
     .name = "Notice",
     .left = 240,
     .top = 180,
     .width = 7200,
     .height = 300,
     .caption = "A stand-in for testing the tutorial: it is not an editor."},
    {.kind = ControlKind::Label,
     .name = "Folder",
     .left = 240,
     .top = 600,
     .width = 7200,
     .height = 300},
    {.kind = ControlKind::Label,
     .name = "Designs_Heading",
     .left = 240,
     .top = 1020,
     .width = 7200,
     .height = 300,
     .caption = "Open designs, the active one first:"},
    {.kind = ControlKind::Label,
     .name = "Designs",
     .left = 480,
     .top = 1380,
     .width = 6960,
     .height = 1800,
     .wordWrap = true},
    {.kind = ControlKind::Label,
     .name = "Doing",
     .left = 240,
     .top = 3300,
     .width = 7200,
     .height = 600,
     .wordWrap = true},
    {.kind = ControlKind::Label,
     .name = "Keys",
     .left = 240,
     .top = 4020,
     .width = 7200,
     .height = 900,
     .wordWrap = true},
};

// The client area fits the labels with a margin: 240 + 7200 leaves 240 of the 7680 width, and Keys
// ends at 4020 + 900 = 4920, within 5100. Moving or enlarging a label means checking these sums
// again.
constexpr FormDesign FrameDesign = {.name = FrameForm,
                                    .caption = desktop::editorFrameTitle,
                                    .left = 1200,
                                    .top = 1200,
                                    .clientWidth = 7680,
                                    .clientHeight = 5100,
                                    .controls = FrameControls};

constexpr ControlDesign HelpControls[] = {
    {.kind = ControlKind::Label,
     .name = "Topic",
     .left = 240,
     .top = 240,
     .width = 5400,
     .height = 900,
     .caption = "The online help of the stand-in editor. It has no topics.",
     .wordWrap = true},
};

constexpr FormDesign HelpDesign = {.name = HelpForm,
                                   .caption = desktop::editorOnlineHelpTitle,
                                   .left = 2400,
                                   .top = 2400,
                                   .clientWidth = 5880,
                                   .clientHeight = 1380,
                                   .controls = HelpControls};

// Keeps the order of openDesigns(), so the heading's "active one first" holds as long as the model
// lists them that way. Each name ends with a newline, the last one included.
std::string DesignList(const desktop::StandInEditor& editor) {
    std::string list;
    for (const std::string& design : editor.openDesigns()) {
        list += desktop::dosFileName(design) + "\n";
    }
    return list.empty() ? std::string("(none)") : list;
}

// The first state that applies wins: an open dialog hides the Preferences text, and the count of
// cascades appears when neither is open.
std::string Doing(const desktop::StandInEditor& editor) {
    if (editor.openDialogShown()) {
        return "The Open dialog is open, in " + editor.dialogFolder() + ".";
    }
    if (editor.preferencesOpen()) {
        return "The Preferences are open, at page " + std::to_string(editor.preferencesPage()) +
               ".";
    }
    std::string doing = "Ready.";
    if (editor.cascadeCount() > 0) {
        doing += " Windows cascaded " + std::to_string(editor.cascadeCount()) + " times.";
    }
    return doing;
}

// The end of the keys received, which is what a person watching wants to see.
std::string LastKeys(const desktop::StandInEditor& editor) {
    // With 200 characters received, the first 40 are dropped and the last 160 follow the dots;
    // exactly 160 are shown whole.
    constexpr std::size_t shown = 160;
    std::string keys = editor.receivedKeys();
    if (keys.size() > shown) {
        keys = "..." + keys.substr(keys.size() - shown);
    }
    return "Keys received: " + keys;
}

}  // namespace

// The first -i or /i that has an argument after it wins, in either case of the letter, and that
// argument is taken as it stands. The result is a string of its own, so it does not depend on the
// views passed in.
std::string WorkingFolder(const std::vector<std::string_view>& arguments,
                          std::string_view currentFolder) {
    // Adding to i rather than subtracting from size() keeps an empty list from wrapping round to a
    // huge bound. It also ends the loop before the last argument, so a trailing -i falls back to
    // the current folder.
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (desktop::equalsIgnoringCase(arguments[i], "-i") ||
            desktop::equalsIgnoringCase(arguments[i], "/i")) {
            return std::string(arguments[i + 1]);
        }
    }
    return std::string(currentFolder);
}

// The handlers keep references to app and editor, so both must outlive the forms. Call this before
// the first show of either form.
void DefineEditorForms(forms::App& app, desktop::StandInEditor& editor) {
    app.define(FrameDesign, [&app](forms::Form& form) {
        form.events.unload = [&app](forms::UnloadEvent&) { app.unload(HelpForm); };
    });
    // Tells the model when a person closes the help window; otherwise the next ShowEditorState
    // would find it still open there and show the form again. The handler also runs when
    // ShowEditorState unloads the form because the model's window has already gone.
    app.define(HelpDesign, [&editor](forms::Form& form) {
        form.events.unload = [&editor](forms::UnloadEvent&) { editor.closeOnlineHelp(); };
    });
}

// Copies the state of the model and the window table to the forms, and has to be called again
// after a change to either. Without a loaded frame it does nothing, not even for the help form.
void ShowEditorState(forms::App& app, const desktop::StandInEditor& editor,
                     const desktop::WindowTable& windows) {
    forms::Form* frame = app.loadedForm(FrameForm);
    if (frame == nullptr) {
        return;
    }
    (*frame)["Folder"].setCaption("Working folder: " + editor.dialogFolder());
    (*frame)["Designs"].setCaption(DesignList(editor));
    (*frame)["Doing"].setCaption(Doing(editor));
    (*frame)["Keys"].setCaption(LastKeys(editor));
    const desktop::Handle main = editor.mainWindow();
    // A window that is not iconic counts as Normal; no other state is carried over.
    const forms::WindowState state =
        windows.isIconic(main) ? forms::WindowState::Minimised : forms::WindowState::Normal;
    if (frame->windowState() != state) {
        frame->setWindowState(state);
    }
    if (windows.isWindowVisible(main) != frame->visible()) {
        windows.isWindowVisible(main) ? frame->show() : frame->hide();
    }
    // The help form is brought into line before the activation below, so that the form to activate
    // is already loaded and the foreground window of the table has the last word.
    const bool helpOpen = editor.onlineHelpWindow() != 0;
    if (helpOpen) {
        app.show(HelpForm);
    } else if (app.isLoaded(HelpForm)) {
        app.unload(HelpForm);
    }
    // A program that fronts one of the editor's windows fronts the window a person sees.
    const desktop::Handle front = windows.getForegroundWindow();
    // A closed help window has handle 0, as does an empty foreground, so 0 is ruled out before the
    // two are compared. Any other window in front selects the frame.
    forms::Form* shown =
        front != 0 && front == editor.onlineHelpWindow() ? app.loadedForm(HelpForm) : frame;
    // The process check leaves the forms alone while another program is in front. A form that is
    // hidden or already active is not activated either.
    if (front != 0 && windows.windowProcess(front) == editor.process() && shown != nullptr &&
        shown->visible() && app.activeForm() != shown) {
        app.activate(*shown);
    }
}

}  // namespace standin

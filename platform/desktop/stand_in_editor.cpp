// The stand-in editor model: the editor's windows on a window table, and a small state machine
// for the menus and dialogs that the tutorial's keystrokes drive.
#include <algorithm>
#include <cctype>

#include "keys.h"
#include "stand_in_editor.h"

namespace desktop {
namespace {

constexpr std::string_view documentAreaClass = "MDIClient";
constexpr std::string_view documentClass = "AfxMDIFrame";
constexpr std::string_view controlBarClass = "AfxControlBar";
constexpr std::string_view statusBarClass = "msctls_statusbar32";
constexpr std::string_view dialogClass = "#32770";
constexpr std::string_view onlineHelpClass = "MS_WINHELP";
constexpr int preferencesPages = 4;

enum class Mode {
    Idle,
    FileMenu,
    OpenMenu,
    OpenDialog,
    SaveQuestion,
    OptionsMenu,
    Preferences,
    WindowMenu
};

// The letter a stroke picks in a menu or dialog, in upper case; 0 for none.
char letterOf(const forms::KeyStroke& stroke) {
    // A stroke without a character falls back to its key code, so character 0 with key code 'F'
    // still picks F. The cast to unsigned char is needed because std::toupper is undefined for
    // negative values. Digits and punctuation end up as 0.
    char c = stroke.character != 0 ? stroke.character : static_cast<char>(stroke.keyCode);
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return c >= 'A' && c <= 'Z' ? c : 0;
}

bool withAlt(const forms::KeyStroke& stroke) {
    return (stroke.shift & forms::ShiftAlt) != 0;
}

// Cuts at the last dot: "HIERARCH.DSN" gives "HIERARCH", "A.B.C" gives "A.B", and a name without a
// dot comes back whole.
std::string withoutExtension(std::string name) {
    std::size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

// What the model remembers between keystrokes. The mode decides how the next stroke is read, and
// dialog, bars and paneButton are the windows that go with it, so openDialog and closeDialog
// change them together. The window table and the file system are held by reference and must
// outlive the editor, whose destructor still uses both.
struct StandInEditor::State {
    WindowTable& windows;
    FileSystem& files;
    ProcessId process = 0;
    Handle main = 0;
    Handle documentArea = 0;
    std::vector<Handle> bars;  // the main window's children after the document area
    Handle paneButton = 0;
    Handle dialog = 0;
    Handle onlineHelp = 0;
    // An entry goes with one hold on its path in the file system: openDesign adds both, and
    // closeActiveDesign or the editor's destructor gives the hold back.
    std::map<Handle, std::string> designs;  // document window -> absolute path
    std::string dialogFolder;
    std::string field;  // the open dialog's file name field
    Mode mode = Mode::Idle;
    // The arrangement to show while no dialog imposes its own.
    EditorPane pane = EditorPane::Plain;
    // Stays within 0 to 3 and keeps its last value after the dialog closes.
    int preferencesPage = 0;
    int cascades = 0;
    std::vector<forms::KeyStroke> received;

    State(WindowTable& w, FileSystem& f) : windows(w), files(f) {}

    // A dialog overrides the chosen pane without storing over it, so closing the dialog brings
    // back whatever setPane asked for last.
    EditorPane effectivePane() const {
        return mode == Mode::OpenDialog || mode == Mode::Preferences || mode == Mode::SaveQuestion
                   ? EditorPane::OpenDialog
                   : pane;
    }

    // The main window's children after the document area, rebuilt in Z order: two control
    // bars, the status bar, the pane that the probe looks at, one more control bar.
    void arrangeChildren() {
        // The children are replaced, not reused, so a bar or button handle taken before this call
        // must not be used after it.
        for (Handle bar : bars) {
            windows.destroyWindow(bar);
        }
        bars.clear();
        paneButton = 0;
        EditorPane shown = effectivePane();
        std::string_view paneClass = shown == EditorPane::Plain ? controlBarClass : editorViewClass;
        const std::string_view classes[] = {controlBarClass, controlBarClass, statusBarClass,
                                            paneClass, controlBarClass};
        // Created from the bottom up, because a new child lands on top of its siblings. Inserting
        // at the front keeps the vector in the same top-to-bottom order, so bars[3] is the pane.
        for (auto it = std::rbegin(classes); it != std::rend(classes); ++it) {
            bars.insert(bars.begin(), child(main, *it, ""));
        }
        if (shown == EditorPane::OpenDialog) {
            // Counting the document area, bars[3] is the fifth of six children, which makes it
            // both the fifth and the second-last child.
            paneButton = child(bars[3], editorButtonClass, "Cancel");
        }
        // The new bars were stacked above the document area, which has to be the first child
        // again.
        windows.bringWindowToTop(documentArea);
    }

    Handle child(Handle parent, std::string_view className, std::string_view title) {
        return windows.createWindow(process, WindowSpec{.className = std::string(className),
                                                        .title = std::string(title),
                                                        .parent = parent,
                                                        .owner = 0,
                                                        .visible = true,
                                                        .minimised = false,
                                                        .topmost = false});
    }

    // The steps depend on their order: closeDialog resets the mode to Idle and empties the field,
    // so the new mode is set after it, and arrangeChildren reads the mode through effectivePane,
    // so it comes last. The main window owns the dialog, which is how a search for the editor's
    // last active pop-up finds it.
    void openDialog(Mode next, std::string_view title) {
        closeDialog();
        mode = next;
        dialog = windows.createWindow(process, WindowSpec{.className = std::string(dialogClass),
                                                          .title = std::string(title),
                                                          .parent = 0,
                                                          .owner = main,
                                                          .visible = true,
                                                          .minimised = false,
                                                          .topmost = false});
        windows.setForegroundWindow(dialog);
        arrangeChildren();
    }

    // Also works when no dialog is open; then it only resets the mode and the field and leaves the
    // child windows alone.
    void closeDialog() {
        bool hadDialog = dialog != 0;
        if (hadDialog) {
            windows.destroyWindow(dialog);
            dialog = 0;
        }
        // Must come before arrangeChildren, which would otherwise build the dialog's pane again.
        mode = Mode::Idle;
        field.clear();
        if (hadDialog) {
            arrangeChildren();
        }
    }

    // The active design is simply the top child of the document area, so bringing another document
    // window to the top changes which one the close keys act on. Gives 0 when no document is open.
    Handle activeDocument() const { return windows.getWindow(documentArea, WindowRelation::Child); }

    // Expects an absolute path. Returns false for a missing file or a folder, and true both for a
    // newly opened design and for one that was already open.
    bool openDesign(const std::string& absolute) {
        auto info = files.lookUp(absolute);
        if (!info || info->folder) {
            return false;
        }
        // The last part of the path is taken from the file system's entry, so the window title and
        // the stored path show the file's own spelling of its name and not the caller's.
        std::string path = dosJoin(dosParent(absolute), info->name);
        // A design that is already open is only brought to the top. Holding it a second time would
        // leave a hold behind, since closing releases once.
        for (const auto& [window, open] : designs) {
            if (equalsIgnoringCase(open, path)) {
                windows.bringWindowToTop(window);
                return true;
            }
        }
        files.hold(path);
        Handle window = child(documentArea, documentClass, withoutExtension(info->name));
        designs[window] = path;
        return true;
    }

    // Does nothing when the top window is not a known design, including when there is none.
    void closeActiveDesign() {
        Handle window = activeDocument();
        auto found = designs.find(window);
        if (found == designs.end()) {
            return;
        }
        // The release needs the path inside the map entry, so it comes before the erase; the
        // window handle was copied earlier and outlives the entry.
        files.release(found->second);
        designs.erase(found);
        windows.destroyWindow(window);
    }

    // The open dialog's Enter: a folder, or a name that is not there in a folder that is, makes
    // that folder the dialog's; an existing design is opened.
    void submitOpenDialog() {
        // A bare name is resolved against the dialog's folder: with C:\WORK there, "HIERARCH.DSN"
        // becomes C:\WORK\HIERARCH.DSN. The field is emptied whatever the outcome, so the next
        // name starts from nothing while the dialog stays open.
        std::string path = absoluteDosPath(field, dialogFolder);
        field.clear();
        auto info = files.lookUp(path);
        if (info && info->folder) {
            dialogFolder = path;
            return;
        }
        if (info) {
            openDesign(path);
            closeDialog();
            return;
        }
        // "C:\WORK\______.___" names no file, but its parent C:\WORK exists and becomes the
        // folder. If the parent is missing too, the folder stays as it was. The dialog remains
        // open in both cases.
        auto folder = files.lookUp(dosParent(path));
        if (folder && folder->folder) {
            dialogFolder = dosParent(path);
        }
    }

    // Handles one stroke: it is recorded first, whether or not it means anything, and then read
    // according to the current mode. The target matters only in the open dialog, where it tells
    // the Cancel button from the file name field.
    void receive(Handle target, const forms::KeyStroke& key) {
        received.push_back(key);
        // Escape is taken before the mode is looked at, so it works the same everywhere. With
        // nothing open it changes nothing, which lets a sender begin with several presses to reach
        // Idle from any state.
        if (key.keyCode == forms::KeyEscape) {
            if (dialog != 0) {
                closeDialog();
            } else {
                mode = Mode::Idle;
            }
            return;
        }
        char letter = letterOf(key);
        switch (mode) {
            case Mode::Idle:
                if (key.keyCode == forms::KeyF1) {
                    openHelp();
                } else if (withAlt(key) && letter == 'F') {
                    mode = Mode::FileMenu;
                } else if (withAlt(key) && letter == 'O') {
                    mode = Mode::OptionsMenu;
                } else if (withAlt(key) && letter == 'W') {
                    mode = Mode::WindowMenu;
                }
                return;
            case Mode::FileMenu:
                // Only the letter counts once a menu is open, so it may be typed with Alt still
                // held or released.
                if (letter == 'O') {
                    mode = Mode::OpenMenu;
                } else if (letter == 'C' && activeDocument() != 0) {
                    // Without an open document there is nothing to ask about: the menu closes, and
                    // an N that follows is ignored in Idle.
                    openDialog(Mode::SaveQuestion, editorFrameTitle);
                } else {
                    mode = Mode::Idle;
                }
                return;
            case Mode::OpenMenu:
                if (letter == 'D') {
                    openDialog(Mode::OpenDialog, "Open Design");
                } else {
                    mode = Mode::Idle;
                }
                return;
            case Mode::OpenDialog:
                // The same letter has two meanings here. Sent to the pane's button, C cancels;
                // sent to another window, it is text, as in the first character of "C:\WORK".
                if (target == paneButton && letter == 'C') {
                    closeDialog();
                } else if (key.keyCode == forms::KeyReturn) {
                    submitOpenDialog();
                } else if (key.keyCode == forms::KeyBack) {
                    if (!field.empty()) {
                        field.pop_back();
                    }
                } else if (key.character != 0) {
                    field += key.character;
                }
                return;
            case Mode::SaveQuestion:
                // Yes and No act alike, since the model never writes a design. A letter other than
                // N, Y or C leaves the question open.
                if (letter == 'N' || letter == 'Y') {
                    closeDialog();
                    closeActiveDesign();
                } else if (letter == 'C') {
                    closeDialog();
                }
                return;
            case Mode::OptionsMenu:
                if (letter == 'P') {
                    openDialog(Mode::Preferences, "Preferences");
                    // The dialog opens on its first page even if an earlier visit ended on
                    // another.
                    preferencesPage = 0;
                } else {
                    mode = Mode::Idle;
                }
                return;
            case Mode::Preferences:
                if (key.keyCode == forms::KeyRight) {
                    // Wraps at the end: from page 3, (3 + 1) % 4 gives 0.
                    preferencesPage = (preferencesPage + 1) % preferencesPages;
                } else if (key.keyCode == forms::KeyLeft) {
                    // Adding the page count first keeps the value from going negative: from page
                    // 0, (0 + 4 - 1) % 4 gives 3, where (0 - 1) % 4 would give -1.
                    preferencesPage = (preferencesPage + preferencesPages - 1) % preferencesPages;
                } else if (letter == 'C' || key.keyCode == forms::KeyReturn) {
                    closeDialog();
                }
                return;
            case Mode::WindowMenu:
                // Cascading is only counted; the document windows are not moved.
                if (letter == 'C') {
                    ++cascades;
                }
                mode = Mode::Idle;
                return;
        }
    }

    void openHelp() {
        // The remembered handle may belong to a window that has since been destroyed, so it is
        // checked against the table before being reused. A live help window is only brought to the
        // front.
        if (onlineHelp == 0 || !windows.isWindow(onlineHelp)) {
            onlineHelp = windows.createWindow(
                process, WindowSpec{.className = std::string(onlineHelpClass),
                                    .title = std::string(editorOnlineHelpTitle),
                                    .parent = 0,
                                    .owner = 0,
                                    .visible = true,
                                    .minimised = false,
                                    .topmost = false});
        }
        windows.setForegroundWindow(onlineHelp);
    }
};

// Builds the editor from the outside in: the process has to exist before its windows, and the
// document area before arrangeChildren, which raises it above the bars. The table is given this
// object as the owner that receives keys, so the editor must stay at one address.
StandInEditor::StandInEditor(WindowTable& windows, FileSystem& files,
                             std::string_view workingFolder)
    : state_(std::make_unique<State>(windows, files)) {
    State& s = *state_;
    s.process = windows.attachProcess("SKEMRA", this);
    s.dialogFolder = files.absolutePath(workingFolder);
    s.main = windows.createWindow(s.process, WindowSpec{.className = std::string(editorFrameClass),
                                                        .title = std::string(editorFrameTitle),
                                                        .parent = 0,
                                                        .owner = 0,
                                                        .visible = true,
                                                        .minimised = false,
                                                        .topmost = false});
    s.documentArea = s.child(s.main, documentAreaClass, "");
    s.arrangeChildren();
}

// The holds are given back one by one, because the file system knows nothing of the process
// ending; the windows then go with the process.
StandInEditor::~StandInEditor() {
    for (const auto& [window, path] : state_->designs) {
        state_->files.release(path);
    }
    state_->windows.detachProcess(state_->process);
}

ProcessId StandInEditor::process() const {
    return state_->process;
}
Handle StandInEditor::mainWindow() const {
    return state_->main;
}
Handle StandInEditor::documentArea() const {
    return state_->documentArea;
}

// Searches from the top down and ignores case. Titles carry no extension, so two designs such as
// A.DSN and A.KLB share one, and the upper window is returned.
Handle StandInEditor::documentWindow(std::string_view title) const {
    for (Handle window = state_->activeDocument(); window != 0;
         window = state_->windows.getWindow(window, WindowRelation::Next)) {
        if (equalsIgnoringCase(state_->windows.getWindowText(window), title)) {
            return window;
        }
    }
    return 0;
}

Handle StandInEditor::onlineHelpWindow() const {
    // A help window closed from outside leaves its old handle behind, which is reported as 0.
    return state_->windows.isWindow(state_->onlineHelp) ? state_->onlineHelp : 0;
}

Handle StandInEditor::dialogWindow() const {
    return state_->dialog;
}

// Walks the windows and not the map, because the map is ordered by handle while callers expect the
// top design first.
std::vector<std::string> StandInEditor::openDesigns() const {
    std::vector<std::string> paths;
    for (Handle window = state_->activeDocument(); window != 0;
         window = state_->windows.getWindow(window, WindowRelation::Next)) {
        auto found = state_->designs.find(window);
        if (found != state_->designs.end()) {
            paths.push_back(found->second);
        }
    }
    return paths;
}

std::string StandInEditor::dialogFolder() const {
    return state_->dialogFolder;
}
bool StandInEditor::preferencesOpen() const {
    return state_->mode == Mode::Preferences;
}
int StandInEditor::preferencesPage() const {
    return state_->preferencesPage;
}
bool StandInEditor::openDialogShown() const {
    return state_->mode == Mode::OpenDialog;
}
int StandInEditor::cascadeCount() const {
    return state_->cascades;
}

std::string StandInEditor::receivedKeys() const {
    return forms::formatKeys(state_->received);
}

// The reference is to the live record: further keys add to it and clearReceivedKeys empties it.
const std::vector<forms::KeyStroke>& StandInEditor::receivedStrokes() const {
    return state_->received;
}

// Clears the record only; an open menu or dialog stays as it is.
void StandInEditor::clearReceivedKeys() {
    state_->received.clear();
}

// Resolves a relative path against the dialog's folder and opens the design directly, without
// touching the mode or recording keys.
bool StandInEditor::openDesign(std::string_view path) {
    return state_->openDesign(absoluteDosPath(path, state_->dialogFolder));
}

void StandInEditor::openOnlineHelp() {
    state_->openHelp();
}

void StandInEditor::closeOnlineHelp() {
    if (onlineHelpWindow() != 0) {
        state_->windows.destroyWindow(state_->onlineHelp);
    }
    // Reset even if the window had already gone, so no stale handle is kept.
    state_->onlineHelp = 0;
}

// While a dialog is open its own pane stays on show, and the choice made here appears when it
// closes.
void StandInEditor::setPane(EditorPane pane) {
    state_->pane = pane;
    state_->arrangeChildren();
}

// The whole batch keeps one target, even when an early key opens a dialog that takes the
// foreground.
void StandInEditor::receiveKeys(Handle target, std::span<const forms::KeyStroke> keys) {
    for (const forms::KeyStroke& key : keys) {
        state_->receive(target, key);
    }
}

// ---------------------------------------------------------------------------------------------

namespace {

std::string_view viewerClass(TextViewer viewer) {
    switch (viewer) {
        case TextViewer::Notepad:
            return "Notepad";
        case TextViewer::WordPad:
            return "WordPadClass";
        case TextViewer::Write:
            return "MSWRITE_MENU";
    }
    return "Notepad";
}

std::string_view viewerProgram(TextViewer viewer) {
    switch (viewer) {
        case TextViewer::Notepad:
            return "NOTEPAD";
        case TextViewer::WordPad:
            return "WORDPAD";
        case TextViewer::Write:
            return "WRITE";
    }
    return "NOTEPAD";
}

}  // namespace

// The table is kept by reference for the destructor and must outlive the viewer. Attaching comes
// first because the window is created for that process.
StandInViewer::StandInViewer(WindowTable& windows, TextViewer viewer, std::string_view title)
    : windows_(windows) {
    process_ = windows.attachProcess(viewerProgram(viewer), this);
    window_ =
        windows.createWindow(process_, WindowSpec{.className = std::string(viewerClass(viewer)),
                                                  .title = std::string(title),
                                                  .parent = 0,
                                                  .owner = 0,
                                                  .visible = true,
                                                  .minimised = false,
                                                  .topmost = false});
}

StandInViewer::~StandInViewer() {
    windows_.detachProcess(process_);
}

std::string StandInViewer::receivedKeys() const {
    return keys_;
}

// The viewer has a single window, so the target is ignored. Keys are formatted batch by batch and
// appended as text.
void StandInViewer::receiveKeys(Handle, std::span<const forms::KeyStroke> keys) {
    keys_ += forms::formatKeys(keys);
}

}  // namespace desktop

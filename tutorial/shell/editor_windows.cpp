// Bringing the editor and the help windows forward, probing the editor's panes, and the two
// keystroke routines that drive its menus.
#include "shell.h"
#include "text_rules.h"

namespace tutorial {
namespace {

// Looks the frame up afresh on each call and keeps no handle, so callers have to deal with 0 when
// the editor is not running.
desktop::Handle EditorWindow(Tutorial& t) {
    return t.desktop.windows.findWindow(EditorFrameClass, Tutorial::NullTitle);
}

// The keys go to whatever window is in front, so the editor must have been brought forward before
// this is called.
void SendKeys(Tutorial& t, std::string_view keys, desktop::KeyWait wait) {
    desktop::sendKeys(t.desktop.windows, keys, wait);
}

}  // namespace

void ShowEditor(Tutorial& t) {
    desktop::WindowTable& windows = t.desktop.windows;
    if (t.CurLesson == 1 && t.LsnStep[1] == 5) {
        // When that help window is not open, control falls through and the editor is shown as in
        // any other lesson.
        if (const desktop::Handle help = windows.findWindow(std::nullopt, Text(t, 60))) {
            windows.setForegroundWindow(help);
            return;
        }
    }
    const desktop::Handle editor = EditorWindow(t);
    if (editor == 0) {
        ReportEditorNotRunning(t);
        return;
    }
    FindEditor(t);
    // A minimised editor is restored without being activated; one that is already open is just
    // shown.
    windows.showWindow(editor, windows.isIconic(editor) ? desktop::ShowCommand::ShowNoActivate
                                                        : desktop::ShowCommand::Show);
    // There is no branch for DialogButton below because the probe itself has already put the
    // button in front, and another FindEditor would undo that.
    const EditorProbe probe = ProbeEditorWindows(t);
    if (probe.kind == EditorProbe::NoView) {
        FindEditor(t);
    } else if (probe.kind == EditorProbe::NoDialog) {
        // Ctrl+Esc followed by Alt+S. NoWait returns before the keys are handled.
        SendKeys(t, "^{ESC}%S", desktop::KeyWait::NoWait);
    }
}

void ReportEditorNotRunning(Tutorial& t) {
    // Any MenuStyle but 0 brings up the contents menu, so the message names that one.
    AskMessage(t, t.MenuStyle == 0 ? message::EditorNotRunningLessonMenu
                                   : message::EditorNotRunningContentsMenu);
    ShowHomeMenu(t);
    t.app.unload(window::Exercises);
}

void ShowEditorAndHelp(Tutorial& t) {
    desktop::WindowTable& windows = t.desktop.windows;
    // A missing editor is passed over silently here, unlike in ShowEditor, which reports it and
    // leaves the exercises.
    if (const desktop::Handle editor = EditorWindow(t)) {
        if (windows.isIconic(editor)) {
            windows.showWindow(editor, desktop::ShowCommand::Show);
            windows.setForegroundWindow(editor);
        } else {
            ShowEditor(t);
        }
    }
    // Done last so that the help ends up in front even after ShowEditor has raised the editor.
    if (const desktop::Handle help = windows.findWindow(std::nullopt, Text(t, 63))) {
        windows.setForegroundWindow(help);
    }
}

// Recognises the editor's state from the position of its child windows: the last but one child
// must be a view, and the fifth child must hold a button. The checks run in that order, so
// NoDialog implies that the view was found. Finding the button also changes the foreground, so a
// call is not a pure query.
EditorProbe ProbeEditorWindows(Tutorial& t) {
    using desktop::WindowRelation;
    const desktop::WindowTable& windows = t.desktop.windows;
    const auto classOf = [&windows](desktop::Handle window) {
        return windows.getClassName(window).substr(0, 45);
    };
    const desktop::Handle first = windows.getWindow(EditorWindow(t), WindowRelation::Child);
    const desktop::Handle secondLast =
        windows.getWindow(windows.getWindow(first, WindowRelation::Last), WindowRelation::Previous);
    if (!text::EqualsNoCase(classOf(secondLast), desktop::editorViewClass)) {
        return {.kind = EditorProbe::NoView};
    }
    desktop::Handle fifth = first;
    // Four steps from the first child lead to the fifth.
    for (int step = 0; step < 4; ++step) {
        fifth = windows.getWindow(fifth, WindowRelation::Next);
    }
    const desktop::Handle button = windows.getWindow(fifth, WindowRelation::Child);
    if (!text::EqualsNoCase(classOf(button), desktop::editorButtonClass)) {
        return {.kind = EditorProbe::NoDialog};
    }
    t.desktop.windows.setForegroundWindow(button);
    return {.kind = EditorProbe::DialogButton, .button = button};
}

// Succeeds only if the window really in front belongs to the editor's process. Comparing processes
// rather than handles lets one of the editor's own dialogs count as the editor.
bool FrontEditorForKeys(Tutorial& t, desktop::Handle editor) {
    desktop::WindowTable& windows = t.desktop.windows;
    if (editor == 0 || !windows.setForegroundWindow(editor)) {
        return false;
    }
    const desktop::Handle front = windows.getForegroundWindow();
    return front != 0 && windows.windowProcess(front) == windows.windowProcess(editor);
}

void OpenEditorPrefs(Tutorial& t) {
    // FindEditor also brings the editor forward, which the keys depend on; with no editor nothing
    // is typed.
    if (FindEditor(t) != 0) {
        // The six Escapes come first to leave menus or dialogs still open, so that Alt+O starts
        // from the main window.
        SendKeys(t, "{ESC 6}%(O)P{Right}", desktop::KeyWait::Wait);
    }
}

void CloseEditorDesign(Tutorial& t) {
    if (FindEditor(t) != 0) {
        // Acts on the document that is on top, so a caller wanting a particular design raises it
        // first, as CloseExerciseDesigns does through FindEditorDocument.
        SendKeys(t, "{ESC 6}%FCN{ESC}", desktop::KeyWait::Wait);
    }
}

}  // namespace tutorial

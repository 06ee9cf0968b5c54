// Finding the running editor and starting it.
#include "shell.h"

namespace tutorial {

// Returns 0 and touches nothing when no editor frame exists. Otherwise the last active popup is
// raised, so an open dialog comes to the front, but the frame's handle is returned.
desktop::Handle FindEditor(Tutorial& t) {
    desktop::WindowTable& windows = t.desktop.windows;
    const desktop::Handle editor = windows.findWindow(EditorFrameClass, Tutorial::NullTitle);
    if (editor == 0) {
        return 0;
    }
    windows.showWindow(editor, desktop::ShowCommand::Show);
    windows.bringWindowToTop(windows.getLastActivePopup(editor));
    return editor;
}

void StartEditor(Tutorial& t) {
    desktop::WindowTable& windows = t.desktop.windows;
    t.ScrnNo = 0;
    if (windows.findWindow(EditorFrameClass, Tutorial::NullTitle) != 0) {
        windows.showWindow(FindEditor(t), desktop::ShowCommand::ShowNoActivate);
    }
    // A running editor ends the start here, leaving ExecResult as it was.
    if (windows.findWindow(EditorFrameClass, Tutorial::NullTitle) != 0) {
        return;
    }
    const EditorStartPlan plan = PlanEditorStart(t.start.appPath, t.WorkDir);
    desktop::FileSystem& files = t.desktop.files;
    // Reading the first character of an empty folder would be undefined, hence the test.
    if (!plan.currentFolder.empty()) {
        files.changeDrive(plan.currentFolder.front());
    }
    files.changeFolder(plan.currentFolder);
    t.ExecResult = t.desktop.programs.winExec({.program = plan.programPath,
                                               .arguments = plan.arguments,
                                               .show = desktop::ShowCommand::ShowNoActivate});
    // Only a missing program file leads to the question; other failures stay in ExecResult for
    // EditorStartFailed.
    if (t.ExecResult != desktop::startFileNotFound) {
        return;
    }
    if (AskMessage(t, message::EditorProgramNotFound) == forms::answer::no) {
        // Once the start-up is over a lesson may have been finished: offer to keep it first.
        if (t.StartUpOver) {
            AskSaveProgress(t);
        }
        // Saving is offered before this, while the session's progress can still be kept.
        CleanUpWorkFolder(t);
        EndProgram(t);
    }
}

// WinExec reports success with values above 31.
bool EditorStartFailed(const Tutorial& t) {
    return t.ExecResult >= 1 && t.ExecResult <= 31;
}

}  // namespace tutorial

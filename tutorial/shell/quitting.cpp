// Ending the tutorial, close requests, and leaving a lesson.
#include <algorithm>

#include "shell.h"
#include "text_rules.h"

namespace tutorial {
namespace {

bool ProgressChanged(const Tutorial& t) {
    return !std::equal(t.Progress.begin() + 1, t.Progress.end(), t.SavedProgress.begin() + 1);
}

std::string HelpFilePath(const Tutorial& t) {
    return t.start.appPath + "\\LESSONAR.HLP";
}

void CloseTutorialHelp(Tutorial& t) {
    const forms::Form* activeForm = t.app.activeForm();
    const desktop::Handle active =
        activeForm == nullptr
            ? 0
            : t.desktop.windows.findWindow(desktop::tutorialWindowClass, activeForm->caption());
    t.desktop.help.winHelp(active, HelpFilePath(t), desktop::HelpCommand::Quit, 0);
}

// Leaves the editor tidy: its exercise designs closed, without saving.
void TidyEditor(Tutorial& t, desktop::Handle editor) {
    desktop::WindowTable& windows = t.desktop.windows;
    if (windows.isIconic(editor)) {
        windows.showWindow(editor, desktop::ShowCommand::ShowNoActivate);
    }
    const std::string& design = t.ExerFiles[0];
    if ((design.empty() || text::EqualsNoCase(design, NoFile)) && t.CurLesson != 2) {
        return;
    }
    if (FrontEditorForKeys(t, editor) && !ProbeEditorWindows(t).isZero()) {
        desktop::sendKeys(windows, "C", desktop::KeyWait::Wait);
    }
    if (windows.findWindow(desktop::tutorialWindowClass, Text(t, 108)) != 0) {
        t.app.control(window::Exercises, "View_Skemra").setValue(true);
        CloseExerciseDesigns(t);
    }
}

}  // namespace

void QuitTutorial(Tutorial& t) {
    if (AskMessage(t, message::QuitTutorial) != forms::answer::yes) {
        ResumeSlideshow(t);
        return;
    }
    AskSaveProgress(t);
    t.app.setScreenMousePointer(forms::MousePointer::Hourglass);
    if (!t.WorkDir.empty()) {
        CleanUpWorkFolder(t);
    }
    CloseTutorialHelp(t);
    const desktop::Handle editor =
        t.desktop.windows.findWindow(EditorFrameClass, Tutorial::NullTitle);
    if (editor != 0) {
        TidyEditor(t, editor);
    }
    EndProgram(t);
}

namespace {

// Windows ending, the task list, a signal: the whole program ends here unless the user refuses
// (Cancel to the question, when `ask`; without it the question counts as answered Yes).
void EndWithSession(Tutorial& t, bool& cancel, bool ask) {
    if (t.WorkDir.empty()) {
        EndProgram(t);
    }
    // The record also holds the home menu's choice (any value but 0 is the contents menu).
    const bool homeMenuChanged = (t.MenuStyle == 0) != (t.SavedMenuStyle == 0);
    if (!ProgressChanged(t) && !homeMenuChanged) {
        CleanUpWorkFolder(t);
        EndProgram(t);
    }
    int answer = forms::answer::yes;
    if (ask) {
        const MessageDefinition& question = t.ProgressDamaged ? message::ShutdownSaveDamagedProgress
                                                              : message::ShutdownSaveProgress;
        const std::string kept = t.ProgressDamaged ? KeptProgressPath(t) : std::string();
        answer = t.app.msgBox(ComposeMessage(t, question, kept), question.style);
    }
    if (answer == forms::answer::yes) {
        SaveProgress(t);
        CleanUpWorkFolder(t);
        t.app.unload(window::LessonMenu);
        t.app.unload(window::Exercises);
        EndProgram(t);
    } else if (answer == forms::answer::no) {
        CleanUpWorkFolder(t);
        EndProgram(t);
    } else {
        cancel = true;
    }
}

}  // namespace

void QueryQuit(Tutorial& t, bool& cancel, int unloadMode) {
    if (unloadMode == close_reason::User) {
        QuitTutorial(t);
        cancel = true;  // reached only when the user answered No
        return;
    }
    if (unloadMode == close_reason::WindowsEnding || unloadMode == close_reason::TaskList) {
        EndWithSession(t, cancel, true);
    }
}

bool EndOnRequest(Tutorial& t, bool mayAsk) {
    // A signal road runs to its end; a signal while the session's question is open takes over.
    if (t.app.ended() || (t.EndRequested && (t.Unattended || mayAsk))) {
        return true;
    }
    t.EndRequested = true;
    t.Unattended = !mayAsk;
    bool cancel = false;
    EndWithSession(t, cancel, mayAsk);
    // Refused: the program goes on as it was, and a later request takes the road again.
    t.EndRequested = false;
    t.Unattended = false;
    return false;
}

void ResumeSlideshow(Tutorial& t) {
    if (t.SlideshowOn == 1 && t.CurLesson >= 1 && t.CurLesson <= 13) {
        t.app.control(window::Lesson(t.CurLesson), "Slideshow").setEnabled(true);
    }
}

std::optional<int> ConfirmQuitLesson(Tutorial& t) {
    if (AskMessage(t, message::QuitLesson) == forms::answer::yes) {
        return 1;
    }
    return std::nullopt;
}

}  // namespace tutorial

// Return to Menu: the user leaves the exercises for the home menu.
#include "exercise_window.h"

namespace tutorial {
namespace {

// The question when the exercises are unfinished; true to leave them.
bool ConfirmLeavingExercises(Tutorial& t, const std::string& lessonName) {
    t.MsgText = "---- \"" + lessonName + "\" ----" + t.CrLf2 + Text(t, 809) + t.CrLf + Text(t, 810);
    t.MsgStyle = forms::style::yesNo + forms::style::exclamation;
    return ShowMsg(t, false) != forms::answer::no;
}

// The home menu, centred on the screen.
void ShowHomeMenuCentred(Tutorial& t) {
    forms::Form& menu = t.app.form(t.MenuStyle != 0 ? window::ContentsMenu : window::LessonMenu);
    CentreOnScreen(menu);
    menu.show();
}

}  // namespace

void ReturnToMenu(Tutorial& t) {
    if (t.ExerDone != 1) {
        const std::string lessonName = t.app.control(window::Exercises, "Lesson_Name").caption();
        if (!ConfirmLeavingExercises(t, lessonName)) {
            return;
        }
    }
    t.app.setScreenMousePointer(forms::MousePointer::Hourglass);
    t.app.form(window::LessonMenu).setCaption(Text(t, 101));
    t.app.unload(window::Exercises);
    DeleteWorkFiles(t);

    desktop::WindowTable& windows = t.desktop.windows;
    const desktop::Handle editor = windows.findWindow(EditorFrameClass, Tutorial::NullTitle);
    if (editor != 0 && windows.isIconic(editor)) {
        windows.showWindow(editor, desktop::ShowCommand::ShowNoActivate);
    }
    // The key cancels an open dialog of the editor; it must reach no other program.
    if (FrontEditorForKeys(t, editor) && !ProbeEditorWindows(t).isZero()) {
        desktop::sendKeys(windows, "C", desktop::KeyWait::Wait);
    }
    // What Display Skemra does, run directly: the window itself is gone.
    ShowEditor(t);
    CloseExerciseDesigns(t);
    // The help was asked for on behalf of a window that no longer exists: close the program's.
    t.desktop.help.winHelp(0, t.start.appPath + "\\LESSONAR.HLP", desktop::HelpCommand::Quit, 0);
    ShowHomeMenuCentred(t);
    t.app.setScreenMousePointer(forms::MousePointer::Default);
}

}  // namespace tutorial

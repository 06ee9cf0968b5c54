// Opening the exercise designs in the editor and closing them again.
#include "shell.h"
#include "text_rules.h"

namespace tutorial {
namespace {

// The dummy name typed after the working folder: it matches no file, so the open dialog only
// moves to the folder.
constexpr std::string_view DummyFileName = "______.___";

// Cuts the extension (a full stop and three characters) off a slot. A slot whose extension is
// already gone stays as it is, so the same names are looked for again on a second call.
void CutExtension(std::string& slot) {
    const std::size_t size = slot.size();
    if (size >= 4 && slot[size - 4] == '.' &&
        slot.find_first_of(".\\", size - 3) == std::string::npos) {
        slot.resize(size - 4);
    }
}

}  // namespace

bool OpenExerciseDesign(Tutorial& t) {
    desktop::WindowTable& windows = t.desktop.windows;
    const desktop::Handle steps = windows.findWindow(std::nullopt, Text(t, 108));
    if (steps == 0) {
        return false;
    }
    t.app.control(window::Exercises, "Next_Step").setEnabled(false);
    const std::string design = t.WorkDir + "\\" + t.ExerFiles[0];
    const std::optional<desktop::FileInfo> found = t.desktop.files.lookUp(design);
    const bool exists = found && !found->folder;
    const bool noFile = text::EqualsNoCase(t.ExerFiles[0], NoFile);
    // A file of the user's under the design's name is not the exercise's to open (and change).
    const bool usersFile = !noFile && IsUsersFile(t, t.ExerFiles[0]);
    if ((!exists && !noFile) || usersFile) {
        windows.showWindow(steps, desktop::ShowCommand::ShowMinimized);
        AskMessage(t, usersFile ? message::ExerciseDesignIsUsers : message::ExerciseDesignMissing,
                   design);
        t.app.unload(window::Exercises);
        ShowHomeMenu(t);
        return false;
    }
    // Keys typed while the editor is not running would reach whatever program is in front.
    if (FindEditor(t) == 0) {
        return true;
    }
    desktop::sendKeys(windows,
                      "{ESC 6}%(F)OD" + forms::escapeKeys(t.WorkDir) + "\\" +
                          std::string(DummyFileName) + "{Enter}{ESC}",
                      desktop::KeyWait::Wait);
    if (exists) {
        desktop::sendKeys(windows, "%(F)OD" + forms::escapeKeys(t.ExerFiles[0]) + "{Enter}",
                          desktop::KeyWait::NoWait);
    }
    return true;
}

void CloseExerciseDesigns(Tutorial& t) {
    desktop::WindowTable& windows = t.desktop.windows;
    const desktop::Handle editor = windows.findWindow(EditorFrameClass, Tutorial::NullTitle);
    if (editor == 0) {
        return;
    }
    bool searched = false;
    bool lastFound = false;
    const auto closeSlot = [&](std::string& slot) {
        t.FindTitle = slot;
        lastFound = FindEditorDocument(t);
        searched = true;
        if (lastFound) {
            CloseEditorDesign(t);
        }
    };
    std::string& first = t.ExerFiles[0];
    if (!text::EqualsNoCase(first, NoFile)) {
        // Lesson 4 names a library by its title already.
        if (t.CurLesson != 4) {
            CutExtension(first);
        }
        closeSlot(first);
    }
    const int lastSlot = t.CurLesson == 2 ? 4 : t.CurLesson == 10 ? 3 : 0;
    for (int slot = 1; slot <= lastSlot; ++slot) {
        CutExtension(t.ExerFiles[static_cast<std::size_t>(slot)]);
        closeSlot(t.ExerFiles[static_cast<std::size_t>(slot)]);
    }
    if (!searched || !lastFound) {
        const desktop::Handle popup = windows.getLastActivePopup(editor);
        windows.bringWindowToTop(popup);
        windows.setForegroundWindow(popup);
        desktop::sendKeys(windows, "{ESC 6}", desktop::KeyWait::Wait);
    }
}

bool FindEditorDocument(Tutorial& t) {
    using desktop::WindowRelation;
    desktop::WindowTable& windows = t.desktop.windows;
    const desktop::Handle editor = windows.findWindow(EditorFrameClass, Tutorial::NullTitle);
    const desktop::Handle area =
        windows.getWindow(windows.getWindow(editor, WindowRelation::Child), WindowRelation::First);
    const std::string& wanted =
        t.CurLesson == 2 || t.CurLesson == 10 ? t.FindTitle : t.ExerFiles[0];
    for (desktop::Handle document = windows.getWindow(area, WindowRelation::Child); document != 0;
         document = windows.getWindow(document, WindowRelation::Next)) {
        if (text::EqualsNoCase(windows.getWindowText(document), wanted)) {
            windows.bringWindowToTop(document);
            return true;
        }
    }
    return false;
}

void ShowExerciseNotice(Tutorial& t) {
    const std::string rule = Text(t, 818);
    const std::string notice = t.CrLf + rule + t.CrLf + Text(t, 819) + t.CrLf + rule + t.CrLf2 +
                               Text(t, 820) + t.CrLf2 + Text(t, 821);
    forms::Control& textBox = t.app.control(window::Exercises, "TextBox");
    textBox.setFontSize(9.75);
    textBox.setFontBold(true);
    textBox.setText(notice);
}

}  // namespace tutorial

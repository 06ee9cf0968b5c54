// The program's start: Main and the routines that only it uses.
#include <exception>

#include "shell.h"
#include "text_rules.h"

namespace tutorial {
namespace {

void NoteComponentDatabase(Tutorial& t) {
    try {
        const std::string folderAbove = ParentFolder(t.start.appPath);
        for (const std::string& name : t.desktop.files.list(folderAbove + "\\QUILLOX.DLL")) {
            if (text::EqualsNoCase(name, "QUILLOX.DLL")) {
                t.HasCpd = -1;
            }
        }
    } catch (const forms::ProgramEnded&) {
        throw;
    } catch (const std::exception&) {
        // Whatever goes wrong here leaves the option off.
    }
}

// A window of the tutorial's class that belongs to another copy of this program.
bool AnotherCopyRunning(Tutorial& t) {
    if (t.app.previousInstance()) {
        return true;
    }
    const desktop::WindowTable& windows = t.desktop.windows;
    const desktop::ProcessId own = t.formWindows.process();
    const std::string ownName = windows.programName(own);
    for (const desktop::Handle window : windows.topLevelWindows()) {
        const desktop::ProcessId process = windows.windowProcess(window);
        if (process != own && windows.programName(process) == ownName &&
            text::EqualsNoCase(windows.getClassName(window), desktop::tutorialWindowClass)) {
            return true;
        }
    }
    return false;
}

// From the progress record on, a step that fails is given up and the next one runs; no step
// runs twice.
template <typename Step>
void TrappedStep(Step step) {
    try {
        step();
    } catch (const forms::ProgramEnded&) {
        throw;
    } catch (const std::exception&) {
        // Given up; the start goes on with the next step.
    }
}

// The editor question of the start-up, when the editor is not running.
void OfferEditor(Tutorial& t) {
    if (t.desktop.windows.findWindow(EditorFrameClass, Tutorial::NullTitle) != 0) {
        return;
    }
    const int answer = AskMessage(t, message::EditorNotOpen);
    if (answer == forms::answer::yes) {
        StartEditor(t);
    } else if (answer != forms::answer::no) {
        CleanUpWorkFolder(t);
        EndProgram(t);
    }
}

}  // namespace

void Main(Tutorial& t) {
    NoteComponentDatabase(t);
    t.CrLf = "\r\n";
    t.CrLf2 = "\r\n\r\n";
    if (AnotherCopyRunning(t)) {
        FindPrevInstance(t);
    }
    if (GetDisplayType(t) == "8514") {
        WarnLargeFonts(t);
    }
    ChooseWorkDir(t);
    if (!t.WorkDir.empty()) {
        t.WorkDir = text::Upper(t.WorkDir);
        TrappedStep([&] { ReadProgress(t); });
        TrappedStep([&] { t.app.setScreenMousePointer(forms::MousePointer::Hourglass); });
        t.SrcDir = t.start.appPath;
        TrappedStep([&] { CopyExerciseFiles(t); });
        TrappedStep([&] { OfferEditor(t); });
    }
    TrappedStep([&] { t.app.load(window::StartUp); });
    TrappedStep([&] { t.app.setScreenMousePointer(forms::MousePointer::Default); });
    t.StartUpOver = true;
}

void FindPrevInstance(Tutorial& t) {
    for (int title = 100; title <= 117; ++title) {
        t.PrevWnd = t.desktop.windows.findWindow(desktop::tutorialWindowClass, Text(t, title));
        if (t.PrevWnd != 0) {
            ActivatePrevInstance(t);
            break;
        }
    }
    // Another copy that shows none of its windows yet (a start-up message, say) is left alone.
    EndProgram(t);
}

void ActivatePrevInstance(Tutorial& t) {
    desktop::WindowTable& windows = t.desktop.windows;
    windows.showWindow(t.PrevWnd, desktop::ShowCommand::ShowNormal);
    windows.setForegroundWindow(windows.getLastActivePopup(t.PrevWnd));
}

std::string GetDisplayType(Tutorial& t) {
    const desktop::Display& display = t.desktop.display;
    std::optional<desktop::DeviceContext> context =
        display.getWindowDC(t.desktop.windows.getDesktopWindow());
    if (!context) {
        return "VGA";
    }
    const desktop::MapMode oldMode = display.setMapMode(*context, desktop::MapMode::Text);
    const desktop::TextMetrics metrics = display.getTextMetrics(*context);
    display.setMapMode(*context, oldMode);
    display.releaseDC(*context);
    return metrics.height > 16 ? "8514" : "VGA";
}

void WarnLargeFonts(Tutorial& t) {
    if (AskMessage(t, message::LargeFonts) != forms::answer::ok) {
        EndProgram(t);
    }
}

}  // namespace tutorial

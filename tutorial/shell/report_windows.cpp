// Handing the focus back to the report viewer the user reads, or else to the editor.
#include "shell.h"

namespace tutorial {

void ShowReportWindow(Tutorial& t) {
    desktop::WindowTable& windows = t.desktop.windows;
    t.NoteWnds.fill(0);
    for (std::size_t slot = 0; slot < t.NoteWnds.size(); ++slot) {
        t.NoteWnds[slot] =
            windows.findWindow(ReportWindowTable[slot].className, ReportWindowTable[slot].title);
    }
    windows.setForegroundWindow(windows.findWindow(desktop::tutorialWindowClass, Text(t, 108)));
    for (std::size_t slot = t.NoteWnds.size(); slot-- > 0;) {
        if (t.NoteWnds[slot] != 0) {
            windows.bringWindowToTop(t.NoteWnds[slot]);
            return;
        }
    }
    ShowEditorAndHelp(t);
}

}  // namespace tutorial

#pragma once
// pivotlet, the alias-rotation plug-in (pivotlet.so): its seven exports, and what it needs of
// the editor that loads it. The editor's program exports GetNextSelectedPage,
// GetNextSelectedObject and GetEditorApplication; the plug-in finds them by name in the
// calling program at the start of every command.

#include <cstdint>

#include "fonts.h"
#include "vaultlib.h"

namespace pivotlet {

using vaultlib::CString;

// The editor's session log: one call per message; a message may hold line feeds.
using SessionLogCallback = void (*)(const CString& message);

// The editor's selection: the caller sets `cursor` to 0, then passes it back unchanged; each
// call gives the next selected page (or object), nullptr after the last.
using GetNextSelectedPageFunction = vaultlib::DboPage* (*)(vaultlib::DboDesign* design,
                                                           int& cursor);
using GetNextSelectedObjectFunction = vaultlib::DboObject* (*)(vaultlib::DboPage* page,
                                                               int& cursor);

enum MessageBoxStyle : unsigned {
    kMbOk = 0,
    kMbOkCancel = 1,
};

enum MessageBoxAnswer : int {
    kIdOk = 1,
    kIdCancel = 2,
};

// The simple beep of MessageBeep.
inline constexpr unsigned kSimpleBeep = 0xFFFFFFFF;

// A window of the editor; 0 is none.
using WindowHandle = std::uintptr_t;

// The editor's application object and windows, as a command uses them: its message boxes
// and wait cursor, the beep, and the device context on which alias texts are measured (a
// device context measures as a font catalog at its resolution).
class EditorApplication {
  public:
    virtual ~EditorApplication() = default;

    // Shows a modal box with the editor's title and gives the answer.
    virtual int MessageBox(const CString& text, unsigned style) = 0;
    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;
    virtual void MessageBeep(unsigned type) = 0;
    virtual WindowHandle GetActiveWindow() = 0;
    // The device context of `window`; of the whole screen when `window` is 0.
    virtual const fonts::FontCatalog* GetDC(WindowHandle window) = 0;
    virtual void ReleaseDC(WindowHandle window, const fonts::FontCatalog* dc) = 0;
};

using GetEditorApplicationFunction = EditorApplication* (*)();

inline constexpr const char* kGetNextSelectedPageName = "GetNextSelectedPage";
inline constexpr const char* kGetNextSelectedObjectName = "GetNextSelectedObject";
inline constexpr const char* kGetEditorApplicationName = "GetEditorApplication";

// The report file that every command that runs writes in the current folder, and the
// session-log message of a command that could not write it.
inline constexpr const char* kReportFileName = "Pivotlet.log";
inline constexpr const char* kReportNotWrittenMessage = "ERROR:Unable to write file 'Pivotlet.log'";

// Types of the exports, for a program that loads the plug-in.
using GetDatabaseVersionFunction = int (*)();
using GetEntriesFunction = int (*)();
using GetEntryDataFunction = int (*)(int entryIndex, CString& exportName, CString& menuText,
                                     CString& accelerator);
using RotateDesignAliasesFunction = void (*)(vaultlib::DboDesign* design,
                                             SessionLogCallback sessionLog, int viewKind);
using RotatePageAliasesFunction = void (*)(vaultlib::DboPage* page, SessionLogCallback sessionLog,
                                           int physicalView);

}  // namespace pivotlet

// The seven exports of pivotlet.so.
extern "C" {
// 5: the version of the database interface the plug-in works with.
int GetDatabaseVersion();
// 1: one entry in the Design Manager's menu.
int GetDesignManagerEntries();
// Entry 0: the export to call, the menu text and the accelerator; result 0. Any other index:
// exportName "ERROR--", the other two untouched; result 1.
int GetDesignManagerEntryData(int entryIndex, pivotlet::CString& exportName,
                              pivotlet::CString& menuText, pivotlet::CString& accelerator);
// 1: one entry in the schematic page editor's menu.
int GetSchematicPageEntries();
int GetSchematicPageEntryData(int entryIndex, pivotlet::CString& exportName,
                              pivotlet::CString& menuText, pivotlet::CString& accelerator);
// The Design Manager's command: the selected pages of `design`, or all of them.
void RotateDesignAliases(vaultlib::DboDesign* design, pivotlet::SessionLogCallback sessionLog,
                         int viewKind);
// The page editor's command: the selected objects of the open `page` (may be none).
void RotatePageAliases(vaultlib::DboPage* page, pivotlet::SessionLogCallback sessionLog,
                       int physicalView);
}

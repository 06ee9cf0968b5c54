#pragma once
// The editor as pivotlet sees it, for pivotlet-host, the tests and the benchmark: a session
// that holds the editor's selection, answers message boxes, records what the plug-in asked
// of it and keeps the session log; and the loading of pivotlet.so with its seven exports.
//
// The plug-in reaches the editor only through functions exported by the program by name,
// without an argument that could carry a session, so the program has one current session.
// Link pivotlet_editor_application_export (GetEditorApplication) and
// pivotlet_editor_selection_exports (GetNextSelectedPage, GetNextSelectedObject) into an
// executable built with ENABLE_EXPORTS to export them.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pivotlet.h"

namespace pivotlet::host {

class EditorSession : public EditorApplication {
  public:
    using Answerer = std::function<int(const std::string& text, unsigned style)>;

    // Texts are measured on `windowCatalog` in the active window, on `screenCatalog` (or the
    // window's when none is given) when no window is active.
    explicit EditorSession(const fonts::FontCatalog& windowCatalog,
                           const fonts::FontCatalog* screenCatalog = nullptr);
    ~EditorSession() override;

    // The session the exported functions serve; becomes this one on construction.
    static EditorSession* Current();

    void SelectPages(std::vector<vaultlib::DboPage*> pages) { pages_ = std::move(pages); }
    void SelectObjects(std::vector<vaultlib::DboObject*> objects) { objects_ = std::move(objects); }
    vaultlib::DboPage* NextSelectedPage(vaultlib::DboDesign* design, int& cursor);
    vaultlib::DboObject* NextSelectedObject(vaultlib::DboPage* page, int& cursor);

    // Boxes are answered OK unless an answerer says otherwise.
    void SetAnswerer(Answerer answerer) { answerer_ = std::move(answerer); }
    void SetActiveWindow(WindowHandle window) { activeWindow_ = window; }
    // Called with each session-log message as it arrives.
    void SetLogObserver(std::function<void(const std::string&)> observer) {
        logObserver_ = std::move(observer);
    }

    // The session log of the editor, one entry per message; kept unless told otherwise (a
    // program that shows each message as it comes need not hold them all).
    static void SessionLog(const CString& message);
    const std::vector<std::string>& Log() const { return log_; }
    void KeepLog(bool keep) { keepLog_ = keep; }

    struct Box {
        std::string text;
        unsigned style;
        int answer;
    };
    const std::vector<Box>& Boxes() const { return boxes_; }
    int Beeps() const { return beeps_; }
    // Wait cursors begun and not yet ended; and how often one was begun.
    int WaitCursorDepth() const { return waitCursorDepth_; }
    int WaitCursorsBegun() const { return waitCursorsBegun_; }
    // Device contexts handed out and not released.
    int DeviceContextsHeld() const { return deviceContextsHeld_; }
    // How many boxes were open (or beeps given) while the wait cursor showed.
    int BoxesUnderWaitCursor() const { return boxesUnderWaitCursor_; }

    int MessageBox(const CString& text, unsigned style) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    void MessageBeep(unsigned type) override;
    WindowHandle GetActiveWindow() override { return activeWindow_; }
    const fonts::FontCatalog* GetDC(WindowHandle window) override;
    void ReleaseDC(WindowHandle window, const fonts::FontCatalog* dc) override;

  private:
    const fonts::FontCatalog& windowCatalog_;
    const fonts::FontCatalog& screenCatalog_;
    EditorSession* previous_;
    std::vector<vaultlib::DboPage*> pages_;
    std::vector<vaultlib::DboObject*> objects_;
    Answerer answerer_;
    std::function<void(const std::string&)> logObserver_;
    WindowHandle activeWindow_ = 1;
    std::vector<std::string> log_;
    bool keepLog_ = true;
    std::vector<Box> boxes_;
    int beeps_ = 0;
    int waitCursorDepth_ = 0;
    int waitCursorsBegun_ = 0;
    int deviceContextsHeld_ = 0;
    int boxesUnderWaitCursor_ = 0;
};

// pivotlet.so, loaded as the editor loads it.
class Plugin {
  public:
    // Throws std::runtime_error with the loader's reason when the library or an export is
    // missing.
    explicit Plugin(const std::string& path);
    ~Plugin();
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    GetDatabaseVersionFunction getDatabaseVersion = nullptr;
    GetEntriesFunction getDesignManagerEntries = nullptr;
    GetEntryDataFunction getDesignManagerEntryData = nullptr;
    GetEntriesFunction getSchematicPageEntries = nullptr;
    GetEntryDataFunction getSchematicPageEntryData = nullptr;
    RotateDesignAliasesFunction rotateDesignAliases = nullptr;
    RotatePageAliasesFunction rotatePageAliases = nullptr;

    // Any symbol of the library, for tests of what it exports.
    void* Symbol(const char* name) const;

  private:
    void* handle_ = nullptr;
};

}  // namespace pivotlet::host

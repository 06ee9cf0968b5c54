// GetNextSelectedPage and GetNextSelectedObject, exported by the program: the current
// session's selection.
#include "editor_host.h"

using pivotlet::host::EditorSession;

extern "C" __attribute__((visibility("default"))) vaultlib::DboPage* GetNextSelectedPage(
    vaultlib::DboDesign* design, int& cursor) {
    EditorSession* session = EditorSession::Current();
    // With no current session the answer is null and `cursor` stays as it was. With one, the
    // session itself moves the cursor on by one for each page it hands out, so the caller must
    // not.
    return session != nullptr ? session->NextSelectedPage(design, cursor) : nullptr;
}

extern "C" __attribute__((visibility("default"))) vaultlib::DboObject* GetNextSelectedObject(
    vaultlib::DboPage* page, int& cursor) {
    EditorSession* session = EditorSession::Current();
    return session != nullptr ? session->NextSelectedObject(page, cursor) : nullptr;
}

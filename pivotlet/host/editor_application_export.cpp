// GetEditorApplication, exported by the program: the current session.
#include "editor_host.h"

extern "C" __attribute__((visibility("default"))) pivotlet::EditorApplication*
GetEditorApplication() {
    return pivotlet::host::EditorSession::Current();
}

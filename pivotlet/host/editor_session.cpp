/*
 * Holds the state of the editor on the program's side and answers the plug-in's calls from it.
 * Sessions nest: the constructor puts the new one in the place of the current one and the
 * destructor puts the earlier one back, so they must be destroyed in the reverse order of their
 * making. Selections are read through a cursor the caller owns, while beeps, wait cursors and
 * device contexts are only counted. Nothing here takes a lock.
 */
#include "editor_host.h"

namespace pivotlet::host {
namespace {

// The program's one current session (see editor_host.h).
EditorSession* currentSession = nullptr;

}  // namespace

EditorSession::EditorSession(const fonts::FontCatalog& windowCatalog,
                             const fonts::FontCatalog* screenCatalog)
    : windowCatalog_(windowCatalog),
      screenCatalog_(screenCatalog != nullptr ? *screenCatalog : windowCatalog),
      previous_(currentSession) {
    currentSession = this;
}

EditorSession::~EditorSession() {
    currentSession = previous_;
}

EditorSession* EditorSession::Current() {
    return currentSession;
}

vaultlib::DboPage* EditorSession::NextSelectedPage(vaultlib::DboDesign*, int& cursor) {
    // The design is not looked at. With two pages, cursors 0 and 1 give a page and step on; cursor
    // 2 gives null and stays 2, so asking again gives null again.
    if (cursor < 0 || static_cast<std::size_t>(cursor) >= pages_.size()) {
        return nullptr;
    }
    return pages_[static_cast<std::size_t>(cursor++)];
}

vaultlib::DboObject* EditorSession::NextSelectedObject(vaultlib::DboPage*, int& cursor) {
    if (cursor < 0 || static_cast<std::size_t>(cursor) >= objects_.size()) {
        return nullptr;
    }
    return objects_[static_cast<std::size_t>(cursor++)];
}

void EditorSession::SessionLog(const CString& message) {
    if (currentSession == nullptr) {
        return;
    }
    if (currentSession->keepLog_) {
        currentSession->log_.push_back(message.str());
    }
    if (currentSession->logObserver_) {
        currentSession->logObserver_(message.str());
    }
}

int EditorSession::MessageBox(const CString& text, unsigned style) {
    // The answerer runs before the box is recorded, so it does not find its own box in Boxes()
    // yet.
    const int answer = answerer_ ? answerer_(text.str(), style) : kIdOk;
    boxes_.push_back({.text = text.str(), .style = style, .answer = answer});
    if (waitCursorDepth_ > 0) {
        ++boxesUnderWaitCursor_;
    }
    return answer;
}

void EditorSession::BeginWaitCursor() {
    ++waitCursorDepth_;
    ++waitCursorsBegun_;
}

void EditorSession::EndWaitCursor() {
    --waitCursorDepth_;
}

void EditorSession::MessageBeep(unsigned) {
    ++beeps_;
}

const fonts::FontCatalog* EditorSession::GetDC(WindowHandle window) {
    ++deviceContextsHeld_;
    return window != 0 ? &windowCatalog_ : &screenCatalog_;
}

void EditorSession::ReleaseDC(WindowHandle, const fonts::FontCatalog*) {
    --deviceContextsHeld_;
}

}  // namespace pivotlet::host

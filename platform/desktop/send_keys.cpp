/*
 * Turns brace text into keystrokes for the window table, and measures a window's text by fetching
 * it whole and taking its size.
 */
#include "send_keys.h"
#include "keys.h"

namespace desktop {

int WindowTable::getWindowTextLength(Handle window) const {
    return static_cast<int>(getWindowText(window).size());
}

bool sendKeys(WindowTable& windows, std::string_view braceText, KeyWait wait) {
    forms::KeyParseResult parsed = forms::parseKeys(braceText);
    if (!parsed.ok()) {
        return false;
    }
    return windows.sendKeys(parsed.strokes, wait);
}

}  // namespace desktop

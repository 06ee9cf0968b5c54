#pragma once
// SendKeys: keystrokes in brace notation to the foreground window of a window table.
#include <string_view>

#include "window_table.h"

namespace desktop {

// SendKeys: `braceText` in brace notation to the foreground window. False when the text is not
// valid brace notation (nothing is sent then) or there is no foreground window.
bool sendKeys(WindowTable& windows, std::string_view braceText, KeyWait wait);

}  // namespace desktop

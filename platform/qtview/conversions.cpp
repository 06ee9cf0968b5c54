// Twips, colours, texts, keys and mouse buttons between the run time and Qt.
#include <QKeyEvent>

#include <cmath>

#include "view_parts.h"

namespace qtview::detail {

// Translates values between the model's units and Qt's, and keeps no state. Lengths, colours and
// texts are calculated directly. Letters, digits and function keys are computed too, while other
// keys go through one table that keyCodeOf searches by Qt key and qtKeyOf by key code. A key press
// yields two separate numbers: keyCodeOf tells which key it was, keyAsciiOf which character it
// typed, and either can be absent (KeyNone or 0).
int pixels(double twips) {
    return static_cast<int>(std::lround(twips / forms::twipsPerPixel));
}

// Multiplies without rounding, so a whole pixel count survives the trip through twips and back
// through pixels(); a twip value between two pixels does not.
double twips(int pixels) {
    return static_cast<double>(pixels) * forms::twipsPerPixel;
}

QColor colourOf(forms::Colour colour) {
    // The bytes are taken from the resolved value, with red in the lowest one: 0xFF8000 gives red
    // 0, green 128 and blue 255.
    const forms::Colour value = forms::resolveColour(colour);
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

QString textOf(std::string_view text) {
    QString converted = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // Pairs have to go first: if single carriage returns were replaced earlier, a "\r\n" would end
    // up as two line breaks instead of one.
    converted.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    converted.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return converted;
}

QRect rectOf(const forms::Control& control) {
    return QRect(pixels(control.left()), pixels(control.top()), pixels(control.width()),
                 pixels(control.height()));
}

namespace {

struct KeyMapping {
    int qtKey;
    int keyCode;
};
// Order matters where two Qt keys share a key code, since qtKeyOf takes the first match: KeyTab
// gives Key_Tab rather than Key_Backtab, and KeyReturn gives Key_Return rather than Key_Enter.
constexpr KeyMapping kKeys[] = {
    {.qtKey = Qt::Key_Backspace, .keyCode = forms::KeyBack},
    {.qtKey = Qt::Key_Tab, .keyCode = forms::KeyTab},
    {.qtKey = Qt::Key_Backtab, .keyCode = forms::KeyTab},
    {.qtKey = Qt::Key_Clear, .keyCode = forms::KeyClear},
    {.qtKey = Qt::Key_Return, .keyCode = forms::KeyReturn},
    {.qtKey = Qt::Key_Enter, .keyCode = forms::KeyReturn},
    {.qtKey = Qt::Key_Shift, .keyCode = forms::KeyShift},
    {.qtKey = Qt::Key_Control, .keyCode = forms::KeyControl},
    {.qtKey = Qt::Key_Alt, .keyCode = forms::KeyMenu},
    {.qtKey = Qt::Key_Pause, .keyCode = forms::KeyPause},
    {.qtKey = Qt::Key_CapsLock, .keyCode = forms::KeyCapital},
    {.qtKey = Qt::Key_Escape, .keyCode = forms::KeyEscape},
    {.qtKey = Qt::Key_Space, .keyCode = forms::KeySpace},
    {.qtKey = Qt::Key_PageUp, .keyCode = forms::KeyPageUp},
    {.qtKey = Qt::Key_PageDown, .keyCode = forms::KeyPageDown},
    {.qtKey = Qt::Key_End, .keyCode = forms::KeyEnd},
    {.qtKey = Qt::Key_Home, .keyCode = forms::KeyHome},
    {.qtKey = Qt::Key_Left, .keyCode = forms::KeyLeft},
    {.qtKey = Qt::Key_Up, .keyCode = forms::KeyUp},
    {.qtKey = Qt::Key_Right, .keyCode = forms::KeyRight},
    {.qtKey = Qt::Key_Down, .keyCode = forms::KeyDown},
    {.qtKey = Qt::Key_Print, .keyCode = forms::KeySnapshot},
    {.qtKey = Qt::Key_Insert, .keyCode = forms::KeyInsert},
    {.qtKey = Qt::Key_Delete, .keyCode = forms::KeyDelete},
    {.qtKey = Qt::Key_Help, .keyCode = forms::KeyHelp},
    {.qtKey = Qt::Key_NumLock, .keyCode = forms::KeyNumLock},
    {.qtKey = Qt::Key_ScrollLock, .keyCode = forms::KeyScrollLock},
};

}  // namespace

int keyCodeOf(const QKeyEvent& event) {
    const int key = event.key();
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
        return key;  // Qt and the run time both use the upper-case character codes
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F16) {
        // The offset from F1 carries over: F3 is two past F1 and becomes KeyF1 + 2.
        return forms::KeyF1 + (key - Qt::Key_F1);
    }
    for (const KeyMapping& mapping : kKeys) {
        if (mapping.qtKey == key) {
            return mapping.keyCode;
        }
    }
    return forms::KeyNone;
}

int qtKeyOf(int keyCode) {
    if ((keyCode >= 'A' && keyCode <= 'Z') || (keyCode >= '0' && keyCode <= '9')) {
        return keyCode;
    }
    // Covers the same sixteen keys as keyCodeOf: KeyF1 + 15 is still F16, KeyF1 + 16 goes on to
    // the table.
    if (keyCode >= forms::KeyF1 && keyCode < forms::KeyF1 + 16) {
        return Qt::Key_F1 + (keyCode - forms::KeyF1);
    }
    for (const KeyMapping& mapping : kKeys) {
        if (mapping.keyCode == keyCode) {
            return mapping.qtKey;
        }
    }
    return Qt::Key_unknown;
}

Qt::KeyboardModifiers modifiersOf(int shift) {
    Qt::KeyboardModifiers modifiers;
    if (shift & forms::ShiftShift) {
        modifiers |= Qt::ShiftModifier;
    }
    if (shift & forms::ShiftCtrl) {
        modifiers |= Qt::ControlModifier;
    }
    if (shift & forms::ShiftAlt) {
        modifiers |= Qt::AltModifier;
    }
    return modifiers;
}

int shiftOf(Qt::KeyboardModifiers modifiers) {
    int shift = forms::ShiftNone;
    if (modifiers & Qt::ShiftModifier) {
        shift |= forms::ShiftShift;
    }
    if (modifiers & Qt::ControlModifier) {
        shift |= forms::ShiftCtrl;
    }
    if (modifiers & Qt::AltModifier) {
        shift |= forms::ShiftAlt;
    }
    return shift;
}

int buttonOf(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return forms::ButtonLeft;
        case Qt::RightButton:
            return forms::ButtonRight;
        case Qt::MiddleButton:
            return forms::ButtonMiddle;
        default:
            return forms::ButtonNone;
    }
}

int buttonsOf(Qt::MouseButtons buttons) {
    int held = forms::ButtonNone;
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        if (buttons & button) {
            // Left and right held together give ButtonLeft | ButtonRight; other buttons, such as
            // the side ones, are not looked at.
            held |= buttonOf(button);
        }
    }
    return held;
}

int keyAsciiOf(const QKeyEvent& event) {
    // Alt and Ctrl combinations type nothing; Tab moves the focus.
    if (event.modifiers() & (Qt::AltModifier | Qt::ControlModifier)) {
        return 0;
    }
    // Decided by key before the text is read, so that keypad Enter gives the same code as Return,
    // and Tab gives 0 whatever text Qt attached.
    switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return forms::KeyReturn;
        case Qt::Key_Escape:
            return forms::KeyEscape;
        case Qt::Key_Backspace:
            return forms::KeyBack;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return 0;
        default:
            break;
    }
    const QString text = event.text();
    if (text.size() != 1) {
        return 0;
    }
    const char16_t c = text.at(0).unicode();
    // 'a' gives 97 and 'é' gives 233, but '€' is 8364, above the one-byte range, and gives 0, as
    // do control characters below 32.
    return c >= 32 && c < 256 ? static_cast<int>(c) : 0;
}

}  // namespace qtview::detail

// The resolution the user set for the desktop, as Qt learns it from the platform.
#include <QGuiApplication>
#include <QScreen>

#include <cmath>

#include "qtview.h"

namespace qtview {

std::optional<int> desktopLogicalDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return std::nullopt;
    }
    // Qt scales its windows by the share of the resolution above 96 dpi and then reports 96
    // as the logical resolution: the desktop's own is the product of the two.
    const double dpi = screen->logicalDotsPerInch() * screen->devicePixelRatio();
    if (!std::isfinite(dpi) || dpi <= 0) {
        return std::nullopt;
    }
    return static_cast<int>(std::lround(dpi));
}

}  // namespace qtview

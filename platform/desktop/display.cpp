/*
 * Chooses a logical resolution and computes the system font's metrics from it by arithmetic alone.
 * A Display holds just its resolution and the window table; the mapping mode and the released flag
 * live in the caller's DeviceContext, which goes from getWindowDC through setMapMode and
 * getTextMetrics to releaseDC. Metrics are worked out in pixels and converted to twips last.
 */
#include <charconv>

#include "display.h"

namespace desktop {
namespace {

constexpr int smallestDpi = 48;
constexpr int largestDpi = 480;
constexpr int twipsPerInch = 1440;

}  // namespace

int logicalDpi(const Settings& settings, std::optional<int> desktopDpi) {
    if (auto text = settings.value(settingDpi)) {
        int dpi = 0;
        auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), dpi);
        // The number has to fill the whole text, so "12x" is refused; a refused setting falls
        // through to the desktop's value.
        if (error == std::errc() && end == text->data() + text->size() && dpi >= smallestDpi &&
            dpi <= largestDpi) {
            return dpi;
        }
    }
    if (desktopDpi && *desktopDpi >= smallestDpi && *desktopDpi <= largestDpi) {
        return *desktopDpi;
    }
    return 96;
}

int systemFontHeight(int dpi) {
    // Adding half of 96 rounds to the nearest pixel: at 120 dpi, 1968 / 96 gives 20.
    return (16 * dpi + 48) / 96;
}

std::optional<DeviceContext> Display::getWindowDC(Handle window) const {
    if (!windows_.isWindow(window)) {
        return std::nullopt;
    }
    return DeviceContext{.window = window};
}

MapMode Display::setMapMode(DeviceContext& context, MapMode mode) const {
    MapMode old = context.mapMode;
    if (!context.released) {
        context.mapMode = mode;
    }
    return old;
}

TextMetrics Display::getTextMetrics(const DeviceContext& context) const {
    if (context.released) {
        return {};
    }
    int height = systemFontHeight(dpi_);
    int ascent = (height * 13 + 8) / 16;
    TextMetrics metrics{.height = height,
                        .ascent = ascent,
                        .descent = height - ascent,
                        .averageCharWidth = (height * 7 + 8) / 16};
    if (context.mapMode == MapMode::Twips) {
        // Multiplying before dividing keeps the fraction: 16 pixels at 96 dpi are 23040 / 96 = 240
        // twips.
        auto toTwips = [this](int pixels) { return pixels * twipsPerInch / dpi_; };
        metrics = {.height = toTwips(metrics.height),
                   .ascent = toTwips(metrics.ascent),
                   .descent = toTwips(metrics.descent),
                   .averageCharWidth = toTwips(metrics.averageCharWidth)};
    }
    return metrics;
}

bool Display::releaseDC(DeviceContext& context) const {
    if (context.released) {
        return false;
    }
    context.released = true;
    return true;
}

}  // namespace desktop

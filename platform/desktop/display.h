#pragma once
// Display metrics: the logical resolution and the system font's metrics on a window's context.
#include <optional>

#include "settings.h"
#include "window_table.h"

namespace desktop {

// The logical dots per inch: LESSONAR_DPI when it is set to a number from 48 to 480, else
// the desktop's when it is known, else 96.
int logicalDpi(const Settings& settings, std::optional<int> desktopDpi = std::nullopt);
// The character height of the system font in pixels: 16 at 96 dpi, 20 at 120 dpi.
int systemFontHeight(int dpi);

enum class MapMode : int { Text = 1, Twips = 6 };

struct TextMetrics {
    int height = 0;  // tmHeight, in the context's units
    int ascent = 0;
    int descent = 0;
    int averageCharWidth = 0;
};

// A device context of a window, as GetWindowDC gives it.
struct DeviceContext {
    Handle window = 0;
    MapMode mapMode = MapMode::Text;
    bool released = false;
};

// GetWindowDC, SetMapMode, GetTextMetricsA and ReleaseDC on the system font of a display.
class Display {
  public:
    Display(const WindowTable& windows, int logicalDpi) : windows_(windows), dpi_(logicalDpi) {}

    int logicalDpi() const { return dpi_; }
    // Nullopt for a handle that is not a window.
    std::optional<DeviceContext> getWindowDC(Handle window) const;
    // Returns the old mode.
    MapMode setMapMode(DeviceContext& context, MapMode mode) const;
    // The metrics of the context's current font, the system font; zero after release.
    TextMetrics getTextMetrics(const DeviceContext& context) const;
    bool releaseDC(DeviceContext& context) const;

  private:
    const WindowTable& windows_;
    int dpi_;
};

}  // namespace desktop

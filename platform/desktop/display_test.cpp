/*
 * Checks how the resolution is chosen, how the font height follows from it, and the life of a
 * device context from its creation to a second release. The resolution cases use plain values,
 * while the context cases run on an in-process window table, whose desktop window supplies a valid
 * handle.
 */
#include <gtest/gtest.h>

#include "desktop.h"

namespace desktop {
namespace {

struct DpiCase {
    const char* setting;  // nullptr: not set
    std::optional<int> desktop;
    int expected;
};

TEST(DisplayMetrics, LogicalDpiFromTheSettingThenTheDesktop) {
    // "5" lies below 48 and "100000" above 480, so both are ignored like text that is no number;
    // what follows is the desktop's value, or 96 without one.
    const DpiCase cases[] = {
        {nullptr, std::nullopt, 96}, {nullptr, 120, 120},  {"120", 96, 120},
        {"144", std::nullopt, 144},  {"abc", 120, 120},    {"12x", std::nullopt, 96},
        {"5", std::nullopt, 96},     {"100000", 120, 120}, {"", 120, 120},
    };
    for (const DpiCase& c : cases) {
        std::map<std::string, std::string> values;
        if (c.setting != nullptr) {
            values["LESSONAR_DPI"] = c.setting;
        }
        EXPECT_EQ(logicalDpi(Settings(values), c.desktop), c.expected)
            << (c.setting ? c.setting : "unset");
    }
}

TEST(DisplayMetrics, SystemFontHeightIsSixteenPerNinetySixDpi) {
    EXPECT_EQ(systemFontHeight(96), 16);
    EXPECT_EQ(systemFontHeight(120), 20);
    EXPECT_EQ(systemFontHeight(144), 24);
    // The division rounds down after the half is added: 1200 / 96 is 12.5 and gives 12.
    EXPECT_EQ(systemFontHeight(72), 12);
}

}  // namespace
}  // namespace desktop

namespace desktop {
namespace {

// The large-font test: the desktop's context, text mapping, the font's height, release.
int characterHeight(const Display& display, const WindowTable& windows) {
    auto context = display.getWindowDC(windows.getDesktopWindow());
    if (!context) {
        return 0;
    }
    MapMode old = display.setMapMode(*context, MapMode::Text);
    int height = display.getTextMetrics(*context).height;
    // The mode has to be put back before the release, as a released context ignores a mode change.
    display.setMapMode(*context, old);
    EXPECT_TRUE(display.releaseDC(*context));
    return height;
}

TEST(DisplayMetrics, DeviceContextOfTheDesktop) {
    InProcessWindowTable windows;
    EXPECT_EQ(characterHeight(Display(windows, 96), windows), 16);
    EXPECT_EQ(characterHeight(Display(windows, 120), windows), 20);

    Display display(windows, 96);
    EXPECT_FALSE(display.getWindowDC(0x999));
    auto context = display.getWindowDC(windows.getDesktopWindow());
    ASSERT_TRUE(context);
    EXPECT_EQ(display.setMapMode(*context, MapMode::Twips), MapMode::Text);
    EXPECT_EQ(display.getTextMetrics(*context).height, 240);  // 16 pixels at 15 twips each
    display.releaseDC(*context);
    EXPECT_EQ(display.getTextMetrics(*context).height, 0);
    // A second release reports false, so a caller can tell that the context was already given
    // back.
    EXPECT_FALSE(display.releaseDC(*context));
}

}  // namespace
}  // namespace desktop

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
    EXPECT_EQ(systemFontHeight(72), 12);
}

}  // namespace
}  // namespace desktop

// The desktop's resolution as the platform gives it: large fonts (144 dpi) on the offscreen
// platform, told through QT_FONT_DPI before the application starts.
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstdlib>

#include "qtview.h"

namespace qtview {
namespace {

TEST(DesktopResolution, IsTheResolutionTheDesktopWasSetTo) {
    EXPECT_EQ(desktopLogicalDpi(), 144);
}

}  // namespace
}  // namespace qtview

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_FONT_DPI", "144", 1);
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

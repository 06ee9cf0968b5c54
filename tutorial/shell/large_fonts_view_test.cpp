// The large-font warning on a desktop set to large fonts (144 dpi, told to the offscreen
// platform through QT_FONT_DPI), with and without LESSONAR_DPI, the resolution taken as the
// program takes it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "qtview.h"
#include "shell_test_support.h"

namespace tutorial {
namespace {

using testing_support::ShellTest;
using testing_support::TutorialDir;

struct ResolutionCase {
    std::string_view name;
    std::optional<std::string> dpiSetting;  // LESSONAR_DPI; nullopt: not set
    bool warns = false;
};

// Compared with starts_with, so the rest of the warning may change without breaking the test.
constexpr std::string_view LargeFontsFirstLine =
    "NOTE!  Your computer may be displaying Large Fonts.";

// The desktop reports 144 throughout. The setting 96 replaces it and silences the warning, while
// 1000 is not accepted and 144 stays in force.
const ResolutionCase ResolutionCases[] = {
    {.name = "TheDesktopsLargeFontsWarn", .dpiSetting = std::nullopt, .warns = true},
    {.name = "TheSettingOfSmallFontsOverridesTheDesktop", .dpiSetting = "96", .warns = false},
    {.name = "AnUnusableSettingLeavesTheDesktopsResolution", .dpiSetting = "1000", .warns = true},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ResolutionCase. Without it a failure would print the parameter as raw bytes.
void PrintTo(const ResolutionCase& c, std::ostream* os) {
    *os << c.name;
}

class LargeFontsViewTest : public ShellTest, public testing::WithParamInterface<ResolutionCase> {};

TEST_P(LargeFontsViewTest, WarnsWhenTheResolutionInUseHasLargeFonts) {
    const ResolutionCase& c = GetParam();
    desktop::Settings given;
    if (c.dpiSetting) {
        given = desktop::Settings({{"LESSONAR_DPI", *c.dpiSetting}});
    }
    // The setting comes first and the desktop's value is what remains when the setting is absent
    // or unusable.
    const int dpi = desktop::logicalDpi(given, qtview::desktopLogicalDpi());
    StartEditorByHand();
    if (c.warns) {
        // No text is given here because the wording is checked after the run. Cancel makes the
        // program end, which the checks below rely on.
        dialogs().expect({.answer = forms::answer::cancel});
    }
    MakeTutorial({}, std::string(TutorialDir), dpi);
    RunMain();
    if (c.warns) {
        ASSERT_EQ(dialogs().shown().size(), 1u);
        EXPECT_TRUE(dialogs().shown().front().text.starts_with(LargeFontsFirstLine));
        EXPECT_TRUE(app.ended());
        EXPECT_FALSE(Exists("C:\\SKEMRA\\TUTORIAL\\SKEMRA.LRN")) << "nothing written";
    } else {
        EXPECT_TRUE(dialogs().shown().empty());
        EXPECT_FALSE(app.ended());
    }
}

INSTANTIATE_TEST_SUITE_P(Resolutions, LargeFontsViewTest, testing::ValuesIn(ResolutionCases),
                         [](const testing::TestParamInfo<ResolutionCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tutorial

int main(int argc, char** argv) {
    // Both variables must be set before the Application is built, as Qt reads them while it
    // starts. The last argument replaces values inherited from the caller's environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_FONT_DPI", "144", 1);
    // Stays alive until the tests have run, since they ask it for the desktop's resolution.
    qtview::Application qt(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

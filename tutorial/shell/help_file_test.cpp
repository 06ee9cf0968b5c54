#include <gtest/gtest.h>

#include "shell_windows_test_support.h"

namespace tutorial {
namespace {

using testing_support::ShellWindowsTest;

class HelpFileTest : public ShellWindowsTest {};

// The shell finds the help window by text 63, so the file's title must be those words.
TEST_F(HelpFileTest, TheShippedFileHasTheTitleAndATopicForEveryContext) {
    const std::optional<desktop::HelpFile> parsed =
        desktop::parseHelpFile(testing_support::ShippedHelpFile());
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->title, Text(63));
    for (int context : {help_context::StartUp, help_context::LessonMenu, help_context::Lesson,
                        help_context::Exercises, help_context::ContentsMenu}) {
        const desktop::HelpTopic* topic = parsed->topic(context);
        ASSERT_NE(topic, nullptr) << context;
        EXPECT_FALSE(topic->heading.empty()) << context;
        EXPECT_GT(topic->text.size(), 100u) << context;
    }
}

TEST_F(HelpFileTest, QuittingFindsTheHelpWindowByItsTitle) {
    MakeWindowsTutorial();
    Run([this] { app.show(window::LessonMenu); });
    app.form(window::LessonMenu).pressKeys("+{F1}");
    EXPECT_EQ(help.context(), help_context::LessonMenu);
    EXPECT_NE(windows.findWindow(desktop::tutorialWindowClass, Text(63)), 0u);
}

}  // namespace
}  // namespace tutorial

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

// The help window wraps its text at its own width, so a line break inside a paragraph would
// break the shown lines raggedly: each paragraph is one line, paragraphs a blank line apart.
TEST_F(HelpFileTest, EveryParagraphOfTheHelpWindowFlowsAsOneLine) {
    const std::optional<desktop::HelpFile> parsed =
        desktop::parseHelpFile(testing_support::ShippedHelpFile());
    ASSERT_TRUE(parsed.has_value());
    MakeWindowsTutorial();
    for (const desktop::HelpTopic& topic : parsed->topics) {
        help.winHelp(0, std::string(testing_support::TutorialDir) + "\\LESSONAR.HLP",
                     desktop::HelpCommand::Context, static_cast<std::uint32_t>(topic.context));
        std::string shown = app.control(desktop::helpFormName, "Topic_Text").text();
        std::size_t paragraphs = 1;
        for (std::size_t at = shown.find("\r\n\r\n"); at != std::string::npos;
             at = shown.find("\r\n\r\n", at + 4)) {
            shown.replace(at, 4, "\x01");
            ++paragraphs;
        }
        EXPECT_EQ(shown.find('\n'), std::string::npos) << topic.heading;
        EXPECT_EQ(shown.find('\r'), std::string::npos) << topic.heading;
        EXPECT_GE(paragraphs, 2u) << topic.heading;
    }
}

// What the help says the tutorial does, against what it does.
struct HelpClaim {
    int context;
    std::string_view wrong;  // a claim the topic must not make
    std::string_view right;  // what it says instead
};
constexpr HelpClaim HelpClaims[] = {
    {.context = help_context::StartUp,
     .wrong = "a running copy of Skemra",
     .right = "Skemra must not have failed to start"},
    {.context = help_context::Lesson,
     .wrong = "print the lesson summary, or quit",
     .right = "Print Summary prints it"},
    {.context = help_context::Lesson,
     .wrong = "when Skemra is available",
     .right = "has not failed to start"},
};

TEST_F(HelpFileTest, TheTopicsSayWhatTheTutorialDoes) {
    const std::optional<desktop::HelpFile> parsed =
        desktop::parseHelpFile(testing_support::ShippedHelpFile());
    ASSERT_TRUE(parsed.has_value());
    for (const HelpClaim& claim : HelpClaims) {
        const desktop::HelpTopic* topic = parsed->topic(claim.context);
        ASSERT_NE(topic, nullptr) << claim.context;
        EXPECT_EQ(topic->text.find(claim.wrong), std::string::npos) << claim.wrong;
        EXPECT_NE(topic->text.find(claim.right), std::string::npos) << claim.right;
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

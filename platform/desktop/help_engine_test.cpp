/*
 * Exercises the help engine through its winHelp call against a help file in a test file system.
 * Results are checked in three places: the engine's own queries, the controls of the help form,
 * and the window table, where the form appears through the bridge. Failures are expected as
 * message boxes, which the test dialogs answer.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "desktop.h"
#include "forms.h"

namespace desktop {
namespace {

std::string fixture(const std::string& name) {
    // LESSONAR_TESTDATA must be set to the folder of the test data. Binary mode keeps the line
    // ends exactly as they are in the file.
    std::ifstream in(std::string(std::getenv("LESSONAR_TESTDATA")) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class Help : public ::testing::Test {
  protected:
    Help() {
        files.addFile("C:\\SKEMRA\\TUTORIAL\\LESSONAR.HLP", fixture("TUTOR.HLP"));
        // Makes the file's folder the current one, so the tests can also name the file without a
        // path.
        files.changeFolder("C:\\SKEMRA\\TUTORIAL");
    }

    forms::App app;
    InProcessWindowTable table;
    TestFileSystem files;
    // The bridge and the engine keep references to the members above, so they have to be declared
    // after them.
    FormWindows windows{app, table};
    HelpEngine help{app, files};
    Handle requester = 0x1234;
};

TEST_F(Help, OpensTheFileAtAContextInAWindowTitledByTheFile) {
    EXPECT_TRUE(
        help.winHelp(requester, "C:\\SKEMRA\\TUTORIAL\\lessonar.hlp", HelpCommand::Context, 1003));
    EXPECT_TRUE(help.isOpen());
    // The path keeps the letter case of the request, not that of the file as it was added.
    EXPECT_EQ(help.openFile(), "C:\\SKEMRA\\TUTORIAL\\lessonar.hlp");
    EXPECT_EQ(help.title(), "Help for Learning Skemra");
    EXPECT_EQ(help.context(), 1003);
    ASSERT_NE(help.shownTopic(), nullptr);
    EXPECT_EQ(help.shownTopic()->heading, "Lesson windows");

    Handle window = table.findWindow(std::nullopt, "Help for Learning Skemra");
    ASSERT_NE(window, 0u);
    EXPECT_TRUE(table.isWindowVisible(window));
    forms::Form& form = app.form(helpFormName);
    EXPECT_EQ(form.control("Topic_Heading").caption(), "Lesson windows");
    // The topic's lines are joined with a line feed alone; the carriage return is added on the way
    // into the text box.
    EXPECT_EQ(form.control("Topic_Text").text(),
              "Continue shows the next screen.\r\nGo Back shows the one before.");

    // Another context reuses the window.
    EXPECT_TRUE(help.winHelp(requester, "LESSONAR.HLP", HelpCommand::Context, 1004));
    EXPECT_EQ(help.context(), 1004);
    // The same handle as before shows that the form was kept and not unloaded and loaded again.
    EXPECT_EQ(table.findWindow(std::nullopt, "Help for Learning Skemra"), window);
    EXPECT_TRUE(app.testDialogs().shown().empty());
}

TEST_F(Help, AContextWithoutATopicShowsTheFirstTopic) {
    EXPECT_TRUE(help.winHelp(requester, "LESSONAR.HLP", HelpCommand::Context, 9999));
    // The context reported is that of the first topic, which is shown in place of the unknown
    // 9999.
    EXPECT_EQ(help.context(), 1001);
}

TEST_F(Help, QuitClosesTheHelpOfTheProgram) {
    help.winHelp(requester, "LESSONAR.HLP", HelpCommand::Context, 1004);
    // A different window and an empty file name: Quit depends on neither.
    EXPECT_TRUE(help.winHelp(0x5678, "", HelpCommand::Quit, 0));
    EXPECT_FALSE(help.isOpen());
    EXPECT_EQ(help.context(), 0);
    EXPECT_EQ(help.title(), "");
    EXPECT_EQ(table.findWindow(std::nullopt, "Help for Learning Skemra"), 0u);
    EXPECT_FALSE(app.isLoaded(helpFormName));
    EXPECT_FALSE(help.winHelp(requester, "", HelpCommand::Quit, 0));  // nothing left to close
}

TEST_F(Help, TheEngineReportsAMissingFileByName) {
    // From C:\SKEMRA\TUTORIAL the relative name leads one folder up, and the message must contain
    // the resolved path.
    app.testDialogs().expect({.textContains = "C:\\SKEMRA\\LESSONAR.HLP",
                              .style = forms::style::okOnly + forms::style::exclamation,
                              .title = "Help",
                              .answer = forms::answer::ok});
    EXPECT_FALSE(help.winHelp(requester, "..\\LESSONAR.HLP", HelpCommand::Context, 1001));
    EXPECT_EQ(app.testDialogs().pending(), 0u);
    EXPECT_EQ(app.testDialogs().shown().size(), 1u);
    EXPECT_FALSE(help.isOpen());
    EXPECT_EQ(table.findWindow(std::nullopt, "Help for Learning Skemra"), 0u);
}

TEST_F(Help, AFileThatIsNoHelpFileIsReportedToo) {
    // The file can be read but has no title line, so parsing fails and the same message box
    // appears as for a missing file.
    files.addFile("C:\\SKEMRA\\TUTORIAL\\EMPTY.HLP", "");
    app.testDialogs().expectAnswer("EMPTY.HLP", forms::answer::ok);
    EXPECT_FALSE(help.winHelp(requester, "EMPTY.HLP", HelpCommand::Context, 1001));
    EXPECT_EQ(app.testDialogs().pending(), 0u);
}

}  // namespace
}  // namespace desktop

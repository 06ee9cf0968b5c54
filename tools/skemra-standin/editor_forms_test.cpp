/*
 * Checks the choice of the working folder, and that the forms follow the editor model and the
 * window table. The form tests run in one process, with an in-process table and a test file
 * system. Each changes the model, the table or the keys sent, calls Show to carry the change over,
 * then reads captions, window states or the active form. Without that call the forms would still
 * show the earlier state.
 */
#include <gtest/gtest.h>

#include "standin.h"

namespace {

TEST(StandInWorkingFolder, TheOptionFolderElseTheCurrentOne) {
    struct Case {
        std::vector<std::string_view> arguments;
        std::string_view expected;
    };
    // The last two cases are the near misses: an option with no folder after it, and a folder
    // after an option that is not the right one.
    const Case cases[] = {
        {.arguments = {}, .expected = "C:\\CURRENT"},
        {.arguments = {"-i", "D:\\WORK"}, .expected = "D:\\WORK"},
        {.arguments = {"/I", "C:\\MY WORK"}, .expected = "C:\\MY WORK"},
        {.arguments = {"-i"}, .expected = "C:\\CURRENT"},
        {.arguments = {"-x", "D:\\WORK"}, .expected = "C:\\CURRENT"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(standin::WorkingFolder(c.arguments, "C:\\CURRENT"), c.expected)
            << ::testing::PrintToString(c.arguments);
    }
}

// The order of the members matters: editor is built on windows and files, and app comes last so
// that it is destroyed first, while the editor its handlers refer to still exists.
class EditorFormsTest : public ::testing::Test {
  protected:
    EditorFormsTest() {
        files.addFile("C:\\WORK\\HIERARCH.DSN", "design");
        files.addFile("C:\\WORK\\DCLOCK.DSN", "design");
        standin::DefineEditorForms(app, editor);
        // The frame is shown and filled once here, so a test can read captions before it calls
        // Show itself.
        app.run([&] {
            app.show(standin::FrameForm);
            Show();
        });
    }
    void Show() { standin::ShowEditorState(app, editor, windows); }
    std::string Caption(std::string_view control) {
        return app.form(standin::FrameForm)[control].caption();
    }

    desktop::InProcessWindowTable windows;
    desktop::TestFileSystem files;
    desktop::StandInEditor editor{windows, files, "C:\\WORK"};
    forms::App app;
};

TEST_F(EditorFormsTest, ShowsTheOpenDesignsByNameActiveFirst) {
    EXPECT_EQ(Caption("Designs"), "(none)");
    EXPECT_EQ(Caption("Folder"), "Working folder: C:\\WORK");
    editor.openDesign("C:\\WORK\\HIERARCH.DSN");
    editor.openDesign("C:\\WORK\\DCLOCK.DSN");
    Show();
    // DCLOCK was opened last and is therefore the active design, listed ahead of HIERARCH.
    EXPECT_EQ(Caption("Designs"), "DCLOCK.DSN\nHIERARCH.DSN\n");
}

TEST_F(EditorFormsTest, ShowsWhatTheKeysDid) {
    windows.setForegroundWindow(editor.mainWindow());
    desktop::sendKeys(windows, "%(F)OD", desktop::KeyWait::Wait);
    Show();
    EXPECT_EQ(Caption("Doing"), "The Open dialog is open, in C:\\WORK.");
    // The keys are recorded without the grouping parentheses: %(F)OD arrives as %FOD.
    EXPECT_NE(Caption("Keys").find("%FOD"), std::string::npos) << Caption("Keys");
    // Escape has to close the Open dialog first, because its text would otherwise take precedence
    // over that of the Preferences. The check below compares the beginning alone, leaving the page
    // number open.
    desktop::sendKeys(windows, "{ESC}%(O)P{Right}", desktop::KeyWait::Wait);
    Show();
    EXPECT_EQ(Caption("Doing").rfind("The Preferences are open", 0), 0u) << Caption("Doing");
}

TEST_F(EditorFormsTest, TheOnlineHelpWindowFollowsTheModel) {
    editor.openOnlineHelp();
    Show();
    ASSERT_TRUE(app.isLoaded(standin::HelpForm));
    EXPECT_EQ(app.form(standin::HelpForm).caption(), "Norvane Skemra for Windows Online Help");
    // Closed by the person: the model's help window goes too.
    app.run([&] { app.unload(standin::HelpForm); });
    EXPECT_EQ(editor.onlineHelpWindow(), 0u);
}

TEST_F(EditorFormsTest, AWindowFrontedThroughTheTableIsActivated) {
    editor.openOnlineHelp();
    Show();
    EXPECT_EQ(app.activeForm(), app.loadedForm(standin::HelpForm));
    // The help window stays open here, so this also shows that refreshing it does not keep the
    // frame from becoming active.
    windows.setForegroundWindow(editor.mainWindow());
    Show();
    EXPECT_EQ(app.activeForm(), app.loadedForm(standin::FrameForm));
    windows.setForegroundWindow(editor.onlineHelpWindow());
    Show();
    EXPECT_EQ(app.activeForm(), app.loadedForm(standin::HelpForm));
}

TEST_F(EditorFormsTest, TheFrameIsMinimisedAndRestoredAsTheTableSays) {
    windows.showWindow(editor.mainWindow(), desktop::ShowCommand::Minimize);
    Show();
    EXPECT_EQ(app.form(standin::FrameForm).windowState(), forms::WindowState::Minimised);
    // Restores the window without asking for activation; the frame's state must follow all the
    // same.
    windows.showWindow(editor.mainWindow(), desktop::ShowCommand::ShowNoActivate);
    Show();
    EXPECT_EQ(app.form(standin::FrameForm).windowState(), forms::WindowState::Normal);
}

}  // namespace

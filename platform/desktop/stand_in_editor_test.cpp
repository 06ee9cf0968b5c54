/*
 * Plays the tutorial's key sequences against the editor model and checks the windows, open
 * designs, file holds and recorded keys that result. The fixture joins an in-process window table,
 * a test file system and one editor; keys go in through sendKeys and reach the editor by way of
 * the table. A probe function reads the child windows as the tutorial would, which ties the Z
 * order built by the model to the answers 0, 1 or a button handle. Further tests cover the
 * editor's end, the text viewers and a start through the program starter.
 */
#include <gtest/gtest.h>

#include "desktop.h"
#include "keys.h"

namespace desktop {
namespace {

// The tutorial's look at the editor's child windows: 0, 1 or the button of an open dialog.
Handle probe(WindowTable& table) {
    Handle frame = table.findWindow(editorFrameClass, std::nullopt);
    Handle first = table.getWindow(frame, WindowRelation::Child);
    // Goes to the last sibling and one step back. With the model's six children this is the fifth,
    // the same window that the count from the front reaches below.
    Handle secondLast =
        table.getWindow(table.getWindow(first, WindowRelation::Last), WindowRelation::Previous);
    if (!equalsIgnoringCase(table.getClassName(secondLast), editorViewClass)) {
        return 0;
    }
    Handle fifth = first;
    // Four steps from the first child lead to the fifth.
    for (int i = 0; i < 4; ++i) {
        fifth = table.getWindow(fifth, WindowRelation::Next);
    }
    Handle button = table.getWindow(fifth, WindowRelation::Child);
    // A view whose first child is not a button answers 1, so a real button handle has to be
    // greater than 1 to be told apart.
    return equalsIgnoringCase(table.getClassName(button), editorButtonClass) ? button : 1;
}

// Member order matters: the editor is built after the table and the file system that it refers to,
// and destroyed before them.
class EditorModel : public ::testing::Test {
  protected:
    EditorModel() {
        files.addFile("C:\\WORK\\HIERARCH.DSN", "hierarchy");
        files.addFile("C:\\WORK\\LEARN_1.KLB", "library");
        files.addFile("C:\\SRC\\SOURCE4.DS$", "shipped");
        files.addFolder("C:\\SKEMRA");
        // Keys go to the foreground window, so the editor has to be in front before the first
        // send.
        table.setForegroundWindow(editor.mainWindow());
    }
    void send(std::string_view keys, KeyWait wait = KeyWait::Wait) {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(sendKeys(table, keys, wait)) << keys;
    }
    // The keystrokes with which the tutorial opens a design in the working folder.
    void openByKeys(std::string_view folder, std::string_view design) {
        // The first pass only sets the folder. The underscore name matches no file, so Enter takes
        // its parent folder, and Escape closes the dialog, which leaves the folder in place for
        // the second pass.
        send("{ESC 6}%(F)OD" + forms::escapeKeys(folder) + "\\______.___{Enter}{ESC}");
        // The design is typed without a path and resolved against that folder. NoWait leaves the
        // keys queued until deliverPendingKeys hands them over.
        send("%(F)OD" + std::string(design) + "{Enter}", KeyWait::NoWait);
        table.deliverPendingKeys();
    }

    InProcessWindowTable table;
    TestFileSystem files;
    StandInEditor editor{table, files, "C:\\SKEMRA"};
};

// Goes through the three arrangements and back to the first, to show that rebuilding the children
// leaves neither an old pane nor a misplaced document area.
TEST_F(EditorModel, MainWindowAndTheProbeArrangements) {
    Handle frame = table.findWindow("NvSkemraFrame", std::nullopt);
    EXPECT_EQ(frame, editor.mainWindow());
    EXPECT_EQ(table.getWindow(frame, WindowRelation::Child), editor.documentArea());
    EXPECT_EQ(probe(table), 0u);
    editor.setPane(EditorPane::View);
    EXPECT_EQ(probe(table), 1u);
    editor.setPane(EditorPane::OpenDialog);
    Handle button = probe(table);
    EXPECT_GT(button, 1u);
    EXPECT_EQ(table.getClassName(button), "Button");
    editor.setPane(EditorPane::Plain);
    EXPECT_EQ(probe(table), 0u);
    EXPECT_EQ(table.getWindow(frame, WindowRelation::Child), editor.documentArea());
}

TEST_F(EditorModel, OpensADesignThroughTheOpenDialog) {
    openByKeys("C:\\WORK", "HIERARCH.DSN");
    EXPECT_EQ(editor.dialogFolder(), "C:\\WORK");
    EXPECT_FALSE(editor.openDialogShown());
    EXPECT_EQ(editor.openDesigns(), std::vector<std::string>{"C:\\WORK\\HIERARCH.DSN"});
    Handle document = table.getWindow(editor.documentArea(), WindowRelation::Child);
    EXPECT_EQ(table.getWindowText(document), "HIERARCH");
    EXPECT_EQ(editor.documentWindow("hierarch"), document);
    // An open design is held: the exercise copy cannot replace it.
    EXPECT_EQ(files.copyFile("C:\\SRC\\SOURCE4.DS$", "C:\\WORK\\HIERARCH.DSN"),
              FileError::SharingViolation);
    // Both sides pass through formatKeys, so a shorthand such as {ESC 6} compares equal however it
    // is written out. The two sends of openByKeys appear as one unbroken record.
    EXPECT_EQ(editor.receivedKeys(),
              forms::formatKeys(forms::parseKeys("{ESC 6}%(F)ODC:\\WORK\\______.___{Enter}{ESC}"
                                                 "%(F)ODHIERARCH.DSN{Enter}")
                                    .strokes));
}

TEST_F(EditorModel, TheOpenDialogShowsThroughTheProbeWhileItIsOpen) {
    send("{ESC 6}%(F)OD");
    EXPECT_TRUE(editor.openDialogShown());
    // The dialog is found as a pop-up because the main window owns it.
    EXPECT_EQ(table.getLastActivePopup(editor.mainWindow()), editor.dialogWindow());
    Handle button = probe(table);
    ASSERT_GT(button, 1u);
    // The tutorial fronts the dialog's button and presses C: the dialog is cancelled.
    table.setForegroundWindow(button);
    // This works only because the button is the target; sent to the main window, the C would be
    // typed into the file name field.
    send("C");
    EXPECT_FALSE(editor.openDialogShown());
    EXPECT_EQ(editor.dialogWindow(), 0u);
    EXPECT_EQ(probe(table), 0u);
}

// C:\WORK exists and NOPE.DSN does not, so Enter merely sets the folder to C:\WORK again and keeps
// the dialog open.
TEST_F(EditorModel, AMissingDesignOpensNothing) {
    openByKeys("C:\\WORK", "NOPE.DSN");
    EXPECT_TRUE(editor.openDesigns().empty());
    EXPECT_TRUE(editor.openDialogShown());  // the dialog waits for a name that exists
    send("{ESC}");
    EXPECT_FALSE(editor.openDialogShown());
}

// A tilde has a meaning of its own in SendKeys notation, so openByKeys passes the folder through
// escapeKeys to have it arrive as plain text.
TEST_F(EditorModel, FolderNamesWithTildesTypedInBraces) {
    files.addFile("C:\\PROGRA~1\\SKEMRA~1\\TUTORI~1\\DCLOCK.DSN", "clock");
    openByKeys("C:\\PROGRA~1\\SKEMRA~1\\TUTORI~1", "DCLOCK.DSN");
    EXPECT_EQ(editor.dialogFolder(), "C:\\PROGRA~1\\SKEMRA~1\\TUTORI~1");
    EXPECT_EQ(editor.openDesigns(),
              std::vector<std::string>{"C:\\PROGRA~1\\SKEMRA~1\\TUTORI~1\\DCLOCK.DSN"});
}

TEST_F(EditorModel, ClosesTheActiveDesignWithoutSaving) {
    openByKeys("C:\\WORK", "HIERARCH.DSN");
    openByKeys("C:\\WORK", "LEARN_1.KLB");
    // The design opened last is on top and comes first. The extra parentheses keep the macro from
    // splitting its arguments at the comma inside the braces.
    EXPECT_EQ(editor.openDesigns(),
              (std::vector<std::string>{"C:\\WORK\\LEARN_1.KLB", "C:\\WORK\\HIERARCH.DSN"}));
    // The tutorial brings the document to close to the top, then sends the close keys.
    table.bringWindowToTop(editor.documentWindow("HIERARCH"));
    // F opens the menu, C raises the save question and N closes the top design; the final Escape
    // finds nothing open.
    send("{ESC 6}%FCN{ESC}");
    EXPECT_EQ(editor.openDesigns(), std::vector<std::string>{"C:\\WORK\\LEARN_1.KLB"});
    EXPECT_EQ(editor.documentWindow("HIERARCH"), 0u);
    // Closing gives back the hold on this design alone.
    EXPECT_FALSE(files.isHeld("C:\\WORK\\HIERARCH.DSN"));
    EXPECT_TRUE(files.isHeld("C:\\WORK\\LEARN_1.KLB"));
    send("{ESC 6}%FCN{ESC}");
    EXPECT_TRUE(editor.openDesigns().empty());
    // With no document open, C just closes the menu, so no question appears and N is ignored.
    send("{ESC 6}%FCN{ESC}");  // nothing left to close
    EXPECT_TRUE(editor.openDesigns().empty());
    EXPECT_EQ(editor.dialogWindow(), 0u);
}

TEST_F(EditorModel, OpeningAnOpenDesignFrontsIt) {
    ASSERT_TRUE(editor.openDesign("C:\\WORK\\HIERARCH.DSN"));
    ASSERT_TRUE(editor.openDesign("C:\\WORK\\LEARN_1.KLB"));
    // The lower-case path matches the open design, so the list keeps two entries in the original
    // spelling and only their order changes.
    ASSERT_TRUE(editor.openDesign("c:\\work\\hierarch.dsn"));
    EXPECT_EQ(editor.openDesigns(),
              (std::vector<std::string>{"C:\\WORK\\HIERARCH.DSN", "C:\\WORK\\LEARN_1.KLB"}));
    EXPECT_FALSE(editor.openDesign("C:\\WORK\\NONE.DSN"));
}

TEST_F(EditorModel, PreferencesCascadeAndHelp) {
    // The dialog opens on page 0 and one press of Right moves it to page 1.
    send("{ESC 6}%(O)P{Right}");
    EXPECT_TRUE(editor.preferencesOpen());
    EXPECT_EQ(editor.preferencesPage(), 1);
    EXPECT_EQ(table.getWindowText(table.getLastActivePopup(editor.mainWindow())), "Preferences");
    // The preferences dialog shows the same view and button as the open dialog, so the probe
    // cannot tell them apart.
    EXPECT_GT(probe(table), 1u);
    send("{ESC 6}");
    EXPECT_FALSE(editor.preferencesOpen());
    // With no pop-up left, the main window itself is the answer.
    EXPECT_EQ(table.getLastActivePopup(editor.mainWindow()), editor.mainWindow());

    // Alt covers both letters here, and lower case works because letters are folded to upper case.
    send("%(wc)");
    EXPECT_EQ(editor.cascadeCount(), 1);

    send("{F1}");
    Handle help = table.findWindow(std::nullopt, editorOnlineHelpTitle);
    EXPECT_EQ(help, editor.onlineHelpWindow());
    EXPECT_EQ(table.getForegroundWindow(), help);
    editor.closeOnlineHelp();
    EXPECT_EQ(table.findWindow(std::nullopt, editorOnlineHelpTitle), 0u);
}

TEST_F(EditorModel, KeysThatMeanNothingAreOnlyRecorded) {
    // Control with Escape counts as a plain Escape, Alt+S opens no menu, and C means nothing in
    // Idle. The strokes are still recorded, as one sequence across both sends.
    send("^{ESC}%S");
    send("C");
    EXPECT_TRUE(editor.openDesigns().empty());
    EXPECT_EQ(editor.dialogWindow(), 0u);
    EXPECT_EQ(editor.receivedKeys(), forms::formatKeys(forms::parseKeys("^{ESC}%SC").strokes));
    editor.clearReceivedKeys();
    EXPECT_TRUE(editor.receivedStrokes().empty());
}

TEST(EditorModelLife, WhenTheEditorEndsItsWindowsGoAndItsDesignsAreReleased) {
    InProcessWindowTable table;
    TestFileSystem files;
    files.addFile("C:\\WORK\\DCLOCK.DSN");
    {
        StandInEditor editor(table, files, "C:\\WORK");
        // The relative name resolves against the working folder given to the constructor.
        editor.openDesign("DCLOCK.DSN");
        EXPECT_TRUE(files.isHeld("C:\\WORK\\DCLOCK.DSN"));
        EXPECT_NE(table.findWindow("NvSkemraFrame", std::nullopt), 0u);
    }
    // Leaving the inner scope ran the editor's destructor, while the table and the file system
    // live on to be examined.
    EXPECT_FALSE(files.isHeld("C:\\WORK\\DCLOCK.DSN"));
    EXPECT_EQ(table.findWindow("NvSkemraFrame", std::nullopt), 0u);
    EXPECT_TRUE(table.topLevelWindows().empty());
}

TEST(TextViewers, ClassesTitlesAndKeys) {
    InProcessWindowTable table;
    StandInViewer notepad(table, TextViewer::Notepad, "Dclock - Notepad");
    StandInViewer wordpad(table, TextViewer::WordPad, "Dclock - Wordpad");
    StandInViewer write(table, TextViewer::Write, "Write - DCLOCK.BOM");
    EXPECT_EQ(table.findWindow("Notepad", "Dclock - Notepad"), notepad.window());
    EXPECT_EQ(table.findWindow("WordPadClass", "Dclock - Wordpad"), wordpad.window());
    EXPECT_EQ(table.findWindow("MSWRITE_MENU", "Write - DCLOCK.BOM"), write.window());
    // The Write viewer was created last, so WordPad is raised first to make it the one that gets
    // the key.
    table.bringWindowToTop(wordpad.window());
    sendKeys(table, "x", KeyWait::Wait);
    EXPECT_EQ(wordpad.receivedKeys(), "x");
    EXPECT_EQ(notepad.receivedKeys(), "");
}

}  // namespace
}  // namespace desktop

namespace desktop {
namespace {

// The tutorial starts the editor through the test starter, which brings up the model.
TEST(EditorModelStart, StartedThroughTheTestStarter) {
    InProcessWindowTable table;
    TestFileSystem files;
    files.addFile("C:\\SKEMRA\\SKEMRA.EXE", "editor");
    files.addFolder("C:\\SKEMRA\\TUTORIAL");
    files.changeFolder("C:\\SKEMRA\\TUTORIAL");
    // Declared after the table and the files, so the editor is destroyed while both still exist.
    std::unique_ptr<StandInEditor> editor;
    // The callback plays the part of the started program: it builds the editor in the folder it
    // was started in and returns a value above startedFirst to report success.
    TestProgramStarter starter(files, [&](const StartedProgram& started) {
        editor = std::make_unique<StandInEditor>(table, files, started.workingFolder);
        return startedFirst + 1;
    });
    EXPECT_EQ(table.findWindow(editorFrameClass, std::nullopt), 0u);
    // The relative path is taken from the current folder, C:\SKEMRA\TUTORIAL, and so leads to
    // C:\SKEMRA\SKEMRA.EXE.
    EXPECT_GE(starter.winExec({.program = "..\\SKEMRA.EXE"}), startedFirst);
    ASSERT_TRUE(editor);
    EXPECT_EQ(table.findWindow(editorFrameClass, std::nullopt), editor->mainWindow());
    // The dialog begins in the folder the program was started in, not in the one that holds the
    // program file.
    EXPECT_EQ(editor->dialogFolder(), "C:\\SKEMRA\\TUTORIAL");
}

}  // namespace
}  // namespace desktop

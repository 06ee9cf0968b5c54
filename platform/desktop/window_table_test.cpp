/*
 * Tests the in-process window table through its public calls: finding and walking windows, show
 * commands, the foreground, pop-ups and keystrokes. The fixture attaches two programs whose owners
 * record what the table tells them, so a test makes windows, acts on them and then compares the
 * table's answers or the recorded calls. Later tests turn a table into an image and build a second
 * table from it, comparing the two as text. The last, parameterised test damages such an image
 * first and checks what is left. Many expectations rest on the order in which windows are made,
 * because a new window goes on top of its siblings.
 */
#include <gtest/gtest.h>

#include "desktop.h"
#include "keys.h"

namespace desktop {
namespace {

// A program that records the keys its windows receive.
struct RecordingOwner : WindowOwner {
    // One entry per receiveKeys call, so the size tells how many batches arrived, not how many
    // keys.
    std::vector<std::pair<Handle, std::string>> received;
    // In the order heard, with repeats, so a test can count the notices for one window.
    std::vector<Handle> changed;
    void receiveKeys(Handle target, std::span<const forms::KeyStroke> keys) override {
        // Kept as text because the span belongs to the caller and need not outlive the call; text
        // also compares easily with what formatKeys gives for the expected keys.
        received.emplace_back(target, forms::formatKeys(keys));
    }
    void windowChanged(Handle window) override { changed.push_back(window); }
};

// GoogleTest builds the fixture anew for each test, so every test starts with two attached
// programs and no windows of theirs.
class WindowTableTest : public ::testing::Test {
  protected:
    // With parent and owner both 0 the result is a plain top-level window. The process decides
    // which RecordingOwner hears about it.
    Handle make(ProcessId process, std::string className, std::string title, Handle parent = 0,
                Handle owner = 0, bool visible = true) {
        return table.createWindow(process, WindowSpec{.className = std::move(className),
                                                      .title = std::move(title),
                                                      .parent = parent,
                                                      .owner = owner,
                                                      .visible = visible});
    }

    InProcessWindowTable table;
    RecordingOwner editorOwner;
    RecordingOwner tutorialOwner;
    // Members are initialised in the order they are declared, so the table must stand above the
    // two ids that its calls fill in.
    ProcessId editor = table.attachProcess("SKEMRA", &editorOwner);
    ProcessId tutorial = table.attachProcess("LESSONAR", &tutorialOwner);
};

TEST_F(WindowTableTest, FindByClassTitleOrBothHiddenToo) {
    Handle notepad = make(editor, "Notepad", "Dclock - Notepad");
    Handle frame = make(editor, "NvSkemraFrame", "Norvane Skemra");
    // Made last of the three top-level windows, so it is the top one although hidden; the search
    // without class and title further down relies on that.
    Handle hiddenMenu =
        make(tutorial, "LessonarForm", "Learning Skemra - Lesson menu", 0, 0, false);
    Handle child = make(editor, "Button", "Cancel", frame);

    EXPECT_EQ(table.findWindow("NvSkemraFrame", std::nullopt), frame);
    EXPECT_EQ(table.findWindow("nvskemraframe", std::nullopt), frame);
    EXPECT_EQ(table.findWindow(std::nullopt, "dclock - notepad"), notepad);
    EXPECT_EQ(table.findWindow("Notepad", "Dclock - Notepad"), notepad);
    EXPECT_EQ(table.findWindow("WordPadClass", "Dclock - Notepad"), 0u);
    EXPECT_EQ(table.findWindow("Notepad", "Dclock"), 0u);  // the whole title, not a part
    EXPECT_EQ(table.findWindow("LessonarForm", "Learning Skemra - Lesson menu"), hiddenMenu);
    EXPECT_EQ(table.findWindow("Button", std::nullopt), 0u);  // child windows are not top-level
    EXPECT_EQ(table.findWindow(std::nullopt, std::nullopt), hiddenMenu);  // the top one
    EXPECT_NE(child, 0u);
}

// The second window lies above the first. Raising the first turns the order round, which shows
// that the search follows Z order and not age.
TEST_F(WindowTableTest, FindTakesTheUpperOfTwoEqualWindows) {
    Handle lower = make(editor, "Notepad", "Dclock - Notepad");
    Handle upper = make(editor, "Notepad", "Dclock - Notepad");
    EXPECT_EQ(table.findWindow("Notepad", "Dclock - Notepad"), upper);
    table.bringWindowToTop(lower);
    EXPECT_EQ(table.findWindow("Notepad", "Dclock - Notepad"), lower);
}

TEST_F(WindowTableTest, WalksInZOrder) {
    Handle frame = make(editor, "NvSkemraFrame", "Norvane Skemra");
    // Each new child goes on top, so make them from the last to the first.
    Handle c3 = make(editor, "C3", "", frame);
    Handle c2 = make(editor, "C2", "", frame);
    Handle c1 = make(editor, "C1", "", frame);
    // A child of c2, not of the frame, so it must not turn up among the siblings C1, C2 and C3.
    Handle grandchild = make(editor, "Button", "", c2);

    EXPECT_EQ(table.getWindow(frame, WindowRelation::Child), c1);
    EXPECT_EQ(table.getWindow(c1, WindowRelation::Next), c2);
    EXPECT_EQ(table.getWindow(c2, WindowRelation::Next), c3);
    EXPECT_EQ(table.getWindow(c3, WindowRelation::Next), 0u);
    EXPECT_EQ(table.getWindow(c3, WindowRelation::Previous), c2);
    EXPECT_EQ(table.getWindow(c1, WindowRelation::Previous), 0u);
    EXPECT_EQ(table.getWindow(c2, WindowRelation::First), c1);
    EXPECT_EQ(table.getWindow(c1, WindowRelation::Last), c3);
    EXPECT_EQ(table.getWindow(c2, WindowRelation::Child), grandchild);
    EXPECT_EQ(table.getWindow(c3, WindowRelation::Child), 0u);
    EXPECT_EQ(table.getParent(grandchild), c2);
    EXPECT_EQ(table.getParent(frame), 0u);
    // From c1 the last sibling is c3, and the one above that is c2, so the class is C2.
    EXPECT_EQ(table.getClassName(table.getWindow(table.getWindow(c1, WindowRelation::Last),
                                                 WindowRelation::Previous)),
              "C2");
    // Changes the order from c1, c2, c3 to c3, c1, c2.
    table.bringWindowToTop(c3);
    EXPECT_EQ(table.getWindow(frame, WindowRelation::Child), c3);
    EXPECT_EQ(table.getWindow(c3, WindowRelation::Next), c1);

    Handle desktopWindow = table.getDesktopWindow();
    EXPECT_TRUE(table.isWindow(desktopWindow));
    // The top-level windows answer as children of the desktop window, so a walk can start from
    // there.
    EXPECT_EQ(table.getWindow(desktopWindow, WindowRelation::Child), frame);
}

TEST_F(WindowTableTest, GoneWindowsGiveNullResults) {
    Handle frame = make(editor, "NvSkemraFrame", "Norvane Skemra");
    Handle child = make(editor, "MDIClient", "", frame);
    // Seven letters, a space and six letters make 14; the ending null is not counted.
    EXPECT_EQ(table.getWindowTextLength(frame), 14);
    EXPECT_EQ(table.getWindowText(frame), "Norvane Skemra");
    EXPECT_EQ(table.windowProcess(frame), editor);
    EXPECT_EQ(table.programName(editor), "SKEMRA");
    table.destroyWindow(frame);
    // Three ways to have no window: destroyed by name, destroyed along with its parent, and the
    // null handle.
    for (Handle gone : {frame, child, Handle{0}}) {
        EXPECT_FALSE(table.isWindow(gone));
        EXPECT_EQ(table.getClassName(gone), "");
        EXPECT_EQ(table.getWindowText(gone), "");
        EXPECT_EQ(table.getWindowTextLength(gone), 0);
        EXPECT_EQ(table.getWindow(gone, WindowRelation::Child), 0u);
        EXPECT_EQ(table.getLastActivePopup(gone), 0u);
        EXPECT_FALSE(table.isIconic(gone));
        EXPECT_FALSE(table.isWindowVisible(gone));
        EXPECT_FALSE(table.showWindow(gone, ShowCommand::Show));
        EXPECT_FALSE(table.setForegroundWindow(gone));
        EXPECT_FALSE(table.bringWindowToTop(gone));
    }
    // Handles are never given out again.
    EXPECT_NE(make(editor, "NvSkemraFrame", "Norvane Skemra"), frame);
}

// One row of the ShowWindow test: the command, the state the window is made in, and the state
// expected after the command.
struct ShowCase {
    ShowCommand command;
    bool startVisible;
    bool startMinimised;
    bool visible;
    bool minimised;
    bool foreground;  // the window is the foreground one afterwards
};

TEST_F(WindowTableTest, ShowCommands) {
    // Rows that start minimised tell the commands that restore from those that keep the state:
    // Show on a minimised window leaves it minimised but fronts it, while Restore clears the
    // minimised state and fronts it.
    const ShowCase cases[] = {
        {ShowCommand::Hide, true, false, false, false, false},
        {ShowCommand::ShowNormal, false, true, true, false, true},
        {ShowCommand::ShowMinimized, true, false, true, true, true},
        {ShowCommand::ShowNoActivate, true, true, true, false, false},
        {ShowCommand::ShowNoActivate, false, false, true, false, false},
        {ShowCommand::Show, false, false, true, false, true},
        {ShowCommand::Show, true, true, true, true, true},
        {ShowCommand::Minimize, true, false, true, true, false},
        {ShowCommand::ShowMinNoActive, true, false, true, true, false},
        {ShowCommand::ShowNA, false, true, true, true, false},
        {ShowCommand::Restore, true, true, true, false, true},
    };
    Handle other = make(tutorial, "LessonarForm", "Skemra Exercises");
    for (const ShowCase& c : cases) {
        Handle window = table.createWindow(editor, WindowSpec{.className = "NvSkemraFrame",
                                                              .visible = c.startVisible,
                                                              .minimised = c.startMinimised});
        // Puts another window in front first. A true in the last column then means that the
        // command itself took the foreground, and a false that it left it alone.
        table.setForegroundWindow(other);
        // The result is the visibility before the call: hiding a visible window gives true,
        // showing a hidden one gives false.
        EXPECT_EQ(table.showWindow(window, c.command), c.startVisible);
        // Printed when a check fails, as all rows run in one test and the line number would not
        // tell which one broke.
        int command = static_cast<int>(c.command);
        EXPECT_EQ(table.isWindowVisible(window), c.visible) << command;
        EXPECT_EQ(table.isIconic(window), c.minimised) << command;
        EXPECT_EQ(table.getForegroundWindow() == window, c.foreground) << command;
        // Leaves just the other window for the next row, so no row depends on the one before.
        table.destroyWindow(window);
    }
}

TEST_F(WindowTableTest, HidingOrMinimisingTheForegroundPassesItOn) {
    Handle editorFrame = make(editor, "NvSkemraFrame", "Norvane Skemra");
    Handle steps = make(tutorial, "LessonarForm", "Skemra Exercises");
    table.setForegroundWindow(steps);
    // The frame is the one other window that is visible and not minimised, so it is next in line.
    table.showWindow(steps, ShowCommand::Minimize);
    EXPECT_EQ(table.getForegroundWindow(), editorFrame);
    table.showWindow(editorFrame, ShowCommand::Hide);
    // The exercise window is still there but minimised, and a minimised window does not inherit
    // the foreground.
    EXPECT_EQ(table.getForegroundWindow(), 0u);
    table.showWindow(editorFrame, ShowCommand::Show);
    // Showing the frame had fronted it again; destroying it must clear the foreground just as
    // hiding it did.
    table.destroyWindow(editorFrame);
    EXPECT_EQ(table.getForegroundWindow(), 0u);
}

// Keeps two things apart: being the foreground window and being first in Z order.
TEST_F(WindowTableTest, TopmostWindowsStayAboveTheOthers) {
    Handle steps = make(tutorial, "LessonarForm", "Skemra Exercises");
    table.setTopmost(steps, true);
    Handle frame = make(editor, "NvSkemraFrame", "Norvane Skemra");
    table.setForegroundWindow(frame);
    EXPECT_EQ(table.getForegroundWindow(), frame);
    // The frame has the foreground, yet lies below the topmost window: fronting raises a window
    // only within its own band.
    EXPECT_EQ(table.topLevelWindows(), (std::vector<Handle>{steps, frame}));
    EXPECT_TRUE(table.isTopmost(steps));
    table.setTopmost(steps, false);
    EXPECT_FALSE(table.isTopmost(steps));
    table.setForegroundWindow(frame);
    // Both windows are now in the same band, so the same call does put the frame first.
    EXPECT_EQ(table.topLevelWindows(), (std::vector<Handle>{frame, steps}));
}

TEST_F(WindowTableTest, LastActivePopup) {
    Handle frame = make(editor, "NvSkemraFrame", "Norvane Skemra");
    EXPECT_EQ(table.getLastActivePopup(frame), frame);
    Handle dialog = make(editor, "#32770", "Preferences", 0, frame);
    EXPECT_EQ(table.getWindow(dialog, WindowRelation::Owner), frame);
    // For a pop-up, getParent gives its owner, though it is a top-level window and no child of the
    // frame.
    EXPECT_EQ(table.getParent(dialog), frame);
    EXPECT_EQ(table.getLastActivePopup(frame), frame);  // not active yet
    table.setForegroundWindow(dialog);
    EXPECT_EQ(table.getLastActivePopup(frame), dialog);
    // Fronting the owner keeps its pop-up above it.
    table.setForegroundWindow(frame);
    // The frame was fronted last, and still the dialog comes first in the list.
    EXPECT_EQ(table.topLevelWindows().front(), dialog);
    table.showWindow(dialog, ShowCommand::Hide);
    EXPECT_EQ(table.getLastActivePopup(frame), frame);
    // ShowNA does not activate the dialog, so the answer after it shows that the table had
    // remembered the pop-up while it was hidden.
    table.showWindow(dialog, ShowCommand::ShowNA);
    EXPECT_EQ(table.getLastActivePopup(frame), dialog);
    table.destroyWindow(frame);  // its pop-ups go with it
    EXPECT_FALSE(table.isWindow(dialog));
}

TEST_F(WindowTableTest, DetachingAProgramRemovesItsWindows) {
    Handle frame = make(editor, "NvSkemraFrame", "Norvane Skemra");
    Handle steps = make(tutorial, "LessonarForm", "Skemra Exercises");
    // Gives the editor the foreground, so that detaching it must also hand the foreground on to
    // the window that remains.
    table.setForegroundWindow(frame);
    table.detachProcess(editor);
    EXPECT_FALSE(table.isWindow(frame));
    EXPECT_EQ(table.findWindow("NvSkemraFrame", std::nullopt), 0u);
    EXPECT_EQ(table.getForegroundWindow(), steps);
    EXPECT_EQ(table.programName(editor), "");
}

TEST_F(WindowTableTest, OwnersHearOfChangesToTheirWindows) {
    Handle frame = make(editor, "NvSkemraFrame", "Norvane Skemra");
    table.showWindow(frame, ShowCommand::ShowMinimized);
    table.setForegroundWindow(frame);
    // One notice for each of the two calls; the making of the window is not reported.
    EXPECT_EQ(editorOwner.changed, (std::vector<Handle>{frame, frame}));
    EXPECT_TRUE(tutorialOwner.changed.empty());
}

TEST_F(WindowTableTest, KeysReachTheForegroundWindowOnly) {
    Handle frame = make(editor, "NvSkemraFrame", "Norvane Skemra");
    Handle steps = make(tutorial, "LessonarForm", "Skemra Exercises");
    // Two visible windows exist, but a new window does not take the foreground by itself, so the
    // keys have nowhere to go.
    EXPECT_FALSE(sendKeys(table, "{ESC}", KeyWait::Wait));  // no foreground window yet
    table.setForegroundWindow(frame);
    EXPECT_TRUE(sendKeys(table, "{ESC 6}%FCN{ESC}", KeyWait::Wait));
    // The whole string arrives in a single receiveKeys call, not one call per key.
    ASSERT_EQ(editorOwner.received.size(), 1u);
    EXPECT_EQ(editorOwner.received[0].first, frame);
    EXPECT_EQ(editorOwner.received[0].second,
              forms::formatKeys(forms::parseKeys("{ESC 6}%FCN{ESC}").strokes));
    EXPECT_TRUE(tutorialOwner.received.empty());

    table.setForegroundWindow(steps);
    sendKeys(table, "x", KeyWait::Wait);
    // Still the one batch from before: the x went to the tutorial alone.
    EXPECT_EQ(editorOwner.received.size(), 1u);
    ASSERT_EQ(tutorialOwner.received.size(), 1u);
    EXPECT_EQ(tutorialOwner.received[0].first, steps);
}

// The button is two levels below the frame. The foreground is the top-level window that holds it,
// while the keys go to the button itself, so the two must be kept separately.
TEST_F(WindowTableTest, KeysGoToTheChildThatWasFronted) {
    Handle frame = make(editor, "NvSkemraFrame", "Norvane Skemra");
    Handle pane = make(editor, "AfxFrameOrView", "", frame);
    Handle button = make(editor, "Button", "Cancel", pane);
    table.setForegroundWindow(button);
    EXPECT_EQ(table.getForegroundWindow(), frame);
    sendKeys(table, "C", KeyWait::Wait);
    ASSERT_EQ(editorOwner.received.size(), 1u);
    EXPECT_EQ(editorOwner.received[0].first, button);
}

// Follows the queue: with NoWait the keys stay in the table until deliverPendingKeys or a later
// send with Wait.
TEST_F(WindowTableTest, WithoutWaitingKeysArriveWhenTheReceiverRuns) {
    Handle frame = make(editor, "NvSkemraFrame", "Norvane Skemra");
    table.setForegroundWindow(frame);
    EXPECT_TRUE(sendKeys(table, "%(F)ODHIERARCH.DSN{Enter}", KeyWait::NoWait));
    EXPECT_TRUE(editorOwner.received.empty());  // returned before they were processed
    table.deliverPendingKeys();
    ASSERT_EQ(editorOwner.received.size(), 1u);

    // Waiting also waits for the keys sent before, in order.
    sendKeys(table, "a", KeyWait::NoWait);
    sendKeys(table, "b", KeyWait::Wait);
    // The batch from above, then a, then b. The call with Wait first delivers the a that was still
    // queued, so the order typed is kept.
    ASSERT_EQ(editorOwner.received.size(), 3u);
    EXPECT_EQ(editorOwner.received[1].second, "a");
    EXPECT_EQ(editorOwner.received[2].second, "b");
}

// The target is gone between sending and delivery. The queued keys must be neither delivered to
// the dead handle nor passed to another window.
TEST_F(WindowTableTest, KeysForAWindowThatWentAreDropped) {
    Handle frame = make(editor, "NvSkemraFrame", "Norvane Skemra");
    table.setForegroundWindow(frame);
    sendKeys(table, "abc", KeyWait::NoWait);
    table.destroyWindow(frame);
    table.deliverPendingKeys();
    EXPECT_TRUE(editorOwner.received.empty());
}

// There is a foreground window here, so false can only come from the notation: an unknown key name
// in the first string, an unclosed parenthesis in the second.
TEST_F(WindowTableTest, InvalidBraceNotationSendsNothing) {
    Handle frame = make(editor, "NvSkemraFrame", "Norvane Skemra");
    table.setForegroundWindow(frame);
    EXPECT_FALSE(sendKeys(table, "{NOSUCHKEY}", KeyWait::Wait));
    EXPECT_FALSE(sendKeys(table, "%(F", KeyWait::Wait));
    EXPECT_TRUE(editorOwner.received.empty());
}

}  // namespace
}  // namespace desktop

namespace desktop {
namespace {

// As when the editor's open dialog closes while the tutorial's exercise window stays on top:
// the keys that follow must reach the editor, not the window on top.
TEST(WindowTableForeground, AClosedDialogHandsTheForegroundBackToItsOwner) {
    // The programs have no owner object, as this test looks at the foreground only.
    InProcessWindowTable table;
    ProcessId editor = table.attachProcess("SKEMRA", nullptr);
    ProcessId tutorial = table.attachProcess("LESSONAR", nullptr);
    // Topmost, and so above the frame and its dialog; a choice by Z order alone would pick this
    // window when the dialog closes.
    Handle steps = table.createWindow(
        tutorial,
        WindowSpec{.className = "LessonarForm", .title = "Skemra Exercises", .topmost = true});
    Handle frame = table.createWindow(
        editor, WindowSpec{.className = "NvSkemraFrame", .title = "Norvane Skemra"});
    Handle dialog = table.createWindow(
        editor, WindowSpec{.className = "#32770", .title = "Open", .owner = frame});
    table.setForegroundWindow(dialog);
    table.destroyWindow(dialog);
    EXPECT_EQ(table.getForegroundWindow(), frame);

    // Without a visible owner the next window in Z order takes it, as before.
    Handle other = table.createWindow(
        editor, WindowSpec{.className = "#32770", .title = "Open", .owner = frame});
    table.setForegroundWindow(other);
    // With its owner hidden, the second dialog has no visible window to go back to, so closing it
    // must fall through to the topmost exercise window.
    table.showWindow(frame, ShowCommand::Hide);
    table.destroyWindow(other);
    EXPECT_EQ(table.getForegroundWindow(), steps);
}

// Everything a program can ask of a table, as text: two tables that answer alike give the same.
std::string describe(const WindowTable& table) {
    std::string text = "foreground " + std::to_string(table.getForegroundWindow()) + "\n";
    // A lambda cannot name itself, so it gets itself as the first argument. The return type is
    // written out because the recursive call needs it before it could be deduced.
    auto walk = [&](auto& self, Handle window, int depth) -> void {
        // Two blanks per level show which window is a child of which, so equal windows under
        // different parents still give different text.
        text += std::string(depth * 2, ' ') + std::to_string(window) + " " +
                table.programName(table.windowProcess(window)) + " " + table.getClassName(window) +
                " '" + table.getWindowText(window) + "'" + " owner " +
                std::to_string(table.getWindow(window, WindowRelation::Owner)) +
                (table.isWindowVisible(window) ? " visible" : "") +
                (table.isIconic(window) ? " iconic" : "") +
                (table.isTopmost(window) ? " topmost" : "") + " popup " +
                std::to_string(table.getLastActivePopup(window)) + "\n";
        // Children are taken from the top down, so a change in their Z order changes the text too.
        // The walk ends at the null handle after the last sibling.
        for (Handle child = table.getWindow(window, WindowRelation::Child); child != 0;
             child = table.getWindow(child, WindowRelation::Next)) {
            self(self, child, depth + 1);
        }
    };
    for (Handle window : table.topLevelWindows()) {
        walk(walk, window, 0);
    }
    return text;
}

// A table as the tutorial and the editor leave it in the middle of an exercise.
struct BusyTable {
    // Must stay the first member: the ids and handles below are filled by calls on it, in the
    // order they are declared, and that order also sets the Z order at the start.
    InProcessWindowTable table;
    ProcessId editor = table.attachProcess("SKEMRA", nullptr);
    ProcessId tutorial = table.attachProcess("LESSONAR", nullptr);
    ProcessId idle = table.attachProcess("NOTEPAD", nullptr);  // a program without windows
    Handle steps = table.createWindow(
        tutorial, {.className = "LessonarForm", .title = "Skemra Exercises", .topmost = true});
    Handle menu = table.createWindow(
        tutorial, {.className = "LessonarForm", .title = "Lesson menu", .visible = false});
    Handle frame =
        table.createWindow(editor, {.className = "NvSkemraFrame", .title = "Norvane Skemra"});
    Handle area = table.createWindow(editor, {.className = "MDIClient", .parent = frame});
    Handle first =
        table.createWindow(editor, {.className = "Design", .title = "A", .parent = area});
    Handle second =
        table.createWindow(editor, {.className = "Design", .title = "B", .parent = area});
    Handle bar = table.createWindow(editor, {.className = "ControlBar", .parent = frame});
    Handle dialog =
        table.createWindow(editor, {.className = "#32770", .title = "Open", .owner = frame});
    BusyTable() {
        // Turns the order of the two designs round, so that Z order no longer follows the order in
        // which they were made.
        table.bringWindowToTop(first);
        // Makes the dialog the frame's last active pop-up. The foreground moves on to the exercise
        // window below, so this memory and the foreground end up as two different facts for the
        // image to carry.
        table.setForegroundWindow(dialog);
        // Shows the hidden menu as minimised without fronting it, which gives the table one iconic
        // window.
        table.showWindow(menu, ShowCommand::ShowMinNoActive);
        table.setForegroundWindow(steps);
        // Leaves a handle that was given out but belongs to no window any more.
        table.destroyWindow(second);
    }
};

TEST(WindowTableImage, ATableMadeFromTheImageAnswersAsTheOriginal) {
    BusyTable busy;
    InProcessWindowTable copy(busy.table.image());
    EXPECT_EQ(describe(copy), describe(busy.table));
    // This program has no windows, so the text from describe cannot show whether it was kept.
    EXPECT_EQ(copy.programName(busy.idle), "NOTEPAD");
    // Handles are never given twice, the original's included.
    Handle added = copy.createWindow(busy.editor, {.className = "Design", .parent = busy.area});
    // The dialog was the last window made, so a higher handle is beyond all that the first table
    // gave out, the destroyed window's included. The program ids are checked in the same way
    // against the last one attached.
    EXPECT_GT(added, busy.dialog);
    EXPECT_GT(copy.attachProcess("WORDPAD", nullptr), busy.idle);
}

// An image carries no owners, so a program in the copy hears nothing until adoptProcess gives it
// one.
TEST(WindowTableImage, ProgramsGetTheirOwnerBack) {
    BusyTable busy;
    InProcessWindowTable copy(busy.table.image());
    RecordingOwner editorOwner;
    EXPECT_TRUE(copy.adoptProcess(busy.editor, &editorOwner));
    // Three programs are attached, and none of them has the id 99.
    EXPECT_FALSE(copy.adoptProcess(99, &editorOwner));
    copy.setForegroundWindow(busy.frame);
    ASSERT_TRUE(sendKeys(copy, "{ESC}", KeyWait::Wait));
    EXPECT_EQ(editorOwner.received.size(), 1u);
    // Setting the foreground happened after the adoption, so the new owner must have heard of it.
    EXPECT_FALSE(editorOwner.changed.empty());
}

// An image from a damaged file: what does not fit a table is left out, the rest stands. The
// image holds the upper window, its two children and the lower window, in that order.
struct DamagedImageCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    // A plain function pointer; the lambdas in the table convert to it because they capture
    // nothing.
    void (*damage)(WindowTableImage& image);
    std::vector<std::string> titlesLeft;  // the top-level windows' titles, top first
    std::size_t windowsLeft;              // children too
};

// Index 0 is Upper, 1 and 2 are its children, 3 is Lower. A window that is left out takes its
// children with it: with an unknown program on index 0, Upper and both children go and 1 window is
// left. Swapping 0 and 1 puts one child before its parent, so that child goes and 3 are left. When
// the child at 2 takes the handle of Lower, it comes first and Lower goes. Without a valid program
// id no window has a program, so none is left.
const DamagedImageCase damagedImageCases[] = {
    {.name = "WindowOfNoProgram",
     .damage = [](WindowTableImage& image) { image.windows[0].process = 77; },
     .titlesLeft = {"Lower"},
     .windowsLeft = 1},
    {.name = "ChildBeforeItsParent",
     .damage = [](WindowTableImage& image) { std::swap(image.windows[0], image.windows[1]); },
     .titlesLeft = {"Upper", "Lower"},
     .windowsLeft = 3},
    {.name = "HandleGivenTwice",
     .damage = [](WindowTableImage& image) { image.windows[2].handle = image.windows[3].handle; },
     .titlesLeft = {"Upper"},  // the first to come keeps it
     .windowsLeft = 3},
    {.name = "NoHandle",
     .damage = [](WindowTableImage& image) { image.windows[3].handle = 0; },
     .titlesLeft = {"Upper"},
     .windowsLeft = 3},
    {.name = "OwnerItself",
     .damage =
         [](WindowTableImage& image) { image.windows[0].spec.owner = image.windows[0].handle; },
     .titlesLeft = {"Upper", "Lower"},
     .windowsLeft = 4},
    {.name = "OwnersInACircle",
     .damage =
         [](WindowTableImage& image) {
             // Each of the two names the other as its owner. Both windows must stay, and following
             // the owners must still come to an end.
             image.windows[0].spec.owner = image.windows[3].handle;
             image.windows[3].spec.owner = image.windows[0].handle;
         },
     .titlesLeft = {"Upper", "Lower"},
     .windowsLeft = 4},
    {.name = "OwnedByItsOwnChild",
     .damage =
         [](WindowTableImage& image) { image.windows[0].spec.owner = image.windows[1].handle; },
     .titlesLeft = {"Upper", "Lower"},
     .windowsLeft = 4},
    {.name = "ForegroundAndTargetGone",
     .damage =
         [](WindowTableImage& image) {
             // Handles that no window in the image has. Such a fault concerns no window, so all
             // four stay.
             image.foreground = 12345;
             image.keyTarget = 54321;
         },
     .titlesLeft = {"Upper", "Lower"},
     .windowsLeft = 4},
    {.name = "ProgramOfNoId",
     .damage = [](WindowTableImage& image) { image.processes[0].id = 0; },
     .titlesLeft = {},
     .windowsLeft = 0},
};

// GoogleTest finds this by the type's namespace and prints the name in its messages instead of the
// raw bytes of the struct.
void PrintTo(const DamagedImageCase& damaged, std::ostream* out) {
    *out << damaged.name;
}

class DamagedImage : public ::testing::TestWithParam<DamagedImageCase> {};

TEST_P(DamagedImage, GivesASoundTable) {
    InProcessWindowTable table;
    ProcessId program = table.attachProcess("SKEMRA", nullptr);
    // Made first, so that Upper ends up above it and the image has the order on which the cases'
    // indexes rely.
    Handle lower = table.createWindow(program, {.className = "Frame", .title = "Lower"});
    Handle upper = table.createWindow(program, {.className = "Frame", .title = "Upper"});
    table.createWindow(program, {.className = "Child", .parent = upper});
    table.createWindow(program, {.className = "Child", .parent = upper});
    table.setForegroundWindow(upper);
    ASSERT_NE(lower, 0u);
    WindowTableImage image = table.image();
    // Stops the test before the damage is done, since the cases reach up to index 3 without a
    // check.
    ASSERT_EQ(image.windows.size(), 4u);
    GetParam().damage(image);

    InProcessWindowTable damaged(image);
    std::vector<std::string> titles;
    for (Handle window : damaged.topLevelWindows()) {
        titles.push_back(damaged.getWindowText(window));
    }
    EXPECT_EQ(titles, GetParam().titlesLeft);
    // Counted through a new image, because the list of top-level windows leaves out the children.
    EXPECT_EQ(damaged.image().windows.size(), GetParam().windowsLeft);
    // Every call keeps working on what is left.
    describe(damaged);
    // The list is a copy, so destroying windows inside the loop does not disturb it. A window may
    // already have gone with its owner; the calls on its handle then do nothing.
    for (Handle window : damaged.topLevelWindows()) {
        damaged.setForegroundWindow(window);
        damaged.showWindow(window, ShowCommand::Minimize);
        damaged.destroyWindow(window);
    }
    // Destroying every top-level window must empty the table and leave no foreground behind,
    // whatever the damage was.
    EXPECT_TRUE(damaged.topLevelWindows().empty());
    EXPECT_EQ(damaged.getForegroundWindow(), 0u);
}

// Names each run after its case instead of a number, such as
// WindowTableImage/DamagedImage.GivesASoundTable/NoHandle, so a failure points to its row.
INSTANTIATE_TEST_SUITE_P(WindowTableImage, DamagedImage, ::testing::ValuesIn(damagedImageCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace desktop

#include <gtest/gtest.h>

#include "desktop.h"
#include "keys.h"

namespace desktop {
namespace {

// A program that records the keys its windows receive.
struct RecordingOwner : WindowOwner {
    std::vector<std::pair<Handle, std::string>> received;
    std::vector<Handle> changed;
    void receiveKeys(Handle target, std::span<const forms::KeyStroke> keys) override {
        received.emplace_back(target, forms::formatKeys(keys));
    }
    void windowChanged(Handle window) override { changed.push_back(window); }
};

class WindowTableTest : public ::testing::Test {
  protected:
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
    ProcessId editor = table.attachProcess("SKEMRA", &editorOwner);
    ProcessId tutorial = table.attachProcess("LESSONAR", &tutorialOwner);
};

TEST_F(WindowTableTest, FindByClassTitleOrBothHiddenToo) {
    Handle notepad = make(editor, "Notepad", "Dclock - Notepad");
    Handle frame = make(editor, "NvSkemraFrame", "Norvane Skemra");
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
    EXPECT_EQ(table.getClassName(table.getWindow(table.getWindow(c1, WindowRelation::Last),
                                                 WindowRelation::Previous)),
              "C2");
    table.bringWindowToTop(c3);
    EXPECT_EQ(table.getWindow(frame, WindowRelation::Child), c3);
    EXPECT_EQ(table.getWindow(c3, WindowRelation::Next), c1);

    Handle desktopWindow = table.getDesktopWindow();
    EXPECT_TRUE(table.isWindow(desktopWindow));
    EXPECT_EQ(table.getWindow(desktopWindow, WindowRelation::Child), frame);
}

TEST_F(WindowTableTest, GoneWindowsGiveNullResults) {
    Handle frame = make(editor, "NvSkemraFrame", "Norvane Skemra");
    Handle child = make(editor, "MDIClient", "", frame);
    EXPECT_EQ(table.getWindowTextLength(frame), 14);
    EXPECT_EQ(table.getWindowText(frame), "Norvane Skemra");
    EXPECT_EQ(table.windowProcess(frame), editor);
    EXPECT_EQ(table.programName(editor), "SKEMRA");
    table.destroyWindow(frame);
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

struct ShowCase {
    ShowCommand command;
    bool startVisible;
    bool startMinimised;
    bool visible;
    bool minimised;
    bool foreground;  // the window is the foreground one afterwards
};

TEST_F(WindowTableTest, ShowCommands) {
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
        table.setForegroundWindow(other);
        EXPECT_EQ(table.showWindow(window, c.command), c.startVisible);
        int command = static_cast<int>(c.command);
        EXPECT_EQ(table.isWindowVisible(window), c.visible) << command;
        EXPECT_EQ(table.isIconic(window), c.minimised) << command;
        EXPECT_EQ(table.getForegroundWindow() == window, c.foreground) << command;
        table.destroyWindow(window);
    }
}

TEST_F(WindowTableTest, HidingOrMinimisingTheForegroundPassesItOn) {
    Handle editorFrame = make(editor, "NvSkemraFrame", "Norvane Skemra");
    Handle steps = make(tutorial, "LessonarForm", "Skemra Exercises");
    table.setForegroundWindow(steps);
    table.showWindow(steps, ShowCommand::Minimize);
    EXPECT_EQ(table.getForegroundWindow(), editorFrame);
    table.showWindow(editorFrame, ShowCommand::Hide);
    EXPECT_EQ(table.getForegroundWindow(), 0u);
    table.showWindow(editorFrame, ShowCommand::Show);
    table.destroyWindow(editorFrame);
    EXPECT_EQ(table.getForegroundWindow(), 0u);
}

TEST_F(WindowTableTest, TopmostWindowsStayAboveTheOthers) {
    Handle steps = make(tutorial, "LessonarForm", "Skemra Exercises");
    table.setTopmost(steps, true);
    Handle frame = make(editor, "NvSkemraFrame", "Norvane Skemra");
    table.setForegroundWindow(frame);
    EXPECT_EQ(table.getForegroundWindow(), frame);
    EXPECT_EQ(table.topLevelWindows(), (std::vector<Handle>{steps, frame}));
    EXPECT_TRUE(table.isTopmost(steps));
    table.setTopmost(steps, false);
    EXPECT_FALSE(table.isTopmost(steps));
    table.setForegroundWindow(frame);
    EXPECT_EQ(table.topLevelWindows(), (std::vector<Handle>{frame, steps}));
}

TEST_F(WindowTableTest, LastActivePopup) {
    Handle frame = make(editor, "NvSkemraFrame", "Norvane Skemra");
    EXPECT_EQ(table.getLastActivePopup(frame), frame);
    Handle dialog = make(editor, "#32770", "Preferences", 0, frame);
    EXPECT_EQ(table.getWindow(dialog, WindowRelation::Owner), frame);
    EXPECT_EQ(table.getParent(dialog), frame);
    EXPECT_EQ(table.getLastActivePopup(frame), frame);  // not active yet
    table.setForegroundWindow(dialog);
    EXPECT_EQ(table.getLastActivePopup(frame), dialog);
    // Fronting the owner keeps its pop-up above it.
    table.setForegroundWindow(frame);
    EXPECT_EQ(table.topLevelWindows().front(), dialog);
    table.showWindow(dialog, ShowCommand::Hide);
    EXPECT_EQ(table.getLastActivePopup(frame), frame);
    table.showWindow(dialog, ShowCommand::ShowNA);
    EXPECT_EQ(table.getLastActivePopup(frame), dialog);
    table.destroyWindow(frame);  // its pop-ups go with it
    EXPECT_FALSE(table.isWindow(dialog));
}

TEST_F(WindowTableTest, DetachingAProgramRemovesItsWindows) {
    Handle frame = make(editor, "NvSkemraFrame", "Norvane Skemra");
    Handle steps = make(tutorial, "LessonarForm", "Skemra Exercises");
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
    EXPECT_EQ(editorOwner.changed, (std::vector<Handle>{frame, frame}));
    EXPECT_TRUE(tutorialOwner.changed.empty());
}

TEST_F(WindowTableTest, KeysReachTheForegroundWindowOnly) {
    Handle frame = make(editor, "NvSkemraFrame", "Norvane Skemra");
    Handle steps = make(tutorial, "LessonarForm", "Skemra Exercises");
    EXPECT_FALSE(sendKeys(table, "{ESC}", KeyWait::Wait));  // no foreground window yet
    table.setForegroundWindow(frame);
    EXPECT_TRUE(sendKeys(table, "{ESC 6}%FCN{ESC}", KeyWait::Wait));
    ASSERT_EQ(editorOwner.received.size(), 1u);
    EXPECT_EQ(editorOwner.received[0].first, frame);
    EXPECT_EQ(editorOwner.received[0].second,
              forms::formatKeys(forms::parseKeys("{ESC 6}%FCN{ESC}").strokes));
    EXPECT_TRUE(tutorialOwner.received.empty());

    table.setForegroundWindow(steps);
    sendKeys(table, "x", KeyWait::Wait);
    EXPECT_EQ(editorOwner.received.size(), 1u);
    ASSERT_EQ(tutorialOwner.received.size(), 1u);
    EXPECT_EQ(tutorialOwner.received[0].first, steps);
}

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
    ASSERT_EQ(editorOwner.received.size(), 3u);
    EXPECT_EQ(editorOwner.received[1].second, "a");
    EXPECT_EQ(editorOwner.received[2].second, "b");
}

TEST_F(WindowTableTest, KeysForAWindowThatWentAreDropped) {
    Handle frame = make(editor, "NvSkemraFrame", "Norvane Skemra");
    table.setForegroundWindow(frame);
    sendKeys(table, "abc", KeyWait::NoWait);
    table.destroyWindow(frame);
    table.deliverPendingKeys();
    EXPECT_TRUE(editorOwner.received.empty());
}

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
    InProcessWindowTable table;
    ProcessId editor = table.attachProcess("SKEMRA", nullptr);
    ProcessId tutorial = table.attachProcess("LESSONAR", nullptr);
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
    table.showWindow(frame, ShowCommand::Hide);
    table.destroyWindow(other);
    EXPECT_EQ(table.getForegroundWindow(), steps);
}

}  // namespace
}  // namespace desktop

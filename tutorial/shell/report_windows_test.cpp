/*
 * Checks which window ShowReportWindow brings forward and which handles it leaves in NoteWnds. The
 * fixture has a running editor and an open exercise window; the tests add report viewers whose
 * titles match rows of ReportWindowTable.
 */
#include <gtest/gtest.h>

#include "shell_test_support.h"

namespace tutorial {
namespace {

using testing_support::ShellTest;

class ReportWindowsTest : public ShellTest {
  protected:
    ReportWindowsTest() : running(StartEditorByHand()), t(MakeStartedTutorial()) {
        Run([this] { t.app.show(window::Exercises); });
    }

    std::vector<std::size_t> FilledSlots() const {
        std::vector<std::size_t> slots;
        for (std::size_t slot = 0; slot < t.NoteWnds.size(); ++slot) {
            if (t.NoteWnds[slot] != 0) {
                slots.push_back(slot);
            }
        }
        return slots;
    }

    desktop::StandInEditor& running;
    Tutorial& t;
};

TEST_F(ReportWindowsTest, WithoutAViewerTheEditorAndTheHelpComeForward) {
    // Stale handles must be cleared, or slot 11 would pass for a viewer.
    t.NoteWnds.fill(99);
    Run([&] { ShowReportWindow(t); });
    EXPECT_TRUE(FilledSlots().empty());
    EXPECT_EQ(windows.getForegroundWindow(), running.mainWindow());
}

TEST_F(ReportWindowsTest, TheLaterSlotWinsAndEveryFindIsRecorded) {
    desktop::StandInViewer notepad(windows, desktop::TextViewer::Notepad, "Dclock.bom - Notepad");
    desktop::StandInViewer wordpad(windows, desktop::TextViewer::WordPad, "Dclock - Wordpad");
    // Notepad starts in front, so WordPad can win only by its slot: the search runs down from 11
    // and meets 7 before 4.
    windows.bringWindowToTop(notepad.window());
    Run([&] { ShowReportWindow(t); });
    EXPECT_EQ(FilledSlots(), (std::vector<std::size_t>{4, 7}));
    EXPECT_EQ(t.NoteWnds[4], notepad.window());
    EXPECT_EQ(t.NoteWnds[7], wordpad.window());
    EXPECT_EQ(windows.getForegroundWindow(), wordpad.window());
}

TEST_F(ReportWindowsTest, OneNotepadTitledByTheDesignFillsEveryGroup) {
    desktop::StandInViewer notepad(windows, desktop::TextViewer::Notepad, "Dclock - Notepad");
    Run([&] { ShowReportWindow(t); });
    // The same class and title stand in rows 2, 5 and 11, so one window is found three times.
    EXPECT_EQ(FilledSlots(), (std::vector<std::size_t>{2, 5, 11}));
    EXPECT_EQ(windows.getForegroundWindow(), notepad.window());
}

}  // namespace
}  // namespace tutorial

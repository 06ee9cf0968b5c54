/*
 * Runs the opening and closing of exercise designs against a simulated editor and compares the
 * exact keystrokes, the designs left open and the tutorial's file slots. The fixture starts the
 * editor, copies the exercise files and shows the exercise window, which OpenExerciseDesign looks
 * for before doing anything else. Opening reads slot 0 of ExerFiles; closing searches by title and
 * cuts extensions off the slots as it goes, so the slots are both input and result.
 */
#include <gtest/gtest.h>

#include "shell_test_support.h"

namespace tutorial {
namespace {

using testing_support::Keys;
using testing_support::ShellTest;

class ExerciseDesignsTest : public ShellTest {
  protected:
    // The working folder is a parameter so that a derived fixture can run the same set-up in a
    // folder whose name needs escaping.
    explicit ExerciseDesignsTest(std::string workDir = "C:\\WORK")
        : running(StartEditorByHand()), t(MakeStartedTutorial(workDir)) {
        // The copy has to come before the tests, as OpenExerciseDesign reports a design that is
        // not in the working folder.
        Run([this] {
            CopyExerciseFiles(t);
            t.app.show(window::Exercises);
            // The window model hands the foreground to the topmost window when the editor's
            // open dialog closes, where the desktop hands it back to the dialog's owner.
            t.app.form(window::Exercises).setTopmost(false);
        });
        running.clearReceivedKeys();
    }

    // Overwrites slot 0 and returns OpenExerciseDesign's result: false when the exercise window is
    // missing or the design cannot be used, true otherwise, even if no editor is there to type to.
    bool Open(std::string slot0) {
        t.ExerFiles[0] = std::move(slot0);
        bool open = false;
        Run([&] { open = OpenExerciseDesign(t); });
        return open;
    }

    desktop::StandInEditor& running;
    Tutorial& t;
};

TEST_F(ExerciseDesignsTest, NoFileOnlyPointsTheOpenDialogAtTheWorkingFolder) {
    EXPECT_TRUE(Open("No_File"));
    // Only the first batch of keys is sent: it moves the dialog to the folder by means of a name
    // that matches no file. The second batch, which opens a design, needs an existing file.
    EXPECT_EQ(running.receivedStrokes(), Keys("{ESC 6}%(F)ODC:\\WORK\\______.___{Enter}{ESC}"));
    EXPECT_TRUE(dialogs().shown().empty());
    // The button is disabled before the design is checked, and OpenExerciseDesign does not enable
    // it again.
    EXPECT_FALSE(app.control(window::Exercises, "Next_Step").enabled());
}

TEST_F(ExerciseDesignsTest, APresentDesignIsOpenedByName) {
    EXPECT_TRUE(Open("HIERARCH.DSN"));
    // The keys that open the design are sent with NoWait and are still queued when Open returns.
    windows.deliverPendingKeys();
    EXPECT_EQ(running.receivedStrokes(),
              Keys("{ESC 6}%(F)ODC:\\WORK\\______.___{Enter}{ESC}%(F)ODHIERARCH.DSN{Enter}"));
    // The design is typed without its folder, so the full path here proves that the first batch
    // had moved the dialog to C:\WORK.
    EXPECT_EQ(running.openDesigns(), (std::vector<std::string>{"C:\\WORK\\HIERARCH.DSN"}));
}

TEST_F(ExerciseDesignsTest, AMissingDesignIsReportedAndTheExercisesEnd) {
    files.deleteFile("C:\\WORK\\HIERARCH.DSN");
    // The exercise window is unloaded once the message closes, so its minimised state can be
    // checked only while the message is open.
    dialogs().expect({.answer = forms::answer::ok, .whileOpen = [this] {
                          EXPECT_TRUE(windows.isIconic(formWindows.windowOf(window::Exercises)));
                      }});
    EXPECT_FALSE(Open("HIERARCH.DSN"));
    ASSERT_EQ(dialogs().shown().size(), 1u);
    const forms::MessageBoxRequest& box = dialogs().shown()[0];
    EXPECT_EQ(box.text, "C:\\WORK\\HIERARCH.DSN\r\n\r\n" + Text(802) + "\r\n\r\n" + Text(805));
    EXPECT_EQ(box.style, 48);
    EXPECT_EQ(box.title, "Learning Skemra");
    EXPECT_FALSE(app.isLoaded(window::Exercises));
    EXPECT_TRUE(app.loadedForm(window::LessonMenu)->visible());
    EXPECT_EQ(app.form(window::LessonMenu).caption(), Text(101));
    // The missing file is noticed before the editor is looked for, so not even the Escapes are
    // typed.
    EXPECT_TRUE(running.receivedStrokes().empty());
    // The exercise window is gone: a second call does nothing.
    EXPECT_FALSE(Open("HIERARCH.DSN"));
    EXPECT_EQ(dialogs().shown().size(), 1u);
}

TEST_F(ExerciseDesignsTest, WithoutTheEditorNoKeyIsTyped) {
    // Taken before the reset, because running refers to the simulated editor that the reset
    // destroys.
    const desktop::Handle editorWindow = running.mainWindow();
    editor.reset();
    EXPECT_FALSE(windows.isWindow(editorWindow));
    // A missing editor is no failure here: the call returns true and shows no message, having
    // typed nothing.
    EXPECT_TRUE(Open("HIERARCH.DSN"));
    EXPECT_TRUE(dialogs().shown().empty());
}

// The first of each pair is the plain folder name, the second the same name as it must be written
// in the keystrokes.
class SpecialFolderTest
    : public ExerciseDesignsTest,
      public testing::WithParamInterface<std::pair<std::string_view, std::string_view>> {
  protected:
    // GoogleTest sets the parameter before it constructs the fixture, and GetParam is static, so
    // it can be used while the bases are still being initialised.
    SpecialFolderTest() : ExerciseDesignsTest(std::string(GetParam().first)) {}
};

TEST_P(SpecialFolderTest, FolderNamesAreTypedLiterally) {
    EXPECT_TRUE(Open("No_File"));
    EXPECT_EQ(running.receivedStrokes(),
              Keys("{ESC 6}%(F)OD" + std::string(GetParam().second) + "\\______.___{Enter}{ESC}"));
    // Turning the strokes back into text must give the plain name again, which checks the escaping
    // without relying on the written form above.
    EXPECT_EQ(
        forms::typedText(running.receivedStrokes()).find(GetParam().first) != std::string::npos,
        true);
}

// Each special character is wrapped in braces on its own: "~1" becomes "{~}1" and "{1}" becomes
// "{{}1{}}", while blanks and backslashes stay as they are.
INSTANTIATE_TEST_SUITE_P(Folders, SpecialFolderTest,
                         testing::Values(std::pair{"C:\\PROGRA~1\\SKEMRA~1\\TUTORI~1",
                                                   "C:\\PROGRA{~}1\\SKEMRA{~}1\\TUTORI{~}1"},
                                         std::pair{"C:\\A+B%C^D", "C:\\A{+}B{%}C{^}D"},
                                         std::pair{"C:\\(NEW) {1} [2]",
                                                   "C:\\{(}NEW{)} {{}1{}} {[}2{]}"}));

class CloseDesignsTest : public ExerciseDesignsTest {
  protected:
    void OpenByHand(std::string_view name) { running.openDesign("C:\\WORK\\" + std::string(name)); }
    std::vector<std::string> Designs() { return running.openDesigns(); }
};

TEST_F(CloseDesignsTest, LessonTenClosesEachDesignOnceAndSkipsTheFinalEscapes) {
    OpenByHand("LEARN_2.KLB");
    OpenByHand("LEARN_1.KLB");
    OpenByHand("HIERARCH.DSN");
    t.CurLesson = 10;
    // Lesson 10 searches slots 0 to 3. Slot 0 closes HIERARCH, slot 1 then finds it gone, and
    // slots 2 and 3 close the libraries: four searches but three closings.
    t.ExerFiles = {"HIERARCH.DSN", "HIERARCH.DSN", "LEARN_1.KLB", "LEARN_2.KLB", ""};
    running.clearReceivedKeys();
    Run([&] { CloseExerciseDesigns(t); });
    EXPECT_TRUE(Designs().empty());
    // No Escapes follow at the end because the last search, for LEARN_2, succeeded; the miss in
    // slot 1 does not count.
    EXPECT_EQ(running.receivedStrokes(), Keys("{ESC 6}%FCN{ESC}{ESC 6}%FCN{ESC}{ESC 6}%FCN{ESC}"));
    EXPECT_EQ(t.ExerFiles,
              (std::array<std::string, 5>{"HIERARCH", "HIERARCH", "LEARN_1", "LEARN_2", ""}));
    // Keeps the title of the last slot searched.
    EXPECT_EQ(t.FindTitle, "LEARN_2");
}

TEST_F(CloseDesignsTest, ASecondCallLooksForTheSameNamesAgain) {
    OpenByHand("HIERARCH.DSN");
    t.CurLesson = 3;
    t.ExerFiles[0] = "HIERARCH.DSN";
    Run([&] { CloseExerciseDesigns(t); });
    // The full stop is the fourth character from the end, so twelve characters are cut to eight.
    // On the second call no full stop stands there and the name stays whole.
    EXPECT_EQ(t.ExerFiles[0], "HIERARCH");
    OpenByHand("HIERARCH.DSN");
    running.clearReceivedKeys();
    Run([&] { CloseExerciseDesigns(t); });
    EXPECT_EQ(t.ExerFiles[0], "HIERARCH");
    EXPECT_TRUE(Designs().empty());
    EXPECT_EQ(running.receivedStrokes(), Keys("{ESC 6}%FCN{ESC}"));
}

TEST_F(CloseDesignsTest, LessonFourLooksForTheLibraryByItsWholeName) {
    OpenByHand("DEVICE.KLB");
    t.CurLesson = 4;
    // Lesson 4 skips the cutting of slot 0, so the slot must hold the window's title already,
    // without extension.
    t.ExerFiles[0] = "DEVICE";
    Run([&] { CloseExerciseDesigns(t); });
    EXPECT_EQ(t.ExerFiles[0], "DEVICE");
    EXPECT_TRUE(Designs().empty());
}

TEST_F(CloseDesignsTest, NoSearchSendsEscapesToTheEditorsLastPopup) {
    t.CurLesson = 1;
    // Slot 0 is skipped and lesson 1 has no further slots, so nothing is searched and only the
    // closing Escapes are sent.
    t.ExerFiles[0] = "No_File";
    Run([&] { CloseExerciseDesigns(t); });
    EXPECT_EQ(running.receivedStrokes(), Keys("{ESC 6}"));
}

TEST_F(CloseDesignsTest, ADesignThatIsNotOpenEndsWithTheEscapes) {
    OpenByHand("PRACTICE.DSN");
    t.CurLesson = 5;
    // A search takes place here but finds nothing, which leads to the same Escapes as no search at
    // all, and the unrelated design stays open.
    t.ExerFiles[0] = "DCLOCK.DSN";
    Run([&] { CloseExerciseDesigns(t); });
    EXPECT_EQ(running.receivedStrokes(), Keys("{ESC 6}"));
    EXPECT_EQ(Designs(), (std::vector<std::string>{"C:\\WORK\\PRACTICE.DSN"}));
}

TEST_F(CloseDesignsTest, TitlesMatchWithoutRegardToCase) {
    OpenByHand("HIERARCH.DSN");
    t.CurLesson = 3;
    // Lesson 3 compares the titles with slot 0, not with FindTitle, so setting the slot is enough
    // for a direct call.
    t.ExerFiles[0] = "Hierarch";
    bool found = false;
    Run([&] { found = FindEditorDocument(t); });
    EXPECT_TRUE(found);
    // The extension is cut whatever its case, and the remaining lower-case name still matches the
    // title.
    t.ExerFiles[0] = "hierarch.dsn";
    Run([&] { CloseExerciseDesigns(t); });
    EXPECT_TRUE(Designs().empty());
}

TEST_F(CloseDesignsTest, WithoutTheEditorNothingChanges) {
    editor.reset();
    t.CurLesson = 2;
    t.ExerFiles = {"No_File", "VKT386.DSN", "REL4.DSN", "XLATE.KLB", "RELEASE4.LIB"};
    Run([&] { CloseExerciseDesigns(t); });
    // In lesson 2 slot 1 would lose its extension; that it is unchanged shows the return comes
    // before any slot is touched.
    EXPECT_EQ(t.ExerFiles[1], "VKT386.DSN");
}

TEST_F(ExerciseDesignsTest, TheNoticeAsksToCloseAnyProject) {
    Run([&] { ShowExerciseNotice(t); });
    const forms::Control& box = app.control(window::Exercises, "TextBox");
    // Text 818 stands both above and below 819, framing it, with blank lines only after the frame.
    EXPECT_EQ(box.text(), "\r\n" + Text(818) + "\r\n" + Text(819) + "\r\n" + Text(818) +
                              "\r\n\r\n" + Text(820) + "\r\n\r\n" + Text(821));
    EXPECT_DOUBLE_EQ(box.font().pointSize, 9.75);
    EXPECT_TRUE(box.font().bold);
}

}  // namespace
}  // namespace tutorial

// The exercise window: Return to Menu, a missing editor or design, On Top and the hand-back of
// the focus, its place and size, its keys, hints, help and close request.
#include <gtest/gtest.h>

#include "exercises_test_support.h"
#include "form_places_test_support.h"

namespace tutorial {
namespace {

using testing_support::ExerciseGuideTest;
using testing_support::Keys;

// ---- Return to Menu --------------------------------------------------------------------------

class ReturnToMenuTest : public ExerciseGuideTest {
  protected:
    // Lesson 3 with its design open in the editor after two steps.
    void StartLesson3() {
        OpenExercises(3);
        // The counter opens at 1 and goes up by one with a press that runs its step, so two
        // presses leave LsnStep[3] at 3, the value the No test checks.
        Press("Next_Step");
        Press("Next_Step");
        windows.deliverPendingKeys();
        ASSERT_EQ(editor->openDesigns(), (std::vector<std::string>{"C:\\WORK\\HIERARCH.DSN"}));
    }
    // Builds the expected question from the text table. Lesson names sit at 700 plus the lesson
    // number, so lesson 3 is named by text 703; texts 809 and 810 follow after a blank line.
    std::string Question() const {
        return "---- \"" + Text(703) + "\" ----\r\n\r\n" + Text(809) + "\r\n" + Text(810);
    }
};

// Answering No must be a complete retreat: the window stays, the counter keeps its 3, and both the
// work copy and the open design survive.
TEST_F(ReturnToMenuTest, UnfinishedAndAnsweredNoLeavesEverythingAsItWas) {
    StartLesson3();
    dialogs().expectAnswer("", forms::answer::no);
    Press("Return_Tut");
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().shown()[0].text, Question());
    EXPECT_EQ(dialogs().shown()[0].style, 52);
    EXPECT_EQ(dialogs().shown()[0].title, Text(100));
    EXPECT_TRUE(StepsOpen());
    EXPECT_EQ(t->LsnStep[3], 3);
    EXPECT_TRUE(files.exists("C:\\WORK\\PRACTICE.DSN"));
    EXPECT_EQ(editor->openDesigns().size(), 1u);
}

TEST_F(ReturnToMenuTest, UnfinishedAndAnsweredYesEndsTheExercises) {
    StartLesson3();
    // Two kinds of leftover are prepared: a file that has no source, which must disappear, and a
    // changed copy of a source, which must come back with its shipped content.
    files.addFile("C:\\WORK\\NEWPART.KLB");
    files.writeFile("C:\\WORK\\PRACTICE.DSN", "changed");
    // The help file has to exist before Exer_Help is pressed. Without it the press would raise a
    // message of its own, and the count of one dialog at the end would no longer hold.
    files.addFile("C:\\SKEMRA\\TUTORIAL\\LESSONAR.HLP",
                  "Help for Learning Skemra\n#1004 Exercises\nx\n");
    Press("Exer_Help");
    ASSERT_TRUE(help.isOpen());
    dialogs().expectAnswer("", forms::answer::yes);
    Press("Return_Tut");
    EXPECT_FALSE(StepsOpen());
    EXPECT_FALSE(help.isOpen());
    EXPECT_TRUE(editor->openDesigns().empty());
    // Closing the design does not empty its slot: the name stays in ExerFiles after the return.
    EXPECT_EQ(t->ExerFiles[0], "HIERARCH");
    // What the exercises made is gone; the menu has put fresh copies of the sources in place.
    EXPECT_FALSE(files.exists("C:\\WORK\\NEWPART.KLB"));
    EXPECT_EQ(files.content("C:\\WORK\\PRACTICE.DSN"), "shipped PRACTICE.DSN");
    forms::Form& menu = *app.loadedForm(window::LessonMenu);
    EXPECT_TRUE(menu.visible());
    EXPECT_EQ(menu.caption(), Text(101));
    // Places are measured in units of 15 to a pixel, so a tolerance of 15 lets the centred
    // position be off by one pixel of rounding.
    EXPECT_NEAR(menu.left(), (app.screenWidth() - menu.width()) / 2, 15);
    EXPECT_NEAR(menu.top(), (app.screenHeight() - menu.height()) / 2, 15);
    EXPECT_EQ(app.screenMousePointer(), forms::MousePointer::Default);
    EXPECT_EQ(dialogs().shown().size(), 1u);
}

// Five presses finish lesson 6 and set ExerDone to 1, which is what suppresses the question.
// MenuStyle -1 makes the contents menu the home; the lesson menu is loaded as well but must stay
// hidden.
TEST_F(ReturnToMenuTest, FinishedExercisesAskNothingAndTheContentsMenuCanBeHome) {
    t->MenuStyle = -1;
    OpenExercises(6);
    for (int step = 0; step < 5; ++step) {
        Press("Next_Step");
    }
    ASSERT_EQ(t->ExerDone, 1);
    Press("Return_Tut");
    EXPECT_TRUE(dialogs().shown().empty());
    EXPECT_FALSE(StepsOpen());
    forms::Form& menu = *app.loadedForm(window::ContentsMenu);
    EXPECT_TRUE(menu.visible());
    EXPECT_NEAR(menu.left(), (app.screenWidth() - menu.width()) / 2, 15);
    EXPECT_FALSE(app.loadedForm(window::LessonMenu)->visible());
}

// The two files are opened directly in the editor and their names differ from those in slots 1 and
// 4, so the return has to close them without finding them in these slots. The slots themselves
// keep their names.
TEST_F(ReturnToMenuTest, LessonTwoClosesTheFilesItsExercisesMade) {
    OpenExercises(2);
    Press("Next_Step");
    files.addFile("C:\\WORK\\REL4.DSN");
    files.addFile("C:\\WORK\\XLATE.KLB");
    // Calls that act on the editor or the window from outside a button go through Run.
    Run([this] {
        editor->openDesign("C:\\WORK\\REL4.DSN");
        editor->openDesign("C:\\WORK\\XLATE.KLB");
    });
    dialogs().expectAnswer("", forms::answer::yes);
    Press("Return_Tut");
    EXPECT_TRUE(editor->openDesigns().empty());
    EXPECT_EQ(t->ExerFiles[1], "VKT386");
    EXPECT_EQ(t->ExerFiles[4], "RELEASE4");
}

// Slot 0 holds the name without its extension, while the open file is LIBRARY1.KLB. The return
// must still match the library's window to that name and close it.
TEST_F(ReturnToMenuTest, LessonFourClosesTheLibraryByItsWholeName) {
    OpenExercises(4);
    for (int step = 0; step < 3; ++step) {
        Press("Next_Step");
    }
    ASSERT_EQ(t->ExerFiles[0], "LIBRARY1");
    files.addFile("C:\\WORK\\LIBRARY1.KLB");
    Run([this] { editor->openDesign("C:\\WORK\\LIBRARY1.KLB"); });
    // Proves that the window can be found under the bare name before the return; otherwise an
    // empty list of designs afterwards would show nothing about the closing.
    ASSERT_NE(editor->documentWindow("LIBRARY1"), 0u);
    dialogs().expectAnswer("", forms::answer::yes);
    Press("Return_Tut");
    EXPECT_TRUE(editor->openDesigns().empty());
    EXPECT_EQ(t->ExerFiles[0], "LIBRARY1");
}

// With the editor destroyed, the return raises two dialogs: the usual question, then a message
// containing text 75. pending() at zero shows that both came, and the menu must still be shown and
// centred.
TEST_F(ReturnToMenuTest, WithTheEditorGoneTheMenuStillComesCentred) {
    OpenExercises(1);
    editor.reset();
    dialogs().expectAnswer("", forms::answer::yes);
    dialogs().expect({.textContains = Text(75), .style = 16});
    Press("Return_Tut");
    EXPECT_EQ(dialogs().pending(), 0u);
    EXPECT_FALSE(StepsOpen());
    forms::Form& menu = *app.loadedForm(window::LessonMenu);
    EXPECT_TRUE(menu.visible());
    EXPECT_NEAR(menu.top(), (app.screenHeight() - menu.height()) / 2, 15);
}

// The lesson menu stands shown behind the exercise window: closing the window activates the
// menu, whose Activate closes the exercise window once more.
TEST_F(ReturnToMenuTest, AShownLessonMenuBehindTheWindowTakesOverOnce) {
    // The menu is shown first so that it already stands behind the exercise window when that one
    // closes and the activation passes to it.
    Run([this] { app.show(window::LessonMenu); });
    OpenExercises(6);
    ASSERT_TRUE(app.loadedForm(window::LessonMenu)->visible());
    // Setting ExerDone by hand takes the finished path, so no question needs an answer here.
    t->ExerDone = 1;
    Press("Return_Tut");
    EXPECT_FALSE(StepsOpen());
    EXPECT_EQ(app.activeForm(), app.loadedForm(window::LessonMenu));
    EXPECT_TRUE(app.loadedForm(window::LessonMenu)->visible());
}

// A report viewer in front and On Top cleared: the editor is fronted before its dialog is
// cancelled, so the viewer gets no key.
TEST_F(ReturnToMenuTest, TheCancelKeyGoesToTheEditorNeverToTheWindowInFront) {
    OpenExercises(11);
    Press("On_Top_Check");
    ASSERT_EQ(Member("On_Top_Check").value(), 0);
    desktop::StandInViewer notepad(windows, desktop::TextViewer::Notepad, "Dclock.bom - Notepad");
    windows.setForegroundWindow(notepad.window());
    // The View pane makes the return type its cancel key. With a plain pane no key would be sent,
    // and the viewer's empty key record would prove nothing.
    editor->setPane(desktop::EditorPane::View);
    t->ExerDone = 1;
    Press("Return_Tut");
    EXPECT_EQ(notepad.receivedKeys(), "");
    // The comparison covers the first key alone, so keys that follow the cancel key do not matter.
    EXPECT_EQ(editor->receivedKeys().substr(0, 1), "C");
}

// Steps 3 and 4: a minimised editor comes back without being activated, and the cancel key is
// typed only when the probe of the editor's windows finds a view.
struct EditorOnReturnCase {
    std::string_view name;
    bool minimised;
    desktop::EditorPane pane;
    // Whether the first key the editor receives during the return is the cancel key "C".
    bool cancelKey;
};

// The rows cross the minimised state with what the editor shows. The last one has an open dialog
// instead of a view and expects the key too, so a dialog counts as a view for the probe.
const EditorOnReturnCase EditorOnReturnCases[] = {
    {"PlainEditor", false, desktop::EditorPane::Plain, false},
    {"MinimisedEditor", true, desktop::EditorPane::Plain, false},
    {"EditorWithAView", false, desktop::EditorPane::View, true},
    {"MinimisedEditorWithADialog", true, desktop::EditorPane::OpenDialog, true},
};

// GoogleTest finds this overload through the namespace of the case type and prints the row's name
// in a failure message instead of the raw bytes of the struct.
void PrintTo(const EditorOnReturnCase& c, std::ostream* out) {
    *out << c.name;
}

class EditorOnReturnTest : public ExerciseGuideTest,
                           public ::testing::WithParamInterface<EditorOnReturnCase> {};

TEST_P(EditorOnReturnTest, TheEditorIsRestoredAndCancelledOnlyWhenItShowsAView) {
    const EditorOnReturnCase& c = GetParam();
    OpenExercises(1);
    Press("On_Top_Check");  // so that the click itself hands nothing back to the editor
    // Marks the exercises as finished so that the return goes straight to the editor without a
    // question.
    t->ExerDone = 1;
    editor->setPane(c.pane);
    if (c.minimised) {
        windows.showWindow(EditorMain(), desktop::ShowCommand::Minimize);
    }
    // Clears what the editor received while the window was opened and the box clicked, so that
    // starts_with looks at the keys of the return alone.
    editor->clearReceivedKeys();
    Press("Return_Tut");
    EXPECT_FALSE(windows.isIconic(EditorMain()));
    EXPECT_EQ(editor->receivedKeys().starts_with("C"), c.cancelKey) << editor->receivedKeys();
    EXPECT_FALSE(StepsOpen());
}

// The row names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Editors, EditorOnReturnTest, ::testing::ValuesIn(EditorOnReturnCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Opening fronts the editor under the topmost window and puts the pointer back.
TEST_F(ExerciseGuideTest, ActivationFrontsAMinimisedEditorAndResetsThePointer) {
    // The hourglass is set beforehand so that the Default pointer seen later must come from the
    // opening itself.
    Run([this] { app.setScreenMousePointer(forms::MousePointer::Hourglass); });
    windows.showWindow(EditorMain(), desktop::ShowCommand::Minimize);
    // Makes sure the minimised editor has lost the foreground; otherwise the later check could
    // pass without the opening doing anything.
    ASSERT_NE(windows.getForegroundWindow(), EditorMain());
    OpenExercises(3);
    EXPECT_EQ(app.screenMousePointer(), forms::MousePointer::Default);
    EXPECT_EQ(windows.getForegroundWindow(), EditorMain());
    EXPECT_FALSE(windows.isIconic(EditorMain()));
    // The editor holds the foreground, yet the exercise window stays above it because it is
    // topmost.
    EXPECT_TRUE(windows.isTopmost(formWindows.windowOf(window::Exercises)));
}

// A counter with no step of its own only counts on.
TEST_F(ExerciseGuideTest, ACounterBeyondTheLastStepOnlyCountsOn) {
    for (const int lesson : {2, 6, 13}) {
        // The second argument is the starting counter. 40 lies beyond the steps of these three
        // lessons, so a press raises it to 41 while the text, the editor, ExerDone and the button
        // stay as they were.
        OpenExercises(lesson, 40);
        const std::string notice = TextShown();
        Press("Next_Step");
        EXPECT_EQ(t->LsnStep[static_cast<std::size_t>(lesson)], 41) << lesson;
        EXPECT_EQ(TextShown(), notice) << lesson;
        EXPECT_EQ(editor->receivedKeys(), "") << lesson;
        EXPECT_EQ(t->ExerDone, 0) << lesson;
        EXPECT_TRUE(Member("Next_Step").enabled()) << lesson;
        // Unloads the window so that the next lesson in the loop starts from a fresh opening.
        Run([this] { app.unload(window::Exercises); });
    }
}

// Windows ending asks whether to keep changed progress, saves it on Yes and ends the program.
TEST_F(ExerciseGuideTest, AShutdownCloseOfTheWindowSavesChangedProgressOnYes) {
    OpenExercises(9);
    t->Progress[9] = 2;
    dialogs().expect({.style = 35, .answer = forms::answer::yes});
    Steps().requestClose(forms::UnloadReason::WindowsShutdown);
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().shown()[0].text, Text(67) + "\r\n\r\n" + Text(68));
    // The line starts with Progress[1], not Progress[0]: the 2 stored at index 9 is the ninth of
    // the sixteen values, after eight zeros.
    EXPECT_EQ(files.content("C:\\WORK\\SKEMRA.LRN"), "0,0,0,0,0,0,0,0,2,0,0,0,0,0,0,0\r\n");
    EXPECT_TRUE(app.ended());
}

// ---- The editor or a design gone -------------------------------------------------------------

struct EditorGoneCase {
    std::string_view name;
    bool onTop;
    std::int16_t menuStyle;
    // Id of the message's first line, which goes with the home menu: 75 for the lesson menu, 77
    // for the contents menu. Text 76 follows it in either case.
    int firstText;
    std::string_view homeMenu;
};

class EditorGoneTest : public ExerciseGuideTest,
                       public ::testing::WithParamInterface<EditorGoneCase> {};

// A press with no editor gives a single message, closes the window and shows the home menu. The
// step does not count, so LsnStep[4] keeps its opening value of 1.
TEST_P(EditorGoneTest, ExerciseShowsOneMessageAndReturnsHome) {
    const EditorGoneCase& c = GetParam();
    t->MenuStyle = c.menuStyle;
    OpenExercises(4);
    // The box starts checked, so one press is enough to reach the cleared state, and the assertion
    // confirms it.
    if (!c.onTop) {
        Press("On_Top_Check");
        ASSERT_EQ(Member("On_Top_Check").value(), 0);
    }
    editor.reset();
    dialogs().expect({.style = 16, .title = Text(100)});
    Press("Next_Step");
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().shown()[0].text, Text(c.firstText) + "\r\n\r\n" + Text(76));
    EXPECT_FALSE(StepsOpen());
    EXPECT_TRUE(app.loadedForm(c.homeMenu)->visible());
    EXPECT_EQ(t->LsnStep[4], 1);
}

// The first two rows differ in the On Top state alone and expect the same result, so that state
// must not influence the message or the menu.
const EditorGoneCase EditorGoneCases[] = {
    {"OnTopLessonMenu", true, 0, 75, window::LessonMenu},
    {"OnTopClearLessonMenu", false, 0, 75, window::LessonMenu},
    {"OnTopClearContentsMenu", false, -1, 77, window::ContentsMenu},
    // Any other home menu value shows the contents menu, so the message names that one.
    {"OddMenuStyle", false, 5, 77, window::ContentsMenu},
};
INSTANTIATE_TEST_SUITE_P(Cases, EditorGoneTest, ::testing::ValuesIn(EditorGoneCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct MissingDesignCase {
    int lesson;
    // Presses that succeed before the one that needs the missing design.
    int stepsBefore;
    std::string_view design;
};

class MissingDesignTest : public ExerciseGuideTest,
                          public ::testing::WithParamInterface<MissingDesignCase> {};

// Runs the lesson up to the step that opens the design, deletes the work copy, and presses once
// more. The step must stop before it types a key to the editor, and the window gives way to the
// menu.
TEST_P(MissingDesignTest, TheStepEndsAfterTheMessageWithTheCounterKept) {
    const MissingDesignCase& c = GetParam();
    OpenExercises(c.lesson);
    for (int step = 0; step < c.stepsBefore; ++step) {
        Press("Next_Step");
    }
    const std::string path = "C:\\WORK\\" + std::string(c.design);
    files.deleteFile(path);
    // Earlier steps may have typed to the editor, so the record is emptied before the failing
    // press.
    editor->clearReceivedKeys();
    // The callback runs while the message is open, the one moment at which the exercise window can
    // be seen minimised; by the time Press returns it is closed.
    dialogs().expect({.style = 48, .whileOpen = [this] {
                          EXPECT_TRUE(windows.isIconic(formWindows.windowOf(window::Exercises)));
                      }});
    Press("Next_Step");
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().shown()[0].text, path + "\r\n\r\n" + Text(802) + "\r\n\r\n" + Text(805));
    EXPECT_FALSE(StepsOpen());
    // For lesson 5 one step succeeds and moves the counter from 1 to 2; the failing step leaves it
    // at 2, which is stepsBefore + 1.
    EXPECT_EQ(t->LsnStep[static_cast<std::size_t>(c.lesson)], c.stepsBefore + 1);
    EXPECT_TRUE(app.loadedForm(window::LessonMenu)->visible());
    EXPECT_TRUE(editor->receivedKeys().empty());
    EXPECT_TRUE(editor->openDesigns().empty());
}

INSTANTIATE_TEST_SUITE_P(Lessons, MissingDesignTest,
                         ::testing::Values(MissingDesignCase{3, 0, "HIERARCH.DSN"},
                                           MissingDesignCase{5, 1, "PRACTICE.DSN"},
                                           MissingDesignCase{6, 0, "HIERARCH.DSN"}),
                         [](const auto& info) {
                             // The name is taken from the lesson alone, so a lesson can appear
                             // once in the list; a second row for it would produce a duplicate
                             // test name.
                             return "Lesson" + std::to_string(info.param.lesson);
                         });

// ---- On Top and the hand-back of the focus ---------------------------------------------------

class OnTopTest : public ExerciseGuideTest {
  protected:
    // Opening in the constructor gives the tests of this fixture the same start: lesson 1, the box
    // checked and the window topmost.
    OnTopTest() { OpenExercises(1); }
    desktop::Handle StepsWindow() const { return formWindows.windowOf(window::Exercises); }
};

TEST_F(OnTopTest, TheBoxStartsCheckedAndTogglesTopmostWithItsHint) {
    EXPECT_EQ(Member("On_Top_Check").value(), 1);
    EXPECT_TRUE(Steps().topmost());
    EXPECT_TRUE(windows.isTopmost(StepsWindow()));
    Press("On_Top_Check");
    EXPECT_FALSE(Steps().topmost());
    EXPECT_EQ(Member("Cmd_Desc").caption(), Text(832));
    Press("On_Top_Check");
    EXPECT_TRUE(Steps().topmost());
    EXPECT_EQ(Member("Cmd_Desc").caption(), Text(831));
    // Checking the box is itself a click while on top, so it ends with the editor in front again.
    EXPECT_EQ(windows.getForegroundWindow(), EditorMain());
}

TEST_F(OnTopTest, AClickOnTheTextHandsTheFocusBackOnlyWhileOnTop) {
    // The exercise window is brought to the front first; with the editor already there, the check
    // after the click would pass without a hand-back.
    Run([this] { windows.setForegroundWindow(StepsWindow()); });
    Press("TextBox");
    EXPECT_EQ(windows.getForegroundWindow(), EditorMain());

    Press("On_Top_Check");
    Run([this] { windows.setForegroundWindow(StepsWindow()); });
    Press("TextBox");
    // The point lies on the bare window: x 20 is left of the text box, which begins at 60, and y
    // 2000 is below the top panel, which ends at 840.
    Steps().click(20, 2000);
    EXPECT_EQ(windows.getForegroundWindow(), StepsWindow());
}

// With a report viewer open, clicks on the panels, the lesson name and the hint line go to the
// viewer, whose handle is then found in NoteWnds[7]. Single and double clicks must behave alike.
TEST_F(OnTopTest, AnOpenReportWindowTakesTheFocusBeforeTheEditor) {
    desktop::StandInViewer viewer(windows, desktop::TextViewer::WordPad, "Dclock - Wordpad");
    for (std::string_view surface : {"Panel3D1", "Panel3D2", "Lesson_Name", "Cmd_Desc"}) {
        for (const bool twice : {false, true}) {
            Run([this] { windows.setForegroundWindow(StepsWindow()); });
            const forms::Control& c = Member(surface);
            // Control places are relative to their container, so the form coordinates are used; 20
            // units inward hits the control close to its corner.
            const double x = c.formLeft() + 20, y = c.formTop() + 20;
            Run([&] { twice ? Steps().doubleClick(x, y) : Steps().click(x, y); });
            EXPECT_EQ(windows.getForegroundWindow(), viewer.window()) << surface << twice;
            EXPECT_EQ(t->NoteWnds[7], viewer.window());
        }
    }
    // The window surface hands back to the editor itself.
    Steps().click(20, 2000);
    EXPECT_EQ(windows.getForegroundWindow(), EditorMain());
}

TEST_F(OnTopTest, ThePointerOverTheHintOrTheSurfaceClearsItAndThePanelsKeepIt) {
    for (std::string_view keeps : {"Panel3D1", "Panel3D2", "Lesson_Name"}) {
        // Hovering over Quit_Sel puts text 20 into the hint line anew for each surface, so there
        // is something to keep or to clear.
        Run([this] { Steps().moveOver(Member("Quit_Sel")); });
        const forms::Control& c = Member(keeps);
        // The offset of 20 keeps the pointer on the panel itself. In Panel3D1 the first child
        // begins at 135, 105, and in Panel3D2 the hint line begins at 120, 120.
        Run([&] { Steps().mouseMove(forms::ButtonNone, 0, c.formLeft() + 20, c.formTop() + 20); });
        EXPECT_EQ(Member("Cmd_Desc").caption(), Text(20)) << keeps;
    }
    Run([this] { Steps().moveOver(Member("Cmd_Desc")); });
    EXPECT_EQ(Member("Cmd_Desc").caption(), "");
    Run([this] { Steps().moveOver(Member("Quit_Sel")); });
    Run([this] { Steps().mouseMove(forms::ButtonNone, 0, 20, 2000); });
    EXPECT_EQ(Member("Cmd_Desc").caption(), "");
}

TEST_F(OnTopTest, TheBoxDescribesItsStateOnTheFocusThePointerAndTheSpaceKey) {
    forms::Control& box = Member("On_Top_Check");
    for (const int checked : {1, 0}) {
        const int hint = checked == 1 ? 831 : 832;
        if (checked == 0) {
            Press("On_Top_Check");
        }
        ASSERT_EQ(box.value(), checked);
        // Passing over another button first replaces the hint, so the text seen next must have
        // been written by the box.
        Run([this] { Steps().moveOver(Member("Quit_Sel")); });
        Run([this] { Steps().moveOver(Member("On_Top_Check")); });
        EXPECT_EQ(Member("Cmd_Desc").caption(), Text(hint)) << "pointer, checked " << checked;
        Run([&] {
            // The focus has to leave the box before it can enter it again and trigger the
            // description.
            Member("Quit_Sel").setFocus();
            box.setFocus();
        });
        EXPECT_EQ(Member("Cmd_Desc").caption(), Text(hint)) << "focus, checked " << checked;
    }
    // The space bar on the checked box hands the focus back to the editor; the click it then
    // causes clears the box, which hands nothing back.
    Press("On_Top_Check");
    ASSERT_EQ(box.value(), 1);
    Run([&] { box.setFocus(); });
    Run([this] { windows.setForegroundWindow(StepsWindow()); });
    Run([this] { Steps().keyDown(forms::KeySpace); });
    EXPECT_EQ(windows.getForegroundWindow(), EditorMain());
    EXPECT_EQ(box.value(), 0);
    EXPECT_FALSE(Steps().topmost());
    EXPECT_EQ(Member("Cmd_Desc").caption(), Text(832));
}

TEST_F(OnTopTest, AltEscapeWhileMinimisedShowsItMinimisedAndNothingMore) {
    // Removes topmost without touching the box, which stays checked. Alt+Escape would now restore
    // it for a window in view, so a false result shows that the minimised state prevents it.
    Run([this] { Steps().setTopmost(false); });
    Run([this] { Steps().setWindowState(forms::WindowState::Minimised); });
    Run([this] { Steps().keyDown(forms::KeyEscape, forms::ShiftAlt); });
    EXPECT_EQ(Steps().windowState(), forms::WindowState::Minimised);
    EXPECT_TRUE(Steps().visible());
    EXPECT_FALSE(Steps().topmost()) << "only a window in view is made topmost again";
}

TEST_F(OnTopTest, AScrollBarClickHandsBackAndKeepsTheLeftEdge) {
    // Moves the window away from its opening place, so that the stored left edge can be told from
    // the earlier one.
    Run([this] { Steps().userMove(6000, 900); });
    Run([this] { windows.setForegroundWindow(StepsWindow()); });
    Run([this] { Steps().windowMessage(Member("TextBox"), 0xA1); });
    EXPECT_EQ(t->StepsLeft, Steps().left());
    EXPECT_EQ(windows.getForegroundWindow(), EditorMain());
    // A message the hook does not watch changes nothing.
    t->StepsLeft = 0;
    Run([this] { Steps().windowMessage(Member("TextBox"), 0x201); });
    // StepsLeft was set to 0 beforehand, so a hook that reacted to this message would have put the
    // real left edge back.
    EXPECT_EQ(t->StepsLeft, 0);
}

TEST_F(OnTopTest, AltEscapeKeepsTheWindowOnTopOnlyWhileChecked) {
    // The box is still checked here, so Alt+Escape makes the window topmost again. After the box
    // is cleared the same key must leave it as an ordinary window, still visible.
    Run([this] { Steps().setTopmost(false); });
    Run([this] { Steps().keyDown(forms::KeyEscape, forms::ShiftAlt); });
    EXPECT_TRUE(Steps().topmost());
    Press("On_Top_Check");
    Run([this] { Steps().keyDown(forms::KeyEscape, forms::ShiftAlt); });
    EXPECT_FALSE(Steps().topmost());
    EXPECT_TRUE(Steps().visible());
}

TEST_F(OnTopTest, ButtonsDescribeThemselvesInTheHintLine) {
    const std::pair<std::string_view, int> hints[] = {{"Exer_Help", 811},
                                                      {"Next_Step", 812},
                                                      {"Return_Tut", 813},
                                                      {"View_Skemra", 814},
                                                      {"Quit_Sel", 20}};
    for (const auto& [button, text] : hints) {
        Run([&] { Steps().moveOver(Member(button)); });
        EXPECT_EQ(Member("Cmd_Desc").caption(), Text(text)) << button;
    }
    // The text box has no description of its own, and moving onto it empties the line that the
    // last button filled.
    Run([this] { Steps().moveOver(Member("TextBox")); });
    EXPECT_EQ(Member("Cmd_Desc").caption(), "");
}

// ---- Place and size --------------------------------------------------------------------------

class PlaceTest : public ExerciseGuideTest {};

TEST_F(PlaceTest, FirstOpeningStandsAtTheTopRight) {
    OpenExercises(2);
    EXPECT_NEAR(Steps().top(), 50, 15);
    EXPECT_NEAR(Steps().left() + Steps().width(), app.screenWidth() - 50, 15);
    EXPECT_EQ(Steps().width(), 4020);
    EXPECT_EQ(Member("TextBox").top(), 840);
    // The text box takes the height that the rest of the window leaves, 2630 less than the whole.
    EXPECT_EQ(Member("TextBox").height(), Steps().height() - 2630);
    EXPECT_EQ(Steps().caption(), Text(108));
    EXPECT_EQ(Member("Next_Step").caption(), Text(822));
    EXPECT_EQ(Member("Quit_Sel").caption(), Text(826));
    EXPECT_EQ(Member("Cmd_Desc").caption(), "");
    EXPECT_TRUE(Member("TextBox").font().bold);
}

// The width returns to 4020 whether it was dragged wider or narrower, and a height of 2000 is
// raised to 3000, which leaves 370 for the text box. A height of 7000 is accepted, leaves 4370 and
// is kept in StepsHeight.
TEST_F(PlaceTest, ResizeSnapsTheWidthAndKeepsAMinimumHeight) {
    OpenExercises(2);
    Run([this] { Steps().userResize(5000, 2000); });
    EXPECT_EQ(Steps().width(), 4020);
    EXPECT_EQ(Steps().height(), 3000);
    EXPECT_EQ(t->StepsHeight, 3000);
    EXPECT_EQ(Member("TextBox").height(), 3000 - 2630);
    Run([this] { Steps().userResize(3000, 7000); });
    EXPECT_EQ(Steps().width(), 4020);
    EXPECT_EQ(t->StepsHeight, 7000);
    EXPECT_EQ(Member("TextBox").height(), 7000 - 2630);
    // Minimised and restored: the height stays.
    Run([this] { Steps().setWindowState(forms::WindowState::Minimised); });
    Run([this] { Steps().setWindowState(forms::WindowState::Normal); });
    EXPECT_EQ(Steps().height(), 7000);
    EXPECT_EQ(t->StepsHeight, 7000);
    EXPECT_EQ(Member("TextBox").height(), 7000 - 2630);
    // A size that reaches the window while it is minimised is not its height.
    Run([this] { Steps().setWindowState(forms::WindowState::Minimised); });
    // While minimised, a resize to 1200 must reach neither StepsHeight nor the text box; otherwise
    // the next opening would take that height.
    Run([this] { Steps().userResize(4020, 1200); });
    EXPECT_EQ(t->StepsHeight, 7000);
    EXPECT_EQ(Member("TextBox").height(), 7000 - 2630);
}

// Written out from what the window must look like, independently of its layout table.
constexpr testing_support::Place StepsPlaces[] = {
    {"Panel3D1", 0, 0, 3900, 840, "window"},
    {"On_Top_Check", 135, 105, 1545, 240, "Panel3D1"},
    {"Lesson_Name", 120, 390, 3675, 330, "Panel3D1"},
    {"Cmd_Desc", 120, 120, 3645, 495, "Panel3D2"},
    {"Next_Step", 75, 660, 1020, 330, "Panel3D2"},
    {"View_Skemra", 1110, 660, 1635, 330, "Panel3D2"},
    {"Exer_Help", 2760, 660, 1065, 330, "Panel3D2"},
    {"Return_Tut", 75, 990, 2670, 330, "Panel3D2"},
    {"Quit_Sel", 2760, 990, 1065, 330, "Panel3D2"},
    {"Exer4_1", 825, 1680, 2085, 1875},
    {"Exer4_2", 375, 2010, 3120, 1485},
    {"Exer5_1", 550, 1845, 2625, 1470},
    {"Choose_Note", 975, 3600, 1800, 630},
};

TEST_F(PlaceTest, EveryControlLiesWhereItBelongs) {
    OpenExercises(5);
    // The table leaves out the text box and the bottom panel because they depend on the window's
    // height; the lines below check them separately.
    testing_support::ExpectPlaces(Steps(), StepsPlaces);
    EXPECT_EQ(Member("TextBox").left(), 60);
    EXPECT_EQ(Member("TextBox").width(), 3825);
    // The bottom panel keeps to the bottom edge whatever the height.
    const forms::Control& bottom = Member("Panel3D2");
    EXPECT_EQ(bottom.left(), 0);
    EXPECT_EQ(bottom.width(), Steps().clientWidth());
    EXPECT_EQ(bottom.height(), 1380);
    EXPECT_EQ(bottom.top() + bottom.height(), Steps().clientHeight());
    // The pictures and their note share the area of the text box, so they must start hidden until
    // a step shows them.
    for (std::string_view picture : {"Exer4_1", "Exer4_2", "Exer5_1", "Choose_Note"}) {
        EXPECT_FALSE(Member(picture).visible()) << picture;
    }
}

TEST_F(PlaceTest, ALaterOpeningTakesTheKeptHeightAndLeftEdge) {
    OpenExercises(2);
    Run([this] { Steps().userResize(4020, 5000); });
    Run([this] { Steps().userMove(1500, 300); });
    // This message makes the hook store the left edge; the height was stored by the resize. Both
    // live in the tutorial's state, so they outlast the unload that follows.
    Run([this] { Steps().windowMessage(Member("TextBox"), 0xA2); });
    ASSERT_EQ(t->StepsLeft, 1500);
    Run([this] { app.unload(window::Exercises); });
    OpenExercises(3);
    EXPECT_EQ(Steps().height(), 5000);
    EXPECT_EQ(Steps().left(), 1500);
    EXPECT_EQ(Member("Lesson_Name").caption(), Text(703));
}

TEST_F(PlaceTest, LeftEdgesOfWideScreensAreKeptWhole) {
    app.setScreenSizePixels(5120, 1440);
    OpenExercises(2);
    Run([this] { Steps().windowMessage(Member("TextBox"), 0xA1); });
    // The result is 72735, beyond the 32767 of a signed 16-bit number, so StepsLeft needs a wider
    // type. The nominal gap of 50 comes out as 45, three whole pixels.
    EXPECT_EQ(t->StepsLeft, 5120 * 15 - 4020 - 45);
}

TEST_F(PlaceTest, LessonThirteenIsNamedUsingCpd) {
    OpenExercises(13);
    EXPECT_EQ(Member("Lesson_Name").caption(), "Using CPD");
}

// ---- Help, Quit, the close box, Display Skemra -------------------------------------------

class ButtonsTest : public ExerciseGuideTest {};

// The first press finds no file and yields a message with its path. The second finds it although
// the case of the name differs, opens topic 1004, and openFile() reports the name as it was added.
TEST_F(ButtonsTest, HelpOpensTheExerciseTopicOrTheEngineReportsTheFile) {
    OpenExercises(1);
    dialogs().expect({.textContains = "C:\\SKEMRA\\TUTORIAL\\LESSONAR.HLP"});
    Press("Exer_Help");
    EXPECT_EQ(dialogs().shown().size(), 1u);
    files.addFile("C:\\SKEMRA\\TUTORIAL\\lessonar.hlp",
                  "Help for Learning Skemra\n#1004 Exercises\nx\n");
    Press("Exer_Help");
    EXPECT_TRUE(help.isOpen());
    EXPECT_EQ(help.context(), 1004);
    EXPECT_EQ(help.openFile(), "C:\\SKEMRA\\TUTORIAL\\lessonar.hlp");
}

// Quit_Sel and the close box lead to the same question, text 64, and No keeps the window open in
// both cases.
TEST_F(ButtonsTest, QuitAndTheCloseBoxAskAndStayOnNo) {
    OpenExercises(1);
    dialogs().expect({.textContains = Text(64), .answer = forms::answer::no});
    Press("Quit_Sel");
    EXPECT_TRUE(StepsOpen());
    dialogs().expect({.textContains = Text(64), .answer = forms::answer::no});
    Run([this] { Steps().requestClose(); });
    EXPECT_TRUE(StepsOpen());
    EXPECT_EQ(dialogs().shown().size(), 2u);
}

// Ending through Quit also closes the design the first step opened, so the editor is left without
// it.
TEST_F(ButtonsTest, QuitAnsweredYesClosesTheExerciseDesignAndEnds) {
    OpenExercises(3);
    Press("Next_Step");
    windows.deliverPendingKeys();
    ASSERT_EQ(editor->openDesigns().size(), 1u);
    dialogs().expect({.textContains = Text(64), .answer = forms::answer::yes});
    Press("Quit_Sel");
    EXPECT_TRUE(app.ended());
    EXPECT_TRUE(editor->openDesigns().empty());
    EXPECT_EQ(dialogs().pending(), 0u);
}

// Four presses take the counter from 1 to 5. From there the button prefers the editor's online
// help window if one is open and falls back to the main window once it is closed.
TEST_F(ButtonsTest, AfterLessonOneDisplaySkemraFrontsTheOnlineHelp) {
    OpenExercises(1);
    for (int step = 0; step < 4; ++step) {
        Press("Next_Step");
    }
    ASSERT_EQ(t->LsnStep[1], 5);
    Run([this] { editor->openOnlineHelp(); });
    Press("View_Skemra");
    EXPECT_EQ(windows.getForegroundWindow(), editor->onlineHelpWindow());
    Run([this] { editor->closeOnlineHelp(); });
    Press("View_Skemra");
    EXPECT_EQ(windows.getForegroundWindow(), EditorMain());
}

}  // namespace
}  // namespace tutorial

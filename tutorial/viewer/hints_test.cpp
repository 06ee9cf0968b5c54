// The hint line under the pointer and with the focus.
#include "viewer_test_support.h"

namespace tutorial::viewer {
namespace {

using testing_support::ViewerTest;

// Moves the pointer and the focus around lesson windows and reads the hint line after each step.
// The line keeps its last text until a handler writes another, so many tests first pass over Fwd_1
// to put a known sentence there. If the default then appears, the next control wrote it; if the
// sentence stays, that control has no handler of its own. Tests that visit several lessons unload
// each window before opening the next.
constexpr std::string_view PressF1 = "Press F1 for help.";

struct PointerCase {
    std::string_view control;
    std::string_view hint;
};

// Checked on every window; the hint line itself is among them, as a surface that shows the
// default.
constexpr PointerCase ButtonHints[] = {
    {"Fwd_1", "Displays the next screen in the lesson."},
    {"Ctrls", "Displays a palette of additional controls."},
    {"Comment_Line", PressF1},
};

// These can be reached only while the palette is open.
constexpr PointerCase PaletteHints[] = {
    {"LessonMenu_Return", "Ends the lesson and displays the lesson menu."},
    {"TOCMenu", "Ends the lesson and displays the Contents menu."},
    {"Do_Exercises", "Ends the lesson and starts the Skemra exercises."},
    {"Quit_Sel", "Quits Learning Skemra."},
    {"Cancel_MoreCtrls", "Closes the control palette."},
};

TEST_F(ViewerTest, ThePointerOverAButtonShowsWhatItDoesOnEveryWindow) {
    Tutorial& t = MakeViewerTutorial();
    // This style enables TOCMenu and disables LessonMenu_Return.
    t.MenuStyle = -1;
    for (const LessonWindow& w : LessonWindows()) {
        forms::Form& form = Open(w.lesson);
        // Back_1 is disabled on screen 1 and would give the default hint, so the test moves to
        // screen 2 first.
        Continue(form);
        for (const PointerCase& c : ButtonHints) {
            form.moveOver(form[c.control]);
            EXPECT_EQ(Hint(form), c.hint) << w.name << " " << c.control;
        }
        form.moveOver(form["Back_1"]);
        EXPECT_EQ(Hint(form), "Displays the previous screen in the lesson.") << w.name;
        form.mouseMove(0, 0, 9000, 200);
        EXPECT_EQ(Hint(form), PressF1) << w.name << ": the window's background";
        // Puts another sentence on the line, because the default is already there from the
        // background and would prove nothing.
        form.moveOver(form["Fwd_1"]);
        form.mouseMove(0, 0, 100, 6500);
        EXPECT_EQ(Hint(form), PressF1) << w.name << ": the bottom bar";
        form.clickOn(form["Ctrls"]);
        for (const PointerCase& c : PaletteHints) {
            form.moveOver(form[c.control]);
            // A disabled button does not show its own hint, so it is passed over.
            if (form[c.control].enabled()) {
                EXPECT_EQ(Hint(form), c.hint) << w.name << " " << c.control;
            }
        }
        Run([&] { app.unload(w.name); });
    }
}

TEST_F(ViewerTest, DisabledButtonsAndScreenPicturesShowTheDefaultHint) {
    MakeViewerTutorial();
    forms::Form& form = Open(6);
    form.moveOver(form["Fwd_1"]);
    form.moveOver(form["Back_1"]);  // disabled on the first screen
    EXPECT_EQ(Hint(form), PressF1);
    form.moveOver(form["Fwd_1"]);
    // The picture has to be visible before the pointer can meet it.
    Run([&] { form["Skm02"].show(); });
    form.moveOver(form["Skm02"]);
    EXPECT_EQ(Hint(form), PressF1);
}

TEST_F(ViewerTest, ShapesTakeNoPointerSoWhatLiesBeneathGivesTheHint) {
    MakeViewerTutorial();
    forms::Form& form = Open(1);
    Run([&] {
        // Both shapes are moved onto bare background, so that only the window itself can answer
        // beneath them.
        form["Hilite1"].move(6000, 600, 1200, 435);
        form["Hilite1"].show();
        form["Shadow1"].move(6000, 2400);
        form["Shadow1"].show();
    });
    for (std::string_view shape : {"Hilite1", "Shadow1"}) {
        form.moveOver(form["Fwd_1"]);
        form.moveOver(form[shape]);
        EXPECT_EQ(Hint(form), PressF1) << shape << " over the window's background";
    }
    // The panel's border lies inside the panel, which leaves the line alone.
    const forms::Control& panel = form["DBox1"];
    form.moveOver(form["Fwd_1"]);
    // The point is 48 units in from the panel's left edge, on the border shape. The panel has no
    // hint handler, so the sentence from Fwd_1 stays.
    form.mouseMove(0, 0, panel.left() + 48, panel.top() + 300);
    EXPECT_EQ(Hint(form), "Displays the next screen in the lesson.");
}

TEST_F(ViewerTest, TheTextPanelAndTheCounterLeaveTheLineAsItWas) {
    MakeViewerTutorial();
    forms::Form& form = Open(3);
    form.moveOver(form["Fwd_1"]);
    for (std::string_view name : {"DBox", "DBox1", "Counter_Frame"}) {
        form.moveOver(form[name]);
        EXPECT_EQ(Hint(form), "Displays the next screen in the lesson.") << name;
    }
    // The counter is one of several controls sharing a name, so it is fetched by its index.
    form.moveOver(form.control("Scrn_Count", 1));
    EXPECT_EQ(Hint(form), "Displays the next screen in the lesson.");
}

TEST_F(ViewerTest, OpeningThePaletteShowsCancelsHintAndClosingItContinues) {
    MakeViewerTutorial();
    forms::Form& form = Open(2);
    // No pointer movement is needed: OpenPalette gives Cancel the focus, and that writes the hint.
    form.clickOn(form["Ctrls"]);
    EXPECT_EQ(Hint(form), "Closes the control palette.");
    form.moveOver(form["Ctrls"]);
    EXPECT_EQ(Hint(form), PressF1) << "Controls is disabled now";
    form.pressKeys("{TAB}");  // from Cancel to the text panel, then round to Lesson Menu
    EXPECT_EQ(Focused(form), "DBox1");
    form.pressKeys("{TAB}");
    EXPECT_EQ(Focused(form), "LessonMenu_Return");
    EXPECT_EQ(Hint(form), "Ends the lesson and displays the lesson menu.");
    // Closing moves the focus to Fwd_1, whose hint is written last and so is the one that remains.
    form.clickOn(form["Cancel_MoreCtrls"]);
    EXPECT_EQ(Hint(form), "Displays the next screen in the lesson.");
}

TEST_F(ViewerTest, FocusLeavingAPaletteButtonGoesBackToTheDefaultUnlessAnotherHintFollows) {
    MakeViewerTutorial();
    forms::Form& form = Open(2);
    form.clickOn(form["Ctrls"]);
    Run([&] { form["Quit_Sel"].setFocus(); });
    EXPECT_EQ(Hint(form), "Quits Learning Skemra.");
    // Quit_Sel writes the default as it loses the focus, then Cancel writes its own text as it
    // gains it. The loss must come first, or the default would overwrite the new hint.
    Run([&] { form["Cancel_MoreCtrls"].setFocus(); });
    EXPECT_EQ(Hint(form), "Closes the control palette.");
    Run([&] { form["DBox1"].setFocus(); });
    EXPECT_EQ(Hint(form), "Closes the control palette.") << "Cancel has no focus-out hint";
    // The same move to the text panel, now from a button that does restore the default. The panel
    // writes nothing, so the default stays.
    Run([&] { form["Quit_Sel"].setFocus(); });
    Run([&] { form["DBox1"].setFocus(); });
    EXPECT_EQ(Hint(form), PressF1);
}

TEST_F(ViewerTest, ThePaletteTitleHintsOnThePointerInOneAndTwoAndOnAClickElsewhere) {
    MakeViewerTutorial();
    for (int lesson : {1, 2, 3, 10, 13}) {
        forms::Form& form = Open(lesson);
        form.clickOn(form["Ctrls"]);
        // Lessons 1 and 2 react to the pointer, the others tried here to a click.
        const bool onPointer = lesson <= 2;
        form.moveOver(form["More_Ctrls_Label"]);
        // Opening the palette left Cancel's hint on the line, so a title that ignores the pointer
        // keeps that text.
        EXPECT_EQ(Hint(form) == PressF1, onPointer) << lesson;
        form.clickOn(form["More_Ctrls_Label"]);
        EXPECT_EQ(Hint(form), PressF1) << lesson;
        Run([&] { app.unload(window::Lesson(lesson)); });
    }
}

TEST_F(ViewerTest, TheDefinitionTextHintsOnLessonThreeButNotThirteen) {
    Tutorial& t = MakeViewerTutorial();
    t.HasCpd = -1;
    for (const auto& [lesson, hints] : {std::pair{3, true}, {5, true}, {13, false}}) {
        forms::Form& form = Open(lesson);
        // The frame is shown first so that the definition text can be pointed at.
        Run([&] { form["Def_Frame"].show(); });
        form.moveOver(form["Fwd_1"]);
        form.moveOver(form["Def_Box"]);
        // In lesson 13 the sentence from Fwd_1 must remain, as its definition text has no pointer
        // hint.
        EXPECT_EQ(Hint(form) == PressF1, hints) << lesson;
        Run([&] { app.unload(window::Lesson(lesson)); });
    }
}

TEST_F(ViewerTest, TheTrademarkNoticesHintLikeTheWindow) {
    MakeViewerTutorial();
    for (const auto& [lesson, notice] :
         {std::pair{1, "Trademark_Windows"}, {7, "Trademark_Apple"}}) {
        forms::Form& form = Open(lesson);
        // The notice is made visible by hand, so the test need not step to a screen that shows it.
        Run([&] { form[notice].show(); });
        form.moveOver(form["Fwd_1"]);
        form.moveOver(form[notice]);
        EXPECT_EQ(Hint(form), PressF1) << lesson;
        Run([&] { app.unload(window::Lesson(lesson)); });
    }
}

}  // namespace
}  // namespace tutorial::viewer

// The exercise window's handlers: its opening, place and size, the On Top box, the hint line,
// the hand-back of the focus to the editor, and its buttons.
#include "exercise_window.h"

namespace tutorial {
namespace {

// The lessons' names, by CurLesson.
constexpr int LessonNameTexts[] = {701, 702, 703, 704, 705, 706, 707,
                                   708, 709, 710, 711, 712, 2385};

constexpr forms::Colour LightGrey = forms::rgb(192, 192, 192);

// The check box is itself the record of the On Top state, 1 when checked; the handlers read it
// afresh each time and no second flag has to be kept in step.
bool OnTop(forms::Form& form) {
    return form["On_Top_Check"].value() == 1;
}

// Looked up anew on each call, because the user can start or close the editor at any time. The
// callers take 0 to mean that it is not running.
desktop::Handle EditorWindow(Tutorial& t) {
    return t.desktop.windows.findWindow(EditorFrameClass, Tutorial::NullTitle);
}

// The tutorial's help file as its folder lists it.
std::string HelpFilePath(Tutorial& t) {
    // The name is taken as the folder spells it. If the listing comes back empty the fixed name is
    // used, so front() is not called on an empty vector and help still receives a path.
    const std::string folder = t.start.appPath;
    const std::vector<std::string> found = t.desktop.files.list(folder + "\\LESSONAR.HLP");
    return folder + "\\" + (found.empty() ? std::string("LESSONAR.HLP") : found.front());
}

// Text id 0 is reserved for an empty hint line and is not looked up.
void SetHint(Tutorial& t, forms::Form& form, int text) {
    form["Cmd_Desc"].setCaption(text == 0 ? std::string() : Text(t, text));
}

// A: to the report window the user reads, else the editor and help; B: the editor and help.
void HandBackToReport(Tutorial& t, forms::Form& form) {
    if (OnTop(form)) {
        ShowReportWindow(t);
    }
}
void HandBackToEditor(Tutorial& t, forms::Form& form) {
    if (OnTop(form)) {
        ShowEditorAndHelp(t);
    }
}

// Fills in what the design leaves to run time, mainly captions from the string table. The height
// is restored before the window is placed, and the opening notice comes last, when the window is
// otherwise ready to show it.
void Load(Tutorial& t, forms::Form& form) {
    form["Panel3D1"].setBackColour(LightGrey);
    form["Panel3D2"].setBackColour(LightGrey);
    form["On_Top_Check"].setCaption(Text(t, 827));
    form["Next_Step"].setCaption(Text(t, 822));
    form["View_Skemra"].setCaption(Text(t, 823));
    form["Exer_Help"].setCaption(Text(t, 824));
    form["Return_Tut"].setCaption(Text(t, 825));
    form["Quit_Sel"].setCaption(Text(t, 826));
    form.setCaption(Text(t, 108));
    // Resize() records the height in the tutorial's state, so a reopened window gets its former
    // size. Zero means no height was recorded, and the designed one stands.
    if (t.StepsHeight != 0) {
        form.setHeight(t.StepsHeight);
    }
    // Lets the hook control watch the text box's messages; their handler is bound in
    // BindSurfaces().
    form["MessageProc1"].setHookTarget(&form["TextBox"]);
    form["Cmd_Desc"].setBackColour(LightGrey);
    form["Cmd_Desc"].setForeColour(forms::colours::black);
    // Lessons count from 1 and the table from 0, so lesson 13 reads the last entry, 2385. Outside
    // 1 to 13 the name keeps its designed caption, and the table is not read past its ends.
    if (t.CurLesson >= 1 && t.CurLesson <= 13) {
        form["Lesson_Name"].setCaption(
            Text(t, LessonNameTexts[static_cast<std::size_t>(t.CurLesson - 1)]));
    }
    // Leaves 50 twips between the window's right edge and the screen's: at a screen width of 9600
    // and a window width of 4020, left becomes 5530.
    form.move(t.app.screenWidth() - (form.width() + 50), 50);
    form.setTopmost(true);
    ShowExerciseNotice(t);
}

// The editor comes forward beside the window, which stays above it while topmost.
void Activate(Tutorial& t) {
    t.app.setScreenMousePointer(forms::MousePointer::Default);
    desktop::WindowTable& windows = t.desktop.windows;
    const desktop::Handle editor = EditorWindow(t);
    if (editor == 0) {
        return;
    }
    // If the editor has a dialog open, that popup is raised instead of the frame behind it; with
    // no popup the call gives back the editor's own window.
    windows.bringWindowToTop(windows.getLastActivePopup(editor));
    windows.setForegroundWindow(editor);
    // ShowNoActivate brings an iconic editor back to its last size and place without activating
    // it.
    windows.showWindow(editor, windows.isIconic(editor) ? desktop::ShowCommand::ShowNoActivate
                                                        : desktop::ShowCommand::Show);
}

// Only the height can change; the text box fills the space between the panels.
void Resize(Tutorial& t, forms::Form& form) {
    t.StepsHeight = form.height();
    if (form.height() < StepsMinimumHeight) {
        form.setHeight(StepsMinimumHeight);
    }
    if (form.width() != StepsWidth) {
        form.setWidth(StepsWidth);
    }
    // StepsLeft is filled by the scroll bar hook in BindSurfaces(). Zero means no place has been
    // kept, and the window stays where it is.
    if (t.StepsLeft != 0 && t.StepsLeft != form.left()) {
        form.setLeft(t.StepsLeft);
    }
    forms::Control& textBox = form["TextBox"];
    // Hidden while height and top change, so the box is not seen in a half-changed state.
    textBox.setVisible(false);
    // The least window height keeps this positive: 3000 less 2630 leaves 370 twips for the text.
    textBox.setHeight(form.height() - StepsPanelsHeight);
    textBox.setTop(StepsTextTop);
    textBox.setVisible(true);
    if (OnTop(form)) {
        form.setTopmost(true);
    }
}

void AltEscape(Tutorial& t, forms::Form& form, const forms::KeyEvent& key) {
    // The shift state is a set of bits, so Alt is masked out of it and the test still holds when
    // Shift or Ctrl is down as well.
    if (key.keyCode != forms::KeyEscape || (key.shift & forms::ShiftAlt) == 0) {
        return;
    }
    // A minimised window is kept minimised; otherwise the topmost place is claimed again if the
    // box is checked, and waiting events are run so that it takes effect at once.
    if (form.windowState() == forms::WindowState::Minimised) {
        form.showMinimised();
    } else if (OnTop(form)) {
        form.setTopmost(true);
        t.app.doEvents();
    }
}

// Checking the box raises the window and passes the focus on to the editor; clearing it just
// lowers the window, since the hand-back does nothing without On Top.
void OnTopClick(Tutorial& t, forms::Form& form) {
    if (OnTop(form)) {
        form.setTopmost(true);
        SetHint(t, form, 831);
        HandBackToEditor(t, form);
    } else {
        form.setTopmost(false);
        SetHint(t, form, 832);
    }
}

void OnTopHint(Tutorial& t, forms::Form& form) {
    SetHint(t, form, OnTop(form) ? 831 : 832);
}

// Shows the next step of the current lesson, provided the editor is running. With On Top the
// editor is brought up first, and if there is still none this returns without a report of its own;
// without On Top a missing editor is reported here.
void Exercise(Tutorial& t, forms::Form& form) {
    if (OnTop(form)) {
        ShowEditor(t);
        if (EditorWindow(t) == 0) {
            return;
        }
    }
    if (EditorWindow(t) == 0) {
        ReportEditorNotRunning(t);
        return;
    }
    const int lesson = t.CurLesson;
    if (lesson < 1 || lesson > 13) {
        return;
    }
    // One counter for each lesson, indexed by its number, so a lesson resumes where it was left.
    // It names the step to show next; 0 means not begun and becomes 1, as the step tables start
    // there.
    std::int16_t& counter = t.LsnStep[static_cast<std::size_t>(lesson)];
    if (counter == 0) {
        counter = 1;
    }
    NextExerciseStep(t, lesson);
}

void Help(Tutorial& t) {
    t.desktop.help.winHelp(t.formWindows.windowOf(window::Exercises), HelpFilePath(t),
                           desktop::HelpCommand::Context, StepsHelpContext);
}

// Pairs a button with its hint for focus and mouse. What a click does is bound separately at the
// end of BindButtons(), so a new button needs an entry in both places.
struct ButtonHint {
    std::string_view button;
    int text;
};
constexpr ButtonHint ButtonHints[] = {
    {.button = "Exer_Help", .text = 811},  {.button = "Next_Step", .text = 812},
    {.button = "Return_Tut", .text = 813}, {.button = "View_Skemra", .text = 814},
    {.button = "Quit_Sel", .text = 20},
};

// Clicks on the panels and the text box lead to the report window, clicks on the bare form to the
// editor. The handlers hold references to the tutorial and the form, so both must outlive the
// bindings.
void BindSurfaces(Tutorial& t, forms::Form& form) {
    const auto toReport = [&t, &form] { HandBackToReport(t, form); };
    const auto toEditor = [&t, &form](const forms::MouseEvent&) { HandBackToEditor(t, form); };
    const auto clearHint = [&t, &form](const forms::MouseEvent&) { SetHint(t, form, 0); };
    form.events.click = [&t, &form] { HandBackToEditor(t, form); };
    form.events.dblClick = form.events.click;
    form.events.mouseUp = toEditor;
    form.events.mouseMove = clearHint;
    for (const std::string_view name : {"Panel3D1", "Panel3D2", "Lesson_Name", "Cmd_Desc"}) {
        form[name].events.click = toReport;
        form[name].events.dblClick = toReport;
    }
    form["Cmd_Desc"].events.mouseMove = clearHint;
    forms::Control& textBox = form["TextBox"];
    textBox.events.click = toReport;
    textBox.events.mouseUp = toEditor;
    textBox.events.mouseMove = clearHint;
    // A click on the text box's scroll bar: the hand-back, and the window's place kept.
    form["MessageProc1"].events.message = [&t, &form](const forms::HookMessage&) {
        HandBackToReport(t, form);
        // The left edge of a minimised window is not the place the user chose, so it is not
        // recorded for Resize() to restore.
        if (form.windowState() != forms::WindowState::Minimised) {
            t.StepsLeft = form.left();
        }
    };
}

void BindOnTop(Tutorial& t, forms::Form& form) {
    forms::Control& box = form["On_Top_Check"];
    box.events.click = [&t, &form] { OnTopClick(t, form); };
    // Space is the key that works a check box, so it gets the same hint and hand-back as the
    // mouse; other keys pass through untouched.
    box.events.keyDown = [&t, &form](forms::KeyEvent& key) {
        if (key.keyCode != forms::KeySpace) {
            return;
        }
        OnTopHint(t, form);
        HandBackToEditor(t, form);
    };
    box.events.gotFocus = [&t, &form] { OnTopHint(t, form); };
    box.events.mouseMove = [&t, &form](const forms::MouseEvent&) { OnTopHint(t, form); };
    box.events.mouseUp = [&t, &form](const forms::MouseEvent&) { HandBackToReport(t, form); };
}

void BindButtons(Tutorial& t, forms::Form& form) {
    for (const ButtonHint& hint : ButtonHints) {
        forms::Control& button = form[hint.button];
        // The text id is copied into the handler, while the tutorial and form are held by
        // reference.
        button.events.gotFocus = [&t, &form, text = hint.text] { SetHint(t, form, text); };
        button.events.mouseMove = [&t, &form, text = hint.text](const forms::MouseEvent&) {
            SetHint(t, form, text);
        };
        button.events.mouseUp = [&t, &form](const forms::MouseEvent&) {
            HandBackToEditor(t, form);
        };
    }
    form["Next_Step"].events.click = [&t, &form] { Exercise(t, form); };
    form["View_Skemra"].events.click = [&t] { ShowEditor(t); };
    form["Exer_Help"].events.click = [&t] { Help(t); };
    form["Return_Tut"].events.click = [&t] { ReturnToMenu(t); };
    form["Quit_Sel"].events.click = [&t] { QuitTutorial(t); };
}

}  // namespace

// Load has to be bound before the form loads, or captions, place and notice would be missing;
// DefineExerciseWindow() therefore hands this function over together with the design.
void BindExerciseWindow(Tutorial& t, forms::Form& form) {
    form.events.load = [&t, &form] { Load(t, form); };
    form.events.activate = [&t] { Activate(t); };
    form.events.resize = [&t, &form] { Resize(t, form); };
    form.events.keyDown = [&t, &form](forms::KeyEvent& key) { AltEscape(t, form, key); };
    // An unload started by the program's own code goes through unasked. For other reasons, such as
    // the user closing the window, QueryQuit() receives the cancel flag and can keep the window
    // open.
    form.events.queryUnload = [&t](forms::QueryUnloadEvent& event) {
        if (event.reason != forms::UnloadReason::FromCode) {
            QueryQuit(t, event.cancel, static_cast<int>(event.reason));
        }
    };
    BindSurfaces(t, form);
    BindOnTop(t, form);
    BindButtons(t, form);
}

void DefineExerciseWindow(Tutorial& t) {
    t.app.define(ExerciseWindowDesign(), [&t](forms::Form& form) { BindExerciseWindow(t, form); });
}

}  // namespace tutorial

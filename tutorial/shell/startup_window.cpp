// The start-up window Skm_Intro: the greeting, whether the exercises can be done, and the way
// to the two menus. It checks the two display fonts while it loads.
#include "messages.h"
#include "shell_windows.h"

namespace tutorial::shell_windows {
namespace {

using forms::ControlDesign;
using forms::ControlKind;

// Each container's controls from back to front.
constexpr ControlDesign StartUpControls[] = {
    {.kind = ControlKind::Panel3D,
     .name = "Intro_Dialogbox",
     .left = 0,
     .top = 0,
     .width = 9600,
     .height = 6915,
     .backColour = LightGrey},
    {.kind = ControlKind::Panel3D,
     .name = "HintHelp_Frame",
     .container = "Intro_Dialogbox",
     .left = 150,
     .top = 5655,
     .width = 9315,
     .height = 960},
    {.kind = ControlKind::Image,
     .name = "Norvane_Logo",
     .container = "HintHelp_Frame",
     .left = 480,
     .top = 135,
     .width = 2610,
     .height = 690,
     .enabled = false,
     .picture = "Norvane_Logo",
     .pictureDescription = "[banner]\nNorvane",
     .stretch = true},
    {.kind = ControlKind::Label,
     .name = "Accent_Stripe",
     .container = "Intro_Dialogbox",
     .left = 165,
     .top = 6690,
     .width = 9285,
     .height = 105,
     .backColour = forms::colours::blue,
     .borderStyle = 1},
    {.kind = ControlKind::Panel3D,
     .name = "Title_Frame",
     .left = 150,
     .top = 120,
     .width = 9315,
     .height = 2820,
     .backColour = LightGrey},
    {.kind = ControlKind::PictureBox,
     .name = "Background",
     .container = "Title_Frame",
     .left = 245,
     .top = 195,
     .width = 8805,
     .height = 2430,
     .enabled = false,
     .backColour = forms::colours::blue,
     .borderStyle = 0},
    {.kind = ControlKind::Image,
     .name = "Product_Name",
     .container = "Background",
     .left = -90,
     .top = -30,
     .width = 9345,
     .height = 2460,
     .enabled = false,
     .picture = "Product_Name",
     .pictureDescription = "[banner]\nLearning Skemra",
     .stretch = true},
    {.kind = ControlKind::Panel3D,
     .name = "Intro_Frame",
     .left = 150,
     .top = 3015,
     .width = 9315,
     .height = 2565,
     .backColour = LightGrey},
    {.kind = ControlKind::Label,
     .name = "Intro_Dialog_Label",
     .container = "Intro_Frame",
     .left = 195,
     .top = 180,
     .width = 6810,
     .height = 2205,
     .backColour = LightGrey,
     .font = Large,
     .wordWrap = true},
    {.kind = ControlKind::Panel3D,
     .name = "Cmd_Desc",
     .left = 4950,
     .top = 5895,
     .width = 3945,
     .height = 495,
     .backColour = LightGrey},
    {.kind = ControlKind::Label,
     .name = "Cmd_Desc_Txt",
     .container = "Cmd_Desc",
     .left = 105,
     .top = 120,
     .width = 3720,
     .height = 240,
     .backColour = LightGrey,
     .foreColour = forms::colours::windowText,
     .font = Large,
     .alignment = forms::Alignment::Centre},
    {.kind = ControlKind::CommandButton,
     .name = "Continue",
     .left = 7335,
     .top = 3330,
     .width = 1875,
     .height = 645,
     .caption = "Dlog(15)",
     .backColour = forms::colours::windowBackground},
    {.kind = ControlKind::CommandButton,
     .name = "Exit_Sel",
     .left = 7335,
     .top = 4920,
     .width = 1860,
     .height = 360,
     .caption = "Dlog(12)",
     .backColour = forms::colours::windowBackground},
    {.kind = ControlKind::CommandButton,
     .name = "Tour",
     .left = 7335,
     .top = 4125,
     .width = 1860,
     .height = 645,
     .caption = "Dlog(19)",
     .backColour = forms::colours::windowBackground},
};

// The captions are placeholders until LoadStartUp sets the real texts. The client area has the
// size of Intro_Dialogbox, 9600 by 6915, so that panel covers it completely. With keyPreview the
// form gets keys before the focused control does, so F1 works wherever the focus is.
constexpr forms::FormDesign StartUpDesign = {.name = window::StartUp,
                                             .caption = "Dlog(100)",
                                             .clientWidth = 9600,
                                             .clientHeight = 6915,
                                             .borderStyle = forms::BorderStyle::FixedSingle,
                                             .maxButton = false,
                                             .backColour = LightGrey,
                                             .keyPreview = true,
                                             .icon = "Lessonar_Icon",
                                             .controls = StartUpControls};

// Only the three buttons react to the focus as well as the pointer. The empty name is the window's
// own surface, and 79 is the default text that painting also puts back. A control left out, such
// as HintHelp_Frame, leaves the hint line as it was.
constexpr Hint StartUpHints[] = {
    {.control = "Continue", .text = 608, .on = HintOn::PointerAndFocus},
    {.control = "Tour", .text = 615, .on = HintOn::PointerAndFocus},
    {.control = "Exit_Sel", .text = 20, .on = HintOn::PointerAndFocus},
    {.control = "", .text = 79},
    {.control = "Intro_Dialogbox", .text = 79},
    {.control = "Title_Frame", .text = 79},
    {.control = "Intro_Frame", .text = 79},
    {.control = "Intro_Dialog_Label", .text = 79},
    {.control = "Cmd_Desc", .text = 79},
};

// Each joint comes before its own part, so the first has none. The text reads 609, a blank line,
// 611 with 612 on the next line, a blank line, then 613.
inline constexpr MessageDefinition DisplayFontsMissing = {
    .parts = {{{.text = 609},
               {.text = 611, .before = Joint::CrLf2},
               {.text = 612, .before = Joint::CrLf},
               {.text = 613, .before = Joint::CrLf2}}},
    .style = forms::style::okOnly + forms::style::critical};

// The two display fonts, tried on the introduction label as the window has always done: a face
// that is not installed is refused. Only that refusal counts; the label ends in the second face.
bool DisplayFontsPresent(forms::Control& label) {
    bool present = label.setFontFace("Small Fonts");
    label.setCaption("   ");
    // The call stands before && so that the second face is tried even when the first was refused.
    // With the operands swapped, a missing first face would leave the label without its final
    // face.
    present = label.setFontFace("MS Sans Serif") && present;
    label.setFontSize(9.75);
    label.setCaption("   ");
    return present;
}

// Picks the text that tells whether exercises can be done. The folder is checked first because
// without one the editor makes no difference: an empty WorkDir with ExecResult 2 gives 605, not
// 604.
int ExerciseSentence(const Tutorial& t) {
    if (t.WorkDir.empty()) {
        return 605;
    }
    // Codes such as 2 and 31 count as a failed start and give 604. Both 0, when no start was
    // tried, and 32 give 603.
    return EditorStartFailed(t) ? 604 : 603;
}

// Runs as the form's load event and ends by showing the form, so loading the window is enough to
// bring it up. It reads WorkDir, ExecResult, MenuStyle and the line breaks from the tutorial
// state, which must be filled in before the load.
void LoadStartUp(Tutorial& t, forms::Form& form) {
    form.setCaption(Text(t, 100));
    form["Continue"].setCaption(Text(t, 15));
    form["Exit_Sel"].setCaption(Text(t, 12));
    form["Tour"].setCaption(Text(t, 19));
    for (std::string_view panel : {"Intro_Dialogbox", "Intro_Frame", "Title_Frame", "Cmd_Desc"}) {
        form[panel].setBackColour(LightGrey);
    }
    forms::Control& intro = form["Intro_Dialog_Label"];
    // Has to come before the introduction is written, because the check overwrites the label's
    // caption with blanks.
    if (!DisplayFontsPresent(intro)) {
        // The tutorial cannot be read without them: end before the window is ever seen, with
        // nothing saved or cleaned up.
        AskMessage(t, DisplayFontsMissing);
        // No return follows, so the window stays unseen only as long as EndProgram does not come
        // back here.
        EndProgram(t);
    }
    // Only the way to the lesson menu is closed; Tour stays usable. The design leaves the button
    // enabled, so other styles need no step here.
    if (t.MenuStyle == -1) {
        form["Continue"].setEnabled(false);
    }
    // Three paragraphs: 601, then 602 with the exercise sentence on the line below it, then 607.
    // The breaks come from the tutorial state; if they were still empty, the texts would run
    // together.
    intro.setCaption(Text(t, 601) + t.CrLf2 + Text(t, 602) + t.CrLf + Text(t, ExerciseSentence(t)) +
                     t.CrLf2 + Text(t, 607));
    // Done while the form is still hidden, so it appears in its final place.
    CentreOnScreen(form);
    form.show();
}

// A menu button: the menu is on screen before the start-up window goes.
void OpenMenu(Tutorial& t, std::string_view menu) {
    // The hourglass covers both steps, loading the menu and removing this window. With the order
    // reversed there would be a moment with no tutorial window on screen.
    WithScreenHourglass(t, [&t, menu] {
        t.app.show(menu);
        t.app.unload(window::StartUp);
    });
}

// Attaches the handlers to a form; the texts are set later, when its load event runs. The handlers
// keep references to the tutorial and the form, so both must outlive them.
void BindStartUp(Tutorial& t, forms::Form& form) {
    form.events.load = [&t, &form] { LoadStartUp(t, form); };
    // Each repaint puts the default text back, even while the pointer rests on a button. This also
    // fills the line for the first time, as LoadStartUp does not set it.
    form.events.paint = [&t, &form] { form["Cmd_Desc_Txt"].setCaption(Text(t, 79)); };
    form["Continue"].events.click = [&t] { OpenMenu(t, window::LessonMenu); };
    form["Tour"].events.click = [&t] { OpenMenu(t, window::ContentsMenu); };
    // Leads to the same quit question as the close box.
    form["Exit_Sel"].events.click = [&t] { QuitTutorial(t); };
    BindHints(t, form, "Cmd_Desc_Txt", StartUpHints);
    BindHelpKey(t, form, help_context::StartUp);
    BindCloseRequest(t, form);
}

}  // namespace

// Only registers the design and its binding, so it must be called before anything loads
// window::StartUp. The tutorial is held by reference and has to live as long as the definition is
// used.
void DefineStartUpWindow(Tutorial& t) {
    t.app.define(StartUpDesign, [&t](forms::Form& form) { BindStartUp(t, form); });
}

}  // namespace tutorial::shell_windows

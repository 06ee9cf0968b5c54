// The least of the tutorial's other windows that the shell's routines reach, for as long as the
// windows themselves are not in the program: each is defined here only when no other part of
// the program has defined a window of that name.
#include "shell.h"

namespace tutorial {
namespace {

using forms::ControlDesign;
using forms::ControlKind;
using forms::FormDesign;

// Routes a request to close the window through QueryQuit, which gets the event's cancel field and
// the reason as a number. An unload that the program itself asks for is let through without the
// question; otherwise a step such as the menu's unloading of the exercise window would raise it.
void BindCloseRequest(Tutorial& t, forms::Form& form) {
    form.events.queryUnload = [&t](forms::QueryUnloadEvent& event) {
        if (event.reason != forms::UnloadReason::FromCode) {
            QueryQuit(t, event.cancel, static_cast<int>(event.reason));
        }
    };
}

// ---- The start-up window -------------------------------------------------------------------

constexpr ControlDesign StartUpControls[] = {
    {.kind = ControlKind::Label,
     .name = "Welcome",
     .left = 240,
     .top = 240,
     .width = 5400,
     .height = 900,
     .wordWrap = true},
    {.kind = ControlKind::CommandButton,
     .name = "Lesson_Menu",
     .left = 240,
     .top = 1320,
     .width = 1700,
     .height = 420,
     .caption = "&Lesson Menu"},
    {.kind = ControlKind::CommandButton,
     .name = "Quit",
     .left = 3940,
     .top = 1320,
     .width = 1700,
     .height = 420,
     .caption = "&Quit"},
};

// The client area leaves a margin of 240 twips around the controls: the Quit button ends at 3940 +
// 1700 = 5640 of 5880 across and at 1320 + 420 = 1740 of 1980 down.
constexpr FormDesign StartUpDesign = {.name = window::StartUp,
                                      .left = 3000,
                                      .top = 3000,
                                      .clientWidth = 5880,
                                      .clientHeight = 1980,
                                      .borderStyle = forms::BorderStyle::FixedSingle,
                                      .maxButton = false,
                                      .controls = StartUpControls};

// The load handler shows the window itself, which is why Main merely loads it. Main also settles
// WorkDir before that load, because the welcome text depends on it.
void BindStartUp(Tutorial& t, forms::Form& form) {
    form.events.load = [&t, &form] {
        form.setCaption(Text(t, 100));
        // An empty WorkDir decides the matter by itself; EditorStartFailed is asked only when
        // there is a work folder.
        form["Welcome"].setCaption(t.WorkDir.empty() || EditorStartFailed(t)
                                       ? "The exercises are disabled."
                                       : "The exercises are available.");
        form.show();
    };
    form["Lesson_Menu"].events.click = [&t] {
        // The title is set before the menu is shown, with the same text 101 that the menu's own
        // load handler uses.
        t.app.form(window::LessonMenu).setCaption(Text(t, 101));
        t.app.show(window::LessonMenu);
    };
    form["Quit"].events.click = [&t] { QuitTutorial(t); };
    BindCloseRequest(t, form);
}

// ---- The lesson menu and the contents menu ---------------------------------------------------

constexpr std::string_view LessonMarkerNames[] = {
    "Chk_1_Lsn",  "Chk_2_Lsn",  "Chk_3_Lsn",  "Chk_4_Lsn",  "Chk_5_Lsn",
    "Chk_6_Lsn",  "Chk_7_Lsn",  "Chk_8_Lsn",  "Chk_9_Lsn",  "Chk_10_Lsn",
    "Chk_11_Lsn", "Chk_12_Lsn", "Chk_13_Lsn", "Chk_14_Lsn", "Chk_15_Lsn"};
// Runs parallel to LessonMarkerNames: the same index in both tables must mean the same lesson,
// because MarkerControls pairs them by index.
constexpr std::string_view ExerciseMarkerNames[] = {
    "Chk_1_Exr",  "Chk_2_Exr",  "Chk_3_Exr",  "Chk_4_Exr",  "Chk_5_Exr",
    "Chk_6_Exr",  "Chk_7_Exr",  "Chk_8_Exr",  "Chk_9_Exr",  "Chk_10_Exr",
    "Chk_11_Exr", "Chk_12_Exr", "Chk_13_Exr", "Chk_14_Exr", "Chk_15_Exr"};

// Both markers of each lesson, one row a lesson, hidden until progress shows them.
constexpr auto MarkerControls = [] {
    // Two markers for each of 15 lessons, plus the Quit button, make 31 entries. A change in the
    // number of lessons has to change this size, the loop bound, the button's index and both name
    // tables together.
    std::array<ControlDesign, 31> rows{};
    for (int lesson = 0; lesson < 15; ++lesson) {
        // Rows are 300 twips apart. The last one, index 14, starts at 4440 and ends at 4680,
        // within the menu's client height of 4900.
        const int top = 240 + 300 * lesson;
        // A lesson's markers sit next to each other in the array. Index 3, for example, fills
        // entries 6 and 7 with Chk_4_Lsn and Chk_4_Exr.
        rows[static_cast<std::size_t>(2 * lesson)] = {.kind = ControlKind::Image,
                                                      .name = LessonMarkerNames[lesson],
                                                      .left = 240,
                                                      .top = top,
                                                      .width = 240,
                                                      .height = 240,
                                                      .visible = false,
                                                      .picture = "check"};
        rows[static_cast<std::size_t>(2 * lesson + 1)] = {.kind = ControlKind::Image,
                                                          .name = ExerciseMarkerNames[lesson],
                                                          .left = 600,
                                                          .top = top,
                                                          .width = 240,
                                                          .height = 240,
                                                          .visible = false,
                                                          .picture = "check"};
    }
    // The last entry, after the markers at 0 to 29. The button starts at 1200, to the right of the
    // second marker column, which ends at 840.
    rows[30] = {.kind = ControlKind::CommandButton,
                .name = "Quit",
                .left = 1200,
                .top = 240,
                .width = 1700,
                .height = 420,
                .caption = "&Quit"};
    return rows;
}();

constexpr FormDesign LessonMenuDesign = {.name = window::LessonMenu,
                                         .left = 2400,
                                         .top = 1200,
                                         .clientWidth = 3200,
                                         .clientHeight = 4900,
                                         .borderStyle = forms::BorderStyle::FixedSingle,
                                         .maxButton = false,
                                         .controls = MarkerControls};

// The contents menu reaches the same markers, by chapter.
constexpr FormDesign ContentsMenuDesign = [] {
    // Copies the whole lesson menu design and changes just the name, so a later change to the size
    // or controls of the lesson menu applies here as well.
    FormDesign design = LessonMenuDesign;
    design.name = window::ContentsMenu;
    return design;
}();

// Serves both menus; title is the number of the text for the caption, 101 for the lesson menu and
// 109 for the contents menu. It is copied into the load handler, while the tutorial and the form
// are held by reference.
void BindMenu(Tutorial& t, forms::Form& form, int title) {
    form.events.load = [&t, &form, title] { form.setCaption(Text(t, title)); };
    // A menu that becomes active ends the exercises and puts fresh copies in place.
    form.events.activate = [&t] {
        // This runs at each activation, also when no exercise was begun, so the steps must bear
        // being repeated. The exercise window goes first, and the counters are back at 0 before
        // the files are copied again.
        t.app.unload(window::Exercises);
        t.ScrnNo = 0;
        t.ExerDone = 0;
        CopyExerciseFiles(t);
    };
    form["Quit"].events.click = [&t] { QuitTutorial(t); };
    BindCloseRequest(t, form);
}

// ---- The exercise window -------------------------------------------------------------------

constexpr ControlDesign ExerciseControls[] = {
    {.kind = ControlKind::TextBox,
     .name = "TextBox",
     .left = 120,
     .top = 120,
     .width = 3660,
     .height = 3000,
     .multiLine = true,
     .locked = true,
     .scrollBars = forms::ScrollBars::Vertical},
    {.kind = ControlKind::CommandButton,
     .name = "Next_Step",
     .left = 120,
     .top = 3240,
     .width = 1140,
     .height = 360,
     .caption = "&Exercise"},
    {.kind = ControlKind::CommandButton,
     .name = "View_Skemra",
     .left = 1380,
     .top = 3240,
     .width = 1140,
     .height = 360,
     .caption = "&Display Skemra"},
    {.kind = ControlKind::CommandButton,
     .name = "Return_Tut",
     .left = 2640,
     .top = 3240,
     .width = 1140,
     .height = 360,
     .caption = "&Return to Menu"},
};

// The three buttons, each 1140 wide with gaps of 120, end at 3780 and so line up with the right
// edge of the text box; 120 more gives the client width of 3900. The caption here is replaced by
// text 108 on loading.
constexpr FormDesign ExerciseDesign = {.name = window::Exercises,
                                       .caption = "Skemra Exercises",
                                       .clientWidth = 3900,
                                       .clientHeight = 3720,
                                       .borderStyle = forms::BorderStyle::FixedToolWindow,
                                       .controls = ExerciseControls};

// On loading, the window gets its title and its place above other windows before
// ShowExerciseNotice runs, so the notice finds it already set up.
void BindExercises(Tutorial& t, forms::Form& form) {
    form.events.load = [&t, &form] {
        form.setCaption(Text(t, 108));
        // Keeps the small window in sight when the editor, which the View_Skemra button brings up,
        // covers the screen.
        form.setTopmost(true);
        ShowExerciseNotice(t);
    };
    form["View_Skemra"].events.click = [&t] { ShowEditor(t); };
    BindCloseRequest(t, form);
}

// ---- The lesson windows: only their slide-show timer ---------------------------------------

constexpr ControlDesign LessonControls[] = {
    {.kind = ControlKind::Timer, .name = "Slideshow", .enabled = false, .interval = 1500},
};

// Starts at lesson 1 with no blank entry, so index 0 is L1 and the index is one less than the
// lesson number.
constexpr std::string_view LessonNames[] = {"L1", "L2", "L3",  "L4",  "L5",  "L6", "L7",
                                            "L8", "L9", "L10", "L11", "L12", "L13"};

// These designs hold nothing but the disabled timer, enough for a routine that looks up Slideshow
// on a lesson window to find it. The controls array is shared by all thirteen.
constexpr auto LessonDesigns = [] {
    std::array<FormDesign, 13> designs{};
    for (std::size_t lesson = 0; lesson < designs.size(); ++lesson) {
        designs[lesson] = {.name = LessonNames[lesson],
                           .clientWidth = 9600,
                           .clientHeight = 6915,
                           .borderStyle = forms::BorderStyle::FixedSingle,
                           .controls = LessonControls};
    }
    return designs;
}();

// The first definition of a name wins. When the name is taken, the design is passed over and bind
// is dropped without being called.
void DefineUnlessDefined(Tutorial& t, const FormDesign& design,
                         std::function<void(forms::Form&)> bind) {
    if (!t.app.isDefined(design.name)) {
        t.app.define(design, std::move(bind));
    }
}

}  // namespace

void DefineStandInWindows(Tutorial& t) {
    DefineUnlessDefined(t, StartUpDesign, [&t](forms::Form& form) { BindStartUp(t, form); });
    DefineUnlessDefined(t, LessonMenuDesign, [&t](forms::Form& form) { BindMenu(t, form, 101); });
    DefineUnlessDefined(t, ContentsMenuDesign, [&t](forms::Form& form) { BindMenu(t, form, 109); });
    DefineUnlessDefined(t, ExerciseDesign, [&t](forms::Form& form) { BindExercises(t, form); });
    for (const FormDesign& design : LessonDesigns) {
        // The lesson windows get no load or activate handler here, just the question on closing.
        // Where L1 to L13 are already defined, this loop changes nothing.
        DefineUnlessDefined(t, design, [&t](forms::Form& form) { BindCloseRequest(t, form); });
    }
}

}  // namespace tutorial

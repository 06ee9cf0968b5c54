// Lesson windows that do the least of a lesson window's part for the menus: they take over
// from the menus when they open and lead back to them. Defined only for lessons whose real
// windows the program does not have.
#include <array>

#include "shell_windows.h"

namespace tutorial::shell_windows {
namespace {

using forms::ControlDesign;
using forms::ControlKind;

// One set of controls serves all thirteen designs. The Dlog(...) captions are placeholders that
// LoadLesson replaces with the texts of the same numbers, 15, 19 and 12.
constexpr ControlDesign StandInLessonControls[] = {
    {.kind = ControlKind::Label,
     .name = "Lesson_Name",
     .left = 600,
     .top = 600,
     .width = 8400,
     .height = 1200,
     .backColour = LightGrey,
     .font = LargeBold,
     .wordWrap = true},
    {.kind = ControlKind::CommandButton,
     .name = "LessonMenu_Return",
     .left = 4080,
     .top = 6405,
     .width = 1740,
     .height = 360,
     .caption = "Dlog(15)"},
    {.kind = ControlKind::CommandButton,
     .name = "TOCMenu",
     .left = 5940,
     .top = 6405,
     .width = 1740,
     .height = 360,
     .caption = "Dlog(19)"},
    {.kind = ControlKind::CommandButton,
     .name = "Exit_Sel",
     .left = 7800,
     .top = 6405,
     .width = 1500,
     .height = 360,
     .caption = "Dlog(12)"},
    {.kind = ControlKind::Timer, .name = "Slideshow", .enabled = false, .interval = 1500},
};

// The blank entry at index 0 lets a lesson number from 1 to 13 be used as the index directly.
constexpr std::string_view LessonWindowNames[14] = {"",   "L1", "L2", "L3",  "L4",  "L5",  "L6",
                                                    "L7", "L8", "L9", "L10", "L11", "L12", "L13"};

// Built at compile time. The designs are stored from index 0, so lesson 1 is at 0 and lesson 13 at
// 12, unlike the name and title tables, which are indexed by the lesson number itself.
constexpr auto StandInLessonDesigns = [] {
    std::array<forms::FormDesign, 13> designs{};
    for (int lesson = 1; lesson <= 13; ++lesson) {
        designs[static_cast<std::size_t>(lesson - 1)] = {
            .name = LessonWindowNames[lesson],
            .clientWidth = 9600,
            .clientHeight = 6915,
            .borderStyle = forms::BorderStyle::FixedSingle,
            .maxButton = false,
            .backColour = LightGrey,
            .icon = "Lessonar_Icon",
            .controls = StandInLessonControls};
    }
    return designs;
}();

// Window titles of lessons 1 to 13 (lesson 13 without the option: 117).
constexpr int LessonTitles[14] = {0,   102, 103, 104, 105, 106, 107,
                                  110, 111, 112, 113, 114, 115, 116};

// Runs on the form's load event. It fills in the texts, makes this the current lesson at step 0,
// and shows the window itself, so loading a lesson is enough to open it.
void LoadLesson(Tutorial& t, forms::Form& form, int lesson) {
    // Lesson 13 has two titles: 116 when HasCpd is -1 and 117 otherwise. The other lessons take
    // theirs from the table, so lesson 7 gets 110.
    form.setCaption(Text(t, lesson == 13 && t.HasCpd != -1 ? 117 : LessonTitles[lesson]));
    form["Lesson_Name"].setCaption(LessonName(t, lesson));
    form["LessonMenu_Return"].setCaption(Text(t, 15));
    form["TOCMenu"].setCaption(Text(t, 19));
    form["Exit_Sel"].setCaption(Text(t, 12));
    t.LsnStep[static_cast<std::size_t>(lesson)] = 0;
    t.CurLesson = static_cast<std::int16_t>(lesson);
    // Exactly one of the two menu buttons is enabled: the lesson menu's when MenuStyle is 0, the
    // contents menu's for any other value.
    form["LessonMenu_Return"].setEnabled(t.MenuStyle == 0);
    form["TOCMenu"].setEnabled(t.MenuStyle != 0);
    CentreOnScreen(form);
    form.show();
}

// The shared way out of a lesson for both menu buttons; openMenu is the part that differs. Unless
// ConfirmQuitLesson answers 1, nothing is changed and the lesson stays open.
void LeaveLesson(Tutorial& t, int lesson, const std::function<void()>& openMenu) {
    if (ConfirmQuitLesson(t) != 1) {
        return;
    }
    const std::string name = window::Lesson(lesson);
    WithHourglass(t, name, [&] {
        t.LsnStep[static_cast<std::size_t>(lesson)] = 0;
        t.app.form(window::LessonMenu).setCaption(Text(t, 101));
        // The menu is opened while the lesson window is still loaded, and the lesson is unloaded
        // as the last step.
        openMenu();
        t.app.unload(name);
    });
}

void BindLesson(Tutorial& t, forms::Form& form, int lesson) {
    // The handlers keep references to the tutorial and the form, so both must outlive them. The
    // lesson number is copied.
    form.events.load = [&t, &form, lesson] { LoadLesson(t, form, lesson); };
    form.events.activate = [&t] {
        // The two menus are treated differently: the lesson menu is hidden, while the contents
        // menu is unloaded and has to be loaded again on the way back.
        HideLessonMenu(t);
        t.app.unload(window::ContentsMenu);
    };
    form["LessonMenu_Return"].events.click = [&t, lesson] {
        LeaveLesson(t, lesson, [&t] {
            CentreOnScreen(t.app.form(window::LessonMenu));
            t.app.show(window::LessonMenu);
        });
    };
    form["TOCMenu"].events.click = [&t, lesson] {
        LeaveLesson(t, lesson, [&t] { t.app.load(window::ContentsMenu); });
    };
    form["Exit_Sel"].events.click = [&t] { QuitTutorial(t); };
    BindHelpKey(t, form, help_context::Lesson);
    BindCloseRequest(t, form);
}

}  // namespace

void DefineStandInLessonWindows(Tutorial& t) {
    for (int lesson = 1; lesson <= 13; ++lesson) {
        const forms::FormDesign& design =
            StandInLessonDesigns[static_cast<std::size_t>(lesson - 1)];
        // A name that is already defined is left alone, so the real lesson windows have to be
        // defined before this runs.
        if (!t.app.isDefined(design.name)) {
            // The lesson number is captured by value because the binding may run after the loop
            // has moved on.
            t.app.define(design, [&t, lesson](forms::Form& form) { BindLesson(t, form, lesson); });
        }
    }
}

}  // namespace tutorial::shell_windows

// The hint line: what the button under the pointer or with the focus does, otherwise the
// invitation to press F1.
#include "lesson_window_parts.h"

namespace tutorial::viewer {
namespace {

constexpr int DefaultHint = 79;

struct ButtonHint {
    std::string_view control;
    int text;
    bool backToDefaultOnLeaving;  // losing the focus shows the default hint again
};

constexpr ButtonHint ButtonHints[] = {
    {"Fwd_1", 26, false},   {"Back_1", 25, false},
    {"Ctrls", 24, false},   {"LessonMenu_Return", 29, true},
    {"TOCMenu", 34, true},  {"Do_Exercises", 30, true},
    {"Quit_Sel", 20, true}, {"Cancel_MoreCtrls", 31, false},
    {"PrintSum", 33, true},
};

// Parts of the window whose pointer movement shows the default hint.
constexpr std::string_view DefaultHintSurfaces[] = {"Control_Bar", "Comment_Line", "More_Ctrls"};

}  // namespace

void BindHints(Tutorial& t, const LessonWindow& w, forms::Form& form) {
    // The text is looked up each time, as the line shows it.
    const auto hint = [&t, &form](int text) {
        return [&t, &form, text] { form["Comment_Line"].setCaption(Text(t, text)); };
    };
    const auto pointerHint = [&](int text) {
        return [show = hint(text)](const forms::MouseEvent&) { show(); };
    };
    for (const ButtonHint& entry : ButtonHints) {
        forms::Control& button = form[entry.control];
        button.events.mouseMove = pointerHint(entry.text);
        button.events.gotFocus = hint(entry.text);
        if (entry.backToDefaultOnLeaving) {
            button.events.lostFocus = hint(DefaultHint);
        }
    }
    form.events.mouseMove = pointerHint(DefaultHint);
    for (std::string_view name : DefaultHintSurfaces) {
        form[name].events.mouseMove = pointerHint(DefaultHint);
    }
    for (std::string_view name : w.defaultHintLabels) {
        form[name].events.mouseMove = pointerHint(DefaultHint);
    }
    forms::Control& paletteTitle = form["More_Ctrls_Label"];
    if (w.paletteTitleHint == PaletteTitleHint::OnPointer) {
        paletteTitle.events.mouseMove = pointerHint(DefaultHint);
    } else {
        paletteTitle.events.click = hint(DefaultHint);
    }
}

}  // namespace tutorial::viewer

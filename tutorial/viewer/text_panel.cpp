// The way back to the menus, and the counter's number, as the lesson windows and their scripts
// use them.
#include "viewer.h"

namespace tutorial::viewer {

void ShowLessonMenu(Tutorial& t, std::string_view caption) {
    forms::Form& menu = t.app.form(window::LessonMenu);
    menu.setCaption(caption);
    CentreOnScreen(menu);
    menu.show();
}

void OpenContentsMenu(Tutorial& t) {
    forms::Form& menu = t.app.form(window::ContentsMenu);
    // The contents menu shows itself when it loads; one that does not yet is shown here.
    if (!menu.visible()) {
        CentreOnScreen(menu);
        menu.show();
    }
}

std::string CounterNumber(int screen) {
    return forms::numberText(static_cast<long long>(screen));
}

}  // namespace tutorial::viewer

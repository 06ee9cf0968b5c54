// The text panel's placement, centring, and the way back to the menus, as the lesson windows
// and their scripts use them.
#include "viewer.h"

namespace tutorial::viewer {

void ShowDBox(Tutorial& t, int left, int top, int width, int height) {
    forms::Form* active = t.app.activeForm();
    if (active == nullptr || active->findControl("DBox1") == nullptr) {
        return;  // only the lesson windows carry a text panel
    }
    forms::Form& form = *active;
    forms::Control& panel = form["DBox1"];
    forms::Control& shadow = form["DBox1_Shadow"];
    shadow.hide();
    panel.hide();
    panel.move(left, top, width, height);
    shadow.move(left + 100, top + 100, width, height);
    shadow.bringToFront();
    form["DBox_Border"].move(45, 45, width - 120, height - 120);
    form["DBox"].move(150, 150, width - 330, height - 250);
    panel.show();
    shadow.show();
}

void CentreOnScreen(forms::Form& form) {
    const forms::App& app = form.app();
    form.move((app.screenWidth() - form.width()) / 2.0, (app.screenHeight() - form.height()) / 2.0);
}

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

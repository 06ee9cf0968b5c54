// Placing the text panel of a lesson window, and centring windows on the screen.
#include "shell.h"

namespace tutorial {
namespace {

// The place that centres `form` on the screen, in twips, not rounded to whole twips.
struct CentredPlace {
    float left;
    float top;
};

CentredPlace CentredPlaceOf(const forms::Form& form) {
    const forms::App& app = form.app();
    return {.left = static_cast<float>(app.screenWidth() - form.width()) / 2.0f,
            .top = static_cast<float>(app.screenHeight() - form.height()) / 2.0f};
}

}  // namespace

void PlaceTextPanel(forms::Form& form, int left, int top, int width, int height) {
    forms::Control* panel = form.findControl("DBox1");
    forms::Control* shadow = form.findControl("DBox1_Shadow");
    forms::Control* border = form.findControl("DBox_Border");
    forms::Control* text = form.findControl("DBox");
    if (panel == nullptr || shadow == nullptr || border == nullptr || text == nullptr) {
        return;
    }
    // Hidden while it moves, so that no half-placed panel is ever drawn.
    shadow->hide();
    panel->hide();
    panel->move(left, top, width, height);
    shadow->move(left + 100, top + 100, width, height);
    // Above the pictures and callouts; the panel, a child window, still covers all of the
    // shadow but a band along its right and bottom edges.
    shadow->bringToFront();
    border->move(45, 45, panel->width() - 120, panel->height() - 120);
    text->move(150, 150, panel->width() - 330, panel->height() - 250);
    panel->show();
    shadow->show();
}

void ShowDBox(Tutorial& t, std::int16_t left, std::int16_t top, std::int16_t width,
              std::int16_t height) {
    if (forms::Form* form = t.app.activeForm()) {
        PlaceTextPanel(*form, left, top, width, height);
    }
}

void CenterForm(Tutorial& t) {
    forms::Form* form = t.app.activeForm();
    if (form == nullptr) {
        return;
    }
    const CentredPlace place = CentredPlaceOf(*form);
    if (place.left == static_cast<float>(form->left()) &&
        place.top == static_cast<float>(form->top())) {
        return;
    }
    form->move(place.left, place.top);
}

void CentreOnScreen(forms::Form& form) {
    const CentredPlace place = CentredPlaceOf(form);
    form.move(place.left, place.top);
}

}  // namespace tutorial

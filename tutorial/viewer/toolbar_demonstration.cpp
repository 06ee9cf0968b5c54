// Lesson 1's toolbar: pressing a button picture shows it pressed and describes its command; the
// snap-grid button latches in and out.
#include "lesson_window_parts.h"
#include "toolbar_table.h"

namespace tutorial::viewer {
namespace {

using namespace toolbar;

// The description box with the button's face (and, when given, its text).
void Describe(Tutorial& t, forms::Form& form, std::string_view face, int text = 0) {
    form["Sel_Tbar_Prompt"].hide();
    form["Tbar_Desc"].show();
    forms::Control& picture = form["Btn"];
    picture.setPicture(face);
    picture.show();
    if (text != 0) {
        form["Tbar_Text"].setCaption(Text(t, text));
    }
}

void BindHotSpot(Tutorial& t, forms::Form& form, const ToolbarHotSpot& spot) {
    forms::Control& image = form[spot.name];
    image.events.mouseDown = [&t, &form, &image, &spot](const forms::MouseEvent&) {
        image.setPicture(spot.pressed);
        Describe(t, form, spot.normal, spot.text);
    };
    // A release that comes after the screen has gone (Continue by its access key while the
    // button is held) still puts the face back, unseen: the next visit starts released.
    image.events.mouseUp = [&image, &spot](const forms::MouseEvent&) {
        image.setPicture(spot.normal);
    };
}

void BindSnapToggle(Tutorial& t, forms::Form& form) {
    forms::Control& image = form[SnapToggle];
    image.events.mouseDown = [&t, &form, &image](const forms::MouseEvent&) {
        if (t.SnapState == 0) {
            image.setPicture(SnapOffPressed);
            Describe(t, form, SnapOff);
            t.SnapState = 1;
        } else if (t.SnapState == 2) {
            image.setPicture(SnapOnPressed);
            t.SnapState = 3;
        }
        form["Tbar_Text"].setCaption(Text(t, SnapToggleText));
    };
    image.events.mouseUp = [&t, &form, &image](const forms::MouseEvent&) {
        // The screen has gone while the button was held: nothing of the toolbar may show on
        // the screens after it, and its next visit resets the toggle.
        if (!image.shownOnForm()) {
            return;
        }
        if (t.SnapState == 1) {
            image.setPicture(SnapOn);
            form["Tbar_Text"].setCaption(Text(t, SnapDisableText));
            t.SnapState = 2;
        } else if (t.SnapState == 3) {
            image.setPicture(SnapOff);
            form["Tbar_Text"].setCaption(Text(t, SnapEnableText));
            t.SnapState = 0;
        }
        form["Sel_Tbar_Prompt"].hide();
        form["Tbar_Desc"].show();
        forms::Control& picture = form["Btn"];
        if (t.SnapState == 2) {
            picture.setPicture(SnapOn);
        } else if (t.SnapState == 0) {
            picture.setPicture(SnapOff);
        }
        picture.show();
    };
}

}  // namespace

std::span<const ToolbarHotSpot> ToolbarHotSpots() {
    return HotSpots;
}

void BindToolbarDemonstration(Tutorial& t, forms::Form& form) {
    for (const ToolbarHotSpot& spot : HotSpots) {
        if (spot.name == SnapToggle) {
            BindSnapToggle(t, form);
        } else {
            BindHotSpot(t, form, spot);
        }
    }
}

}  // namespace tutorial::viewer

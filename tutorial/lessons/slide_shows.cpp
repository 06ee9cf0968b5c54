// Picture sequences on a lesson window's Slideshow timer: the start, one frame per tick, and the
// closing frame that gives the panel and the buttons back.
#include <cstdint>

#include "lessons.h"
#include "screen_notation.h"

namespace tutorial::lessons {
namespace {

void CloseSequence(Tutorial& t, forms::Form& form, std::string_view panelCell) {
    form["DBox"].show();
    form["DBox1_Shadow"].show();
    form["DBox1"].show();
    forms::Control& forward = form["Fwd_1"];
    forward.setEnabled(true);
    // Only within the window in front: the focus never leaves another window or an open box.
    if (t.app.activeForm() == &form) {
        forward.setFocus();
    }
    form["Ctrls"].setEnabled(true);
    form["Back_1"].setEnabled(true);
    form["DBox1"].setTabStop(false);
    t.SlideshowOn = 0;
    const notation::PanelCell panel = notation::ReadPanel(panelCell);
    if (panel.kind == notation::PanelCell::Kind::Place) {
        // On the window that plays the sequence, whichever window is active.
        PlaceTextPanel(form, panel.left, panel.top, panel.width, panel.height);
    }
    form["Slideshow"].setEnabled(false);
}

}  // namespace

void StartSlideshow(Tutorial& t, forms::Form& lessonWindow) {
    lessonWindow["Fwd_1"].setEnabled(false);
    lessonWindow["Ctrls"].setEnabled(false);
    lessonWindow["DBox1"].hide();
    lessonWindow["DBox1_Shadow"].hide();
    lessonWindow["Back_1"].setEnabled(false);
    t.SlideshowOn = 1;
    lessonWindow["Slideshow"].setEnabled(true);
}

void SlideshowTick(Tutorial& t, const LessonScript& script) {
    forms::Form* form = t.app.loadedForm(window::Lesson(script.lesson));
    const int number = t.SlideNo;
    if (form != nullptr) {
        for (const SlideFrame& frame : script.frames) {
            if (frame.frame != number) {
                continue;
            }
            LessonScreen changes = frame.changes;
            changes.panel = {};
            ApplyScreen(t, *form, changes);
            if (frame.closing) {
                CloseSequence(t, *form, frame.changes.panel);
            }
            break;
        }
    }
    t.SlideNo = static_cast<std::int16_t>(number + 1);
}

}  // namespace tutorial::lessons

// Defines the thirteen lesson windows: one design and one binder for all, driven by the table.
#include "lesson_window_parts.h"

namespace tutorial::viewer {

void DefineLessonWindows(Tutorial& t, LessonScripts scripts) {
    for (const LessonWindow& w : LessonWindows()) {
        const LessonScript script = scripts.at(static_cast<std::size_t>(w.lesson));
        t.app.define(LessonWindowDesign(w.lesson), [&t, &w, script](forms::Form& form) {
            BindLessonWindow(t, w, script, form);
            BindControlPalette(t, w, form);
            BindHints(t, w, form);
            BindSummaryPrinting(t, form);
            if (form.findControl("Tbar") != nullptr) {
                BindToolbarDemonstration(t, form);
            }
        });
    }
}

}  // namespace tutorial::viewer

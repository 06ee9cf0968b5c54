#pragma once
// The pieces of a lesson window's behaviour, each bound when the window loads.
#include "viewer.h"

namespace tutorial::viewer {

// Load, activation, close requests, keys, the text panel's click, Continue and Go Back, and the
// slide-show timer.
void BindLessonWindow(Tutorial& t, const LessonWindow& w, const LessonScript& script,
                      forms::Form& form);
// The control palette: Controls, Cancel, Lesson Menu, Contents Menu, Exercises, Quit.
void BindControlPalette(Tutorial& t, const LessonWindow& w, forms::Form& form);
// The hint line.
void BindHints(Tutorial& t, const LessonWindow& w, forms::Form& form);
// Print Summary.
void BindSummaryPrinting(Tutorial& t, forms::Form& form);
// Lesson 1's toolbar hot spots.
void BindToolbarDemonstration(Tutorial& t, forms::Form& form);

// The palette's Cancel: closes the palette and hands the focus back to Continue.
void CloseControlPalette(forms::Form& form);

// The window's lesson step counter.
std::int16_t& StepCounter(Tutorial& t, const LessonWindow& w);

}  // namespace tutorial::viewer

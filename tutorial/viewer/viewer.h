#pragma once
// The lesson viewer: the thirteen lesson windows L1 to L13, all built from one template (text
// panel, navigation, screen counter, control palette, hint line, keys and help, summary
// printing) plus each lesson's own pictures, pointers, callouts and frames, and lesson 1's
// clickable toolbar. The lesson scripts draw on these windows; the windows call the scripts.
//
//   tutorial::viewer::DefineLessonWindows(t, scripts);  // before DefineStandInWindows
//   t.app.load("L3");  // lesson 3 opens at its first screen, as a menu button does

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "forms.h"
#include "shell.h"

namespace tutorial::viewer {

// ---- The table of windows ------------------------------------------------------------------

struct PanelPlace {
    int left = 0;
    int top = 0;
    int width = 0;
};

// Top edges of the palette's five buttons, in the order Lesson Menu, Contents Menu, Exercises,
// Quit, Cancel.
using PaletteTops = std::array<int, 5>;

// Which hint the palette's title gives "Press F1 for help." on.
enum class PaletteTitleHint { OnPointer, OnClick };

// How the text panel's shadow is made.
enum class ShadowKind { Shape, Label };

// One lesson window: what differs between the thirteen.
struct LessonWindow {
    int lesson = 0;
    std::string_view name;                // "L1"
    int titleText = 0;                    // string-table text of the window title
    int titleTextWithoutCpd = 0;          // L13 without the component-database option; 0: none
    std::string_view counterText;         // fixed text of Scrn_Count(2), "of 33"
    int screens = 0;                      // N of the counter text
    int clientWidth = 9600;               // L4 is 15 twips wider
    PanelPlace hintLine;                  // place and width of Comment_Line (height 240)
    PaletteTops paletteTops{};            // top edges of the palette buttons
    bool continueAfterPalette = false;    // L7: Continue comes after the palette in Tab order
    int slideshowInterval = 1500;         // design interval of the Slideshow timer, ms
    bool playsSlideshows = false;         // its script plays picture sequences on the timer
    bool fixedLessonMenuCaption = false;  // Lesson Menu titles the menu with a fixed text
    bool screenWideHourglass = false;     // Exercises sets the pointer over every window
    bool needsCpdForExercises = false;    // L13: Exercises also needs the option
    PaletteTitleHint paletteTitleHint = PaletteTitleHint::OnClick;
    ShadowKind shadowKind = ShadowKind::Shape;
    forms::Colour shadowColour = forms::colours::black;
    // Labels whose pointer movement shows "Press F1 for help." besides the template's.
    std::span<const std::string_view> defaultHintLabels = {};
    // Labels set from the string table at load: name and text id.
    struct LoadText {
        std::string_view control;
        int text = 0;
    };
    std::span<const LoadText> loadTexts = {};
};

// The thirteen windows, by lesson.
std::span<const LessonWindow> LessonWindows();
// Window of lesson 1 to 13 (throws std::out_of_range for any other).
const LessonWindow& LessonWindowOf(int lesson);
// The form design of the window: the template's controls with the window's values, then its
// content controls. Lives as long as the program.
const forms::FormDesign& LessonWindowDesign(int lesson);

// ---- Defining the windows ------------------------------------------------------------------

// What a lesson window calls in its lesson's script: the next screen (Continue, and Go Back
// after it lowered the counters), and one tick of the slide-show timer.
struct LessonScript {
    std::function<void(Tutorial&)> nextLessonScreen;
    std::function<void(Tutorial&)> slideshowTick;  // empty: the window ignores the ticks
};
using LessonScripts = std::array<LessonScript, 14>;  // by lesson; slot 0 unused

// Scripts that only number the screens: every screen shows its number in the text panel, the
// last one a summary, and the step after it ends the lesson and returns to the home menu. They
// stand in for the lessons' own scripts.
LessonScripts StepNumberScripts();
void StepNumberScreen(Tutorial& t, int lesson);

// Defines L1 to L13 with the scripts they call. Call before DefineStandInWindows.
void DefineLessonWindows(Tutorial& t, LessonScripts scripts = StepNumberScripts());

// ---- Services the scripts use --------------------------------------------------------------

// The text panel is placed with the shell's ShowDBox, windows centred with its CentreOnScreen.
// The lesson menu titled text 101, centred and shown.
void ShowLessonMenu(Tutorial& t, std::string_view caption);
// The contents menu loaded; its load centres and shows it.
void OpenContentsMenu(Tutorial& t);
// Screen number as the counter shows it: " 5".
std::string CounterNumber(int screen);

// ---- Lesson 1's toolbar demonstration ------------------------------------------------------

struct ToolbarHotSpot {
    std::string_view name;     // "Image01"
    int left = 0;              // within Tbar
    std::string_view pressed;  // picture while pressed
    std::string_view normal;   // picture otherwise, also the description box's picture
    int text = 0;              // description text id; 0 for the snap-grid toggle
};
std::span<const ToolbarHotSpot> ToolbarHotSpots();

}  // namespace tutorial::viewer

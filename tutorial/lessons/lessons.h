#pragma once
// The lesson scripts: one engine that draws a lesson's screens on its lesson window from a table
// of rows, one row per step, plus the frame around them (screen and step counters, the opening
// step, the summary step, the end step with the exercise offer) and the slide shows that play on
// the window's timer.
//
// A lesson is data: a `LessonScript` whose `LessonScreen` rows read like the lesson's screen
// table (Hide, Show, Places, Panel, Texts, Other). The lists are written in the table's own
// notation and read when the row runs:
//
//   .hide   = "Skm02, Pointer1"                         controls hidden, in this order
//   .show   = "Skm01, Pointer1 (front)"                 shown in this order; (front): then brought
//                                                       to the front of the pictures
//   .places = "Pointer1 1620,5640; Skm01 300; Hilite1 300,5865,8500,345;
//              Shadow1 at Label1 +100,+100"             left[,top[,width,height]] in twips, or a
//                                                       place and size taken from another control's
//   .panel  = "ShowDBox 225,240,3585,2700" | "shown" | "hidden" | "cleared, hidden" |
//             "cleared, shown"                          the text panel
//   .texts  = "empty, then 1100 // 1101"                texts of DBox: a / b joined with CrLf,
//                                                       a // b with CrLf2, a + b with nothing
//   .callouts = "Label1 1560 at 8280,2575, front; Label2 1149"
//                                                       a label's text, place and front
//   .front  = "Shadow1, Left_ptr, Label1"               brought to the front in this order, last
//   .summary = "1185 // 1186 / 1187"                    the summary step: SummaryText
//
// The work of a row runs in the order: Hide, Places and Show (a control is placed before it is
// shown), callouts, the definition frame, the front list, flags and the row's named action, the
// Panel, then the text of DBox. Nothing is drawn before the row ends.
//
//   tutorial::viewer::LessonScripts scripts = tutorial::viewer::StepNumberScripts();
//   tutorial::lessons::AddLessonScripts(scripts, tutorial::lessons::LessonsOneToFive());
//   tutorial::viewer::DefineLessonWindows(t, scripts);

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "forms.h"
#include "shell.h"
#include "viewer.h"

namespace tutorial::lessons {

// A screen's own work that the columns do not say (lesson 1's toolbar screen, for instance).
using ScreenAction = void (*)(Tutorial& t, forms::Form& lessonWindow);

// A flag of a script module (SlideFlag1, ...), set to `value` by a row.
struct FlagSetting {
    std::int16_t Tutorial::*flag = nullptr;  // nullptr: no flag set
    std::int16_t value = 0;
};

// The definition frame Def_Frame: its title and text, coloured light grey and shown.
struct DefinitionFrame {
    int title = 0;  // 0: the frame is not touched by the row
    int text = 0;
    std::string_view texts = {};  // a Texts cell ("2380 // 2381") in place of `text`
};

enum class BackButton { Keep, Disable, Enable };

struct LessonScreen;

// A screen that plays a picture sequence when its flag holds `playWhen` (reached with Continue
// from the screen before, which sets the flag), and otherwise shows the sequence's end picture
// at once.
struct SlideShowScreen {
    std::int16_t Tutorial::*flag = nullptr;
    std::int16_t playWhen = 0;
    std::int16_t afterPlay = 1;          // the flag's value once the sequence has started
    int firstFrame = 0;                  // SlideNo
    int interval = 0;                    // ms; 0 keeps the timer's interval
    const LessonScreen* play = nullptr;  // put up before the start (the first picture), or none
    const LessonScreen* end = nullptr;   // the end picture, shown at once
};

// One row of a screen table: one step of the lesson.
struct LessonScreen {
    int step = 0;
    std::string_view hide = {};
    std::string_view show = {};
    std::string_view places = {};
    std::string_view panel = {};
    std::string_view texts = {};
    // The Other column.
    std::string_view callouts = {};
    std::string_view front = {};
    DefinitionFrame definition = {};
    BackButton back = BackButton::Keep;
    bool focusContinue = false;
    FlagSetting flag = {};
    const SlideShowScreen* slideShow = nullptr;
    ScreenAction action = nullptr;
    std::string_view summary = {};  // not empty: the summary step, with SummaryText built from it
    // The summary when the component-database option is not installed (HasCpd not -1); empty:
    // `summary` either way.
    std::string_view summaryWithoutCpd = {};
};

// One frame of a slide show: the changes of the frame (the row's Hide, Show, Places, callouts
// and front lists), and for a closing frame the panel and buttons given back. A closing frame's
// `changes.panel` may place the panel ("ShowDBox l,t,w,h") after the buttons come back.
struct SlideFrame {
    int frame = 0;
    LessonScreen changes = {};
    bool closing = false;
};

// A lesson's whole script. The rows are steps 0 to N-1 (N-1 the summary); step N is the end
// step of the frame.
struct LessonScript {
    int lesson = 0;
    std::span<const LessonScreen> screens = {};
    std::span<const SlideFrame> frames = {};  // by frame number; empty: no slide shows
    // The end step offers the exercises only with the component-database option, and without it
    // shows a note that none are available (lesson 13).
    bool exercisesNeedCpd = false;
};

// ---- The engine ----------------------------------------------------------------------------

// The lesson's NextLessonScreen: raises ScrnNo and shows it, takes the step and advances the
// counter, runs the row of the step (the opening step, the summary step, the end step).
void NextLessonScreen(Tutorial& t, const LessonScript& script);
// One tick of the window's Slideshow timer: plays frame SlideNo, then raises SlideNo.
void SlideshowTick(Tutorial& t, const LessonScript& script);
// Starts a sequence on the lesson's window: Continue, Controls and Go Back disabled, the panel
// hidden, SlideshowOn 1, the timer enabled (SlideNo and the interval are set before).
void StartSlideshow(Tutorial& t, forms::Form& lessonWindow);

// Runs one row's changes on `form` (Hide, Places, Show, callouts, definition frame, front,
// flag, action, Panel, texts), without the frame's counters. For tests and named actions.
void ApplyScreen(Tutorial& t, forms::Form& form, const LessonScreen& row);

// The texts of a Texts cell ("1100 // 1101") joined as the notation says; "empty, then" is left
// out. Throws std::invalid_argument on a malformed cell.
std::string JoinTexts(const Tutorial& t, std::string_view cell);
// The names of a Hide or Show list, "(front)" marks left out.
std::vector<std::string_view> ControlNames(std::string_view list);

// ---- The lessons ---------------------------------------------------------------------------

const LessonScript& Lesson1Script();
const LessonScript& Lesson2Script();
const LessonScript& Lesson3Script();
const LessonScript& Lesson4Script();
const LessonScript& Lesson5Script();
// The scripts of lessons 1 to 5 that are built, in lesson order.
std::span<const LessonScript* const> LessonsOneToFive();
const LessonScript& Lesson6Script();
const LessonScript& Lesson7Script();
const LessonScript& Lesson8Script();
const LessonScript& Lesson9Script();
const LessonScript& Lesson10Script();
const LessonScript& Lesson11Script();
const LessonScript& Lesson12Script();
const LessonScript& Lesson13Script();
// The scripts of lessons 6 to 13, in lesson order.
std::span<const LessonScript* const> LessonsSixToThirteen();

// The window hooks of `script`: Continue and Go Back run NextLessonScreen, the timer's ticks
// run SlideshowTick when the script has frames.
viewer::LessonScript WindowHooks(const LessonScript& script);
// Puts the hooks of every script into its lesson's slot of `scripts`.
void AddLessonScripts(viewer::LessonScripts& scripts, std::span<const LessonScript* const> lessons);

// Lesson 1's toolbar screen: SnapState 0 and the snap-grid button released and off.
void ResetToolbarDemonstration(Tutorial& t, forms::Form& lessonWindow);

}  // namespace tutorial::lessons

#pragma once
// What the start-up window and the two menus share: control names by number, the hint engine,
// help keys, close requests and the colours of their layouts.

#include <functional>
#include <span>
#include <string_view>

#include "shell.h"

namespace tutorial::shell_windows {

// Control names by number (slot 0 unused), so that layout tables can name them.
inline constexpr std::string_view LessonMarkers[16] = {
    "",           "Chk_1_Lsn",  "Chk_2_Lsn",  "Chk_3_Lsn", "Chk_4_Lsn",  "Chk_5_Lsn",
    "Chk_6_Lsn",  "Chk_7_Lsn",  "Chk_8_Lsn",  "Chk_9_Lsn", "Chk_10_Lsn", "Chk_11_Lsn",
    "Chk_12_Lsn", "Chk_13_Lsn", "Chk_14_Lsn", "Chk_15_Lsn"};
inline constexpr std::string_view ExerciseMarkers[16] = {
    "",           "Chk_1_Exr",  "Chk_2_Exr",  "Chk_3_Exr", "Chk_4_Exr",  "Chk_5_Exr",
    "Chk_6_Exr",  "Chk_7_Exr",  "Chk_8_Exr",  "Chk_9_Exr", "Chk_10_Exr", "Chk_11_Exr",
    "Chk_12_Exr", "Chk_13_Exr", "Chk_14_Exr", "Chk_15_Exr"};
inline constexpr std::string_view LessonButtons[14] = {
    "",          "Menu_btn1", "Menu_btn2", "Menu_btn3",  "Menu_btn4",  "Menu_btn5",  "Menu_btn6",
    "Menu_btn7", "Menu_btn8", "Menu_btn9", "Menu_btn10", "Menu_btn11", "Menu_btn12", "Menu_btn13"};
inline constexpr std::string_view LessonLabels[16] = {"",
                                                      "L1_Comp_Lsn",
                                                      "L2_Comp_Lsn",
                                                      "L3_Comp_Lsn",
                                                      "L4_Comp_Lsn",
                                                      "L5_Comp_Lsn",
                                                      "L6_Comp_Lsn",
                                                      "L7_Comp_Lsn",
                                                      "L8_Comp_Lsn",
                                                      "L9_Comp_Lsn",
                                                      "L10_Comp_Lsn",
                                                      "L11_Comp_Lsn",
                                                      "L12_Comp_Lsn",
                                                      "L13_Comp_Lsn",
                                                      "L14_Comp_Lsn",
                                                      "L15_Comp_Lsn"};
inline constexpr std::string_view ExerciseLabels[16] = {"",
                                                        "L1_Comp_Exr",
                                                        "L2_Comp_Exr",
                                                        "L3_Comp_Exr",
                                                        "L4_Comp_Exr",
                                                        "L5_Comp_Exr",
                                                        "L6_Comp_Exr",
                                                        "L7_Comp_Exr",
                                                        "L8_Comp_Exr",
                                                        "L9_Comp_Exr",
                                                        "L10_Comp_Exr",
                                                        "L11_Comp_Exr",
                                                        "L12_Comp_Exr",
                                                        "L13_Comp_Exr",
                                                        "L14_Comp_Exr",
                                                        "L15_Comp_Exr"};
inline constexpr std::string_view ChapterButtons[14] = {
    "",          "Chap_go_1", "Chap_go_2", "Chap_go_3",  "Chap_go_4",  "Chap_go_5",  "Chap_go_6",
    "Chap_go_7", "Chap_go_8", "Chap_go_9", "Chap_go_10", "Chap_go_11", "Chap_go_12", "Chap_go_13"};
inline constexpr std::string_view ChapterChecks[14] = {"",
                                                       "Chap_chk_1",
                                                       "Chap_chk_2",
                                                       "Chap_chk_3",
                                                       "Chap_chk_4",
                                                       "Chap_chk_5",
                                                       "Chap_chk_6",
                                                       "Chap_chk_7",
                                                       "Chap_chk_8",
                                                       "Chap_chk_9",
                                                       "Chap_chk_10",
                                                       "Chap_chk_11",
                                                       "Chap_chk_12",
                                                       "Chap_chk_13"};
inline constexpr std::string_view ChapterNames[14] = {"",
                                                      "Chap_name_1",
                                                      "Chap_name_2",
                                                      "Chap_name_3",
                                                      "Chap_name_4",
                                                      "Chap_name_5",
                                                      "Chap_name_6",
                                                      "Chap_name_7",
                                                      "Chap_name_8",
                                                      "Chap_name_9",
                                                      "Chap_name_10",
                                                      "Chap_name_11",
                                                      "Chap_name_12",
                                                      "Chap_name_13"};
inline constexpr std::string_view ChapterLessonLegends[14] = {
    "",       "L1_Lsn", "L2_Lsn", "L3_Lsn",  "L4_Lsn",  "L5_Lsn",  "L6_Lsn",
    "L7_Lsn", "L8_Lsn", "L9_Lsn", "L10_Lsn", "L11_Lsn", "L12_Lsn", "L13_Lsn"};
inline constexpr std::string_view ChapterExerciseLegends[14] = {
    "",       "L1_Exr", "L2_Exr", "L3_Exr",  "L4_Exr",  "L5_Exr",  "L6_Exr",
    "L7_Exr", "L8_Exr", "L9_Exr", "L10_Exr", "L11_Exr", "L12_Exr", "L13_Exr"};
inline constexpr std::string_view RowCaptions[14] = {"",  "1", "2", "3",  "4",  "5",  "6",
                                                     "7", "8", "9", "10", "11", "12", "13"};

inline constexpr forms::Colour LightGrey = forms::rgb(192, 192, 192);
inline constexpr forms::Colour GreyText = forms::rgb(128, 128, 128);
inline constexpr forms::Colour Red = forms::rgb(255, 0, 0);
inline constexpr forms::Colour Blue = forms::rgb(0, 0, 255);
inline constexpr std::string_view CheckMark = "Check_Mark";
inline constexpr std::string_view CheckMarkArt = "[check]";
// Fonts of the layouts beside the windows' own "MS Sans Serif" 8.25 bold.
inline constexpr forms::FontDesign Regular = {.bold = false};
inline constexpr forms::FontDesign Large = {.size = 9.75, .bold = false};
inline constexpr forms::FontDesign LargeBold = {.size = 9.75, .bold = true};

// What moves a hint into a window's hint line.
enum class HintOn { Pointer, PointerAndFocus };
struct Hint {
    std::string_view control;  // empty: the window's own surface
    int text;
    HintOn on = HintOn::Pointer;
};
// Binds each hint to its control: the pointer moving over it (and, where asked, the control
// getting the focus) puts the text into the label `hintLine`. Controls without a hint leave
// the line as it is.
void BindHints(Tutorial& t, forms::Form& form, std::string_view hintLine,
               std::span<const Hint> hints);

// Runs `step` each time `form` becomes the active window among the tutorial's windows. Coming
// back from the help window does not count: it stands for the help engine, another program.
void BindActivation(forms::Form& form, std::function<void()> step);

// F1, whatever has the focus and whichever shift keys are held, opens help at `context`.
void BindHelpKey(Tutorial& t, forms::Form& form, int context);
// A close request that the program did not make goes to QueryQuit.
void BindCloseRequest(Tutorial& t, forms::Form& form);
// Runs `work` under the hourglass pointer of `form` (or of the whole screen when `form` is
// nullptr), and gives the normal pointer back to whatever is still loaded afterwards.
void WithHourglass(Tutorial& t, std::string_view formName, const std::function<void()>& work);
void WithScreenHourglass(Tutorial& t, const std::function<void()>& work);

// The exercises cannot be done in this run: no working folder, or a failed editor start.
bool ExercisesUnavailable(const Tutorial& t);

// Hides every progress marker of `form` for lessons (or chapters) 1 to 13; true when one was
// visible before.
bool AnyMarkerVisible(forms::Form& form);
void HideMarkers(forms::Form& form);
// Sets progress words 1 to 13 and their saved copies to 0 and writes the record when there is
// a working folder: what Delete Markers does to the progress after its question.
void ClearProgress(Tutorial& t);
// Delete Markers is enabled when any of progress words 1 to 13 is not 0.
void EnableDeleteMarkers(const Tutorial& t, forms::Form& form);
// Asks the Delete Markers question; true on Yes.
bool ConfirmDeleteMarkers(Tutorial& t);

void DefineStartUpWindow(Tutorial& t);
void DefineLessonMenu(Tutorial& t);
void DefineContentsMenu(Tutorial& t);

}  // namespace tutorial::shell_windows

// The contents menu Tour_menu: the lessons as chapters in the suggested order, the next one in
// red and the finished ones in grey, the choice of home menu, and Delete Markers. Every visit
// loads it afresh, so it rebuilds every row from the progress words.
#include <array>

#include "shell_windows.h"

namespace tutorial::shell_windows {
namespace {

using forms::ControlDesign;
using forms::ControlKind;

// The tops of one row's controls.
struct RowTops {
    int button;
    int name;
    // Shared by the lesson legend and the exercise legend of the row.
    int legends;
    // The top of the lesson marker, and of the exercise marker as well unless exerciseMarker gives
    // that one its own.
    int markers;
    int check;
    int exerciseMarker = 0;  // 0: the markers' top
};

// By row, top to bottom.
constexpr RowTops ChapterRowTops[13] = {
    {.button = 120, .name = 190, .legends = 195, .markers = 45, .check = 60},
    {.button = 465, .name = 545, .legends = 540, .markers = 390, .check = 405},
    {.button = 810, .name = 890, .legends = 885, .markers = 750, .check = 750},
    {.button = 1155, .name = 1230, .legends = 1230, .markers = 1095, .check = 1095},
    {.button = 1500, .name = 1575, .legends = 1575, .markers = 1425, .check = 1440},
    {.button = 1845, .name = 1920, .legends = 1920, .markers = 1770, .check = 1785},
    {.button = 2190, .name = 2265, .legends = 2265, .markers = 2115, .check = 2130},
    {.button = 2535, .name = 2610, .legends = 2610, .markers = 2460, .check = 2475},
    {.button = 2880, .name = 2955, .legends = 2955, .markers = 2805, .check = 2820},
    {.button = 3225, .name = 3300, .legends = 3300, .markers = 3165, .check = 3170},
    {.button = 3570,
     .name = 3645,
     .legends = 3645,
     .markers = 3495,
     .check = 3530,
     .exerciseMarker = 3510},
    {.button = 3915, .name = 3990, .legends = 3990, .markers = 3855, .check = 3860},
    {.button = 4260, .name = 4335, .legends = 4335, .markers = 4200, .check = 4215},
};

// A check mark of 480 by 480. It starts hidden unless the caller says otherwise: the row marks
// wait for ShowChapterStates, while the two sample marks in the right-hand panel are visible from
// the start.
constexpr ControlDesign Check(std::string_view name, int left, int top, std::string_view container,
                              bool visible = false) {
    return {.kind = ControlKind::Image,
            .name = name,
            .container = container,
            .left = left,
            .top = top,
            .width = 480,
            .height = 480,
            .visible = visible,
            .enabled = false,
            .backStyle = forms::BackStyle::Transparent,
            .picture = CheckMark,
            .pictureDescription = CheckMarkArt};
}

constexpr ControlDesign SmallLabel(std::string_view name, int left, int top, int width,
                                   std::string_view caption, std::string_view container,
                                   forms::Colour back = LightGrey) {
    return {.kind = ControlKind::Label,
            .name = name,
            .container = container,
            .left = left,
            .top = top,
            .width = width,
            .height = 225,
            .caption = caption,
            .backColour = back,
            .font = Regular};
}

// The right-hand panel, the description box and the buttons, back to front in each container.
constexpr ControlDesign OtherControls[] = {
    {.kind = ControlKind::Panel3D,
     .name = "Descript_box",
     .container = "Menu_Bkgnd",
     .left = 135,
     .top = 5460,
     .width = 7425,
     .height = 1170,
     .backColour = LightGrey},
    {.kind = ControlKind::Label,
     .name = "Desc_Label",
     .container = "Descript_box",
     .left = 2745,
     .top = 90,
     .width = 2145,
     .height = 255,
     .backColour = LightGrey,
     .font = LargeBold,
     .alignment = forms::Alignment::Centre},
    {.kind = ControlKind::Label,
     .name = "Select_info",
     .container = "Descript_box",
     .left = 135,
     .top = 330,
     .width = 7155,
     .height = 750,
     .backColour = LightGrey,
     .foreColour = forms::colours::black,
     .font = Large,
     .wordWrap = true},
    {.kind = ControlKind::Panel3D,
     .name = "UseContentsText",
     .container = "Menu_Bkgnd",
     .left = 6075,
     .top = 120,
     .width = 3405,
     .height = 5265,
     .backColour = LightGrey},
    {.kind = ControlKind::Label,
     .name = "Using_Contents",
     .container = "UseContentsText",
     .left = 150,
     .top = 150,
     .width = 3105,
     .height = 2925,
     .backColour = LightGrey,
     .foreColour = forms::colours::black,
     .font = Large,
     .wordWrap = true},
    {.kind = ControlKind::Shape,
     .name = "Sample_Frame",
     .container = "UseContentsText",
     .left = 180,
     .top = 3135,
     .width = 3060,
     .height = 1350,
     .borderWidth = 2,
     .borderColour = forms::colours::black,
     .fillStyle = forms::FillStyle::Solid,
     .fillColour = forms::colours::white},
    {.kind = ControlKind::Label,
     .name = "Instruct_Right",
     .container = "UseContentsText",
     .left = 240,
     .top = 3165,
     .width = 2940,
     .height = 870,
     .backColour = forms::colours::white,
     .foreColour = forms::colours::black,
     .font = Large,
     .wordWrap = true},
    {.kind = ControlKind::Shape,
     .name = "Sample_Shadow",
     .container = "UseContentsText",
     .left = 660,
     .top = 4110,
     .width = 2160,
     .height = 300,
     .borderColour = forms::colours::black,
     .fillStyle = forms::FillStyle::Solid,
     .fillColour = forms::colours::black},
    {.kind = ControlKind::Shape,
     .name = "Sample_Bkgnd",
     .container = "UseContentsText",
     .left = 585,
     .top = 4035,
     .width = 2190,
     .height = 315,
     .borderColour = forms::colours::black,
     .fillStyle = forms::FillStyle::Solid,
     .fillColour = LightGrey},
    {.kind = ControlKind::Label,
     .name = "Lsn_Sample",
     .container = "UseContentsText",
     .left = 960,
     .top = 4095,
     .width = 555,
     .height = 210,
     .caption = "Lesson",
     .font = Regular,
     .backStyle = forms::BackStyle::Transparent},
    {.kind = ControlKind::Label,
     .name = "Exr_Sample",
     .container = "UseContentsText",
     .left = 1755,
     .top = 4095,
     .width = 750,
     .height = 210,
     .caption = "Exercises",
     .font = Regular,
     .backStyle = forms::BackStyle::Transparent},
    Check("Sample_Marker_Left", 990, 3960, "UseContentsText", true),
    Check("Sample_Marker_Right", 1860, 3960, "UseContentsText", true),
    {.kind = ControlKind::Shape,
     .name = "Shape1",
     .container = "UseContentsText",
     .left = 420,
     .top = 4560,
     .width = 2595,
     .height = 555,
     .shape = forms::ShapeKind::RoundedRectangle,
     .borderWidth = 2,
     .borderColour = Blue},
    {.kind = ControlKind::OptionButton,
     .name = "UseMainMenu",
     .container = "Menu_Bkgnd",
     .left = 6675,
     .top = 4695,
     .width = 1950,
     .height = 255,
     .caption = "Dlog(910)",
     .backColour = LightGrey,
     .value = 1},
    {.kind = ControlKind::OptionButton,
     .name = "UseTOCMenu",
     .container = "Menu_Bkgnd",
     .left = 6675,
     .top = 4965,
     .width = 2175,
     .height = 240,
     .caption = "Dlog(911)",
     .backColour = LightGrey},
    {.kind = ControlKind::CommandButton,
     .name = "Main_menu_btn",
     .container = "Menu_Bkgnd",
     .left = 7665,
     .top = 5460,
     .width = 1815,
     .height = 345,
     .caption = "Dlog(15)",
     .backColour = forms::colours::windowBackground},
    {.kind = ControlKind::CommandButton,
     .name = "Delete_Markers",
     .container = "Menu_Bkgnd",
     .left = 7665,
     .top = 5865,
     .width = 1815,
     .height = 345,
     .caption = "Dlog(700)",
     .backColour = forms::colours::windowBackground},
    {.kind = ControlKind::CommandButton,
     .name = "Quit_Sel",
     .container = "Menu_Bkgnd",
     .left = 7665,
     .top = 6285,
     .width = 1815,
     .height = 345,
     .caption = "Dlog(12)",
     .backColour = forms::colours::windowBackground},
    {.kind = ControlKind::Label,
     .name = "Label1",
     .container = "Menu_Bkgnd",
     .left = 135,
     .top = 6705,
     .width = 9360,
     .height = 120,
     .backColour = Blue,
     .borderStyle = 1},
};

// One background panel, seven controls for each chapter and the fixed controls. The seven are the
// button, name and two legends of the first pass below and the check and two markers of the
// second. A control added to either pass must be counted here: one too many fails to compile,
// while one too few leaves an empty design at the end.
constexpr std::size_t ControlCount = 1 + 7 * std::size(ChapterOrder) + std::size(OtherControls);

// Built at compile time by filling the array from front to back. The background panel goes first,
// ahead of the controls that name it as their container, and the order of the passes decides what
// lies over what.
constexpr auto ContentsMenuControls = [] {
    std::array<ControlDesign, ControlCount> rows{};
    std::size_t next = 0;
    rows[next++] = {.kind = ControlKind::Panel3D,
                    .name = "Menu_Bkgnd",
                    .left = 0,
                    .top = 0,
                    .width = 9615,
                    .height = 6915,
                    .backColour = LightGrey};
    for (const Chapter& chapter : ChapterOrder) {
        // Three numbers describe a chapter and must not be mixed up. The row, counted from 1,
        // picks the position and the button's caption; the chapter number k picks the control
        // names; the lesson number picks the progress word, the title and the window to open.
        const RowTops& tops = ChapterRowTops[chapter.row - 1];
        const int k = chapter.chapter;
        rows[next++] = {.kind = ControlKind::Command3D,
                        .name = ChapterButtons[k],
                        .container = "Menu_Bkgnd",
                        .left = 435,
                        .top = tops.button,
                        .width = 500,
                        .height = 345,
                        .caption = RowCaptions[chapter.row]};
        rows[next++] = {.kind = ControlKind::Label,
                        .name = ChapterNames[k],
                        .container = "Menu_Bkgnd",
                        .left = 990,
                        .top = tops.name,
                        .width = 3480,
                        .height = 255,
                        .caption = "Dlog(701)",
                        .backColour = LightGrey,
                        .foreColour = forms::colours::windowText};
        rows[next++] =
            SmallLabel(ChapterLessonLegends[k], 4545, tops.legends, 570, "Dlog(742)", "Menu_Bkgnd");
        rows[next++] = SmallLabel(ChapterExerciseLegends[k], 5265, tops.legends, 735, "Dlog(743)",
                                  "Menu_Bkgnd");
    }
    // The checks and markers lie over the names and legends.
    for (const Chapter& chapter : ChapterOrder) {
        const RowTops& tops = ChapterRowTops[chapter.row - 1];
        const int k = chapter.chapter;
        rows[next++] = Check(ChapterChecks[k], 30, tops.check, "Menu_Bkgnd");
        rows[next++] = Check(LessonMarkers[k], 4560, tops.markers, "Menu_Bkgnd");
        // Row 13 has its exercise marker 15 further left than the other rows. Row 11 is the one
        // with its own top, 3510 against 3495 for its lesson marker; the 0 in the other rows falls
        // back to the markers' top.
        rows[next++] =
            Check(ExerciseMarkers[k], chapter.row == 13 ? 5385 : 5400,
                  tops.exerciseMarker != 0 ? tops.exerciseMarker : tops.markers, "Menu_Bkgnd");
    }
    for (const ControlDesign& row : OtherControls) {
        rows[next++] = row;
    }
    return rows;
}();

// The background panel is 9615 wide against a client width of 9600 and has the same height, so it
// covers the whole window.
constexpr forms::FormDesign ContentsMenuDesign = {.name = window::ContentsMenu,
                                                  .caption = "Dlog(109)",
                                                  .clientWidth = 9600,
                                                  .clientHeight = 6915,
                                                  .borderStyle = forms::BorderStyle::FixedSingle,
                                                  .maxButton = false,
                                                  .backColour = LightGrey,
                                                  .keyPreview = true,
                                                  .icon = "Lessonar_Icon",
                                                  .controls = ContentsMenuControls};

// Two hints for each chapter, on its button and on its name, both with the same description, and
// seven more for the rest of the window. The size is written out as 2 * 13 + 7 and has to follow
// any hint added or removed.
constexpr auto ContentsMenuHints = [] {
    std::array<Hint, 2 * 13 + 7> hints{};
    std::size_t next = 0;
    for (const Chapter& chapter : ChapterOrder) {
        hints[next++] = {.control = ChapterButtons[chapter.chapter],
                         .text = chapter.description,
                         .on = HintOn::PointerAndFocus};
        hints[next++] = {.control = ChapterNames[chapter.chapter], .text = chapter.description};
    }
    hints[next++] = {.control = "Main_menu_btn", .text = 608, .on = HintOn::PointerAndFocus};
    hints[next++] = {.control = "UseMainMenu", .text = 912, .on = HintOn::PointerAndFocus};
    hints[next++] = {.control = "UseTOCMenu", .text = 913, .on = HintOn::PointerAndFocus};
    hints[next++] = {.control = "Delete_Markers", .text = 731, .on = HintOn::PointerAndFocus};
    hints[next++] = {.control = "Quit_Sel", .text = 20, .on = HintOn::PointerAndFocus};
    hints[next++] = {.control = "", .text = 79};
    // Text 79 is also what ActivateContentsMenu puts in the description box.
    hints[next++] = {.control = "Menu_Bkgnd", .text = 79};
    return hints;
}();

// Red for the next chapter, grey with three checks for a finished one (progress word exactly
// 3); a word of 1 or 2 shows only its own marker, any other value nothing.
void ShowChapterStates(Tutorial& t, forms::Form& form) {
    // The row that is next to take. It moves on only when that very row is finished, so it stops
    // at the first gap. With rows 1, 2 and 4 finished it ends at 3: row 3 is red, row 4 is grey,
    // and row 5 keeps its colour. With all thirteen finished it ends at 14 and no row stays red.
    // This needs ChapterOrder to run by ascending row.
    int next = 1;
    for (const Chapter& chapter : ChapterOrder) {
        const int k = chapter.chapter;
        if (next == chapter.row) {
            form[ChapterNames[k]].setForeColour(Red);
        }
        // Marks are only ever shown here, never hidden, so the function relies on a freshly loaded
        // window in which they are all still hidden.
        switch (t.Progress[static_cast<std::size_t>(chapter.lesson)]) {
            case 1:
                form[LessonMarkers[k]].show();
                break;
            case 2:
                form[ExerciseMarkers[k]].show();
                break;
            case 3:
                form[LessonMarkers[k]].show();
                form[ExerciseMarkers[k]].show();
                form[ChapterChecks[k]].show();
                // Replaces the red set above when the finished chapter was also the next one.
                form[ChapterNames[k]].setForeColour(GreyText);
                if (next == chapter.row) {
                    ++next;
                }
                break;
            default:
                break;
        }
    }
}

// Stores the choice of home menu, 0 for the lesson menu and -1 for this one. The button back to
// the lesson menu is enabled only while the lesson menu is the home.
void ChooseHomeMenu(Tutorial& t, forms::Form& form, std::int16_t style) {
    t.MenuStyle = style;
    form["Main_menu_btn"].setEnabled(style == 0);
}

// Fills the window in before it appears. The option is chosen first, through its click handler, so
// BindContentsMenu must have set the handlers by then. The captions follow, then the changes for
// the component database, and then the marks from the progress words.
void LoadContentsMenu(Tutorial& t, forms::Form& form) {
    // Selecting runs the option's click, so any stored value but 0 becomes -1.
    form[t.MenuStyle == 0 ? "UseMainMenu" : "UseTOCMenu"].setValue(true);
    form.setCaption(Text(t, 109));
    form["Delete_Markers"].setCaption(Text(t, 700));
    form["Instruct_Right"].setCaption(Text(t, 904));
    form["Desc_Label"].setCaption(Text(t, 744));
    form["Quit_Sel"].setCaption(Text(t, 12));
    form["Main_menu_btn"].setCaption(Text(t, 15));
    form["UseMainMenu"].setCaption(Text(t, 910));
    form["UseTOCMenu"].setCaption(Text(t, 911));
    for (const Chapter& chapter : ChapterOrder) {
        // Lessons 1 to 12 take texts 701 to 712, so lesson 7 takes 707. Lesson 13 gets 714 here,
        // the title without the component database, and the next step replaces it with 713 when
        // the option is present.
        form[ChapterNames[chapter.chapter]].setCaption(
            Text(t, chapter.lesson == 13 ? 714 : 700 + chapter.lesson));
    }
    // The flag is compared with -1 exactly, here and in GreyExercises, so any other value counts
    // as no option.
    if (t.HasCpd == -1) {
        form[ChapterNames[13]].setCaption(Text(t, 713));
    } else {
        form[ChapterExerciseLegends[13]].hide();
        // With the exercise legend gone, the lesson legend and its marker both move right by 400,
        // from 4545 to 4945 and from 4560 to 4960. Their tops stay those of row 13 in
        // ChapterRowTops, so a change there has to be repeated here.
        form[ChapterLessonLegends[13]].move(4945, 4335);
        form[LessonMarkers[13]].move(4960, 4200);
    }
    // These are the instructions for a run with exercises. GreyExercises overwrites them with
    // texts 901 and 903 when there are none.
    form["Using_Contents"].setCaption(Text(t, 900) + t.CrLf2 + Text(t, 902));
    for (int k = 1; k <= 13; ++k) {
        form[ChapterLessonLegends[k]].setCaption(Text(t, 742));
        form[ChapterExerciseLegends[k]].setCaption(Text(t, 743));
    }
    ShowChapterStates(t, form);
    for (std::string_view panel : {"Menu_Bkgnd", "Descript_box", "UseContentsText"}) {
        form[panel].setBackColour(LightGrey);
    }
    CentreOnScreen(form);
    // Comes last, so that the window appears with its captions, marks and position already
    // settled.
    form.show();
}

// Greys the exercise legends, hides the exercise markers that the load may have shown, and changes
// the instructions to match. Nothing here turns this back; only a fresh load brings the normal
// look again. Running it twice does no harm, which matters because every activation may call it.
void GreyExercises(Tutorial& t, forms::Form& form) {
    // Without the option lesson 13 has no exercise legend to grey.
    const int last = t.HasCpd == -1 ? 13 : 12;
    for (int k = 1; k <= last; ++k) {
        form[ChapterExerciseLegends[k]].setForeColour(GreyText);
        form[ExerciseMarkers[k]].hide();
    }
    form["Exr_Sample"].setForeColour(GreyText);
    form["Sample_Marker_Right"].hide();
    form["Instruct_Right"].setCaption(Text(t, 737));
    form["Using_Contents"].setCaption(Text(t, 901) + t.CrLf2 + Text(t, 903));
}

// The reverse of the chapter's lesson field, found by a plain search. It gives 0 for a lesson that
// is not in the list, so the caller checks the range before using the result as an index.
int ChapterOfLesson(int lesson) {
    for (const Chapter& chapter : ChapterOrder) {
        if (chapter.lesson == lesson) {
            return chapter.chapter;
        }
    }
    return 0;
}

// Runs each time the window becomes active, not just once after the load, so each step has to bear
// repeating. It puts the tutorial back to its state between lessons: the lesson menu hidden, the
// exercise window unloaded, and the exercise and screen counters at 0.
void ActivateContentsMenu(Tutorial& t, forms::Form& form) {
    EnableDeleteMarkers(t, form);
    HideLessonMenu(t);
    // The focus goes to the lesson last taken, so the user returns to the same place in the list.
    // Outside 1 to 13 there is no such button and the focus is left alone.
    if (t.CurLesson >= 1 && t.CurLesson <= 13) {
        form[ChapterButtons[ChapterOfLesson(t.CurLesson)]].setFocus();
    }
    t.app.unload(window::Exercises);
    t.ExerDone = 0;
    t.ScrnNo = 0;
    form["Select_info"].setCaption(Text(t, 79));
    if (ExercisesUnavailable(t)) {
        GreyExercises(t, form);
    }
    // With no working folder there is nowhere to put the exercise files.
    if (!t.WorkDir.empty()) {
        CopyExerciseFiles(t);
    }
}

// Clears the progress on screen and in the progress words. With no marker visible it returns
// before the question is asked, and a refusal leaves everything as it was.
void DeleteMarkers(Tutorial& t, forms::Form& form) {
    if (!AnyMarkerVisible(form) || !ConfirmDeleteMarkers(t)) {
        return;
    }
    HideMarkers(form);
    // The checks and name colours belong to this menu alone, so they are reset here. Red and grey
    // names alike go back to the normal text colour, and no chapter is red again until the next
    // load.
    for (const Chapter& chapter : ChapterOrder) {
        form[ChapterChecks[chapter.chapter]].hide();
        form[ChapterNames[chapter.chapter]].setForeColour(forms::colours::windowText);
    }
    // The lesson menu has markers of its own for the same progress, which would otherwise go on
    // showing what has just been deleted.
    HideMarkers(t.app.form(window::LessonMenu));
    ClearProgress(t);
    form["Delete_Markers"].setEnabled(false);
    // The button disabled above is the one just clicked, so the focus is moved to one that can
    // still take it.
    form["Quit_Sel"].setFocus();
}

// Shows the lesson menu before unloading this one, so that there is a window on screen throughout.
void ReturnToLessonMenu(Tutorial& t) {
    WithScreenHourglass(t, [&t] {
        t.app.form(window::LessonMenu).setCaption(Text(t, 101));
        t.app.show(window::LessonMenu);
        t.app.unload(window::ContentsMenu);
    });
}

// Connects the window's events to the functions above. The handlers hold references to the
// tutorial and the form, so neither may go away while the handlers can still run.
void BindContentsMenu(Tutorial& t, forms::Form& form) {
    form.events.load = [&t, &form] { LoadContentsMenu(t, form); };
    BindActivation(form, [&t, &form] { ActivateContentsMenu(t, form); });
    for (const Chapter& chapter : ChapterOrder) {
        // The lesson window unloads this menu when it becomes active: nothing here may touch
        // the menu after the load, or it would load again over the lesson.
        form[ChapterButtons[chapter.chapter]].events.click = [&t, lesson = chapter.lesson] {
            WithHourglass(t, window::ContentsMenu,
                          [&t, lesson] { t.app.load(window::Lesson(lesson)); });
        };
    }
    form["Main_menu_btn"].events.click = [&t] { ReturnToLessonMenu(t); };
    // These two handlers also run during the load, when LoadContentsMenu selects the stored
    // option.
    form["UseMainMenu"].events.click = [&t, &form] { ChooseHomeMenu(t, form, 0); };
    form["UseTOCMenu"].events.click = [&t, &form] { ChooseHomeMenu(t, form, -1); };
    form["Delete_Markers"].events.click = [&t, &form] { DeleteMarkers(t, form); };
    form["Quit_Sel"].events.click = [&t] { QuitTutorial(t); };
    BindHints(t, form, "Select_info", ContentsMenuHints);
    BindHelpKey(t, form, help_context::ContentsMenu);
    // The close box asks the quit question as every other window does, so that closing this
    // menu never leaves the program running with no window shown.
    BindCloseRequest(t, form);
}

}  // namespace

// Registers the design together with the function that binds its events. The lambda keeps a
// reference to t, which must therefore live as long as the definition is in use.
void DefineContentsMenu(Tutorial& t) {
    t.app.define(ContentsMenuDesign, [&t](forms::Form& form) { BindContentsMenu(t, form); });
}

}  // namespace tutorial::shell_windows

// The lesson menu Sel_menu: the thirteen lessons as a grid of buttons with their progress
// markers, the instructions, the description box, and the home-menu behaviour on activation.
#include <array>
#include <optional>

#include "shell_windows.h"

namespace tutorial::shell_windows {
namespace {

using forms::ControlDesign;
using forms::ControlKind;

// A control's left and top within its container, kept as an aggregate so that the tables can write
// {135, 135}.
struct Place {
    int left = 0;
    int top = 0;
};

struct Size {
    int width = 0;
    int height = 0;
};

// One lesson of the grid: its button and, below it, its two labels and two markers.
struct LessonCell {
    // Index into LessonButtons, LessonLabels, ExerciseLabels and the two marker arrays. It is not
    // the position in the grid: the second entry is lesson 3 and uses LessonButtons[3].
    int lesson;
    // Put on the button by LoadLessonMenu. For lesson 13 this is the caption without the option,
    // and PlaceFifthRow may replace it.
    int caption;      // text id
    // Shown in Select_info through LessonMenuHints while the pointer or the focus is on the
    // button.
    int description;  // text id
    Place button;
    // Lesson 13 alone gives its own width, 4050, as it has the fifth row to itself.
    int buttonWidth = 3060;
    Place lessonLabel;
    Size lessonLabelSize;
    Place exercisesLabel;
    Size exercisesLabelSize;
    // A marker is 480 square and overlaps its label. For lesson 1 it covers 930 to 1410 across and
    // 390 to 870 down, and the label covers 915 to 1485 and 525 to 750.
    Place lessonMarker;
    // Lesson 13 starts at 1830, away from its label at 4860. With the option installed,
    // PlaceFifthRow moves the marker to 4980.
    Place exercisesMarker;
};

// In the suggested lesson order, left to right and top to bottom. Lesson 13's places are those
// of its design; the load moves its row by the component-database option.
constexpr LessonCell LessonGrid[] = {
    {.lesson = 1,
     .caption = 701,
     .description = 716,
     .button = {135, 135},
     .lessonLabel = {915, 525},
     .lessonLabelSize = {570, 225},
     .exercisesLabel = {1725, 525},
     .exercisesLabelSize = {720, 240},
     .lessonMarker = {930, 390},
     .exercisesMarker = {1830, 390}},
    {.lesson = 3,
     .caption = 703,
     .description = 721,
     .button = {3270, 135},
     .lessonLabel = {4050, 525},
     .lessonLabelSize = {555, 210},
     .exercisesLabel = {4845, 525},
     .exercisesLabelSize = {750, 195},
     .lessonMarker = {4080, 375},
     .exercisesMarker = {4980, 375}},
    {.lesson = 9,
     .caption = 709,
     .description = 727,
     .button = {6420, 135},
     .lessonLabel = {7170, 525},
     .lessonLabelSize = {555, 210},
     .exercisesLabel = {7965, 525},
     .exercisesLabelSize = {720, 210},
     .lessonMarker = {7170, 390},
     .exercisesMarker = {8070, 390}},
    {.lesson = 8,
     .caption = 708,
     .description = 726,
     .button = {135, 780},
     .lessonLabel = {915, 1170},
     .lessonLabelSize = {570, 210},
     .exercisesLabel = {1725, 1170},
     .exercisesLabelSize = {735, 210},
     .lessonMarker = {930, 1035},
     .exercisesMarker = {1830, 1035}},
    {.lesson = 5,
     .caption = 705,
     .description = 723,
     .button = {3270, 780},
     .lessonLabel = {4050, 1170},
     .lessonLabelSize = {570, 210},
     .exercisesLabel = {4845, 1170},
     .exercisesLabelSize = {720, 210},
     .lessonMarker = {4080, 1020},
     .exercisesMarker = {4980, 1020}},
    {.lesson = 7,
     .caption = 707,
     .description = 725,
     .button = {6420, 780},
     .lessonLabel = {7170, 1170},
     .lessonLabelSize = {555, 225},
     .exercisesLabel = {7965, 1170},
     .exercisesLabelSize = {720, 225},
     .lessonMarker = {7170, 1035},
     .exercisesMarker = {8070, 1035}},
    {.lesson = 6,
     .caption = 706,
     .description = 724,
     .button = {135, 1425},
     .lessonLabel = {915, 1815},
     .lessonLabelSize = {570, 225},
     .exercisesLabel = {1725, 1815},
     .exercisesLabelSize = {735, 210},
     .lessonMarker = {930, 1680},
     .exercisesMarker = {1830, 1680}},
    {.lesson = 10,
     .caption = 710,
     .description = 717,
     .button = {3270, 1425},
     .lessonLabel = {4050, 1815},
     .lessonLabelSize = {555, 225},
     .exercisesLabel = {4845, 1815},
     .exercisesLabelSize = {735, 225},
     .lessonMarker = {4080, 1665},
     .exercisesMarker = {4980, 1665}},
    {.lesson = 4,
     .caption = 704,
     .description = 722,
     .button = {6420, 1425},
     .lessonLabel = {7170, 1815},
     .lessonLabelSize = {555, 210},
     .exercisesLabel = {7965, 1815},
     .exercisesLabelSize = {705, 225},
     .lessonMarker = {7170, 1680},
     .exercisesMarker = {8070, 1680}},
    {.lesson = 11,
     .caption = 711,
     .description = 718,
     .button = {135, 2070},
     .lessonLabel = {915, 2460},
     .lessonLabelSize = {555, 210},
     .exercisesLabel = {1725, 2460},
     .exercisesLabelSize = {720, 225},
     .lessonMarker = {930, 2325},
     .exercisesMarker = {1830, 2325}},
    {.lesson = 12,
     .caption = 712,
     .description = 719,
     .button = {3270, 2070},
     .lessonLabel = {4050, 2460},
     .lessonLabelSize = {570, 210},
     .exercisesLabel = {4845, 2460},
     .exercisesLabelSize = {735, 225},
     .lessonMarker = {4080, 2310},
     .exercisesMarker = {4980, 2310}},
    {.lesson = 2,
     .caption = 702,
     .description = 720,
     .button = {6420, 2070},
     .lessonLabel = {7170, 2460},
     .lessonLabelSize = {570, 225},
     .exercisesLabel = {7965, 2460},
     .exercisesLabelSize = {720, 210},
     .lessonMarker = {7170, 2325},
     .exercisesMarker = {8070, 2325}},
    {.lesson = 13,
     .caption = 714,
     .description = 728,
     .button = {2800, 2715},
     .buttonWidth = 4050,
     .lessonLabel = {4050, 3105},
     .lessonLabelSize = {555, 210},
     .exercisesLabel = {4860, 3105},
     .exercisesLabelSize = {720, 225},
     .lessonMarker = {4080, 2970},
     .exercisesMarker = {1830, 2970}},
};

// Where lesson 13's row goes, with the option installed and without it.
struct FifthRow {
    // Text id for the button of lesson 13, the one caption in the grid that depends on the option.
    int caption;
    Place lessonLabel;
    Place lessonMarker;
    std::optional<Place> exercisesLabel = std::nullopt;   // hidden when none
    std::optional<Place> exercisesMarker = std::nullopt;  // kept where it is when none
};
// Two labels share the space below the button. They reach from 4050 to 5580, with their middle at
// 4815, close to the button's middle at 2800 + 4050 / 2 = 4825.
constexpr FifthRow FifthRowWithOption = {.caption = 713,
                                         .lessonLabel = {4050, 3105},
                                         .lessonMarker = {4080, 2970},
                                         .exercisesLabel = Place{4860, 3105},
                                         .exercisesMarker = Place{4980, 2970}};
// With the exercises label gone, the lesson label moves right to stand alone under the button:
// 4550 plus half its width of 555 is about 4827. Its marker moves by the same 500, from 4080 to
// 4580, so the two keep their offset.
constexpr FifthRow FifthRowWithoutOption = {
    .caption = 714, .lessonLabel = {4550, 3105}, .lessonMarker = {4580, 2970}};

// Builds a check mark that starts hidden, so a marker appears only once other code finds progress
// to show. The transparent background leaves the label under it readable around the mark.
constexpr ControlDesign Marker(std::string_view name, Place place, std::string_view container) {
    return {.kind = ControlKind::Image,
            .name = name,
            .container = container,
            .left = place.left,
            .top = place.top,
            .width = 480,
            .height = 480,
            .visible = false,
            .enabled = false,
            .backStyle = forms::BackStyle::Transparent,
            .picture = CheckMark,
            .pictureDescription = CheckMarkArt};
}

// The arguments are views that go into a design which lives as long as the program, so names and
// captions must be literals or other static text. Visible defaults to true because only the spare
// cells pass false.
constexpr ControlDesign Legend(std::string_view name, Place place, Size size,
                               std::string_view caption, std::string_view container,
                               bool visible = true) {
    return {.kind = ControlKind::Label,
            .name = name,
            .container = container,
            .left = place.left,
            .top = place.top,
            .width = size.width,
            .height = size.height,
            .visible = visible,
            .caption = caption,
            .backColour = LightGrey,
            .font = Regular};
}

// The height is fixed at 360, which ends a button at top 135 at 495, just above its labels at 525.
// The caption is the same for each button until LoadLessonMenu gives the lesson buttons their own;
// the spare ones keep it, hidden.
constexpr ControlDesign Button3D(std::string_view name, Place place, int width,
                                 std::string_view container, bool visible = true) {
    return {.kind = ControlKind::Command3D,
            .name = name,
            .container = container,
            .left = place.left,
            .top = place.top,
            .width = width,
            .height = 360,
            .visible = visible,
            .caption = "Dlog(701)"};
}

// The controls that stand below the grid, back to front within each container.
constexpr ControlDesign LowerControls[] = {
    {.kind = ControlKind::Panel3D,
     .name = "Left_Panel",
     .container = "Menu_Bkgnd",
     .left = 165,
     .top = 3435,
     .width = 9300,
     .height = 1920,
     .backColour = LightGrey},
    {.kind = ControlKind::Label,
     .name = "Instruct_Left",
     .container = "Left_Panel",
     .left = 210,
     .top = 195,
     .width = 5550,
     .height = 1545,
     .backColour = LightGrey,
     .foreColour = forms::colours::black,
     .font = Large,
     .wordWrap = true},
    {.kind = ControlKind::Shape,
     .name = "Sample_Frame",
     .container = "Left_Panel",
     .left = 5850,
     .top = 225,
     .width = 3225,
     .height = 1485,
     .borderWidth = 2,
     .borderColour = forms::colours::black,
     .fillStyle = forms::FillStyle::Solid,
     .fillColour = forms::colours::white},
    {.kind = ControlKind::Label,
     .name = "Instruct_Right",
     .container = "Left_Panel",
     .left = 5925,
     .top = 285,
     .width = 3045,
     .height = 900,
     .backColour = forms::colours::white,
     .foreColour = forms::colours::black,
     .font = Large,
     .wordWrap = true},
    {.kind = ControlKind::Shape,
     .name = "Sample_Shadow",
     .container = "Left_Panel",
     .left = 6420,
     .top = 1260,
     .width = 2160,
     .height = 345,
     .borderColour = forms::colours::black,
     .fillStyle = forms::FillStyle::Solid,
     .fillColour = forms::colours::black},
    {.kind = ControlKind::Shape,
     .name = "Sample_Bkgnd",
     .container = "Left_Panel",
     .left = 6345,
     .top = 1200,
     .width = 2190,
     .height = 345,
     .borderColour = forms::colours::black,
     .fillStyle = forms::FillStyle::Solid,
     .fillColour = LightGrey},
    {.kind = ControlKind::Label,
     .name = "Lsn_Sample",
     .container = "Left_Panel",
     .left = 6585,
     .top = 1260,
     .width = 555,
     .height = 210,
     .caption = "Dlog(742)",
     .font = Regular,
     .backStyle = forms::BackStyle::Transparent},
    {.kind = ControlKind::Label,
     .name = "Exr_Sample",
     .container = "Left_Panel",
     .left = 7620,
     .top = 1260,
     .width = 750,
     .height = 210,
     .caption = "Dlog(743)",
     .font = Regular,
     .backStyle = forms::BackStyle::Transparent},
    {.kind = ControlKind::Image,
     .name = "Sample_Marker_Left",
     .container = "Left_Panel",
     .left = 6615,
     .top = 1140,
     .width = 480,
     .height = 480,
     .enabled = false,
     .picture = CheckMark,
     .pictureDescription = CheckMarkArt},
    {.kind = ControlKind::Image,
     .name = "Sample_Marker_Right",
     .container = "Left_Panel",
     .left = 7710,
     .top = 1140,
     .width = 480,
     .height = 480,
     .enabled = false,
     .picture = CheckMark,
     .pictureDescription = CheckMarkArt},
    {.kind = ControlKind::Panel3D,
     .name = "Descript_box",
     .container = "Menu_Bkgnd",
     .left = 165,
     .top = 5430,
     .width = 7305,
     .height = 1170,
     .backColour = LightGrey},
    {.kind = ControlKind::Label,
     .name = "Desc_Label",
     .container = "Descript_box",
     .left = 2790,
     .top = 90,
     .width = 1635,
     .height = 240,
     .backColour = LightGrey,
     .font = LargeBold,
     .alignment = forms::Alignment::Centre},
    {.kind = ControlKind::Label,
     .name = "Select_info",
     .container = "Descript_box",
     .left = 120,
     .top = 330,
     .width = 7050,
     .height = 750,
     .backColour = LightGrey,
     .foreColour = forms::colours::black,
     .font = Large,
     .wordWrap = true},
    {.kind = ControlKind::CommandButton,
     .name = "Contents_menu",
     .container = "Menu_Bkgnd",
     .left = 7575,
     .top = 5430,
     .width = 1890,
     .height = 345,
     .caption = "Dlog(19)",
     .backColour = forms::colours::windowBackground},
    {.kind = ControlKind::CommandButton,
     .name = "Delete_Markers",
     .container = "Menu_Bkgnd",
     .left = 7575,
     .top = 5850,
     .width = 1890,
     .height = 345,
     .caption = "Dlog(700)",
     .backColour = forms::colours::windowBackground},
    {.kind = ControlKind::CommandButton,
     .name = "Quit_Sel",
     .container = "Menu_Bkgnd",
     .left = 7575,
     .top = 6255,
     .width = 1890,
     .height = 345,
     .caption = "Dlog(12)",
     .backColour = forms::colours::windowBackground},
    {.kind = ControlKind::Label,
     .name = "Pinstripe",
     .container = "Menu_Bkgnd",
     .left = 165,
     .top = 6690,
     .width = 9300,
     .height = 105,
     .backColour = Blue,
     .borderStyle = 1},
};

// The spare cells of the fifth row: nothing shows or uses them.
constexpr ControlDesign SpareControls[] = {
    Button3D("Spare_2", {135, 2715}, 2500, "Menu_Bkgnd", false),
    Button3D("Spare_3", {6955, 2715}, 2500, "Menu_Bkgnd", false),
    Legend("L14_Comp_Lsn", {915, 3105}, {570, 210}, "Dlog(742)", "Menu_Bkgnd", false),
    Legend("L14_Comp_Exr", {1725, 3105}, {720, 210}, "Dlog(743)", "Menu_Bkgnd", false),
    Legend("L15_Comp_Lsn", {7170, 3105}, {570, 210}, "Dlog(742)", "Menu_Bkgnd", false),
    Legend("L15_Comp_Exr", {7965, 3105}, {720, 210}, "Dlog(743)", "Menu_Bkgnd", false),
    Marker(LessonMarkers[14], {930, 2970}, "Menu_Bkgnd"),
    Marker(ExerciseMarkers[14], {1830, 2970}, "Menu_Bkgnd"),
    Marker(LessonMarkers[15], {7170, 2970}, "Menu_Bkgnd"),
    Marker(ExerciseMarkers[15], {8070, 2970}, "Menu_Bkgnd"),
};

// The 5 stands for the button, two labels and two markers of each lesson, which gives 1 + 5 * 13 +
// 17 + 10 = 93. It must agree with the rows written below. Too small a count fails to compile, but
// one too large compiles and leaves default rows without a name at the end.
constexpr std::size_t ControlCount =
    1 + 5 * std::size(LessonGrid) + std::size(LowerControls) + std::size(SpareControls);

// Joins the tables into one array at compile time. The order of the rows is the stacking order,
// back to front, so moving a block changes what covers what and not just the layout of the table.
constexpr auto LessonMenuControls = [] {
    std::array<ControlDesign, ControlCount> rows{};
    std::size_t next = 0;
    // The background panel is first because it lies behind everything else and is the container
    // that the grid, the spare cells and the outer lower controls name. At 9615 wide it fully
    // covers the form's client width of 9600.
    rows[next++] = {.kind = ControlKind::Panel3D,
                    .name = "Menu_Bkgnd",
                    .left = 0,
                    .top = 0,
                    .width = 9615,
                    .height = 6915,
                    .backColour = LightGrey};
    // Writes three rows per lesson. The markers wait for a second pass, so that they follow the
    // labels of the whole grid.
    for (const LessonCell& cell : LessonGrid) {
        const int n = cell.lesson;
        rows[next++] = Button3D(LessonButtons[n], cell.button, cell.buttonWidth, "Menu_Bkgnd");
        rows[next++] = Legend(LessonLabels[n], cell.lessonLabel, cell.lessonLabelSize, "Dlog(742)",
                              "Menu_Bkgnd");
        rows[next++] = Legend(ExerciseLabels[n], cell.exercisesLabel, cell.exercisesLabelSize,
                              "Dlog(743)", "Menu_Bkgnd");
    }
    // The markers lie over the labels.
    for (const LessonCell& cell : LessonGrid) {
        // Two more rows per lesson, completing the five that ControlCount reckons with.
        rows[next++] = Marker(LessonMarkers[cell.lesson], cell.lessonMarker, "Menu_Bkgnd");
        rows[next++] = Marker(ExerciseMarkers[cell.lesson], cell.exercisesMarker, "Menu_Bkgnd");
    }
    for (const ControlDesign& row : SpareControls) {
        rows[next++] = row;
    }
    for (const ControlDesign& row : LowerControls) {
        rows[next++] = row;
    }
    return rows;
}();

// The key preview lets the form see a key before the focused control does, so the help key works
// wherever the focus is. The caption here is replaced when the form loads.
constexpr forms::FormDesign LessonMenuDesign = {.name = window::LessonMenu,
                                                .caption = "Dlog(101)",
                                                .clientWidth = 9600,
                                                .clientHeight = 6915,
                                                .borderStyle = forms::BorderStyle::FixedSingle,
                                                .maxButton = false,
                                                .backColour = LightGrey,
                                                .keyPreview = true,
                                                .icon = "Lessonar_Icon",
                                                .controls = LessonMenuControls};

// Lists which text the description box shows for which control. The size is written out as 13
// lesson buttons, 3 other buttons, 9 surfaces and 24 labels, 49 in all, and must follow any row
// added below, or the build fails or blank hints remain at the end.
constexpr auto LessonMenuHints = [] {
    constexpr std::string_view surfaces[] = {"",
                                             "Menu_Bkgnd",
                                             "Left_Panel",
                                             "Descript_box",
                                             "Select_info",
                                             "Instruct_Left",
                                             "Instruct_Right",
                                             "Lsn_Sample",
                                             "Exr_Sample"};
    std::array<Hint, 13 + 3 + std::size(surfaces) + 24> hints{};
    std::size_t next = 0;
    for (const LessonCell& cell : LessonGrid) {
        // Reacting to the focus as well as the pointer gives someone who moves through the buttons
        // with the keyboard the same descriptions.
        hints[next++] = {.control = LessonButtons[cell.lesson],
                         .text = cell.description,
                         .on = HintOn::PointerAndFocus};
    }
    hints[next++] = {.control = "Contents_menu", .text = 615, .on = HintOn::PointerAndFocus};
    hints[next++] = {.control = "Delete_Markers", .text = 731, .on = HintOn::PointerAndFocus};
    hints[next++] = {.control = "Quit_Sel", .text = 20, .on = HintOn::PointerAndFocus};
    for (std::string_view surface : surfaces) {
        // Text 79 is also what ActivateLessonMenu puts in the box. Moving from a button onto one
        // of these surfaces therefore takes the lesson's description away again.
        hints[next++] = {.control = surface, .text = 79};
    }
    // Two rows for each of twelve lessons make up the 24 in the array's size. Extending the range
    // means raising that number too.
    for (int lesson = 1; lesson <= 12; ++lesson) {
        hints[next++] = {.control = LessonLabels[lesson], .text = 79};
        hints[next++] = {.control = ExerciseLabels[lesson], .text = 79};
    }
    return hints;
}();

// Adapts the row of lesson 13 to the component-database option. HasCpd is compared with exactly
// -1, so any other value, 1 included, gives the row without the option. LoadLessonMenu must call
// this after its caption loop, which writes text 714 to the button and would otherwise undo 713.
void PlaceFifthRow(Tutorial& t, forms::Form& form) {
    const FifthRow& row = t.HasCpd == -1 ? FifthRowWithOption : FifthRowWithoutOption;
    form[LessonButtons[13]].setCaption(Text(t, row.caption));
    form[LessonButtons[13]].move(2800, 2715);
    form[LessonLabels[13]].move(row.lessonLabel.left, row.lessonLabel.top);
    form[LessonMarkers[13]].move(row.lessonMarker.left, row.lessonMarker.top);
    // Without a place the label is hidden. GreyExercises may still recolour it later but does not
    // show it again.
    if (row.exercisesLabel) {
        form[ExerciseLabels[13]].move(row.exercisesLabel->left, row.exercisesLabel->top);
    } else {
        form[ExerciseLabels[13]].hide();
    }
    if (row.exercisesMarker) {
        // Changes the position and not the visibility, so a marker that is hidden stays hidden.
        form[ExerciseMarkers[13]].move(row.exercisesMarker->left, row.exercisesMarker->top);
    }
}

// Text 732 opens the instructions in each state and the second text varies: 733 after loading, 735
// or 736 once the exercises are greyed. GreyExercises can thus rebuild the whole caption without
// reading the old one.
std::string Instructions(const Tutorial& t, int second) {
    return Text(t, 732) + t.CrLf2 + Text(t, second);
}

// Created hidden and centred; nothing is shown until some window shows it.
void LoadLessonMenu(Tutorial& t, forms::Form& form) {
    // The captions in the design name the text they stand for, as "Dlog(700)" does for text 700.
    // The load replaces them with the real wording, so a control added with such a caption needs a
    // line here as well.
    form["Delete_Markers"].setCaption(Text(t, 700));
    form["Quit_Sel"].setCaption(Text(t, 12));
    form["Contents_menu"].setCaption(Text(t, 19));
    form.setCaption(Text(t, 101));
    form["Desc_Label"].setCaption(Text(t, 744));
    form["Instruct_Left"].setCaption(Instructions(t, 733));
    form["Instruct_Right"].setCaption(Text(t, 734));
    form["Lsn_Sample"].setCaption(Text(t, 742));
    form["Exr_Sample"].setCaption(Text(t, 743));
    for (const LessonCell& cell : LessonGrid) {
        // Gives lesson 13 the caption without the option for the moment; the call after the loop
        // settles it.
        form[LessonButtons[cell.lesson]].setCaption(Text(t, cell.caption));
    }
    PlaceFifthRow(t, form);
    // Goes up to 13 and so also covers the exercises label that PlaceFifthRow may just have
    // hidden. Setting its caption does not bring it back.
    for (int lesson = 1; lesson <= 13; ++lesson) {
        form[LessonLabels[lesson]].setCaption(Text(t, 742));
        form[ExerciseLabels[lesson]].setCaption(Text(t, 743));
    }
    for (std::string_view panel : {"Menu_Bkgnd", "Left_Panel", "Descript_box"}) {
        form[panel].setBackColour(LightGrey);
    }
    CentreOnScreen(form);
}

// Turns the menu to its state without exercises. Nothing here restores the colours, captions or
// markers, so the change lasts as long as the form stays loaded. Calling it at each activation is
// harmless, since it sets fixed values. Progress itself is not touched: the exercise markers are
// merely hidden.
void GreyExercises(Tutorial& t, forms::Form& form) {
    for (int lesson = 1; lesson <= 13; ++lesson) {
        form[ExerciseLabels[lesson]].setForeColour(GreyText);
        form[ExerciseMarkers[lesson]].hide();
    }
    // The sample in the instructions follows the grid, so that the explanation still looks like
    // what it explains.
    form["Exr_Sample"].setForeColour(GreyText);
    form["Sample_Marker_Right"].hide();
    // Tells the two reasons apart: 736 when there is no working folder, 735 when there is one but
    // the exercises are unavailable all the same.
    form["Instruct_Left"].setCaption(Instructions(t, t.WorkDir.empty() ? 736 : 735));
    form["Instruct_Right"].setCaption(Text(t, 737));
}

// Brings the menu back to its resting state each time it is activated, whether at the start or on
// return from another window. The order counts: the focus is chosen from ScrnNo and CurLesson
// before ScrnNo is cleared, and the exercises window is unloaded before its files are copied
// afresh.
void ActivateLessonMenu(Tutorial& t, forms::Form& form) {
    EnableDeleteMarkers(t, form);
    t.app.unload(window::Exercises);
    // Tests the value left by the previous window, so it must stay above the line that sets ScrnNo
    // to 0. A hidden form is left out, as nothing on it could take the focus.
    if (form.visible() && t.ScrnNo == 0) {
        form[LessonButtons[1]].setFocus();
    }
    // Overrides the choice above: with ScrnNo 0 and CurLesson 3 the focus goes to lesson 1 and
    // then to lesson 3. The range check also protects the array, because CurLesson may hold a
    // value that is no lesson of the grid.
    if (t.CurLesson >= 1 && t.CurLesson <= 13) {
        form[LessonButtons[t.CurLesson]].setFocus();
    }
    t.ExerDone = 0;
    t.ScrnNo = 0;
    // Comes after the focus has moved, because a lesson button's hint reacts to the focus and
    // writes its description to this same label.
    form["Select_info"].setCaption(Text(t, 79));
    if (ExercisesUnavailable(t)) {
        GreyExercises(t, form);
    }
    // Repeated at each activation, so a design changed in one exercise is back in its shipped
    // state for the next. Files the editor holds and files of the user's are left alone by the
    // copying itself.
    if (!t.WorkDir.empty()) {
        CopyExerciseFiles(t);
    }
    CenterForm(t);
}

void DeleteMarkers(Tutorial& t, forms::Form& form) {
    // The order spares a needless question: with no marker visible the confirmation is not asked
    // at all. A refusal leaves both markers and progress as they were.
    if (!AnyMarkerVisible(form) || !ConfirmDeleteMarkers(t)) {
        return;
    }
    // The marks on the screen and the stored progress are cleared together, so that the menu keeps
    // showing what the tutorial holds.
    HideMarkers(form);
    ClearProgress(t);
    // There is nothing left to delete, so the button is switched off. It had the focus from the
    // click and a disabled control cannot keep it, hence the move to Quit_Sel.
    form["Delete_Markers"].setEnabled(false);
    form["Quit_Sel"].setFocus();
}

// Connects the events once the form has been created from its design. The handlers hold t, and
// some of them form, by reference and run long after this function returns, so both must outlive
// them.
void BindLessonMenu(Tutorial& t, forms::Form& form) {
    form.events.load = [&t, &form] { LoadLessonMenu(t, form); };
    BindActivation(form, [&t, &form] { ActivateLessonMenu(t, form); });
    for (const LessonCell& cell : LessonGrid) {
        // The lesson number is copied into the handler, which then does not depend on the loop
        // variable when the click comes.
        form[LessonButtons[cell.lesson]].events.click = [&t, lesson = cell.lesson] {
            WithHourglass(t, window::LessonMenu,
                          [&t, lesson] { t.app.load(window::Lesson(lesson)); });
        };
    }
    form["Contents_menu"].events.click = [&t] {
        WithHourglass(t, window::LessonMenu, [&t] { t.app.load(window::ContentsMenu); });
    };
    form["Delete_Markers"].events.click = [&t, &form] { DeleteMarkers(t, form); };
    form["Quit_Sel"].events.click = [&t] { QuitTutorial(t); };
    // The control named here is where the hint texts appear. It must be the label that
    // ActivateLessonMenu resets, or an old description would stay on view.
    BindHints(t, form, "Select_info", LessonMenuHints);
    BindHelpKey(t, form, help_context::LessonMenu);
    BindCloseRequest(t, form);
}

}  // namespace

// Registers the design together with the function that binds it. No window appears at this point:
// the form is built when the application first loads or shows window::LessonMenu, and
// LoadLessonMenu then fills in the texts. The stored function refers to t, which must therefore
// live as long as the registration.
void DefineLessonMenu(Tutorial& t) {
    t.app.define(LessonMenuDesign, [&t](forms::Form& form) { BindLessonMenu(t, form); });
}

}  // namespace tutorial::shell_windows

// Where every control of the start-up window and the two menus lies, written out from what each
// window must look like, independently of the layout tables in the code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form_places_test_support.h"
#include "shell_windows_test_support.h"

namespace tutorial {
namespace {

using testing_support::ExpectPlaces;
using testing_support::Place;
using testing_support::ShellWindowsTest;

// The direct children of the start-up window from front to back, each followed by what it holds.
constexpr Place StartUpPlaces[] = {
    {"Tour", 7335, 4125, 1860, 645, "window"},
    {"Exit_Sel", 7335, 4920, 1860, 360, "window"},
    {"Continue", 7335, 3330, 1875, 645, "window"},
    {"Cmd_Desc", 4950, 5895, 3945, 495, "window"},
    {"Cmd_Desc_Txt", 105, 120, 3720, 240, "Cmd_Desc"},
    {"Intro_Frame", 150, 3015, 9315, 2565, "window"},
    {"Intro_Dialog_Label", 195, 180, 6810, 2205, "Intro_Frame"},
    {"Title_Frame", 150, 120, 9315, 2820, "window"},
    {"Background", 245, 195, 8805, 2430, "Title_Frame"},
    {"Product_Name", -90, -30, 9345, 2460, "Background"},
    {"Intro_Dialogbox", 0, 0, 9600, 6915, "window"},
    {"HintHelp_Frame", 150, 5655, 9315, 960, "Intro_Dialogbox"},
    {"Norvane_Logo", 480, 135, 2610, 690, "HintHelp_Frame"},
    {"Accent_Stripe", 165, 6690, 9285, 105, "Intro_Dialogbox"},
};

// One cell of the lesson menu's grid: the button, the Lesson and Exercises labels (left, top,
// width, height) and the lesson and exercises markers (left, top).
struct GridCell {
    // Number inside the names of the cell's controls: 5 stands for Menu_btn5, L5_Comp_Lsn,
    // Chk_5_Exr and so on.
    int lesson;
    int buttonLeft, buttonTop;
    // A label with width 0 is one CellPlaces leaves out of the expectations.
    std::array<int, 4> lessonLabel, exercisesLabel;
    // Only left and top are kept, since CellPlaces gives each marker the same size of 480 by 480.
    std::array<int, 2> lessonMarker, exercisesMarker;
};

// Cells run left to right, then down, so the lesson numbers follow the screen and not their own
// order. Buttons start at 135, 3270 and 6420 across and step 645 down (135, 780, 1425, 2070).
// Labels and markers are written out singly because they stray from an even grid by small amounts:
// the lesson labels of the first column are 570 or 555 wide.
constexpr GridCell LessonGrid[] = {
    {1, 135, 135, {915, 525, 570, 225}, {1725, 525, 720, 240}, {930, 390}, {1830, 390}},
    {3, 3270, 135, {4050, 525, 555, 210}, {4845, 525, 750, 195}, {4080, 375}, {4980, 375}},
    {9, 6420, 135, {7170, 525, 555, 210}, {7965, 525, 720, 210}, {7170, 390}, {8070, 390}},
    {8, 135, 780, {915, 1170, 570, 210}, {1725, 1170, 735, 210}, {930, 1035}, {1830, 1035}},
    {5, 3270, 780, {4050, 1170, 570, 210}, {4845, 1170, 720, 210}, {4080, 1020}, {4980, 1020}},
    {7, 6420, 780, {7170, 1170, 555, 225}, {7965, 1170, 720, 225}, {7170, 1035}, {8070, 1035}},
    {6, 135, 1425, {915, 1815, 570, 225}, {1725, 1815, 735, 210}, {930, 1680}, {1830, 1680}},
    {10, 3270, 1425, {4050, 1815, 555, 225}, {4845, 1815, 735, 225}, {4080, 1665}, {4980, 1665}},
    {4, 6420, 1425, {7170, 1815, 555, 210}, {7965, 1815, 705, 225}, {7170, 1680}, {8070, 1680}},
    {11, 135, 2070, {915, 2460, 555, 210}, {1725, 2460, 720, 225}, {930, 2325}, {1830, 2325}},
    {12, 3270, 2070, {4050, 2460, 570, 210}, {4845, 2460, 735, 225}, {4080, 2310}, {4980, 2310}},
    {2, 6420, 2070, {7170, 2460, 570, 225}, {7965, 2460, 720, 210}, {7170, 2325}, {8070, 2325}},
};

// Lesson 13's cell, by the component-database option (its Exercises label is hidden without).
constexpr GridCell LessonThirteenWithOption = {
    13, 2800, 2715, {4050, 3105, 555, 210}, {4860, 3105, 720, 225}, {4080, 2970}, {4980, 2970}};
// Without the option the lesson label and its marker stand 500 further right (4050 to 4550, 4080
// to 4580), while the exercises marker is expected at 1830. The empty braces make the Exercises
// label's width 0, which keeps it out of the list that CellPlaces builds.
constexpr GridCell LessonThirteenWithoutOption = {
    13, 2800, 2715, {4550, 3105, 555, 210}, {}, {4580, 2970}, {1830, 2970}};

// Places inside a container count from that container's corner, not the window's: Desc_Label's top
// of 90 is measured within Descript_box, which itself starts at 5430. The grid cells are not in
// this table; the test adds them through CellPlaces.
constexpr Place LessonMenuPlaces[] = {
    {"Menu_Bkgnd", 0, 0, 9615, 6915},
    {"Left_Panel", 165, 3435, 9300, 1920},
    {"Instruct_Left", 210, 195, 5550, 1545, "Left_Panel"},
    {"Sample_Frame", 5850, 225, 3225, 1485, "Left_Panel"},
    {"Instruct_Right", 5925, 285, 3045, 900, "Left_Panel"},
    {"Sample_Shadow", 6420, 1260, 2160, 345, "Left_Panel"},
    {"Sample_Bkgnd", 6345, 1200, 2190, 345, "Left_Panel"},
    {"Sample_Marker_Left", 6615, 1140, 480, 480, "Left_Panel"},
    {"Lsn_Sample", 6585, 1260, 0, 0, "Left_Panel"},
    {"Sample_Marker_Right", 7710, 1140, 480, 480, "Left_Panel"},
    {"Exr_Sample", 7620, 1260, 0, 0, "Left_Panel"},
    {"Descript_box", 165, 5430, 7305, 1170},
    {"Desc_Label", 2790, 90, 1635, 240, "Descript_box"},
    {"Select_info", 120, 330, 7050, 750, "Descript_box"},
    {"Contents_menu", 7575, 5430, 1890, 345},
    {"Delete_Markers", 7575, 5850, 1890, 345},
    {"Quit_Sel", 7575, 6255, 1890, 345},
    {"Pinstripe", 165, 6690, 9300, 105},
};

// The places refer to the strings in names without owning them, so the caller supplies the vector
// and must keep it alive and unchanged for as long as it uses the result.
std::vector<Place> CellPlaces(const GridCell& cell, std::vector<std::string>& names) {
    const std::string n = std::to_string(cell.lesson);
    // The order matters, as the code below picks by index: 0 button, 1 lesson label, 2 exercises
    // label, 3 lesson marker, 4 exercises marker.
    names = {"Menu_btn" + n, "L" + n + "_Comp_Lsn", "L" + n + "_Comp_Exr", "Chk_" + n + "_Lsn",
             "Chk_" + n + "_Exr"};
    std::vector<Place> places = {
        {names[0], cell.buttonLeft, cell.buttonTop, cell.lesson == 13 ? 4050 : 3060, 360},
        {names[1], cell.lessonLabel[0], cell.lessonLabel[1], cell.lessonLabel[2],
         cell.lessonLabel[3], "Menu_Bkgnd"},
        {names[3], cell.lessonMarker[0], cell.lessonMarker[1], 480, 480, "Menu_Bkgnd"},
        {names[4], cell.exercisesMarker[0], cell.exercisesMarker[1], 480, 480, "Menu_Bkgnd"},
    };
    // Width 0 marks a cell without an expected Exercises label, as for lesson 13 without the
    // option; such a cell yields four places instead of five.
    if (cell.exercisesLabel[2] != 0) {
        places.push_back({names[2], cell.exercisesLabel[0], cell.exercisesLabel[1],
                          cell.exercisesLabel[2], cell.exercisesLabel[3], "Menu_Bkgnd"});
    }
    return places;
}

// The contents menu's row r holds the controls numbered k; their tops by row.
struct ContentsRow {
    // Suffix of the control names, which is not the row's position: the third row holds
    // Chap_go_10.
    int k;
    // Only the tops differ by row, apart from two exercise markers; the lefts and sizes stand in
    // the test that reads this table.
    int button, name, legends, markers, check;
};

// Listed from top to bottom, and the order must stay so: the test counts the entries to get the
// row number it expects as the button's caption. Buttons step 345 down, from 120 in row 1 to 4260
// in row 13.
constexpr ContentsRow ContentsRows[] = {
    {1, 120, 190, 195, 45, 60},         {9, 465, 545, 540, 390, 405},
    {10, 810, 890, 885, 750, 750},      {5, 1155, 1230, 1230, 1095, 1095},
    {6, 1500, 1575, 1575, 1425, 1440},  {8, 1845, 1920, 1920, 1770, 1785},
    {7, 2190, 2265, 2265, 2115, 2130},  {3, 2535, 2610, 2610, 2460, 2475},
    {4, 2880, 2955, 2955, 2805, 2820},  {12, 3225, 3300, 3300, 3165, 3170},
    {11, 3570, 3645, 3645, 3495, 3530}, {2, 3915, 3990, 3990, 3855, 3860},
    {13, 4260, 4335, 4335, 4200, 4215},
};

// Everything on the contents menu except its thirteen rows, which the test checks from
// ContentsRows.
constexpr Place ContentsMenuPlaces[] = {
    {"Menu_Bkgnd", 0, 0, 9615, 6915},
    {"Descript_box", 135, 5460, 7425, 1170, "Menu_Bkgnd"},
    {"Desc_Label", 2745, 90, 2145, 255, "Descript_box"},
    {"Select_info", 135, 330, 7155, 750, "Descript_box"},
    {"UseContentsText", 6075, 120, 3405, 5265, "Menu_Bkgnd"},
    {"Using_Contents", 150, 150, 3105, 2925, "UseContentsText"},
    {"Sample_Frame", 180, 3135, 3060, 1350, "UseContentsText"},
    {"Instruct_Right", 240, 3165, 2940, 870, "UseContentsText"},
    {"Sample_Bkgnd", 585, 4035, 2190, 315, "UseContentsText"},
    {"Sample_Shadow", 660, 4110, 2160, 300, "UseContentsText"},
    {"Lsn_Sample", 960, 4095, 0, 0, "UseContentsText"},
    {"Exr_Sample", 1755, 4095, 0, 0, "UseContentsText"},
    {"Sample_Marker_Left", 990, 3960, 480, 480, "UseContentsText"},
    {"Sample_Marker_Right", 1860, 3960, 480, 480, "UseContentsText"},
    {"Shape1", 420, 4560, 2595, 555, "UseContentsText"},
    {"UseMainMenu", 6675, 4695, 1950, 255},
    {"UseTOCMenu", 6675, 4965, 2175, 240},
    {"Main_menu_btn", 7665, 5460, 1815, 345},
    {"Delete_Markers", 7665, 5865, 1815, 345},
    {"Quit_Sel", 7665, 6285, 1815, 345},
    {"Label1", 135, 6705, 9360, 120},
};

// Adds nothing to its base, but gives these tests a suite name of their own and the parameterized
// fixture below a common parent.
class MenuLayoutTest : public ShellWindowsTest {};

TEST_F(MenuLayoutTest, StartUpWindowControlsLieWhereTheyBelongFrontToBack) {
    MakeWindowsTutorial();
    Run([this] { app.load(window::StartUp); });
    forms::Form& form = Form(window::StartUp);
    EXPECT_EQ(form.clientWidth(), 9600);
    EXPECT_EQ(form.clientHeight(), 6915);
    ExpectPlaces(form, StartUpPlaces);
    std::vector<std::string> frontToBack;
    // The list comes from back to front, as a control painted later covers an earlier one. A null
    // container asks for the window's direct children, so Background or Cmd_Desc_Txt do not
    // appear.
    for (const forms::Control* child : form.childrenInPaintOrder(nullptr)) {
        // Inserting at the beginning turns the paint order round, leaving the topmost control
        // first.
        frontToBack.insert(frontToBack.begin(), child->name());
    }
    EXPECT_EQ(frontToBack,
              (std::vector<std::string>{"Tour", "Exit_Sel", "Continue", "Cmd_Desc", "Intro_Frame",
                                        "Title_Frame", "Intro_Dialogbox"}));
}

// The parameter comes from WithParamInterface because the fixture already derives from the test
// base class; TestWithParam would bring in a second one.
class LessonMenuLayout : public MenuLayoutTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LessonMenuLayout, EveryControlLiesWhereItBelongs) {
    const bool option = GetParam();
    Tutorial& t = MakeWindowsTutorial();
    // Set before the window is shown, so that the layout is made with the option already decided.
    // On is -1 here, not 1.
    t.HasCpd = option ? -1 : 0;
    Run([this] { app.show(window::LessonMenu); });
    forms::Form& form = Form(window::LessonMenu);
    EXPECT_EQ(form.clientWidth(), 9600);
    EXPECT_EQ(form.clientHeight(), 6915);
    ExpectPlaces(form, LessonMenuPlaces);
    // Copied into a vector because the thirteenth cell depends on the option and has to be
    // appended at run time.
    std::vector<GridCell> cells(std::begin(LessonGrid), std::end(LessonGrid));
    cells.push_back(option ? LessonThirteenWithOption : LessonThirteenWithoutOption);
    for (const GridCell& cell : cells) {
        SCOPED_TRACE("lesson " + std::to_string(cell.lesson));
        // Declared inside the loop but outside the call, so the strings outlast the places that
        // refer to them.
        std::vector<std::string> names;
        ExpectPlaces(form, CellPlaces(cell, names));
    }
    // Checked apart from the places, since without the option the label has no entry there.
    EXPECT_EQ(form["L13_Comp_Exr"].visible(), option);
}

// Bool() runs the test with false and with true; the lambda replaces the default index in the test
// name, giving names that end in /WithoutOption and /WithOption.
INSTANTIATE_TEST_SUITE_P(Option, LessonMenuLayout, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "WithOption" : "WithoutOption");
});

TEST_F(MenuLayoutTest, ContentsMenuRowsAndPanelsLieWhereTheyBelong) {
    // With the component-database option row 13 keeps its designed places.
    MakeWindowsTutorial().HasCpd = -1;
    Run([this] { app.show(window::ContentsMenu); });
    forms::Form& form = Form(window::ContentsMenu);
    EXPECT_EQ(form.clientWidth(), 9600);
    EXPECT_EQ(form.clientHeight(), 6915);
    ExpectPlaces(form, ContentsMenuPlaces);
    int rowNumber = 0;
    for (const ContentsRow& row : ContentsRows) {
        ++rowNumber;
        SCOPED_TRACE("row " + std::to_string(rowNumber));
        const std::string k = std::to_string(row.k);
        // Row 13 is the one row whose exercises marker stands 15 further left.
        const int exerciseMarkerLeft = rowNumber == 13 ? 5385 : 5400;
        // In row 11 the exercises marker is 15 lower than the lesson marker, 3510 against 3495;
        // elsewhere both share a top.
        const int exerciseMarkerTop = rowNumber == 11 ? 3510 : row.markers;
        // Kept in a variable of its own because places refers to these strings until the end of
        // the pass.
        const std::vector<std::string> names = {
            "Chap_go_" + k,   "Chap_chk_" + k,     "Chap_name_" + k,   "L" + k + "_Lsn",
            "L" + k + "_Exr", "Chk_" + k + "_Lsn", "Chk_" + k + "_Exr"};
        const Place places[] = {
            {names[0], 435, row.button, 500, 345},
            {names[1], 30, row.check, 480, 480},
            {names[2], 990, row.name, 3480, 255, "Menu_Bkgnd"},
            {names[3], 4545, row.legends, 0, 0, "Menu_Bkgnd"},
            {names[4], 5265, row.legends, 0, 0, "Menu_Bkgnd"},
            {names[5], 4560, row.markers, 480, 480, "Menu_Bkgnd"},
            {names[6], exerciseMarkerLeft, exerciseMarkerTop, 480, 480, "Menu_Bkgnd"},
        };
        ExpectPlaces(form, places);
        // The caption counts rows and ignores the suffix: Chap_go_9 in the second row must read 2.
        EXPECT_EQ(form[names[0]].caption(), std::to_string(rowNumber));
        // Indexes 3 and 4 are the two legends. Their places above carry a size of 0 by 0, which is
        // no real expectation, so height and width are held to ranges here.
        for (std::size_t legend : {3u, 4u}) {
            EXPECT_GE(form[names[legend]].height(), 195) << names[legend];
            EXPECT_LE(form[names[legend]].height(), 240) << names[legend];
        }
        EXPECT_GE(form[names[3]].width(), 555);
        EXPECT_LE(form[names[3]].width(), 570);
        EXPECT_GE(form[names[4]].width(), 705);
        EXPECT_LE(form[names[4]].width(), 750);
    }
}

}  // namespace
}  // namespace tutorial

/*
 * Supplies the constant data that the toolbar handlers and the toolbar screen work from.
 * BindToolbarDemonstration walks HotSpots and gives each row plain press and release handlers,
 * except the row named by SnapToggle, whose handlers take their faces and texts from the Snap
 * constants instead. Those handlers keep references to the rows, which stay valid because the
 * table has static storage. Picture names tie the tables together, so renaming a picture means
 * changing the rows, the Snap constants and ButtonFaces alike.
 */
#pragma once
// Lesson 1's toolbar strip: its hot spots in their order along the strip, and the faces of the
// editor's toolbar buttons kept in the hidden store.
#include <array>
#include <string_view>

#include "viewer.h"

namespace tutorial::viewer::toolbar {

// The pressed face is shown while the button is held; the normal face returns on release and also
// fills the description box. For Image01 to Image20 the pressed number is the normal one plus 20,
// as Btn04 and Btn24, but Image21 and Image22 use neighbouring numbers. Rows follow the left
// offset, not the name, so Image22 stands before Image20. Its text is 0 because its description
// changes with the toggle's state.
inline constexpr ToolbarHotSpot HotSpots[] = {
    {.name = "Image01", .left = 0, .pressed = "Btn21", .normal = "Btn01", .text = 1162},
    {.name = "Image02", .left = 350, .pressed = "Btn22", .normal = "Btn02", .text = 1163},
    {.name = "Image03", .left = 690, .pressed = "Btn23", .normal = "Btn03", .text = 1164},
    {.name = "Image04", .left = 1160, .pressed = "Btn24", .normal = "Btn04", .text = 1165},
    {.name = "Image05", .left = 1620, .pressed = "Btn25", .normal = "Btn05", .text = 1166},
    {.name = "Image06", .left = 1960, .pressed = "Btn26", .normal = "Btn06", .text = 1167},
    {.name = "Image07", .left = 2310, .pressed = "Btn27", .normal = "Btn07", .text = 1168},
    {.name = "Image08", .left = 2770, .pressed = "Btn28", .normal = "Btn08", .text = 1169},
    {.name = "Image09", .left = 3120, .pressed = "Btn29", .normal = "Btn09", .text = 1170},
    {.name = "Image10", .left = 3590, .pressed = "Btn30", .normal = "Btn10", .text = 1171},
    {.name = "Image11", .left = 3930, .pressed = "Btn31", .normal = "Btn11", .text = 1172},
    {.name = "Image12", .left = 4280, .pressed = "Btn32", .normal = "Btn12", .text = 1173},
    {.name = "Image13", .left = 4620, .pressed = "Btn33", .normal = "Btn13", .text = 1174},
    {.name = "Image14", .left = 5080, .pressed = "Btn34", .normal = "Btn14", .text = 1175},
    {.name = "Image15", .left = 5430, .pressed = "Btn35", .normal = "Btn15", .text = 1176},
    {.name = "Image16", .left = 5770, .pressed = "Btn36", .normal = "Btn16", .text = 1177},
    {.name = "Image17", .left = 6115, .pressed = "Btn37", .normal = "Btn17", .text = 1178},
    {.name = "Image18", .left = 6465, .pressed = "Btn38", .normal = "Btn18", .text = 1179},
    {.name = "Image19", .left = 6810, .pressed = "Btn39", .normal = "Btn19", .text = 1180},
    {.name = "Image22", .left = 7275, .pressed = "Btn44", .normal = "Btn43", .text = 0},
    {.name = "Image20", .left = 7740, .pressed = "Btn40", .normal = "Btn20", .text = 1181},
    {.name = "Image21", .left = 8205, .pressed = "Btn42", .normal = "Btn41", .text = 1183},
};

// Must equal the name of one row in HotSpots: the binder finds the toggle by this comparison, and
// without a match no latching handlers would be bound.
inline constexpr std::string_view SnapToggle = "Image22";

// Snap-grid faces and texts.
inline constexpr std::string_view SnapOff = "Btn43";
// Shown during SnapState 1, while the button is held on its way in.
inline constexpr std::string_view SnapOffPressed = "Btn44";
// Shown at SnapState 2, after the release that latches the button in.
inline constexpr std::string_view SnapOn = "Btn45";
// Shown during SnapState 3, while the button is held on its way out.
inline constexpr std::string_view SnapOnPressed = "Btn46";
// Written on every press, whichever way the button is about to go.
inline constexpr int SnapToggleText = 1159;
// Written by the release that returns to state 0, as 1184 is by the one that reaches state 2.
inline constexpr int SnapEnableText = 1160;
inline constexpr int SnapDisableText = 1184;

// The store's pictures Btn01 to Btn46 with what each face shows.
struct ButtonFace {
    std::string_view name;
    std::string_view description;
};
// Btn21 to Btn40 are the pressed forms of Btn01 to Btn20 in the same order; from Btn41 on, each
// normal face is followed directly by its pressed one.
inline constexpr ButtonFace ButtonFaces[] = {
    {"Btn01", "[icon]\nNew"},
    {"Btn02", "[icon]\nOpen"},
    {"Btn03", "[icon]\nSave"},
    {"Btn04", "[icon]\nPrint"},
    {"Btn05", "[icon]\nCut"},
    {"Btn06", "[icon]\nCopy"},
    {"Btn07", "[icon]\nPaste"},
    {"Btn08", "[icon]\nUndo"},
    {"Btn09", "[icon]\nRedo"},
    {"Btn10", "[icon]\nZoom in"},
    {"Btn11", "[icon]\nZoom out"},
    {"Btn12", "[icon]\nZoom area"},
    {"Btn13", "[icon]\nZoom all"},
    {"Btn14", "[icon]\nAnnotate"},
    {"Btn15", "[icon]\nBack annotate"},
    {"Btn16", "[icon]\nDRC"},
    {"Btn17", "[icon]\nNetlist"},
    {"Btn18", "[icon]\nCross ref"},
    {"Btn19", "[icon]\nBOM"},
    {"Btn20", "[icon]\nProject"},
    {"Btn21", "[icon]\nNew (in)"},
    {"Btn22", "[icon]\nOpen (in)"},
    {"Btn23", "[icon]\nSave (in)"},
    {"Btn24", "[icon]\nPrint (in)"},
    {"Btn25", "[icon]\nCut (in)"},
    {"Btn26", "[icon]\nCopy (in)"},
    {"Btn27", "[icon]\nPaste (in)"},
    {"Btn28", "[icon]\nUndo (in)"},
    {"Btn29", "[icon]\nRedo (in)"},
    {"Btn30", "[icon]\nZoom in (in)"},
    {"Btn31", "[icon]\nZoom out (in)"},
    {"Btn32", "[icon]\nZoom area (in)"},
    {"Btn33", "[icon]\nZoom all (in)"},
    {"Btn34", "[icon]\nAnnotate (in)"},
    {"Btn35", "[icon]\nBack annotate (in)"},
    {"Btn36", "[icon]\nDRC (in)"},
    {"Btn37", "[icon]\nNetlist (in)"},
    {"Btn38", "[icon]\nCross ref (in)"},
    {"Btn39", "[icon]\nBOM (in)"},
    {"Btn40", "[icon]\nProject (in)"},
    {"Btn41", "[icon]\nHelp"},
    {"Btn42", "[icon]\nHelp (in)"},
    {"Btn43", "[icon]\nGrid off"},
    {"Btn44", "[icon]\nGrid off (in)"},
    {"Btn45", "[icon]\nGrid on"},
    {"Btn46", "[icon]\nGrid on (in)"},
};

}  // namespace tutorial::viewer::toolbar

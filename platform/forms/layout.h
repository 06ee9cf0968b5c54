#pragma once
// Units, colours, kinds of control and the layouts of forms as data.
//
// A form kind is a FormDesign: the window's own design properties and a table of ControlDesign
// rows, one per control. Loading a form builds it afresh from this table, so whatever the program
// changed on a form is gone once the form is unloaded. Tables are meant to be constexpr arrays
// written with designated initializers, one row per control, e.g.
//
//   constexpr forms::ControlDesign lessonControls[] = {
//       {.kind = forms::ControlKind::CommandButton, .name = "Fwd_1",
//        .left = 8040, .top = 6525, .width = 1500, .height = 345,
//        .backColour = forms::colours::windowBackground, .caption = "Dlog(10)"},
//       {.kind = forms::ControlKind::Label, .name = "Scrn_Count", .index = 1,
//        .container = "Counter_Frame", .left = 60, .top = 75, .width = 270, .height = 180,
//        .caption = "0", .alignment = forms::Alignment::Right},
//   };

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace forms {

// Places and sizes are twips: 1440 to the inch, 15 to the pixel at 96 dots per inch.
inline constexpr int twipsPerPixel = 15;

// Colours are &H00BBGGRR& values; a value with the top bit set names a system colour.
using Colour = std::uint32_t;

constexpr Colour rgb(int red, int green, int blue) {
    return static_cast<Colour>((red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16);
}
constexpr bool isSystemColour(Colour colour) {
    return (colour & 0x80000000u) != 0;
}

namespace colours {
// System colours (the low byte is the system colour index).
inline constexpr Colour scrollBars = 0x80000000;
inline constexpr Colour desktop = 0x80000001;
inline constexpr Colour activeTitleBar = 0x80000002;
inline constexpr Colour windowBackground = 0x80000005;
inline constexpr Colour windowFrame = 0x80000006;
inline constexpr Colour menuText = 0x80000007;
inline constexpr Colour windowText = 0x80000008;
inline constexpr Colour titleBarText = 0x80000009;
inline constexpr Colour buttonFace = 0x8000000F;
inline constexpr Colour buttonShadow = 0x80000010;
inline constexpr Colour greyText = 0x80000011;
inline constexpr Colour buttonText = 0x80000012;
inline constexpr Colour toolTipText = 0x80000017;
inline constexpr Colour toolTipBackground = 0x80000018;
// Plain colours the windows use.
inline constexpr Colour black = 0x00000000;
inline constexpr Colour white = 0x00FFFFFF;
inline constexpr Colour lightGrey = 0x00C0C0C0;
inline constexpr Colour darkGrey = 0x00404040;
inline constexpr Colour grey = 0x00808080;
inline constexpr Colour red = 0x000000FF;
inline constexpr Colour green = 0x0000FF00;
inline constexpr Colour blue = 0x00FF0000;
inline constexpr Colour yellow = 0x0000FFFF;
inline constexpr Colour cyan = 0x00FFFF00;
inline constexpr Colour teal = 0x00808000;
// In a design row: "the default of this kind of control" (or, for fonts, of the form).
inline constexpr Colour kindDefault = 0xFFFFFFFF;
}  // namespace colours

// The RGB value a system colour stands for on the stand-in desktop (the classic grey scheme);
// plain colours come back unchanged.
Colour resolveColour(Colour colour);

enum class ControlKind {
    PictureBox,     // child window that draws and holds other controls
    Label,          // graphic element with text
    Image,          // graphic element showing a named picture
    Shape,          // graphic element: rectangle, oval, ...; takes no pointer input
    CommandButton,  // child window
    Panel3D,        // 3-D panel: child window that holds other controls
    Command3D,      // 3-D command button: child window
    CheckBox,       // child window with a value 0, 1 or 2
    OptionButton,   // child window; one of a group (same container) is selected
    TextBox,        // child window with editable or locked text
    Timer,          // invisible at run time: ticks every interval while enabled
    MessageHook,    // invisible at run time: reports window messages sent to its target
};

// Images, shapes and labels are drawn on their container's surface, beneath every child window
// of that container; they stack among themselves only.
constexpr bool isGraphicElement(ControlKind kind) {
    return kind == ControlKind::Label || kind == ControlKind::Image || kind == ControlKind::Shape;
}
// Timers and message hooks are never seen.
constexpr bool isInvisibleAtRunTime(ControlKind kind) {
    return kind == ControlKind::Timer || kind == ControlKind::MessageHook;
}
constexpr bool isChildWindow(ControlKind kind) {
    return !isGraphicElement(kind) && !isInvisibleAtRunTime(kind);
}
// Controls that hold other controls.
constexpr bool isContainerKind(ControlKind kind) {
    return kind == ControlKind::PictureBox || kind == ControlKind::Panel3D;
}
// Buttons that an access key or Space presses.
constexpr bool isButtonKind(ControlKind kind) {
    return kind == ControlKind::CommandButton || kind == ControlKind::Command3D ||
           kind == ControlKind::CheckBox || kind == ControlKind::OptionButton;
}

// Text alignment (values as the run time numbers them).
enum class Alignment { Left = 0, Right = 1, Centre = 2 };

// A form's border; the non-client sizes of each are in Form::nonClientSize.
enum class BorderStyle {
    None = 0,
    FixedSingle = 1,
    Sizable = 2,
    FixedDialog = 3,
    FixedToolWindow = 4,
    SizableToolWindow = 5,
};

enum class WindowState { Normal = 0, Minimised = 1, Maximised = 2 };

// Mouse pointers (values as the run time numbers them).
enum class MousePointer {
    Default = 0,
    Arrow = 1,
    Cross = 2,
    IBeam = 3,
    SizeAll = 5,
    SizeNeSw = 6,
    SizeNS = 7,
    SizeNwSe = 8,
    SizeWE = 9,
    UpArrow = 10,
    Hourglass = 11,
    NoDrop = 12,
};

enum class ShapeKind {
    Rectangle = 0,
    Square = 1,
    Oval = 2,
    Circle = 3,
    RoundedRectangle = 4,
    RoundedSquare = 5,
};

// Whether a label or shape paints its background.
enum class BackStyle { Transparent = 0, Opaque = 1 };

// How a shape's inside is filled.
enum class FillStyle {
    Solid = 0,
    Transparent = 1,
    HorizontalLine = 2,
    VerticalLine = 3,
    UpwardDiagonal = 4,
    DownwardDiagonal = 5,
    Cross = 6,
    DiagonalCross = 7
};

// The line a shape's border is drawn with.
enum class LineStyle {
    Transparent = 0,
    Solid = 1,
    Dash = 2,
    Dot = 3,
    DashDot = 4,
    DashDotDot = 5,
    InsideSolid = 6
};

enum class ScrollBars { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };

// A control docked to an edge of the form: it spans the client width and follows resizes.
enum class Align { None = 0, Top = 1, Bottom = 2 };

// Row value of `index` for a control that is not an element of a control array.
inline constexpr int notAnArrayElement = -1;

// A font as a design row gives it; empty or unset parts take the form's font.
struct FontDesign {
    std::string_view face = {};
    double size = 0;  // points; 0 = the form's
    std::optional<bool> bold = std::nullopt;
    std::optional<bool> italic = std::nullopt;
    std::optional<bool> underline = std::nullopt;
};

// One control of a form kind with its design properties. Rows that do not apply to a kind are
// ignored for it. A row's place is relative to its container (the form when `container` is empty).
struct ControlDesign {
    ControlKind kind = ControlKind::Label;
    std::string_view name;            // matched without regard to case
    int index = notAnArrayElement;    // element number within the control array `name`
    std::string_view container = {};  // name of the holding picture box or 3-D panel
    int containerIndex = notAnArrayElement;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool visible = true;
    bool enabled = true;
    std::string_view caption = {};  // caption, or the text of a text box
    Colour backColour = colours::kindDefault;
    Colour foreColour = colours::kindDefault;
    FontDesign font = {};
    int borderStyle = -1;  // 0 none, 1 fixed single; -1 the kind's default
    Alignment alignment = Alignment::Left;
    bool wordWrap = false;                    // labels: long lines wrap
    BackStyle backStyle = BackStyle::Opaque;  // labels; shapes are transparent unless filled
    std::string_view picture = {};            // name of the picture an image or picture box shows
    // What the picture shows, for the placeholder artwork the view draws in place of the
    // screen shots and icons (see qtview.h: describeArtwork). A control that shows a picture
    // named by another row gets that row's description.
    std::string_view pictureDescription = {};
    bool stretch = false;                     // images: the picture is scaled to the control
    bool autoRedraw = false;                  // picture boxes: what is drawn persists
    bool tabStop = true;                      // focusable kinds only
    int tabIndex = -1;                        // place in the Tab order; -1 = in table order
    std::string_view toolTip = {};
    MousePointer mousePointer = MousePointer::Default;
    Align align = Align::None;
    // Shapes.
    ShapeKind shape = ShapeKind::Rectangle;
    int borderWidth = 1;  // pixels
    Colour borderColour = colours::kindDefault;
    LineStyle lineStyle = LineStyle::Solid;
    FillStyle fillStyle = FillStyle::Transparent;
    Colour fillColour = colours::black;
    // Text boxes.
    bool multiLine = false;
    bool locked = false;
    ScrollBars scrollBars = ScrollBars::None;
    // Check boxes (0 clear, 1 checked, 2 grey) and option buttons (0 or 1).
    int value = 0;
    // Timers.
    int interval = 0;  // milliseconds; 0 never ticks
    // Message hooks: the control whose messages are watched, and the messages.
    std::string_view hookTarget = {};
    std::span<const int> watchedMessages = {};
};

// A form kind: the window's design properties and its controls. The table lists the controls of
// each container from back to front: a later row lies above an earlier one of the same layer.
struct FormDesign {
    std::string_view name;  // the form's name, matched without regard to case
    std::string_view caption = {};
    int left = 0;  // design place on the screen, in twips
    int top = 0;
    int clientWidth = 0;  // client area, in twips
    int clientHeight = 0;
    BorderStyle borderStyle = BorderStyle::Sizable;
    bool controlBox = true;
    bool minButton = true;
    bool maxButton = true;
    Colour backColour = colours::buttonFace;
    Colour foreColour = colours::buttonText;
    FontDesign font = {.face = "MS Sans Serif", .size = 8.25, .bold = true};
    bool keyPreview = false;     // the form sees every key before the focused control
    std::string_view icon = {};  // name of the window icon's picture
    WindowState windowState = WindowState::Normal;
    MousePointer mousePointer = MousePointer::Default;
    std::span<const ControlDesign> controls = {};
};

}  // namespace forms

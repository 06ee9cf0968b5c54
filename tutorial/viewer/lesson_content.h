#pragma once
// The rows of the lessons' own controls, written with a few helpers so that each row reads like
// the lesson's list: name, place, size and what the picture shows.
#include <array>
#include <span>
#include <string_view>

#include "forms.h"

namespace tutorial::viewer::content {

using forms::ControlDesign;
using forms::ControlKind;
namespace colours = forms::colours;

// A screen picture: hidden, disabled, scaled to its place.
constexpr ControlDesign Picture(std::string_view name, int left, int top, int width, int height,
                                std::string_view description, int border = 0) {
    return {.kind = ControlKind::Image,
            .name = name,
            .left = left,
            .top = top,
            .width = width,
            .height = height,
            .visible = false,
            .enabled = false,
            .borderStyle = border,
            .picture = name,
            .pictureDescription = description,
            .stretch = true};
}

// The same row inside a picture box or panel.
constexpr ControlDesign Inside(std::string_view container, ControlDesign row) {
    row.container = container;
    return row;
}

// A pointer, arrow or icon image of 480 x 480; `enabled` for the few that take the pointer.
constexpr ControlDesign Pointer(std::string_view name, int left, int top,
                                std::string_view description, bool enabled = false, int width = 480,
                                int height = 480) {
    ControlDesign row = Picture(name, left, top, width, height, description);
    row.enabled = enabled;
    return row;
}

// A yellow callout label, bordered, centred and wrapping.
constexpr ControlDesign Callout(std::string_view name, int left, int top, int width, int height,
                                forms::FontDesign font = {}) {
    return {.kind = ControlKind::Label,
            .name = name,
            .left = left,
            .top = top,
            .width = width,
            .height = height,
            .visible = false,
            .backColour = colours::yellow,
            .foreColour = colours::windowText,
            .font = font,
            .borderStyle = 1,
            .alignment = forms::Alignment::Centre,
            .wordWrap = true};
}

// A filled black shape: the shadow of a callout.
constexpr ControlDesign FilledShape(std::string_view name, int left, int top, int width, int height,
                                    forms::Colour fill = colours::black, bool visible = false) {
    return {.kind = ControlKind::Shape,
            .name = name,
            .left = left,
            .top = top,
            .width = width,
            .height = height,
            .visible = visible,
            .lineStyle = forms::LineStyle::Transparent,
            .fillStyle = forms::FillStyle::Solid,
            .fillColour = fill};
}

// A rectangle outline: highlight frames and the frames around notices.
constexpr ControlDesign Frame(std::string_view name, int left, int top, int width, int height,
                              forms::Colour colour, int borderWidth, bool visible = false) {
    return {.kind = ControlKind::Shape,
            .name = name,
            .left = left,
            .top = top,
            .width = width,
            .height = height,
            .visible = visible,
            .borderWidth = borderWidth,
            .borderColour = colour};
}

// The definition frame of lessons 3, 5 and 13: a grey 3-D panel with a title, the definition
// on a white field, and an icon.
constexpr std::array<ControlDesign, 5> DefinitionFrame(int left, int top, int height) {
    return {{
        {.kind = ControlKind::Panel3D,
         .name = "Def_Frame",
         .left = left,
         .top = top,
         .width = 3720,
         .height = height,
         .visible = false,
         .backColour = colours::lightGrey,
         .tabStop = false},
        {.kind = ControlKind::Shape,
         .name = "Def_Box_Frame",
         .container = "Def_Frame",
         .left = 105,
         .top = 495,
         .width = 3495,
         .height = height - 600,
         .borderWidth = 2,
         .borderColour = colours::white,
         .fillStyle = forms::FillStyle::Solid,
         .fillColour = colours::white},
        {.kind = ControlKind::Label,
         .name = "Def_Frame_Title",
         .container = "Def_Frame",
         .left = 660,
         .top = 120,
         .width = 2925,
         .height = 300,
         .backColour = colours::cyan,
         .foreColour = colours::windowText,
         .font = {.size = 9.75, .bold = true},
         .borderStyle = 1,
         .alignment = forms::Alignment::Centre},
        {.kind = ControlKind::Label,
         .name = "Def_Box",
         .container = "Def_Frame",
         .left = 165,
         .top = 525,
         .width = 3405,
         .height = height - 660,
         .backColour = colours::white,
         .foreColour = colours::black,
         .wordWrap = true},
        {.kind = ControlKind::Image,
         .name = "Def_Frame_Icon",
         .container = "Def_Frame",
         .left = 120,
         .top = 45,
         .width = 480,
         .height = 480,
         .enabled = false,
         .picture = "Def_Frame_Icon",
         .pictureDescription = "[icon]\nDefinition",
         .stretch = true},
    }};
}

// The lesson's own controls, back to front.
std::span<const ControlDesign> LessonContent(int lesson);

std::span<const ControlDesign> Lesson1Content();
std::span<const ControlDesign> Lesson2Content();
std::span<const ControlDesign> Lesson3Content();
std::span<const ControlDesign> Lesson4Content();
std::span<const ControlDesign> Lesson5Content();
std::span<const ControlDesign> Lesson6Content();
std::span<const ControlDesign> Lesson7Content();
std::span<const ControlDesign> Lesson8Content();
std::span<const ControlDesign> Lesson9Content();
std::span<const ControlDesign> Lesson10Content();
std::span<const ControlDesign> Lesson11Content();
std::span<const ControlDesign> Lesson12Content();
std::span<const ControlDesign> Lesson13Content();

}  // namespace tutorial::viewer::content

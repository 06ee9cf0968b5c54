#include "layout.h"

namespace forms {
namespace {

// The classic grey desktop scheme, by system colour index.
constexpr Colour systemColours[] = {
    0xC0C0C0,  // scroll bars
    0x808000,  // desktop
    0x800000,  // active title bar
    0x808080,  // inactive title bar
    0xC0C0C0,  // menu
    0xFFFFFF,  // window background
    0x000000,  // window frame
    0x000000,  // menu text
    0x000000,  // window text
    0xFFFFFF,  // title bar text
    0xC0C0C0,  // active border
    0xC0C0C0,  // inactive border
    0x808080,  // application workspace
    0x800000,  // highlight
    0xFFFFFF,  // highlight text
    0xC0C0C0,  // button face
    0x808080,  // button shadow
    0x808080,  // grey text
    0x000000,  // button text
    0xC0C0C0,  // inactive title bar text
    0xFFFFFF,  // button highlight
    0x000000,  // 3-D dark shadow
    0xDFDFDF,  // 3-D light
    0x000000,  // tooltip text
    0xE1FFFF,  // tooltip background
};

}  // namespace

Colour resolveColour(Colour colour) {
    if (!isSystemColour(colour)) {
        return colour & 0x00FFFFFF;
    }
    const Colour index = colour & 0xFF;
    return index < std::size(systemColours) ? systemColours[index] : 0;
}

}  // namespace forms

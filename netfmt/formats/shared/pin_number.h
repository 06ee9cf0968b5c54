#pragma once
// Pin numbers as the part-entry formats count them.

#include <string_view>

namespace netfmt {

// The decimal value of a pin text, up to its first NUL, when every character is a digit, else 0;
// an empty text gives 0.
int PinNumberOf(std::string_view pinText);

}  // namespace netfmt

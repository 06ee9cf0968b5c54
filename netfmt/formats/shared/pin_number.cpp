#include "pin_number.h"

namespace netfmt {

int PinNumberOf(std::string_view pinText) {
    // Long digit runs wrap as the 32-bit original did, instead of overflowing.
    unsigned value = 0;
    for (char c : pinText.substr(0, pinText.find('\0'))) {
        if (c < '0' || c > '9')
            return 0;
        value = value * 10u + static_cast<unsigned>(c - '0');
    }
    return static_cast<int>(value);
}

}  // namespace netfmt

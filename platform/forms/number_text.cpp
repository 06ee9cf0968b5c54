/*
 * Turns whole and fractional numbers into display text; a double holding a whole value below 1e15
 * in size takes the integer path, so 5.0 and 5 both give " 5".
 */
#include "number_text.h"

#include <cmath>
#include <cstdio>
#include <string_view>

namespace forms {

std::string numberText(long long value) {
    std::string digits = std::to_string(value);
    return value < 0 ? digits : " " + digits;
}

std::string numberText(double value) {
    // The finite test comes first, so infinities and NaN do not reach the cast.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15) {
        return numberText(static_cast<long long>(value));
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7G", value);
    std::string text = buffer;
    // "0.5" is written ".5", as the run time does.
    if (text.rfind("0.", 0) == 0) {
        text.erase(0, 1);
    } else if (text.rfind("-0.", 0) == 0) {
        text.erase(1, 1);
    }
    return value < 0 ? text : " " + text;
}

}  // namespace forms

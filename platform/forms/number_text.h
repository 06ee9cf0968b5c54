#pragma once
// Numbers as the run time turns them into text for display: a sign position comes first, a
// blank for zero and above, "-" below zero (" 5", " 0", "-1").

#include <string>

namespace forms {

std::string numberText(long long value);
// Whole numbers as above; others with up to seven significant digits, without a leading zero
// before the point (" .5", "-1.25").
std::string numberText(double value);

}  // namespace forms

#pragma once
// Small text rules of the shell: DOS paths and names are compared without regard to case,
// and blanks are trimmed as the command line and the progress record need. Private to the shell.

#include <string>
#include <string_view>

namespace tutorial::text {

std::string Upper(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
bool EndsWithNoCase(std::string_view text, std::string_view suffix);
// Removes blanks (spaces only, as the tutorial's trimming does) at both ends.
std::string_view TrimBlanks(std::string_view text);

}  // namespace tutorial::text

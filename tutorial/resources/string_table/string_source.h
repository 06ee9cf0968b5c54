#pragma once
// The string resources of the tutorial: text files of numbered texts, one per line,
//     <id><TAB><text>
// with the escapes \n, \t and \\ in the text, '#' comment lines and blank lines.
// This parser is shared by the build step that compiles the resources and its tests.

#include <string>
#include <string_view>
#include <vector>

namespace resources {

struct SourceEntry {
    int id = 0;
    std::string text;  // escapes resolved
    int line = 0;      // 1-based line in its file
};

struct SourceError {
    std::string file;
    int line = 0;
    std::string message;
};

// "file:line: message", the form compilers use so that editors can jump to it.
std::string describe(const SourceError& error);

struct ParsedSource {
    std::vector<SourceEntry> entries;
    std::vector<SourceError> errors;
};

// Parses one resource file. Duplicate ids within the file are reported as errors.
ParsedSource parseStringSource(std::string_view content, std::string_view fileName);

// Joins the entries of several files; an id defined twice is an error naming both places.
struct NamedSource {
    std::string file;
    ParsedSource parsed;
};
ParsedSource mergeSources(const std::vector<NamedSource>& sources);

// Highest id a string resource may carry (ids are 16-bit in the resource format).
inline constexpr int kMaxStringId = 65535;

}  // namespace resources

// DOS path arithmetic: no file is looked at here.
#include <algorithm>
#include <cctype>
#include <vector>

#include "dos_path.h"

namespace desktop {
namespace {

// toupper is undefined for negative values other than EOF, and a plain char above 127 may be
// negative, hence the cast.
char upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

bool hasDrive(std::string_view path) {
    return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

std::vector<std::string> splitNames(std::string_view path) {
    std::vector<std::string> names;
    std::string name;
    for (char c : path) {
        if (isSeparator(c)) {
            if (!name.empty()) {
                names.push_back(name);
            }
            name.clear();
        } else {
            name += c;
        }
    }
    if (!name.empty()) {
        names.push_back(name);
    }
    return names;
}

// Appends `names` to `folders`, resolving "." and ".."; ".." of the root stays at the root.
void appendNames(std::vector<std::string>& folders, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (name == ".") {
            continue;
        }
        if (name == "..") {
            if (!folders.empty()) {
                folders.pop_back();
            }
            continue;
        }
        folders.push_back(name);
    }
}

// One backtrack point is enough, since a later "*" can absorb whatever an earlier one might have
// taken. With "*B" and ABAB, the first B matches but the pattern ends too early, so the star takes
// in more until the last B fits.
bool matchFrom(std::string_view name, std::string_view pattern) {
    // Iterative wildcard match with one backtrack point for the last "*".
    std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || upper(pattern[p]) == upper(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            // The star takes one more character of the name, and matching resumes just behind the
            // star.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Stars left over match nothing, so "AB*" accepts AB; any other remaining character fails the
    // match.
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

}  // namespace

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return upper(x) == upper(y); });
}

// An empty path gives an empty result. With C:\A\B as current folder, ..\X gives C:\A\X and \X
// gives C:\X; D:F gives D:\T\F when the folder of D is D:\T.
std::string absoluteDosPath(std::string_view path, std::string_view currentFolder,
                            const std::map<char, std::string>& otherDriveFolders) {
    if (path.empty()) {
        return {};
    }
    // The drive is read from the first character, so a current folder that is not empty has to
    // begin with its drive letter.
    char drive = currentFolder.empty() ? 'C' : upper(currentFolder[0]);
    std::string_view base = currentFolder;
    if (hasDrive(path)) {
        char named = upper(path[0]);
        path.remove_prefix(2);
        // Naming the current drive changes nothing: the path still starts from currentFolder, and
        // the map is not consulted.
        if (named != drive) {
            drive = named;
            auto found = otherDriveFolders.find(named);
            if (found == otherDriveFolders.end()) {
                // The map's keys may be in either case; the upper-case one wins when both exist.
                found = otherDriveFolders.find(static_cast<char>(std::tolower(named)));
            }
            // Both branches are views, so no temporary string is made and base keeps pointing into
            // the caller's map.
            base = found != otherDriveFolders.end() ? std::string_view(found->second)
                                                    : std::string_view();
        }
    }
    std::vector<std::string> folders;
    // After a bare "D:" nothing is left of the path; the empty test comes first so that path[0] is
    // not read, and the result is that drive's current folder.
    if (path.empty() || !isSeparator(path[0])) {
        // Relative: start from the drive's current folder (its root when none is known).
        std::string_view rest = base.size() >= 2 && hasDrive(base) ? base.substr(2) : base;
        appendNames(folders, splitNames(rest));
    }
    appendNames(folders, splitNames(path));
    // The root keeps its backslash, and separators go only between folders, so the result ends in
    // one only when it is the root.
    std::string result{drive, ':', '\\'};
    for (std::size_t i = 0; i < folders.size(); ++i) {
        if (i > 0) {
            result += '\\';
        }
        result += folders[i];
    }
    return result;
}

std::string dosParent(std::string_view absolutePath) {
    std::size_t last = absolutePath.find_last_of("\\/");
    if (last == std::string_view::npos) {
        return std::string(absolutePath);
    }
    if (last <= 2) {
        return std::string(absolutePath.substr(0, std::min<std::size_t>(last + 1, 3)));
    }
    return std::string(absolutePath.substr(0, last));
}

std::string dosFileName(std::string_view absolutePath) {
    // The colon counts as a separator too, so C:F gives F; a path that ends in a separator gives
    // an empty name.
    std::size_t last = absolutePath.find_last_of("\\/:");
    return std::string(last == std::string_view::npos ? absolutePath
                                                      : absolutePath.substr(last + 1));
}

std::string dosJoin(std::string_view folder, std::string_view name) {
    std::string result(folder);
    // An empty folder adds no separator, which would turn a relative name into one from the root.
    if (!result.empty() && !isSeparator(result.back())) {
        result += '\\';
    }
    result += name;
    return result;
}

bool matchesDosPattern(std::string_view name, std::string_view pattern) {
    if (matchFrom(name, pattern)) {
        return true;
    }
    // "NAME.*" also matches NAME without an extension, as DOS matches it.
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
        name.find('.') == std::string_view::npos) {
        // README fails against "README.*" for want of a dot and is tried again against "README";
        // in the same way "*.*" becomes "*" and accepts names without an extension.
        return matchFrom(name, pattern.substr(0, pattern.size() - 2));
    }
    return false;
}

}  // namespace desktop

// Whether two paths name one file: the entry and netfmt refuse an output that would empty the
// netlist or the other output.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "netfmt_framework.h"

namespace netfmt {
namespace {

namespace fs = std::filesystem;

// Links are followed at most this often, as the system does.
constexpr int kMostLinksFollowed = 40;

// The path a file is reached by once every link on the way is followed. The last element
// need not exist (an output yet to be made); its folder is resolved as far as it exists. A
// ".." is resolved where the system resolves it, after the link before it: "link/../out" is
// beside the link's target.
fs::path resolvedPath(std::string_view given) {
    std::error_code ignored;
    fs::path path = fs::absolute(fs::path(given), ignored);
    for (int links = 0; links < kMostLinksFollowed; ++links) {
        fs::path folder = fs::weakly_canonical(path.parent_path(), ignored);
        if (!folder.empty())
            path = folder / path.filename();
        if (!fs::is_symlink(path, ignored))
            break;
        fs::path target = fs::read_symlink(path, ignored);
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

bool isSameFile(std::string_view first, std::string_view second) {
    struct stat a {};
    struct stat b {};
    if (::stat(std::string(first).c_str(), &a) == 0 &&
        ::stat(std::string(second).c_str(), &b) == 0) {
        // Hard links and every spelling of one path meet here.
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    }
    return resolvedPath(first) == resolvedPath(second);
}

}  // namespace

std::optional<SharedFile> FindSharedFile(std::string_view netlistPath,
                                         std::string_view firstOutputPath,
                                         std::string_view secondOutputPath) {
    if (isSameFile(firstOutputPath, netlistPath))
        return SharedFile{.output = firstOutputPath, .other = netlistPath};
    if (secondOutputPath.empty())
        return std::nullopt;
    if (isSameFile(secondOutputPath, netlistPath))
        return SharedFile{.output = secondOutputPath, .other = netlistPath};
    if (isSameFile(secondOutputPath, firstOutputPath))
        return SharedFile{.output = secondOutputPath, .other = firstOutputPath};
    return std::nullopt;
}

}  // namespace netfmt

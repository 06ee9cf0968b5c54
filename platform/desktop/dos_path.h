#pragma once
// DOS paths as the tutorial writes them, and the drive table that maps them to host folders.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings.h"

namespace desktop {

// The tutorial writes paths as DOS does: a drive letter, backslashes, any case
// ("C:\SKEMRA\TUTORIAL", "..\SKEMRA.EXE"). Names match without regard to case.

// The absolute, normal form of `path` against `currentFolder` (an absolute folder such as
// "C:\SKEMRA\TUTORIAL") and the current folders of the other drives: forward slashes become
// backslashes, "." and ".." are resolved (".." of a root stays at the root), repeated and
// trailing backslashes go (a root keeps its one: "C:\"), the drive letter is upper case; the
// case of names is kept. "D:NAME" is relative to the current folder of drive D, "\NAME" to the
// root of the current drive. Empty for an empty path.
std::string absoluteDosPath(std::string_view path, std::string_view currentFolder,
                            const std::map<char, std::string>& otherDriveFolders = {});

// The folder part of an absolute DOS path ("C:\A\B.TXT" gives "C:\A", "C:\A" gives "C:\"), and
// its last name ("B.TXT"; empty for a root).
std::string dosParent(std::string_view absolutePath);
std::string dosFileName(std::string_view absolutePath);
// `folder` & "\" & `name`, without doubling the backslash of a root.
std::string dosJoin(std::string_view folder, std::string_view name);
// The wildcard match of DOS file patterns, without regard to case: "*" any run, "?" one
// character; a pattern ending in ".*" also matches the name without an extension ("BENCH.*"
// matches "BENCH").
bool matchesDosPattern(std::string_view name, std::string_view pattern);
// Names compared as DOS compares them.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

// Drive letters to host folders: drive C is the host root unless LESSONAR_DRIVE_C names
// another folder; every other drive exists only when LESSONAR_DRIVE_<letter> names a folder.
// A setting that is not an absolute host path is ignored.
class DriveTable {
  public:
    DriveTable();  // drive C only, the host root
    explicit DriveTable(const Settings& settings);
    explicit DriveTable(std::map<char, std::string> hostFolders);

    std::optional<std::string> hostFolder(char drive) const;
    std::vector<char> drives() const;
    // The host path of an absolute DOS path, name for name, without looking at the disk;
    // nullopt when its drive is not in the table.
    std::optional<std::string> toHost(std::string_view absoluteDos) const;
    // The DOS path of an absolute host path: its drive is the one whose folder is the longest
    // prefix of it (whole names only); nullopt when no drive holds it.
    std::optional<std::string> toDos(std::string_view hostPath) const;

  private:
    std::map<char, std::string> folders_;
};

}  // namespace desktop

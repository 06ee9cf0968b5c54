// Choosing the working folder: the tutorial's own folder, the "-i" folder, the Windows folder.
#include <cstdio>
#include <random>

#include "shell.h"
#include "text_rules.h"

namespace tutorial {
namespace {

// Creates a probe file of a name that is not taken and deletes that file again. Exclusive
// creation means that no file already in the folder is ever replaced or deleted.
bool CanCreateFileIn(desktop::FileSystem& files, const std::string& folder) {
    std::random_device seed;
    std::uniform_int_distribution<unsigned> digits(0, 0xFFFF);
    for (int attempt = 0; attempt < 16; ++attempt) {
        char name[16];
        std::snprintf(name, sizeof name, "~LSN%04X.TMP", digits(seed));
        const std::string probe = folder + "\\" + name;
        const desktop::FileError result = files.createExclusive(probe);
        if (result == desktop::FileError::None) {
            files.deleteFile(probe);
            return true;
        }
        if (result != desktop::FileError::AlreadyExists) {
            return false;
        }
    }
    return false;
}

}  // namespace

bool IsWritableDir(Tutorial& t, std::string& path) {
    if (path.size() == 2 && path[1] == ':') {
        path += '\\';
    }
    if (path.empty()) {
        return false;
    }
    desktop::FileSystem& files = t.desktop.files;
    const std::optional<desktop::FileInfo> info = files.lookUp(path);
    if (!info) {
        return false;
    }
    if (path.ends_with('\\')) {
        path.pop_back();
    }
    if (info->readOnly) {
        return false;
    }
    return CanCreateFileIn(files, path);
}

std::string GetWinDir(Tutorial& t) {
    return desktop::getWindowsDirectory(t.desktop.settings, t.desktop.files);
}

void ChooseWorkDir(Tutorial& t) {
    t.WorkDir.clear();
    std::string ownFolder = t.start.appPath;
    if (IsWritableDir(t, ownFolder)) {
        t.WorkDir = t.start.appPath;
    }
    const HostToDosPath toDos = [&t](std::string_view hostPath) {
        return t.desktop.files.dosPath(hostPath).value_or(std::string(hostPath));
    };
    if (std::optional<std::string> folder = OptionFolder(t.start.commandLine, toDos)) {
        if (IsWritableDir(t, *folder)) {
            // A folder without a drive is made whole now: the start of the editor changes the
            // current folder, and the work files must not follow it.
            const bool hasDrive = folder->size() >= 2 && (*folder)[1] == ':';
            t.WorkDir = hasDrive ? *folder : t.desktop.files.absolutePath(*folder);
        } else {
            AskMessage(t, message::OptionFolderNotWritable, text::Upper(*folder));
            t.WorkDir.clear();
        }
    }
    if (t.WorkDir.empty()) {
        std::string windowsFolder = GetWinDir(t);
        if (IsWritableDir(t, windowsFolder)) {
            t.WorkDir = windowsFolder;
        }
    }
    if (t.WorkDir.empty() && AskMessage(t, message::NoWorkingFolder) != forms::answer::yes) {
        EndProgram(t);
    }
}

std::string ShortWorkDir(const Tutorial& t) {
    return ShortWorkDir(t.WorkDir);
}

}  // namespace tutorial

// The progress record in the working folder: read once at start-up, written whole.
#include <algorithm>

#include "shell.h"

namespace tutorial {
namespace {

std::string ProgressPath(const Tutorial& t) {
    return t.WorkDir + "\\" + std::string(ProgressFileName);
}

// The new record is written here first, so that a failed write leaves the old one whole.
std::string NewProgressPath(const Tutorial& t) {
    return t.WorkDir + "\\SKEMRA.LR~";
}

void ShowProgressMarkers(Tutorial& t) {
    for (int lesson = 1; lesson <= 13; ++lesson) {
        const std::string number = std::to_string(lesson);
        if ((t.Progress[lesson] & 1) == 1) {
            t.app.control(window::LessonMenu, "Chk_" + number + "_Lsn").setVisible(true);
        }
        if ((t.Progress[lesson] & 2) == 2) {
            t.app.control(window::LessonMenu, "Chk_" + number + "_Exr").setVisible(true);
        }
    }
}

}  // namespace

void ReadProgress(Tutorial& t) {
    desktop::FileSystem& files = t.desktop.files;
    const std::string path = ProgressPath(t);
    const std::optional<desktop::FileInfo> info = files.lookUp(path);
    if (!info) {
        files.createExclusive(path);
        return;
    }
    if (info->length == 0) {
        return;
    }
    std::string content;
    if (info->folder || files.readFile(path, content) != desktop::FileError::None) {
        t.ProgressDamaged = true;
        return;
    }
    const ProgressReading reading = ParseProgressRecord(content);
    t.ProgressDamaged = !reading.whole();
    for (int i = 0; i < reading.count; ++i) {
        const std::int16_t value = reading.values[static_cast<std::size_t>(i)];
        if (i < 15) {
            t.Progress[static_cast<std::size_t>(i + 1)] = value;
        } else {
            t.MenuStyle = value;
        }
    }
    if (!reading.complete()) {
        return;
    }
    t.SavedProgress = t.Progress;
    t.SavedMenuStyle = t.MenuStyle;
    ShowProgressMarkers(t);
}

namespace {

// No entry of the folder has the name, not even a link that leads nowhere (which a look-up does
// not find): a file of that name can be made new, and is deleted again.
bool NameIsFree(desktop::FileSystem& files, const std::string& path) {
    if (files.exists(path)) {
        return false;
    }
    const desktop::FileError made = files.createExclusive(path);
    if (made == desktop::FileError::None) {
        files.deleteFile(path);
    }
    return made != desktop::FileError::AlreadyExists;
}

}  // namespace

std::string KeptProgressPath(Tutorial& t) {
    desktop::FileSystem& files = t.desktop.files;
    if (!t.KeptProgressPath.empty() && NameIsFree(files, t.KeptProgressPath)) {
        return t.KeptProgressPath;
    }
    t.KeptProgressPath.clear();
    for (int number = 1; number <= 99; ++number) {
        const std::string candidate = t.WorkDir + "\\SKEMRA" + std::to_string(number) + ".LRN";
        if (NameIsFree(files, candidate)) {
            t.KeptProgressPath = candidate;
            break;
        }
    }
    return t.KeptProgressPath;
}

namespace {

// Moves a damaged record aside under its kept name, never over a file that is there; true when
// nothing of it can be lost by the save.
bool KeepDamagedProgress(Tutorial& t) {
    if (!t.ProgressDamaged) {
        return true;
    }
    desktop::FileSystem& files = t.desktop.files;
    const std::string path = ProgressPath(t);
    if (!files.exists(path)) {
        t.ProgressDamaged = false;  // gone since it was read: nothing left to keep
        return true;
    }
    const std::string kept = KeptProgressPath(t);
    if (kept.empty() || files.renameFile(path, kept) != desktop::FileError::None) {
        return false;
    }
    t.ProgressDamaged = false;
    return true;
}

}  // namespace

bool SaveProgress(Tutorial& t) {
    ProgressValues values{};
    std::copy(t.Progress.begin() + 1, t.Progress.end(), values.begin());
    values[15] = t.MenuStyle;
    desktop::FileSystem& files = t.desktop.files;
    const std::string path = ProgressPath(t);
    const std::string newPath = NewProgressPath(t);
    const bool damaged = t.ProgressDamaged;
    if (KeepDamagedProgress(t) &&
        files.writeFile(newPath, FormatProgressRecord(values)) == desktop::FileError::None &&
        files.renameFile(newPath, path) == desktop::FileError::None) {
        return true;
    }
    files.deleteFile(newPath);
    // A save that failed leaves the damaged record where it was, to be read and kept next time.
    if (damaged && !t.ProgressDamaged && !files.exists(path) &&
        files.renameFile(t.KeptProgressPath, path) == desktop::FileError::None) {
        t.ProgressDamaged = true;
    }
    AskMessage(t, message::ProgressNotSaved, path);
    return false;
}

void AskSaveProgress(Tutorial& t) {
    if (t.WorkDir.empty()) {
        return;
    }
    if (t.ProgressDamaged) {
        if (AskMessage(t, message::SaveDamagedProgress, KeptProgressPath(t)) ==
            forms::answer::yes) {
            SaveProgress(t);
        }
        return;
    }
    if (std::equal(t.Progress.begin() + 1, t.Progress.end(), t.SavedProgress.begin() + 1)) {
        SaveProgress(t);
        return;
    }
    if (AskMessage(t, message::SaveProgress) == forms::answer::yes) {
        SaveProgress(t);
    }
}

}  // namespace tutorial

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
    std::string content;
    if (info->length == 0 || files.readFile(path, content) != desktop::FileError::None) {
        return;
    }
    const ProgressReading reading = ParseProgressRecord(content);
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
    ShowProgressMarkers(t);
}

bool SaveProgress(Tutorial& t) {
    ProgressValues values{};
    std::copy(t.Progress.begin() + 1, t.Progress.end(), values.begin());
    values[15] = t.MenuStyle;
    desktop::FileSystem& files = t.desktop.files;
    const std::string path = ProgressPath(t);
    const std::string newPath = NewProgressPath(t);
    if (files.writeFile(newPath, FormatProgressRecord(values)) == desktop::FileError::None &&
        files.renameFile(newPath, path) == desktop::FileError::None) {
        return true;
    }
    files.deleteFile(newPath);
    AskMessage(t, message::ProgressNotSaved, path);
    return false;
}

void AskSaveProgress(Tutorial& t) {
    if (t.WorkDir.empty()) {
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

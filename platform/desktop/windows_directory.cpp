/*
 * Chooses a host folder from the settings, converts it to a DOS path and creates it. An explicit
 * setting wins; the two environment names follow. An empty string means no folder was chosen or a
 * later step failed.
 */
#include "file_system.h"

namespace desktop {
namespace {

std::optional<std::string> windowsHostFolder(const Settings& settings) {
    if (auto folder = settings.value(settingWindowsDir)) {
        return folder;
    }
    // A value without a leading slash is passed over, so a relative path here falls through to
    // HOME.
    if (auto data = settings.value("XDG_DATA_HOME"); data && data->front() == '/') {
        return *data + "/lessonar/WINDOWS";
    }
    if (auto home = settings.value("HOME"); home && home->front() == '/') {
        return *home + "/.local/share/lessonar/WINDOWS";
    }
    return std::nullopt;
}

}  // namespace

std::string getWindowsDirectory(const Settings& settings, FileSystem& files) {
    auto host = windowsHostFolder(settings);
    if (!host) {
        return {};
    }
    auto dos = files.dosPath(*host);
    if (!dos || files.createFolder(*dos) != FileError::None) {
        return {};
    }
    return *dos;
}

}  // namespace desktop

#include <cctype>

#include "dos_path.h"

namespace desktop {
namespace {

// The cast to unsigned char matters: std::toupper is undefined for a negative char.
char upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// A host folder without its trailing slashes ("/" stays "/").
std::string trimmedFolder(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

}  // namespace

DriveTable::DriveTable() : folders_{{'C', "/"}} {}

// Delegating first puts C at "/", which stays unless a usable setting replaces it.
DriveTable::DriveTable(const Settings& settings) : DriveTable() {
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        auto folder = settings.value(std::string(settingDrivePrefix) + letter);
        if (folder && folder->front() == '/') {
            folders_[letter] = trimmedFolder(*folder);
        }
    }
}

// Adds no drive C by itself. Keys that differ only in case fall on one entry, and the lower-case
// one wins because the map yields it later.
DriveTable::DriveTable(std::map<char, std::string> hostFolders) {
    for (auto& [drive, folder] : hostFolders) {
        folders_[upper(drive)] = trimmedFolder(folder);
    }
}

std::optional<std::string> DriveTable::hostFolder(char drive) const {
    auto found = folders_.find(upper(drive));
    if (found == folders_.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::vector<char> DriveTable::drives() const {
    std::vector<char> letters;
    for (const auto& entry : folders_) {
        letters.push_back(entry.first);
    }
    return letters;
}

std::optional<std::string> DriveTable::toHost(std::string_view absoluteDos) const {
    if (absoluteDos.size() < 2 || absoluteDos[1] != ':') {
        return std::nullopt;
    }
    auto folder = hostFolder(absoluteDos[0]);
    if (!folder) {
        return std::nullopt;
    }
    std::string host = *folder;
    std::string_view rest = absoluteDos.substr(2);
    std::string name;
    auto flush = [&] {
        if (!name.empty()) {
            // The root "/" already ends in a slash, so C:\TEMP gives /TEMP and not //TEMP.
            if (host.empty() || host.back() != '/') {
                host += '/';
            }
            host += name;
            name.clear();
        }
    };
    for (char c : rest) {
        if (c == '\\' || c == '/') {
            flush();
        } else {
            name += c;
        }
    }
    // The last name has no separator after it, so the loop has not added it yet.
    flush();
    return host;
}

std::optional<std::string> DriveTable::toDos(std::string_view hostPath) const {
    if (hostPath.empty() || hostPath[0] != '/') {
        return std::nullopt;
    }
    std::string path = trimmedFolder(std::string(hostPath));
    const std::string* bestFolder = nullptr;
    char bestDrive = 0;
    for (const auto& [drive, folder] : folders_) {
        // A matching prefix must end at a name boundary: /srv/database starts with /srv/data, but
        // its next character is "b", not a slash. The root is tested apart because its own slash
        // is that boundary.
        bool holds =
            folder == "/" || (path.compare(0, folder.size(), folder) == 0 &&
                              (path.size() == folder.size() || path[folder.size()] == '/'));
        if (holds && (bestFolder == nullptr || folder.size() > bestFolder->size())) {
            bestFolder = &folder;
            bestDrive = drive;
        }
    }
    if (bestFolder == nullptr) {
        return std::nullopt;
    }
    // For a folder other than the root the rest starts with a slash; the loop drops it because dos
    // already ends in a backslash.
    std::string rest = *bestFolder == "/" ? path.substr(1) : path.substr(bestFolder->size());
    std::string dos{bestDrive, ':', '\\'};
    for (char c : rest) {
        if (c == '/') {
            if (dos.back() != '\\') {
                dos += '\\';
            }
        } else {
            dos += c;
        }
    }
    // The length test keeps the backslash of a root such as "C:\".
    if (dos.size() > 3 && dos.back() == '\\') {
        dos.pop_back();
    }
    return dos;
}

}  // namespace desktop

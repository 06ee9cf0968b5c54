// The current drive and folders that every file system keeps, as DOS keeps them per drive.
#include <cctype>

#include "desktop.h"

namespace desktop {
namespace {

char upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

}  // namespace

char FileSystem::currentDrive() const {
    return drive_;
}

std::string FileSystem::currentFolder(char drive) const {
    // The keys of folders_ are upper case, so a letter from the caller is converted before the
    // lookup.
    char letter = drive == 0 ? drive_ : upper(drive);
    auto found = folders_.find(letter);
    if (found != folders_.end()) {
        return found->second;
    }
    // A drive without a recorded folder is at its root; whether the drive exists is not checked
    // here.
    return std::string{letter, ':', '\\'};
}

FileError FileSystem::changeDrive(char drive) {
    char letter = upper(drive);
    if (!hasDrive(letter)) {
        return FileError::DriveNotReady;
    }
    drive_ = letter;
    return FileError::None;
}

FileError FileSystem::changeFolder(std::string_view path) {
    std::string folder = absolutePath(path);
    if (folder.empty()) {
        return FileError::PathNotFound;
    }
    if (!hasDrive(folder[0])) {
        return FileError::DriveNotReady;
    }
    auto info = lookUp(folder);
    if (!info || !info->folder) {
        return FileError::PathNotFound;
    }
    // Reached only after the checks, so a failed call leaves the old folder. The path is stored in
    // the case the caller wrote, not the case on the disk.
    folders_[folder[0]] = folder;
    return FileError::None;
}

std::string FileSystem::absolutePath(std::string_view path) const {
    return absoluteDosPath(path, currentFolder(), folders_);
}

// Checks neither drive nor folder, so a subclass must pass an absolute folder on that drive.
// drive_ is set first because it is the key of the next line.
void FileSystem::setCurrent(char drive, std::string folder) {
    drive_ = upper(drive);
    folders_[drive_] = std::move(folder);
}

}  // namespace desktop

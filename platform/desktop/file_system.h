#pragma once
// The file calls of the tutorial on DOS paths, on the host's files, and the Windows folder.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dos_path.h"
#include "settings.h"

namespace desktop {

// The failures of the file calls, as DOS names them.
enum class FileError {
    None = 0,
    NotFound,          // no such file
    PathNotFound,      // no such folder on the way
    AccessDenied,      // read-only file or folder, or a folder where a file is meant
    SharingViolation,  // the file is held open by a program
    DriveNotReady,     // no such drive, or it cannot be read
    WriteFault,        // the write failed (disk full, device error)
    AlreadyExists,     // exclusive creation found the name taken
};

struct FileInfo {
    std::string name = {};  // as stored, in its own case
    bool folder = false;
    bool readOnly = false;
    std::uint64_t length = 0;
};

// The file calls that the tutorial makes, on DOS paths. A relative path is resolved against the
// current folder (of the path's drive when it names one). Each drive has its own current
// folder, as in DOS. A held file can be read and copied but not replaced, renamed or deleted; a
// read-only one cannot be written, replaced or deleted either.
class FileSystem {
  public:
    virtual ~FileSystem() = default;

    char currentDrive() const;
    // CurDir: the current folder of `drive` (of the current drive for 0), e.g. "C:\SKEMRA".
    std::string currentFolder(char drive = 0) const;
    // ChDrive: DriveNotReady when the drive does not exist.
    FileError changeDrive(char drive);
    // ChDir: the current folder of the path's drive; the current drive stays.
    FileError changeFolder(std::string_view path);
    // The absolute DOS form of `path` against the current folders.
    std::string absolutePath(std::string_view path) const;

    // The file or folder at `path`, or nullopt (GetAttr, FileLen, Dir with folders).
    virtual std::optional<FileInfo> lookUp(std::string_view path) const = 0;
    bool exists(std::string_view path) const { return lookUp(path).has_value(); }
    // Dir: the names of the files (never folders) in the pattern's folder that match its last
    // name ("C:\WORK\*.KPJ"), in the case stored, sorted without regard to case.
    virtual std::vector<std::string> list(std::string_view pattern) const = 0;

    virtual FileError readFile(std::string_view path, std::string& content) const = 0;
    // Creates the file or replaces its whole content, by way of a new file beside it: a failure
    // leaves no part of the new content and the old file as it was. The content is on the disk
    // when None comes back.
    virtual FileError writeFile(std::string_view path, std::string_view content) = 0;
    // FileCopy: the target is replaced whole, as writeFile does, but not flushed to the disk
    // (a copy can be made again); a failure leaves it as it was and no part of the copy.
    virtual FileError copyFile(std::string_view from, std::string_view to) = 0;
    // Kill of one file (never a folder).
    virtual FileError deleteFile(std::string_view path) = 0;
    // A new empty file; AlreadyExists when the name is taken.
    virtual FileError createExclusive(std::string_view path) = 0;
    // Name: the file gets the new name, replacing a file of that name; the new name is on the
    // disk when None comes back.
    virtual FileError renameFile(std::string_view from, std::string_view to) = 0;
    // MkDir, also of the missing folders above it; None when the folder exists.
    virtual FileError createFolder(std::string_view path) = 0;

    // A program holds the file open (the editor holds its open designs): it cannot be
    // replaced, renamed or deleted until released. Holds are counted.
    virtual FileError hold(std::string_view path) = 0;
    virtual void release(std::string_view path) = 0;

    // The host path of a DOS path, with every existing name in its stored case; nullopt when the
    // drive is missing (or the file system has no host).
    virtual std::optional<std::string> hostPath(std::string_view path) const = 0;
    // The DOS path of a host path, through the drive table.
    virtual std::optional<std::string> dosPath(std::string_view hostPath) const = 0;
    virtual bool hasDrive(char drive) const = 0;

  protected:
    // The current drive starts as C unless a subclass sets another.
    void setCurrent(char drive, std::string folder);

  private:
    char drive_ = 'C';
    std::map<char, std::string> folders_;
};

// The host's files through the drive table. The current drive and folder start as the DOS
// form of the process's working folder (drive C's root when no drive holds it). Read-only means
// no write permission bit; such a file is refused for writing and deletion here also when the
// host would allow it (root).
class HostFileSystem final : public FileSystem {
  public:
    explicit HostFileSystem(DriveTable drives = DriveTable());

    std::optional<FileInfo> lookUp(std::string_view path) const override;
    std::vector<std::string> list(std::string_view pattern) const override;
    FileError readFile(std::string_view path, std::string& content) const override;
    FileError writeFile(std::string_view path, std::string_view content) override;
    FileError copyFile(std::string_view from, std::string_view to) override;
    FileError deleteFile(std::string_view path) override;
    FileError createExclusive(std::string_view path) override;
    FileError renameFile(std::string_view from, std::string_view to) override;
    FileError createFolder(std::string_view path) override;
    FileError hold(std::string_view path) override;
    void release(std::string_view path) override;
    std::optional<std::string> hostPath(std::string_view path) const override;
    std::optional<std::string> dosPath(std::string_view hostPath) const override;
    bool hasDrive(char drive) const override;

  private:
    DriveTable drives_;
    std::map<std::string, int> held_;  // host paths
};

// GetWindowsDirectoryA: the DOS path of the per-user Windows folder (LESSONAR_WINDOWS_DIR, else
// $XDG_DATA_HOME/lessonar/WINDOWS, else $HOME/.local/share/lessonar/WINDOWS), created on first
// use; empty when it cannot be made or no drive holds it.
std::string getWindowsDirectory(const Settings& settings, FileSystem& files);

}  // namespace desktop

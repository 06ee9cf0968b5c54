#pragma once
// Files in memory for tests: read-only, held and failing files and missing drives, which root
// cannot meet on the host.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "file_system.h"

namespace desktop {

// Files in memory, for tests that run as root: drive C exists with an empty root; other drives
// are added; files and folders can be made read-only, held or failing.
class TestFileSystem final : public FileSystem {
  public:
    // `drives` gives hostPath and dosPath their mapping; it does not add drives.
    explicit TestFileSystem(DriveTable drives = DriveTable());
    ~TestFileSystem() override;

    // Setting up.
    void addDrive(char drive);
    void removeDrive(char drive);           // the drive and all on it are gone (DriveNotReady)
    void addFolder(std::string_view path);  // with the folders above it
    void addFile(std::string_view path, std::string_view content = {});  // folders made too
    void setReadOnly(std::string_view path, bool readOnly);              // a file or a folder
    // Every write to `path` (a file, or a folder and all below it) fails with WriteFault.
    void setFailingWrites(std::string_view path, bool failing);
    bool isHeld(std::string_view path) const;
    // Reads a file's content; empty when there is none.
    std::string content(std::string_view path) const;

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
    struct State;
    DriveTable drives_;
    std::unique_ptr<State> state_;
};

}  // namespace desktop

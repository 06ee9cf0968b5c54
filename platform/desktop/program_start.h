#pragma once
// The start of a program in place of WinExec: never through a shell, with WinExec's results.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "file_system.h"
#include "window_table.h"

namespace desktop {

// WinExec results: below 32 a failure (never 0), 32 and more started.
inline constexpr int startFileNotFound = 2;
inline constexpr int startPathNotFound = 3;
inline constexpr int startAccessDenied = 5;
inline constexpr int startOutOfMemory = 8;
inline constexpr int startNotAProgram = 11;
inline constexpr int startFailed = 31;  // any other failure
inline constexpr int startedFirst = 32;

// The environment variable that hands the show command to a started program.
inline constexpr std::string_view showCommandVariable = "LESSONAR_SHOW_COMMAND";

struct StartRequest {
    std::string program = {};  // DOS path, absolute or relative to the current folder
    std::vector<std::string> arguments = {};  // passed one by one, as they stand
    ShowCommand show = ShowCommand::ShowNoActivate;
};

// A start as it was made: what the started program receives.
struct StartedProgram {
    std::string program = {};                 // absolute DOS path of the program file as found
    std::string hostProgram = {};             // its host path (empty without a host)
    std::vector<std::string> arguments = {};  // after the program name
    std::string workingFolder = {};           // the current folder at the start (DOS path)
    ShowCommand show = ShowCommand::ShowNoActivate;
};

class ProgramStarter {
  public:
    virtual ~ProgramStarter() = default;
    // WinExec: starts the program file of `request` (looked up without regard to case) in the
    // current folder, without a shell, and returns at once with a WinExec result.
    virtual int winExec(const StartRequest& request) = 0;
};

// Starts host programs with posix_spawn. A program file is an ELF file or a script with "#!".
// The started program inherits the environment, plus LESSONAR_SHOW_COMMAND with the show
// command's number; it is reaped when it ends.
class HostProgramStarter final : public ProgramStarter {
  public:
    explicit HostProgramStarter(FileSystem& files) : files_(files) {}
    int winExec(const StartRequest& request) override;

  private:
    FileSystem& files_;
};

// Records each start. The program file is looked up in the file system (2 or 3 when it is not
// there); then `onStart` decides the result (33 when there is none), so a test can bring up
// the stand-in editor model as the started program.
class TestProgramStarter final : public ProgramStarter {
  public:
    using OnStart = std::function<int(const StartedProgram&)>;
    explicit TestProgramStarter(FileSystem& files, OnStart onStart = {})
        : files_(files), onStart_(std::move(onStart)) {}
    int winExec(const StartRequest& request) override;
    void setOnStart(OnStart onStart) { onStart_ = std::move(onStart); }
    // Every start that found its program file, in order.
    const std::vector<StartedProgram>& started() const { return started_; }

  private:
    FileSystem& files_;
    OnStart onStart_;
    std::vector<StartedProgram> started_;
};

}  // namespace desktop

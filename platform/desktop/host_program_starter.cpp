// Program start without a shell: posix_spawn with the argument vector and the working folder.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "host_spawn.h"
#include "program_file.h"
#include "program_start.h"

// Starts the program that a request names and returns either a start error or a number no lower
// than startedFirst. The name is first resolved to a program file, then the working folder and the
// first bytes of the file are checked on the host, and only then is the process spawned. The
// folder is checked before the spawn because a missing folder and a missing file could both come
// back from it as ENOENT. The show command travels to the child as an environment variable.
extern char** environ;

namespace desktop {
namespace {

// A program file is an ELF binary or a script that names its interpreter.
int checkProgramFile(const std::string& host) {
    int fd = open(host.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return errno == ENOENT ? startFileNotFound : startAccessDenied;
    }
    char magic[4] = {};
    // Four bytes are required for ELF, so a shorter file cannot pass as one, while a script needs
    // just two. A failed read gives -1 and ends as startNotAProgram.
    ssize_t n = read(fd, magic, sizeof magic);
    close(fd);
    bool elf = n == 4 && std::memcmp(magic,
                                     "\x7f"
                                     "ELF",
                                     4) == 0;
    bool script = n >= 2 && magic[0] == '#' && magic[1] == '!';
    return elf || script ? 0 : startNotAProgram;
}

int fromSpawnError(int error) {
    switch (error) {
        case ENOENT:
            return startFileNotFound;
        case ENOTDIR:
            return startPathNotFound;
        case EACCES:
        case EPERM:
            return startAccessDenied;
        case ENOMEM:
        case EAGAIN:
        case E2BIG:
            return startOutOfMemory;
        case ENOEXEC:
            return startNotAProgram;
        default:
            return startFailed;
    }
}

std::vector<std::string> childEnvironment(ShowCommand show) {
    std::vector<std::string> variables;
    std::string prefix = std::string(showCommandVariable) + "=";
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        // The prefix ends in '=', so a variable whose name merely begins the same way is kept.
        // Dropping the inherited value leaves the child a single entry, the one added below.
        if (std::strncmp(*entry, prefix.c_str(), prefix.size()) != 0) {
            variables.emplace_back(*entry);
        }
    }
    variables.push_back(prefix + std::to_string(static_cast<int>(show)));
    return variables;
}

}  // namespace

int HostProgramStarter::winExec(const StartRequest& request) {
    ProgramFile file = findProgramFile(files_, request.program);
    if (file.error != 0) {
        return file.error;
    }
    auto host = files_.hostPath(file.dosPath);
    auto folder = files_.hostPath(files_.currentFolder());
    struct stat folderInfo {};
    if (!host || !folder || stat(folder->c_str(), &folderInfo) != 0 ||
        !S_ISDIR(folderInfo.st_mode)) {
        return startPathNotFound;
    }
    if (int error = checkProgramFile(*host); error != 0) {
        return error;
    }

    std::vector<std::string> arguments{*host};
    arguments.insert(arguments.end(), request.arguments.begin(), request.arguments.end());
    pid_t pid = 0;
    int error = spawnHostProgram({.program = *host,
                                  .arguments = std::move(arguments),
                                  .environment = childEnvironment(request.show),
                                  .workingFolder = *folder,
                                  // The editor outlives a Ctrl+C that ends the tutorial.
                                  .ownProcessGroup = true},
                                 pid);
    if (error != 0) {
        return fromSpawnError(error);
    }
    // The started program lives on its own; a waiting thread reaps it when it ends.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    // A smaller pid is raised to startedFirst so that a success stays out of the range below it;
    // the result is then not the real pid.
    return pid >= startedFirst ? static_cast<int>(pid) : startedFirst;
}

}  // namespace desktop

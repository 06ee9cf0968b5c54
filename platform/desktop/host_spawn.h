#pragma once
// Starting a host program with posix_spawn, shared by the program starter and the start of the
// desktop broker: an argument vector, never a shell, and signals as a new program expects them.
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct HostSpawn {
    std::string program = {};                 // host path of the program file
    std::vector<std::string> arguments = {};  // the whole vector, the program's name first
    std::optional<std::vector<std::string>> environment = {};  // nullopt: this program's own
    std::string workingFolder = {};                            // host path; empty: this program's
    bool detachOutput = false;  // standard input, output and error on /dev/null
    // In a process group of its own: what the terminal sends this program's group (Ctrl+C, a
    // hang-up) does not reach it.
    bool ownProcessGroup = false;
};

// posix_spawn with every signal unblocked and at its default action, whatever this program
// blocks or catches. 0 with the new process's id in `pid`, else the error number.
int spawnHostProgram(const HostSpawn& spawn, pid_t& pid);

}  // namespace desktop

// posix_spawn with the set-up that every program started from here gets.
#include "host_spawn.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>

// Turns a HostSpawn into the arrays, file actions and attributes that posix_spawn takes, makes the
// call, and frees the actions and attributes whether or not it worked. The copied texts and the
// pointer arrays into them must stay alive and unchanged until that call returns.
extern char** environ;

namespace desktop {
namespace {

std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> result;
    for (std::string& text : texts) {
        result.push_back(text.data());
    }
    result.push_back(nullptr);
    return result;
}

}  // namespace

int spawnHostProgram(const HostSpawn& spawn, pid_t& pid) {
    std::vector<std::string> arguments = spawn.arguments;
    std::vector<char*> argv = pointers(arguments);
    std::vector<std::string> environment = spawn.environment.value_or(std::vector<std::string>{});
    std::vector<char*> envp = pointers(environment);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!spawn.workingFolder.empty()) {
        posix_spawn_file_actions_addchdir_np(&actions, spawn.workingFolder.c_str());
    }
    if (spawn.detachOutput) {
        for (int fd = 0; fd <= 2; ++fd) {
            posix_spawn_file_actions_addopen(&actions, fd, "/dev/null",
                                             fd == 0 ? O_RDONLY : O_WRONLY, 0);
        }
    }
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    // Blocked and ignored signals would otherwise pass through exec to the child. posix_spawn
    // heeds the two sets only when these flags are given.
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    if (spawn.ownProcessGroup) {
        // Group 0 stands for the child's own pid: a child with pid 4242 leads group 4242.
        posix_spawnattr_setpgroup(&attributes, 0);
        flags |= POSIX_SPAWN_SETPGROUP;
    }
    posix_spawnattr_setflags(&attributes, flags);

    // An environment that is given but empty holds just the closing null, so the child gets no
    // variables; an absent one passes environ on.
    int error = posix_spawn(&pid, spawn.program.c_str(), &actions, &attributes, argv.data(),
                            spawn.environment ? envp.data() : environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return error;
}

}  // namespace desktop

#pragma once
// Programs and desktop folders for the tests of the shared desktop.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "desktop.h"
#include "test_support.h"

extern char** environ;

namespace desktop::testing {

// Waits until `condition` holds, for at most five seconds (a program starting, a broker
// noticing a death); false when it never did.
inline bool eventually(const std::function<bool()>& condition) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// A runtime folder of the test's own, so that each test has a broker of its own; programs that
// the test starts inherit it.
class TestDesktop {
  public:
    TestDesktop() {
        setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
        settings_ = Settings({{"XDG_RUNTIME_DIR", runtime_.path()}});
    }
    const Settings& settings() const { return settings_; }
    const TempFolder& runtime() const { return runtime_; }
    std::string folder() const { return sharedDesktopFolder(settings_); }

    std::unique_ptr<SharedWindowTable> join() const {
        std::string error;
        auto table = SharedWindowTable::join(settings_, &error);
        if (!table) {
            throw std::runtime_error("cannot join: " + error);
        }
        return table;
    }

  private:
    TempFolder runtime_;
    Settings settings_;
};

// A program started for a test, killed (if it still runs) and reaped at the end.
class RunningProgram {
  public:
    // `errors`: a file that takes the program's error output.
    explicit RunningProgram(std::vector<std::string> arguments, const std::string& folder = {},
                            const std::string& errors = {}) {
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (!folder.empty()) {
            posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        }
        if (!errors.empty()) {
            posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0600);
        }
        int failure = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (failure != 0) {
            throw std::runtime_error("cannot start " + arguments[0]);
        }
    }
    ~RunningProgram() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // Sends `number` (SIGTERM, SIGSTOP...) to the program while it runs.
    void signal(int number) const {
        if (pid_ > 0) {
            kill(pid_, number);
        }
    }

    pid_t pid() const { return pid_; }
    // Whether it still runs (it has not ended or been reaped).
    bool running() { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

    void killNow() {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }
    // The exit status once it has ended by itself; -1 when it had to be killed after 5 s.
    int wait() {
        int status = 0;
        bool ended = eventually([&] { return waitpid(pid_, &status, WNOHANG) == pid_; });
        if (!ended) {
            killNow();
            return -1;
        }
        pid_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    pid_t pid_ = 0;
};

// The processes that serve as the broker of the desktop folder `folder` (each broker's command
// line names its folder).
inline std::vector<pid_t> brokersOf(const std::string& folder) {
    std::vector<pid_t> found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::ifstream in(entry.path() / "cmdline", std::ios::binary);
        std::string line(std::istreambuf_iterator<char>(in), {});
        std::ifstream status(entry.path() / "stat");
        std::string stat(std::istreambuf_iterator<char>(status), {});
        bool zombie = stat.find(") Z") != std::string::npos;
        if (!zombie &&
            line.find(std::string("--folder") + '\0' + folder + '\0') != std::string::npos) {
            found.push_back(static_cast<pid_t>(std::stoi(name)));
        }
    }
    return found;
}

// The one broker of `folder` once exactly one runs; 0 when there are none or several after
// five seconds.
inline pid_t theBrokerOf(const std::string& folder) {
    std::vector<pid_t> brokers;
    eventually([&] {
        brokers = brokersOf(folder);
        return brokers.size() == 1;
    });
    return brokers.size() == 1 ? brokers.front() : 0;
}

}  // namespace desktop::testing

// The self-pipe of the termination signals.
#include "termination_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace qtview::detail {
namespace {

constexpr std::array<int, 3> terminationSignals = {SIGTERM, SIGINT, SIGHUP};

// The pipe's writing end, for the handler: only async-signal-safe calls happen there.
volatile sig_atomic_t writeEnd = -1;

void noteSignal(int) {
    const int savedErrno = errno;
    const char byte = 1;
    // A full pipe already says that a signal came.
    [[maybe_unused]] const ssize_t written = write(writeEnd, &byte, 1);
    errno = savedErrno;
}

}  // namespace

TerminationSignals::TerminationSignals() {
    if (pipe2(pipe_.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        pipe_ = {-1, -1};
        return;
    }
    writeEnd = pipe_[1];
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < terminationSignals.size(); ++i) {
        sigaction(terminationSignals[i], &action, &before_[i]);
    }
}

TerminationSignals::~TerminationSignals() {
    if (pipe_[0] < 0) {
        return;
    }
    for (std::size_t i = 0; i < terminationSignals.size(); ++i) {
        sigaction(terminationSignals[i], &before_[i], nullptr);
    }
    writeEnd = -1;
    close(pipe_[0]);
    close(pipe_[1]);
}

bool TerminationSignals::take() {
    bool came = false;
    char buffer[64];
    while (read(pipe_[0], buffer, sizeof buffer) > 0) {
        came = true;
    }
    return came;
}

}  // namespace qtview::detail

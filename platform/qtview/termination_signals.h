#pragma once
// SIGTERM, SIGINT and SIGHUP turned into a readable descriptor for the event loop: the handler
// does nothing but write one byte to a pipe, and the program takes its own way out from the
// loop. One set of handlers exists at a time; the earlier ones come back when it goes.

#include <signal.h>

#include <array>

namespace qtview::detail {

class TerminationSignals {
  public:
    TerminationSignals();
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // Readable once a signal came.
    int descriptor() const { return pipe_[0]; }
    // Reads what the signals wrote; true when at least one came since the last call.
    bool take();

  private:
    std::array<int, 2> pipe_{-1, -1};
    std::array<struct sigaction, 3> before_{};
};

}  // namespace qtview::detail

#pragma once
// Holding back the signals that end a program from the shell (SIGINT, SIGTERM, SIGHUP,
// SIGQUIT) while work that must not be cut runs: on the calling thread and on every thread it
// starts meanwhile. A signal that arrives meanwhile takes effect once the hold ends.

#include <pthread.h>
#include <signal.h>

namespace signals {

class TerminationHeld {
  public:
    TerminationHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (int number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
            sigaddset(&held, number);
        pthread_sigmask(SIG_BLOCK, &held, &previous_);
    }
    ~TerminationHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    TerminationHeld(const TerminationHeld&) = delete;
    TerminationHeld& operator=(const TerminationHeld&) = delete;

  private:
    sigset_t previous_;
};

}  // namespace signals

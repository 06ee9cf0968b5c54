#pragma once
// The window table shared between the processes of one user.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "settings.h"
#include "window_table.h"

namespace desktop {

// The per-user table shared between processes: every program of the user that joins sees and
// acts on the windows of all of them. A broker process of the user's own holds the table; the
// first program to join starts it (the program LESSONAR_DESKTOP_BROKER names, else
// "lessonar-desktop" beside the running program, else the one this build made) and it ends a
// little after the last program has gone. It listens on a socket in sharedDesktopFolder, which
// must be a folder of this user that nobody else may enter; the socket must be this user's and
// private, and both ends check that the other runs as this user.
//
// A program that ends or crashes leaves the table with all its windows. Keys for this
// program's windows, and changes that other programs make to them, arrive as events that
// deliverPendingKeys hands to the owners (an event loop watches eventDescriptor); changes a
// program makes to its own windows reach its owner before the call returns. While sendKeys
// waits, the events of this program are delivered too, so two programs that send each other
// keys with waiting do not wait for each other for ever. Keys sent with waiting count as
// processed when their handler returns or waits for the user (waitingForInput): neither the
// events it lets run meanwhile (DoEvents) nor keys it sends on end it, and keys that it sends
// with waiting do not wait for the handlers beneath them.
//
// The broker keeps the table on disk as well. When it ends unasked (killed), each program
// notices at once, as its connection closes, and joins again: the first starts a new broker,
// which takes the table over from the file, and each program gets its own windows back, under
// the same handles. A call that the broker's end cut off gives a null result. A broker that
// leaves a request unanswered for three seconds (stopped) stalls the table: that call and every
// call after it give null results at once, with a message on the error output, until it
// answers again; keys sent with waiting wait for their receiver as long as the broker answers.
// Joining a broker that does not answer fails.
//
// One thread of the program uses the table. While no broker can be joined, every call gives
// null results and connected() is false; a call tries to join again at most once a second.

// $XDG_RUNTIME_DIR/lessonar-desktop, else /tmp/lessonar-desktop-<user id>.
std::string sharedDesktopFolder(const Settings& settings);

// A program creates and destroys windows of its own only.
class SharedWindowTable : public WindowTable {
  public:
    // Joins the user's desktop, starting its broker when none runs. Null, with the reason in
    // `error`, when a check fails or the broker cannot be reached.
    static std::unique_ptr<SharedWindowTable> join(const Settings& settings,
                                                   std::string* error = nullptr);

    virtual bool connected() const = 0;
    // Readable when events may wait: for an event loop to watch, then call deliverPendingKeys.
    virtual int eventDescriptor() const = 0;
    // Waits up to `timeoutMs` milliseconds for events and delivers them; true when any came.
    virtual bool waitAndDeliver(int timeoutMs) = 0;
    // The programs attached under `programName` (any case), across processes, oldest first.
    virtual std::vector<ProcessId> programsNamed(std::string_view programName) const = 0;
};

}  // namespace desktop

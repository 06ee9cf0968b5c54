#pragma once
// The broker of the shared desktop: one process per user that holds the window table of every
// program taking part, started on demand by the first of them and ending a while after the
// last has gone. A participant that ends or crashes closes its connection, and its windows go.
#include <chrono>
#include <string>

#include "shared_desktop_socket.h"

namespace desktop::shared {

struct BrokerSockets {
    FileDescriptor folder;
    FileDescriptor lock;      // held for the broker's whole life: one broker per folder
    FileDescriptor listener;  // the socket, listening
};

enum class BrokerStart { Listening, AlreadyRunning, Failed };

// Takes the folder's lock, replaces a socket left by a broker that died, and listens.
BrokerStart prepareBroker(const std::string& folderPath, BrokerSockets& sockets,
                          std::string& error);

// Serves the participants until none has been connected for `linger`, then removes the socket.
// It takes over the table that a broker before it left on disk: the programs in it keep their
// windows while their processes run, and get them back when they join again.
void runBroker(BrokerSockets& sockets, std::chrono::milliseconds linger);

// Exit codes of the broker program's first process, which returns once the broker listens.
inline constexpr int brokerListening = 0;
inline constexpr int brokerAlreadyRunning = 1;
inline constexpr int brokerFailed = 2;

}  // namespace desktop::shared

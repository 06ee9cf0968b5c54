// lessonar-desktop: the broker of the user's shared desktop. Participants start it on demand:
//   lessonar-desktop --folder <desktop folder> [--linger-ms <milliseconds>]
// The first process returns once the broker listens (exit 0), finds another broker holding the
// folder (exit 1) or fails (exit 2); the broker itself lives on in a process of its own session.
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "shared_desktop_broker.h"

int main(int argc, char** argv) {
    using desktop::shared::brokerFailed;
    std::string folder;
    long linger = 2000;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string_view option = argv[i];
        std::string_view value = argv[i + 1];
        if (option == "--folder") {
            folder = value;
        } else if (option == "--linger-ms") {
            auto parsed = std::from_chars(value.data(), value.data() + value.size(), linger);
            if (parsed.ec != std::errc() || linger < 0) {
                return brokerFailed;
            }
        } else {
            return brokerFailed;
        }
    }
    if (folder.empty()) {
        std::fprintf(stderr, "usage: lessonar-desktop --folder <folder> [--linger-ms <ms>]\n");
        return brokerFailed;
    }
    desktop::shared::BrokerSockets sockets;
    std::string error;
    switch (desktop::shared::prepareBroker(folder, sockets, error)) {
        case desktop::shared::BrokerStart::AlreadyRunning:
            return desktop::shared::brokerAlreadyRunning;
        case desktop::shared::BrokerStart::Failed:
            std::fprintf(stderr, "lessonar-desktop: %s\n", error.c_str());
            return brokerFailed;
        case desktop::shared::BrokerStart::Listening:
            break;
    }
    pid_t child = fork();
    if (child < 0) {
        return brokerFailed;
    }
    if (child > 0) {
        _exit(desktop::shared::brokerListening);
    }
    setsid();
    desktop::shared::runBroker(sockets, std::chrono::milliseconds(linger));
    return 0;
}

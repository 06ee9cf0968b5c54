#pragma once
// The user's desktop folder and the broker's socket in it, with the checks that keep other
// users out: the folder is a real folder of this user that nobody else may enter, in a parent
// where nobody else can replace it; the socket is this user's and private; each end of a
// connection checks that the other runs as this user.
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace desktop::shared {

inline constexpr std::string_view socketName = "desktop.socket";
inline constexpr std::string_view lockName = "desktop.lock";

// Closes the descriptor it holds.
class FileDescriptor {
  public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor();
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int release() {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }

  private:
    int fd_ = -1;
};

// Opens the desktop folder at `path`, made (mode 0700) when `create` and it is missing. An
// invalid descriptor, with the reason in `error`, when the folder fails a check.
FileDescriptor openPrivateFolder(const std::string& path, bool create, std::string& error);

// A path to `name` inside the open folder that does not depend on the folder's own path
// (short enough for a socket address, and immune to the folder being swapped).
std::string pathInFolder(int folder, std::string_view name);

// The user a connected Unix socket's other end runs as.
std::optional<uid_t> peerUser(int socket);

// A process told apart from one that later takes the same id: its id and the time it started.
struct ProcessIdentity {
    pid_t pid = 0;
    std::uint64_t started = 0;  // in clock ticks after boot
    bool operator==(const ProcessIdentity&) const = default;
};

// The process at a connected Unix socket's other end.
std::optional<ProcessIdentity> peerProcess(int socket);
// Whether that very process still runs (a zombie counts as ended).
bool isRunning(const ProcessIdentity& process);

enum class ConnectResult { Connected, NoBroker, Refused };

// How long connecting and sending wait for a broker that takes nothing in.
inline constexpr int connectTimeoutMs = 3000;

// Connects to the broker in `folder`. NoBroker when no socket is there or nobody listens on
// it; Refused (with the reason in `error`) when the socket or its peer fails a check.
ConnectResult connectToBroker(int folder, FileDescriptor& connection, std::string& error);

// Writes all of `bytes` to a blocking or non-blocking socket, waiting as needed (up to
// `timeoutMs` milliseconds at a time; -1: for ever); false when the other end has gone or did
// not take them in time, which may leave part of them sent.
bool sendAll(int socket, std::string_view bytes, int timeoutMs = -1);

}  // namespace desktop::shared

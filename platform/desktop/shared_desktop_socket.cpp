/*
 * Finds and checks the private folder of the shared desktop, connects to the broker's socket
 * inside it, and identifies the process at the other end. A caller opens the folder first and
 * passes its descriptor on, so later steps work on the folder that was checked, even if its path
 * is renamed meanwhile. Trust is tested in layers: the parent, the folder, the socket file and
 * finally the user behind the connection. Failures come back as empty values or result codes, with
 * the reason in an error string where the caller supplies one.
 */
#include "shared_desktop_socket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "shared_window_table.h"

namespace desktop {

// A missing or relative XDG_RUNTIME_DIR falls back to /tmp, where the user id keeps users apart:
// user 1000 gets /tmp/lessonar-desktop-1000.
std::string sharedDesktopFolder(const Settings& settings) {
    std::optional<std::string> runtime = settings.value("XDG_RUNTIME_DIR");
    if (runtime && runtime->starts_with('/')) {
        return *runtime + "/lessonar-desktop";
    }
    return "/tmp/lessonar-desktop-" + std::to_string(geteuid());
}

namespace shared {
namespace {

// "/run/user/1000/x" gives "/run/user/1000", "/x" gives "/", and a bare "x" gives ".".
std::string parentOf(const std::string& path) {
    std::string::size_type slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Nobody but this user (or root) may rename entries of the parent: it is not writable by
// others, or it is sticky, as /tmp is.
bool parentIsSafe(const std::string& path, std::string& error) {
    struct stat info {};
    std::string parent = parentOf(path);
    if (stat(parent.c_str(), &info) != 0) {
        error = "the folder " + parent + " cannot be read: " + std::strerror(errno);
        return false;
    }
    // Write permission for the group counts as well, since a group may hold other users.
    bool othersMayWrite = (info.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    // The owner is checked even for a sticky folder, because a folder's owner may rename entries
    // in it regardless. A root-owned 1777 passes, 0777 does not.
    if ((info.st_uid != geteuid() && info.st_uid != 0) ||
        (othersMayWrite && (info.st_mode & S_ISVTX) == 0)) {
        error = "the folder " + parent + " lets other users replace the desktop folder";
        return false;
    }
    return true;
}

}  // namespace

FileDescriptor::~FileDescriptor() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    // Without this test, moving an object onto itself would close the descriptor it is meant to
    // keep.
    if (this != &other) {
        if (fd_ >= 0) {
            close(fd_);
        }
        fd_ = other.release();
    }
    return *this;
}

// Returns an invalid descriptor and fills error on failure. The parent is examined before anything
// is created in it, and owner and mode are read from the opened descriptor, so they describe the
// folder that is handed back.
FileDescriptor openPrivateFolder(const std::string& path, bool create, std::string& error) {
    if (!path.starts_with('/')) {
        error = "the desktop folder " + path + " is not an absolute path";
        return {};
    }
    if (!parentIsSafe(path, error)) {
        return {};
    }
    // An existing entry is no failure here, as another program may have just made it; the checks
    // below decide whether it will do. Without create, a missing folder fails at the open.
    if (create && mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        error = "the desktop folder " + path + " cannot be made: " + std::strerror(errno);
        return {};
    }
    // O_PATH gives a handle that serves for fstat, fstatat and paths below it. O_NOFOLLOW refuses
    // a link in the last component, which could lead to a folder elsewhere.
    FileDescriptor folder(open(path.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.valid()) {
        error = "the desktop folder " + path + " is not a folder: " + std::strerror(errno);
        return {};
    }
    struct stat info {};
    if (fstat(folder.get(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        error = "the desktop folder " + path + " is not a folder";
        return {};
    }
    if (info.st_uid != geteuid()) {
        error = "the desktop folder " + path + " belongs to another user";
        return {};
    }
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%03o", static_cast<unsigned>(info.st_mode & 0777));
        error = "the desktop folder " + path + " is open to other users (mode " + mode + ")";
        return {};
    }
    return folder;
}

// Folder 5 and "desktop.socket" give "/proc/self/fd/5/desktop.socket". The path follows the
// descriptor rather than the folder's name, stays short enough for a socket address, and is good
// only in this process while the descriptor is open.
std::string pathInFolder(int folder, std::string_view name) {
    return "/proc/self/fd/" + std::to_string(folder) + "/" + std::string(name);
}

// The kernel recorded these credentials, so the peer cannot claim another user by what it sends.
std::optional<uid_t> peerUser(int socket) {
    struct ucred credentials {};
    socklen_t size = sizeof credentials;
    if (getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) {
        return std::nullopt;
    }
    return credentials.uid;
}

namespace {

// The state and start time from /proc/<pid>/stat: the fields after the name in parentheses,
// which may itself hold blanks and parentheses.
std::optional<std::pair<char, std::uint64_t>> processState(pid_t pid) {
    std::string path = "/proc/" + std::to_string(pid) + "/stat";
    FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    char buffer[1024];
    ssize_t got = file.valid() ? read(file.get(), buffer, sizeof buffer - 1) : -1;
    if (got <= 0) {
        return std::nullopt;
    }
    std::string_view text(buffer, static_cast<std::size_t>(got));
    // Searching from the end copes with a name such as "a) b": in "42 (a) b) S 1" the last
    // parenthesis is the one before " S". Adding 2 skips it and the blank.
    std::size_t nameEnd = text.rfind(')');
    if (nameEnd == std::string_view::npos || nameEnd + 2 >= text.size()) {
        return std::nullopt;
    }
    text.remove_prefix(nameEnd + 2);
    char state = text.front();
    // The start time is the 20th field from the state on.
    for (int field = 0; field < 19; ++field) {
        std::size_t blank = text.find(' ');
        if (blank == std::string_view::npos) {
            return std::nullopt;
        }
        text.remove_prefix(blank + 1);
    }
    std::uint64_t started = 0;
    // Parsing stops at the blank after the number. The value is in clock ticks since boot.
    auto parsed = std::from_chars(text.data(), text.data() + text.size(), started);
    if (parsed.ec != std::errc()) {
        return std::nullopt;
    }
    return std::pair{state, started};
}

}  // namespace

// A process id can be reused, so the start time is stored with it. Empty if the process has gone
// before its entry is read.
std::optional<ProcessIdentity> peerProcess(int socket) {
    struct ucred credentials {};
    socklen_t size = sizeof credentials;
    if (getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) {
        return std::nullopt;
    }
    auto state = processState(credentials.pid);
    if (!state) {
        return std::nullopt;
    }
    return ProcessIdentity{.pid = credentials.pid, .started = state->second};
}

// A zombie still has an entry but no longer runs, hence the state test. If pid 4242 was noted with
// start 1000 and now shows 9000, it is a new process and the old one counts as ended.
bool isRunning(const ProcessIdentity& process) {
    auto state = processState(process.pid);
    return state && state->first != 'Z' && state->first != 'X' && state->second == process.started;
}

// NoBroker leaves error untouched, Refused fills it, and connection is assigned only on Connected.
ConnectResult connectToBroker(int folder, FileDescriptor& connection, std::string& error) {
    struct stat info {};
    std::string name(socketName);
    if (fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        return ConnectResult::NoBroker;
    }
    // The link itself was examined, not its target, so a symbolic link fails the socket test here.
    if (!S_ISSOCK(info.st_mode) || info.st_uid != geteuid() ||
        (info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        error = "the desktop socket is not this user's private socket";
        return ConnectResult::Refused;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string path = pathInFolder(folder, socketName);
    // Equal length is refused too, since the copy below includes the terminating zero.
    if (path.size() >= sizeof address.sun_path) {
        error = "the desktop socket's path is too long";
        return ConnectResult::Refused;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    FileDescriptor socketFd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!socketFd.valid()) {
        error = std::string("no socket: ") + std::strerror(errno);
        return ConnectResult::Refused;
    }
    // A broker that takes no connections (stopped, or out of descriptors) must not hold the
    // program in connect for ever.
    timeval patience{.tv_sec = connectTimeoutMs / 1000, .tv_usec = connectTimeoutMs % 1000 * 1000};
    // Must precede connect, which waits under the send timeout on a Unix socket. A limit of 2500
    // ms would become 2 s and 500000 µs. The option stays on the socket and bounds later blocking
    // sends as well.
    setsockopt(socketFd.get(), SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
    if (::connect(socketFd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) !=
        0) {
        // A socket file with nobody listening, or one removed since the check above, means there
        // is no broker rather than a refusal.
        if (errno == ECONNREFUSED || errno == ENOENT) {
            return ConnectResult::NoBroker;
        }
        if (errno == EAGAIN || errno == EINPROGRESS) {
            error = "the desktop broker takes no connection";
            return ConnectResult::Refused;
        }
        error = std::string("the desktop broker cannot be reached: ") + std::strerror(errno);
        return ConnectResult::Refused;
    }
    // The file checks cover the name; this one covers the process that is listening behind it.
    std::optional<uid_t> peer = peerUser(socketFd.get());
    if (!peer || *peer != geteuid()) {
        error = "the desktop broker runs as another user";
        return ConnectResult::Refused;
    }
    connection = std::move(socketFd);
    return ConnectResult::Connected;
}

// The timeout applies to each wait for room, not to the whole call, so a slow reader that keeps
// taking bytes can stretch it. After false, part of the bytes may already be sent, so repeating
// the message on this connection would garble the stream.
bool sendAll(int socket, std::string_view bytes, int timeoutMs) {
    while (!bytes.empty()) {
        ssize_t sent = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        } else if (sent < 0 && errno == EINTR) {
            continue;
        } else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The socket is full. An error or hang-up also ends the wait, and the next send then
            // reports it.
            pollfd wait{.fd = socket, .events = POLLOUT, .revents = 0};
            if (poll(&wait, 1, timeoutMs) == 0) {
                return false;
            }
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace shared
}  // namespace desktop

// The broker keeps the shared window table in an in-process table of its own: each connected
// program is attached to it through a proxy owner that turns keys and window changes into
// events on that program's connection.
#include "shared_desktop_broker.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <tuple>

#include "dos_path.h"
#include "shared_desktop_wire.h"

namespace desktop::shared {
namespace {

using Clock = std::chrono::steady_clock;
using wire::Kind;

// A connection that does not read what it is sent is dropped rather than held in memory.
constexpr std::size_t maximumBacklog = 16u << 20;

// Arguments as the table's functions take them, in a form that owns their content.
template <typename T>
struct Stored {
    using type = std::remove_cvref_t<T>;
};
template <>
struct Stored<std::string_view> {
    using type = std::string;
};
template <>
struct Stored<std::optional<std::string_view>> {
    using type = std::optional<std::string>;
};
template <>
struct Stored<std::span<const forms::KeyStroke>> {
    using type = std::vector<forms::KeyStroke>;
};

// Reads the arguments of one call off the payload, makes it and writes its result.
template <typename... Args, typename Call>
void callWith(wire::Reader& in, std::string& out, Call call) {
    std::tuple<typename Stored<Args>::type...> arguments{in.get<typename Stored<Args>::type>()...};
    if (in.failed()) {
        return;
    }
    if constexpr (std::is_void_v<decltype(std::apply(call, arguments))>) {
        std::apply(call, arguments);
    } else {
        wire::put(out, std::apply(call, arguments));
    }
}

template <typename Result, typename... Args>
void serveCall(WindowTable& table, Result (WindowTable::*method)(Args...), wire::Reader& in,
               std::string& out) {
    callWith<Args...>(in, out, [&](auto&... arguments) { return (table.*method)(arguments...); });
}

template <typename Result, typename... Args>
void serveCall(WindowTable& table, Result (WindowTable::*method)(Args...) const, wire::Reader& in,
               std::string& out) {
    callWith<Args...>(in, out, [&](auto&... arguments) { return (table.*method)(arguments...); });
}

class Broker {
  public:
    Broker(BrokerSockets& sockets, std::chrono::milliseconds linger)
        : sockets_(sockets), linger_(linger) {}
    void run();

  private:
    struct Proxy final : WindowOwner {
        Proxy(Broker& b, int c) : broker(b), connection(c) {}
        void receiveKeys(Handle target, std::span<const forms::KeyStroke> keys) override {
            broker.keysFor(connection, process, target, keys);
        }
        void windowChanged(Handle window) override { broker.changed(connection, process, window); }
        Broker& broker;
        int connection;
        ProcessId process = 0;
    };
    struct Connection {
        FileDescriptor socket;
        std::string in;
        std::string out;
        bool greeted = false;
        bool closing = false;
        std::vector<std::unique_ptr<Proxy>> proxies;
        std::vector<wire::Notification> notes;  // of the call being served
    };
    struct Waiter {
        int connection = 0;
        std::uint32_t id = 0;
        std::uint64_t lastBatch = 0;  // the reply waits until every batch up to it is done
        bool result = false;
    };

    void accept();
    void receive(int id);
    void serve(int id, const wire::Message& message);
    bool serveTableCall(Kind kind, wire::Reader& in, std::string& out);
    void send(int id, std::string message);
    void flush(Connection& connection);
    void drop(int id);
    void sweep();
    void releaseWaiters();
    bool owns(int id, ProcessId process) const;
    void keysFor(int id, ProcessId process, Handle target, std::span<const forms::KeyStroke> keys);
    void changed(int id, ProcessId process, Handle window);
    std::vector<std::uint32_t> programsNamed(std::string_view name) const;

    BrokerSockets& sockets_;
    std::chrono::milliseconds linger_;
    InProcessWindowTable table_;
    std::map<int, Connection> connections_;
    int nextConnection_ = 1;
    int serving_ = 0;
    std::uint64_t nextBatch_ = 1;
    std::map<std::uint64_t, int> outstanding_;  // key batches not yet processed, by receiver
    std::vector<Waiter> waiters_;
};

void Broker::run() {
    Clock::time_point idleSince = Clock::now();
    for (;;) {
        std::vector<pollfd> watched{
            {.fd = sockets_.listener.get(), .events = POLLIN, .revents = 0}};
        std::vector<int> ids;
        for (auto& [id, connection] : connections_) {
            short events = POLLIN;
            if (!connection.out.empty()) {
                events |= POLLOUT;
            }
            watched.push_back({.fd = connection.socket.get(), .events = events, .revents = 0});
            ids.push_back(id);
        }
        int timeout = -1;
        if (connections_.empty()) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(idleSince + linger_ -
                                                                              Clock::now());
            timeout = static_cast<int>(std::max<std::int64_t>(left.count(), 0));
        }
        int ready = poll(watched.data(), watched.size(), timeout);
        if (ready < 0 && errno != EINTR) {
            break;
        }
        if (ready == 0 && connections_.empty()) {
            // Last look for a participant that connected just now; else the broker ends.
            accept();
            if (connections_.empty()) {
                break;
            }
            continue;
        }
        if ((watched[0].revents & POLLIN) != 0) {
            accept();
        }
        for (std::size_t i = 0; i < ids.size(); ++i) {
            auto found = connections_.find(ids[i]);
            if (found == connections_.end() || found->second.closing) {
                continue;
            }
            if ((watched[i + 1].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
                receive(ids[i]);
            }
            found = connections_.find(ids[i]);
            if (found != connections_.end() && (watched[i + 1].revents & POLLOUT) != 0) {
                flush(found->second);
            }
        }
        bool hadConnections = !connections_.empty();
        sweep();
        if (hadConnections && connections_.empty()) {
            idleSince = Clock::now();
        }
    }
    std::string name(socketName);
    unlinkat(sockets_.folder.get(), name.c_str(), 0);
}

void Broker::accept() {
    for (;;) {
        FileDescriptor socket(
            accept4(sockets_.listener.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (!socket.valid()) {
            return;
        }
        std::optional<uid_t> peer = peerUser(socket.get());
        if (!peer || *peer != geteuid()) {
            continue;  // another user: closed unheard
        }
        connections_[nextConnection_++].socket = std::move(socket);
    }
}

void Broker::receive(int id) {
    Connection& connection = connections_.at(id);
    char buffer[65536];
    for (;;) {
        ssize_t got = recv(connection.socket.get(), buffer, sizeof buffer, 0);
        if (got > 0) {
            connection.in.append(buffer, static_cast<std::size_t>(got));
            continue;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
            drop(id);
            return;
        }
        break;
    }
    bool broken = false;
    while (!connection.closing) {
        std::optional<wire::Message> message = wire::takeMessage(connection.in, broken);
        if (!message) {
            break;
        }
        serve(id, *message);
    }
    if (broken) {
        drop(id);
    }
}

void Broker::serve(int id, const wire::Message& message) {
    Connection& connection = connections_.at(id);
    if (!connection.greeted && message.kind != Kind::Hello) {
        drop(id);
        return;
    }
    wire::Reader in(message.payload);
    std::string result;
    bool answer = message.id != 0;
    serving_ = id;
    connection.notes.clear();
    switch (message.kind) {
        case Kind::Hello:
            connection.greeted = in.get<std::uint32_t>() == wire::protocolVersion;
            wire::put(result, wire::protocolVersion);
            break;
        case Kind::Attach: {
            std::string name = in.get<std::string>();
            if (in.failed()) {
                break;
            }
            auto proxy = std::make_unique<Proxy>(*this, id);
            proxy->process = table_.attachProcess(name, proxy.get());
            wire::put(result, proxy->process);
            connection.proxies.push_back(std::move(proxy));
            break;
        }
        case Kind::Detach: {
            ProcessId process = in.get<std::uint32_t>();
            if (owns(id, process)) {
                table_.detachProcess(process);
                std::erase_if(connection.proxies,
                              [process](const auto& proxy) { return proxy->process == process; });
            }
            break;
        }
        case Kind::ProgramsNamed:
            wire::put(result, programsNamed(in.get<std::string>()));
            break;
        case Kind::CreateWindow: {
            ProcessId process = in.get<std::uint32_t>();
            WindowSpec spec = in.get<WindowSpec>();
            // A program makes windows of its own only.
            wire::put(result, owns(id, process) ? table_.createWindow(process, spec) : Handle{0});
            break;
        }
        case Kind::DestroyWindow: {
            Handle window = in.get<std::uint32_t>();
            if (owns(id, table_.windowProcess(window))) {
                table_.destroyWindow(window);
            }
            break;
        }
        case Kind::SendKeys: {
            std::vector<forms::KeyStroke> keys = in.get<std::vector<forms::KeyStroke>>();
            KeyWait wait = in.get<KeyWait>();
            if (in.failed()) {
                break;
            }
            // The table hands the keys to the receiver's proxy at once, which numbers them.
            bool sent = table_.sendKeys(keys, KeyWait::Wait);
            if (wait == KeyWait::Wait && sent && answer) {
                waiters_.push_back({.connection = id,
                                    .id = message.id,
                                    .lastBatch = nextBatch_ - 1,
                                    .result = true});
                answer = false;
            } else {
                wire::put(result, sent);
            }
            break;
        }
        case Kind::KeysDone: {
            std::uint64_t batch = in.get<std::uint64_t>();
            auto found = outstanding_.find(batch);
            if (found != outstanding_.end() && found->second == id) {
                outstanding_.erase(found);
            }
            answer = false;
            break;
        }
        default:
            if (!serveTableCall(message.kind, in, result)) {
                drop(id);
                serving_ = 0;
                return;
            }
    }
    serving_ = 0;
    if (in.failed() || !in.atEnd() || !connection.greeted) {
        drop(id);
        return;
    }
    if (answer) {
        std::string payload;
        wire::put(payload, static_cast<std::uint32_t>(connection.notes.size()));
        for (const wire::Notification& note : connection.notes) {
            wire::put(payload, note.process);
            wire::put(payload, note.window);
        }
        payload += result;
        send(id, wire::frame(message.id, Kind::Reply, payload));
    }
    connection.notes.clear();
    releaseWaiters();
}

bool Broker::serveTableCall(Kind kind, wire::Reader& in, std::string& out) {
    WindowTable& t = table_;
    switch (kind) {
        case Kind::ProgramName:
            serveCall(t, &WindowTable::programName, in, out);
            return true;
        case Kind::IsWindow:
            serveCall(t, &WindowTable::isWindow, in, out);
            return true;
        case Kind::SetWindowText:
            serveCall(t, &WindowTable::setWindowText, in, out);
            return true;
        case Kind::SetTopmost:
            serveCall(t, &WindowTable::setTopmost, in, out);
            return true;
        case Kind::FindWindow:
            serveCall(t, &WindowTable::findWindow, in, out);
            return true;
        case Kind::TopLevelWindows:
            serveCall(t, &WindowTable::topLevelWindows, in, out);
            return true;
        case Kind::GetWindow:
            serveCall(t, &WindowTable::getWindow, in, out);
            return true;
        case Kind::GetParent:
            serveCall(t, &WindowTable::getParent, in, out);
            return true;
        case Kind::GetClassName:
            serveCall(t, &WindowTable::getClassName, in, out);
            return true;
        case Kind::GetWindowText:
            serveCall(t, &WindowTable::getWindowText, in, out);
            return true;
        case Kind::WindowProcess:
            serveCall(t, &WindowTable::windowProcess, in, out);
            return true;
        case Kind::GetDesktopWindow:
            serveCall(t, &WindowTable::getDesktopWindow, in, out);
            return true;
        case Kind::IsWindowVisible:
            serveCall(t, &WindowTable::isWindowVisible, in, out);
            return true;
        case Kind::IsIconic:
            serveCall(t, &WindowTable::isIconic, in, out);
            return true;
        case Kind::IsTopmost:
            serveCall(t, &WindowTable::isTopmost, in, out);
            return true;
        case Kind::ShowWindow:
            serveCall(t, &WindowTable::showWindow, in, out);
            return true;
        case Kind::SetForegroundWindow:
            serveCall(t, &WindowTable::setForegroundWindow, in, out);
            return true;
        case Kind::GetForegroundWindow:
            serveCall(t, &WindowTable::getForegroundWindow, in, out);
            return true;
        case Kind::BringWindowToTop:
            serveCall(t, &WindowTable::bringWindowToTop, in, out);
            return true;
        case Kind::GetLastActivePopup:
            serveCall(t, &WindowTable::getLastActivePopup, in, out);
            return true;
        default:
            return false;
    }
}

void Broker::send(int id, std::string message) {
    auto found = connections_.find(id);
    if (found == connections_.end() || found->second.closing) {
        return;
    }
    Connection& connection = found->second;
    connection.out += message;
    flush(connection);
    if (connection.out.size() > maximumBacklog) {
        drop(id);
    }
}

void Broker::flush(Connection& connection) {
    while (!connection.out.empty()) {
        ssize_t sent = ::send(connection.socket.get(), connection.out.data(), connection.out.size(),
                              MSG_NOSIGNAL);
        if (sent > 0) {
            connection.out.erase(0, static_cast<std::size_t>(sent));
        } else if (sent < 0 && errno == EINTR) {
            continue;
        } else {
            return;  // full for now, or gone (the read side notices)
        }
    }
}

void Broker::drop(int id) {
    Connection& connection = connections_.at(id);
    if (connection.closing) {
        return;
    }
    connection.closing = true;
    for (const auto& proxy : connection.proxies) {
        table_.detachProcess(proxy->process);
    }
    std::erase_if(outstanding_, [id](const auto& entry) { return entry.second == id; });
    std::erase_if(waiters_, [id](const Waiter& waiter) { return waiter.connection == id; });
    releaseWaiters();
}

void Broker::sweep() {
    std::erase_if(connections_, [](const auto& entry) { return entry.second.closing; });
}

void Broker::releaseWaiters() {
    std::uint64_t oldest = outstanding_.empty() ? nextBatch_ : outstanding_.begin()->first;
    std::vector<Waiter> released;
    std::erase_if(waiters_, [&](const Waiter& waiter) {
        if (waiter.lastBatch < oldest) {
            released.push_back(waiter);
            return true;
        }
        return false;
    });
    for (const Waiter& waiter : released) {
        std::string payload;
        wire::put(payload, std::uint32_t{0});
        wire::put(payload, waiter.result);
        send(waiter.connection, wire::frame(waiter.id, Kind::Reply, payload));
    }
}

bool Broker::owns(int id, ProcessId process) const {
    auto found = connections_.find(id);
    return process != 0 && found != connections_.end() &&
           std::any_of(found->second.proxies.begin(), found->second.proxies.end(),
                       [process](const auto& proxy) { return proxy->process == process; });
}

void Broker::keysFor(int id, ProcessId process, Handle target,
                     std::span<const forms::KeyStroke> keys) {
    std::uint64_t batch = nextBatch_++;
    outstanding_[batch] = id;
    std::string payload;
    wire::put(payload, batch);
    wire::put(payload, process);
    wire::put(payload, target);
    wire::put(payload, keys);
    send(id, wire::frame(0, Kind::KeysEvent, payload));
}

void Broker::changed(int id, ProcessId process, Handle window) {
    auto found = connections_.find(id);
    if (found == connections_.end() || found->second.closing) {
        return;
    }
    if (id == serving_) {
        found->second.notes.push_back({.process = process, .window = window});
        return;
    }
    std::string payload;
    wire::put(payload, process);
    wire::put(payload, window);
    send(id, wire::frame(0, Kind::WindowChanged, payload));
}

std::vector<std::uint32_t> Broker::programsNamed(std::string_view name) const {
    std::vector<std::uint32_t> found;
    for (const auto& [id, connection] : connections_) {
        for (const auto& proxy : connection.proxies) {
            if (!connection.closing &&
                equalsIgnoringCase(table_.programName(proxy->process), name)) {
                found.push_back(proxy->process);
            }
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

BrokerStart prepareBroker(const std::string& folderPath, BrokerSockets& sockets,
                          std::string& error) {
    sockets.folder = openPrivateFolder(folderPath, true, error);
    if (!sockets.folder.valid()) {
        return BrokerStart::Failed;
    }
    std::string lock(lockName);
    sockets.lock = FileDescriptor(openat(sockets.folder.get(), lock.c_str(),
                                         O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!sockets.lock.valid()) {
        error = std::string("the desktop lock cannot be opened: ") + std::strerror(errno);
        return BrokerStart::Failed;
    }
    if (flock(sockets.lock.get(), LOCK_EX | LOCK_NB) != 0) {
        return errno == EWOULDBLOCK ? BrokerStart::AlreadyRunning : BrokerStart::Failed;
    }
    // Holding the lock, any socket here was left by a broker that is gone.
    std::string name(socketName);
    unlinkat(sockets.folder.get(), name.c_str(), 0);
    sockets.listener =
        FileDescriptor(socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string path = pathInFolder(sockets.folder.get(), socketName);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    mode_t previous = umask(077);
    bool bound = sockets.listener.valid() &&
                 bind(sockets.listener.get(), reinterpret_cast<const sockaddr*>(&address),
                      sizeof address) == 0;
    umask(previous);
    if (!bound || listen(sockets.listener.get(), 64) != 0) {
        error = std::string("the desktop socket cannot be made: ") + std::strerror(errno);
        return BrokerStart::Failed;
    }
    return BrokerStart::Listening;
}

void runBroker(BrokerSockets& sockets, std::chrono::milliseconds linger) {
    Broker(sockets, linger).run();
}

}  // namespace desktop::shared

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
#include <iterator>
#include <map>
#include <memory>
#include <tuple>

#include "dos_path.h"
#include "shared_desktop_table_file.h"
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

// How long the broker leaves the listener alone when it cannot take a connection (out of
// descriptors): the connection waits in the queue meanwhile instead of waking the broker.
constexpr std::chrono::milliseconds acceptPause{100};
// How often the broker looks whether the programs of an earlier broker are still there.
constexpr std::chrono::milliseconds unclaimedCheck{250};

class Broker {
  public:
    Broker(BrokerSockets& sockets, std::chrono::milliseconds linger)
        : Broker(sockets, linger, TableFile(sockets.folder.get())) {}
    void run();

  private:
    Broker(BrokerSockets& sockets, std::chrono::milliseconds linger, TableFile file);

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
        std::optional<ProcessIdentity> peer;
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
        std::uint64_t lastBatch = 0;  // the reply waits for the batches up to it (released)
        bool result = false;
        // The sender's own batches whose handlers run beneath this call: they end only after
        // it, so it does not wait for them.
        std::vector<std::uint64_t> beneath = {};
    };
    // One message being served: its payload read off, its result written.
    struct Request {
        int connection = 0;
        std::uint32_t id = 0;
        wire::Reader in;
        std::string result = {};
        bool answer = true;  // a reply goes back once the handler is done
    };
    using Handler = void (Broker::*)(Request&);
    struct Route {
        Kind kind;
        Handler handler;
    };
    static const Route routes[];

    // The handlers of the requests.
    void hello(Request& request);
    void attach(Request& request);
    void detach(Request& request);
    void rejoin(Request& request);
    void programsNamedCall(Request& request);
    void createWindow(Request& request);
    void destroyWindow(Request& request);
    void sendKeys(Request& request);
    void keysDone(Request& request);
    // Every other call: the table's function of that name, open to any participant.
    template <auto method>
    void tableCall(Request& request) {
        serveCall(table_, method, request.in, request.result);
    }

    void accept();
    void receive(int id);
    void serve(int id, const wire::Message& message);
    void send(int id, std::string message);
    void flush(Connection& connection);
    void flushAll();
    void drop(int id);
    void sweep();
    void releaseWaiters();
    bool released(const Waiter& waiter) const;
    void dropEndedUnclaimed();
    void save();
    bool owns(int id, ProcessId process) const;
    void adopt(int id, ProcessId process);
    void keysFor(int id, ProcessId process, Handle target, std::span<const forms::KeyStroke> keys);
    void changed(int id, ProcessId process, Handle window);
    std::vector<std::uint32_t> programsNamed(std::string_view name) const;

    BrokerSockets& sockets_;
    std::chrono::milliseconds linger_;
    TableFile file_;
    SavedTable loaded_;  // what the broker before this one left, until it is in the table
    InProcessWindowTable table_;
    // Programs that a broker before this one held, kept with their windows until their process
    // joins again and claims them, or ends.
    std::map<ProcessId, ProcessIdentity> unclaimed_;
    std::map<int, Connection> connections_;
    int nextConnection_ = 1;
    int serving_ = 0;
    std::uint64_t nextBatch_ = 1;
    std::map<std::uint64_t, int> outstanding_;  // key batches not yet processed, by receiver
    std::vector<Waiter> waiters_;               // oldest first
    Clock::time_point acceptPausedUntil_{};
};

const Broker::Route Broker::routes[] = {
    {Kind::Hello, &Broker::hello},
    {Kind::Attach, &Broker::attach},
    {Kind::Detach, &Broker::detach},
    {Kind::Rejoin, &Broker::rejoin},
    {Kind::ProgramName, &Broker::tableCall<&WindowTable::programName>},
    {Kind::ProgramsNamed, &Broker::programsNamedCall},
    {Kind::CreateWindow, &Broker::createWindow},
    {Kind::DestroyWindow, &Broker::destroyWindow},
    {Kind::IsWindow, &Broker::tableCall<&WindowTable::isWindow>},
    {Kind::SetWindowText, &Broker::tableCall<&WindowTable::setWindowText>},
    {Kind::SetTopmost, &Broker::tableCall<&WindowTable::setTopmost>},
    {Kind::FindWindow, &Broker::tableCall<&WindowTable::findWindow>},
    {Kind::TopLevelWindows, &Broker::tableCall<&WindowTable::topLevelWindows>},
    {Kind::GetWindow, &Broker::tableCall<&WindowTable::getWindow>},
    {Kind::GetParent, &Broker::tableCall<&WindowTable::getParent>},
    {Kind::GetClassName, &Broker::tableCall<&WindowTable::getClassName>},
    {Kind::GetWindowText, &Broker::tableCall<&WindowTable::getWindowText>},
    {Kind::WindowProcess, &Broker::tableCall<&WindowTable::windowProcess>},
    {Kind::GetDesktopWindow, &Broker::tableCall<&WindowTable::getDesktopWindow>},
    {Kind::IsWindowVisible, &Broker::tableCall<&WindowTable::isWindowVisible>},
    {Kind::IsIconic, &Broker::tableCall<&WindowTable::isIconic>},
    {Kind::IsTopmost, &Broker::tableCall<&WindowTable::isTopmost>},
    {Kind::ShowWindow, &Broker::tableCall<&WindowTable::showWindow>},
    {Kind::SetForegroundWindow, &Broker::tableCall<&WindowTable::setForegroundWindow>},
    {Kind::GetForegroundWindow, &Broker::tableCall<&WindowTable::getForegroundWindow>},
    {Kind::BringWindowToTop, &Broker::tableCall<&WindowTable::bringWindowToTop>},
    {Kind::GetLastActivePopup, &Broker::tableCall<&WindowTable::getLastActivePopup>},
    {Kind::SendKeys, &Broker::sendKeys},
    {Kind::KeysDone, &Broker::keysDone},
};

Broker::Broker(BrokerSockets& sockets, std::chrono::milliseconds linger, TableFile file)
    : sockets_(sockets),
      linger_(linger),
      file_(std::move(file)),
      loaded_(file_.load()),
      table_(loaded_.image) {
    for (const WindowTableImage::Process& process : loaded_.image.processes) {
        auto identity = loaded_.processes.find(process.id);
        if (identity != loaded_.processes.end()) {
            unclaimed_[process.id] = identity->second;
        } else {
            table_.detachProcess(process.id);
        }
    }
    loaded_ = {};
    dropEndedUnclaimed();
    save();
}

void Broker::run() {
    Clock::time_point idleSince = Clock::now();
    for (;;) {
        Clock::time_point now = Clock::now();
        bool listening = now >= acceptPausedUntil_;
        std::vector<pollfd> watched{
            {.fd = listening ? sockets_.listener.get() : -1, .events = POLLIN, .revents = 0}};
        std::vector<int> ids;
        for (auto& [id, connection] : connections_) {
            short events = POLLIN;
            if (!connection.out.empty()) {
                events |= POLLOUT;
            }
            watched.push_back({.fd = connection.socket.get(), .events = events, .revents = 0});
            ids.push_back(id);
        }
        Clock::time_point wake = Clock::time_point::max();
        if (connections_.empty()) {
            wake = idleSince + linger_;
        }
        if (!listening) {
            wake = std::min(wake, acceptPausedUntil_);
        }
        if (!unclaimed_.empty()) {
            wake = std::min(wake, now + unclaimedCheck);
        }
        int timeout = -1;
        if (wake != Clock::time_point::max()) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(wake - now);
            timeout = static_cast<int>(std::max<std::int64_t>(left.count(), 0));
        }
        int ready = poll(watched.data(), watched.size(), timeout);
        if (ready < 0 && errno != EINTR) {
            break;
        }
        if (ready == 0 && connections_.empty() && Clock::now() >= idleSince + linger_) {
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
        }
        dropEndedUnclaimed();
        bool hadConnections = !connections_.empty();
        sweep();
        if (hadConnections && connections_.empty()) {
            idleSince = Clock::now();
        }
        // The table is on disk before any answer leaves: a program that got its answer finds
        // what it did in the table of a broker that follows this one.
        save();
        flushAll();
    }
    std::string name(socketName);
    unlinkat(sockets_.folder.get(), name.c_str(), 0);
    if (unclaimed_.empty()) {
        file_.remove();
    }
}

void Broker::accept() {
    for (;;) {
        FileDescriptor socket(
            accept4(sockets_.listener.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (!socket.valid()) {
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                acceptPausedUntil_ = Clock::now() + acceptPause;
            }
            return;
        }
        std::optional<uid_t> peer = peerUser(socket.get());
        if (!peer || *peer != geteuid()) {
            continue;  // another user: closed unheard
        }
        Connection& connection = connections_[nextConnection_++];
        connection.peer = peerProcess(socket.get());
        connection.socket = std::move(socket);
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
    const Route* route = std::find_if(std::begin(routes), std::end(routes),
                                      [&](const Route& r) { return r.kind == message.kind; });
    if (route == std::end(routes) || (!connection.greeted && message.kind != Kind::Hello)) {
        drop(id);
        return;
    }
    Request request{.connection = id,
                    .id = message.id,
                    .in = wire::Reader(message.payload),
                    .answer = message.id != 0};
    serving_ = id;
    connection.notes.clear();
    (this->*route->handler)(request);
    serving_ = 0;
    if (request.in.failed() || !request.in.atEnd() || !connection.greeted) {
        drop(id);
        return;
    }
    if (request.answer) {
        std::string payload;
        wire::put(payload, static_cast<std::uint32_t>(connection.notes.size()));
        for (const wire::Notification& note : connection.notes) {
            wire::put(payload, note.process);
            wire::put(payload, note.window);
        }
        payload += request.result;
        send(id, wire::frame(message.id, Kind::Reply, payload));
    }
    connection.notes.clear();
    releaseWaiters();
}

void Broker::hello(Request& request) {
    connections_.at(request.connection).greeted =
        request.in.get<std::uint32_t>() == wire::protocolVersion;
    wire::put(request.result, wire::protocolVersion);
}

void Broker::attach(Request& request) {
    std::string name = request.in.get<std::string>();
    if (request.in.failed()) {
        return;
    }
    ProcessId process = table_.attachProcess(name, nullptr);
    adopt(request.connection, process);
    wire::put(request.result, process);
}

void Broker::detach(Request& request) {
    ProcessId process = request.in.get<std::uint32_t>();
    if (owns(request.connection, process)) {
        table_.detachProcess(process);
        std::erase_if(connections_.at(request.connection).proxies,
                      [process](const auto& proxy) { return proxy->process == process; });
    }
}

// A program of an earlier broker goes back to its own process only.
void Broker::rejoin(Request& request) {
    std::vector<std::uint32_t> processes = request.in.get<std::vector<std::uint32_t>>();
    const Connection& connection = connections_.at(request.connection);
    std::vector<std::uint32_t> claimed;
    for (ProcessId process : processes) {
        auto found = unclaimed_.find(process);
        if (found != unclaimed_.end() && connection.peer && found->second == *connection.peer) {
            unclaimed_.erase(found);
            adopt(request.connection, process);
            claimed.push_back(process);
        }
    }
    wire::put(request.result, claimed);
}

void Broker::programsNamedCall(Request& request) {
    wire::put(request.result, programsNamed(request.in.get<std::string>()));
}

void Broker::createWindow(Request& request) {
    ProcessId process = request.in.get<std::uint32_t>();
    WindowSpec spec = request.in.get<WindowSpec>();
    // A program makes windows of its own only.
    wire::put(request.result,
              owns(request.connection, process) ? table_.createWindow(process, spec) : Handle{0});
}

void Broker::destroyWindow(Request& request) {
    Handle window = request.in.get<std::uint32_t>();
    if (owns(request.connection, table_.windowProcess(window))) {
        table_.destroyWindow(window);
    }
}

void Broker::sendKeys(Request& request) {
    std::vector<forms::KeyStroke> keys = request.in.get<std::vector<forms::KeyStroke>>();
    KeyWait wait = request.in.get<KeyWait>();
    std::vector<std::uint64_t> beneath(request.in.get<std::uint32_t>());
    for (std::uint64_t& batch : beneath) {
        batch = request.in.get<std::uint64_t>();
    }
    if (request.in.failed()) {
        return;
    }
    // The table hands the keys to the receiver's proxy at once, which numbers them.
    bool sent = table_.sendKeys(keys, KeyWait::Wait);
    if (wait == KeyWait::Wait && sent && request.answer) {
        waiters_.push_back({.connection = request.connection,
                            .id = request.id,
                            .lastBatch = nextBatch_ - 1,
                            .result = true,
                            .beneath = std::move(beneath)});
        request.answer = false;
    } else {
        wire::put(request.result, sent);
    }
}

void Broker::keysDone(Request& request) {
    std::uint64_t batch = request.in.get<std::uint64_t>();
    auto found = outstanding_.find(batch);
    if (found != outstanding_.end() && found->second == request.connection) {
        outstanding_.erase(found);
    }
    request.answer = false;
}

void Broker::send(int id, std::string message) {
    auto found = connections_.find(id);
    if (found == connections_.end() || found->second.closing) {
        return;
    }
    Connection& connection = found->second;
    connection.out += message;
    if (connection.out.size() > maximumBacklog) {
        flush(connection);
        if (connection.out.size() > maximumBacklog) {
            drop(id);
        }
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

void Broker::flushAll() {
    for (auto& [id, connection] : connections_) {
        if (!connection.closing) {
            flush(connection);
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

// Every batch up to the waiter's last is done, but those whose handlers run beneath its own
// call or beneath the call of an older waiter. Those end only after that call, and when two
// programs send each other keys from their key handlers, the older call waits in turn for the
// newer one: the newest waits only for handlers that can run, so every waiter is released in
// the end, and one that waits on nobody's behalf (a typist) waits for all the keys it sent.
bool Broker::released(const Waiter& waiter) const {
    const auto beneathOlderOrOwn = [&](std::uint64_t batch) {
        for (const Waiter& other : waiters_) {
            if (std::find(other.beneath.begin(), other.beneath.end(), batch) !=
                other.beneath.end()) {
                return true;
            }
            if (&other == &waiter) {
                break;
            }
        }
        return false;
    };
    for (const auto& [batch, receiver] : outstanding_) {
        if (batch > waiter.lastBatch) {
            break;
        }
        if (!beneathOlderOrOwn(batch)) {
            return false;
        }
    }
    return true;
}

void Broker::releaseWaiters() {
    std::vector<const Waiter*> ready;
    for (const Waiter& waiter : waiters_) {
        if (released(waiter)) {
            ready.push_back(&waiter);
        }
    }
    std::vector<Waiter> released;
    std::erase_if(waiters_, [&](const Waiter& waiter) {
        if (std::find(ready.begin(), ready.end(), &waiter) != ready.end()) {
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

void Broker::dropEndedUnclaimed() {
    std::erase_if(unclaimed_, [this](const auto& entry) {
        if (isRunning(entry.second)) {
            return false;
        }
        table_.detachProcess(entry.first);
        return true;
    });
}

// Keeps the table on disk as it is now, with the process that holds each program.
void Broker::save() {
    SavedTable now{.processes = unclaimed_, .image = table_.image()};
    for (const auto& [id, connection] : connections_) {
        for (const auto& proxy : connection.proxies) {
            if (!connection.closing && connection.peer) {
                now.processes[proxy->process] = *connection.peer;
            }
        }
    }
    file_.save(now);
}

bool Broker::owns(int id, ProcessId process) const {
    auto found = connections_.find(id);
    return process != 0 && found != connections_.end() &&
           std::any_of(found->second.proxies.begin(), found->second.proxies.end(),
                       [process](const auto& proxy) { return proxy->process == process; });
}

// The program's keys and window changes go to this connection from now on.
void Broker::adopt(int id, ProcessId process) {
    Connection& connection = connections_.at(id);
    auto proxy = std::make_unique<Proxy>(*this, id);
    proxy->process = process;
    table_.adoptProcess(process, proxy.get());
    connection.proxies.push_back(std::move(proxy));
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
    for (const auto& [process, identity] : unclaimed_) {
        if (equalsIgnoringCase(table_.programName(process), name)) {
            found.push_back(process);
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

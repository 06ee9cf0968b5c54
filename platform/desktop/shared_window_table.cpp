// A participant of the shared desktop: every call of the table is a request to the broker,
// answered in order on one connection; keys and window changes for this program's windows
// arrive between the answers as events.
#include <fcntl.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <set>
#include <thread>

#include "host_spawn.h"
#include "shared_desktop_broker.h"
#include "shared_desktop_socket.h"
#include "shared_desktop_wire.h"
#include "shared_window_table.h"

namespace desktop {
namespace {

using wire::Kind;

using Clock = std::chrono::steady_clock;

constexpr int joinAttempts = 20;
// How long a request waits for the broker before the table counts it as stalled.
constexpr std::chrono::milliseconds answerTimeout{3000};
// How long a program whose broker has gone waits between attempts to join again.
constexpr std::chrono::milliseconds rejoinPause{1000};

bool isProgramFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           access(path.c_str(), X_OK) == 0;
}

std::string brokerProgram(const Settings& settings) {
    if (std::optional<std::string> named = settings.value(settingDesktopBroker)) {
        return *named;
    }
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        std::string beside = (self.parent_path() / "lessonar-desktop").string();
        if (isProgramFile(beside)) {
            return beside;
        }
    }
    return LESSONAR_DESKTOP_BROKER_PATH;
}

// Starts the broker and waits for its first process, which returns once the broker listens.
// Its output goes nowhere, so that it holds no pipe of the program that started it.
int startBroker(const Settings& settings, const std::string& folder, std::string& error) {
    std::string program = brokerProgram(settings);
    pid_t pid = 0;
    int failure = spawnHostProgram(
        {.program = program, .arguments = {program, "--folder", folder}, .detachOutput = true},
        pid);
    if (failure != 0) {
        error = "the desktop broker " + program + " cannot be started: " + std::strerror(failure);
        return shared::brokerFailed;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return shared::brokerListening;  // reaped elsewhere: try to connect all the same
        }
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) > shared::brokerAlreadyRunning) {
        error = "the desktop broker " + program + " did not start";
        return shared::brokerFailed;
    }
    return WEXITSTATUS(status);
}

// The table of a program joined to the broker: each call is a request on the connection.
class JoinedWindowTable final : public SharedWindowTable {
  public:
    struct State;
    explicit JoinedWindowTable(std::unique_ptr<State> state);
    ~JoinedWindowTable() override;

    bool connected() const override;
    int eventDescriptor() const override;
    bool waitAndDeliver(int timeoutMs) override;
    std::vector<ProcessId> programsNamed(std::string_view programName) const override;

    ProcessId attachProcess(std::string_view programName, WindowOwner* owner) override;
    void detachProcess(ProcessId process) override;
    std::string programName(ProcessId process) const override;
    Handle createWindow(ProcessId process, const WindowSpec& spec) override;
    void destroyWindow(Handle window) override;
    bool isWindow(Handle window) const override;
    bool setWindowText(Handle window, std::string_view title) override;
    bool setTopmost(Handle window, bool topmost) override;
    Handle findWindow(std::optional<std::string_view> className,
                      std::optional<std::string_view> title) const override;
    std::vector<Handle> topLevelWindows() const override;
    Handle getWindow(Handle window, WindowRelation relation) const override;
    Handle getParent(Handle window) const override;
    std::string getClassName(Handle window) const override;
    std::string getWindowText(Handle window) const override;
    ProcessId windowProcess(Handle window) const override;
    Handle getDesktopWindow() const override;
    bool isWindowVisible(Handle window) const override;
    bool isIconic(Handle window) const override;
    bool isTopmost(Handle window) const override;
    bool showWindow(Handle window, ShowCommand command) override;
    bool setForegroundWindow(Handle window) override;
    Handle getForegroundWindow() const override;
    bool bringWindowToTop(Handle window) override;
    Handle getLastActivePopup(Handle window) const override;
    bool sendKeys(std::span<const forms::KeyStroke> keys, KeyWait wait) override;
    void deliverPendingKeys() override;
    void waitingForInput() override;

  private:
    std::unique_ptr<State> state_;
};

struct JoinedWindowTable::State {
    explicit State(const Settings& s) : settings(s), folderPath(sharedDesktopFolder(s)) {}

    Settings settings;  // to start a broker again
    std::string folderPath;
    shared::FileDescriptor socket;
    // What an event loop watches: readable while the socket is, and while events that came
    // with an answer wait in `events` (the socket shows nothing of those any more). It stays
    // the same descriptor when the table joins a new broker.
    shared::FileDescriptor watched;
    shared::FileDescriptor waiting;  // an event counter, set while `events` holds some
    bool alive = false;              // joined to a broker
    // The broker left a request unanswered: calls fail at once until it answers again.
    bool stalled = false;
    bool greeting = false;  // a broker that does not answer the greeting is not joined at all
    Clock::time_point nextRejoin{};
    std::uint32_t generation = 0;  // of the broker joined, counted from 1
    std::uint32_t nextId = 1;
    std::string in;
    std::map<std::uint32_t, std::string> replies;  // arrived, not yet taken
    std::set<std::uint32_t> abandoned;             // requests that no longer wait
    struct Event {
        std::uint32_t generation = 0;
        wire::Message message;
    };
    std::deque<Event> events;
    std::map<ProcessId, WindowOwner*> owners;
    bool resumed = false;  // the owners are yet to hear that the table answers again
    // Key batches whose handlers run now, innermost last.
    struct HandledBatch {
        std::uint64_t batch = 0;
        std::uint32_t generation = 0;
        bool done = false;
    };
    std::vector<HandledBatch*> handling;

    enum class Arrival { Lost, Nothing, Some };

    static void report(const std::string& text) {
        std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, text.c_str());
    }

    // Readies the descriptor that an event loop watches.
    bool watchable() {
        watched = shared::FileDescriptor(epoll_create1(EPOLL_CLOEXEC));
        waiting = shared::FileDescriptor(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC));
        epoll_event interest{.events = EPOLLIN, .data = {.fd = waiting.get()}};
        return watched.valid() && waiting.valid() &&
               epoll_ctl(watched.get(), EPOLL_CTL_ADD, waiting.get(), &interest) == 0;
    }

    // Connects to the user's broker, starting one when none runs, and greets it.
    bool connect(std::string& reason) {
        for (int attempt = 0; attempt < joinAttempts; ++attempt) {
            shared::FileDescriptor folder = shared::openPrivateFolder(folderPath, true, reason);
            if (!folder.valid()) {
                return false;
            }
            shared::FileDescriptor fresh;
            switch (shared::connectToBroker(folder.get(), fresh, reason)) {
                case shared::ConnectResult::Refused:
                    return false;
                case shared::ConnectResult::NoBroker: {
                    int started = startBroker(settings, folderPath, reason);
                    if (started == shared::brokerFailed) {
                        return false;
                    }
                    if (started == shared::brokerAlreadyRunning) {
                        // Another program's broker is starting: give it a moment to listen.
                        std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    }
                    continue;
                }
                case shared::ConnectResult::Connected:
                    break;
            }
            epoll_event interest{.events = EPOLLIN, .data = {.fd = fresh.get()}};
            if (epoll_ctl(watched.get(), EPOLL_CTL_ADD, fresh.get(), &interest) != 0) {
                reason = std::string("no event descriptor: ") + std::strerror(errno);
                return false;
            }
            socket = std::move(fresh);
            alive = true;
            stalled = false;
            ++generation;
            std::string hello;
            wire::put(hello, wire::protocolVersion);
            greeting = true;
            std::optional<std::string> reply = request(Kind::Hello, hello);
            greeting = false;
            if (!reply && stalled) {
                lose();
                reason = "the desktop broker does not answer";
                return false;
            }
            if (!reply) {
                continue;  // a broker that was just ending: start another
            }
            wire::Reader answer(*reply);
            answer.get<std::uint32_t>();  // no changed windows
            if (answer.get<std::uint32_t>() != wire::protocolVersion) {
                lose();
                reason = "the desktop broker speaks another version";
                return false;
            }
            return true;
        }
        reason = "the desktop broker cannot be reached: " + reason;
        return false;
    }

    // The broker has gone: its connection is closed and no longer watched.
    void lose() {
        if (socket.valid()) {
            epoll_ctl(watched.get(), EPOLL_CTL_DEL, socket.get(), nullptr);
            socket = shared::FileDescriptor();
        }
        alive = false;
        stalled = false;
        in.clear();
        replies.clear();
        abandoned.clear();
    }

    // Joins the desktop again after its broker has gone: the broker that follows it holds
    // this program's windows as the old one left them, and hands them back to this process.
    void rejoin() {
        std::string reason;
        if (!connect(reason)) {
            report("the desktop broker has gone and the desktop cannot be joined again: " + reason);
            nextRejoin = Clock::now() + rejoinPause;
            wake();  // the event loop hears of it, also when a call outside it found the loss
            return;
        }
        std::vector<std::uint32_t> processes;
        for (const auto& [process, owner] : owners) {
            processes.push_back(process);
        }
        std::vector<std::uint32_t> claimed =
            call<std::vector<std::uint32_t>>(Kind::Rejoin, processes);
        if (claimed.size() != processes.size()) {
            report("the desktop broker has gone and took some of this program's windows along");
        }
        resume();
    }

    // The owners hear in the event loop that the table answers again.
    void resume() {
        resumed = true;
        wake();
    }

    // Joins again when the broker has gone and it is time to try.
    bool joined() {
        if (!alive && Clock::now() >= nextRejoin) {
            rejoin();
        }
        return alive;
    }

    void wake() {
        std::uint64_t one = 1;
        [[maybe_unused]] ssize_t written = write(waiting.get(), &one, sizeof one);
    }

    void received(std::string_view bytes) {
        in.append(bytes);
        bool broken = false;
        while (std::optional<wire::Message> message = wire::takeMessage(in, broken)) {
            if (message->kind != Kind::Reply) {
                events.push_back({.generation = generation, .message = std::move(*message)});
            } else if (abandoned.erase(message->id) == 0) {
                replies[message->id] = std::move(message->payload);
            }
        }
        if (!events.empty()) {
            wake();
        }
        if (broken) {
            lose();
        }
    }

    // Reads what has arrived, waiting up to `timeoutMs` for something.
    Arrival read(int timeoutMs) {
        if (!alive) {
            return Arrival::Lost;
        }
        pollfd wait{.fd = socket.get(), .events = POLLIN, .revents = 0};
        int ready = poll(&wait, 1, timeoutMs);
        if (ready == 0 || (ready < 0 && errno == EINTR)) {
            return Arrival::Nothing;
        }
        char buffer[65536];
        ssize_t got = ready < 0 ? -1 : recv(socket.get(), buffer, sizeof buffer, MSG_DONTWAIT);
        if (got < 0 && (errno == EAGAIN || errno == EINTR)) {
            return Arrival::Nothing;
        }
        if (got <= 0) {
            lose();
            return Arrival::Lost;
        }
        if (stalled) {
            stalled = false;
            report("the desktop broker answers again");
            resume();
        }
        received(std::string_view(buffer, static_cast<std::size_t>(got)));
        return alive ? Arrival::Some : Arrival::Lost;
    }

    bool post(std::uint32_t id, Kind kind, std::string_view payload) {
        if (alive && !shared::sendAll(socket.get(), wire::frame(id, kind, payload),
                                      shared::connectTimeoutMs)) {
            lose();  // gone, or a message cut off: the connection is of no more use
        }
        return alive;
    }

    // Whether the broker still answers while a request waits for other programs.
    bool brokerAnswers() {
        std::optional<std::string> reply = request(Kind::GetDesktopWindow, {});
        return reply.has_value();
    }

    // Sends a request and waits for its answer. With `pump`, this program's events are
    // delivered meanwhile (their handlers may make calls of their own). A broker that leaves a
    // request unanswered for a while stalls the table (a message says so); a request that
    // waits for another program (`pump`) waits as long as the broker answers.
    std::optional<std::string> request(Kind kind, std::string_view payload, bool pump = false) {
        if (stalled && read(0) == Arrival::Nothing) {
            return std::nullopt;
        }
        std::uint32_t id = nextId++;
        if (nextId == 0) {
            nextId = 1;
        }
        if (!post(id, kind, payload)) {
            return std::nullopt;
        }
        Clock::time_point deadline = Clock::now() + answerTimeout;
        for (;;) {
            auto found = replies.find(id);
            if (found != replies.end()) {
                std::string reply = std::move(found->second);
                replies.erase(found);
                return reply;
            }
            if (pump && !events.empty()) {
                deliver();
                continue;
            }
            auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            Arrival arrival = read(static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
            if (arrival == Arrival::Lost) {
                return std::nullopt;
            }
            if (arrival == Arrival::Some) {
                deadline = Clock::now() + answerTimeout;
            } else if (Clock::now() >= deadline) {
                if (pump && !stalled && brokerAnswers()) {
                    deadline = Clock::now() + answerTimeout;
                    continue;
                }
                if (alive && !stalled && !greeting) {
                    report("the desktop broker has not answered for " +
                           std::to_string(answerTimeout.count() / 1000) +
                           " seconds: the windows of other programs are out of reach until it "
                           "does");
                }
                stalled = alive;
                abandoned.insert(id);
                return std::nullopt;
            }
        }
    }

    void notify(const std::vector<wire::Notification>& notes) {
        for (const wire::Notification& note : notes) {
            auto owner = owners.find(note.process);
            if (owner != owners.end() && owner->second != nullptr) {
                owner->second->windowChanged(note.window);
            }
        }
    }

    // Sends a request and reads its answer: the changes to this program's windows, which reach
    // their owners before the result is returned, then the result. A broker that has gone is
    // followed by another first; the call that it cut off gives a null result.
    template <typename Result, typename... Args>
    Result call(Kind kind, const Args&... arguments) {
        if (!joined()) {
            return Result();  // also for void, where clang refuses void{}
        }
        std::string payload;
        (wire::put(payload, arguments), ...);
        std::optional<std::string> reply = request(kind, payload);
        if (!reply) {
            if (!alive) {
                rejoin();
            }
            return Result();
        }
        wire::Reader answer(*reply);
        std::vector<wire::Notification> notes(answer.get<std::uint32_t>());
        for (wire::Notification& note : notes) {
            note.process = answer.get<std::uint32_t>();
            note.window = answer.get<std::uint32_t>();
        }
        if constexpr (std::is_void_v<Result>) {
            notify(notes);
        } else {
            Result result = answer.get<Result>();
            notify(notes);
            return answer.failed() ? Result{} : result;
        }
    }

    void deliverOne(const Event& event) {
        wire::Reader payload(event.message.payload);
        if (event.message.kind == Kind::KeysEvent) {
            std::uint64_t batch = payload.get<std::uint64_t>();
            ProcessId process = payload.get<std::uint32_t>();
            Handle target = payload.get<std::uint32_t>();
            auto keys = payload.get<std::vector<forms::KeyStroke>>();
            // The batch counts as processed however its handler leaves, even by ending the
            // program, so that nobody waits for it in vain; earlier when the handler waits for
            // the user (keysTaken).
            HandledBatch handled{.batch = batch, .generation = event.generation};
            struct Done {
                State& state;
                HandledBatch& handled;
                ~Done() {
                    state.handling.pop_back();
                    state.finish(handled);
                }
            } done{*this, handled};
            handling.push_back(&handled);
            auto owner = owners.find(process);
            if (!payload.failed() && owner != owners.end() && owner->second != nullptr) {
                owner->second->receiveKeys(target, keys);
            }
        } else if (event.message.kind == Kind::WindowChanged) {
            ProcessId process = payload.get<std::uint32_t>();
            Handle window = payload.get<std::uint32_t>();
            if (!payload.failed()) {
                notify({{.process = process, .window = window}});
            }
        }
    }

    // A batch of a broker that has gone is nobody's concern at the next one.
    void finish(HandledBatch& handled) {
        if (!handled.done && handled.generation == generation && alive) {
            std::string note;
            wire::put(note, handled.batch);
            post(0, Kind::KeysDone, note);
        }
        handled.done = true;
    }

    // The batches whose handlers run now, of the broker joined: keys that this program sends
    // with waiting from within those handlers do not wait for them.
    std::vector<std::uint64_t> batchesBeneath() const {
        std::vector<std::uint64_t> beneath;
        for (const HandledBatch* handled : handling) {
            if (!handled->done && handled->generation == generation) {
                beneath.push_back(handled->batch);
            }
        }
        return beneath;
    }

    // The program waits again inside a key handler, for the user's answer in a message box:
    // every key it was sent so far has reached it, and a sender that waits for them goes on
    // (as it would have to answer that box). A handler that only lets pending events run
    // (DoEvents), or that waits for keys it sends on, is still at work: a sender told the
    // keys were processed then would type its next keys before the window that is to take
    // them is ready.
    void keysTaken() {
        for (HandledBatch* handled : handling) {
            finish(*handled);
        }
    }

    void deliver() {
        std::uint64_t count = 0;
        [[maybe_unused]] ssize_t got = ::read(waiting.get(), &count, sizeof count);
        while (!events.empty()) {
            Event event = std::move(events.front());
            events.pop_front();
            deliverOne(event);
        }
        if (resumed) {
            resumed = false;
            std::map<ProcessId, WindowOwner*> hearing = owners;  // an owner may detach
            for (const auto& [process, owner] : hearing) {
                if (owner != nullptr && owners.count(process) != 0) {
                    owner->tableResumed();
                }
            }
        }
    }
};

JoinedWindowTable::JoinedWindowTable(std::unique_ptr<State> state) : state_(std::move(state)) {}

JoinedWindowTable::~JoinedWindowTable() = default;

bool JoinedWindowTable::connected() const {
    return state_->alive;
}

int JoinedWindowTable::eventDescriptor() const {
    return state_->watched.get();
}

bool JoinedWindowTable::waitAndDeliver(int timeoutMs) {
    if (state_->events.empty()) {
        state_->read(timeoutMs);
    }
    while (state_->read(0) == State::Arrival::Some) {
    }
    state_->joined();  // the broker's end shows here first, in the event loop
    bool any = !state_->events.empty();
    state_->deliver();
    return any;
}

void JoinedWindowTable::deliverPendingKeys() {
    waitAndDeliver(0);
}

void JoinedWindowTable::waitingForInput() {
    state_->keysTaken();
}

std::vector<ProcessId> JoinedWindowTable::programsNamed(std::string_view programName) const {
    return state_->call<std::vector<ProcessId>>(Kind::ProgramsNamed, programName);
}

ProcessId JoinedWindowTable::attachProcess(std::string_view programName, WindowOwner* owner) {
    ProcessId process = state_->call<ProcessId>(Kind::Attach, programName);
    if (process != 0) {
        state_->owners[process] = owner;
    }
    return process;
}

void JoinedWindowTable::detachProcess(ProcessId process) {
    state_->call<void>(Kind::Detach, process);
    state_->owners.erase(process);
}

std::string JoinedWindowTable::programName(ProcessId process) const {
    return state_->call<std::string>(Kind::ProgramName, process);
}

Handle JoinedWindowTable::createWindow(ProcessId process, const WindowSpec& spec) {
    return state_->call<Handle>(Kind::CreateWindow, process, spec);
}

void JoinedWindowTable::destroyWindow(Handle window) {
    state_->call<void>(Kind::DestroyWindow, window);
}

bool JoinedWindowTable::isWindow(Handle window) const {
    return state_->call<bool>(Kind::IsWindow, window);
}

bool JoinedWindowTable::setWindowText(Handle window, std::string_view title) {
    return state_->call<bool>(Kind::SetWindowText, window, title);
}

bool JoinedWindowTable::setTopmost(Handle window, bool topmost) {
    return state_->call<bool>(Kind::SetTopmost, window, topmost);
}

Handle JoinedWindowTable::findWindow(std::optional<std::string_view> className,
                                     std::optional<std::string_view> title) const {
    return state_->call<Handle>(Kind::FindWindow, className, title);
}

std::vector<Handle> JoinedWindowTable::topLevelWindows() const {
    return state_->call<std::vector<Handle>>(Kind::TopLevelWindows);
}

Handle JoinedWindowTable::getWindow(Handle window, WindowRelation relation) const {
    return state_->call<Handle>(Kind::GetWindow, window, relation);
}

Handle JoinedWindowTable::getParent(Handle window) const {
    return state_->call<Handle>(Kind::GetParent, window);
}

std::string JoinedWindowTable::getClassName(Handle window) const {
    return state_->call<std::string>(Kind::GetClassName, window);
}

std::string JoinedWindowTable::getWindowText(Handle window) const {
    return state_->call<std::string>(Kind::GetWindowText, window);
}

ProcessId JoinedWindowTable::windowProcess(Handle window) const {
    return state_->call<ProcessId>(Kind::WindowProcess, window);
}

Handle JoinedWindowTable::getDesktopWindow() const {
    return state_->call<Handle>(Kind::GetDesktopWindow);
}

bool JoinedWindowTable::isWindowVisible(Handle window) const {
    return state_->call<bool>(Kind::IsWindowVisible, window);
}

bool JoinedWindowTable::isIconic(Handle window) const {
    return state_->call<bool>(Kind::IsIconic, window);
}

bool JoinedWindowTable::isTopmost(Handle window) const {
    return state_->call<bool>(Kind::IsTopmost, window);
}

bool JoinedWindowTable::showWindow(Handle window, ShowCommand command) {
    return state_->call<bool>(Kind::ShowWindow, window, command);
}

bool JoinedWindowTable::setForegroundWindow(Handle window) {
    return state_->call<bool>(Kind::SetForegroundWindow, window);
}

Handle JoinedWindowTable::getForegroundWindow() const {
    return state_->call<Handle>(Kind::GetForegroundWindow);
}

bool JoinedWindowTable::bringWindowToTop(Handle window) {
    return state_->call<bool>(Kind::BringWindowToTop, window);
}

Handle JoinedWindowTable::getLastActivePopup(Handle window) const {
    return state_->call<Handle>(Kind::GetLastActivePopup, window);
}

bool JoinedWindowTable::sendKeys(std::span<const forms::KeyStroke> keys, KeyWait wait) {
    std::string payload;
    wire::put(payload, keys);
    wire::put(payload, wait);
    const std::vector<std::uint64_t> beneath =
        wait == KeyWait::Wait ? state_->batchesBeneath() : std::vector<std::uint64_t>{};
    wire::put(payload, static_cast<std::uint32_t>(beneath.size()));
    for (std::uint64_t batch : beneath) {
        wire::put(payload, batch);
    }
    std::optional<std::string> reply =
        state_->request(Kind::SendKeys, payload, wait == KeyWait::Wait);
    if (!reply) {
        return false;
    }
    wire::Reader answer(*reply);
    answer.get<std::uint32_t>();  // keys change no window
    bool sent = answer.get<bool>();
    return !answer.failed() && sent;
}

}  // namespace

std::unique_ptr<SharedWindowTable> SharedWindowTable::join(const Settings& settings,
                                                           std::string* error) {
    auto state = std::make_unique<JoinedWindowTable::State>(settings);
    std::string reason;
    if (!state->watchable()) {
        reason = std::string("no event descriptor: ") + std::strerror(errno);
    } else if (state->connect(reason)) {
        return std::make_unique<JoinedWindowTable>(std::move(state));
    }
    if (error != nullptr) {
        *error = std::move(reason);
    }
    return nullptr;
}

}  // namespace desktop

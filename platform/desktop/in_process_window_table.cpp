// The window table of one process. Top-level windows and each window's children are kept in Z
// order, topmost first; topmost top-level windows form a band above the others.
#include <algorithm>
#include <deque>
#include <map>

#include "dos_path.h"
#include "keys.h"
#include "window_table.h"

namespace desktop {
namespace {

// Keeps windows in a map by handle and their Z order in separate lists of handles, one for the top
// level and one in each window for its children. Showing, raising and destroying windows change
// these lists together with the foreground window and the key target, and some of the changes are
// reported to the WindowOwner of the window's process. Keys are queued for a target chosen when
// they are sent and handed over later or at once. The whole table can be written to an image and
// rebuilt from it, after which each process needs its WindowOwner set again through adoptProcess.
constexpr Handle desktopHandle = 0x00010010;
constexpr Handle firstHandle = 0x00010014;
constexpr std::string_view desktopClass = "#32769";

}  // namespace

// Each handle in topLevel or in a children list must have an entry in windows, because the methods
// look it up with at(), which throws when the entry is missing. Parent and owner links must not
// form a ring, or the walks along them would not end.
struct InProcessWindowTable::State {
    struct Window {
        ProcessId process = 0;
        std::string className = {};
        std::string title = {};
        Handle parent = 0;
        Handle owner = 0;
        bool visible = false;
        bool minimised = false;
        // Stays false for a child window; only top-level windows are sorted into bands.
        bool topmost = false;
        // Set by makeForeground on the window at the root of an owner chain. It is not cleared
        // when the pop-up goes away, so getLastActivePopup checks it before use.
        Handle lastActivePopup = 0;
        std::vector<Handle> children = {};  // Z order
    };
    struct Process {
        std::string name = {};
        WindowOwner* owner = nullptr;
    };
    // The target is fixed when the keys are sent, so a later change of foreground does not
    // redirect them.
    struct PendingKeys {
        Handle target = 0;
        std::vector<forms::KeyStroke> keys = {};
    };

    // A std::map keeps pointers to its entries valid while others are added, which lets
    // createWindow hold on to the parent while it stores the new window.
    std::map<Handle, Window> windows;
    std::vector<Handle> topLevel;  // Z order
    std::map<ProcessId, Process> processes;
    ProcessId nextProcess = 1;
    Handle nextHandle = firstHandle;
    // A top-level window, or 0 when there is none.
    Handle foreground = 0;
    // May be a child inside the foreground window, which is why it is kept apart from foreground.
    Handle keyTarget = 0;
    std::deque<PendingKeys> pending;

    Window* find(Handle handle) {
        auto found = windows.find(handle);
        return found == windows.end() ? nullptr : &found->second;
    }
    const Window* find(Handle handle) const {
        auto found = windows.find(handle);
        return found == windows.end() ? nullptr : &found->second;
    }
    // The parent must still be in the map. That holds because destroy removes the children before
    // the window that contains them.
    std::vector<Handle>& siblingsOf(const Window& window) {
        return window.parent != 0 ? windows.at(window.parent).children : topLevel;
    }
    const std::vector<Handle>& siblingsOf(const Window& window) const {
        return window.parent != 0 ? windows.at(window.parent).children : topLevel;
    }
    // Climbs the parent links and ignores owners. An unknown handle gives 0, whereas rootOwnerOf
    // hands an unknown handle back unchanged.
    Handle topLevelOf(Handle handle) const {
        const Window* window = find(handle);
        while (window != nullptr && window->parent != 0) {
            handle = window->parent;
            window = find(handle);
        }
        return window != nullptr ? handle : 0;
    }
    // Follows owners only, so for a child window the result is the child itself; makeForeground
    // therefore calls topLevelOf first.
    Handle rootOwnerOf(Handle handle) const {
        const Window* window = find(handle);
        while (window != nullptr && window->owner != 0 && find(window->owner) != nullptr) {
            handle = window->owner;
            window = find(handle);
        }
        return handle;
    }
    // A window counts as within itself. The climb ends at parent 0, which has no entry, so an
    // ancestor of 0 gives false.
    bool isWithin(Handle handle, Handle ancestor) const {
        for (const Window* window = find(handle); window != nullptr;
             handle = window->parent, window = find(handle)) {
            if (handle == ancestor) {
                return true;
            }
        }
        return false;
    }

    // Places a top-level window at the top of its band.
    void raiseTopLevel(Handle handle) {
        // The handle is taken out before the search so that it cannot be found as the start of its
        // own band. With topmost T and ordinary A and B in the order T, A, B, raising B gives T,
        // B, A, and raising T leaves T in front.
        std::erase(topLevel, handle);
        auto bandTop = topLevel.begin();
        if (!windows.at(handle).topmost) {
            bandTop = std::find_if(topLevel.begin(), topLevel.end(),
                                   [this](Handle other) { return !windows.at(other).topmost; });
        }
        topLevel.insert(bandTop, handle);
    }
    // Raises a top-level window and then the pop-ups it owns above it, as Windows keeps them.
    void raiseWithPopups(Handle handle) {
        raiseTopLevel(handle);
        // The owned handles are collected first because the raising below reorders topLevel while
        // it would still be iterated.
        std::vector<Handle> owned;
        for (Handle other : topLevel) {
            if (windows.at(other).owner == handle) {
                owned.push_back(other);
            }
        }
        // Going from the lowest pop-up to the highest keeps their order. If A owns P and Q and the
        // order is P, Q, A, raising A gives A, P, Q; then Q goes up for Q, A, P, and P last for P,
        // Q, A.
        for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
            raiseWithPopups(*it);
        }
    }
    void makeForeground(Handle handle) {
        Handle top = topLevelOf(handle);
        foreground = top;
        // The window asked for receives the keys, even when it is a child and its top-level window
        // becomes the foreground.
        keyTarget = handle;
        if (top == 0) {
            return;
        }
        raiseWithPopups(top);
        // The pop-up is noted on the root of the owner chain, not on its direct owner. If A owns B
        // and B owns C, activating C sets the field on A alone.
        Handle root = rootOwnerOf(top);
        if (root != top) {
            windows.at(root).lastActivePopup = top;
        }
    }
    // After the foreground window was hidden, minimised or destroyed.
    void passForeground(Handle leaving) {
        // Nothing changes when another, still existing window has the foreground. With no
        // foreground at all the search below goes ahead, so hiding a window can then give the
        // foreground to a different one.
        if (foreground != leaving && find(foreground) != nullptr) {
            return;
        }
        foreground = 0;
        keyTarget = 0;
        // topLevel runs from the top down, so the highest window that is visible and not minimised
        // is chosen. Its place in the Z order is left as it is.
        for (Handle candidate : topLevel) {
            const Window& window = windows.at(candidate);
            if (candidate != leaving && window.visible && !window.minimised) {
                foreground = candidate;
                keyTarget = candidate;
                return;
            }
        }
    }
    void notify(Handle handle) {
        const Window* window = find(handle);
        if (window == nullptr) {
            return;
        }
        // A process restored from an image has no WindowOwner until adoptProcess sets one; until
        // then its changes go unreported.
        auto process = processes.find(window->process);
        if (process != processes.end() && process->second.owner != nullptr) {
            process->second.owner->windowChanged(handle);
        }
    }
    void destroy(Handle handle) {
        Window* window = find(handle);
        if (window == nullptr) {
            return;
        }
        // A copy is needed because destroying a child erases it from the children list. Owned
        // windows go as well, and since they may belong to other processes the whole map is
        // searched.
        std::vector<Handle> doomed = window->children;
        for (const auto& [other, candidate] : windows) {
            if (candidate.owner == handle) {
                doomed.push_back(other);
            }
        }
        for (Handle child : doomed) {
            destroy(child);
        }
        window = find(handle);
        // This must come before the entry is erased, as siblingsOf reads the window's parent. It
        // also keeps the lists free of handles that no longer exist.
        std::erase(siblingsOf(*window), handle);
        const Handle owner = window->owner;
        windows.erase(handle);
        // When a child that had the keys goes, they return to the foreground window. If the window
        // was the foreground itself, the next step replaces both values.
        if (keyTarget == handle) {
            keyTarget = foreground;
        }
        if (foreground == handle) {
            // A closed dialog hands the foreground back to the window that owns it.
            const Window* ownerWindow = find(owner);
            if (ownerWindow != nullptr && ownerWindow->visible && !ownerWindow->minimised) {
                foreground = owner;
                keyTarget = owner;
            } else {
                passForeground(handle);
            }
        }
    }
};

InProcessWindowTable::InProcessWindowTable() : state_(std::make_unique<State>()) {}

InProcessWindowTable::InProcessWindowTable(const WindowTableImage& image)
    : state_(std::make_unique<State>()) {
    State& state = *state_;
    for (const WindowTableImage::Process& process : image.processes) {
        if (process.id != 0) {
            // try_emplace keeps the first of two processes with the same id.
            state.processes.try_emplace(process.id, State::Process{.name = process.name});
            state.nextProcess = std::max(state.nextProcess, process.id + 1);
        }
    }
    for (const WindowTableImage::Window& entry : image.windows) {
        const WindowSpec& spec = entry.spec;
        State::Window* parent = spec.parent != 0 ? state.find(spec.parent) : nullptr;
        // An entry is skipped when its handle is 0, reserved for the desktop or already used, or
        // when its process or parent is unknown. Parents must thus precede their children in the
        // image, which is the order image() writes; the children of a skipped window are skipped
        // too.
        if (entry.handle == 0 || entry.handle == desktopHandle || state.find(entry.handle) ||
            !state.processes.count(entry.process) || (spec.parent != 0 && parent == nullptr)) {
            continue;
        }
        state.windows[entry.handle] = State::Window{.process = entry.process,
                                                    .className = spec.className,
                                                    .title = spec.title,
                                                    .parent = spec.parent,
                                                    .visible = spec.visible,
                                                    .minimised = spec.minimised,
                                                    .topmost = spec.parent == 0 && spec.topmost,
                                                    .lastActivePopup = entry.lastActivePopup};
        (parent != nullptr ? parent->children : state.topLevel).push_back(entry.handle);
        // New handles must lie above every restored one. With 0x00010020 as the highest, the next
        // is at least 0x00010024.
        state.nextHandle = std::max(state.nextHandle, entry.handle + 4);
    }
    // Owners last, as a pop-up may lie below the window that owns it; never one that the
    // window holds or owns itself, on however many steps (a table made window by window has
    // no such owner: the owner comes first).
    for (const WindowTableImage::Window& entry : image.windows) {
        State::Window* window = state.find(entry.handle);
        if (window == nullptr || window->parent != 0 || state.find(entry.spec.owner) == nullptr) {
            continue;
        }
        // Climbs from the proposed owner until it reaches the top or the window itself. If A and B
        // name each other, A is handled first and gets B; for B the climb goes from A to B, so B
        // stays without an owner. A ring here would make rootOwnerOf and destroy run without end.
        Handle above = entry.spec.owner;
        while (above != 0 && above != entry.handle) {
            const State::Window& step = state.windows.at(above);
            above = step.parent != 0 ? step.parent : step.owner;
        }
        if (above == 0) {
            window->owner = entry.spec.owner;
        }
    }
    state.foreground = state.find(image.foreground) ? image.foreground : 0;
    // A key target that was not restored falls back to the foreground window, which may be 0.
    state.keyTarget = state.find(image.keyTarget) ? image.keyTarget : state.foreground;
    // The stored counters can be higher than the restored entries suggest, as closed windows and
    // ended processes used up numbers too. Taking the larger value keeps those from being given
    // out again.
    state.nextProcess = std::max(state.nextProcess, image.nextProcess);
    state.nextHandle = std::max(state.nextHandle, image.nextHandle);
}

InProcessWindowTable::~InProcessWindowTable() = default;

WindowTableImage InProcessWindowTable::image() const {
    const State& state = *state_;
    WindowTableImage image{.foreground = state.foreground,
                           .keyTarget = state.keyTarget,
                           .nextProcess = state.nextProcess,
                           .nextHandle = state.nextHandle};
    for (const auto& [id, process] : state.processes) {
        image.processes.push_back({.id = id, .name = process.name});
    }
    // Writes a window before its children and each list from the top down, so the constructor
    // finds every parent in time and can rebuild the Z order by appending. Pending keys and
    // WindowOwner pointers are not included.
    auto add = [&](auto& self, Handle handle) -> void {
        const State::Window& window = state.windows.at(handle);
        image.windows.push_back({.handle = handle,
                                 .process = window.process,
                                 .spec = {.className = window.className,
                                          .title = window.title,
                                          .parent = window.parent,
                                          .owner = window.owner,
                                          .visible = window.visible,
                                          .minimised = window.minimised,
                                          .topmost = window.topmost},
                                 .lastActivePopup = window.lastActivePopup});
        for (Handle child : window.children) {
            self(self, child);
        }
    };
    for (Handle handle : state.topLevel) {
        add(add, handle);
    }
    return image;
}

// Connects a WindowOwner to a process that is already in the table, such as one restored from an
// image; attachProcess would give it a new id.
bool InProcessWindowTable::adoptProcess(ProcessId process, WindowOwner* owner) {
    auto found = state_->processes.find(process);
    if (found == state_->processes.end()) {
        return false;
    }
    found->second.owner = owner;
    return true;
}

ProcessId InProcessWindowTable::attachProcess(std::string_view programName, WindowOwner* owner) {
    // Ids count up from 1, so 0 can stand for no process.
    ProcessId id = state_->nextProcess++;
    state_->processes[id] = State::Process{.name = std::string(programName), .owner = owner};
    return id;
}

void InProcessWindowTable::detachProcess(ProcessId process) {
    // Handles are gathered first because destroy erases from the map. One of them may already have
    // gone as a child or pop-up of an earlier one, and destroy ignores it then.
    std::vector<Handle> doomed;
    for (const auto& [handle, window] : state_->windows) {
        if (window.process == process) {
            doomed.push_back(handle);
        }
    }
    for (Handle handle : doomed) {
        state_->destroy(handle);
    }
    state_->processes.erase(process);
}

std::string InProcessWindowTable::programName(ProcessId process) const {
    auto found = state_->processes.find(process);
    return found == state_->processes.end() ? std::string() : found->second.name;
}

Handle InProcessWindowTable::createWindow(ProcessId process, const WindowSpec& spec) {
    if (!state_->processes.count(process)) {
        return 0;
    }
    State::Window* parent = spec.parent != 0 ? state_->find(spec.parent) : nullptr;
    // An unknown parent makes the call fail, while an unknown owner is dropped and the window is
    // made without one.
    if (spec.parent != 0 && parent == nullptr) {
        return 0;
    }
    Handle handle = state_->nextHandle;
    // Handles rise in steps of 4: 0x00010014, then 0x00010018. They are not reused after a window
    // is destroyed.
    state_->nextHandle += 4;
    State::Window window{.process = process,
                         .className = spec.className,
                         .title = spec.title,
                         .parent = spec.parent,
                         .owner = spec.parent == 0 && state_->find(spec.owner) ? spec.owner : 0,
                         .visible = spec.visible,
                         .minimised = spec.minimised,
                         .topmost = spec.parent == 0 && spec.topmost};
    // The entry has to be stored before raiseTopLevel, which looks the handle up in the map to
    // learn its band.
    state_->windows[handle] = window;
    if (parent != nullptr) {
        parent->children.insert(parent->children.begin(), handle);
    } else {
        state_->topLevel.push_back(handle);
        // The new window goes to the top of its band but does not become the foreground;
        // showWindow or setForegroundWindow does that.
        state_->raiseTopLevel(handle);
    }
    return handle;
}

void InProcessWindowTable::destroyWindow(Handle window) {
    state_->destroy(window);
}

bool InProcessWindowTable::isWindow(Handle window) const {
    return window == desktopHandle || state_->find(window) != nullptr;
}

bool InProcessWindowTable::setWindowText(Handle window, std::string_view title) {
    State::Window* found = state_->find(window);
    if (found == nullptr) {
        return false;
    }
    found->title = title;
    return true;
}

bool InProcessWindowTable::setTopmost(Handle window, bool topmost) {
    State::Window* found = state_->find(window);
    // Child windows are refused, since the bands exist only at the top level.
    if (found == nullptr || found->parent != 0) {
        return false;
    }
    found->topmost = topmost;
    // Raising moves the window into its new band. With T topmost and the order T, A, B, making B
    // topmost gives B, T, A; clearing it again gives T, B, A.
    state_->raiseTopLevel(window);
    state_->notify(window);
    return true;
}

Handle InProcessWindowTable::findWindow(std::optional<std::string_view> className,
                                        std::optional<std::string_view> title) const {
    // An absent class or title matches everything, and the highest match wins. Child windows are
    // not searched.
    for (Handle handle : state_->topLevel) {
        const State::Window& window = state_->windows.at(handle);
        if ((!className || equalsIgnoringCase(window.className, *className)) &&
            (!title || equalsIgnoringCase(window.title, *title))) {
            return handle;
        }
    }
    return 0;
}

std::vector<Handle> InProcessWindowTable::topLevelWindows() const {
    return state_->topLevel;
}

Handle InProcessWindowTable::getWindow(Handle window, WindowRelation relation) const {
    // The desktop has no entry in the map, so it is answered apart: its first child is the highest
    // top-level window, and it has no siblings or owner.
    if (window == desktopHandle) {
        return relation == WindowRelation::Child && !state_->topLevel.empty()
                   ? state_->topLevel.front()
                   : 0;
    }
    const State::Window* found = state_->find(window);
    if (found == nullptr) {
        return 0;
    }
    // The list contains at least the window itself, so front() and back() are valid and place is
    // never the end.
    const std::vector<Handle>& siblings = state_->siblingsOf(*found);
    auto place = std::find(siblings.begin(), siblings.end(), window);
    switch (relation) {
        case WindowRelation::First:
            return siblings.front();
        case WindowRelation::Last:
            return siblings.back();
        case WindowRelation::Next:
            return place + 1 == siblings.end() ? 0 : *(place + 1);
        case WindowRelation::Previous:
            return place == siblings.begin() ? 0 : *(place - 1);
        case WindowRelation::Owner:
            return found->owner;
        case WindowRelation::Child:
            return found->children.empty() ? 0 : found->children.front();
    }
    return 0;
}

Handle InProcessWindowTable::getParent(Handle window) const {
    const State::Window* found = state_->find(window);
    if (found == nullptr) {
        return 0;
    }
    // For a top-level window this gives the owner, so a result other than 0 does not prove that
    // the window is a child.
    return found->parent != 0 ? found->parent : found->owner;
}

std::string InProcessWindowTable::getClassName(Handle window) const {
    if (window == desktopHandle) {
        return std::string(desktopClass);
    }
    const State::Window* found = state_->find(window);
    return found == nullptr ? std::string() : found->className;
}

std::string InProcessWindowTable::getWindowText(Handle window) const {
    const State::Window* found = state_->find(window);
    return found == nullptr ? std::string() : found->title;
}

ProcessId InProcessWindowTable::windowProcess(Handle window) const {
    const State::Window* found = state_->find(window);
    return found == nullptr ? 0 : found->process;
}

Handle InProcessWindowTable::getDesktopWindow() const {
    return desktopHandle;
}

bool InProcessWindowTable::isWindowVisible(Handle window) const {
    if (window == desktopHandle) {
        return true;
    }
    const State::Window* found = state_->find(window);
    // A window is visible only if it and all its parents are. Owners and the minimised state play
    // no part.
    while (found != nullptr) {
        if (!found->visible) {
            return false;
        }
        if (found->parent == 0) {
            return true;
        }
        found = state_->find(found->parent);
    }
    return false;
}

bool InProcessWindowTable::isIconic(Handle window) const {
    const State::Window* found = state_->find(window);
    return found != nullptr && found->minimised;
}

bool InProcessWindowTable::isTopmost(Handle window) const {
    const State::Window* found = state_->find(window);
    return found != nullptr && found->topmost;
}

bool InProcessWindowTable::showWindow(Handle window, ShowCommand command) {
    State::Window* found = state_->find(window);
    if (found == nullptr) {
        return false;
    }
    // The result is the window's own flag before the change, not whether its parents let it be
    // seen.
    bool wasVisible = found->visible;
    bool topLevel = found->parent == 0;
    bool activate = false;
    switch (command) {
        case ShowCommand::Hide:
            found->visible = false;
            break;
        case ShowCommand::ShowNormal:
        case ShowCommand::Restore:
        case ShowCommand::ShowMaximized:
            found->visible = true;
            found->minimised = false;
            activate = true;
            break;
        case ShowCommand::ShowMinimized:
            found->visible = true;
            found->minimised = true;
            activate = true;
            break;
        case ShowCommand::ShowNoActivate:
            found->visible = true;
            found->minimised = false;
            break;
        // Show leaves the minimised state alone, so a minimised window stays minimised even as it
        // becomes the foreground.
        case ShowCommand::Show:
            found->visible = true;
            activate = true;
            break;
        case ShowCommand::Minimize:
        case ShowCommand::ShowMinNoActive:
            found->visible = true;
            found->minimised = true;
            break;
        case ShowCommand::ShowNA:
            found->visible = true;
            break;
    }
    // Activation applies to top-level windows only; showing a child changes its flags and leaves
    // the foreground and the key target alone. Hiding or minimising passes the foreground on if
    // this window had it.
    if (topLevel && activate) {
        state_->makeForeground(window);
    } else if (topLevel && (!found->visible || found->minimised)) {
        state_->passForeground(window);
    }
    state_->notify(window);
    return wasVisible;
}

bool InProcessWindowTable::setForegroundWindow(Handle window) {
    if (state_->find(window) == nullptr) {
        return false;
    }
    state_->makeForeground(window);
    // For a child the report names its top-level window, as that is the one that became the
    // foreground.
    state_->notify(state_->foreground);
    return true;
}

Handle InProcessWindowTable::getForegroundWindow() const {
    return state_->foreground;
}

bool InProcessWindowTable::bringWindowToTop(Handle window) {
    State::Window* found = state_->find(window);
    if (found == nullptr) {
        return false;
    }
    // A top-level window also becomes the foreground and takes its pop-ups along, whereas a child
    // only moves to the front of its siblings.
    if (found->parent == 0) {
        return setForegroundWindow(window);
    }
    std::vector<Handle>& siblings = state_->siblingsOf(*found);
    std::erase(siblings, window);
    siblings.insert(siblings.begin(), window);
    state_->notify(window);
    return true;
}

Handle InProcessWindowTable::getLastActivePopup(Handle window) const {
    const State::Window* found = state_->find(window);
    if (found == nullptr) {
        return 0;
    }
    Handle popup = found->lastActivePopup;
    const State::Window* candidate = state_->find(popup);
    // The noted pop-up counts only while it exists, is visible and still has this window as the
    // root of its owner chain. Otherwise the window itself is returned, as it is when nothing was
    // noted.
    if (candidate != nullptr && candidate->visible && state_->rootOwnerOf(popup) == window) {
        return popup;
    }
    return window;
}

bool InProcessWindowTable::sendKeys(std::span<const forms::KeyStroke> keys, KeyWait wait) {
    Handle target =
        state_->keyTarget != 0 && state_->isWithin(state_->keyTarget, state_->foreground)
            ? state_->keyTarget
            : state_->foreground;
    if (target == 0) {
        return false;
    }
    state_->pending.push_back({.target = target, .keys = {keys.begin(), keys.end()}});
    // Waiting delivers the whole queue, so keys sent earlier without waiting arrive first.
    if (wait == KeyWait::Wait) {
        deliverPendingKeys();
    }
    return true;
}

void InProcessWindowTable::deliverPendingKeys() {
    while (!state_->pending.empty()) {
        State::PendingKeys next = std::move(state_->pending.front());
        // The entry leaves the queue before receiveKeys runs, so a nested call cannot deliver it
        // twice. Keys queued meanwhile are picked up by this same loop.
        state_->pending.pop_front();
        const State::Window* window = state_->find(next.target);
        // Keys for a window destroyed since they were sent are dropped, not given to another
        // window.
        if (window == nullptr) {
            continue;
        }
        auto process = state_->processes.find(window->process);
        if (process != state_->processes.end() && process->second.owner != nullptr) {
            process->second.owner->receiveKeys(next.target, next.keys);
        }
    }
}

}  // namespace desktop

#pragma once
// The window table: the windows of every program (the tutorial's own forms, the editor, the text
// viewers) in the terms of the Windows calls on them, and the table of one process.
//
// Handles are 32-bit numbers; 0 is "no window". A handle is never reused by its table, so a
// handle kept after its window went away gives null results, as the Windows calls do.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace forms {
struct KeyStroke;
}  // namespace forms

namespace desktop {

using Handle = std::uint32_t;     // a window; 0 for none
using ProcessId = std::uint32_t;  // a program taking part in the table; 0 for none

// The window class of every form of the tutorial.
inline constexpr std::string_view tutorialWindowClass = "LessonarForm";

// ShowWindow commands, with the Windows values.
enum class ShowCommand : int {
    Hide = 0,
    ShowNormal = 1,       // show, restore from minimised, activate
    ShowMinimized = 2,    // show minimised, activate
    ShowMaximized = 3,    // show, activate (the table has no maximised state of its own)
    ShowNoActivate = 4,   // show, restore from minimised, do not activate
    Show = 5,             // show in the current state, activate
    Minimize = 6,         // minimise; the next window becomes the foreground one
    ShowMinNoActive = 7,  // show minimised, do not activate
    ShowNA = 8,           // show in the current state, do not activate
    Restore = 9,          // restore from minimised, activate
};

// GetWindow relations, with the Windows values. Siblings are in Z order, topmost first.
enum class WindowRelation : int {
    First = 0,     // GW_HWNDFIRST: the first sibling
    Last = 1,      // GW_HWNDLAST: the last sibling
    Next = 2,      // GW_HWNDNEXT: the sibling below
    Previous = 3,  // GW_HWNDPREV: the sibling above
    Owner = 4,     // GW_OWNER: the window that owns this pop-up
    Child = 5,     // GW_CHILD: the first (top) child
};

// Whether sending keystrokes returns at once or after the receiver has processed them.
enum class KeyWait { NoWait, Wait };

// A new window. A window with a parent is a child window and lies within it; a top-level window
// may have an owner (a pop-up such as a dialog, kept above its owner).
struct WindowSpec {
    std::string className = {};
    std::string title = {};
    Handle parent = 0;
    Handle owner = 0;
    bool visible = true;
    bool minimised = false;
    bool topmost = false;
};

// What a program that takes part in the table hears about its windows.
class WindowOwner {
  public:
    virtual ~WindowOwner() = default;
    // Keystrokes for `target`, one of this program's windows, in the order typed.
    virtual void receiveKeys(Handle target, std::span<const forms::KeyStroke> keys) = 0;
    // `window` was shown, hidden, restored, minimised or fronted through the table (by any
    // program, this one too: an owner compares with what it holds and ignores its own changes).
    virtual void windowChanged(Handle /*window*/) {}
    // The table answers again after a time in which this program's calls failed (its broker
    // was stopped or had gone): what the program changed meanwhile may not be in it.
    virtual void tableResumed() {}
};

class WindowTable {
  public:
    virtual ~WindowTable() = default;

    // Programs. `owner` may be null (a program that ignores keys); it must outlive its
    // attachment. Detaching destroys the program's windows.
    virtual ProcessId attachProcess(std::string_view programName, WindowOwner* owner) = 0;
    virtual void detachProcess(ProcessId process) = 0;
    virtual std::string programName(ProcessId process) const = 0;

    // Windows of a program. A new window goes on top of its siblings (topmost ones stay above
    // the others); a visible new top-level window does not take the foreground by itself.
    virtual Handle createWindow(ProcessId process, const WindowSpec& spec) = 0;
    // Destroys the window, its children and the pop-ups it owns.
    virtual void destroyWindow(Handle window) = 0;
    virtual bool isWindow(Handle window) const = 0;
    virtual bool setWindowText(Handle window, std::string_view title) = 0;
    // SetWindowPos with HWND_TOPMOST or HWND_NOTOPMOST, no move, no size.
    virtual bool setTopmost(Handle window, bool topmost) = 0;

    // FindWindowA: the first top-level window in Z order of that class and whole title, both
    // compared without regard to case; nullopt for either matches any. Hidden windows count.
    virtual Handle findWindow(std::optional<std::string_view> className,
                              std::optional<std::string_view> title) const = 0;
    // EnumWindows: every top-level window in Z order.
    virtual std::vector<Handle> topLevelWindows() const = 0;
    virtual Handle getWindow(Handle window, WindowRelation relation) const = 0;
    virtual Handle getParent(Handle window) const = 0;
    virtual std::string getClassName(Handle window) const = 0;   // empty for no window
    virtual std::string getWindowText(Handle window) const = 0;  // empty for no window
    int getWindowTextLength(Handle window) const;
    virtual ProcessId windowProcess(Handle window) const = 0;  // 0 for no window
    virtual Handle getDesktopWindow() const = 0;

    // IsWindowVisible: the window and all its ancestors are visible.
    virtual bool isWindowVisible(Handle window) const = 0;
    virtual bool isIconic(Handle window) const = 0;
    virtual bool isTopmost(Handle window) const = 0;

    // ShowWindow; returns whether the window was visible before.
    virtual bool showWindow(Handle window, ShowCommand command) = 0;
    // The foreground window becomes the top-level window that holds `window`, raised to the top
    // of its band; keys then go to `window` itself. False for no window.
    virtual bool setForegroundWindow(Handle window) = 0;
    virtual Handle getForegroundWindow() const = 0;
    // To the top of its siblings; a top-level window also becomes the foreground window.
    virtual bool bringWindowToTop(Handle window) = 0;
    // The pop-up owned by `window` that was active last, while it is visible; else `window`.
    virtual Handle getLastActivePopup(Handle window) const = 0;

    // Keystrokes to the foreground window (to the window that SetForegroundWindow named, while
    // it is within the foreground window). False when there is no foreground window. With
    // Wait every key sent before, and these, have been processed when the call returns.
    virtual bool sendKeys(std::span<const forms::KeyStroke> keys, KeyWait wait) = 0;
    // Lets the receivers process the keys sent without waiting (the table's message loop).
    virtual void deliverPendingKeys() = 0;
};

// What a table holds, without the programs' owners: what the broker of the shared desktop keeps
// on disk, so that the table outlives a broker that dies.
struct WindowTableImage {
    struct Process {
        ProcessId id = 0;
        std::string name = {};
    };
    struct Window {
        Handle handle = 0;
        ProcessId process = 0;
        WindowSpec spec = {};  // the window's state now; the owner of a top-level window
        Handle lastActivePopup = 0;
    };
    std::vector<Process> processes = {};
    // Top-level windows in Z order, each followed by its children in Z order, depth first.
    std::vector<Window> windows = {};
    Handle foreground = 0;
    Handle keyTarget = 0;
    ProcessId nextProcess = 0;  // the first id and handle that the table has not given out
    Handle nextHandle = 0;
};

// The table of one process: every program that takes part lives in this process (tests, and
// the tutorial beside the stand-in editor model).
class InProcessWindowTable final : public WindowTable {
  public:
    InProcessWindowTable();
    // A table as the image holds it, with no owner for its programs yet. Whatever in the image
    // does not fit a table (a window of no program, or of a parent that comes after it, a
    // handle given twice) is left out, so any image gives a sound table.
    explicit InProcessWindowTable(const WindowTableImage& image);
    ~InProcessWindowTable() override;

    WindowTableImage image() const;
    // Gives an attached program its owner; false when the program is not attached.
    bool adoptProcess(ProcessId process, WindowOwner* owner);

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

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace desktop

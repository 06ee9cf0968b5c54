#pragma once
// The desktop as the tutorial sees it, in the terms of the Windows functions it was written for:
// the windows of every program (its own forms, the editor, the text viewers) in one window
// table, keystrokes to the foreground window, the start of a program, DOS paths and the file
// calls on them, the Windows folder, display metrics and the help engine.
//
// Every service sits behind an interface with a host implementation and a test one:
//   WindowTable     InProcessWindowTable (tests) and SharedWindowTable (the per-user table
//                   shared between processes).
//   FileSystem      HostFileSystem (the host's files, through the drive table) and
//                   TestFileSystem (in memory; read-only, held and failing files, missing drives).
//   ProgramStarter  HostProgramStarter (posix_spawn with an argument vector, never a shell) and
//                   TestProgramStarter (records each start).
// Settings are environment variables, read once into a Settings object that is passed along.
//
// Handles are 32-bit numbers; 0 is "no window". A handle is never reused by its table, so a
// handle kept after its window went away gives null results, as the Windows calls do.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace forms {
class App;
struct KeyStroke;
}  // namespace forms

namespace desktop {

// ---------------------------------------------------------------------------------------------
// Settings

// Names of the environment variables that the platform layers read.
inline constexpr std::string_view settingDrivePrefix = "LESSONAR_DRIVE_";  // + letter: host folder
inline constexpr std::string_view settingWindowsDir = "LESSONAR_WINDOWS_DIR";
inline constexpr std::string_view settingDpi = "LESSONAR_DPI";
inline constexpr std::string_view settingPrintTo = "LESSONAR_PRINT_TO";

// A snapshot of the settings (and of HOME and XDG_DATA_HOME, which give the defaults). Tests
// build one from a map; the programs read the environment once at start.
class Settings {
  public:
    Settings() = default;
    explicit Settings(const std::map<std::string, std::string>& values)
        : values_(values.begin(), values.end()) {}
    static Settings fromEnvironment();

    // The value of `name`; nullopt when it is not set or set to the empty text.
    std::optional<std::string> value(std::string_view name) const;

  private:
    std::map<std::string, std::string, std::less<>> values_;
};

// ---------------------------------------------------------------------------------------------
// Windows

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

// The table of one process: every program that takes part lives in this process (tests, and
// the tutorial beside the stand-in editor model).
class InProcessWindowTable final : public WindowTable {
  public:
    InProcessWindowTable();
    ~InProcessWindowTable() override;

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
// keys with waiting do not wait for each other for ever.
//
// One thread of the program uses the table. Once the broker has gone, every call gives null
// results and connected() is false.
inline constexpr std::string_view settingDesktopBroker = "LESSONAR_DESKTOP_BROKER";

// $XDG_RUNTIME_DIR/lessonar-desktop, else /tmp/lessonar-desktop-<user id>.
std::string sharedDesktopFolder(const Settings& settings);

class SharedWindowTable final : public WindowTable {
  public:
    // Joins the user's desktop, starting its broker when none runs. Null, with the reason in
    // `error`, when a check fails or the broker cannot be reached.
    static std::unique_ptr<SharedWindowTable> join(const Settings& settings,
                                                   std::string* error = nullptr);
    ~SharedWindowTable() override;

    bool connected() const;
    // Readable when events may wait: for an event loop to watch, then call deliverPendingKeys.
    int eventDescriptor() const;
    // Waits up to `timeoutMs` milliseconds for events and delivers them; true when any came.
    bool waitAndDeliver(int timeoutMs);
    // The programs attached under `programName` (any case), across processes, oldest first.
    std::vector<ProcessId> programsNamed(std::string_view programName) const;

    ProcessId attachProcess(std::string_view programName, WindowOwner* owner) override;
    void detachProcess(ProcessId process) override;
    std::string programName(ProcessId process) const override;
    // A program creates and destroys windows of its own only.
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

    struct State;

  private:
    explicit SharedWindowTable(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

// SendKeys: `braceText` in brace notation to the foreground window. False when the text is not
// valid brace notation (nothing is sent then) or there is no foreground window.
bool sendKeys(WindowTable& windows, std::string_view braceText, KeyWait wait);

// ---------------------------------------------------------------------------------------------
// DOS paths and the drive table
//
// The tutorial writes paths as DOS does: a drive letter, backslashes, any case
// ("C:\SKEMRA\TUTORIAL", "..\SKEMRA.EXE"). Names match without regard to case.

// The absolute, normal form of `path` against `currentFolder` (an absolute folder such as
// "C:\SKEMRA\TUTORIAL") and the current folders of the other drives: forward slashes become
// backslashes, "." and ".." are resolved (".." of a root stays at the root), repeated and
// trailing backslashes go (a root keeps its one: "C:\"), the drive letter is upper case; the
// case of names is kept. "D:NAME" is relative to the current folder of drive D, "\NAME" to the
// root of the current drive. Empty for an empty path.
std::string absoluteDosPath(std::string_view path, std::string_view currentFolder,
                            const std::map<char, std::string>& otherDriveFolders = {});

// The folder part of an absolute DOS path ("C:\A\B.TXT" gives "C:\A", "C:\A" gives "C:\"), and
// its last name ("B.TXT"; empty for a root).
std::string dosParent(std::string_view absolutePath);
std::string dosFileName(std::string_view absolutePath);
// `folder` & "\" & `name`, without doubling the backslash of a root.
std::string dosJoin(std::string_view folder, std::string_view name);
// The wildcard match of DOS file patterns, without regard to case: "*" any run, "?" one
// character; a pattern ending in ".*" also matches the name without an extension ("BENCH.*"
// matches "BENCH").
bool matchesDosPattern(std::string_view name, std::string_view pattern);
// Names compared as DOS compares them.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

// Drive letters to host folders: drive C is the host root unless LESSONAR_DRIVE_C names
// another folder; every other drive exists only when LESSONAR_DRIVE_<letter> names a folder.
// A setting that is not an absolute host path is ignored.
class DriveTable {
  public:
    DriveTable();  // drive C only, the host root
    explicit DriveTable(const Settings& settings);
    explicit DriveTable(std::map<char, std::string> hostFolders);

    std::optional<std::string> hostFolder(char drive) const;
    std::vector<char> drives() const;
    // The host path of an absolute DOS path, name for name, without looking at the disk;
    // nullopt when its drive is not in the table.
    std::optional<std::string> toHost(std::string_view absoluteDos) const;
    // The DOS path of an absolute host path: its drive is the one whose folder is the longest
    // prefix of it (whole names only); nullopt when no drive holds it.
    std::optional<std::string> toDos(std::string_view hostPath) const;

  private:
    std::map<char, std::string> folders_;
};

// ---------------------------------------------------------------------------------------------
// Files

// The failures of the file calls, as DOS names them.
enum class FileError {
    None = 0,
    NotFound,          // no such file
    PathNotFound,      // no such folder on the way
    AccessDenied,      // read-only file or folder, or a folder where a file is meant
    SharingViolation,  // the file is held open by a program
    DriveNotReady,     // no such drive, or it cannot be read
    WriteFault,        // the write failed (disk full, device error)
    AlreadyExists,     // exclusive creation found the name taken
};

struct FileInfo {
    std::string name = {};  // as stored, in its own case
    bool folder = false;
    bool readOnly = false;
    std::uint64_t length = 0;
};

// The file calls that the tutorial makes, on DOS paths. A relative path is resolved against the
// current folder (of the path's drive when it names one). Each drive has its own current
// folder, as in DOS. A held file can be read and copied but not replaced, renamed or deleted; a
// read-only one cannot be written, replaced or deleted either.
class FileSystem {
  public:
    virtual ~FileSystem() = default;

    char currentDrive() const;
    // CurDir: the current folder of `drive` (of the current drive for 0), e.g. "C:\SKEMRA".
    std::string currentFolder(char drive = 0) const;
    // ChDrive: DriveNotReady when the drive does not exist.
    FileError changeDrive(char drive);
    // ChDir: the current folder of the path's drive; the current drive stays.
    FileError changeFolder(std::string_view path);
    // The absolute DOS form of `path` against the current folders.
    std::string absolutePath(std::string_view path) const;

    // The file or folder at `path`, or nullopt (GetAttr, FileLen, Dir with folders).
    virtual std::optional<FileInfo> lookUp(std::string_view path) const = 0;
    bool exists(std::string_view path) const { return lookUp(path).has_value(); }
    // Dir: the names of the files (never folders) in the pattern's folder that match its last
    // name ("C:\WORK\*.KPJ"), in the case stored, sorted without regard to case.
    virtual std::vector<std::string> list(std::string_view pattern) const = 0;

    virtual FileError readFile(std::string_view path, std::string& content) const = 0;
    // Creates the file or replaces its whole content.
    virtual FileError writeFile(std::string_view path, std::string_view content) = 0;
    // FileCopy: the target is replaced whole; a failure leaves it as it was.
    virtual FileError copyFile(std::string_view from, std::string_view to) = 0;
    // Kill of one file (never a folder).
    virtual FileError deleteFile(std::string_view path) = 0;
    // A new empty file; AlreadyExists when the name is taken.
    virtual FileError createExclusive(std::string_view path) = 0;
    // Name: the file gets the new name, replacing a file of that name.
    virtual FileError renameFile(std::string_view from, std::string_view to) = 0;
    // MkDir, also of the missing folders above it; None when the folder exists.
    virtual FileError createFolder(std::string_view path) = 0;

    // A program holds the file open (the editor holds its open designs): it cannot be
    // replaced, renamed or deleted until released. Holds are counted.
    virtual FileError hold(std::string_view path) = 0;
    virtual void release(std::string_view path) = 0;

    // The host path of a DOS path, with every existing name in its stored case; nullopt when the
    // drive is missing (or the file system has no host).
    virtual std::optional<std::string> hostPath(std::string_view path) const = 0;
    // The DOS path of a host path, through the drive table.
    virtual std::optional<std::string> dosPath(std::string_view hostPath) const = 0;
    virtual bool hasDrive(char drive) const = 0;

  protected:
    // The current drive starts as C unless a subclass sets another.
    void setCurrent(char drive, std::string folder);

  private:
    char drive_ = 'C';
    std::map<char, std::string> folders_;
};

// The host's files through the drive table. The current drive and folder start as the DOS
// form of the process's working folder (drive C's root when no drive holds it). Read-only means
// no write permission bit; such a file is refused for writing and deletion here also when the
// host would allow it (root).
class HostFileSystem final : public FileSystem {
  public:
    explicit HostFileSystem(DriveTable drives = DriveTable());

    std::optional<FileInfo> lookUp(std::string_view path) const override;
    std::vector<std::string> list(std::string_view pattern) const override;
    FileError readFile(std::string_view path, std::string& content) const override;
    FileError writeFile(std::string_view path, std::string_view content) override;
    FileError copyFile(std::string_view from, std::string_view to) override;
    FileError deleteFile(std::string_view path) override;
    FileError createExclusive(std::string_view path) override;
    FileError renameFile(std::string_view from, std::string_view to) override;
    FileError createFolder(std::string_view path) override;
    FileError hold(std::string_view path) override;
    void release(std::string_view path) override;
    std::optional<std::string> hostPath(std::string_view path) const override;
    std::optional<std::string> dosPath(std::string_view hostPath) const override;
    bool hasDrive(char drive) const override;

  private:
    DriveTable drives_;
    std::map<std::string, int> held_;  // host paths
};

// Files in memory, for tests that run as root: drive C exists with an empty root; other drives
// are added; files and folders can be made read-only, held or failing.
class TestFileSystem final : public FileSystem {
  public:
    // `drives` gives hostPath and dosPath their mapping; it does not add drives.
    explicit TestFileSystem(DriveTable drives = DriveTable());
    ~TestFileSystem() override;

    // Setting up.
    void addDrive(char drive);
    void removeDrive(char drive);           // the drive and all on it are gone (DriveNotReady)
    void addFolder(std::string_view path);  // with the folders above it
    void addFile(std::string_view path, std::string_view content = {});  // folders made too
    void setReadOnly(std::string_view path, bool readOnly);              // a file or a folder
    // Every write to `path` (a file, or a folder and all below it) fails with WriteFault.
    void setFailingWrites(std::string_view path, bool failing);
    bool isHeld(std::string_view path) const;
    // Reads a file's content; empty when there is none.
    std::string content(std::string_view path) const;

    std::optional<FileInfo> lookUp(std::string_view path) const override;
    std::vector<std::string> list(std::string_view pattern) const override;
    FileError readFile(std::string_view path, std::string& content) const override;
    FileError writeFile(std::string_view path, std::string_view content) override;
    FileError copyFile(std::string_view from, std::string_view to) override;
    FileError deleteFile(std::string_view path) override;
    FileError createExclusive(std::string_view path) override;
    FileError renameFile(std::string_view from, std::string_view to) override;
    FileError createFolder(std::string_view path) override;
    FileError hold(std::string_view path) override;
    void release(std::string_view path) override;
    std::optional<std::string> hostPath(std::string_view path) const override;
    std::optional<std::string> dosPath(std::string_view hostPath) const override;
    bool hasDrive(char drive) const override;

  private:
    struct State;
    DriveTable drives_;
    std::unique_ptr<State> state_;
};

// GetWindowsDirectoryA: the DOS path of the per-user Windows folder (LESSONAR_WINDOWS_DIR, else
// $XDG_DATA_HOME/lessonar/WINDOWS, else $HOME/.local/share/lessonar/WINDOWS), created on first
// use; empty when it cannot be made or no drive holds it.
std::string getWindowsDirectory(const Settings& settings, FileSystem& files);

// ---------------------------------------------------------------------------------------------
// Program start

// WinExec results: below 32 a failure (never 0), 32 and more started.
inline constexpr int startFileNotFound = 2;
inline constexpr int startPathNotFound = 3;
inline constexpr int startAccessDenied = 5;
inline constexpr int startOutOfMemory = 8;
inline constexpr int startNotAProgram = 11;
inline constexpr int startFailed = 31;  // any other failure
inline constexpr int startedFirst = 32;

// The environment variable that hands the show command to a started program.
inline constexpr std::string_view showCommandVariable = "LESSONAR_SHOW_COMMAND";

struct StartRequest {
    std::string program = {};  // DOS path, absolute or relative to the current folder
    std::vector<std::string> arguments = {};  // passed one by one, as they stand
    ShowCommand show = ShowCommand::ShowNoActivate;
};

// A start as it was made: what the started program receives.
struct StartedProgram {
    std::string program = {};                 // absolute DOS path of the program file as found
    std::string hostProgram = {};             // its host path (empty without a host)
    std::vector<std::string> arguments = {};  // after the program name
    std::string workingFolder = {};           // the current folder at the start (DOS path)
    ShowCommand show = ShowCommand::ShowNoActivate;
};

class ProgramStarter {
  public:
    virtual ~ProgramStarter() = default;
    // WinExec: starts the program file of `request` (looked up without regard to case) in the
    // current folder, without a shell, and returns at once with a WinExec result.
    virtual int winExec(const StartRequest& request) = 0;
};

// Starts host programs with posix_spawn. A program file is an ELF file or a script with "#!".
// The started program inherits the environment, plus LESSONAR_SHOW_COMMAND with the show
// command's number; it is reaped when it ends.
class HostProgramStarter final : public ProgramStarter {
  public:
    explicit HostProgramStarter(FileSystem& files) : files_(files) {}
    int winExec(const StartRequest& request) override;

  private:
    FileSystem& files_;
};

// Records each start. The program file is looked up in the file system (2 or 3 when it is not
// there); then `onStart` decides the result (33 when there is none), so a test can bring up
// the stand-in editor model as the started program.
class TestProgramStarter final : public ProgramStarter {
  public:
    using OnStart = std::function<int(const StartedProgram&)>;
    explicit TestProgramStarter(FileSystem& files, OnStart onStart = {})
        : files_(files), onStart_(std::move(onStart)) {}
    int winExec(const StartRequest& request) override;
    void setOnStart(OnStart onStart) { onStart_ = std::move(onStart); }
    // Every start that found its program file, in order.
    const std::vector<StartedProgram>& started() const { return started_; }

  private:
    FileSystem& files_;
    OnStart onStart_;
    std::vector<StartedProgram> started_;
};

// ---------------------------------------------------------------------------------------------
// Display metrics

// The logical dots per inch: LESSONAR_DPI when it is set to a number from 48 to 480, else
// the desktop's when it is known, else 96.
int logicalDpi(const Settings& settings, std::optional<int> desktopDpi = std::nullopt);
// The character height of the system font in pixels: 16 at 96 dpi, 20 at 120 dpi.
int systemFontHeight(int dpi);

enum class MapMode : int { Text = 1, Twips = 6 };

struct TextMetrics {
    int height = 0;  // tmHeight, in the context's units
    int ascent = 0;
    int descent = 0;
    int averageCharWidth = 0;
};

// A device context of a window, as GetWindowDC gives it.
struct DeviceContext {
    Handle window = 0;
    MapMode mapMode = MapMode::Text;
    bool released = false;
};

// GetWindowDC, SetMapMode, GetTextMetricsA and ReleaseDC on the system font of a display.
class Display {
  public:
    Display(const WindowTable& windows, int logicalDpi) : windows_(windows), dpi_(logicalDpi) {}

    int logicalDpi() const { return dpi_; }
    // Nullopt for a handle that is not a window.
    std::optional<DeviceContext> getWindowDC(Handle window) const;
    // Returns the old mode.
    MapMode setMapMode(DeviceContext& context, MapMode mode) const;
    // The metrics of the context's current font, the system font; zero after release.
    TextMetrics getTextMetrics(const DeviceContext& context) const;
    bool releaseDC(DeviceContext& context) const;

  private:
    const WindowTable& windows_;
    int dpi_;
};

// ---------------------------------------------------------------------------------------------
// The help engine
//
// Help file format (UTF-8 text, lines end in LF or CR LF):
//   the first line is the title of the help window;
//   a line "#<context number> <heading>" begins a topic ("#1003 Lesson windows");
//   the lines after it, up to the next topic, are the topic's text.
// Lines between the title and the first topic are ignored; a context number that appears twice
// keeps its first topic.

struct HelpTopic {
    int context = 0;
    std::string heading = {};
    std::string text = {};  // lines joined with "\n", without the trailing empty lines
};

struct HelpFile {
    std::string title = {};
    std::vector<HelpTopic> topics = {};

    // The topic of `context`; nullptr when the file has none.
    const HelpTopic* topic(int context) const;
};

// Nullopt when the text has no title line.
std::optional<HelpFile> parseHelpFile(std::string_view text);

// WinHelpA commands, with the Windows values.
enum class HelpCommand : unsigned { Context = 1, Quit = 2 };

// The help window's form name in the program's forms.
inline constexpr std::string_view helpFormName = "WinHelp_Window";

// WinHelpA in place of the Windows help engine. Its help window is a form of the program's
// forms (titled by the file, showing one topic), so it is one of the program's windows.
class HelpEngine {
  public:
    HelpEngine(forms::App& app, FileSystem& files);
    ~HelpEngine();

    // Context: opens `helpFile` (a DOS path) at topic `data` on behalf of `window`, reusing
    // the help window; a missing or unreadable file is reported in a message box that names it.
    // Quit: closes the help window. The engine serves one program, so a quit from any of its
    // windows (or with window 0) closes the help of the program as a whole.
    // False when nothing was shown or closed.
    bool winHelp(Handle window, std::string_view helpFile, HelpCommand command, std::uint32_t data);

    bool isOpen() const;
    std::string openFile() const;  // absolute DOS path of the file shown; empty when closed
    std::string title() const;
    int context() const;  // the context shown; 0 when closed
    const HelpTopic* shownTopic() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// ---------------------------------------------------------------------------------------------
// The tutorial's own forms in the window table

// Keeps one window of class `tutorialWindowClass` per loaded form of `app`, titled by its
// caption, visible, minimised and topmost as the form is; keys sent to one of them reach the
// form as key events, and fronting one from the table activates the form.
class FormWindows {
  public:
    FormWindows(forms::App& app, WindowTable& windows, std::string_view programName = "LESSONAR");
    ~FormWindows();

    ProcessId process() const;
    // The window of a loaded form; 0 when it is not loaded. Does not load it.
    Handle windowOf(std::string_view formName) const;
    // The form name of one of the windows; empty for another window.
    std::string formOf(Handle window) const;
    // Brings the table up to date with the forms (the forms layer calls it after each change).
    void sync();

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// ---------------------------------------------------------------------------------------------
// The stand-in editor model, for tests

// Texts and classes of the editor's windows.
inline constexpr std::string_view editorFrameClass = "NvSkemraFrame";
inline constexpr std::string_view editorFrameTitle = "Norvane Skemra";
inline constexpr std::string_view editorOnlineHelpTitle = "Norvane Skemra for Windows Online Help";
inline constexpr std::string_view editorViewClass = "AfxFrameOrView";
inline constexpr std::string_view editorButtonClass = "Button";

// What the probe of the editor's child windows finds.
enum class EditorPane {
    Plain,       // the second-last child is a control bar: the probe gives 0
    View,        // the second-last child is a view without a button: the probe gives 1
    OpenDialog,  // the fifth child is a view holding a dialog's button: the probe gives it
};

// A model of the editor on a window table: a main window of class NvSkemraFrame whose first
// child holds the document windows (titled by the design's name without extension, the active
// one on top), its dialogs as pop-ups, and its online-help window. It records every key and
// acts on the key sequences the tutorial sends:
//   {ESC}                 closes the open menu, question or dialog, one per press
//   %F or %(F), then O, D the open dialog; typed text, then {Enter}: a folder (or a name that
//                         matches nothing) becomes the dialog's folder, an existing design is
//                         opened (and held) and the dialog closes
//   %F, C, N              closes the active design without saving
//   %(O), P, {Right}      the preferences dialog, moved to its next page
//   %(W), C               cascades the document windows
//   C in a dialog         the dialog's Cancel
//   F1                    the online help
class StandInEditor final : public WindowOwner {
  public:
    StandInEditor(WindowTable& windows, FileSystem& files, std::string_view workingFolder);
    ~StandInEditor() override;  // the editor ends: its windows go, its designs are released

    ProcessId process() const;
    Handle mainWindow() const;
    Handle documentArea() const;  // the main window's first child
    Handle documentWindow(std::string_view title) const;
    Handle onlineHelpWindow() const;  // 0 when closed
    Handle dialogWindow() const;      // the open dialog's pop-up; 0 when none

    // Open designs, the active (top) one first, as absolute DOS paths.
    std::vector<std::string> openDesigns() const;
    std::string dialogFolder() const;  // the open dialog's folder
    bool preferencesOpen() const;
    int preferencesPage() const;
    bool openDialogShown() const;
    int cascadeCount() const;

    // Every key received, in brace notation ("{ESC}{ESC}%fo..."), and as strokes.
    std::string receivedKeys() const;
    const std::vector<forms::KeyStroke>& receivedStrokes() const;
    void clearReceivedKeys();

    // A person's actions in the editor.
    bool openDesign(std::string_view path);
    void openOnlineHelp();
    void closeOnlineHelp();
    // Puts the child windows in the arrangement that the probe tests (without opening a dialog).
    void setPane(EditorPane pane);

    void receiveKeys(Handle target, std::span<const forms::KeyStroke> keys) override;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// The text viewers in which the user reads reports.
enum class TextViewer { Notepad, WordPad, Write };

// A text viewer's main window (classes "Notepad", "WordPadClass", "MSWRITE_MENU") with a
// title; it records the keys it receives. The window goes when the viewer does.
class StandInViewer final : public WindowOwner {
  public:
    StandInViewer(WindowTable& windows, TextViewer viewer, std::string_view title);
    ~StandInViewer() override;

    Handle window() const { return window_; }
    std::string receivedKeys() const;
    void receiveKeys(Handle target, std::span<const forms::KeyStroke> keys) override;

  private:
    WindowTable& windows_;
    ProcessId process_ = 0;
    Handle window_ = 0;
    std::string keys_;
};

// ---------------------------------------------------------------------------------------------
// Everything together, as the tutorial holds it.

struct Desktop {
    const Settings& settings;
    WindowTable& windows;
    FileSystem& files;
    ProgramStarter& programs;
    Display& display;
    HelpEngine& help;
};

}  // namespace desktop

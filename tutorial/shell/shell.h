#pragma once
// The tutorial shell: the state that every tutorial window and script shares, the start-up,
// the working folder, the progress record, the exercise files, the editor and quitting.
// The viewer, the lessons and the exercises include this header only.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "desktop.h"
#include "forms.h"
#include "messages.h"
#include "string_table.h"

namespace tutorial {

// ---------------------------------------------------------------------------------------------
// The tutorial: the state that all windows and scripts share, with the platform it runs on.
// Every routine of the tutorial takes it; there is no other program-wide state.

// What the program knows of itself when it starts.
struct ProgramStart {
    std::string appPath;      // the program's own folder, as a DOS path without trailing "\"
    std::string commandLine;  // the arguments after the program name, joined with one blank
};

struct Tutorial {
    Tutorial(forms::App& app, desktop::Desktop& desktop, desktop::FormWindows& formWindows,
             const resources::StringTable& strings, ProgramStart start);

    forms::App& app;
    desktop::Desktop& desktop;
    desktop::FormWindows& formWindows;  // the tutorial's own forms in the window table
    const resources::StringTable& strings;
    const ProgramStart start;

    // Shared state, under the names that every tutorial window and script uses. Words indexed
    // by lesson keep slot 0 unused, so that LsnStep[5] is lesson 5's counter.
    std::int16_t ScrnNo = 0;
    std::string CrLf;
    std::string CrLf2;
    std::int16_t HasCpd = 0;  // -1 when the component-database option is installed
    std::int16_t SnapState = 0;
    std::int16_t SlideshowOn = 0;
    std::int16_t CurLesson = 0;
    std::int16_t ExerDone = 0;
    std::array<std::int16_t, 14> LsnStep{};
    std::int16_t SlideNo = 0;
    std::array<std::int16_t, 16> Progress{};
    std::array<std::int16_t, 16> SavedProgress{};
    desktop::Handle PrevWnd = 0;
    std::int32_t ExecResult = 0;
    std::string WorkDir;
    std::array<std::string, 5> ExerFiles;
    std::array<desktop::Handle, 12> NoteWnds{};
    std::string FindTitle;
    std::string SrcDir;
    std::int16_t MsgStyle = 0;
    std::int16_t MsgAnswer = 0;
    std::string MsgText;
    std::string MsgTitle;
    std::string SummaryText;
    static constexpr std::nullopt_t NullTitle = std::nullopt;  // any title, in window searches
    std::int16_t MenuStyle = 0;
    std::int16_t SavedMenuStyle = 0;  // as the whole record read at start-up held it
    // The exercise window's last height and left edge, twips; wide enough for any screen.
    std::int32_t StepsHeight = 0;
    std::int32_t StepsLeft = 0;
    // Private to the lesson scripts of lessons 1, 9 and 10.
    std::int16_t SlideFlag1 = 0;
    std::int16_t SlideFlag9 = 0;
    std::int16_t SlideFlag10 = 0;

    // The shell's own bookkeeping.
    bool StartUpOver = false;  // Main has returned: the start-up window is up
    // The progress record could not be read whole: before it is first replaced it is kept
    // under KeptProgressPath (chosen when first needed).
    bool ProgressDamaged = false;
    std::string KeptProgressPath;
    // The user's own files in the working folder (upper-case names): those found there under
    // a name of the tutorial's before the tutorial first copied into it, or as the record of
    // an earlier run lists them. Never replaced or deleted. nullopt until first needed.
    std::optional<std::set<std::string>> UsersFiles;
    bool UsersFilesRecorded = false;   // the record UsersFilesRecordName is the tutorial's own
    bool CopyFailureReported = false;  // copies that did not fit were reported this run
    bool EndRequested = false;  // a signal or the session's end has taken the road to the end
    bool Unattended = false;    // nobody answers: boxes are not shown but written to stderr
};

// A numbered text of the string table.
std::string Text(const Tutorial& t, int id);

// Ends the program at once: no close or unload handler runs and nothing more is asked. It does
// not return (forms::App::endNow unwinds every running handler); the editor keeps running.
[[noreturn]] void EndProgram(Tutorial& t);

// ---------------------------------------------------------------------------------------------
// Message boxes

// The box of `MsgText` and `MsgStyle`, titled `MsgTitle` when `withTitle` (else the program's
// title); its answer goes to `MsgAnswer` and is returned.
std::int16_t ShowMsg(Tutorial& t, bool withTitle);
// The text of `definition`, with `value` in its value place.
std::string ComposeMessage(const Tutorial& t, const MessageDefinition& definition,
                           std::string_view value = {});
// Builds `definition` into MsgText, MsgStyle and (when it has one) MsgTitle and shows it.
std::int16_t AskMessage(Tutorial& t, const MessageDefinition& definition,
                        std::string_view value = {});

// ---------------------------------------------------------------------------------------------
// Command line and working folder rules

// The program's command line as one text: the arguments after the program name joined with one
// blank, as the tutorial has always read its command line.
std::string CommandLineFromArguments(std::span<const std::string_view> arguments);

// The folder named by the "-i" (or "/i", any case) option, or nothing when the command line holds
// no such option (any other command line is ignored). The rest of the line after the option,
// trimmed, is the folder; quotes stay; one trailing backslash goes. A host path (one that starts
// with "/") is first turned into its DOS form by `toDosPath`, when one is given.
using HostToDosPath = std::function<std::string(std::string_view hostPath)>;
std::optional<std::string> OptionFolder(std::string_view commandLine,
                                        const HostToDosPath& toDosPath = {});

// `workDir` shortened for display in an exercise text: unchanged below 25 characters, else its
// first three characters, "..." and the part of its last 18 characters after their first
// backslash.
std::string ShortWorkDir(std::string_view workDir);

// The folder above `folder` (a DOS path, with or without a trailing backslash); a folder right
// below a drive's root gives the bare drive ("C:").
std::string ParentFolder(std::string_view folder);

// ---------------------------------------------------------------------------------------------
// The progress record SKEMRA.LRN: sixteen 16-bit values (progress words 1 to 15, then MenuStyle)

inline constexpr std::string_view ProgressFileName = "SKEMRA.LRN";
inline constexpr int ProgressValueCount = 16;
using ProgressValues = std::array<std::int16_t, ProgressValueCount>;

struct ProgressReading {
    ProgressValues values{};  // the values read, in order; the rest 0
    int count = 0;            // how many were read before the end or a damaged value
    bool more = false;        // something other than blanks follows the sixteenth value
    bool complete() const { return count == ProgressValueCount; }
    // Nothing of the text was left unread: a record that is not whole is kept before it is
    // replaced.
    bool whole() const { return complete() && !more; }
};

// Reads values separated by commas, blanks or line ends. Reading stops at the first value that
// is not a number or lies outside the 16-bit range, and at the end of the text.
ProgressReading ParseProgressRecord(std::string_view text);
// The one line of the record: the sixteen values in decimal, single commas, CR LF at the end.
std::string FormatProgressRecord(const ProgressValues& values);

// ---------------------------------------------------------------------------------------------
// Exercise files

struct ExerciseFile {
    std::string_view source;   // in the tutorial's own folder
    std::string_view working;  // the copy in the working folder
};

inline constexpr ExerciseFile ExerciseFileTable[] = {
    {.source = "SOURCE1.KL$", .working = "LEARN_1.KLB"},
    {.source = "SOURCE2.KL$", .working = "LEARN_2.KLB"},
    {.source = "SOURCE3.DS$", .working = "PRACTICE.DSN"},
    {.source = "SOURCE4.DS$", .working = "HIERARCH.DSN"},
    {.source = "SOURCE5.DS$", .working = "DCLOCK.DSN"},
    {.source = "SOURCE6.KL$", .working = "DEVICE.KLB"},
    {.source = "SOURCE7.BM$", .working = "PICTURE.BMP"},
    {.source = "SOURCE8.LI$", .working = "TTL.LIB"},
    {.source = "SOURCE9.LI$", .working = "TTL1.LIB"},
    {.source = "SOURCE10.CF$", .working = "VKT.CFG"},
    {.source = "SOURCE11.SC$", .working = "VKT386.SCH"},
    {.source = "SOURCE12.LI$", .working = "VKT386.LIB"},
    {.source = "SOURCE13.UP$", .working = "DCLOCK.UPD"},
    {.source = "SOURCE14.DS$", .working = "BENCH.DSN"},
    {.source = "SOURCE15.DB$", .working = "BENCHXL.DBC"},
    {.source = "SOURCE16.XL$", .working = "BENCH.XLS"},
};

struct WorkFile {
    std::string_view name;  // a file name, or a pattern with "*"
};

// What the exercises leave in the working folder, in the order of deletion.
inline constexpr WorkFile WorkFileList[] = {
    {.name = "DESIGN1.DSN"},
    {.name = "DESIGN1.D~N"},
    {.name = "DESIGN1.DBK"},
    {.name = "VKT386.SCH"},
    {.name = "VKT386.LIB"},
    {.name = "VKT.CFG"},
    {.name = "TTL.LIB"},
    {.name = "TTL1.LIB"},
    {.name = "VKT.BCF"},
    {.name = "VKT386.DSN"},
    {.name = "VKT386.D~N"},
    {.name = "VKT386.DBK"},
    {.name = "VKT.BAK"},
    {.name = "XLATE.KLB"},
    {.name = "XLATE.K~B"},
    {.name = "XLATE.KBK"},
    {.name = "RELEASE4.LIB"},
    {.name = "REL4.LIB"},
    {.name = "REL4.SCH"},
    {.name = "VKT386.KLB"},
    {.name = "*.KPJ"},
    {.name = "HIERARCH.DSN"},
    {.name = "HIERARCH.D~N"},
    {.name = "HIERARCH.DBK"},
    {.name = "LIBRARY1.KLB"},
    {.name = "LIBRARY1.K~B"},
    {.name = "LIBRARY1.KBK"},
    {.name = "NEWPART.KLB"},
    {.name = "NEWPART.K~B"},
    {.name = "NEWPART.KBK"},
    {.name = "DEVICE.KLB"},
    {.name = "DEVICE.K~B"},
    {.name = "DEVICE.KBK"},
    {.name = "PRACTICE.DSN"},
    {.name = "PRACTICE.D~N"},
    {.name = "PRACTICE.DBK"},
    {.name = "PICTURE.BMP"},
    {.name = "LEARN_1.KLB"},
    {.name = "LEARN_1.K~B"},
    {.name = "LEARN_1.KBK"},
    {.name = "LEARN_2.KLB"},
    {.name = "LEARN_2.K~B"},
    {.name = "LEARN_2.KBK"},
    {.name = "DCLOCK.DSN"},
    {.name = "DCLOCK.D~N"},
    {.name = "DCLOCK.DBK"},
    {.name = "DCLOCK.DRC"},
    {.name = "DCLOCK.XRF"},
    {.name = "DCLOCK.BOM"},
    {.name = "DCLOCK.UPD"},
    {.name = "DCLOCK.EDN"},
    {.name = "NEW"},
    {.name = "BENCH.*"},
    {.name = "BENCHXL.DBC"},  // the working copy of SOURCE15, which BENCH.* does not match
    {.name = "LAYOUT.LOG"},
};

// ---------------------------------------------------------------------------------------------
// Editor start

inline constexpr std::string_view EditorProgramName = "SKEMRA.EXE";
inline constexpr std::string_view EditorFrameClass = "NvSkemraFrame";

// How the editor is started for the tutorial folder `tutorialDir` and the working folder
// `workDir`. The program file is always the one above the tutorial's own folder, by its full
// path: a working folder that merely ends in SKEMRA\TUTORIAL must not start a program of its
// own choosing. Folder and option follow the installation rule.
struct EditorStartPlan {
    std::string programPath;             // full DOS path of SKEMRA.EXE
    std::string currentFolder;           // the folder the editor starts in
    std::vector<std::string> arguments;  // none, or "-i" and the working folder
};
EditorStartPlan PlanEditorStart(std::string_view tutorialDir, std::string_view workDir);

// ---------------------------------------------------------------------------------------------
// The tutorial's windows, by name

namespace window {
inline constexpr std::string_view StartUp = "Skm_Intro";
inline constexpr std::string_view LessonMenu = "Sel_menu";
inline constexpr std::string_view ContentsMenu = "Tour_menu";
inline constexpr std::string_view Exercises = "Steps";
// "L1" to "L13".
std::string Lesson(int lesson);
}  // namespace window

// Defines each of the windows above that the program does not define otherwise, with the least
// that the shell's routines reach on it: a start-up window that shows itself, the lesson menu
// and the contents menu with their progress markers, the exercise window with its text box and
// buttons, and the lesson windows with their slide-show timer.
void DefineStandInWindows(Tutorial& t);

// The home menu after the exercises ended on their own (the editor or a design went missing):
// the contents menu when MenuStyle is not 0, else the lesson menu under title 101. Not centred.
void ShowHomeMenu(Tutorial& t);

// ---------------------------------------------------------------------------------------------
// The start-up window, the lesson menu and the contents menu

// Defines the start-up window, the lesson menu and the contents menu. Call it before
// DefineStandInWindows.
void DefineShellWindows(Tutorial& t);

// The suggested order of the lessons: the contents menu's rows, read top to bottom, and the
// lesson menu's grid, read left to right and top to bottom. Each row's controls on the contents
// menu are numbered by `chapter`, which is neither the row nor the lesson.
struct Chapter {
    int row;          // also the caption of the row's chapter button
    int chapter;      // the number in the names of the row's controls
    int lesson;       // the lesson the row opens, and whose progress word it shows
    int description;  // text id
};
inline constexpr Chapter ChapterOrder[13] = {
    {.row = 1, .chapter = 1, .lesson = 1, .description = 716},
    {.row = 2, .chapter = 9, .lesson = 3, .description = 721},
    {.row = 3, .chapter = 10, .lesson = 9, .description = 727},
    {.row = 4, .chapter = 5, .lesson = 8, .description = 726},
    {.row = 5, .chapter = 6, .lesson = 5, .description = 723},
    {.row = 6, .chapter = 8, .lesson = 7, .description = 725},
    {.row = 7, .chapter = 7, .lesson = 6, .description = 724},
    {.row = 8, .chapter = 3, .lesson = 10, .description = 717},
    {.row = 9, .chapter = 4, .lesson = 4, .description = 722},
    {.row = 10, .chapter = 12, .lesson = 11, .description = 718},
    {.row = 11, .chapter = 11, .lesson = 12, .description = 719},
    {.row = 12, .chapter = 2, .lesson = 2, .description = 720},
    {.row = 13, .chapter = 13, .lesson = 13, .description = 728},
};

// The name of lesson 1 to 13 as the menus show it (lesson 13's by the component-database option).
std::string LessonName(const Tutorial& t, int lesson);

// A lesson window or the contents menu takes over from the lesson menu: when a window of the
// tutorial titled "Learning Skemra - Lesson menu" exists, the lesson menu is hidden and titled
// as the hidden menu, so that a second copy of the program does not find it.
void HideLessonMenu(Tutorial& t);

// Help contexts of the tutorial's help file, one per kind of window.
namespace help_context {
inline constexpr int StartUp = 1001;
inline constexpr int LessonMenu = 1002;
inline constexpr int Lesson = 1003;
inline constexpr int Exercises = 1004;
inline constexpr int ContentsMenu = 1006;
}  // namespace help_context
inline constexpr std::string_view HelpFileName = "LESSONAR.HLP";
// Opens the tutorial's help file in its own folder at `context`, for the window `form`. The
// help engine reports a missing file itself.
void OpenHelp(Tutorial& t, const forms::Form& form, int context);

// ---------------------------------------------------------------------------------------------
// Text panel placement and window centring

// Moves and sizes the text panel of the active window (a lesson window: DBox1 with its shadow
// DBox1_Shadow, its frame DBox_Border and its text DBox) to the outer rectangle given in twips,
// and leaves panel and shadow shown. A window without these controls is left alone.
void ShowDBox(Tutorial& t, std::int16_t left, std::int16_t top, std::int16_t width,
              std::int16_t height);
// The same on the lesson window `form`, whichever window is active (a slide show's tick may
// come while another window or a message box is in front).
void PlaceTextPanel(forms::Form& form, int left, int top, int width, int height);
// Centres the active window on the screen; a window already there is not moved.
void CenterForm(Tutorial& t);
// Centres `form` on the screen by its outer size (the place a window takes when it is created).
void CentreOnScreen(forms::Form& form);

// ---------------------------------------------------------------------------------------------
// Start-up

// The program's start: the component-database option, a running copy, large fonts, the working
// folder, the progress record, the exercise files, the editor question, the start-up window.
// A start that ends the program ends it through EndProgram.
void Main(Tutorial& t);
void FindPrevInstance(Tutorial& t);
void ActivatePrevInstance(Tutorial& t);
// "8514" when the display uses large fonts, else "VGA".
std::string GetDisplayType(Tutorial& t);
void WarnLargeFonts(Tutorial& t);

// ---------------------------------------------------------------------------------------------
// Working folder

// Whether a file can be created in the folder `path`. A bare drive ("D:") is looked up as "D:\";
// after a look-up that finds it, `path` has no trailing backslash. The probe is a new file of a
// name of its own, deleted again; no existing file is touched.
bool IsWritableDir(Tutorial& t, std::string& path);
// The Windows folder, empty when the platform has none.
std::string GetWinDir(Tutorial& t);
// Chooses WorkDir among the option folder, the tutorial's own folder and the Windows folder.
// With no writable folder, asks whether to go on without one; No ends the program.
void ChooseWorkDir(Tutorial& t);
std::string ShortWorkDir(const Tutorial& t);

// ---------------------------------------------------------------------------------------------
// Progress record

// Reads WorkDir\SKEMRA.LRN into the progress words, their saved copies, MenuStyle and the
// lesson menu's markers, as far as the record goes; a missing record is created empty.
void ReadProgress(Tutorial& t);
// Writes the record whole, by way of a new file flushed to the disk and renamed over the old
// one; a record that could not be read whole is first renamed to KeptProgressPath. A failure
// is shown in one message box naming the file, and false is returned.
bool SaveProgress(Tutorial& t);
// Saves the progress, asking first when it changed since the record was read, or when the
// record could not be read whole (the question names the copy it is kept as).
void AskSaveProgress(Tutorial& t);
// Where a record that could not be read whole is kept: WorkDir\SKEMRA<n>.LRN with the lowest
// n from 1 to 99 whose name is free; empty when none is.
std::string KeptProgressPath(Tutorial& t);

// ---------------------------------------------------------------------------------------------
// Exercise files

// Copies the sources under their working names, never over a file of the user's. The first
// copy of a run notes the user's files (and records them in the working folder for a later run,
// should this one be killed) and tells the user once about the files that take the places of
// working copies; copies that do not fit are reported once.
void CopyExerciseFiles(Tutorial& t);
// Deletes what the exercises leave in the working folder, except the user's own files; before
// the run's first copy it deletes nothing.
void DeleteWorkFiles(Tutorial& t);
// The end of the run for the working folder: DeleteWorkFiles, then the record of the user's
// files goes too, unless a file of the tutorial's could not be deleted (held by the editor).
void CleanUpWorkFolder(Tutorial& t);
// The user's own file that the exercises must not open: `name` (a name in the working folder)
// was there before the tutorial copied into the folder.
bool IsUsersFile(const Tutorial& t, std::string_view name);
// The record of the user's files in the working folder.
inline constexpr std::string_view UsersFilesRecordName = "LESSONAR.OWN";

// ---------------------------------------------------------------------------------------------
// The editor

// The editor's main window, shown with its last active pop-up on top; 0 when it is not running.
desktop::Handle FindEditor(Tutorial& t);
// Brings a running editor forward, or starts it (ExecResult). A missing program file is asked
// about; No ends the program (after the progress question once the start-up is over).
void StartEditor(Tutorial& t);
// The last start of the editor failed (1 to 31); 0 counts as no failure.
bool EditorStartFailed(const Tutorial& t);

void ShowEditor(Tutorial& t);
void ShowEditorAndHelp(Tutorial& t);
// Tells the user that the editor is not running and returns to the home menu, closing the
// exercise window: for ShowEditor and the exercise window alike.
void ReportEditorNotRunning(Tutorial& t);

// What the probe of the editor's child windows found: 0, 1, or an open dialog's button.
struct EditorProbe {
    enum Kind { NoView = 0, NoDialog = 1, DialogButton = 2 };
    Kind kind = NoView;
    desktop::Handle button = 0;  // for DialogButton
    bool isZero() const { return kind == NoView; }
};
EditorProbe ProbeEditorWindows(Tutorial& t);
// Makes the editor's main window `editor` the foreground window before keys are typed for it;
// false when there is none or a window of another program stays in front, which the keys would
// reach instead.
bool FrontEditorForKeys(Tutorial& t, desktop::Handle editor);
void OpenEditorPrefs(Tutorial& t);
void CloseEditorDesign(Tutorial& t);

// ---------------------------------------------------------------------------------------------
// Exercise designs

inline constexpr std::string_view NoFile = "No_File";

// Points the editor's open dialog at the working folder and opens ExerFiles(0), or reports a
// missing design and returns to the home menu. True when the exercise window is still open.
bool OpenExerciseDesign(Tutorial& t);
void CloseExerciseDesigns(Tutorial& t);
bool FindEditorDocument(Tutorial& t);
void ShowExerciseNotice(Tutorial& t);

// ---------------------------------------------------------------------------------------------
// Report windows

struct ReportWindow {
    std::string_view className;
    std::string_view title;
};

inline constexpr ReportWindow ReportWindowTable[12] = {
    {.className = "Notepad", .title = "Notepad - DCLOCK.XRF"},
    {.className = "Notepad", .title = "Dclock.xrf - Notepad"},
    {.className = "Notepad", .title = "Dclock - Notepad"},
    {.className = "Notepad", .title = "Notepad - DCLOCK.BOM"},
    {.className = "Notepad", .title = "Dclock.bom - Notepad"},
    {.className = "Notepad", .title = "Dclock - Notepad"},
    {.className = "WordPadClass", .title = "Dclock.bom - Wordpad"},
    {.className = "WordPadClass", .title = "Dclock - Wordpad"},
    {.className = "MSWRITE_MENU", .title = "Write - DCLOCK.BOM"},
    {.className = "Notepad", .title = "Notepad - DCLOCK.EDN"},
    {.className = "Notepad", .title = "Dclock.edn - Notepad"},
    {.className = "Notepad", .title = "Dclock - Notepad"},
};

void ShowReportWindow(Tutorial& t);

// ---------------------------------------------------------------------------------------------
// Quitting

// The Quit command: returns only when the user answers No; otherwise the program ends in it.
void QuitTutorial(Tutorial& t);
// Close reasons of a close request.
namespace close_reason {
inline constexpr int User = 0;
inline constexpr int Program = 1;
inline constexpr int WindowsEnding = 2;
inline constexpr int TaskList = 3;
}  // namespace close_reason
// The close request of a tutorial window; sets `cancel` to keep the window.
void QueryQuit(Tutorial& t, bool& cancel, int unloadMode);
// The program is told to end from outside: a signal (SIGTERM, SIGINT, SIGHUP) with `mayAsk`
// false, taken as a Yes to the progress question and showing no box; or the desktop session's
// end, which asks when `mayAsk`. Otherwise the road of a session's end (QueryQuit's reason 2)
// and the program ends in it. Returns only when the user refused (Cancel): false. A request
// while one is under way returns true at once.
bool EndOnRequest(Tutorial& t, bool mayAsk);
void ResumeSlideshow(Tutorial& t);
// 1 when the user wants to leave the lesson; no value otherwise.
std::optional<int> ConfirmQuitLesson(Tutorial& t);

}  // namespace tutorial

#pragma once
// The tutorial shell: the state that every tutorial window and script shares, the start-up,
// the working folder, the progress record, the exercise files, the editor and quitting.
// The viewer, the lessons and the exercises include this header only.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tutorial {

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
    bool complete() const { return count == ProgressValueCount; }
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
    // A name or pattern general enough to catch a user's own file: a file it matches that was
    // in the working folder before the tutorial first copied into it is left alone.
    bool sparesUserFiles = false;
};

// What the exercises leave in the working folder, in the order of deletion.
inline constexpr WorkFile WorkFileList[] = {
    {.name = "DESIGN1.DSN", .sparesUserFiles = true},
    {.name = "DESIGN1.D~N", .sparesUserFiles = true},
    {.name = "DESIGN1.DBK", .sparesUserFiles = true},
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
    {.name = "*.KPJ", .sparesUserFiles = true},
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
    {.name = "NEW", .sparesUserFiles = true},
    {.name = "BENCH.*", .sparesUserFiles = true},
    {.name = "BENCHXL.DBC"},  // the working copy of SOURCE15, which BENCH.* does not match
    {.name = "LAYOUT.LOG", .sparesUserFiles = true},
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

}  // namespace tutorial

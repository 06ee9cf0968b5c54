// pivotlet-host as a user runs it: the staged program beside its plug-in, started without a
// shell, in a folder of its own.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

// POSIX leaves it to the program to declare this; it is passed on below so that the host runs with
// the test's own environment.
extern char** environ;

namespace pivotlet::host {
namespace {

using testing::HasSubstr;

// A file that cannot be opened reads as an empty string, so a missing file shows up in the
// comparison a test makes, not here.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The host runs in the test's own folder, so this path has to be absolute for the host to find the
// same file that the tests copy.
std::string Sample() {
    return PIVOTLET_SAMPLE_DESIGN;
}

// Gives each test a new folder and a way to run the host in it. SetUp makes the folder, Run starts
// the host there and waits for its end, and TearDown removes the folder with whatever the run
// left. A test then judges the run by its Result and by the files, read one by one or all together
// with Snapshot.
class HostTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "pivotlet-host-XXXXXX").string();
        // mkdtemp writes the name it chose over the X's in the string itself, so the pattern must
        // be modifiable and is the folder's path only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // `status` is the exit status, or -1 when a signal ended the host, which no test expects.
    // `out` is empty when the standard output went to another path or into the pipe.
    struct Result {
        int status;
        std::string out;
        std::string err;
    };

    // Runs the host; a file-size limit makes every file it writes stop at that many bytes,
    // as a full disk does (also for root). Its standard output goes to `stdoutPath`, or into a
    // pipe whose reader has gone when `stdoutReaderGone`.
    Result Run(std::vector<std::string> arguments, const std::string& input = "",
               rlim_t fileSizeLimit = RLIM_INFINITY, const char* stdoutPath = nullptr,
               bool stdoutReaderGone = false) {
        // The host reads its terminal answers from this file, so an empty `input` is end of input
        // from the start. The unnamed stream is closed at the end of the statement, which
        // completes the file before the child opens it.
        std::ofstream(folder / "stdin") << input;
        arguments.insert(arguments.begin(), PIVOTLET_HOST_PATH);
        std::vector<char*> argv;
        // argv points into the strings of `arguments`, so the vector must not change from here
        // until the child has started. The program name had to be put in front before this loop,
        // as an insertion moves the strings.
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        // These actions are carried out in the child, in the order they are added, before the
        // host's code runs; the test's own standard streams stay as they are.
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, (folder / "stdin").c_str(), O_RDONLY, 0);
        const std::string out = stdoutPath != nullptr ? stdoutPath : (folder / "stdout").string();
        int pipeEnds[2] = {-1, -1};
        if (stdoutReaderGone && pipe(pipeEnds) == 0) {
            // Closed before the host starts, so that no process holds the reading end and the
            // first write into the pipe already fails, instead of filling the pipe's buffer
            // unnoticed.
            close(pipeEnds[0]);
            posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
        } else {
            posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                             0644);
        }
        posix_spawn_file_actions_addopen(&actions, 2, (folder / "stderr").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const auto previous = std::filesystem::current_path();
        // The child starts in the current folder of this process, so the test steps into its
        // folder for the start and back afterwards. The current folder belongs to the whole
        // process, so two calls of Run must not overlap in threads.
        std::filesystem::current_path(folder);
        // The child inherits the limit; its signals are at their defaults, as a shell starts
        // it, so that a write past the limit or into the pipe ends it unless it sees to them.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGXFSZ);
        sigaddset(&defaults, SIGPIPE);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        // Without this flag the set of signals above is disregarded. An ignored signal stays
        // ignored in a started program, so the host would then inherit the SIG_IGN set below for
        // SIGXFSZ, and the test would not show how it deals with that signal itself.
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
        rlimit unlimited{};
        getrlimit(RLIMIT_FSIZE, &unlimited);
        rlimit limited = unlimited;
        // Only the soft limit is lowered; the hard one stays, so the old value can be put back
        // afterwards without special rights.
        limited.rlim_cur = fileSizeLimit;
        // Until the limit is put back it holds for this process too, and a write of its own past
        // it would raise SIGXFSZ, which ends a program by default. Ignored, the signal leaves only
        // a failed write.
        auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &limited);
        pid_t child = 0;
        const int started =
            posix_spawn(&child, argv[0], &actions, &attributes, argv.data(), environ);
        // The child has its own copy of the limit by now, so putting the old one back here does
        // not lift it there.
        setrlimit(RLIMIT_FSIZE, &unlimited);
        std::signal(SIGXFSZ, previousHandler);
        std::filesystem::current_path(previous);
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        // Without a pipe both ends are still -1 and there is nothing to close. The child keeps its
        // own copy of the writing end.
        if (pipeEnds[1] >= 0) {
            close(pipeEnds[1]);
        }
        EXPECT_EQ(started, 0);
        int status = 0;
        // The wait has to come before the files are read below: only when the host has ended do
        // they hold all it wrote.
        waitpid(child, &status, 0);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                stdoutPath != nullptr || stdoutReaderGone ? "" : ReadFile(folder / "stdout"),
                ReadFile(folder / "stderr")};
    }

    // Every file, folder and link in the folder except the run's own standard streams: what
    // it is, and its bytes, mode or target.
    std::map<std::string, std::string> Snapshot() const {
        // Keyed by the path within the folder, so that comparing two snapshots shows an entry that
        // is new, gone or altered.
        std::map<std::string, std::string> entries;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            const std::string name = std::filesystem::relative(entry.path(), folder).string();
            if (name == "stdin" || name == "stdout" || name == "stderr") {
                continue;
            }
            // symlink_status describes the link itself, where status would describe what it leads
            // to. A link is therefore recorded by its target, even when it points to a folder or a
            // device, and is never read through.
            const auto status = entry.symlink_status();
            if (std::filesystem::is_symlink(status)) {
                entries[name] = "link to " + std::filesystem::read_symlink(entry.path()).string();
            } else if (std::filesystem::is_directory(status)) {
                entries[name] = "folder";
            } else {
                // The mode is part of the entry, so a change of mode alone counts as a change. It
                // is written in decimal: 0640 appears as 416.
                entries[name] = "file " + std::to_string(static_cast<int>(status.permissions())) +
                                " " + ReadFile(entry.path());
            }
        }
        return entries;
    }

    std::filesystem::path folder;
};

TEST_F(HostTest, TurnsTheSampleDesignAsTheReadmeShows) {
    const Result result = Run({Sample(), "--answer", "ok", "--output", "turned.design"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(result.out, HasSubstr("Design Manager menu: Rotate Aliases<TAB>F9 (key F9) calls "
                                      "RotateDesignAliases\n"));
    EXPECT_THAT(result.out, HasSubstr("Schematic page editor menu: Rotate Aliases<TAB>F9 (key F9) "
                                      "calls RotatePageAliases\n"));
    // Measured in Liberation Sans, the stand-in of the alias's MS Sans Serif, 11 pixels high.
    EXPECT_THAT(result.out, HasSubstr("\nCORE\\CLOCKS:\nFixing alias 'CLK' at 200,200\n"
                                      "The new location for the rotated alias is 200,221\n"));
    EXPECT_THAT(result.out, HasSubstr("\n5 aliases rotated\n3 names rotated\n"));
    // The text of a message box comes on the standard error, apart from the session log, so it has
    // to be looked for here and not in `out`.
    EXPECT_THAT(result.err, HasSubstr("See the session log for report tracking information"));
    const std::string report = ReadFile(folder / "Pivotlet.log");
    // RST has the same place, 400,300, in both columns and in the saved design below: not every
    // alias moves when it is turned. CLK, in the log above, goes from y 200 to y 221.
    EXPECT_THAT(report, HasSubstr("Alias\tCOUNTER\tCORE\tCLOCKS\tRST\t400,300\t400,300\r\n"));
    EXPECT_THAT(report, HasSubstr("Name\tCOUNTER\tCORE\tCLOCKS\tCLK_IN\t90,105\r\n"));
    const std::string turned = ReadFile(folder / "turned.design");
    EXPECT_THAT(turned, HasSubstr("alias A2 W2 RST 400,300 rotation=90"));
    EXPECT_THAT(turned, HasSubstr("prop N1 T1 Name CLK_IN -10,5 flags=0x4000"));
    EXPECT_THAT(turned, testing::Not(HasSubstr("rotation=270")));
}

TEST_F(HostTest, RunsThePageCommandOnTheSelectedObjects) {
    // Neither the command nor the page is named: --objects chooses the page editor's command, and
    // the open page is the one of the first object, A5. Of the two objects one counts as an alias
    // and the other as a name.
    const Result result = Run({Sample(), "--objects", "A5,N4", "--answer", "ok"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(result.out, HasSubstr("Running RotatePageAliases\n"));
    EXPECT_THAT(result.out, HasSubstr("\nCORE\\OUTPUTS:\nFixing alias 'COUNT' at 100,150\n"));
    EXPECT_THAT(result.out, HasSubstr("\n1 aliases rotated\n1 names rotated\n"));
}

TEST_F(HostTest, AsksOnTheTerminalWithoutAnAnswer) {
    // An earlier report is put here first, so that the test can tell a cancelled command that
    // leaves it alone from one that empties or replaces it.
    std::ofstream(folder / "Pivotlet.log") << "kept";
    const Result cancelled = Run({Sample(), "--pages", "CLOCKS"}, "cancel\n");
    EXPECT_EQ(cancelled.status, 0);
    EXPECT_THAT(cancelled.err, HasSubstr("[OK/Cancel]"));
    EXPECT_THAT(cancelled.out, testing::Not(HasSubstr("aliases rotated")));
    EXPECT_EQ(ReadFile(folder / "Pivotlet.log"), "kept");

    // An empty line means OK. With this page alone 3 aliases and 2 names are turned, out of the 5
    // and 3 of the whole sample, and the page left out must not appear in the log.
    const Result confirmed = Run({Sample(), "--pages", "CORE/CLOCKS"}, "\n\n");
    EXPECT_THAT(confirmed.out, HasSubstr("\n3 aliases rotated\n2 names rotated\n"));
    EXPECT_THAT(confirmed.out, testing::Not(HasSubstr("OUTPUTS")));
}

TEST_F(HostTest, RefusesThePhysicalView) {
    // A refusal counts as a command that ran, hence status 0. The error line in the log and the
    // missing report are what tell it from a run that turned something.
    const Result result = Run({Sample(), "--physical"});
    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(result.out, HasSubstr("ERROR: Cannot perform edits while in the physical view\n"));
    EXPECT_FALSE(std::filesystem::exists(folder / "Pivotlet.log"));
}

TEST_F(HostTest, ReportsWhatItCannotUse) {
    std::ofstream(folder / "broken.design") << "vaultlib-design 1\ndesign D\nwire W 0,0\n";
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* message;
    };
    // Status 1 stands for a file or plug-in that cannot be used and 2 for a wrong command line. A
    // page or an object the design does not have belongs to the second kind, although it can be
    // noticed only once the design has been read.
    const Case cases[] = {
        {{"missing.design"}, 1, "cannot open missing.design: No such file or directory\n"},
        {{"broken.design"}, 1, "broken.design: line 3: 'wire' takes 3 words, not 2"},
        {{Sample(), "--plugin", "/nonexistent/pivotlet.so"}, 1, "/nonexistent/pivotlet.so"},
        {{Sample(), "--pages", "NOPAGE"}, 2, "the design has no page 'NOPAGE'"},
        {{Sample(), "--objects", "A1,A5"}, 2, "'A5' is not on the open page CORE/CLOCKS"},
        {{Sample(), "--objects", "S1"}, 2, "no object 'S1' on a page"},
        {{"--frobnicate"}, 2, "unknown option --frobnicate"},
    };
    for (const Case& c : cases) {
        // The rounds share one folder, but each run empties the files of its standard streams
        // first, so `err` holds only the messages of this run.
        const Result result = Run(c.arguments);
        EXPECT_EQ(result.status, c.status) << c.message;
        EXPECT_THAT(result.err, HasSubstr(c.message));
    }
}

// What a user has in the folder before a run: the design, a file of their own, and an old
// report.
constexpr const char* kDesign = "counter.design";
// Two of the fault cases make a link to this file. A host that wrote through the link would change
// these bytes, and the two snapshots would differ.
constexpr const char* kPrecious = "precious.txt";

// One run of the host: how the folder is prepared, what is passed, and what the run may leave
// behind. Members with a default describe a run without a disturbance, so a case names only what
// is special about it. The cases use designated initialisers, which must follow the order of the
// members here.
struct FaultCase {
    const char* name;
    std::function<void(const std::filesystem::path& folder)> prepare = {};
    std::vector<std::string> arguments;  // after the design file
    int status;
    std::vector<std::string> messages = {};  // each in the standard error
    std::vector<std::string> changed = {};   // the only entries the run may change or make
    bool reportError = false;                // the plug-in logs that its report is not written
    rlim_t fileSizeLimit = RLIM_INFINITY;
    const char* stdoutPath = nullptr;
    bool stdoutReaderGone = false;
};

// GoogleTest finds this function by its name and parameter type when it shows a case; without it,
// it would print the bytes of the struct.
void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.name;
}

namespace fs = std::filesystem;

// The target is stored in the link as given, so a bare name is looked up in the link's own folder,
// which is where the user's files lie.
void Link(const fs::path& folder, const char* name, const char* target) {
    fs::create_symlink(target, folder / name);
}

void ReadOnly(const fs::path& folder, const char* name) {
    // The file is written before its write permission is taken away, as it could not be opened for
    // writing afterwards. A rename needs only the folder to be writable, so a read-only file stays
    // in place only if the host looks at its mode.
    std::ofstream(folder / name) << "old\n";
    fs::permissions(folder / name, fs::perms::owner_read | fs::perms::group_read);
}

// The report and the saved design succeed or fail apart from each other: when the output cannot be
// written the report may still change, and when the report cannot be written the output may. The
// cases with a file-size limit send the standard output to /dev/null, because the limit would
// otherwise hold for the session log's file as well.
const FaultCase kFaultCases[] = {
    {.name = "the design saved over itself",
     .arguments = {"--answer", "ok", "--output", kDesign},
     .status = 0,
     .changed = {kDesign, "Pivotlet.log"}},
    {.name = "the design saved over itself on a disk that fills",
     .arguments = {"--answer", "ok", "--output", kDesign},
     .status = 1,
     .messages = {"pivotlet-host: cannot write counter.design: File too large\n"},
     .changed = {"Pivotlet.log"},
     .fileSizeLimit = 1024,
     .stdoutPath = "/dev/null"},
    {.name = "a full device",
     .arguments = {"--answer", "ok", "--output", "/dev/full"},
     .status = 1,
     .messages = {"pivotlet-host: cannot write /dev/full: No space left on device\n"},
     .changed = {"Pivotlet.log"}},
    {.name = "a folder where the output should be",
     .prepare = [](const fs::path& folder) { fs::create_directory(folder / "turned.design"); },
     .arguments = {"--answer", "ok", "--output", "turned.design"},
     .status = 1,
     .messages = {"pivotlet-host: cannot write turned.design: Is a directory\n"},
     .changed = {"Pivotlet.log"}},
    {.name = "a link to a file of the user's as the output",
     .prepare = [](const fs::path& folder) { Link(folder, "turned.design", kPrecious); },
     .arguments = {"--answer", "ok", "--output", "turned.design"},
     .status = 1,
     .messages = {"pivotlet-host: cannot write turned.design: it is a symbolic link, which is "
                  "not followed\n"},
     .changed = {"Pivotlet.log"}},
    {.name = "a link to the design as the output",
     .prepare = [](const fs::path& folder) { Link(folder, "link.design", kDesign); },
     .arguments = {"--answer", "ok", "--output", "link.design"},
     .status = 1,
     .messages = {"cannot write link.design: it is a symbolic link"},
     .changed = {"Pivotlet.log"}},
    {.name = "a read-only output",
     .prepare = [](const fs::path& folder) { ReadOnly(folder, "turned.design"); },
     .arguments = {"--answer", "ok", "--output", "turned.design"},
     .status = 1,
     .messages = {"pivotlet-host: cannot write turned.design: Permission denied\n"},
     .changed = {"Pivotlet.log"}},
    {.name = "an output in a missing folder",
     .arguments = {"--answer", "ok", "--output", "nowhere/turned.design"},
     .status = 1,
     .messages = {"cannot write nowhere/turned.design: No such file or directory\n"},
     .changed = {"Pivotlet.log"}},
    {.name = "a folder where the report should be",
     .prepare = [](const fs::path& folder) { fs::create_directory(folder / "Pivotlet.log"); },
     .arguments = {"--answer", "ok", "--output", "turned.design"},
     .status = 1,
     .messages = {"pivotlet-host: the plug-in could not write its report "},
     .changed = {"turned.design"},
     .reportError = true},
    {.name = "a report that is a link to a file of the user's",
     .prepare = [](const fs::path& folder) { Link(folder, "Pivotlet.log", kPrecious); },
     .arguments = {"--answer", "ok"},
     .status = 1,
     .messages = {"the plug-in could not write its report"},
     .reportError = true},
    {.name = "a report that is a link to a full device",
     .prepare = [](const fs::path& folder) { Link(folder, "Pivotlet.log", "/dev/full"); },
     .arguments = {"--answer", "ok"},
     .status = 1,
     .messages = {"the plug-in could not write its report"},
     .reportError = true},
    {.name = "a read-only report",
     .prepare = [](const fs::path& folder) { ReadOnly(folder, "Pivotlet.log"); },
     .arguments = {"--answer", "ok"},
     .status = 1,
     .messages = {"the plug-in could not write its report"},
     .reportError = true},
    {.name = "the report on a disk that fills",
     .prepare =
         [](const fs::path& folder) {
             // The case lists nothing under `changed`, so these old bytes must still be there when
             // the new report does not fit.
             std::ofstream(folder / "Pivotlet.log", std::ios::binary) << "old report\r\n";
             // A report longer than the limit: forty aliases on one wire.
             std::ofstream design(folder / kDesign);
             // `prepare` runs after the sample has been copied, so this design takes the place of
             // the copy under the same name.
             design << "vaultlib-design 1\ndesign BIG\nschematic S1 SCH\npage P1 PG\n"
                    << "wire W1 0,0 0,10000\n";
             // Each alias stands at 270 degrees so that it is turned and gets a line in the
             // report. A line with Alias, BIG, SCH, PG, NET0 and 0,0 twice, with its tabs and line
             // end, takes 30 bytes, so forty lines make at least 1200, past the limit of 1024. The
             // last alias is at y 3900, still on the wire.
             for (int i = 0; i < 40; ++i) {
                 design << "alias A" << i << " W1 NET" << i << " 0," << i * 100
                        << " rotation=270\n";
             }
         },
     .arguments = {"--answer", "ok"},
     .status = 1,
     .messages = {"the plug-in could not write its report"},
     .fileSizeLimit = 1024,
     .stdoutPath = "/dev/null"},
    {.name = "a session log that cannot be shown",
     .arguments = {"--answer", "ok", "--output", "turned.design"},
     .status = 1,
     .messages = {"pivotlet-host: cannot write the session log to the standard output\n"},
     .changed = {"turned.design", "Pivotlet.log"},
     .stdoutPath = "/dev/full"},
    {.name = "a session log whose reader has gone",
     .arguments = {"--answer", "ok", "--output", "turned.design"},
     .status = 1,
     .messages = {"pivotlet-host: cannot write the session log to the standard output\n"},
     .changed = {"turned.design", "Pivotlet.log"},
     .stdoutReaderGone = true},
};

// Takes the folder and Run from HostTest and adds the case as a parameter, so each case is a test
// of its own with a new folder.
class HostFaultTest : public HostTest, public testing::WithParamInterface<FaultCase> {};

TEST_P(HostFaultTest, FailsWithAMessageAndKeepsTheUsersFiles) {
    const FaultCase& c = GetParam();
    fs::copy_file(Sample(), folder / kDesign);
    std::ofstream(folder / kPrecious) << "precious";
    if (c.prepare) {
        c.prepare(folder);
    }
    // Taken after `prepare`, so that the links, folders and old files a case sets up count as the
    // user's own and have to survive the run.
    auto before = Snapshot();
    std::vector<std::string> arguments = {kDesign};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const Result result = Run(arguments, "", c.fileSizeLimit, c.stdoutPath, c.stdoutReaderGone);

    EXPECT_EQ(result.status, c.status) << result.err;
    for (const std::string& message : c.messages) {
        EXPECT_THAT(result.err, HasSubstr(message));
    }
    // Run gives an empty `out` when the standard output went elsewhere, so the log can be checked
    // only when it was written to the folder's file.
    if (c.stdoutPath == nullptr && !c.stdoutReaderGone) {
        // The plug-in's own line stays as it is, after the two counts.
        const bool logged =
            result.out.find("names rotated\nERROR:Unable to write file 'Pivotlet.log'\n") !=
            std::string::npos;
        // Checked in both directions: the line must be there when the case expects it and must be
        // absent when it does not.
        EXPECT_EQ(logged, c.reportError) << result.out;
        // These are the counts of the sample, and they hold even when the report or the output
        // failed. The one case with a design of its own sends its log to /dev/null and so does not
        // get here.
        EXPECT_THAT(result.out, HasSubstr("\n5 aliases rotated\n3 names rotated\n"));
    }
    auto after = Snapshot();
    // A name is taken out of both snapshots, and erasing one that is absent does nothing, so a
    // listed file may be new, altered or unchanged. What a listed file holds is therefore not
    // checked here.
    for (const std::string& name : c.changed) {
        before.erase(name);
        after.erase(name);
    }
    EXPECT_EQ(after, before);  // nothing else changed, nothing left beside the files
}

INSTANTIATE_TEST_SUITE_P(Faults, HostFaultTest, testing::ValuesIn(kFaultCases),
                         [](const testing::TestParamInfo<FaultCase>& info) {
                             // GoogleTest wants only letters, digits and underscores in a test's
                             // name, so "a full device" becomes a_full_device. Two cases must
                             // still have different names after this.
                             std::string name;
                             for (const char* c = info.param.name; *c != '\0'; ++c) {
                                 // isalnum is defined only for the values of an unsigned char and
                                 // EOF, and a plain char may be negative, hence the cast.
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             }
                             return name;
                         });

TEST_F(HostTest, SavesTheTurnedDesignOverTheOneItRead) {
    fs::copy_file(Sample(), folder / kDesign);
    // The design is replaced by a new file renamed over it, so its mode is kept only if it is
    // carried over. 0640 differs from the 0644 or 0600 that a new file commonly gets, which lets
    // the check below notice a lost mode.
    fs::permissions(folder / kDesign,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const Result result = Run({kDesign, "--answer", "ok", "--output", kDesign});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string turned = ReadFile(folder / kDesign);
    EXPECT_THAT(turned, HasSubstr("alias A2 W2 RST 400,300 rotation=90"));
    EXPECT_THAT(turned, testing::Not(HasSubstr("rotation=270")));
    EXPECT_EQ(fs::status(folder / kDesign).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Turned again, it has nothing left to turn.
    const Result again = Run({kDesign, "--answer", "ok"});
    // This run reads the file the first one saved, so the two zeros also show that a saved design
    // can be loaded again.
    EXPECT_THAT(again.out, HasSubstr("\n0 aliases rotated\n0 names rotated\n"));
}

TEST_F(HostTest, ExplainsItselfWithHelp) {
    const Result result = Run({"--help"});
    EXPECT_EQ(result.status, 0);
    for (const char* option : {"--pages", "--objects", "--page", "--answer", "--output",
                               "--physical", "--plugin", "Pivotlet.log"}) {
        EXPECT_THAT(result.out, HasSubstr(option));
    }
    // Help that cannot be shown is not a run that went well.
    const Result unshown = Run({"--help"}, "", RLIM_INFINITY, "/dev/full");
    // Each write to /dev/full fails for lack of space, but text held in a buffer meets that
    // failure only when it is flushed, so the status has to be settled after that. The message is
    // compared whole: nothing else may stand on the standard error.
    EXPECT_EQ(unshown.status, 1);
    EXPECT_EQ(unshown.err, "pivotlet-host: cannot write the help to the standard output\n");
}

}  // namespace
}  // namespace pivotlet::host

// netfmt as a user runs it: the staged program with the staged test formatter.

#include "netfmt_host.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// Runs the built program as a child process inside a fresh temporary folder and checks its exit
// status, its two output streams and the files it leaves. The fixture makes that folder the
// working directory, start() spawns a child there with its streams sent to files, and finish()
// waits for it and then collects and removes those files. A table of faults drives one
// parameterized test that compares snapshots of the folder from before and after a run. Tests that
// need a pipe or a signal at a certain moment handle descriptors themselves, and the command-line
// tests call parseArguments directly, without a child.
extern char** environ;

namespace netfmt::host {
namespace {

namespace fs = std::filesystem;

// Reads in binary so that comparisons are byte for byte. A file that cannot be opened reads as an
// empty string.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// The environment variable LESSONAR_TESTDATA must name the folder of the test data before the
// tests start.
fs::path testData(const std::string& name) {
    return fs::path(std::getenv("LESSONAR_TESTDATA")) / name;
}

// The status stays -1 when the child could not be started or was ended by a signal, so it never
// matches an expected exit code by accident.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Gives a test its own folder holding one netlist, DESIGN.KNL. Children inherit the working
// directory, so plain names such as "DESIGN" and "out.net" on their command lines resolve inside
// that folder.
class HostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "netfmt-host-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in the string itself, so the folder's real name can be taken
        // from the pattern only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        previous_ = fs::current_path();
        fs::current_path(folder_);
        // The copy is named in capitals because the program looks for DESIGN.KNL when it is given
        // DESIGN, and file names may be case-sensitive.
        fs::copy_file(testData("design.KNL"), folder_ / "DESIGN.KNL");
    }
    void TearDown() override {
        // Leaves the folder before deleting it, so that the process does not stay in a directory
        // that is gone.
        fs::current_path(previous_);
        fs::remove_all(folder_);
    }

    // Starts the staged netfmt without a shell, its output into files of the folder.
    pid_t start(std::vector<std::string> arguments, const std::string& out = "stdout.txt",
                const std::string& err = "stderr.txt") {
        std::string program = (fs::path(NETFMT_STAGE_DIR) / "netfmt").string();
        // The program's path goes in first, as argv[0]. The pointers gathered below point into
        // these strings, so the vector must not change between here and the spawn.
        arguments.insert(arguments.begin(), program);
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        // posix_spawn finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child opens descriptors 1 and 2 itself, so the test's own streams are untouched.
        // Truncation means that a name used by an earlier run starts empty.
        posix_spawn_file_actions_addopen(&actions, 1, (folder_ / out).c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, (folder_ / err).c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The signals at their defaults, as a shell starts a program: a write past a file-size
        // limit or into a pipe without a reader ends it unless it sees to them itself.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGXFSZ);
        sigaddset(&defaults, SIGPIPE);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        // Without this flag the set of signals above would be ignored and the child would keep
        // whatever ignored signals it inherits.
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
        pid_t child = -1;
        // posix_spawn returns an error number instead of setting errno. On failure the child
        // becomes -1, which finish() turns into a status of -1.
        if (posix_spawn(&child, program.c_str(), &actions, &attributes, argv.data(), environ) != 0)
            child = -1;
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        return child;
    }

    // The names must be those given to start(), since they say which files are read and removed.
    Outcome finish(pid_t child, const std::string& out = "stdout.txt",
                   const std::string& err = "stderr.txt") {
        Outcome result;
        int status = 0;
        // Waiting comes before reading, because the files are complete only once the child has
        // ended.
        if (child > 0 && waitpid(child, &status, 0) == child)
            result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = readFile(folder_ / out);
        result.err = readFile(folder_ / err);
        // The captured files are removed so that a folder snapshot taken after the run shows only
        // what the program itself left.
        fs::remove(folder_ / out);
        fs::remove(folder_ / err);
        return result;
    }

    Outcome run(std::vector<std::string> arguments) { return finish(start(std::move(arguments))); }

    fs::path folder_;
    // The working directory to return to; it belongs to the whole test process, so later tests
    // depend on it being restored.
    fs::path previous_;
};

TEST_F(HostTest, RunsTheFormatterAndPrintsEachMessageOnItsOwnLine) {
    Outcome result = run({"netftest", "DESIGN", "out.net"});
    EXPECT_EQ(result.status, 0);
    // The count line ends in a line feed of its own and gets no second one.
    EXPECT_EQ(result.out, "3 Parts, 2 Library Parts, 5 Nets, 9 Pins\nCreating Netlist...\nDone\n");
    EXPECT_EQ(result.err, "");
    // The expected file holds the formatter's full output for the same design that SetUp copied
    // in.
    EXPECT_EQ(readFile(folder_ / "out.net"), readFile(testData("design.netftest")));
    // The formatter's work file must not be left in the user's folder after a run.
    EXPECT_FALSE(fs::exists(folder_ / "IFORM.TMP"));
}

// The test formatter ends with 1 under the switch W and with 2 under E, and a missing netlist also
// gives 2. The cases use both spellings of the option, "--switches W" and "--switches=E".
TEST_F(HostTest, ExitsWithTheFormattersResult) {
    struct Case {
        std::vector<std::string> arguments;
        int status;
    };
    const Case cases[] = {
        {.arguments = {"--switches", "W", "netftest", "DESIGN", "out.net"}, .status = 1},
        {.arguments = {"--switches=E", "netftest", "DESIGN", "out.net"}, .status = 2},
        {.arguments = {"netftest", "MISSING", "out.net"}, .status = 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(c.arguments).status, c.status);
}

// Compares two runs with each other rather than with the expected file, so it catches output that
// varies from run to run.
TEST_F(HostTest, RepeatedRunsWriteTheSameFile) {
    run({"netftest", "DESIGN", "first.net"});
    run({"netftest", "DESIGN", "second.net"});
    EXPECT_EQ(readFile(folder_ / "first.net"), readFile(folder_ / "second.net"));
}

// What a folder holds: each name with its content, or with the target of a link.
std::map<std::string, std::string> folderSnapshot(const fs::path& folder) {
    std::map<std::string, std::string> content;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        // The link test comes first because is_directory follows links: a link to a folder would
        // otherwise be recorded as a folder, and a replaced link could go unnoticed.
        if (entry.is_symlink())
            content[name] = "link to " + fs::read_symlink(entry.path()).string();
        else if (entry.is_directory())
            content[name] = "folder";
        else
            content[name] = readFile(entry.path());
    }
    return content;
}

std::string withFolder(std::string text, const fs::path& folder) {
    // Searches again after each replacement until no mark is left; the 8 below is the length of
    // "{folder}". A text without the mark comes back unchanged.
    for (std::size_t at; (at = text.find("{folder}")) != std::string::npos;)
        text.replace(at, 8, folder.string());
    return text;
}

// A run that meets a full disk, an output that is the netlist or the other output, a planted
// link, a file of the work file's name, a missing netlist or a design named with its ending.
struct HostFault {
    const char* name;
    // Sets up the folder before the first snapshot; null when the standard folder is enough. A
    // plain function pointer suffices because the lambdas in the table capture nothing.
    void (*prepare)(const fs::path& folder);
    std::vector<std::string> arguments;
    int status;
    std::string out;  // "{folder}" stands for the test's folder
    // Compared exactly as written, without the folder being filled in as it is for `out`.
    std::string err;
    // The files the run writes, each with what it holds after it ("golden": the test
    // formatter's expected output); every other file of the folder stays as it was.
    std::map<std::string, std::string> written;
    // A limit on the size of each file the run writes, as a nearly full disk sets one.
    rlim_t fileSizeLimit = RLIM_INFINITY;
};
// GoogleTest finds this by its name and parameter type and prints the case's name instead of the
// raw bytes of the struct.
void PrintTo(const HostFault& value, std::ostream* out) {
    *out << value.name;
}

constexpr const char* kCountLine = "3 Parts, 2 Library Parts, 5 Nets, 9 Pins\n";
// Must be defined before kHostFaults, which copies it: objects in one source file are initialized
// in the order they are written.
const std::string kFormatterRan = std::string(kCountLine) + "Creating Netlist...\nDone\n";
const std::string kDiskFull = "[FMT0025] Can't write /dev/full: No space left on device\n";

// Stands for a file of the user's that no run should touch. One case aims a link of the work
// file's name at it.
void writePrecious(const fs::path& folder) {
    std::ofstream(folder / "precious.txt") << "precious";
}

class HostFaultTest : public HostTest, public ::testing::WithParamInterface<HostFault> {};

// Takes a snapshot after the preparation, runs the program once, and expects the same folder again
// apart from the entries in `written`. A stray temporary file or a changed netlist therefore fails
// the case, even if status and messages are right.
TEST_P(HostFaultTest, NothingOfTheUsersChanges) {
    const HostFault& c = GetParam();
    writePrecious(folder_);
    if (c.prepare != nullptr)
        c.prepare(folder_);
    std::map<std::string, std::string> before = folderSnapshot(folder_);
    // Set in this process for the run it starts, as a shell's "ulimit -f" does: past the
    // limit, writes fail with EFBIG (this process ignores the signal the limit sends meanwhile).
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit limited = previous;
    // Only the soft limit is lowered, since a process without privileges can raise that again but
    // not a hard limit. The default, RLIM_INFINITY, comes out as the hard limit itself. The limit
    // of 200 bytes applies to the captured messages too: in OutputCutShort they take 112 bytes, so
    // they still fit while the netlist does not.
    limited.rlim_cur = std::min(c.fileSizeLimit, previous.rlim_max);
    std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    // The child takes the limit over when it is spawned, but start() gives it back the default
    // action for SIGXFSZ, so the program has to deal with that signal itself.
    pid_t child = start(c.arguments);
    // Restored right after the spawn, before this process writes anything more; the running child
    // keeps its own lower limit.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, SIG_DFL);
    Outcome result = finish(child);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.out, withFolder(c.out, folder_));
    EXPECT_EQ(result.err, c.err);
    // Starting from the earlier snapshot means that a file not named in the case must still exist
    // with its old content.
    std::map<std::string, std::string> expected = before;
    // An empty content is meaningful: the file must exist and hold nothing, as board.con does when
    // the second output fails.
    for (const auto& [name, content] : c.written)
        expected[name] = content == "golden" ? readFile(testData("design.netftest")) : content;
    EXPECT_EQ(folderSnapshot(folder_), expected);
}

// Three groups of outcome: refusals with kUsageError report on the error stream and write nothing,
// failures with status 2 report among the formatter's messages, and status 0 shows that an unusual
// folder or name does no harm. The names become parts of test names, so they must be unique and
// made of letters and digits.
const HostFault kHostFaults[] = {
    {.name = "FullDisk",
     .prepare = nullptr,
     .arguments = {"netfa", "DESIGN", "/dev/full"},
     .status = 2,
     .out = kFormatterRan + kDiskFull,
     .err = "",
     .written = {}},
    {.name = "FullDiskOnTheSecondOutput",
     .prepare = nullptr,
     .arguments = {"netfm", "DESIGN", "board.con", "/dev/full"},
     .status = 2,
     .out = kFormatterRan + kDiskFull,
     .err = "",
     .written = {{"board.con", ""}}},
    {.name = "FullDiskUnderTheTestFormatter",
     .prepare = nullptr,
     .arguments = {"--switches", "W", "netftest", "DESIGN", "/dev/full"},
     .status = 2,
     .out = kFormatterRan + kDiskFull,
     .err = "",
     .written = {}},
    {.name = "OutputCutShort",
     .prepare = nullptr,
     .arguments = {"netftest", "DESIGN", "out.net"},
     .status = 2,
     .out = kFormatterRan + "[FMT0025] Can't write out.net: File too large\n",
     .err = "",
     .written = {{"out.net", ""}},
     .fileSizeLimit = 200},
    {.name = "OutputIsTheNetlist",
     .prepare = nullptr,
     .arguments = {"netfa", "DESIGN", "DESIGN.KNL"},
     .status = kUsageError,
     .out = "",
     .err = "netfmt: the output DESIGN.KNL is the netlist DESIGN.KNL: give another output file\n",
     .written = {}},
    {.name = "OutputIsTheNetlistSpelledWithDot",
     .prepare = nullptr,
     .arguments = {"netfa", "DESIGN", "./DESIGN.KNL"},
     .status = kUsageError,
     .out = "",
     .err = "netfmt: the output ./DESIGN.KNL is the netlist DESIGN.KNL: give another output "
            "file\n",
     .written = {}},
    {.name = "OutputLinksToTheNetlist",
     .prepare = [](const fs::path& folder) { fs::create_symlink("DESIGN.KNL", folder / "link"); },
     .arguments = {"netfa", "DESIGN", "link"},
     .status = kUsageError,
     .out = "",
     .err = "netfmt: the output link is the netlist DESIGN.KNL: give another output file\n",
     .written = {}},
    {.name = "SecondOutputIsTheNetlist",
     .prepare = nullptr,
     .arguments = {"netfm", "DESIGN", "board.con", "DESIGN.KNL"},
     .status = kUsageError,
     .out = "",
     .err = "netfmt: the output DESIGN.KNL is the netlist DESIGN.KNL: give another output file\n",
     .written = {}},
    {.name = "BothOutputsOneFile",
     .prepare = nullptr,
     .arguments = {"netfm", "DESIGN", "board.net", "./board.net"},
     .status = kUsageError,
     .out = "",
     .err = "netfmt: the outputs board.net and ./board.net are the same file: give two different "
            "files\n",
     .written = {}},
    {.name = "BothOutputsOneFileThroughALinkedFolder",
     .prepare =
         [](const fs::path& folder) {
             // The link leads from deep to other/deep, so "deep/../board.con" reaches
             // other/board.con, the first output. Shortening the path as text would give board.con
             // instead and miss that both are one file.
             fs::create_directories(folder / "other" / "deep");
             fs::create_directory_symlink("other/deep", folder / "deep");
         },
     // "deep/.." is the folder above the link's target, not this one.
     .arguments = {"netfm", "DESIGN", "other/board.con", "deep/../board.con"},
     .status = kUsageError,
     .out = "",
     .err = "netfmt: the outputs other/board.con and deep/../board.con are the same file: give "
            "two different files\n",
     .written = {}},
    {.name = "OutputIsTheFormatterModule",
     .prepare =
         [](const fs::path& folder) {
             // Works on a copy, so that a refusal that fails to happen would empty only the copy
             // and not the staged module that other tests load.
             fs::copy_file(fs::path(NETFMT_STAGE_DIR) / "netftest.so", folder / "mine.so");
         },
     .arguments = {"./mine.so", "DESIGN", "mine.so"},
     .status = kUsageError,
     .out = "",
     .err = "netfmt: the output mine.so is the formatter module ./mine.so: give another output "
            "file\n",
     .written = {}},
    {.name = "OutputNamedLikeTheWorkFile",
     .prepare = nullptr,
     .arguments = {"netftest", "DESIGN", "IFORM.TMP"},
     .status = 0,
     .out = kFormatterRan,
     .err = "",
     .written = {{"IFORM.TMP", "golden"}}},
    {.name = "WorkFileNameLinksToAUsersFile",
     .prepare =
         [](const fs::path& folder) { fs::create_symlink("precious.txt", folder / "IFORM.TMP"); },
     .arguments = {"netftest", "DESIGN", "out.net"},
     .status = 0,
     .out = kFormatterRan,
     .err = "",
     .written = {{"out.net", "golden"}}},
    {.name = "UsersFileOfTheWorkFilesName",
     .prepare = [](const fs::path& folder) { std::ofstream(folder / "IFORM.TMP") << "mine"; },
     .arguments = {"netftest", "DESIGN", "out.net"},
     .status = 0,
     .out = kFormatterRan,
     .err = "",
     .written = {{"out.net", "golden"}}},
    {.name = "NetlistMissing",
     .prepare = nullptr,
     .arguments = {"netftest", "MISSING", "out.net"},
     .status = 2,
     .out = "[FMT0016] Internal error - can't open intermediate file\n"
            "Looked for {folder}/MISSING.KNL: No such file or directory\n",
     .err = "",
     .written = {{"out.net", ""}}},
    {.name = "DesignGivenWithItsEnding",
     .prepare = nullptr,
     .arguments = {"netftest", "DESIGN.KNL", "out.net"},
     .status = 0,
     .out = kFormatterRan,
     .err = "",
     .written = {{"out.net", "golden"}}},
    {.name = "DesignWhoseNameEndsSo",
     .prepare =
         [](const fs::path& folder) {
             // Only DESIGN.KNL.KNL exists afterwards, so here the ending belongs to the design's
             // name and must not be dropped.
             fs::rename(folder / "DESIGN.KNL", folder / "DESIGN.KNL.KNL");
         },
     .arguments = {"netftest", "DESIGN.KNL", "out.net"},
     .status = 0,
     .out = kFormatterRan,
     .err = "",
     .written = {{"out.net", "golden"}}},
    {.name = "DesignGivenWithAnEndingOfOtherLetters",
     .prepare =
         [](const fs::path& folder) { fs::rename(folder / "DESIGN.KNL", folder / "board.knl"); },
     .arguments = {"netftest", "board.knl", "out.net"},
     .status = kUsageError,
     .out = "",
     .err = "netfmt: board.knl.KNL does not exist: name the design without its ending (the "
            "formatter reads DESIGN.KNL for DESIGN)\n",
     .written = {}},
    {.name = "OutputIsAFolder",
     .prepare = [](const fs::path& folder) { fs::create_directory(folder / "out.net"); },
     .arguments = {"netftest", "DESIGN", "out.net"},
     .status = 2,
     .out = "[FMT0012] Can't open first output file\n",
     .err = "",
     .written = {}},
};

// The function supplies the last part of each test's name, giving for example
// Host/HostFaultTest.NothingOfTheUsersChanges/FullDisk, which can be used in a filter.
INSTANTIATE_TEST_SUITE_P(Host, HostFaultTest, ::testing::ValuesIn(kHostFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// Eight runs share one folder and one design. If they also shared one work file, they could mix up
// their part lists and the outputs would differ from the expected file.
TEST_F(HostTest, RunsAtOnceInOneFolderKeepTheirOwnWork) {
    // The test formatter passes its part list through the work file.
    constexpr int kRuns = 8;
    std::vector<pid_t> children;
    for (int i = 0; i < kRuns; ++i) {
        std::string n = std::to_string(i);
        // All children are started before the first is waited for, so that they overlap. Each has
        // its own names for the output and both captured streams.
        children.push_back(start({"netftest", "DESIGN", "out" + n + ".net"}, "out" + n + ".txt",
                                 "err" + n + ".txt"));
    }
    for (int i = 0; i < kRuns; ++i) {
        std::string n = std::to_string(i);
        // Waiting in the order of starting is enough: a child that ends earlier stays available to
        // waitpid until its turn.
        Outcome result =
            finish(children[static_cast<std::size_t>(i)], "out" + n + ".txt", "err" + n + ".txt");
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, kFormatterRan);
        EXPECT_EQ(readFile(folder_ / ("out" + n + ".net")), readFile(testData("design.netftest")));
    }
}

// The messages are the run's report: a message stream that cannot take them fails the run,
// whether the disk is full or the reader of a pipe has gone; so do a help and a list of
// formatters that cannot be printed.
TEST_F(HostTest, MessagesThatCannotBePrintedFailTheRun) {
    // The defaults describe an ordinary formatter run; the help and list cases replace the
    // arguments and the word expected in the error message.
    struct Case {
        const char* name;
        std::string reason;
        bool pipe;
        std::vector<std::string> arguments = {"netftest", "DESIGN", "out.net"};
        std::string what = "formatter's messages";
    };
    const Case cases[] = {
        {"full disk", "No space left on device", false},
        {"pipe without a reader", "Broken pipe", true},
        {"help on a full disk", "No space left on device", false, {"--help"}, "help"},
        {"list on a full disk", "No space left on device", false, {"--list"}, "formatters"},
        {"list into a pipe without a reader", "Broken pipe", true, {"--list"}, "formatters"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int out = -1;
        int pipeEnds[2] = {-1, -1};
        if (c.pipe) {
            ASSERT_EQ(pipe(pipeEnds), 0);
            // The reading end is closed before the spawn, since a child that inherited it would
            // itself count as a reader and the write would not fail.
            close(pipeEnds[0]);
            out = pipeEnds[1];
        } else {
            out = open("/dev/full", O_WRONLY);
        }
        ASSERT_GE(out, 0);
        std::string program = (fs::path(NETFMT_STAGE_DIR) / "netfmt").string();
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.begin(), program);
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The stream is handed over as an open descriptor, because a pipe's end has no file name
        // that start() could open.
        posix_spawn_file_actions_adddup2(&actions, out, 1);
        // The same error file serves every case, and truncating it keeps one case's message out of
        // the next.
        posix_spawn_file_actions_addopen(&actions, 2, (folder_ / "stderr.txt").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t child = -1;
        ASSERT_EQ(posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(out);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A program killed by SIGPIPE would fail here; it has to survive the failed write, report
        // it and exit normally.
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 2);
        EXPECT_EQ(readFile(folder_ / "stderr.txt"),
                  "netfmt: cannot print the " + c.what + ": " + c.reason + "\n");
        // Only the formatter runs have more than one argument. Their netlist must be complete
        // although the messages about it were lost.
        if (c.arguments.size() > 1) {
            EXPECT_EQ(readFile(folder_ / "out.net"), readFile(testData("design.netftest")));
        }
    }
}

// A board of `parts` resistors in a chain, for outputs larger than a pipe holds.
std::string ChainBoard(int parts) {
    std::string placement = " (placement\n  (component RES\n";
    std::string network = " (network\n";
    for (int i = 1; i <= parts; ++i) {
        std::string part = "R" + std::to_string(i);
        placement += "   (place " + part + ")\n";
        // The remainder closes the chain into a ring, so each pin is in exactly one net. With 3
        // parts the nets are R1-1 R2-2, R2-1 R3-2 and R3-1 R1-2, because 3 % 3 + 1 is 1.
        std::string next = "R" + std::to_string(i % parts + 1);
        network += "  (net N" + std::to_string(i) + " (pins " + part + "-1 " + next + "-2))\n";
    }
    // Placement and network were gathered side by side in one loop; here they are joined with the
    // library between them and the open brackets closed.
    return "(pcb\n" + placement + "  ))\n (library\n  (image RES (pin 0 1) (pin 0 2)))\n" +
           network + " ))\n";
}

// A signal that ends the program from the shell arrives while the formatter writes its output
// into a pipe that the test has not read yet: the run still writes the output whole, and only
// then does the signal end it.
TEST_F(HostTest, ASignalDuringTheRunEndsItOnlyOnceTheOutputIsWhole) {
    // The stream is a temporary that is closed at the end of this statement, so the netlist is
    // fully on disk before the run.
    std::ofstream(folder_ / "BOARD.KNL", std::ios::binary) << ChainBoard(20000);
    // An undisturbed run into an ordinary file supplies the content that the interrupted runs are
    // measured against.
    ASSERT_EQ(run({"netfa", "BOARD", "whole.net"}).status, 0);
    const std::string whole = readFile(folder_ / "whole.net");
    // Makes sure the test can work at all: a Linux pipe holds 64 KiB by default, so more than 512
    // KiB, eight times that, keeps the formatter waiting in the middle of its writing.
    ASSERT_GT(whole.size(), 512u * 1024u);
    for (int number : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(number);
        ASSERT_EQ(mkfifo((folder_ / "out.net").c_str(), 0644), 0);
        // Opened without blocking, because an ordinary open for reading would wait for a writer
        // and the child is not started yet. Having the reader in place first also lets the child
        // open its end at once.
        int drain = open((folder_ / "out.net").c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(drain, 0);
        pid_t child = start({"netfa", "BOARD", "out.net"});
        ASSERT_GT(child, 0);
        // Output arrives only from within the call, which then waits for the pipe to drain.
        pollfd readable{.fd = drain, .events = POLLIN, .revents = 0};
        // Waits up to 30 seconds for the first output, which proves that the formatter is writing
        // when the signal is sent.
        ASSERT_EQ(poll(&readable, 1, 30000), 1);
        ASSERT_EQ(kill(child, number), 0);
        // Clears O_NONBLOCK, so that the reads below wait for more data and the loop ends when the
        // writer closes the pipe, not at a moment when it is merely empty.
        fcntl(drain, F_SETFL, 0);
        std::string received;
        char buffer[65536];
        for (ssize_t got; (got = read(drain, buffer, sizeof buffer)) > 0;)
            received.append(buffer, static_cast<std::size_t>(got));
        close(drain);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // The parent must see the signal itself as the cause of the end; an ordinary exit, even
        // with an error code, is not accepted.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == number) << status;
        // Sizes are compared separately to give a short, readable failure. The contents go through
        // EXPECT_TRUE, which does not print two texts of more than half a megabyte.
        EXPECT_EQ(received.size(), whole.size());
        EXPECT_TRUE(received == whole);
        // The next round calls mkfifo with the same name, which would fail if the pipe were still
        // there.
        fs::remove(folder_ / "out.net");
    }
}

// The slash in the name makes the program take it as a path instead of searching its folders.
TEST_F(HostTest, ModuleByPath) {
    std::string module = (fs::path(NETFMT_STAGE_DIR) / "netftest.so").string();
    EXPECT_EQ(run({module, "DESIGN", "out.net"}).status, 0);
    EXPECT_EQ(readFile(folder_ / "out.net"), readFile(testData("design.netftest")));
}

// Covers a name that is found nowhere and a file that exists but is no shared library. Both give
// the same exit code.
TEST_F(HostTest, ModulesThatCannotBeLoaded) {
    Outcome missing = run({"netfzz", "DESIGN", "out.net"});
    EXPECT_EQ(missing.status, kModuleNotLoaded);
    EXPECT_EQ(missing.err, "netfmt: cannot load formatter netfzz: no such module\n");
    std::ofstream(folder_ / "fake.so") << "not a module";
    Outcome fake = run({"./fake.so", "DESIGN", "out.net"});
    EXPECT_EQ(fake.status, kModuleNotLoaded);
    // Only the start of the message is checked, so the reason that follows it may vary.
    EXPECT_NE(fake.err.find("netfmt: cannot load formatter ./fake.so"), std::string::npos);
    // Neither attempt may create the output, since loading the module comes before any writing.
    EXPECT_FALSE(fs::exists(folder_ / "out.net"));
}

TEST_F(HostTest, ListsTheInstalledFormatters) {
    Outcome result = run({"--list"});
    EXPECT_EQ(result.status, 0);
    // Looks for one entry inside the list, because other staged formatters may be listed around
    // it.
    EXPECT_NE(result.out.find("netftest  VERSION=\"7.20  Mar 10 1998\"\n"
                              "    NVSWITCHES /W End with a warning\n"
                              "     /E End with an error\n"),
              std::string::npos)
        << result.out;
}

TEST_F(HostTest, HelpAndUsage) {
    Outcome help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    // The text is compared with usageText() as linked into this test, so a new wording needs no
    // change here.
    EXPECT_EQ(help.out, usageText());
    Outcome wrong = run({"netftest", "DESIGN"});
    EXPECT_EQ(wrong.status, kUsageError);
    EXPECT_NE(wrong.err.find("FORMATTER, DESIGN and OUTPUT are needed"), std::string::npos);
}

// Runs parseArguments in this process. The cases show that options may follow the file names, that
// "--" lets a formatter's name begin with dashes, that two to three names must follow the
// formatter, and that --list needs none of them.
TEST(ParseArguments, CommandLines) {
    struct Case {
        std::vector<std::string> arguments;
        bool valid = false;
        std::string formatter{};
        std::string second{};
        std::string switches{};
    };
    const Case cases[] = {
        {.arguments = {"netfa", "D", "O"}, .valid = true, .formatter = "netfa"},
        {.arguments = {"netfm", "D", "O", "P", "--switches", "IN"},
         .valid = true,
         .formatter = "netfm",
         .second = "P",
         .switches = "IN"},
        {.arguments = {"--", "--odd", "D", "O"}, .valid = true, .formatter = "--odd"},
        {.arguments = {"netfa", "D"}, .valid = false},
        {.arguments = {"netfa", "D", "O", "P", "Q"}, .valid = false},
        {.arguments = {"--switches"}, .valid = false},
        {.arguments = {"--bogus", "netfa", "D", "O"}, .valid = false},
        {.arguments = {"--list"}, .valid = true},
    };
    for (const Case& c : cases) {
        std::string error;
        std::optional<HostOptions> options = parseArguments(c.arguments, error);
        // Stops at a wrong verdict, since the checks below read the options. The first argument
        // labels the case, so each case needs at least one.
        ASSERT_EQ(options.has_value(), c.valid) << c.arguments.front();
        // A refused command line must also explain itself; there are no options to compare after
        // that.
        if (!options) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(options->formatter, c.formatter);
        EXPECT_EQ(options->secondOutputPath, c.second);
        EXPECT_EQ(options->switches, c.switches);
    }
}

// A switch text of 100 characters and a design path of 400 must come back at full length, neither
// cut short nor refused.
TEST(ParseArguments, LongSwitchesAndPathsAreKeptWhole) {
    std::string switches(100, 'W');
    std::string design(400, 'd');
    std::string error;
    auto options = parseArguments({"--switches", switches, "netfa", design, "O"}, error);
    ASSERT_TRUE(options.has_value());
    EXPECT_EQ(options->switches, switches);
    EXPECT_EQ(options->designPath, design);
}

}  // namespace
}  // namespace netfmt::host

// The sixteen formatters as the staged installation holds them: listed by the netfmt host, and
// writing their golden fixtures when the host calls them.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path kHost = STAGED_NETFMT;
const fs::path kFormats = FORMATS_SOURCE_DIR;

// Binary mode keeps the CR LF line ends for the byte comparison. A file that cannot be opened
// reads as an empty string, so a missing output shows up as a mismatch with any fixture that is
// not empty.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// exitCode stays -1 when the pipe or the spawn fails, or when the host is ended by a signal, so it
// cannot be mistaken for a normal exit with 0 or 1.
struct HostRun {
    int exitCode = -1;
    std::string out;
};

// Starts the host with an argument vector (no shell) in `folder`, and collects its standard
// output.
HostRun RunHost(const std::vector<std::string>& arguments, const fs::path& folder) {
    // The first word is the program's own path, as argv[0]. argv holds pointers into these
    // strings, so `words` must not change or go away before posix_spawn has returned.
    std::vector<std::string> words{kHost.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    std::array<int, 2> pipeEnds{};
    if (pipe(pipeEnds.data()) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The folder changes in the child alone, so the test process keeps its own and relative names
    // such as OUT.NET land in `folder`.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    // Only standard output goes to the pipe; standard error stays where the test's own goes.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, kHost.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its copy of the write end: while it is open, the read loop below
    // would never see the end of the stream.
    close(pipeEnds[1]);

    HostRun run;
    std::array<char, 4096> buffer{};
    // Reading comes before waitpid because a host that fills the pipe blocks until someone empties
    // it, and waiting first would then hang both processes.
    for (ssize_t got; (got = read(pipeEnds[0], buffer.data(), buffer.size())) > 0;) {
        run.out.append(buffer.data(), static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
    // posix_spawn reports failure through its return value. No child exists then, so there is
    // nothing to wait for, and the check comes after both pipe ends are closed so that neither
    // leaks.
    if (spawned != 0)
        return run;
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    return run;
}

// Owns a fresh folder and deletes it with its contents when the test ends. Copying is disabled
// because two owners would delete the same folder.
class TemporaryFolder {
  public:
    TemporaryFolder() {
        // mkdtemp replaces the six X characters in place, so it needs a writable string, which
        // afterwards holds the real name.
        std::string pattern = (fs::temp_directory_path() / "formats1-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            path_ = pattern;
    }
    ~TemporaryFolder() {
        // The error_code overload reports a failed removal without throwing, which a destructor
        // must not do.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

struct ListedFormat {
    const char* name;
    const char* version;
};

constexpr const char* kCommonVersion = "VERSION=\"7.20  Mar 10 1998\"";
constexpr ListedFormat kListedFormats[] = {
    {"netfa", kCommonVersion}, {"netfb", kCommonVersion},
    {"netfc", kCommonVersion}, {"netfd", kCommonVersion},
    {"netfe", kCommonVersion}, {"netff", kCommonVersion},
    {"netfg", kCommonVersion}, {"netfh", kCommonVersion},
    {"netfi", kCommonVersion}, {"netfj", kCommonVersion},
    {"netfk", kCommonVersion}, {"netfl", kCommonVersion},
    {"netfm", kCommonVersion}, {"netfn", kCommonVersion},
    {"netfo", kCommonVersion}, {"netfp", "VERSION=\"2.00  Mar 10 1998\""},
};

TEST(StagedFormats, HostListsAllSixteenWithTheirVersions) {
    TemporaryFolder folder;
    const HostRun run = RunHost({"--list"}, folder.path());
    EXPECT_EQ(run.exitCode, 0);
    for (const ListedFormat& format : kListedFormats) {
        // The expected line is the name, two spaces, the version text and a line feed. The search
        // ignores the order of the list and accepts additional lines.
        EXPECT_NE(run.out.find(std::string(format.name) + "  " + format.version + "\n"),
                  std::string::npos)
            << format.name << " in\n"
            << run.out;
    }
}

// The members up to `result` are given in each row; the later ones have defaults for the usual
// case, so a row names them only where its format differs.
struct StagedGolden {
    const char* format;
    const char* fixture;  // in the format's testdata folder, without extension
    const char* switches;
    const char* expected;
    int result;
    // The design path the host is given; the netlist is this path + ".KNL" in the run's folder.
    const char* design = "DESIGN";
    const char* first = "Creating Netlist...";  // the format's first message
    const char* secondExpected = nullptr;       // the second output file, for a "/2" format
};

// A result of 1 in the netfe row is the exit code that its fixture must produce, not a failure of
// the run.
const StagedGolden kGoldens[] = {
    {"netfa", "example", "", "example", 0},
    {"netfb", "example", "", "example", 0},
    {"netfc", "ports", "W", "ports_complete", 0},
    {"netfd", "models", "N", "models_no_comments", 0},
    {"netfe", "network", "", "network", 1},
    {"netff", "board", "", "board", 0},
    {"netfg", "instances", "I", "instances", 0},
    // The editor's DOS path: the job record names the file without drive and folders.
    {"netfh", "example", "", "example", 0, "C:\\WORK\\AMP.DSN"},
    {.format = "netfi", .fixture = "wirelist", .switches = "", .expected = "wirelist",
     .result = 0, .first = "Initialize"},
    {"netfj", "footprints", "", "footprints", 0},
    {"netfk", "partslist", "", "partslist", 0},
    {"netfl", "padspcb", "", "padspcb", 0},
    {.format = "netfm", .fixture = "dotrecord", .switches = "", .expected = "dotrecord",
     .result = 0, .secondExpected = "dotrecord_components"},
    {"netfn", "percent", "", "percent", 0},
    {"netfo", "pernode", "", "pernode", 0},
    {"netfp", "packages", "", "packages", 0},
};

// GoogleTest finds this by argument-dependent lookup and prints the format name in place of the
// struct's raw bytes.
void PrintTo(const StagedGolden& golden, std::ostream* out) {
    *out << golden.format;
}

class StagedGoldens : public ::testing::TestWithParam<StagedGolden> {};

TEST_P(StagedGoldens, HostWritesTheGoldenFile) {
    const StagedGolden& golden = GetParam();
    const fs::path testdata = kFormats / golden.format / "testdata";
    TemporaryFolder folder;
    // On the POSIX systems this test runs on, a backslash is an ordinary file name character, so
    // the netfh design gives one file called "C:\WORK\AMP.DSN.KNL" directly in the folder, with no
    // subfolders to create.
    fs::copy_file(testdata / (std::string(golden.fixture) + ".knl"),
                  folder.path() / (std::string(golden.design) + ".KNL"));
    std::vector<std::string> arguments;
    // The option is left out when there are no switches, so those rows also cover a command line
    // without it. The format, the design and the outputs follow in that order.
    if (*golden.switches != '\0')
        arguments = {"--switches", golden.switches};
    arguments.insert(arguments.end(), {golden.format, golden.design, "OUT.NET"});
    if (golden.secondExpected != nullptr)
        arguments.push_back("SECOND.NET");

    const HostRun run = RunHost(arguments, folder.path());
    EXPECT_EQ(run.exitCode, golden.result) << run.out;
    EXPECT_EQ(ReadFile(folder.path() / "OUT.NET"),
              ReadFile(testdata / (std::string(golden.expected) + ".out")));
    if (golden.secondExpected != nullptr) {
        EXPECT_EQ(ReadFile(folder.path() / "SECOND.NET"),
                  ReadFile(testdata / (std::string(golden.secondExpected) + ".out")));
    }
    EXPECT_NE(run.out.find(std::string(golden.first) + "\n"), std::string::npos) << run.out;
    // Checking the end of the output, not just its presence somewhere, proves that no message
    // follows the closing one.
    EXPECT_TRUE(run.out.ends_with("Done\n")) << run.out;
    EXPECT_FALSE(fs::exists(folder.path() / "IFORM.TMP"));
}

// GoogleTest needs unique test names, so each format can have just one row in kGoldens while the
// name is taken from the format alone.
INSTANTIATE_TEST_SUITE_P(Goldens, StagedGoldens, ::testing::ValuesIn(kGoldens),
                         [](const auto& info) { return std::string(info.param.format); });

}  // namespace

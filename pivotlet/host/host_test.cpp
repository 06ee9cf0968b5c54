// pivotlet-host as a user runs it: the staged program beside its plug-in, started without a
// shell, in a folder of its own.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

extern char** environ;

namespace pivotlet::host {
namespace {

using testing::HasSubstr;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string Sample() {
    return PIVOTLET_SAMPLE_DESIGN;
}

class HostTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "pivotlet-host-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    struct Result {
        int status;
        std::string out;
        std::string err;
    };

    Result Run(std::vector<std::string> arguments, const std::string& input = "") {
        std::ofstream(folder / "stdin") << input;
        arguments.insert(arguments.begin(), PIVOTLET_HOST_PATH);
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, (folder / "stdin").c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, (folder / "stdout").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, (folder / "stderr").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const auto previous = std::filesystem::current_path();
        std::filesystem::current_path(folder);
        pid_t child = 0;
        const int started = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
        std::filesystem::current_path(previous);
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(started, 0);
        int status = 0;
        waitpid(child, &status, 0);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(folder / "stdout"),
                ReadFile(folder / "stderr")};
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
    EXPECT_THAT(result.err, HasSubstr("See the session log for report tracking information"));
    const std::string report = ReadFile(folder / "Pivotlet.log");
    EXPECT_THAT(report, HasSubstr("Alias\tCOUNTER\tCORE\tCLOCKS\tRST\t400,300\t400,300\r\n"));
    EXPECT_THAT(report, HasSubstr("Name\tCOUNTER\tCORE\tCLOCKS\tCLK_IN\t90,105\r\n"));
    const std::string turned = ReadFile(folder / "turned.design");
    EXPECT_THAT(turned, HasSubstr("alias A2 W2 RST 400,300 rotation=90"));
    EXPECT_THAT(turned, HasSubstr("prop N1 T1 Name CLK_IN -10,5 flags=0x4000"));
    EXPECT_THAT(turned, testing::Not(HasSubstr("rotation=270")));
}

TEST_F(HostTest, RunsThePageCommandOnTheSelectedObjects) {
    const Result result = Run({Sample(), "--objects", "A5,N4", "--answer", "ok"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(result.out, HasSubstr("Running RotatePageAliases\n"));
    EXPECT_THAT(result.out, HasSubstr("\nCORE\\OUTPUTS:\nFixing alias 'COUNT' at 100,150\n"));
    EXPECT_THAT(result.out, HasSubstr("\n1 aliases rotated\n1 names rotated\n"));
}

TEST_F(HostTest, AsksOnTheTerminalWithoutAnAnswer) {
    std::ofstream(folder / "Pivotlet.log") << "kept";
    const Result cancelled = Run({Sample(), "--pages", "CLOCKS"}, "cancel\n");
    EXPECT_EQ(cancelled.status, 0);
    EXPECT_THAT(cancelled.err, HasSubstr("[OK/Cancel]"));
    EXPECT_THAT(cancelled.out, testing::Not(HasSubstr("aliases rotated")));
    EXPECT_EQ(ReadFile(folder / "Pivotlet.log"), "kept");

    const Result confirmed = Run({Sample(), "--pages", "CORE/CLOCKS"}, "\n\n");
    EXPECT_THAT(confirmed.out, HasSubstr("\n3 aliases rotated\n2 names rotated\n"));
    EXPECT_THAT(confirmed.out, testing::Not(HasSubstr("OUTPUTS")));
}

TEST_F(HostTest, RefusesThePhysicalView) {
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
    const Case cases[] = {
        {{"missing.design"}, 1, "cannot open missing.design"},
        {{"broken.design"}, 1, "broken.design: line 3: 'wire' takes 3 words, not 2"},
        {{Sample(), "--plugin", "/nonexistent/pivotlet.so"}, 1, "/nonexistent/pivotlet.so"},
        {{Sample(), "--pages", "NOPAGE"}, 2, "the design has no page 'NOPAGE'"},
        {{Sample(), "--objects", "A1,A5"}, 2, "'A5' is not on the open page CORE/CLOCKS"},
        {{Sample(), "--objects", "S1"}, 2, "no object 'S1' on a page"},
        {{"--frobnicate"}, 2, "unknown option --frobnicate"},
    };
    for (const Case& c : cases) {
        const Result result = Run(c.arguments);
        EXPECT_EQ(result.status, c.status) << c.message;
        EXPECT_THAT(result.err, HasSubstr(c.message));
    }
}

TEST_F(HostTest, ExplainsItselfWithHelp) {
    const Result result = Run({"--help"});
    EXPECT_EQ(result.status, 0);
    for (const char* option : {"--pages", "--objects", "--page", "--answer", "--output",
                               "--physical", "--plugin", "Pivotlet.log"}) {
        EXPECT_THAT(result.out, HasSubstr(option));
    }
}

}  // namespace
}  // namespace pivotlet::host

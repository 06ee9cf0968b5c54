// netfmt as a user runs it: the staged program with the staged test formatter.

#include "netfmt_host.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace netfmt::host {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

fs::path testData(const std::string& name) {
    return fs::path(std::getenv("LESSONAR_TESTDATA")) / name;
}

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

class HostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "netfmt-host-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        previous_ = fs::current_path();
        fs::current_path(folder_);
        fs::copy_file(testData("design.KNL"), folder_ / "DESIGN.KNL");
    }
    void TearDown() override {
        fs::current_path(previous_);
        fs::remove_all(folder_);
    }

    // Runs the staged netfmt without a shell, its output into files of the folder.
    Outcome run(std::vector<std::string> arguments) {
        std::string program = (fs::path(NETFMT_STAGE_DIR) / "netfmt").string();
        arguments.insert(arguments.begin(), program);
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "stdout.txt", O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, 2, "stderr.txt", O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        pid_t child = 0;
        Outcome result;
        if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
            int status = 0;
            waitpid(child, &status, 0);
            result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        result.out = readFile(folder_ / "stdout.txt");
        result.err = readFile(folder_ / "stderr.txt");
        return result;
    }

    fs::path folder_;
    fs::path previous_;
};

TEST_F(HostTest, RunsTheFormatterAndPrintsEachMessageOnItsOwnLine) {
    Outcome result = run({"netftest", "DESIGN", "out.net"});
    EXPECT_EQ(result.status, 0);
    // The count line ends in a line feed of its own and gets no second one.
    EXPECT_EQ(result.out, "3 Parts, 2 Library Parts, 5 Nets, 9 Pins\nCreating Netlist...\nDone\n");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(readFile(folder_ / "out.net"), readFile(testData("design.netftest")));
    EXPECT_FALSE(fs::exists(folder_ / "IFORM.TMP"));
}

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

TEST_F(HostTest, RepeatedRunsWriteTheSameFile) {
    run({"netftest", "DESIGN", "first.net"});
    run({"netftest", "DESIGN", "second.net"});
    EXPECT_EQ(readFile(folder_ / "first.net"), readFile(folder_ / "second.net"));
}

TEST_F(HostTest, ModuleByPath) {
    std::string module = (fs::path(NETFMT_STAGE_DIR) / "netftest.so").string();
    EXPECT_EQ(run({module, "DESIGN", "out.net"}).status, 0);
    EXPECT_EQ(readFile(folder_ / "out.net"), readFile(testData("design.netftest")));
}

TEST_F(HostTest, ModulesThatCannotBeLoaded) {
    Outcome missing = run({"netfzz", "DESIGN", "out.net"});
    EXPECT_EQ(missing.status, kModuleNotLoaded);
    EXPECT_EQ(missing.err, "netfmt: cannot load formatter netfzz: no such module\n");
    std::ofstream(folder_ / "fake.so") << "not a module";
    Outcome fake = run({"./fake.so", "DESIGN", "out.net"});
    EXPECT_EQ(fake.status, kModuleNotLoaded);
    EXPECT_NE(fake.err.find("netfmt: cannot load formatter ./fake.so"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder_ / "out.net"));
}

TEST_F(HostTest, ListsTheInstalledFormatters) {
    Outcome result = run({"--list"});
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find("netftest  VERSION=\"7.20  Mar 10 1998\"\n"
                              "    NVSWITCHES /W End with a warning\n"
                              "     /E End with an error\n"),
              std::string::npos)
        << result.out;
}

TEST_F(HostTest, HelpAndUsage) {
    Outcome help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, usageText());
    Outcome wrong = run({"netftest", "DESIGN"});
    EXPECT_EQ(wrong.status, kUsageError);
    EXPECT_NE(wrong.err.find("FORMATTER, DESIGN and OUTPUT are needed"), std::string::npos);
}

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
        ASSERT_EQ(options.has_value(), c.valid) << c.arguments.front();
        if (!options) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(options->formatter, c.formatter);
        EXPECT_EQ(options->secondOutputPath, c.second);
        EXPECT_EQ(options->switches, c.switches);
    }
}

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

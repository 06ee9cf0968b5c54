/*
 * Checks both program starters against the WinExec result codes. The host tests launch a real
 * probe program in a temporary drive C and then read the files it leaves in its working folder, so
 * they see what the child process received. Since winExec returns at once, they must wait for that
 * output before checking it. The last test needs no process: it uses an in-memory file system and
 * inspects the recorded start and the callback's result.
 */
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "desktop.h"
#include "test_support.h"

namespace desktop {
namespace {

using testing::TempFolder;

StartRequest request(std::string program, std::vector<std::string> arguments = {}) {
    return StartRequest{.program = std::move(program),
                        .arguments = std::move(arguments),
                        .show = ShowCommand::ShowNoActivate};
}

// An installation on drive C = a temporary folder: the probe program as ..\SKEMRA.EXE above
// the tutorial's folder.
class HostStart : public ::testing::Test {
  protected:
    // The folders are created in mixed case but entered in capitals, so each host test also relies
    // on lookup without regard to case.
    HostStart() : files_(DriveTable(std::map<char, std::string>{{'C', temp_.path()}})) {
        std::filesystem::create_directories(temp_ / "Apps/Skemra/Tutorial");
        std::filesystem::copy_file(START_PROBE_PROGRAM, temp_ / "Apps/Skemra/SKEMRA.EXE");
        chmod((temp_ / "Apps/Skemra/SKEMRA.EXE").c_str(), 0755);
        files_.changeFolder("C:\\APPS\\SKEMRA\\TUTORIAL");
    }

    // The lines the probe wrote in `folder`: working folder, show command, arguments.
    std::vector<std::string> probeOutput(const std::string& folder) {
        std::string path = temp_ / (folder + "/probe-output.txt");
        // The probe runs on its own after winExec returns, so this polls for its file, for about
        // 10 seconds at most (1000 waits of 10 ms). If the file never appears, the line counts in
        // the tests catch it.
        for (int i = 0; i < 1000 && !std::filesystem::exists(path); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::istringstream text(temp_.read(folder + "/probe-output.txt"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(text, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    // The order of these members matters: files_ maps drive C to temp_'s path while it is
    // constructed, and starter_ holds a reference to files_.
    TempFolder temp_;
    HostFileSystem files_;
    HostProgramStarter starter_{files_};
};

TEST_F(HostStart, StartsTheProgramWithItsArgumentsInTheCurrentFolder) {
    int result = starter_.winExec(request("..\\SKEMRA.EXE", {"-i", "C:\\MY WORK"}));
    EXPECT_GE(result, startedFirst);
    auto lines = probeOutput("Apps/Skemra/Tutorial");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], temp_ / "Apps/Skemra/Tutorial");
    // ShowNoActivate travels as its number, 4.
    EXPECT_EQ(lines[1], "4");
    EXPECT_EQ(lines[2], "-i");
    EXPECT_EQ(lines[3], "C:\\MY WORK");  // a folder with blanks stays one argument
}

// Ctrl+C or a closed terminal that ends the tutorial must not end the editor it started.
TEST_F(HostStart, TheStartedProgramHasAProcessGroupOfItsOwn) {
    ASSERT_GE(starter_.winExec(request("..\\SKEMRA.EXE")), startedFirst);
    // Two lines, the working folder and the show command, mean that no arguments arrived. The call
    // also serves as the wait before the group file is read.
    ASSERT_EQ(probeOutput("Apps/Skemra/Tutorial").size(), 2u);
    EXPECT_EQ(temp_.read("Apps/Skemra/Tutorial/probe-group.txt"), "own\n");
}

TEST_F(HostStart, TheProgramFileIsFoundWithoutRegardToCase) {
    EXPECT_GE(starter_.winExec(request("..\\skemra.exe")), startedFirst);
    EXPECT_EQ(probeOutput("Apps/Skemra/Tutorial").size(), 2u);
}

TEST_F(HostStart, NoShellSeesTheArgumentsOrTheFolder) {
    // The folder name is itself a shell command, so a shell given this path unquoted would create
    // the marker files.
    std::string folder = "Apps/Skemra/T;$(touch pwned)`touch pwned2`";
    std::filesystem::create_directories(temp_ / folder);
    ASSERT_EQ(files_.changeFolder("C:\\APPS\\SKEMRA\\T;$(touch pwned)`touch pwned2`"),
              FileError::None);
    std::vector<std::string> arguments{"-i", "C:\\A;B $(touch pwned3) && touch pwned4",
                                       "\"quoted\""};
    EXPECT_GE(starter_.winExec(request("..\\SKEMRA.EXE", arguments)), startedFirst);
    auto lines = probeOutput(folder);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], temp_ / folder);
    // The first two lines are the folder and show command; the rest must equal the arguments
    // exactly, quotes included.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end()), arguments);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(temp_.path())) {
        // rfind with position 0 matches only names that begin with "pwned", so the test folder,
        // which merely contains the word, does not count.
        EXPECT_NE(entry.path().filename().string().rfind("pwned", 0), 0u) << entry.path();
    }
}

struct FailureCase {
    const char* program;
    int expected;
};

TEST_F(HostStart, FailuresGiveTheirCodesAndNeverZero) {
    temp_.write("Apps/Skemra/NOTES.TXT", "plain text, not a program");
    temp_.write("Apps/Skemra/RUN.EXE", "#!/nonexistent/interpreter\n");
    // With the execute bit set, the missing interpreter is what makes this start fail, not the
    // file's permissions.
    chmod((temp_ / "Apps/Skemra/RUN.EXE").c_str(), 0755);
    const FailureCase cases[] = {
        {"..\\MISSING.EXE", startFileNotFound},
        {"..\\NOWHERE\\SKEMRA.EXE", startPathNotFound},
        {"..\\NOTES.TXT", startNotAProgram},
        {"..\\..\\SKEMRA", startAccessDenied},  // a folder
        {"..\\RUN.EXE", startFileNotFound},     // the script's interpreter is missing
        {"", startFileNotFound},
    };
    for (const FailureCase& c : cases) {
        int result = starter_.winExec(request(c.program));
        EXPECT_EQ(result, c.expected) << c.program;
        EXPECT_NE(result, 0);
    }
}

TEST(TestStart, RecordsTheStartAndAsksForTheResult) {
    TestFileSystem files;
    files.addFile("C:\\SKEMRA\\SKEMRA.EXE", "editor");
    files.addFolder("C:\\SKEMRA\\TUTORIAL");
    files.changeFolder("C:\\SKEMRA\\TUTORIAL");
    TestProgramStarter starter(files);
    EXPECT_EQ(starter.winExec(request("..\\NONE.EXE")), startFileNotFound);
    EXPECT_EQ(starter.winExec(request("..\\NOWHERE\\NONE.EXE")), startPathNotFound);
    // Both lookups failed before the recording step, so neither left an entry.
    EXPECT_TRUE(starter.started().empty());

    EXPECT_GE(starter.winExec(request("..\\skemra.exe", {"-i", "D:\\WORK"})), startedFirst);
    ASSERT_EQ(starter.started().size(), 1u);
    // This refers into the vector that winExec appends to, so it is read only before the next
    // start, which may move the elements.
    const StartedProgram& started = starter.started()[0];
    EXPECT_EQ(started.program, "C:\\SKEMRA\\SKEMRA.EXE");
    EXPECT_EQ(started.workingFolder, "C:\\SKEMRA\\TUTORIAL");
    EXPECT_EQ(started.arguments, (std::vector<std::string>{"-i", "D:\\WORK"}));
    EXPECT_EQ(started.show, ShowCommand::ShowNoActivate);

    starter.setOnStart([](const StartedProgram&) { return startNotAProgram; });
    EXPECT_EQ(starter.winExec(request("C:\\SKEMRA\\SKEMRA.EXE")), startNotAProgram);
    // A callback result of 0 must come out as 31, while the 11 above passes through unchanged.
    starter.setOnStart([](const StartedProgram&) { return 0; });
    EXPECT_EQ(starter.winExec(request("C:\\SKEMRA\\SKEMRA.EXE")), startFailed);
}

}  // namespace
}  // namespace desktop

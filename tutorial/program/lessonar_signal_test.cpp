// The staged Lessonar as a process, told to end by a signal: at the start-up window, at a
// start-up question, twice in a row. Each time it takes its own way out and ends with 0, the
// progress record saved (a damaged one kept first) or left as it was, the user's files whole
// and no work file left in the working folder.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

#include "desktop.h"
#include "lessonar_process_test_support.h"
#include "shared_test_support.h"

namespace {

using desktop::testing::eventually;
using desktop::testing::RunningProgram;
using desktop::testing::TempFolder;
using desktop::testing::TestDesktop;
namespace fs = std::filesystem;

// Where the signal finds the program.
enum class Moment {
    StartUpWindow,    // the start-up window is up (the editor runs, so nothing is asked)
    EditorQuestion,   // the box asking whether to start the editor is open
    CopiesDidNotFit,  // the box saying that the copies did not fit is open (the editor runs)
    Joining,          // the desktop's broker is stopped: the program waits to join the desktop
};

struct SignalCase {
    std::string_view name;
    std::vector<int> signals;
    Moment moment = Moment::StartUpWindow;
    std::string_view record;  // SKEMRA.LRN before the start
    std::map<std::string, std::string> usersFiles = {};
    rlim_t fileSizeLimit = RLIM_INFINITY;           // the program's, a nearly full disk
    std::vector<std::string> foldersInTheWay = {};  // where the program writes a file
    std::vector<std::string> linksToNowhere = {};   // of the user's, in the working folder
    bool errorsToAClosedPipe = false;               // its error output a pipe whose reader has gone
    std::string_view recordAfter = {};
    std::map<std::string, std::string> after = {};  // the folder at the end, record aside
};

const SignalCase SignalCases[] = {
    {.name = "TermAtTheStartUpWindowSavesAndKeepsTheDamagedRecord",
     .signals = {SIGTERM},
     .record = "3,1\r\n",
     .recordAfter = "3,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n",
     .after = {{"SKEMRA1.LRN", "3,1\r\n"}}},
    {.name = "IntAtTheEditorQuestionLeavesAnUnchangedRecordAsItWas",
     .signals = {SIGINT},
     .moment = Moment::EditorQuestion,
     .record = "3,1,0,0,0,0,0,0,0,0,0,0,0,0,0,-1\r\n",
     .recordAfter = "3,1,0,0,0,0,0,0,0,0,0,0,0,0,0,-1\r\n"},
    {.name = "HupSparesTheUsersFiles",
     .signals = {SIGHUP},
     .record = "",
     .usersFiles = {{"practice.dsn", "my practice"}, {"DCLOCK.BOM", "my bill"}},
     .recordAfter = "",
     .after = {{"DCLOCK.BOM", "my bill"}, {"practice.dsn", "my practice"}}},
    {.name = "ASecondSignalMeanwhileIsIgnored",
     .signals = {SIGTERM, SIGTERM, SIGINT},
     .moment = Moment::EditorQuestion,
     .record = "1,abc,0\r\n",
     .recordAfter = "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n",
     .after = {{"SKEMRA1.LRN", "1,abc,0\r\n"}}},
    {.name = "AFileSizeLimitFailsTheCopiesInsteadOfEndingTheProgram",
     .signals = {SIGTERM},
     .moment = Moment::CopiesDidNotFit,
     .record = "3,1,0,0,0,0,0,0,0,0,0,0,0,0,0,-1\r\n",
     .fileSizeLimit = 80,  // the record of the user's files fits, no exercise file does
     .recordAfter = "3,1,0,0,0,0,0,0,0,0,0,0,0,0,0,-1\r\n"},
    {.name = "ASignalWhileTheProgramJoinsTheDesktopTakesTheWayOut",
     .signals = {SIGHUP},
     .moment = Moment::Joining,
     .record = "3,1,0,0,0,0,0,0,0,0,0,0,0,0,0,-1\r\n",
     .usersFiles = {{"practice.dsn", "my practice"}},
     .recordAfter = "3,1,0,0,0,0,0,0,0,0,0,0,0,0,0,-1\r\n",
     .after = {{"practice.dsn", "my practice"}}},
    {.name = "AMessageToAClosedPipeOnTheWayOutDoesNotEndTheProgram",
     .signals = {SIGINT},
     .record = "3,1\r\n",
     .foldersInTheWay = {"SKEMRA.LR~"},  // the save fails and says so
     .errorsToAClosedPipe = true,
     .recordAfter = "3,1\r\n",
     .after = {{"SKEMRA.LR~", "(a folder)"}}},
    {.name = "TheDamagedRecordIsKeptBesideALinkOfTheUsersThatLeadsNowhere",
     .signals = {SIGTERM},
     .record = "3,1\r\n",
     .linksToNowhere = {"SKEMRA1.LRN"},
     .recordAfter = "3,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n",
     .after = {{"SKEMRA1.LRN", "(a link)"}, {"SKEMRA2.LRN", "3,1\r\n"}}},
};

// The broker of a desktop folder held stopped while it lives; none for an empty folder.
class StoppedBroker {
  public:
    explicit StoppedBroker(const std::string& folder)
        : broker_(folder.empty() ? 0 : desktop::testing::theBrokerOf(folder)) {
        if (broker_ > 0) {
            kill(broker_, SIGSTOP);
        }
    }
    ~StoppedBroker() {
        if (broker_ > 0) {
            kill(broker_, SIGCONT);
        }
    }
    StoppedBroker(const StoppedBroker&) = delete;
    StoppedBroker& operator=(const StoppedBroker&) = delete;

  private:
    pid_t broker_;
};

class LessonarSignalTest : public lessonar_testing::LessonarProcessEnvironment,
                           public testing::TestWithParam<SignalCase> {
  protected:
    TempFolder pipes;
};

TEST_P(LessonarSignalTest, EndsWithZeroAndLosesNothing) {
    const SignalCase& signalCase = GetParam();
    work.write("SKEMRA.LRN", std::string(signalCase.record));
    for (const auto& [name, content] : signalCase.usersFiles) {
        work.write(name, content);
    }
    for (const std::string& name : signalCase.foldersInTheWay) {
        fs::create_directory(work / name);
    }
    for (const std::string& name : signalCase.linksToNowhere) {
        fs::create_symlink(pipes / "nowhere", work / name);
    }
    std::unique_ptr<RunningProgram> editor;
    if (signalCase.moment == Moment::StartUpWindow ||
        signalCase.moment == Moment::CopiesDidNotFit) {
        editor = std::make_unique<RunningProgram>(std::vector<std::string>{STANDIN_PROGRAM});
        ASSERT_TRUE(
            eventually([&] { return table->findWindow("NvSkemraFrame", std::nullopt) != 0; }));
    }

    StoppedBroker stopped(signalCase.moment == Moment::Joining ? desktop.folder() : "");
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlim_t ownLimit = limit.rlim_cur;
    limit.rlim_cur = std::min(signalCase.fileSizeLimit, limit.rlim_max);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);  // for the program started now
    // The reader of the pipe is there while the program opens it, and goes then.
    const std::string pipe = pipes / "errors";
    int reader = -1;
    if (signalCase.errorsToAClosedPipe) {
        ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
        reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(reader, 0);
    }
    RunningProgram lessonar({LESSONAR_PROGRAM, "-i", work.path()}, "",
                            signalCase.errorsToAClosedPipe ? pipe : "");
    limit.rlim_cur = ownLimit;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    if (signalCase.moment == Moment::Joining) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    } else if (signalCase.moment == Moment::StartUpWindow && signalCase.usersFiles.empty()) {
        ASSERT_TRUE(eventually([&] {
            return table->findWindow(desktop::tutorialWindowClass, "Learning Skemra") != 0;
        }));
    } else {
        // The copies come just before the question: the program waits in a box then.
        const char* made =
            signalCase.moment == Moment::CopiesDidNotFit ? "LESSONAR.OWN" : "HIERARCH.DSN";
        ASSERT_TRUE(eventually([&] { return fs::exists(work / made); }));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    if (reader >= 0) {
        close(reader);
    }
    for (int number : signalCase.signals) {
        lessonar.signal(number);
    }
    EXPECT_EQ(lessonar.wait(), 0);
    EXPECT_EQ(work.read("SKEMRA.LRN"), signalCase.recordAfter);
    EXPECT_EQ(WorkFolder("SKEMRA.LRN"), signalCase.after);
}

INSTANTIATE_TEST_SUITE_P(Signals, LessonarSignalTest, testing::ValuesIn(SignalCases),
                         [](const testing::TestParamInfo<SignalCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

// The staged Lessonar as a process, told to end by a signal: at the start-up window, at a
// start-up question, twice in a row. Each time it takes its own way out and ends with 0, the
// progress record saved (a damaged one kept first) or left as it was, the user's files whole
// and no work file left in the working folder.
#include <signal.h>

#include <gtest/gtest.h>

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
    StartUpWindow,   // the start-up window is up (the editor runs, so nothing is asked)
    EditorQuestion,  // the box asking whether to start the editor is open
};

struct SignalCase {
    std::string_view name;
    std::vector<int> signals;
    Moment moment = Moment::StartUpWindow;
    std::string_view record;  // SKEMRA.LRN before the start
    std::map<std::string, std::string> usersFiles = {};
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
};

class LessonarSignalTest : public lessonar_testing::LessonarProcessEnvironment,
                           public testing::TestWithParam<SignalCase> {};

TEST_P(LessonarSignalTest, EndsWithZeroAndLosesNothing) {
    const SignalCase& signalCase = GetParam();
    work.write("SKEMRA.LRN", std::string(signalCase.record));
    for (const auto& [name, content] : signalCase.usersFiles) {
        work.write(name, content);
    }
    std::unique_ptr<RunningProgram> editor;
    if (signalCase.moment == Moment::StartUpWindow) {
        editor = std::make_unique<RunningProgram>(std::vector<std::string>{STANDIN_PROGRAM});
        ASSERT_TRUE(
            eventually([&] { return table->findWindow("NvSkemraFrame", std::nullopt) != 0; }));
    }

    RunningProgram lessonar({LESSONAR_PROGRAM, "-i", work.path()});
    if (signalCase.moment == Moment::StartUpWindow && signalCase.usersFiles.empty()) {
        ASSERT_TRUE(eventually([&] {
            return table->findWindow(desktop::tutorialWindowClass, "Learning Skemra") != 0;
        }));
    } else {
        // The copies come just before the question: the program waits in a box then.
        ASSERT_TRUE(eventually([&] { return fs::exists(work / "HIERARCH.DSN"); }));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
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

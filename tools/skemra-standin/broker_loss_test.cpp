// The broker of the shared desktop killed or stopped under the real programs: Lessonar on the
// offscreen platform, the stand-in editor and the broker, each a process of its own. Whatever
// happens to the broker, the programs go on with their windows and nothing of the user's is lost.
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <gtest/gtest.h>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>

#include "desktop.h"
#include "shared_test_support.h"

namespace {

using desktop::testing::brokersOf;
using desktop::testing::eventually;
using desktop::testing::RunningProgram;
using desktop::testing::TempFolder;
using desktop::testing::TestDesktop;
using desktop::testing::theBrokerOf;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Every file of a folder with its bytes.
std::map<std::string, std::string> filesOf(const TempFolder& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        files[entry.path().filename().string()] = folder.read(entry.path().filename().string());
    }
    return files;
}

class BrokerLossTest : public ::testing::Test {
  protected:
    BrokerLossTest() {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        setenv("LESSONAR_DPI", "96", 1);  // no large-font question
        setenv("LESSONAR_WINDOWS_DIR", windowsFolder.path().c_str(), 1);
    }

    // The editor and a first Lessonar run, the tutorial's start-up window shown; the work
    // folder holds the copies that the start made.
    void StartEditorAndLessonar() {
        editor = std::make_unique<RunningProgram>(std::vector<std::string>{STANDIN_PROGRAM},
                                                  std::string(), runtimeFile("editor.err"));
        ASSERT_TRUE(eventually([&] { return (editorFrame = findEditor()) != 0; }));
        lessonar = std::make_unique<RunningProgram>(
            std::vector<std::string>{LESSONAR_PROGRAM, "-i", work.path()}, std::string(),
            runtimeFile("lessonar.err"));
        ASSERT_TRUE(eventually([&] { return (startUp = findStartUp()) != 0; }));
        ASSERT_TRUE(fs::exists(work / "SKEMRA.LRN"));
        workFiles = filesOf(work);
        ASSERT_GT(workFiles.size(), 1u) << "the start copies the exercise files";
    }
    desktop::Handle findEditor() const { return table->findWindow("NvSkemraFrame", std::nullopt); }
    desktop::Handle findStartUp() const {
        return table->findWindow(desktop::tutorialWindowClass, "Learning Skemra");
    }
    std::string runtimeFile(const std::string& name) const { return desktop.runtime() / name; }

    TestDesktop desktop;
    TempFolder windowsFolder;
    TempFolder work;
    TempFolder secondWork;
    std::unique_ptr<desktop::SharedWindowTable> table = desktop.join();
    std::unique_ptr<RunningProgram> editor;
    std::unique_ptr<RunningProgram> lessonar;
    desktop::Handle editorFrame = 0;
    desktop::Handle startUp = 0;
    std::map<std::string, std::string> workFiles;
};

TEST_F(BrokerLossTest, AKilledBrokerIsFollowedByOneThatHoldsEveryProgramsWindows) {
    StartEditorAndLessonar();
    const pid_t first = theBrokerOf(desktop.folder());
    ASSERT_NE(first, 0);
    ASSERT_EQ(kill(first, SIGKILL), 0);

    // All three programs notice at once and race to start the next broker: one wins.
    EXPECT_TRUE(eventually([&] { return findStartUp() == startUp && findEditor() == editorFrame; }))
        << "the windows come back under their handles";
    const pid_t next = theBrokerOf(desktop.folder());
    EXPECT_NE(next, 0);
    EXPECT_NE(next, first);
    EXPECT_TRUE(editor->running()) << "the editor goes on";
    EXPECT_TRUE(lessonar->running());
    EXPECT_TRUE(table->connected());
    EXPECT_EQ(table->programsNamed("LESSONAR").size(), 1u);
    EXPECT_EQ(table->windowProcess(startUp), table->programsNamed("LESSONAR").front());

    // A second Lessonar finds the first, fronts it and ends: it copies and deletes nothing.
    table->showWindow(startUp, desktop::ShowCommand::Minimize);
    RunningProgram second({LESSONAR_PROGRAM, "-i", secondWork.path()});
    EXPECT_EQ(second.wait(), 0);
    EXPECT_FALSE(table->isIconic(startUp)) << "the first copy was restored";
    EXPECT_EQ(table->getForegroundWindow(), startUp);
    EXPECT_TRUE(filesOf(secondWork).empty());
    EXPECT_EQ(filesOf(work), workFiles);

    // Keys still reach the editor through the new broker.
    table->setForegroundWindow(editorFrame);
    ASSERT_TRUE(desktop::sendKeys(*table, "%(O)P", desktop::KeyWait::Wait));
    EXPECT_NE(table->findWindow(std::nullopt, "Preferences"), 0u);
}

TEST_F(BrokerLossTest, ABrokerKilledAgainAndAgainLeavesOneBrokerAndAllWindows) {
    StartEditorAndLessonar();
    for (int round = 0; round < 3; ++round) {
        const pid_t broker = theBrokerOf(desktop.folder());
        ASSERT_NE(broker, 0) << "round " << round;
        ASSERT_EQ(kill(broker, SIGKILL), 0);
        ASSERT_TRUE(eventually([&] {
            return findStartUp() == startUp && findEditor() == editorFrame &&
                   brokersOf(desktop.folder()).size() == 1;
        })) << "round "
            << round;
    }
    EXPECT_TRUE(editor->running());
    EXPECT_TRUE(lessonar->running());
    EXPECT_EQ(filesOf(work), workFiles);
}

TEST_F(BrokerLossTest, AStoppedBrokerFailsRequestsWithAMessageAndTheTableOutlivesIt) {
    StartEditorAndLessonar();
    const pid_t broker = theBrokerOf(desktop.folder());
    ASSERT_NE(broker, 0);
    ASSERT_EQ(kill(broker, SIGSTOP), 0);

    // A request to the stopped broker returns, empty, within a few seconds; the next ones at
    // once.
    Clock::time_point asked = Clock::now();
    EXPECT_EQ(findEditor(), 0u);
    EXPECT_LT(Clock::now() - asked, std::chrono::seconds(10));
    asked = Clock::now();
    EXPECT_EQ(findStartUp(), 0u);
    EXPECT_LT(Clock::now() - asked, std::chrono::seconds(1));

    // A Lessonar started meanwhile does not wait for ever either: it says why and runs alone.
    RunningProgram late({LESSONAR_PROGRAM, "-i", secondWork.path()}, std::string(),
                        runtimeFile("late.err"));
    EXPECT_TRUE(eventually([&] { return fs::exists(secondWork / "SKEMRA.LRN"); }));
    EXPECT_TRUE(eventually([&] {
        std::ifstream in(runtimeFile("late.err"));
        std::string text(std::istreambuf_iterator<char>(in), {});
        return text.find("does not answer") != std::string::npos;
    }));
    late.killNow();

    ASSERT_EQ(kill(broker, SIGCONT), 0);
    EXPECT_TRUE(eventually([&] { return findStartUp() == startUp && findEditor() == editorFrame; }))
        << "the table answers again, with every window";
    EXPECT_EQ(theBrokerOf(desktop.folder()), broker);
    EXPECT_TRUE(editor->running());
    EXPECT_TRUE(lessonar->running());
    EXPECT_EQ(filesOf(work), workFiles);
}

TEST_F(BrokerLossTest, AStoppedBrokerDoesNotHoldLessonarFromItsOrderlyEnd) {
    StartEditorAndLessonar();
    const pid_t broker = theBrokerOf(desktop.folder());
    ASSERT_NE(broker, 0);
    ASSERT_EQ(kill(broker, SIGSTOP), 0);
    lessonar->signal(SIGTERM);
    EXPECT_EQ(lessonar->wait(), 0) << "ended within five seconds";
    EXPECT_EQ(filesOf(work),
              (std::map<std::string, std::string>{{"SKEMRA.LRN", workFiles.at("SKEMRA.LRN")}}))
        << "the work files are removed, the record kept";
    ASSERT_EQ(kill(broker, SIGCONT), 0);
    EXPECT_TRUE(eventually([&] { return findStartUp() == 0; })) << "its windows went with it";
    EXPECT_EQ(findEditor(), editorFrame);
}

TEST_F(BrokerLossTest, TheEditorThatCannotJoinAgainEndsWithAWord) {
    editor = std::make_unique<RunningProgram>(std::vector<std::string>{STANDIN_PROGRAM},
                                              std::string(), runtimeFile("editor.err"));
    ASSERT_TRUE(eventually([&] { return findEditor() != 0; }));
    // A folder that others may enter now: no broker may be started there again.
    fs::permissions(desktop.folder(), fs::perms(0755));
    const pid_t broker = theBrokerOf(desktop.folder());
    ASSERT_NE(broker, 0);
    ASSERT_EQ(kill(broker, SIGKILL), 0);
    EXPECT_EQ(editor->wait(), 0);
    std::ifstream in(runtimeFile("editor.err"));
    std::string said(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(said.find("cannot be joined again"), std::string::npos) << said;
    EXPECT_NE(said.find("stand-in editor ends"), std::string::npos) << said;
}

// Connections that never say a word, more than the broker has descriptors for.
TEST_F(BrokerLossTest, ABrokerOutOfDescriptorsWaitsInsteadOfSpinning) {
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    if (limit.rlim_max < 1400) {
        GTEST_SKIP() << "too few descriptors for the flood";
    }
    limit.rlim_cur = limit.rlim_max;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
    const pid_t broker = theBrokerOf(desktop.folder());
    ASSERT_NE(broker, 0);
    // The broker gets the usual limit of 1024 descriptors, whatever this machine gives.
    rlimit usual{.rlim_cur = 1024, .rlim_max = limit.rlim_max};
    ASSERT_EQ(prlimit(broker, RLIMIT_NOFILE, &usual, nullptr), 0);

    const std::string path = desktop.folder() + "/desktop.socket";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    struct Idle {
        std::vector<int> sockets;
        ~Idle() { clear(); }
        void clear() {
            for (int socket : sockets) {
                close(socket);
            }
            sockets.clear();
        }
        std::size_t size() const { return sockets.size(); }
    } idle;
    for (int i = 0; i < 1100; ++i) {
        // Each connection waits its turn in the queue, a little.
        int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        timeval patience{.tv_sec = 0, .tv_usec = 500000};
        setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
        if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            close(socket);
            break;  // the queue is full: the broker takes no more for now
        }
        idle.sockets.push_back(socket);
    }
    ASSERT_GT(idle.size(), 1024u) << "more than the broker can take";

    // The processor time the broker takes over a second of this.
    auto ticks = [&] {
        std::ifstream in("/proc/" + std::to_string(broker) + "/stat");
        std::string stat(std::istreambuf_iterator<char>(in), {});
        std::istringstream fields(stat.substr(stat.rfind(')') + 2));
        std::string field;
        long total = 0;
        for (int i = 0; i < 13 && fields >> field; ++i) {
            if (i >= 11) {
                total += std::stol(field);  // user and system time
            }
        }
        return total;
    };
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const long before = ticks();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const long used = ticks() - before;
    EXPECT_LT(used, sysconf(_SC_CLK_TCK) / 5) << "a broker that spins takes the whole second";

    // Once the idle connections go, programs join and the table answers as before.
    idle.clear();
    auto other = desktop.join();
    EXPECT_TRUE(eventually([&] { return other->getDesktopWindow() != 0; }));
    EXPECT_EQ(theBrokerOf(desktop.folder()), broker);
}

}  // namespace

// Only the user's own programs may join the user's desktop.
#include <sys/socket.h>
#include <sys/un.h>

#include <gtest/gtest.h>
#include <cstring>
#include <filesystem>

#include "desktop.h"
#include "shared_test_support.h"

namespace desktop {
namespace {

using testing::TestDesktop;
namespace fs = std::filesystem;

// The user the tests give files to and run children as; asOtherUser takes it as the group id too.
constexpr uid_t otherUser = 65534;

// Tries one join and folds the outcome into a string: "joined" when a table comes back, otherwise
// the refusal text. A join that wrongly succeeds therefore never matches an expected reason.
std::string joinError(const Settings& settings) {
    std::string error;
    auto table = SharedWindowTable::join(settings, &error);
    return table ? std::string("joined") : error;
}

// One way to spoil a working desktop, and the refusal it must lead to.
struct UnsafeCase {
    const char* name;
    bool needsRoot;  // only root can give a file to another user
    void (*spoil)(const TestDesktop& desktop);
    const char* reason;  // a part of the refusal
};

// Each case breaks a single property of a desktop that worked a moment before, so the refusal can
// be traced to one check.
const UnsafeCase unsafeCases[] = {
    {.name = "FolderOpenToOthers",
     .needsRoot = false,
     .spoil = [](const TestDesktop& d) { fs::permissions(d.folder(), fs::perms(0755)); },
     .reason = "open to other users (mode 755)"},
    {.name = "FolderOfAnotherUser",
     .needsRoot = true,
     .spoil = [](const TestDesktop& d) { ASSERT_EQ(chown(d.folder().c_str(), otherUser, -1), 0); },
     .reason = "belongs to another user"},
    {.name = "FolderIsALink",
     .needsRoot = false,
     .spoil =
         [](const TestDesktop& d) {
             // The link leads to the same folder, still private and owned by this user, so being a
             // link is its one defect.
             fs::rename(d.folder(), d.runtime() / "elsewhere");
             fs::create_directory_symlink(d.runtime() / "elsewhere", d.folder());
         },
     .reason = "is not a folder"},
    {.name = "ParentOthersCanWriteInto",
     .needsRoot = false,
     .spoil = [](const TestDesktop& d) { fs::permissions(d.runtime().path(), fs::perms(0777)); },
     .reason = "lets other users replace"},
    {.name = "SocketOpenToOthers",
     .needsRoot = false,
     .spoil =
         [](const TestDesktop& d) {
             // The folder stays private here; the mode of the socket file alone must be enough for
             // a refusal.
             fs::permissions(d.folder() + "/desktop.socket", fs::perms(0666));
         },
     .reason = "not this user's private socket"},
    {.name = "SocketOfAnotherUser",
     .needsRoot = true,
     .spoil =
         [](const TestDesktop& d) {
             ASSERT_EQ(lchown((d.folder() + "/desktop.socket").c_str(), otherUser, -1), 0);
         },
     .reason = "not this user's private socket"},
};

// Lets the test framework print a case by its name instead of dumping the bytes of the struct.
void PrintTo(const UnsafeCase& unsafe, std::ostream* out) {
    *out << unsafe.name;
}

class UnsafeDesktop : public ::testing::TestWithParam<UnsafeCase> {};

// The order matters: a first join creates the folder and socket properly, then one property is
// spoiled, then a second join must be refused. Spoiling first would leave no folder or socket to
// change.
TEST_P(UnsafeDesktop, IsRefused) {
    const UnsafeCase& unsafe = GetParam();
    if (unsafe.needsRoot && geteuid() != 0) {
        GTEST_SKIP() << "needs root to give files away";
    }
    TestDesktop desktop;
    // Held until the test ends, so the broker keeps a participant while the second join is tried.
    auto first = desktop.join();  // the folder and the socket, as they should be
    unsafe.spoil(desktop);
    // Matching the reason, not just the failure, shows that the intended check refused and not an
    // earlier one.
    EXPECT_NE(joinError(desktop.settings()).find(unsafe.reason), std::string::npos)
        << joinError(desktop.settings());
}

// The framework builds test names from this suffix, so case names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Checks, UnsafeDesktop, ::testing::ValuesIn(unsafeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SharedDesktopModes, FolderAndSocketAreMadePrivate) {
    TestDesktop desktop;
    auto table = desktop.join();
    struct stat folder {};
    struct stat socketInfo {};
    ASSERT_EQ(lstat(desktop.folder().c_str(), &folder), 0);
    ASSERT_EQ(lstat((desktop.folder() + "/desktop.socket").c_str(), &socketInfo), 0);
    // The folder's mode must be exactly 0700, while for the socket it is enough that group and
    // others have no bits.
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    EXPECT_EQ(socketInfo.st_mode & 077, 0u);
    EXPECT_TRUE(S_ISSOCK(socketInfo.st_mode));
}

TEST(SharedDesktopModes, AStickyParentIsSafe) {
    TestDesktop desktop;
    // World-writable like the refused mode 0777, but with the sticky bit, which stops users from
    // renaming entries they do not own.
    fs::permissions(desktop.runtime().path(), fs::perms(01777));
    EXPECT_EQ(joinError(desktop.settings()), "joined");
}

// Runs `body` in a child process as another user; its exit code.
int asOtherUser(const std::function<int()>& body) {
    pid_t child = fork();
    if (child == 0) {
        // The group goes first: once the user id is given up, the process may no longer change its
        // group.
        if (setresgid(otherUser, otherUser, otherUser) != 0 ||
            setresuid(otherUser, otherUser, otherUser) != 0) {
            _exit(90);
        }
        // _exit skips the exit handlers and buffered output that the child copied from the test
        // process.
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    // The child's own code, 90 if it could not change user, or 99 if a signal ended it.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

TEST(SharedDesktopModes, AnotherUsersProgramCannotJoin) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to run as another user";
    }
    TestDesktop desktop;
    auto table = desktop.join();
    ProcessId process = table->attachProcess("LESSONAR", nullptr);
    table->createWindow(process,
                        WindowSpec{.className = "LessonarForm", .title = "Learning Skemra"});
    Settings settings = desktop.settings();
    // The child gives 1 if it joined and 0 if refused. A failed change of user gives 90, so 0 also
    // proves that the attempt ran as the other user.
    EXPECT_EQ(asOtherUser([&] { return SharedWindowTable::join(settings) ? 1 : 0; }), 0);
}

TEST(SharedDesktopModes, TheBrokerHangsUpOnAnotherUserThatReachesItsSocket) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to run as another user";
    }
    TestDesktop desktop;
    auto table = desktop.join();
    // Open the way on purpose, so that only the broker's own check stands.
    std::string socketPath = desktop.folder() + "/desktop.socket";
    // These changes come after the join above, because a join of our own would now be refused too.
    // Search permission on both folders and write permission on the socket are what another user
    // needs to connect.
    fs::permissions(desktop.runtime().path(), fs::perms(0755));
    fs::permissions(desktop.folder(), fs::perms(0711));
    fs::permissions(socketPath, fs::perms(0777));
    int result = asOtherUser([&] {
        int raw = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
        if (connect(raw, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            return 2;
        }
        // A hello of the current version: length 9, id 1, kind 1, version 1.
        const char hello[] = {9, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0, 0};
        // 13 bytes go out: four for the length and the nine it counts. The broker may have hung up
        // already, and without MSG_NOSIGNAL that would kill the child and turn the result into 99.
        send(raw, hello, sizeof hello, MSG_NOSIGNAL);
        char answer = 0;
        // End of stream and a reset connection both count as hanging up; a single byte of answer
        // is a failure.
        return recv(raw, &answer, 1, 0) <= 0 ? 0 : 1;
    });
    EXPECT_EQ(result, 0) << "2: could not connect; 1: the broker answered";
    // Turning the stranger away must not cost the existing participant its connection.
    EXPECT_TRUE(table->connected());
}

}  // namespace
}  // namespace desktop

// A copy of the staged installation runs on its own: the program that starts the desktop
// broker takes the one beside it in the copy, never the one in the build tree.
#include <unistd.h>

#include <gtest/gtest.h>
#include <filesystem>
#include <string>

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

struct CopyCase {
    const char* name;
    bool editorFirst;  // else Lessonar starts the broker (and then asks about the editor)
};

const CopyCase copyCases[] = {
    {.name = "LessonarStartsTheBroker", .editorFirst = false},
    {.name = "TheStandInEditorStartsTheBroker", .editorFirst = true},
};

void PrintTo(const CopyCase& copyCase, std::ostream* out) {
    *out << copyCase.name;
}

class CopiedInstallation : public ::testing::TestWithParam<CopyCase> {
  protected:
    CopiedInstallation() {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        setenv("LESSONAR_DPI", "96", 1);
        setenv("LESSONAR_WINDOWS_DIR", windowsFolder.path().c_str(), 1);
        unsetenv("LESSONAR_DESKTOP_BROKER");
        fs::copy(STAGED_EDITOR_DIR, copy / "SKEMRA", fs::copy_options::recursive);
    }

    TestDesktop desktop;
    TempFolder windowsFolder;
    TempFolder copy;
    TempFolder work;
};

TEST_P(CopiedInstallation, RunsWithTheBrokerOfTheCopy) {
    ASSERT_TRUE(fs::exists(copy / "SKEMRA/TUTORIAL/lessonar-desktop"));
    std::unique_ptr<RunningProgram> editor;
    if (GetParam().editorFirst) {
        editor =
            std::make_unique<RunningProgram>(std::vector<std::string>{copy / "SKEMRA/SKEMRA.EXE"});
        // Its broker runs before Lessonar starts.
        ASSERT_TRUE(eventually([&] { return !brokersOf(desktop.folder()).empty(); }));
    }
    RunningProgram lessonar({copy / "SKEMRA/TUTORIAL/lessonar", "-i", work.path()});
    // Lessonar has read its progress record and copied the exercise files from the copy.
    EXPECT_TRUE(eventually([&] { return fs::exists(work / "HIERARCH.DSN"); }));

    const pid_t broker = theBrokerOf(desktop.folder());
    ASSERT_NE(broker, 0);
    const fs::path program = fs::read_symlink("/proc/" + std::to_string(broker) + "/exe");
    EXPECT_EQ(program.parent_path(),
              fs::path(copy / (GetParam().editorFirst ? "SKEMRA" : "SKEMRA/TUTORIAL")));
    EXPECT_EQ(program.filename(), "lessonar-desktop");

    auto table = desktop.join();
    EXPECT_TRUE(eventually([&] { return table->programsNamed("LESSONAR").size() == 1; }));
    EXPECT_EQ(brokersOf(desktop.folder()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(CopiedInstallation, CopiedInstallation, ::testing::ValuesIn(copyCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

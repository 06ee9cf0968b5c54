/*
 * Checks the rules for the option, the joined command line, the shortened folder and the folder
 * above on plain strings, with no file system or window involved. The option and the shortened
 * form run over tables of cases. The host path conversion is passed in as a function, so the test
 * supplies its own.
 */
#include <gtest/gtest.h>

#include "shell.h"

namespace tutorial {
namespace {

// No value means that the option is absent; an empty string means that it is there without a
// folder, as with "-i".
struct OptionCase {
    std::string_view commandLine;
    std::optional<std::string> folder;
};

class OptionFolderTest : public testing::TestWithParam<OptionCase> {};

TEST_P(OptionFolderTest, ReadsTheFolderAfterTheOption) {
    EXPECT_EQ(OptionFolder(GetParam().commandLine), GetParam().folder);
}

// Only one trailing backslash goes, so "C:\WORK\\" keeps the other. Quotes and a later "-x" belong
// to the folder, because nothing after the option is parsed.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, OptionFolderTest,
    testing::Values(OptionCase{"-i C:\\WORK", "C:\\WORK"}, OptionCase{"/I  d:\\work\\", "d:\\work"},
                    OptionCase{"   -iC:\\WORK   ", "C:\\WORK"}, OptionCase{"-i", ""},
                    OptionCase{"-i   ", ""}, OptionCase{"-iQ:", "Q:"}, OptionCase{"-i D:", "D:"},
                    OptionCase{"-i D:\\", "D:"}, OptionCase{"-i C:\\WORK\\\\", "C:\\WORK\\"},
                    OptionCase{"-i \"C:\\MY WORK\"", "\"C:\\MY WORK\""},
                    OptionCase{"-i C:\\MY WORK -x", "C:\\MY WORK -x"},
                    OptionCase{"-x C:\\WORK", std::nullopt}, OptionCase{"", std::nullopt},
                    OptionCase{"C:\\WORK -i", std::nullopt},
                    OptionCase{"i C:\\WORK", std::nullopt}));

// The converted form ends in a backslash too, so it can only be removed after the conversion. The
// "?" would betray a conversion called for the plain DOS path.
TEST(OptionFolder, TurnsAHostPathIntoItsDosFormBeforeTheBackslashRule) {
    const HostToDosPath toDos = [](std::string_view host) {
        return host == "/home/me/work/" ? std::string("C:\\HOME\\ME\\WORK\\") : std::string("?");
    };
    EXPECT_EQ(OptionFolder("-i /home/me/work/", toDos), "C:\\HOME\\ME\\WORK");
    EXPECT_EQ(OptionFolder("-i C:\\WORK", toDos), "C:\\WORK");
}

TEST(CommandLineFromArguments, JoinsWithOneBlank) {
    const std::string_view none[] = {"x"};
    EXPECT_EQ(CommandLineFromArguments(std::span(none).subspan(1)), "");
    const std::string_view args[] = {"-i", "/home/me/my work"};
    EXPECT_EQ(CommandLineFromArguments(args), "-i /home/me/my work");
}

struct ShortCase {
    std::string_view workDir;
    std::string_view shown;
};

class ShortWorkDirTest : public testing::TestWithParam<ShortCase> {};

TEST_P(ShortWorkDirTest, ShortensLongFolders) {
    EXPECT_EQ(ShortWorkDir(GetParam().workDir), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, ShortWorkDirTest,
    testing::Values(ShortCase{"C:\\PROGRAMS\\SCHEMATICS\\TUTORIAL\\WORK", "C:\\...TUTORIAL\\WORK"},
                    ShortCase{"D:\\TRAINING\\EXERCISES\\TUTORIAL", "D:\\...TUTORIAL"},
                    ShortCase{"C:\\ABCDEFGHIJ\\KLMNOPQRST", "C:\\ABCDEFGHIJ\\KLMNOPQRST"},  // 24
                    ShortCase{"C:\\ABCDEFGHIJ\\KLMNOPQRSTU", "C:\\...KLMNOPQRSTU"},         // 25
                    ShortCase{"C:\\ABCDEFGHIJKLMNOPQRSTUVWXYZ", "C:\\...IJKLMNOPQRSTUVWXYZ"},
                    ShortCase{"", ""}, ShortCase{"D:", "D:"}));

TEST(ParentFolder, IsTheFolderAboveWhateverItsName) {
    EXPECT_EQ(ParentFolder("C:\\APPS\\SKEMRA\\TUTORIAL"), "C:\\APPS\\SKEMRA");
    EXPECT_EQ(ParentFolder("C:\\APPS\\SKEMRA\\LESSONS\\"), "C:\\APPS\\SKEMRA");
    EXPECT_EQ(ParentFolder("C:\\TUTOR"), "C:");
}

}  // namespace
}  // namespace tutorial

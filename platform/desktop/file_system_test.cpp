/*
 * Holds the host file system and TestFileSystem to the same behaviour, then checks what is
 * particular to each. The parameterised tests run once per file system through a shared fixture,
 * so code tested against TestFileSystem can expect the same answers from the host. The later tests
 * cover read-only files, missing drives, failing writes and counted holds, then permission bits,
 * path translation and a file size limit on real files, and at the end the per-user Windows
 * folder. Tests on real files work inside a TempFolder that is mapped to a drive.
 */
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "desktop.h"
#include "test_support.h"

namespace desktop {
namespace {

using testing::TempFolder;

// Behaviour that both file systems share, each with drive C as an empty folder.
class EveryFileSystem : public ::testing::TestWithParam<bool> {
  protected:
    // The parameter picks the file system: true gives the host's, with the temporary folder as
    // drive C, and false gives TestFileSystem.
    EveryFileSystem() {
        if (GetParam()) {
            files_ = std::make_unique<HostFileSystem>(
                DriveTable(std::map<char, std::string>{{'C', temp_.path()}}));
        } else {
            files_ = std::make_unique<TestFileSystem>();
        }
        // The host file system takes its first folder from the process, so both are moved to the
        // root of C to start alike.
        files().changeFolder("C:\\");
    }
    FileSystem& files() { return *files_; }
    // Makes the parent folder first, because writeFile does not create missing folders. The ASSERT
    // leaves only this helper on failure; the calling test goes on.
    void write(std::string_view path, std::string_view content) {
        files().createFolder(dosParent(files().absolutePath(path)));
        ASSERT_EQ(files().writeFile(path, content), FileError::None) << path;
    }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value; after a
    // failure the test goes on with whatever content holds.
    std::string read(std::string_view path) {
        std::string content;
        EXPECT_EQ(files().readFile(path, content), FileError::None) << path;
        return content;
    }

  private:
    // Declared before files_ so that it is destroyed after it: the folder outlives the file system
    // that works in it.
    TempFolder temp_;
    std::unique_ptr<FileSystem> files_;
};

// Bool() supplies false and true, and the lambda turns them into the readable suffixes Test and
// Host.
INSTANTIATE_TEST_SUITE_P(HostAndTest, EveryFileSystem, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Host" : "Test"; });

TEST_P(EveryFileSystem, NamesMatchWithoutRegardToCase) {
    write("C:\\Skemra\\Tutorial\\Source1.kl$", "library");
    auto info = files().lookUp("c:\\SKEMRA\\TUTORIAL\\SOURCE1.KL$");
    // ASSERT, because the lines below dereference the result.
    ASSERT_TRUE(info);
    // The name comes back as it was stored, not as it was asked for.
    EXPECT_EQ(info->name, "Source1.kl$");
    EXPECT_FALSE(info->folder);
    EXPECT_EQ(info->length, 7u);
    EXPECT_EQ(read("C:\\SKEMRA\\TUTORIAL\\source1.KL$"), "library");
    EXPECT_TRUE(files().lookUp("C:\\skemra")->folder);
    EXPECT_FALSE(files().exists("C:\\SKEMRA\\TUTORIAL\\SOURCE2.KL$"));
}

TEST_P(EveryFileSystem, CopyReplacesTheTargetWhole) {
    write("C:\\SRC\\SOURCE5.DS$", "shipped");
    // The old content is longer than the new, so a copy that wrote over it without cutting the
    // file would leave a tail behind "shipped".
    write("C:\\WORK\\DCLOCK.DSN", "changed by an exercise, and longer");
    EXPECT_EQ(files().copyFile("C:\\SRC\\SOURCE5.DS$", "C:\\WORK\\dclock.dsn"), FileError::None);
    EXPECT_EQ(read("C:\\WORK\\DCLOCK.DSN"), "shipped");
    // A missing source file is NotFound, while a missing target folder is PathNotFound; neither
    // may leave an X.DSN behind.
    EXPECT_EQ(files().copyFile("C:\\SRC\\MISSING.DS$", "C:\\WORK\\X.DSN"), FileError::NotFound);
    EXPECT_EQ(files().copyFile("C:\\SRC\\SOURCE5.DS$", "C:\\NOWHERE\\X.DSN"),
              FileError::PathNotFound);
    EXPECT_FALSE(files().exists("C:\\WORK\\X.DSN"));
}

TEST_P(EveryFileSystem, ListGivesMatchingFilesOnly) {
    write("C:\\WORK\\MYBOARD.KPJ", "");
    write("C:\\WORK\\other.kpj", "");
    write("C:\\WORK\\BENCH.DSN", "");
    write("C:\\WORK\\BENCH", "");
    write("C:\\WORK\\BENCHXL.DBC", "");
    // A folder whose name fits the pattern shows that list filters by kind as well as by name.
    files().createFolder("C:\\WORK\\FOLDER.KPJ");
    EXPECT_EQ(files().list("C:\\WORK\\*.KPJ"),
              (std::vector<std::string>{"MYBOARD.KPJ", "other.kpj"}));
    // The pattern also takes the name without an extension, and BENCH sorts before BENCH.DSN
    // because it is a prefix of it.
    EXPECT_EQ(files().list("C:\\work\\bench.*"), (std::vector<std::string>{"BENCH", "BENCH.DSN"}));
    EXPECT_EQ(files().list("C:\\WORK\\LESSONAR.HLP"), std::vector<std::string>{});
    // list has no way to return an error, so a missing folder looks the same as one without
    // matches.
    EXPECT_EQ(files().list("C:\\NOWHERE\\*.*"), std::vector<std::string>{});
}

TEST_P(EveryFileSystem, DeleteRemovesFilesNeverFolders) {
    write("C:\\WORK\\PRACTICE.DSN", "x");
    files().createFolder("C:\\WORK\\NEW");
    EXPECT_EQ(files().deleteFile("C:\\work\\practice.dsn"), FileError::None);
    EXPECT_FALSE(files().exists("C:\\WORK\\PRACTICE.DSN"));
    EXPECT_EQ(files().deleteFile("C:\\WORK\\PRACTICE.DSN"), FileError::NotFound);
    // Even an empty folder is refused, and with AccessDenied rather than NotFound, since the name
    // does exist.
    EXPECT_EQ(files().deleteFile("C:\\WORK\\NEW"), FileError::AccessDenied);
    EXPECT_TRUE(files().exists("C:\\WORK\\NEW"));
}

TEST_P(EveryFileSystem, ExclusiveCreationNeverTakesAnExistingName) {
    files().createFolder("C:\\WORK");
    EXPECT_EQ(files().createExclusive("C:\\WORK\\TEST.TMP"), FileError::None);
    // On a host with case-sensitive names test.tmp would be a second file, so the open call alone
    // cannot detect the clash; the name has to be matched without regard to case first.
    EXPECT_EQ(files().createExclusive("C:\\WORK\\test.tmp"), FileError::AlreadyExists);
    EXPECT_EQ(files().createExclusive("C:\\NOWHERE\\TEST.TMP"), FileError::PathNotFound);
}

TEST_P(EveryFileSystem, RenameReplacesTheTarget) {
    write("C:\\WORK\\SKEMRA.NEW", "new");
    write("C:\\WORK\\SKEMRA.LRN", "old");
    EXPECT_EQ(files().renameFile("C:\\WORK\\SKEMRA.NEW", "C:\\WORK\\SKEMRA.LRN"), FileError::None);
    EXPECT_EQ(read("C:\\WORK\\SKEMRA.LRN"), "new");
    // Together with the read above this tells a rename from a copy: the content has moved and the
    // old name is gone.
    EXPECT_FALSE(files().exists("C:\\WORK\\SKEMRA.NEW"));
}

// Failures that root meets too: a folder where a file should be, a path through a file.
TEST_P(EveryFileSystem, FolderWhereAFileShouldBeAndPathThroughAFile) {
    files().createFolder("C:\\WORK\\SKEMRA.LRN");
    write("C:\\PLAIN.TXT", "file");
    EXPECT_EQ(files().writeFile("C:\\WORK\\SKEMRA.LRN", "x"), FileError::AccessDenied);
    std::string content;
    EXPECT_EQ(files().readFile("C:\\WORK\\SKEMRA.LRN", content), FileError::AccessDenied);
    // A plain file in the middle of a path counts as a missing folder, so the answer is
    // PathNotFound and not AccessDenied.
    EXPECT_EQ(files().writeFile("C:\\PLAIN.TXT\\SKEMRA.LRN", "x"), FileError::PathNotFound);
    EXPECT_EQ(files().createExclusive("C:\\PLAIN.TXT\\TEST.TMP"), FileError::PathNotFound);
    EXPECT_FALSE(files().exists("C:\\PLAIN.TXT\\SKEMRA.LRN"));
    // createFolder gives None for an existing folder, but a file of that name is a failure.
    EXPECT_EQ(files().createFolder("C:\\PLAIN.TXT"), FileError::AccessDenied);
}

TEST_P(EveryFileSystem, HeldFileReadsButCannotBeReplacedOrDeleted) {
    write("C:\\WORK\\DCLOCK.DSN", "open in the editor");
    write("C:\\SRC\\SOURCE5.DS$", "shipped");
    ASSERT_EQ(files().hold("C:\\WORK\\DCLOCK.DSN"), FileError::None);
    EXPECT_EQ(files().copyFile("C:\\SRC\\SOURCE5.DS$", "C:\\WORK\\DCLOCK.DSN"),
              FileError::SharingViolation);
    // The hold was taken under the upper-case name and must also stop a call that spells it in
    // lower case.
    EXPECT_EQ(files().deleteFile("C:\\WORK\\dclock.dsn"), FileError::SharingViolation);
    EXPECT_EQ(files().renameFile("C:\\WORK\\DCLOCK.DSN", "C:\\WORK\\X"),
              FileError::SharingViolation);
    // Reading stays possible during the hold, and the content shows that none of the three refused
    // calls changed the file.
    EXPECT_EQ(read("C:\\WORK\\DCLOCK.DSN"), "open in the editor");
    files().release("C:\\WORK\\DCLOCK.DSN");
    EXPECT_EQ(files().copyFile("C:\\SRC\\SOURCE5.DS$", "C:\\WORK\\DCLOCK.DSN"), FileError::None);
    // Only an existing file can be held.
    EXPECT_EQ(files().hold("C:\\WORK\\MISSING.DSN"), FileError::NotFound);
}

TEST_P(EveryFileSystem, CurrentFolderPerDrive) {
    files().createFolder("C:\\SKEMRA\\TUTORIAL");
    write("C:\\SKEMRA\\SKEMRA.EXE", "");
    // The trailing backslash is dropped, but the lower case of the call is kept, although the
    // folder was created in upper case.
    EXPECT_EQ(files().changeFolder("c:\\skemra\\tutorial\\"), FileError::None);
    EXPECT_EQ(files().currentFolder(), "C:\\skemra\\tutorial");
    EXPECT_EQ(files().currentDrive(), 'C');
    // ".." removes "tutorial" from the current folder, and the rest keeps its case: C:\skemra plus
    // SKEMRA.EXE.
    EXPECT_EQ(files().absolutePath("..\\SKEMRA.EXE"), "C:\\skemra\\SKEMRA.EXE");
    EXPECT_TRUE(files().exists("..\\SKEMRA.EXE"));
    EXPECT_EQ(files().changeFolder("C:\\NOWHERE"), FileError::PathNotFound);
    EXPECT_EQ(files().changeDrive('Q'), FileError::DriveNotReady);
    // The refused change to Q must leave the current drive as it was.
    EXPECT_EQ(files().currentDrive(), 'C');
}

TEST(TestFileSystem, ReadOnlyFilesAndFolders) {
    TestFileSystem files;
    files.addFile("C:\\SRC\\SOURCE1.KL$", "library");
    files.addFile("C:\\WORK\\LEARN_1.KLB", "old");
    files.setReadOnly("C:\\WORK\\LEARN_1.KLB", true);
    EXPECT_TRUE(files.lookUp("C:\\WORK\\LEARN_1.KLB")->readOnly);
    // The target's flag decides here: the source can be read, but a read-only file may not be
    // replaced.
    EXPECT_EQ(files.copyFile("C:\\SRC\\SOURCE1.KL$", "C:\\WORK\\LEARN_1.KLB"),
              FileError::AccessDenied);
    EXPECT_EQ(files.deleteFile("C:\\WORK\\LEARN_1.KLB"), FileError::AccessDenied);
    EXPECT_EQ(files.content("C:\\WORK\\LEARN_1.KLB"), "old");

    // Adding a folder on D also brings the drive into being; nothing else in this test sets it up.
    files.addFolder("D:\\CDROM");
    files.setReadOnly("D:\\CDROM", true);
    EXPECT_TRUE(files.lookUp("D:\\CDROM\\")->readOnly);
    // A read-only folder refuses new files by either route, createExclusive or writeFile.
    EXPECT_EQ(files.createExclusive("D:\\CDROM\\TEST.TMP"), FileError::AccessDenied);
    EXPECT_EQ(files.writeFile("D:\\CDROM\\SKEMRA.LRN", "x"), FileError::AccessDenied);
    EXPECT_FALSE(files.exists("D:\\CDROM\\TEST.TMP"));
}

TEST(TestFileSystem, MissingDrives) {
    TestFileSystem files;
    // As with folders, adding a file on D makes the drive exist, which the next check confirms
    // with a lower-case letter.
    files.addFile("D:\\WORK\\SKEMRA.LRN", "1,2");
    EXPECT_TRUE(files.hasDrive('d'));
    files.removeDrive('D');
    EXPECT_FALSE(files.exists("D:\\WORK\\SKEMRA.LRN"));
    EXPECT_FALSE(files.lookUp("D:\\"));
    // A missing drive is reported ahead of a missing folder or file, here and in the calls below
    // that return an error.
    EXPECT_EQ(files.createExclusive("D:\\TEST.TMP"), FileError::DriveNotReady);
    std::string content;
    EXPECT_EQ(files.readFile("Q:\\X", content), FileError::DriveNotReady);
    EXPECT_EQ(files.changeDrive('D'), FileError::DriveNotReady);
    // Without an error to return, list gives an empty result for a missing drive too.
    EXPECT_EQ(files.list("Q:\\*.*"), std::vector<std::string>{});
}

TEST(TestFileSystem, FailingWritesLeaveTheTargetAsItWas) {
    TestFileSystem files;
    files.addFile("C:\\WORK\\SKEMRA.LRN", "1,0,0");
    files.addFile("C:\\SRC\\SOURCE3.DS$", "design");
    // The failure is set on the folder and applies to the files below it, both the existing
    // SKEMRA.LRN and the new PRACTICE.DSN.
    files.setFailingWrites("C:\\WORK", true);
    EXPECT_EQ(files.writeFile("C:\\WORK\\SKEMRA.LRN", "3,3,3"), FileError::WriteFault);
    EXPECT_EQ(files.copyFile("C:\\SRC\\SOURCE3.DS$", "C:\\WORK\\PRACTICE.DSN"),
              FileError::WriteFault);
    // After the failures the old content is whole and the new name does not exist, the two halves
    // of the promise that writeFile and copyFile make.
    EXPECT_EQ(files.content("C:\\WORK\\SKEMRA.LRN"), "1,0,0");
    EXPECT_FALSE(files.exists("C:\\WORK\\PRACTICE.DSN"));
    EXPECT_EQ(files.writeFile("C:\\WORKS.TXT", "x"), FileError::None);  // a sibling is not below
    files.setFailingWrites("C:\\WORK", false);
    EXPECT_EQ(files.writeFile("C:\\WORK\\SKEMRA.LRN", "3,3,3"), FileError::None);
}

TEST(TestFileSystem, HoldsAreCounted) {
    TestFileSystem files;
    files.addFile("C:\\WORK\\HIERARCH.DSN");
    files.hold("C:\\WORK\\HIERARCH.DSN");
    // The second hold spells the name differently but counts for the same file, so it takes two
    // releases to free it.
    files.hold("c:\\work\\hierarch.dsn");
    files.release("C:\\WORK\\HIERARCH.DSN");
    EXPECT_TRUE(files.isHeld("C:\\WORK\\HIERARCH.DSN"));
    files.release("C:\\WORK\\HIERARCH.DSN");
    EXPECT_FALSE(files.isHeld("C:\\WORK\\HIERARCH.DSN"));
}

TEST(HostFileSystem, NoWriteBitMeansReadOnlyEvenForRoot) {
    TempFolder temp;
    temp.write("WORK/LEARN_1.KLB", "old");
    temp.write("SRC/SOURCE1.KL$", "new");
    // Mode 0444 leaves read permission for everyone and no write bit at all. Asking the system
    // whether the process may write would answer yes for root, so the bits themselves have to be
    // looked at.
    chmod((temp / "WORK/LEARN_1.KLB").c_str(), 0444);
    HostFileSystem files(DriveTable(std::map<char, std::string>{{'C', temp.path()}}));
    EXPECT_TRUE(files.lookUp("C:\\work\\learn_1.klb")->readOnly);
    EXPECT_EQ(files.copyFile("C:\\SRC\\SOURCE1.KL$", "C:\\WORK\\LEARN_1.KLB"),
              FileError::AccessDenied);
    EXPECT_EQ(files.deleteFile("C:\\WORK\\LEARN_1.KLB"), FileError::AccessDenied);
    EXPECT_EQ(temp.read("WORK/LEARN_1.KLB"), "old");
}

TEST(HostFileSystem, HostAndDosPathsBothWays) {
    TempFolder temp;
    temp.write("Skemra/Tutorial/LESSONAR.HLP", "Help");
    // Both drives hold the temporary folder, C as the host root and D directly, so dosPath below
    // has to choose D as the longer prefix.
    HostFileSystem files(DriveTable(std::map<char, std::string>{{'C', "/"}, {'D', temp.path()}}));
    EXPECT_EQ(files.hostPath("D:\\SKEMRA\\TUTORIAL\\lessonar.hlp"),
              temp / "Skemra/Tutorial/LESSONAR.HLP");
    // Names that exist take their stored case, here Skemra; from the first missing name on, the
    // path is used as written.
    EXPECT_EQ(files.hostPath("D:\\SKEMRA\\NEW\\X"), temp / "Skemra/NEW/X");
    EXPECT_EQ(files.dosPath(temp / "Skemra/Tutorial"), "D:\\Skemra\\Tutorial");
    EXPECT_FALSE(files.hostPath("Q:\\X"));
    EXPECT_TRUE(files.hasDrive('D'));
    EXPECT_FALSE(files.hasDrive('E'));
}

TEST(HostFileSystem, WriteKeepsThePermissionsOfTheFileItReplaces) {
    TempFolder temp;
    temp.write("SKEMRA.LRN", "old");
    chmod((temp / "SKEMRA.LRN").c_str(), 0640);
    HostFileSystem files(DriveTable(std::map<char, std::string>{{'C', temp.path()}}));
    // The new content arrives in a new file that takes the old one's place, so the old mode has to
    // be carried over or it would be lost.
    ASSERT_EQ(files.writeFile("C:\\SKEMRA.LRN", "new"), FileError::None);
    struct stat info {};
    stat((temp / "SKEMRA.LRN").c_str(), &info);
    // The mask removes the file type bits from st_mode and leaves the nine permission bits.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(temp.read("SKEMRA.LRN"), "new");
}

// A file size limit fails the writes that do not fit, as a full disk does (and root meets it
// too): neither a copy nor a write leaves a part of the file behind, and a target that was there
// keeps its content.
TEST(HostFileSystem, WhatDoesNotFitLeavesNoPartialFile) {
    TempFolder temp;
    temp.write("SOURCE5.DS$", std::string(64 * 1024, 'd'));
    temp.write("DCLOCK.DSN", "the copy before");
    HostFileSystem files(DriveTable(std::map<char, std::string>{{'C', temp.path()}}));
    struct sigaction ignore {};
    // A write beyond the limit raises SIGXFSZ, which ends the process by default; when it is
    // ignored, the write fails with an error that the code can report.
    ignore.sa_handler = SIG_IGN;
    struct sigaction before {};
    sigaction(SIGXFSZ, &ignore, &before);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is lowered. Keeping the hard limit lets the process raise the soft one
    // again without privileges.
    const rlimit small{.rlim_cur = 4096, .rlim_max = limit.rlim_max};
    // With 4096 bytes allowed, neither the copy of 65536 bytes nor the write of 8192 fits.
    setrlimit(RLIMIT_FSIZE, &small);
    // The results are kept and checked after the limit is restored, because the test's own output
    // may go to a file that the limit would also cut.
    const FileError newCopy = files.copyFile("C:\\SOURCE5.DS$", "C:\\BENCH.DSN");
    const FileError overCopy = files.copyFile("C:\\SOURCE5.DS$", "C:\\DCLOCK.DSN");
    const FileError write = files.writeFile("C:\\SKEMRA.LRN", std::string(8192, '0'));
    // The limit goes back before the signal handler, so the default action is not in force while
    // the small limit still is.
    setrlimit(RLIMIT_FSIZE, &limit);
    sigaction(SIGXFSZ, &before, nullptr);
    EXPECT_EQ(newCopy, FileError::WriteFault);
    EXPECT_EQ(overCopy, FileError::WriteFault);
    EXPECT_EQ(write, FileError::WriteFault);
    EXPECT_EQ(files.list("C:\\*"), (std::vector<std::string>{"DCLOCK.DSN", "SOURCE5.DS$"}));
    EXPECT_EQ(temp.read("DCLOCK.DSN"), "the copy before");
    // Counts the entries on the host itself, so a leftover would show even if list did not return
    // it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), 2)
        << "no new file was left beside the targets";
}

TEST(WindowsDirectory, FromTheSettingCreatedOnFirstUse) {
    TempFolder temp;
    HostFileSystem files(DriveTable(std::map<char, std::string>{{'C', temp.path()}}));
    // The setting holds a host path, while the result is its DOS form on drive C. Neither "my" nor
    // "win" exists yet, so both levels have to be made.
    Settings settings(
        std::map<std::string, std::string>{{"LESSONAR_WINDOWS_DIR", temp / "my/win"}});
    EXPECT_EQ(getWindowsDirectory(settings, files), "C:\\my\\win");
    EXPECT_TRUE(files.lookUp("C:\\MY\\WIN")->folder);
}

TEST(WindowsDirectory, PerUserDefault) {
    TempFolder temp;
    HostFileSystem files(DriveTable(std::map<char, std::string>{{'C', temp.path()}}));
    Settings home(std::map<std::string, std::string>{{"HOME", temp / "me"}});
    EXPECT_EQ(getWindowsDirectory(home, files), "C:\\me\\.local\\share\\lessonar\\WINDOWS");
    // With both variables set, XDG_DATA_HOME wins over HOME.
    Settings data(std::map<std::string, std::string>{{"HOME", temp / "me"},
                                                     {"XDG_DATA_HOME", temp / "data"}});
    EXPECT_EQ(getWindowsDirectory(data, files), "C:\\data\\lessonar\\WINDOWS");
}

TEST(WindowsDirectory, EmptyWhenItCannotBeMade) {
    TestFileSystem files;
    // A file takes the name of the wanted folder, so createFolder fails and the result is empty.
    files.addFile("C:\\WINDOWS", "a file in the way");
    Settings settings(std::map<std::string, std::string>{{"LESSONAR_WINDOWS_DIR", "/WINDOWS"}});
    EXPECT_EQ(getWindowsDirectory(settings, files), "");
    EXPECT_EQ(getWindowsDirectory(Settings(), files), "");
    TestFileSystem fresh;
    // The same setting works on a file system without that file, so the file was the cause of the
    // failure above.
    EXPECT_EQ(getWindowsDirectory(settings, fresh), "C:\\WINDOWS");
    EXPECT_TRUE(fresh.lookUp("C:\\WINDOWS")->folder);
}

}  // namespace
}  // namespace desktop

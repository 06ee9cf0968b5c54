/*
 * Checks what CopyExerciseFiles, DeleteWorkFiles and CleanUpWorkFolder do to the working folder,
 * against the files object and dialogs that ShellTest provides. A test prepares the folder, makes
 * the calls inside Run and then compares names and contents. Order matters in the set-up: a file
 * present before the first copy counts as the user's, while a matching file that appears later
 * counts as the tutorial's and may be deleted. The record named by UsersFilesRecordName carries
 * that distinction from one call to the next.
 */
#include <gtest/gtest.h>

#include "shell_test_support.h"

namespace tutorial {
namespace {

using testing_support::ShellTest;
using testing_support::TutorialDir;

class ExerciseFilesTest : public ShellTest {
  protected:
    std::string Work(std::string_view name) { return "C:\\WORK\\" + std::string(name); }
    std::string Source(std::string_view name) {
        return std::string(TutorialDir) + "\\" + std::string(name);
    }
    // The working folder's files, without the record of the user's files.
    std::vector<std::string> WorkFolder() {
        std::vector<std::string> names = files.list("C:\\WORK\\*");
        std::erase(names, std::string(UsersFilesRecordName));
        return names;
    }
    bool RecordKept() { return Exists(Work(UsersFilesRecordName)); }
};

TEST_F(ExerciseFilesTest, CopiesEverySourceUnderItsWorkingName) {
    Tutorial& t = MakeStartedTutorial();
    Run([&] { CopyExerciseFiles(t); });
    // The changed content makes the second copy visible: the loop below passes only if the copy
    // put the shipped text back over it.
    files.writeFile(Work("PRACTICE.DSN"), "changed by an exercise");
    Run([&] { CopyExerciseFiles(t); });
    for (const ExerciseFile& file : ExerciseFileTable) {
        EXPECT_EQ(files.content(Work(file.working)), "shipped " + std::string(file.working));
        EXPECT_TRUE(Exists(Source(file.source))) << "sources stay";
    }
}

TEST_F(ExerciseFilesTest, AMissingSourceIsSkippedInSilence) {
    // This source becomes DCLOCK.DSN, so one of the sixteen copies is absent and 15 remain.
    files.deleteFile(Source("SOURCE5.DS$"));
    Tutorial& t = MakeStartedTutorial();
    Run([&] { CopyExerciseFiles(t); });
    EXPECT_FALSE(Exists(Work("DCLOCK.DSN")));
    EXPECT_EQ(WorkFolder().size(), 15u);
    EXPECT_TRUE(dialogs().shown().empty());
}

TEST_F(ExerciseFilesTest, AFileTheEditorHoldsKeepsItsContent) {
    Tutorial& t = MakeStartedTutorial();
    Run([&] { CopyExerciseFiles(t); });
    files.writeFile(Work("DCLOCK.DSN"), "being edited");
    // A held file is passed over, and the files checked below show that the copying still goes on
    // with the others.
    files.hold(Work("DCLOCK.DSN"));
    Run([&] { CopyExerciseFiles(t); });
    EXPECT_EQ(files.content(Work("DCLOCK.DSN")), "being edited");
    EXPECT_EQ(files.content(Work("DCLOCK.UPD")), "shipped DCLOCK.UPD");
    EXPECT_EQ(files.content(Work("BENCH.XLS")), "shipped BENCH.XLS");
}

TEST_F(ExerciseFilesTest, CleaningRemovesWhatTheExercisesLeftAndSparesTheUsersFiles) {
    Tutorial& t = MakeStartedTutorial();
    // The user's own files, there before the tutorial first copied into the folder.
    for (std::string_view own : {"MYBOARD.KPJ", "BENCH.TXT", "NEW", "LAYOUT.LOG", "DESIGN1.DSN",
                                 "NOTES.TXT", "BENCH.DSN"}) {
        // These must exist before CopyExerciseFiles runs, since that call records what is the
        // user's. Added later, BENCH.TXT could not be told from something an exercise left.
        files.addFile(Work(own), "mine");
    }
    files.addFile(Work("SKEMRA.LRN"), "3,1\r\n");
    files.addFolder(Work("BENCH.OLD"));
    dialogs().expect({.textContains = "BENCH.DSN", .style = 64});  // it takes a copy's place
    Run([&] { CopyExerciseFiles(t); });
    EXPECT_EQ(files.content(Work("BENCH.DSN")), "mine");
    // What the exercises make the editor write.
    for (std::string_view made : {"TUTOR.KPJ", "BENCH", "BENCH.BAK", "DCLOCK.XRF", "VKT386.DBK",
                                  "DESIGN1.D~N", "LIBRARY1.KBK"}) {
        // Added after the copy and so not in the record. DESIGN1.D~N goes while DESIGN1.DSN, which
        // was there before, stays.
        files.addFile(Work(made), "made");
    }
    Run([&] { CleanUpWorkFolder(t); });
    // The seven files of the user plus the progress record, in the order in which the list returns
    // them.
    EXPECT_EQ(WorkFolder(),
              (std::vector<std::string>{"BENCH.DSN", "BENCH.TXT", "DESIGN1.DSN", "LAYOUT.LOG",
                                        "MYBOARD.KPJ", "NEW", "NOTES.TXT", "SKEMRA.LRN"}));
    EXPECT_FALSE(RecordKept());
    EXPECT_TRUE(files.lookUp(Work("BENCH.OLD")).has_value()) << "folders are never deleted";
    EXPECT_EQ(files.content(Work("MYBOARD.KPJ")), "mine");
}

TEST_F(ExerciseFilesTest, EverySixteenCopiesAreCleanedIncludingTheWorkbook) {
    Tutorial& t = MakeStartedTutorial();
    Run([&] {
        CopyExerciseFiles(t);
        // Deletes the copies but keeps the record, unlike CleanUpWorkFolder below, which removes
        // both.
        DeleteWorkFiles(t);
    });
    EXPECT_TRUE(WorkFolder().empty());
    EXPECT_TRUE(RecordKept()) << "the run goes on: the menus copy again";
    Run([&] { CleanUpWorkFolder(t); });
    EXPECT_FALSE(RecordKept());
}

TEST_F(ExerciseFilesTest, AHeldFileIsSkippedAndTheRestDeleted) {
    Tutorial& t = MakeStartedTutorial();
    Run([&] { CopyExerciseFiles(t); });
    files.hold(Work("HIERARCH.DSN"));
    Run([&] { CleanUpWorkFolder(t); });
    EXPECT_EQ(WorkFolder(), (std::vector<std::string>{"HIERARCH.DSN"}));
    EXPECT_TRUE(RecordKept()) << "the next start must know that the copy is the tutorial's";
}

TEST_F(ExerciseFilesTest, CleaningTwiceIsQuiet) {
    Tutorial& t = MakeStartedTutorial();
    Run([&] {
        CopyExerciseFiles(t);
        CleanUpWorkFolder(t);
        // The second call finds neither copies nor a record and must treat that as nothing to do.
        CleanUpWorkFolder(t);
    });
    EXPECT_TRUE(WorkFolder().empty());
    EXPECT_TRUE(dialogs().shown().empty());
}

TEST_F(ExerciseFilesTest, WithoutAWorkingFolderNoFileIsTouched) {
    Tutorial& t = MakeTutorial();
    // Set by hand because this tutorial has not been started. The sources can then be found, and
    // the lack of a working folder is what holds the copying back.
    t.SrcDir = std::string(TutorialDir);
    files.addFile("C:\\MYBOARD.KPJ", "mine");
    files.addFile("C:\\SKEMRA\\TUTORIAL\\BENCH.DSN", "mine");
    Run([&] {
        CopyExerciseFiles(t);
        DeleteWorkFiles(t);
    });
    EXPECT_TRUE(Exists("C:\\MYBOARD.KPJ"));
    EXPECT_TRUE(Exists("C:\\SKEMRA\\TUTORIAL\\BENCH.DSN"));
    EXPECT_FALSE(Exists("C:\\SKEMRA\\TUTORIAL\\HIERARCH.DSN"));
    EXPECT_FALSE(Exists("C:\\HIERARCH.DSN"));
}

}  // namespace
}  // namespace tutorial

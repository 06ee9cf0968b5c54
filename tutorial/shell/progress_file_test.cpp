/*
 * Checks how the progress record is read, asked about and written back. The usual path lays a
 * record in C:\WORK, lets ReadProgress fill Progress, SavedProgress and MenuStyle, changes some of
 * those words, calls AskSaveProgress or SaveProgress and compares the exact text of the file. The
 * first value of that text is Progress[1] and the sixteenth is MenuStyle. Answers have to be
 * queued with expect before the call that shows the box.
 */
#include <gtest/gtest.h>

#include "shell_test_support.h"

namespace tutorial {
namespace {

using testing_support::ShellTest;

constexpr std::string_view Record = "C:\\WORK\\SKEMRA.LRN";

class ProgressFileTest : public ShellTest {
  protected:
    // No content means no file at all, while an empty text lays down a file of zero length;
    // ReadProgress meets these as two different cases. The file has to be in place before
    // ReadProgress runs.
    Tutorial& StartWithRecord(std::optional<std::string_view> content) {
        files.addFolder("C:\\WORK");
        if (content) {
            files.addFile(Record, *content);
        }
        Tutorial& t = MakeStartedTutorial();
        Run([&] { ReadProgress(t); });
        return t;
    }

    bool Marker(int lesson, std::string_view kind) {
        // A lesson menu that was not loaded counts as showing no marker.
        if (!app.isLoaded(window::LessonMenu)) {
            return false;
        }
        return app
            .control(window::LessonMenu, "Chk_" + std::to_string(lesson) + "_" + std::string(kind))
            .visible();
    }

    // Goes through the progress question alone, not QuitTutorial, so no quit question needs an
    // answer and the work folder is not cleaned up before the checks.
    void Quit(Tutorial& t) {
        Run([&] { AskSaveProgress(t); });
    }
};

TEST_F(ProgressFileTest, ACompleteRecordShowsItsMarkersAndIsWrittenBackWithoutAQuestion) {
    Tutorial& t = StartWithRecord("3,1,0,0,0,0,0,0,0,0,0,0,0,0,0,-1\r\n");
    EXPECT_EQ(t.Progress[1], 3);
    EXPECT_EQ(t.Progress[2], 1);
    EXPECT_EQ(t.SavedProgress, t.Progress);
    EXPECT_EQ(t.MenuStyle, -1);
    // The word 3 shows both markers of lesson 1, the word 1 only the Lsn marker of lesson 2.
    EXPECT_TRUE(Marker(1, "Lsn"));
    EXPECT_TRUE(Marker(1, "Exr"));
    EXPECT_TRUE(Marker(2, "Lsn"));
    EXPECT_FALSE(Marker(2, "Exr"));
    for (int lesson = 3; lesson <= 15; ++lesson) {
        EXPECT_FALSE(Marker(lesson, "Lsn")) << lesson;
        EXPECT_FALSE(Marker(lesson, "Exr")) << lesson;
    }
    EXPECT_FALSE(app.loadedForm(window::LessonMenu)->visible());
    Quit(t);
    EXPECT_TRUE(dialogs().shown().empty());
    EXPECT_EQ(files.content(Record), "3,1,0,0,0,0,0,0,0,0,0,0,0,0,0,-1\r\n");
}

TEST_F(ProgressFileTest, AShortRecordIsReadAsFarAsItGoesAndAskedAboutAtQuit) {
    Tutorial& t = StartWithRecord("3,1\r\n");
    EXPECT_EQ(t.Progress[1], 3);
    EXPECT_EQ(t.Progress[2], 1);
    EXPECT_EQ(t.MenuStyle, 0);
    // After this partial reading the saved copies are still 0, so 3 and 1 count as changed
    // progress at quit.
    EXPECT_EQ(t.SavedProgress, (std::array<std::int16_t, 16>{}));
    EXPECT_FALSE(app.isLoaded(window::LessonMenu));  // no marker was shown
    dialogs().expect({.answer = forms::answer::yes});
    Quit(t);
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(files.content(Record), "3,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n");
}

TEST_F(ProgressFileTest, AValueBeyondSixteenBitsEndsTheReading) {
    Tutorial& t = StartWithRecord("1,2,3,1,70000,1,1,1,1,1,1,1,1,1,1,-1\r\n");
    // 70000 is above 32767, so reading stops at the fifth value; the ones behind it and the
    // closing -1 are not taken either.
    EXPECT_EQ((std::vector<std::int16_t>(t.Progress.begin() + 1, t.Progress.begin() + 6)),
              (std::vector<std::int16_t>{1, 2, 3, 1, 0}));
    EXPECT_EQ(t.Progress[6], 0);
    EXPECT_EQ(t.MenuStyle, 0);
    EXPECT_EQ(files.content(Record), "1,2,3,1,70000,1,1,1,1,1,1,1,1,1,1,-1\r\n");  // untouched
}

TEST_F(ProgressFileTest, AMissingRecordIsCreatedEmpty) {
    Tutorial& t = StartWithRecord(std::nullopt);
    EXPECT_TRUE(Exists(Record));
    EXPECT_EQ(files.content(Record), "");
    EXPECT_EQ(t.Progress, (std::array<std::int16_t, 16>{}));
}

TEST_F(ProgressFileTest, AFolderInPlaceOfTheRecordIsLeftAlone) {
    // The folder takes the record's name first, and nullopt then keeps StartWithRecord from adding
    // a file there. ReadProgress must not treat the name as a missing record and create one.
    files.addFolder(Record);
    Tutorial& t = StartWithRecord(std::nullopt);
    EXPECT_EQ(t.Progress, (std::array<std::int16_t, 16>{}));
    EXPECT_TRUE(files.lookUp(Record)->folder);
}

TEST_F(ProgressFileTest, WordsFourteenAndFifteenAreCarriedThrough) {
    Tutorial& t = StartWithRecord("0,0,0,0,0,0,0,0,0,0,0,0,0,5,-7,0\r\n");
    t.Progress[4] |= 1;
    dialogs().expect({.answer = forms::answer::yes});
    Quit(t);
    EXPECT_EQ(files.content(Record), "0,0,0,1,0,0,0,0,0,0,0,0,0,5,-7,0\r\n");
}

TEST_F(ProgressFileTest, ChangedProgressIsAskedAboutInTwoParagraphs) {
    Tutorial& t = StartWithRecord("");
    t.Progress[4] = 1;
    dialogs().expect({.answer = forms::answer::yes});
    Quit(t);
    const forms::MessageBoxRequest& box = dialogs().shown().at(0);
    EXPECT_EQ(box.text, Text(67) + "\r\n\r\n" + Text(68));
    EXPECT_EQ(box.style, 36);
    EXPECT_EQ(box.title, "Learning Skemra");
    EXPECT_EQ(t.MsgAnswer, forms::answer::yes);
    EXPECT_EQ(files.content(Record), "0,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0\r\n");
}

TEST_F(ProgressFileTest, NoToTheQuestionWritesNothingNotEvenTheMenuStyle) {
    Tutorial& t = StartWithRecord("");
    t.Progress[4] = 1;
    t.MenuStyle = -1;
    dialogs().expect({.answer = forms::answer::no});
    Quit(t);
    EXPECT_EQ(files.content(Record), "");
}

TEST_F(ProgressFileTest, UnchangedProgressStoresAChangedMenuStyleWithoutAsking) {
    Tutorial& t = StartWithRecord("");
    // Only the menu style differs here, which AskSaveProgress stores without a box. EndWithSession
    // is stricter: there a changed home menu alone is enough to ask.
    t.MenuStyle = -1;
    Quit(t);
    EXPECT_TRUE(dialogs().shown().empty());
    EXPECT_EQ(files.content(Record), "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,-1\r\n");
}

TEST_F(ProgressFileTest, WithoutAWorkingFolderNothingIsAskedOrWritten) {
    Tutorial& t = MakeTutorial();
    t.Progress[4] = 1;
    Run([&] { AskSaveProgress(t); });
    EXPECT_TRUE(dialogs().shown().empty());
    // An empty WorkDir joined to the record's name would point at the root of the drive, so the
    // root is searched as well as the tutorial's own folder.
    EXPECT_TRUE(files.list("C:\\*.LRN").empty());
    EXPECT_TRUE(files.list("C:\\SKEMRA\\TUTORIAL\\*.LRN").empty());
}

TEST_F(ProgressFileTest, AFailedSaveKeepsTheOldRecordWholeAndSaysSoOnce) {
    Tutorial& t = StartWithRecord("1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n");
    // Set only after the record was laid down and read, so that just the save fails.
    files.setFailingWrites("C:\\WORK", true);
    t.Progress[2] = 1;
    dialogs().expect({.answer = forms::answer::yes});
    dialogs().expect({.answer = forms::answer::ok});
    Quit(t);
    ASSERT_EQ(dialogs().shown().size(), 2u);
    const forms::MessageBoxRequest& box = dialogs().shown()[1];
    EXPECT_EQ(box.text, Text(514) + "C:\\WORK\\SKEMRA.LRN" + Text(515));
    EXPECT_EQ(box.style, 48);
    EXPECT_EQ(files.content(Record), "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n");
    EXPECT_FALSE(app.ended());
}

TEST_F(ProgressFileTest, AHeldRecordIsNotReplacedAndNoNewFileIsLeftBehind) {
    Tutorial& t = StartWithRecord("1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n");
    files.hold(Record);
    dialogs().expect({.answer = forms::answer::ok});
    // Starts as true so that the false checked below can only come from SaveProgress.
    bool saved = true;
    Run([&] { saved = SaveProgress(t); });
    EXPECT_FALSE(saved);
    EXPECT_EQ(files.content(Record), "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n");
    EXPECT_EQ(files.list("C:\\WORK\\*.*"), (std::vector<std::string>{"SKEMRA.LRN"}));
}

TEST_F(ProgressFileTest, SavingDoesNotUpdateTheSavedCopies) {
    Tutorial& t = StartWithRecord("");
    t.Progress[3] = 2;
    Run([&] { SaveProgress(t); });
    // The saved copy keeps the value read at the start, so comparing the two arrays still finds 2
    // against 0 after this save.
    EXPECT_EQ(t.SavedProgress[3], 0);
    EXPECT_EQ(files.content(Record), "0,0,2,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n");
}

}  // namespace
}  // namespace tutorial

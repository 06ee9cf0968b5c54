/*
 * Runs the tutorial's main routine against simulated files, windows, dialogs and programs and
 * checks the state in which each way of starting leaves it. A table of start cases drives one
 * parameterised test; separate tests look closer at message texts, another running copy, a DLL in
 * the folder above and a step that throws. Files, windows and dialog answers have to be set up
 * before RunMain, because the start uses them during that call. MakeTutorial returns the state
 * object that the tests read afterwards.
 */
#include <gtest/gtest.h>

#include "shell_test_support.h"

namespace tutorial {
namespace {

using testing_support::ShellTest;
using testing_support::TutorialDir;

constexpr std::string_view Progress = "C:\\SKEMRA\\TUTORIAL\\SKEMRA.LRN";
// Has to stay absent in each row of the table, including those where the tutorial folder is
// read-only.
constexpr std::string_view WindowsProgress = "C:\\WINDOWS\\SKEMRA.LRN";
// One exercise file stands for all the working copies in the table;
// NormalStartPreparesTheWholeState goes through the full ExerciseFileTable.
constexpr std::string_view Copy = "C:\\SKEMRA\\TUTORIAL\\HIERARCH.DSN";

// Both folders have to refuse writing, so that neither can take the progress file. C:\WINDOWS is
// added first so that there is a folder to mark read-only.
void NoWritableFolder(ShellTest& test) {
    test.files.setReadOnly(TutorialDir, true);
    test.files.addFolder("C:\\WINDOWS");
    test.files.setReadOnly("C:\\WINDOWS", true);
}

// The window belongs to a separate process and starts minimised, so a test can tell that the start
// restored it and did not merely find it.
void AnotherCopyShowsLesson5(ShellTest& test) {
    const desktop::ProcessId other = test.windows.attachProcess("LESSONAR", nullptr);
    test.windows.createWindow(other, {.className = std::string(desktop::tutorialWindowClass),
                                      .title = test.Text(106),
                                      .minimised = true});
}

// With the editor already running the start has no reason to ask about it, so rows using this
// queue no answer for that question.
void EditorRunning(ShellTest& test) {
    test.StartEditorByHand();
}
// Makes a start of the editor fail with code 2, which the rows using this expect in ExecResult.
void EditorProgramMissing(ShellTest& test) {
    test.files.deleteFile("C:\\SKEMRA\\SKEMRA.EXE");
}
// Default for arrange, so the test can call the pointer without checking it for null.
void Nothing(ShellTest&) {}

// The expected values default to a start that goes through: window shown, progress file and copies
// made, no program started. A row therefore names only what differs from that.
struct StartCase {
    std::string_view name;
    void (*arrange)(ShellTest&) = Nothing;
    // At 96 no font warning is expected; the rows with 120 expect one as their first question.
    int dpi = 96;
    // Given in the order the questions come. Their number is also the number of boxes expected, so
    // {yes, no} means exactly two.
    std::vector<std::optional<int>> answers = {};  // nullopt: the close box
    bool ended = false;
    bool startUpWindow = true;
    bool progressFile = true;
    bool copies = true;
    // Stays 0 when no start of the editor was tried, is 2 when its program is missing and 42 after
    // the successful start in the last row.
    int execResult = 0;
    // Counts only programs that really started: the rows with execResult 2 keep 0 here.
    int starts = 0;
};

// The rows show the order of the checks: other copy, large fonts, working folder, editor. A start
// that ends at the editor question has already made the progress file but no copies, while one
// ended by the font warning has made neither. GoesOnWithoutAWorkingFolder queues a single answer
// although the editor is not running, so without a folder the editor question is not asked.
const StartCase StartCases[] = {
    {.name = "FrontsTheOtherCopy",
     .arrange = AnotherCopyShowsLesson5,
     .ended = true,
     .startUpWindow = false,
     .progressFile = false,
     .copies = false},
    {.name = "EndsAfterTheLargeFontWarning",
     .dpi = 120,
     .answers = {forms::answer::cancel},
     .ended = true,
     .startUpWindow = false,
     .progressFile = false,
     .copies = false},
    {.name = "EndsWhenTheLargeFontWarningIsClosed",
     .dpi = 120,
     .answers = {std::nullopt},
     .ended = true,
     .startUpWindow = false,
     .progressFile = false,
     .copies = false},
    {.name = "GoesOnAfterTheLargeFontWarning",
     .arrange = EditorRunning,
     .dpi = 120,
     .answers = {forms::answer::ok}},
    {.name = "EndsWithoutAWorkingFolder",
     .arrange = NoWritableFolder,
     .answers = {forms::answer::no},
     .ended = true,
     .startUpWindow = false,
     .progressFile = false,
     .copies = false},
    {.name = "GoesOnWithoutAWorkingFolder",
     .arrange = NoWritableFolder,
     .answers = {forms::answer::yes},
     .progressFile = false,
     .copies = false},
    {.name = "EndsAtTheEditorQuestion",
     .answers = {forms::answer::cancel},
     .ended = true,
     .startUpWindow = false,
     .copies = false},
    {.name = "EndsWhenTheEditorQuestionIsClosed",
     .answers = {std::nullopt},
     .ended = true,
     .startUpWindow = false,
     .copies = false},
    {.name = "EndsAfterAFailedEditorStart",
     .arrange = EditorProgramMissing,
     .answers = {forms::answer::yes, forms::answer::no},
     .ended = true,
     .startUpWindow = false,
     .copies = false,
     .execResult = 2},
    {.name = "GoesOnAfterAFailedEditorStart",
     .arrange = EditorProgramMissing,
     .answers = {forms::answer::yes, forms::answer::yes},
     .execResult = 2},
    {.name = "NormalWithTheEditorRunning", .arrange = EditorRunning},
    {.name = "NormalWithoutTheEditor", .answers = {forms::answer::no}},
    {.name = "NormalStartingTheEditor",
     .answers = {forms::answer::yes},
     .execResult = 42,
     .starts = 1},
};

// Serves both the table test and the plain TEST_F tests below. The plain ones have no parameter,
// so they must not call GetParam.
class StartEndsTest : public ShellTest, public testing::WithParamInterface<StartCase> {};

TEST_P(StartEndsTest, EndsAsTheStartTableSays) {
    const StartCase& c = GetParam();
    c.arrange(*this);
    // Queued before the start, since RunMain does not return to the test between two questions.
    for (const std::optional<int>& answer : c.answers) {
        dialogs().expect({.answer = answer});
    }
    Tutorial& t = MakeTutorial({}, std::string(TutorialDir), c.dpi);
    RunMain();

    EXPECT_EQ(app.ended(), c.ended);
    // Together with the next check this catches a question too many as well as one that never
    // came.
    EXPECT_EQ(dialogs().shown().size(), c.answers.size());
    EXPECT_EQ(dialogs().pending(), 0u);
    const forms::Form* startUp = app.loadedForm(window::StartUp);
    EXPECT_EQ(startUp != nullptr && startUp->visible(), c.startUpWindow);
    EXPECT_EQ(Exists(Progress), c.progressFile);
    EXPECT_FALSE(Exists(WindowsProgress));
    EXPECT_EQ(Exists(Copy), c.copies);
    EXPECT_EQ(t.ExecResult, c.execResult);
    EXPECT_EQ(programs.started().size(), static_cast<std::size_t>(c.starts));
    // Pointer and StartUpOver are compared only for starts that reach the window; the rows that
    // end early make no statement about them.
    if (c.startUpWindow) {
        EXPECT_EQ(app.screenMousePointer(), forms::MousePointer::Default);
        EXPECT_TRUE(t.StartUpOver);
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, StartEndsTest, testing::ValuesIn(StartCases),
                         [](const testing::TestParamInfo<StartCase>& info) {
                             // GoogleTest puts this name into the test's name, so row names must
                             // be unique and hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// The editor is started by hand first, so this start runs through without a single question.
TEST_F(StartEndsTest, NormalStartPreparesTheWholeState) {
    StartEditorByHand();
    Tutorial& t = MakeTutorial();
    RunMain();
    EXPECT_TRUE(dialogs().shown().empty());
    EXPECT_EQ(t.CrLf, "\r\n");
    EXPECT_EQ(t.CrLf2, "\r\n\r\n");
    EXPECT_EQ(t.WorkDir, TutorialDir);
    EXPECT_EQ(t.SrcDir, TutorialDir);
    EXPECT_EQ(t.HasCpd, 0);
    std::string content;
    files.readFile(Progress, content);
    EXPECT_EQ(content, "");  // created empty, not written
    // Each copy must carry the text of its own shipped file: an entry whose working name is X.DSN
    // has to hold "shipped X.DSN". A copy made from the wrong source would fail here.
    for (const ExerciseFile& file : ExerciseFileTable) {
        EXPECT_EQ(files.content(std::string(TutorialDir) + "\\" + std::string(file.working)),
                  "shipped " + std::string(file.working));
    }
}

// Answering yes lets the start go on, but both folder names stay empty. Later code can therefore
// take an empty WorkDir to mean that exercises are not possible.
TEST_F(StartEndsTest, WithoutAWorkingFolderNothingElseOfTheStartRuns) {
    NoWritableFolder(*this);
    dialogs().expect({.answer = forms::answer::yes});
    Tutorial& t = MakeTutorial();
    RunMain();
    EXPECT_EQ(t.WorkDir, "");
    EXPECT_EQ(t.SrcDir, "");
    EXPECT_EQ(dialogs().shown().at(0).title, Text(512));
    EXPECT_EQ(dialogs().shown().at(0).style, 52);
    EXPECT_EQ(dialogs().shown().at(0).text,
              Text(504) + "\r\n\r\n" + Text(505) + "\r\n\r\n" + Text(506));
}

// The answer no is enough to let the start finish; the test is only about the box, whose three
// texts are parted by blank lines.
TEST_F(StartEndsTest, EditorQuestionReadsAsThreeParagraphsUnderTheProgramTitle) {
    dialogs().expect({.answer = forms::answer::no});
    MakeTutorial();
    RunMain();
    const forms::MessageBoxRequest& box = dialogs().shown().at(0);
    EXPECT_EQ(box.text, Text(508) + "\r\n\r\n" + Text(509) + "\r\n\r\n" + Text(510));
    EXPECT_EQ(box.title, "Learning Skemra");
    EXPECT_EQ(box.style, 67);
}

TEST_F(StartEndsTest, LargeFontWarningReadsAsFourParagraphs) {
    // Keeps the editor question away, so the font warning is the only box and its ok the only
    // answer needed.
    StartEditorByHand();
    dialogs().expect({.answer = forms::answer::ok});
    Tutorial& t = MakeTutorial({}, std::string(TutorialDir), 120);
    RunMain();
    EXPECT_EQ(dialogs().shown().at(0).text,
              Text(81) + "\r\n\r\n" + Text(82) + "\r\n\r\n" + Text(83) + "\r\n\r\n" + Text(84));
    EXPECT_EQ(dialogs().shown().at(0).style, 65);
    EXPECT_EQ(t.MsgTitle, Text(100));
}

TEST_F(StartEndsTest, TheOtherCopyComesToTheFrontRestored) {
    AnotherCopyShowsLesson5(*this);
    // Taken before RunMain, while the window is still minimised, so that PrevWnd and the
    // foreground window can be compared with a known handle.
    const desktop::Handle other = windows.findWindow(desktop::tutorialWindowClass, Text(106));
    Tutorial& t = MakeTutorial();
    RunMain();
    EXPECT_EQ(t.PrevWnd, other);
    EXPECT_FALSE(windows.isIconic(other));
    EXPECT_EQ(windows.getForegroundWindow(), other);
}

TEST_F(StartEndsTest, AnotherCopyWithoutItsWindowsYetEndsThisOneQuietly) {
    // Only the flag says that another copy runs; there is no window to bring forward. The start
    // must still end, without a box and before the progress file is made.
    app.setPreviousInstance(true);
    MakeTutorial();
    RunMain();
    EXPECT_TRUE(app.ended());
    EXPECT_TRUE(dialogs().shown().empty());
    EXPECT_FALSE(Exists(Progress));
}

TEST_F(StartEndsTest, TheHiddenLessonMenuIsNotSoughtAsAnotherCopy) {
    const desktop::ProcessId other = windows.attachProcess("LESSONAR", nullptr);
    // The other process owns nothing but this hidden window. The start is still expected to end
    // without asking anything.
    windows.createWindow(other, {.className = std::string(desktop::tutorialWindowClass),
                                 .title = Text(80),
                                 .visible = false});
    MakeTutorial();
    RunMain();
    EXPECT_TRUE(app.ended());
    EXPECT_TRUE(dialogs().shown().empty());
}

struct OptionCase {
    std::string_view appPath;
    std::string_view dll;
    // Creates the dll path as a folder instead of a file, to show that the name alone is not
    // enough.
    bool folder = false;
    // Expected flag: -1 when the file is found, 0 when it is not.
    std::int16_t hasCpd;
};

class ComponentDatabaseTest : public ShellTest, public testing::WithParamInterface<OptionCase> {};

// The folder searched is worked out from the application path: for C:\SKM\LESSONS it is C:\SKM.
// The file must exist before RunMain, which sets HasCpd.
TEST_P(ComponentDatabaseTest, IsFoundInTheFolderAboveTheTutorial) {
    const OptionCase& c = GetParam();
    files.addFolder(c.appPath);
    if (c.folder) {
        files.addFolder(c.dll);
    } else {
        files.addFile(c.dll);
    }
    StartEditorByHand();
    Tutorial& t = MakeTutorial({}, std::string(c.appPath));
    RunMain();
    EXPECT_EQ(t.HasCpd, c.hasCpd);
}

// The first row has the file name in lower case, so case must not matter. The third puts the file
// in the tutorial folder itself, one level too deep, and the fourth has a folder of that name;
// both give 0.
INSTANTIATE_TEST_SUITE_P(Folders, ComponentDatabaseTest,
                         testing::Values(OptionCase{.appPath = "C:\\SKEMRA\\TUTORIAL",
                                                    .dll = "C:\\SKEMRA\\quillox.dll",
                                                    .hasCpd = -1},
                                         OptionCase{.appPath = "C:\\SKM\\LESSONS",
                                                    .dll = "C:\\SKM\\QUILLOX.DLL",
                                                    .hasCpd = -1},
                                         OptionCase{.appPath = "C:\\SKEMRA\\TUTORIAL",
                                                    .dll = "C:\\SKEMRA\\TUTORIAL\\QUILLOX.DLL",
                                                    .hasCpd = 0},
                                         OptionCase{.appPath = "C:\\SKEMRA\\TUTORIAL",
                                                    .dll = "C:\\SKEMRA\\QUILLOX.DLL",
                                                    .folder = true,
                                                    .hasCpd = 0}));

TEST_F(StartEndsTest, AFailedStepIsGivenUpAndTheNextOneRunsOnce) {
    // The lesson menu fails to load while the progress record shows its markers.
    static constexpr forms::FormDesign brokenMenu = {.name = "Sel_menu"};
    // Replaces the lesson menu by a form whose load handler throws, which has to be in place
    // before RunMain loads it.
    app.define(brokenMenu, [](forms::Form& form) {
        form.events.load = [] { throw std::runtime_error("the menu cannot load"); };
    });
    files.addFile(Progress, "3,1,0,0,0,0,0,0,0,0,0,0,0,0,0,-1\r\n");
    dialogs().expect({.answer = forms::answer::no});
    Tutorial& t = MakeTutorial();
    RunMain();
    EXPECT_FALSE(app.ended());
    // The single box is the editor question, which comes after the failed step. A second box would
    // mean that a later step ran twice.
    EXPECT_EQ(dialogs().shown().size(), 1u);
    // The record was read before the menu failed, and its first number, 3, lands at index 1.
    EXPECT_EQ(t.Progress[1], 3);
    EXPECT_TRUE(Exists(Copy));
    EXPECT_TRUE(app.loadedForm(window::StartUp)->visible());
}

}  // namespace
}  // namespace tutorial

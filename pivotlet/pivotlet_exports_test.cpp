// The exports and the command around the work: refusal, confirmation, page collection,
// counts, the report file and the end of a run.
#include <sys/resource.h>

#include <csignal>
#include <map>

#include <gmock/gmock.h>

#include "pivotlet_test_fixture.h"

namespace pivotlet {
namespace {

using testing::ElementsAre;
using testing_support::PivotletTest;

// The text is written out here instead of taken from pivotlet_texts.h, so a changed banner in the
// plug-in makes the log comparisons below fail.
const char* const kBanner =
    "\n****************************************************\n"
    " Rotating and moving 270 degree aliases, ports, and\n"
    " off page connector names to 90 degrees.\n\n"
    "****************************************************";

// None of these answers needs a design or an earlier command: they are asked before anything is
// loaded, and the version once more after a full run.
TEST_F(PivotletTest, AnswersItsVersionAndCountsAtAnyTime) {
    EXPECT_EQ(plugin.getDatabaseVersion(), 5);
    EXPECT_EQ(plugin.getDesignManagerEntries(), 1);
    EXPECT_EQ(plugin.getSchematicPageEntries(), 1);
    // One function serves both counts.
    EXPECT_EQ(plugin.Symbol("GetSchematicPageEntries"), plugin.Symbol("GetDesignManagerEntries"));
    auto design = Load("rotation.design");
    RunDesign(design.get());
    EXPECT_EQ(plugin.getDatabaseVersion(), 5);
}

TEST_F(PivotletTest, DescribesItsTwoMenuEntries) {
    struct Case {
        GetEntryDataFunction data;
        const char* exportName;
    };
    // Both functions go through the same helper, so one table covers them; the entries differ in
    // the export name and agree in menu text and accelerator.
    const Case cases[] = {{plugin.getDesignManagerEntryData, "RotateDesignAliases"},
                          {plugin.getSchematicPageEntryData, "RotatePageAliases"}};
    for (const Case& c : cases) {
        CString exportName, menuText, accelerator;
        EXPECT_EQ(c.data(0, exportName, menuText, accelerator), 0);
        EXPECT_EQ(exportName.str(), c.exportName);
        EXPECT_EQ(menuText.str(), "Rotate Aliases\tF9");
        EXPECT_EQ(accelerator.str(), "F9");
        // An index other than 0 returns 1 and puts "ERROR--" into the name. The other two strings
        // keep what the caller had in them, which is why they are filled beforehand.
        for (int index : {1, -1, 7}) {
            CString name = "editor's", text = "editor's text", key = "editor's key";
            EXPECT_EQ(c.data(index, name, text, key), 1) << index;
            EXPECT_EQ(name.str(), "ERROR--");
            EXPECT_EQ(text.str(), "editor's text");
            EXPECT_EQ(key.str(), "editor's key");
        }
    }
}

TEST_F(PivotletTest, RefusesThePhysicalView) {
    auto design = Load("rotation.design");
    vaultlib::DboPage* page = design->Schematics()[0]->Pages()[0].get();
    struct Case {
        bool designCommand;
        int flag;  // the view kind, or the physical-view flag
    };
    // The design command is refused for view kind 1 alone, the page command for any flag other
    // than 0, so 2 and -1 are tried there as well.
    for (const Case& c : {Case{true, 1}, Case{false, 1}, Case{false, 2}, Case{false, -1}}) {
        // A new session for each case starts with an empty log and no beeps or boxes, so the
        // counts below belong to one refusal.
        host::EditorSession fresh(catalog);
        if (c.designCommand) {
            RunDesign(design.get(), c.flag);
        } else {
            RunPage(page, c.flag);
        }
        EXPECT_THAT(fresh.Log(),
                    ElementsAre("ERROR: Cannot perform edits while in the physical view"));
        EXPECT_EQ(fresh.Beeps(), 1);
        EXPECT_TRUE(fresh.Boxes().empty());
        // The refusal returns before the wait cursor begins and before the user is asked to
        // confirm.
        EXPECT_EQ(fresh.WaitCursorsBegun(), 0);
    }
    // The run that writes the report is made after the refusal check, so not even an empty file
    // appears.
    EXPECT_EQ(Report(), "<none>");
    EXPECT_EQ(Find<vaultlib::DboAlias>(*design, "A1").Rotation(), vaultlib::DboValue::kRotation270);
}

TEST_F(PivotletTest, GoesOnInAnyOtherViewKind) {
    auto design = Load("rotation.design");
    RunDesign(design.get(), 2);
    // The two boxes are the confirmation and the closing note; a refusal would have shown neither.
    EXPECT_EQ(session.Boxes().size(), 2u);
    EXPECT_EQ(Find<vaultlib::DboAlias>(*design, "A1").Rotation(), vaultlib::DboValue::kRotation90);
}

TEST_F(PivotletTest, CancelEndsQuietlyAndLeavesTheOldReport) {
    auto design = Load("rotation.design");
    vaultlib::DboPage* page = design->Schematics()[0]->Pages()[0].get();
    std::ofstream(kReportFileName, std::ios::binary) << "old report\r\n";
    // With Cancel as the answer, both commands return at their confirmation, before a run exists.
    // That is why the log stays empty and the old report keeps its bytes.
    session.SetAnswerer([](const std::string&, unsigned) { return kIdCancel; });
    RunDesign(design.get());
    RunPage(page);
    EXPECT_TRUE(session.Log().empty());
    ASSERT_EQ(session.Boxes().size(), 2u);
    EXPECT_EQ(session.Boxes()[0].text,
              "All aliases, port names, and off page connector names placed at 270 degrees on "
              "the selected pages will be rotated to 90 degrees.");
    EXPECT_EQ(session.Boxes()[1].text,
              "All selected aliases, port names, and off page connector names placed at 270 "
              "degrees will be rotated to 90 degrees.");
    for (const auto& box : session.Boxes()) {
        EXPECT_EQ(box.style, kMbOkCancel);
    }
    // Each command begins the wait cursor before it asks; the depth of 0 shows that the early
    // return ended it again.
    EXPECT_EQ(session.WaitCursorsBegun(), 2);
    EXPECT_EQ(session.WaitCursorDepth(), 0);
    EXPECT_EQ(session.Beeps(), 0);
    EXPECT_EQ(Report(), "old report\r\n");
    EXPECT_EQ(Find<vaultlib::DboAlias>(*design, "A1").Rotation(), vaultlib::DboValue::kRotation270);
}

// The aliases take three different paths. 'CLK' stays on its wire when y grows by its text width,
// 200 + 21 = 221. 'RST' would leave its wire, so it keeps 300,100 and gets no line about a new
// location. 'DATA' is on no wire and moves by half its text height, 7, and by its width, 32.
TEST_F(PivotletTest, LogsTheWholeDesignRunAndWritesItsReportInTextMode) {
    auto design = Load("rotation.design");
    RunDesign(design.get());
    EXPECT_THAT(
        session.Log(),
        ElementsAre(
            "Setting up internal data structures, please wait...", kBanner,
            "\nSCHEM1\\PAGE1:", "Fixing alias 'CLK' at 100,200",
            "The new location for the rotated alias is 100,221", "Fixing alias 'RST' at 300,100",
            "WARNING:The alias will be rotated about its hotspot, rotating it about its "
            "midpoint would shift it off the wire.",
            "Fixing alias 'DATA' at 500,200",
            "WARNING:The alias is not located on a wire, it will be rotated in place to "
            "90 degrees about its midpoint.",
            "The new location for the rotated alias is 507,232", "Fixing name 'IN1' at -10,5",
            "Fixing name 'OUT1' at 5,5", "Rotating 270 degree aliases and names complete\n\n",
            "3 aliases rotated", "2 names rotated"));
    // The log gives a name's offset from its owner, the report its place on the page: 'IN1' at
    // -10,5 with its owner at 300,400 becomes 290,405. The lines end in a carriage return and a
    // line feed.
    EXPECT_EQ(Report(),
              "Alias\tDESIGN1\tSCHEM1\tPAGE1\tCLK\t100,200\t100,221\r\n"
              "Alias\tDESIGN1\tSCHEM1\tPAGE1\tRST\t300,100\t300,100\r\n"
              "Alias\tDESIGN1\tSCHEM1\tPAGE1\tDATA\t500,200\t507,232\r\n"
              "Name\tDESIGN1\tSCHEM1\tPAGE1\tIN1\t290,405\r\n"
              "Name\tDESIGN1\tSCHEM1\tPAGE1\tOUT1\t705,105\r\n");
    ASSERT_EQ(session.Boxes().size(), 2u);
    EXPECT_EQ(session.Boxes()[1].text, "See the session log for report tracking information");
    EXPECT_EQ(session.Boxes()[1].style, kMbOk);
    EXPECT_EQ(session.Beeps(), 1);
    // The confirmation and the closing note both appear while the wait cursor is on; it ends when
    // the command returns.
    EXPECT_EQ(session.BoxesUnderWaitCursor(), 2);
    EXPECT_EQ(session.WaitCursorDepth(), 0);
    EXPECT_EQ(session.DeviceContextsHeld(), 0);
}

TEST_F(PivotletTest, TheBannerIsOneMessageOfTwoHundredCharacters) {
    auto design = Load("rotation.design");
    RunDesign(design.get());
    ASSERT_GE(session.Log().size(), 2u);
    EXPECT_EQ(session.Log()[1], kBanner);
    // The first star line with its two line breaks has 54 characters, the text lines have 52 and
    // 42, and the last star line has 52, together 200. A banner logged in pieces would fail here.
    EXPECT_EQ(session.Log()[1].size(), 200u);
}

TEST_F(PivotletTest, TreatsEveryPageOfEverySchematicWhenNoneIsSelected) {
    auto design = Load("pages.design");
    RunDesign(design.get());
    // The y coordinate grows by the text width: 'ONE' goes from 10 to 10 + 15 = 25, 'FOUR' to 10 +
    // 20 = 30.
    EXPECT_THAT(WorkLines(), ElementsAre("\nSCHEM1\\PAGE1:", "Fixing alias 'ONE' at 0,10",
                                         "The new location for the rotated alias is 0,25",
                                         "\nSCHEM1\\PAGE2:", "Fixing alias 'TWO' at 0,10",
                                         "The new location for the rotated alias is 0,25",
                                         "\nSCHEM2\\PAGE4:", "Fixing alias 'FOUR' at 0,10",
                                         "The new location for the rotated alias is 0,30"));
    // PAGE3 has no heading above and its alias stays at 270 degrees: without a selection, the
    // command treats the pages that the schematic's page iterator delivers. The next test reaches
    // PAGE3 by selecting it.
    EXPECT_EQ(Find<vaultlib::DboAlias>(*design, "A3").Rotation(), vaultlib::DboValue::kRotation270);
}

TEST_F(PivotletTest, TreatsTheSelectedPagesInTheEditorsOrder) {
    auto design = Load("pages.design");
    // P4 comes before P3 here, against the order of the schematics, to show that the selection
    // decides the order of log and report.
    session.SelectPages(
        {&Find<vaultlib::DboPage>(*design, "P4"), &Find<vaultlib::DboPage>(*design, "P3")});
    RunDesign(design.get());
    EXPECT_THAT(WorkLines(), ElementsAre("\nSCHEM2\\PAGE4:", "Fixing alias 'FOUR' at 0,10",
                                         "The new location for the rotated alias is 0,30",
                                         "\nSCHEM1\\PAGE3:", "Fixing alias 'THREE' at 0,10",
                                         "The new location for the rotated alias is 0,35"));
    // A page outside the selection is left alone, since the fallback to the whole design applies
    // to an empty selection.
    EXPECT_EQ(Find<vaultlib::DboAlias>(*design, "A1").Rotation(), vaultlib::DboValue::kRotation270);
    EXPECT_EQ(Report(),
              "Alias\tMULTI\tSCHEM2\tPAGE4\tFOUR\t0,10\t0,30\r\n"
              "Alias\tMULTI\tSCHEM1\tPAGE3\tTHREE\t0,10\t0,35\r\n");
}

TEST_F(PivotletTest, APageCommandWithoutAPageReportsAnEmptyRun) {
    std::ofstream(kReportFileName, std::ios::binary) << "old report\r\n";
    RunPage(nullptr);
    // With no page there is nothing to confirm, so the one box is the closing note. No page
    // heading follows the banner, and both counts are 0.
    EXPECT_THAT(session.Log(),
                ElementsAre(kBanner, "Rotating 270 degree aliases and names complete\n\n",
                            "0 aliases rotated", "0 names rotated"));
    ASSERT_EQ(session.Boxes().size(), 1u);
    EXPECT_EQ(session.Boxes()[0].style, kMbOk);
    // An empty run still replaces the old report, leaving a file without bytes instead of the
    // earlier lines.
    EXPECT_EQ(Report(), "");
}

// Every entry of the current folder: what it is and its bytes, mode or target.
std::map<std::string, std::string> FolderEntries() {
    std::map<std::string, std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        // The status of the entry itself is needed: following a link would describe its target,
        // and a link replaced by a plain file could go unnoticed.
        const auto status = entry.symlink_status();
        std::string& described = entries[entry.path().filename().string()];
        if (std::filesystem::is_symlink(status)) {
            described = "link to " + std::filesystem::read_symlink(entry.path()).string();
        } else if (std::filesystem::is_directory(status)) {
            described = "folder";
        } else {
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            // The permission bits stand before the contents as a decimal number, so a changed mode
            // shows up in a comparison as well as changed bytes.
            described = std::to_string(static_cast<int>(status.permissions())) + " " + bytes.str();
        }
    }
    return entries;
}

struct ReportFault {
    const char* name;
    // Puts the fault into the current folder before the run. Lambdas without captures convert to
    // this plain function pointer.
    void (*prepare)();
    rlim_t fileSizeLimit = RLIM_INFINITY;  // every file stops at this many bytes, as on a full disk
};

// GoogleTest finds this function by argument-dependent lookup and uses it to print the parameter;
// otherwise it would show the raw bytes of the struct.
void PrintTo(const ReportFault& fault, std::ostream* out) {
    *out << fault.name;
}

class ReportFaultTest : public PivotletTest, public testing::WithParamInterface<ReportFault> {};

// The run goes on, the line stands after the two counts, and the folder stays as it was: no
// old report lost, no link followed, nothing left beside the report.
TEST_P(ReportFaultTest, IsLoggedAfterTheCountsAndChangesNothing) {
    // This file is the target of one of the links below; writing through that link would change
    // its bytes and fail the folder comparison.
    std::ofstream("precious.txt") << "precious";
    GetParam().prepare();
    // Taken after the fault is in place, so the fault itself belongs to the state that must be
    // unchanged.
    const auto before = FolderEntries();
    auto design = Load("rotation.design");
    rlimit unlimited{};
    getrlimit(RLIMIT_FSIZE, &unlimited);
    rlimit limited = unlimited;
    // Lowering the soft limit alone lets the process raise it again afterwards. With 64 bytes the
    // first report line, 48 bytes long, fits, and the second, which would end at byte 96, does
    // not.
    limited.rlim_cur = GetParam().fileSizeLimit;
    // By default this signal ends the process when a write passes the limit; ignored, it lets the
    // write fail with an error that the plug-in can handle.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limited);
    RunDesign(design.get());
    // The limit holds for the whole process, so it is lifted before the checks, whose output may
    // go to a file too.
    setrlimit(RLIMIT_FSIZE, &unlimited);
    std::signal(SIGXFSZ, previousHandler);

    const auto& log = session.Log();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[log.size() - 3], "3 aliases rotated");
    EXPECT_EQ(log[log.size() - 2], "2 names rotated");
    EXPECT_EQ(log.back(), "ERROR:Unable to write file 'Pivotlet.log'");
    // A report that cannot be written does not undo the rotation.
    EXPECT_EQ(Find<vaultlib::DboAlias>(*design, "A1").Rotation(), vaultlib::DboValue::kRotation90);
    EXPECT_EQ(FolderEntries(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ReportFaultTest,
    testing::Values(
        ReportFault{.name = "Folder",
                    .prepare = [] { std::filesystem::create_directory(kReportFileName); }},
        ReportFault{
            .name = "LinkToAFileOfTheUsers",
            .prepare = [] { std::filesystem::create_symlink("precious.txt", kReportFileName); }},
        ReportFault{
            .name = "LinkToAFullDevice",
            .prepare = [] { std::filesystem::create_symlink("/dev/full", kReportFileName); }},
        ReportFault{.name = "ReadOnlyFile",
                    .prepare =
                        [] {
                            // The file gets its contents first, because the next step takes away
                            // the permission to write.
                            std::ofstream(kReportFileName) << "old report\r\n";
                            std::filesystem::permissions(kReportFileName,
                                                         std::filesystem::perms::owner_read);
                        }},
        ReportFault{.name = "DiskThatFills",
                    .prepare = [] { std::ofstream(kReportFileName) << "old report\r\n"; },
                    .fileSizeLimit = 64}),
    [](const testing::TestParamInfo<ReportFault>& info) { return info.param.name; });

TEST_F(PivotletTest, AReportReplacesTheOldOneAndKeepsItsPermissions) {
    // The old text is longer than the one line expected below, so overwriting in place without
    // cutting the file would leave a tail.
    std::ofstream(kReportFileName) << "a much longer old report than the new one will be\r\n";
    const auto mode = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                      std::filesystem::perms::others_read;
    // The new report has to carry this mode over; a freshly created file would get its mode from
    // the process's umask.
    std::filesystem::permissions(kReportFileName, mode);
    auto design = Load("rotation.design");
    session.SelectObjects({&Find<vaultlib::DboAlias>(*design, "A1")});
    RunPage(&Find<vaultlib::DboPage>(*design, "P1"));
    EXPECT_EQ(Report(), "Alias\tDESIGN1\tSCHEM1\tPAGE1\tCLK\t100,200\t100,221\r\n");
    EXPECT_EQ(std::filesystem::status(kReportFileName).permissions(), mode);
    // One entry means that nothing made on the way to the new report is left beside it.
    EXPECT_EQ(FolderEntries().size(), 1u);
}

// The callbacks are plain functions that receive just the message, so they reach their lists
// through these pointers. Both are set before a command runs and are valid while the test that
// sets them runs.
std::vector<std::string>* firstLog = nullptr;
std::vector<std::string>* secondLog = nullptr;
void LogToFirst(const CString& message) {
    firstLog->push_back(message.str());
}
void LogToSecond(const CString& message) {
    secondLog->push_back(message.str());
}

TEST_F(PivotletTest, EachCommandLogsToTheCallbackItReceived) {
    std::vector<std::string> first, second;
    firstLog = &first;
    secondLog = &second;
    auto design = Load("rotation.design");
    plugin.rotateDesignAliases(design.get(), &LogToFirst, 0);
    // Noted between the two commands, so a line of the second one that reached the first callback
    // would change the size.
    const std::size_t firstSize = first.size();
    plugin.rotatePageAliases(nullptr, &LogToSecond, 0);
    EXPECT_EQ(first.size(), firstSize);
    // The design run logs the same 15 messages as above. The run without a page logs 4: banner,
    // completion and the two counts.
    EXPECT_EQ(firstSize, 15u);
    EXPECT_EQ(second.size(), 4u);
    EXPECT_EQ(second.back(), "0 names rotated");
}

TEST_F(PivotletTest, AFailureDuringTheWorkStillEndsTheRun) {
    auto design = Load("rotation.design");
    session.SelectObjects(
        {&Find<vaultlib::DboAlias>(*design, "A1"), &Find<vaultlib::DboAlias>(*design, "A2")});
    // The failure comes from inside the log callback while 'RST' is treated, after 'CLK' has been
    // rotated, counted and added to the report.
    session.SetLogObserver([](const std::string& message) {
        if (message == "Fixing alias 'RST' at 300,100") {
            throw std::runtime_error("the editor failed");
        }
    });
    // The exception passes through the exported function to its caller, and the run is ended while
    // the stack unwinds: the counts are logged and the report is written.
    EXPECT_THROW(RunPage(&Find<vaultlib::DboPage>(*design, "P1")), std::runtime_error);
    const auto& log = session.Log();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "1 aliases rotated");
    EXPECT_EQ(log.back(), "0 names rotated");
    // The completion message and the closing note come after the page work in the command, so the
    // exception skips them.
    EXPECT_EQ(
        std::count(log.begin(), log.end(), "Rotating 270 degree aliases and names complete\n\n"),
        0);
    EXPECT_EQ(session.Boxes().size(), 1u);  // no note
    EXPECT_EQ(Report(), "Alias\tDESIGN1\tSCHEM1\tPAGE1\tCLK\t100,200\t100,221\r\n");
    EXPECT_EQ(session.WaitCursorDepth(), 0);
    EXPECT_EQ(session.DeviceContextsHeld(), 0);
}

}  // namespace
}  // namespace pivotlet

// The entry: its files, its failures with their messages in order, the count line, and that
// calls do not see each other.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "netfmt_framework.h"
#include "test_support.h"

namespace netfmt {
namespace {

namespace fs = std::filesystem;

// Set as FormatNetBegin, so it runs once per net, while symbol 0 gives that net's name. The test
// netlist's five nets therefore become five lines.
int writeNetNames(Formatter& f) {
    f.WriteSymbol(1, 0);
    f.WriteNewLine(1);
    return 0;
}

// Channel 0 is the message line: its text is sent when WriteNewLine(0) ends it, and arrives
// without a line ending. useEverything below leaves that call out to show the opposite.
int messageInInit(Formatter& f) {
    f.WriteString(0, "Creating Netlist...");
    f.WriteNewLine(0);
    return 0;
}

// Does not ask whether a second output exists, so the same hook serves both for the declared case
// and for the undeclared one, where the write is reported and dropped.
int writeToSecondFile(Formatter& f) {
    f.WriteString(2, "second\n");
    return 0;
}

// Writes each output and the work file, appended to the first output at the end.
int writeBoth(Formatter& f) {
    f.WriteString(1, "first\n");
    // With one declared output this write gives a message and the hook runs on, so the lines below
    // still reach the first output.
    f.WriteString(2, "second\n");
    f.WriteString(3, "work\n");
    // The work file is appended behind what channel 1 already holds, giving "first" and then
    // "work". Swapping the two arguments would write to the wrong file.
    f.ConcatenateFiles(1, 3);
    return 0;
}

// More than any buffer holds, on both outputs, then a message as a format ends.
int writeMuch(Formatter& f) {
    std::string line(1000, 'x');
    line += '\n';
    // 1000 lines of 1001 characters make about 1 MB for each output, so a full disk shows while
    // the hook is still writing and not at the closing of the files.
    for (int i = 0; i < 1000; ++i) {
        f.WriteString(1, line);
        f.WriteString(2, line);
    }
    // Sent after the writes, so its place among the messages tells whether a write failure was
    // reported during the hook or after it.
    f.WriteString(0, "Done");
    f.WriteNewLine(0);
    return 0;
}

constexpr FormatHooks kNetNames = {.FormatInit = messageInInit, .FormatNetBegin = writeNetNames};
constexpr FormatHooks kSecondWriter = {.FormatInit = writeToSecondFile};
constexpr FormatHooks kWriteBoth = {.FormatInit = writeBoth};
constexpr FormatHooks kWriteMuch = {.FormatInit = writeMuch};

// runCall searches this text for "/2". Without it the call has one output, and the second output
// name is neither checked nor opened.
constexpr std::string_view kOneFile = "NVSWITCHES ";
constexpr std::string_view kTwoFiles = "NVSWITCHES /2 Two files\n";

// Gives each test a folder with a readable DESIGN.KNL and a way to run one whole call there. The
// reports of successive calls pile up in messages_, so a test that makes several calls clears it
// before it compares the later ones.
class EntryTest : public testing::TempFolderTest {
  protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        // Written anew for each test, which leaves a test free to rename, overwrite or remove the
        // netlist.
        writeFile("DESIGN.KNL", testing::testData("design.KNL"));
    }

    // Returns the call's result: 0 when all went well, 1 with warnings, 2 with errors. The names
    // are taken by value so that they outlive the call that is given them. The second output is
    // named by default even for one-file declarations, which lets the tests show that it is
    // ignored.
    int run(std::string_view declaration, const FormatHooks& hooks, std::string design = "DESIGN",
            std::string first = "out1.net", std::string second = "out2.net") {
        FormatterCall call{.designPath = design,
                           .firstOutputPath = first,
                           .secondOutputPath = second,
                           .switches = "",
                           .report = collect()};
        return RunFormatter(FormatModule{.switchDeclaration = declaration, .hooks = hooks}, call);
    }

    bool exists(const std::string& name) const { return fs::exists(path(name)); }
};

TEST_F(EntryTest, SendsTheCountLineBeforeTheHooksRun) {
    EXPECT_EQ(run(kOneFile, kNetNames), 0);
    // The count line comes from runCall before RunFormat starts, so it must precede the message of
    // the init hook.
    EXPECT_EQ(messages_, (std::vector<std::string>{"3 Parts, 2 Library Parts, 5 Nets, 9 Pins\n",
                                                   "Creating Netlist..."}));
    // The hooks write "\n" and the file holds CR LF, so the expected text goes through the same
    // change.
    EXPECT_EQ(testing::readFile(path("out1.net")), testing::crlf("N1\nN2\nN3\nGND\nVCC\n"));
    // The work file must leave nothing under this name in the current folder once the call is
    // over.
    EXPECT_FALSE(exists("IFORM.TMP"));
    EXPECT_FALSE(exists("out2.net"));  // no "/2": the second name is not looked at
}

TEST_F(EntryTest, AppendsKnlToTheDesignPathAsItStands) {
    fs::create_directory(path("WORK"));
    // Moved and not copied, so that a call which dropped the folder part of the design path would
    // find no netlist.
    fs::rename(path("DESIGN.KNL"), path("WORK/BOARD.KNL"));
    EXPECT_EQ(run(kOneFile, kNetNames, "WORK/BOARD"), 0);
    // A design path that already ends in an extension keeps it.
    writeFile("BOARD.SCH.KNL", testing::testData("design.KNL"));
    // "BOARD.SCH" must lead to BOARD.SCH.KNL. Replacing the extension would look for BOARD.KNL,
    // which is not in this folder.
    EXPECT_EQ(run(kOneFile, kNetNames, "BOARD.SCH"), 0);
    // A design given with the netlist's own ending gets it once more: callers name designs.
    writeFile("DESIGN.KNL", testing::testData("design.KNL"));
    // The two calls above left their messages here, and the comparison below is for the failing
    // call alone.
    messages_.clear();
    // DESIGN.KNL was just put back, so this fails because the ending is added without a look at
    // the name: the call wants DESIGN.KNL.KNL.
    EXPECT_EQ(run(kOneFile, kNetNames, "DESIGN.KNL"), 2);
    EXPECT_EQ(messages_,
              (std::vector<std::string>{"[FMT0016] Internal error - can't open intermediate file",
                                        "Looked for " + path("DESIGN.KNL.KNL").string() +
                                            ": No such file or directory"}));
}

// The reader's warning about a line it reads as several counts as a warning of the call.
TEST_F(EntryTest, ALineReadAsSeveralGivesAWarningResult) {
    std::string netlist = testing::testData("design.KNL");
    std::size_t title = netlist.find("(title \"Test Board\")");
    // Must stop the test here: npos + 7 would wrap around to 6 and put the long text in some other
    // place of the netlist.
    ASSERT_NE(title, std::string::npos);
    // "(title " has 7 characters, so the text lands between the blank and the opening quote. Its
    // 1100 characters are past the limit of 1023 by themselves, whatever else the line holds.
    netlist.insert(title + 7, std::string(1100, 'T'));
    writeFile("DESIGN.KNL", netlist);
    // The hooks return 0. It is runCall that raises the result to 1, taking the larger of the
    // format's result and the warning.
    EXPECT_EQ(run(kOneFile, kNetNames), 1);
    // The warning is sent during reading and so stands before the count line.
    EXPECT_EQ(messages_.front(),
              "WARNING: line 3 of the intermediate file is longer than 1023 characters and is "
              "read as several lines");
}

TEST_F(EntryTest, LongPathsAreNeverCut) {
    std::string longName(200, 'd');
    fs::create_directories(path(longName) / longName);
    // The path has 200 + 1 + 200 + 1 + 120 = 522 characters before ".KNL", while each single name
    // stays below the 255 bytes that file systems commonly allow.
    std::string design = longName + "/" + longName + "/" + std::string(120, 'B');
    writeFile(design + ".KNL", testing::testData("design.KNL"));
    EXPECT_EQ(run(kOneFile, kNetNames, design, longName + "/" + std::string(150, 'o')), 0);
    // The count line and the init hook's message: nothing was reported about the paths.
    EXPECT_EQ(messages_.size(), 2u);
}

TEST_F(EntryTest, WritingToAnUndeclaredSecondFileIsReported) {
    // A write to a channel that is not open is reported but leaves the result at 0.
    EXPECT_EQ(run(kOneFile, kSecondWriter), 0);
    EXPECT_EQ(messages_.back(), "[FMT0001] WriteString to illegal file 2");
}

TEST_F(EntryTest, SecondFileWhenDeclared) {
    EXPECT_EQ(run(kTwoFiles, kSecondWriter), 0);
    EXPECT_EQ(testing::readFile(path("out2.net")), "second\r\n");
}

// One way for runCall to give up: how the folder is prepared, the messages expected in order, and
// which outputs had been created by then.
struct EntryFailure {
    const char* name;
    std::string_view declaration;
    // Runs after SetUp wrote the good netlist and before the folder is listed. Null when the case
    // needs no change.
    void (*prepare)(const fs::path& folder);
    std::string first;
    std::string second;
    std::vector<std::string> messages;  // "{folder}" stands for the test's folder
    bool firstCreated;                  // and left empty
    bool secondCreated;                 // and left empty
};
// GoogleTest finds this through the argument's namespace and shows the case by its name. Without
// it a failure would print the bytes of the struct.
void PrintTo(const EntryFailure& value, std::ostream* out) {
    *out << value.name;
}

// Replaces the netlist that SetUp wrote. The stream is a temporary, closed at the end of the
// statement, so the content is in the file before the call reads it.
void writeKnl(const fs::path& folder, const char* content) {
    std::ofstream(folder / "DESIGN.KNL", std::ios::binary) << content;
}

std::string withFolder(std::string text, const fs::path& folder) {
    // 8 is the length of "{folder}". The search starts at the front again after each replacement,
    // so the folder's own path must not contain the mark.
    for (std::size_t at; (at = text.find("{folder}")) != std::string::npos;)
        text.replace(at, 8, folder.string());
    return text;
}

// What the folder holds, names only: a call leaves nothing of its own behind.
std::vector<std::string> folderContent(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives its entries in no fixed order, and the lists are compared as they
    // stand.
    std::sort(names.begin(), names.end());
    return names;
}

class EntryFailureTest : public EntryTest, public ::testing::WithParamInterface<EntryFailure> {};

TEST_P(EntryFailureTest, ClosesAndReturns2) {
    const EntryFailure& failure = GetParam();
    if (failure.prepare != nullptr)
        failure.prepare(folder_);
    // Listed after prepare, so that what the case itself made or removed is not taken for
    // something the call did.
    std::vector<std::string> before = folderContent(folder_);
    // Absolute names: a case may leave the folder it runs in.
    std::string second = failure.second.empty() ? "" : path(failure.second).string();
    // The design name stays relative. In the case whose current folder is gone the call already
    // ends at the work file, before it opens the netlist.
    EXPECT_EQ(run(failure.declaration, kNetNames, "DESIGN", path(failure.first).string(), second),
              2);
    std::vector<std::string> expected;
    for (const std::string& message : failure.messages)
        expected.push_back(withFolder(message, folder_));
    EXPECT_EQ(messages_, expected);
    // For "file/out1.net" the parent is a plain file. That counts as not found, so exists answers
    // false and does not throw.
    EXPECT_EQ(exists(failure.first), failure.firstCreated);
    if (failure.firstCreated) {
        EXPECT_EQ(testing::readFile(path(failure.first)), "");
    }
    // Asks for a regular file because in one case out2.net is a folder, which exists but is no
    // output of the call.
    EXPECT_EQ(fs::is_regular_file(path("out2.net")), failure.secondCreated);
    if (failure.secondCreated) {
        EXPECT_EQ(testing::readFile(path("out2.net")), "");
    }
    std::vector<std::string> after = folderContent(folder_);
    // Both output names leave both lists, since the checks above dealt with them. What remains
    // must be equal: no work file and no other trace of the call.
    std::erase(after, failure.first);
    std::erase(after, "out2.net");
    std::erase(before, failure.first);
    std::erase(before, "out2.net");
    EXPECT_EQ(after, before);
}

// The cases follow the order of the exits in runCall, and the created flags follow from it. With
// the second name missing, for example, the first output has already been opened, so it exists and
// is empty. From the work file on, a two-file call has made both outputs.
const EntryFailure kEntryFailures[] = {
    {.name = "FirstFileCannotBeOpened",
     .declaration = kTwoFiles,
     .prepare = [](const fs::path& folder) { std::ofstream(folder / "file") << "x"; },
     .first = "file/out1.net",
     .second = "out2.net",
     .messages = {"[FMT0012] Can't open first output file"},
     .firstCreated = false,
     .secondCreated = false},
    {.name = "SecondNameMissing",
     .declaration = kTwoFiles,
     .prepare = nullptr,
     .first = "out1.net",
     .second = "",
     .messages = {"[FMT0014] Two output file names required"},
     .firstCreated = true,
     .secondCreated = false},
    {.name = "SecondFileCannotBeOpened",
     .declaration = kTwoFiles,
     .prepare = [](const fs::path& folder) { fs::create_directory(folder / "out2.net"); },
     .first = "out1.net",
     .second = "out2.net",
     .messages = {"[FMT0013] Can't open second output file"},
     .firstCreated = true,
     .secondCreated = false},
    {.name = "TempFileCannotBeCreated",
     .declaration = kTwoFiles,
     .prepare =
         [](const fs::path& folder) {
             // A current folder that is gone: no file can be made in it.
             fs::create_directory(folder / "gone");
             // The process has to be inside the folder before it is removed. The outputs have
             // absolute names and still open, so the work file is the first thing that fails.
             fs::current_path(folder / "gone");
             fs::remove(folder / "gone");
         },
     .first = "out1.net",
     .second = "out2.net",
     .messages = {"[FMT0015] Can't create temporary file"},
     .firstCreated = true,
     .secondCreated = true},
    {.name = "NetlistMissing",
     .declaration = kTwoFiles,
     .prepare = [](const fs::path& folder) { fs::remove(folder / "DESIGN.KNL"); },
     .first = "out1.net",
     .second = "out2.net",
     .messages = {"[FMT0016] Internal error - can't open intermediate file",
                  "Looked for {folder}/DESIGN.KNL: No such file or directory"},
     .firstCreated = true,
     .secondCreated = true},
    {.name = "ReadFailsWithoutMessage",
     .declaration = kOneFile,
     .prepare = [](const fs::path& folder) { writeKnl(folder, "(board)"); },
     .first = "out1.net",
     .second = "out2.net",
     .messages = {"[FMT0018] Errors processing intermediate file"},
     .firstCreated = true,
     .secondCreated = false},
    {.name = "ReadFailsWithTheReadersMessage",
     .declaration = kOneFile,
     .prepare =
         [](const fs::path& folder) {
             // U1 and u1 differ in case alone and count as one reference. The reader names the
             // duplicate first, then runCall adds its general message 18.
             writeKnl(folder, "(pcb (placement (component A (place U1) (place u1))))");
         },
     .first = "out1.net",
     .second = "out2.net",
     .messages = {"[FMT0004] Duplicate Ref-Des U1. Possibly a complex hierarchy in logical "
                  "view, or incorrect annotation in physical view.",
                  "[FMT0018] Errors processing intermediate file"},
     .firstCreated = true,
     .secondCreated = false},
    {.name = "NoParts",
     .declaration = kOneFile,
     .prepare = [](const fs::path& folder) { writeKnl(folder, "(pcb (network (net N)))"); },
     .first = "out1.net",
     .second = "out2.net",
     .messages = {"[FMT0021] No parts in the design"},
     .firstCreated = true,
     .secondCreated = false},
    {.name = "NoNets",
     .declaration = kOneFile,
     .prepare =
         [](const fs::path& folder) {
             // The one part takes the call past the check for message 21, so that the missing
             // network is what stops it.
             writeKnl(folder, "(pcb (placement (component A (place U1))))");
         },
     .first = "out1.net",
     .second = "out2.net",
     .messages = {"[FMT0022] No nets in the design"},
     .firstCreated = true,
     .secondCreated = false},
    {.name = "NetsWithoutNodes",
     .declaration = kOneFile,
     .prepare =
         [](const fs::path& folder) {
             // Here the net count is 2 but the pin count is 0, and runCall treats both shortages
             // alike with message 22.
             writeKnl(folder,
                      "(pcb (placement (component A (place U1))) (network (net N) (net M)))");
         },
     .first = "out1.net",
     .second = "out2.net",
     .messages = {"[FMT0022] No nets in the design"},
     .firstCreated = true,
     .secondCreated = false},
};

// GoogleTest makes the names part of the test names, so they must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Entry, EntryFailureTest, ::testing::ValuesIn(kEntryFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// Files of the user's that a call must never empty, follow or delete, and the outputs that
// would empty them.
struct SharedFile {
    const char* name;
    std::string_view declaration;
    void (*prepare)(const fs::path& folder);
    std::string first;
    std::string second;
    // Its presence also decides which half of the test runs: a refusal with this one message, or a
    // full run whose files are checked.
    std::string message;  // the one message; empty when the call runs
};
void PrintTo(const SharedFile& value, std::ostream* out) {
    *out << value.name;
}

constexpr std::string_view kPrecious = "precious";

void writePrecious(const fs::path& folder) {
    std::ofstream(folder / "precious.txt", std::ios::binary) << kPrecious;
}

class SharedFileTest : public EntryTest, public ::testing::WithParamInterface<SharedFile> {};

TEST_P(SharedFileTest, NothingOfTheUsersIsEmptied) {
    const SharedFile& c = GetParam();
    writePrecious(folder_);
    if (c.prepare != nullptr)
        c.prepare(folder_);
    // Read after prepare, so that the comparison shows what the call alone did to the netlist.
    std::string netlist = testing::readFile(path("DESIGN.KNL"));
    std::vector<std::string> before = folderContent(folder_);
    int result = run(c.declaration, kWriteBoth, "DESIGN", c.first, c.second);
    EXPECT_EQ(testing::readFile(path("DESIGN.KNL")), netlist);
    EXPECT_EQ(testing::readFile(path("precious.txt")), kPrecious);
    if (!c.message.empty()) {
        EXPECT_EQ(result, 2);
        // The refusal comes before any file is opened or read, so there is not even a count line.
        EXPECT_EQ(messages_, std::vector<std::string>{c.message});
        EXPECT_EQ(folderContent(folder_), before);  // nothing opened, nothing made
        return;
    }
    EXPECT_EQ(result, 0);
    // The count line; a format of one output is told that channel 2 is not open.
    EXPECT_EQ(messages_.size(), c.declaration == kTwoFiles ? 1u : 2u);
    // Holds also where the output is itself called IFORM.TMP: the work text has to come from
    // elsewhere, or the two would mix in one file.
    EXPECT_EQ(testing::readFile(path(c.first)), "first\r\nwork\r\n");
    if (c.declaration == kTwoFiles) {
        EXPECT_EQ(testing::readFile(path(c.second)), "second\r\n");
    }
    // The link must still be there with its old target. That nothing was written through it is
    // shown by the check of precious.txt above.
    if (fs::is_symlink(path("IFORM.TMP"))) {
        EXPECT_EQ(fs::read_symlink(path("IFORM.TMP")), "precious.txt");
    }
    // symlink_status looks at the entry itself, so the link case does not come in here, nor does
    // the case with a folder. When the first output bears this name, the file is the call's own
    // and holds its output.
    if (fs::is_regular_file(fs::symlink_status(path("IFORM.TMP"))) && c.first != "IFORM.TMP") {
        EXPECT_EQ(testing::readFile(path("IFORM.TMP")), "left by a killed run");
    }
}

// The messages show both names as the caller spelled them, not resolved. When two outputs clash,
// the second is the one refused and the first is the other file. One pair meets in a link whose
// target does not exist yet, so comparing existing files is not enough to find it.
const SharedFile kSharedFiles[] = {
    {.name = "OutputIsTheNetlist",
     .declaration = kOneFile,
     .prepare = nullptr,
     .first = "DESIGN.KNL",
     .second = "",
     .message = "[FMT0027] Output file DESIGN.KNL is the same file as DESIGN.KNL"},
    {.name = "OutputIsTheNetlistSpelledOtherwise",
     .declaration = kOneFile,
     .prepare = [](const fs::path& folder) { fs::create_directory(folder / "sub"); },
     .first = "sub/.././DESIGN.KNL",
     .second = "",
     .message = "[FMT0027] Output file sub/.././DESIGN.KNL is the same file as DESIGN.KNL"},
    {.name = "OutputLinksToTheNetlist",
     .declaration = kOneFile,
     .prepare = [](const fs::path& folder) { fs::create_symlink("DESIGN.KNL", folder / "link"); },
     .first = "link",
     .second = "",
     .message = "[FMT0027] Output file link is the same file as DESIGN.KNL"},
    {.name = "OutputIsAHardLinkOfTheNetlist",
     .declaration = kOneFile,
     .prepare =
         [](const fs::path& folder) {
             // A hard link has a path of its own and nothing to follow, so comparing resolved
             // paths would not find it. The identity of the file has to be compared.
             fs::create_hard_link(folder / "DESIGN.KNL", folder / "hard");
         },
     .first = "hard",
     .second = "",
     .message = "[FMT0027] Output file hard is the same file as DESIGN.KNL"},
    {.name = "SecondOutputIsTheNetlist",
     .declaration = kTwoFiles,
     .prepare = nullptr,
     .first = "out1.net",
     .second = "./DESIGN.KNL",
     .message = "[FMT0027] Output file ./DESIGN.KNL is the same file as DESIGN.KNL"},
    {.name = "BothOutputsOneFile",
     .declaration = kTwoFiles,
     .prepare = nullptr,
     .first = "out1.net",
     .second = "./out1.net",
     .message = "[FMT0027] Output file ./out1.net is the same file as out1.net"},
    {.name = "BothOutputsThroughALinkNotYetMade",
     .declaration = kTwoFiles,
     .prepare = [](const fs::path& folder) { fs::create_symlink("made.net", folder / "link"); },
     .first = "made.net",
     .second = "link",
     .message = "[FMT0027] Output file link is the same file as made.net"},
    {.name = "BothOutputsOneFileThroughALinkedFolder",
     .declaration = kTwoFiles,
     .prepare =
         [](const fs::path& folder) {
             // The system follows deep to other/deep and then goes up to other, so the second name
             // means other/out1.net. Shortening "deep/.." as text would give out1.net and miss the
             // clash.
             fs::create_directories(folder / "other" / "deep");
             fs::create_directory_symlink("other/deep", folder / "deep");
         },
     // "deep/.." is the folder above the link's target, not this one.
     .first = "other/out1.net",
     .second = "deep/../out1.net",
     .message = "[FMT0027] Output file deep/../out1.net is the same file as other/out1.net"},
    {.name = "SecondNameUnlookedAtWithoutTwoFiles",
     .declaration = kOneFile,
     .prepare = nullptr,
     .first = "out1.net",
     .second = "out1.net",
     .message = ""},
    {.name = "OutputNamedLikeTheWorkFile",
     .declaration = kTwoFiles,
     .prepare = nullptr,
     .first = "IFORM.TMP",
     .second = "out2.net",
     .message = ""},
    {.name = "WorkFileNameLinksToAUsersFile",
     .declaration = kTwoFiles,
     .prepare =
         [](const fs::path& folder) { fs::create_symlink("precious.txt", folder / "IFORM.TMP"); },
     .first = "out1.net",
     .second = "out2.net",
     .message = ""},
    {.name = "WorkFileLeftByAKilledRun",
     .declaration = kTwoFiles,
     .prepare =
         [](const fs::path& folder) {
             // The call must succeed beside this file and leave its content alone, which the test
             // checks at its end.
             std::ofstream(folder / "IFORM.TMP", std::ios::binary) << "left by a killed run";
         },
     .first = "out1.net",
     .second = "out2.net",
     .message = ""},
    {.name = "FolderOfTheWorkFilesName",
     .declaration = kTwoFiles,
     .prepare = [](const fs::path& folder) { fs::create_directory(folder / "IFORM.TMP"); },
     .first = "out1.net",
     .second = "out2.net",
     .message = ""},
};

INSTANTIATE_TEST_SUITE_P(Entry, SharedFileTest, ::testing::ValuesIn(kSharedFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// Outputs that cannot take what is written: the call fails with one message naming the file
// and the system's reason, and leaves its outputs empty.
struct WriteFailure {
    const char* name;
    std::string_view declaration;
    // A pointer to one of the hook sets above, which are constants of the whole program and so
    // outlive the table.
    const FormatHooks* hooks;
    std::string first;
    std::string second;
    std::vector<std::string> messages;  // after the count line
};
void PrintTo(const WriteFailure& value, std::ostream* out) {
    *out << value.name;
}

class WriteFailureTest : public EntryTest, public ::testing::WithParamInterface<WriteFailure> {};

TEST_P(WriteFailureTest, FailsWithOneMessageAndEmptyOutputs) {
    const WriteFailure& c = GetParam();
    EXPECT_EQ(run(c.declaration, *c.hooks, "DESIGN", c.first, c.second), 2);
    // Stops the test when nothing was reported, since begin() + 1 below needs at least one
    // message.
    ASSERT_FALSE(messages_.empty());
    std::vector<std::string> afterCountLine(messages_.begin() + 1, messages_.end());
    EXPECT_EQ(afterCountLine, c.messages);
    // Built in the order folderContent sorts: capitals come before small letters in byte order,
    // and out1.net before out2.net.
    std::vector<std::string> content = {"DESIGN.KNL"};
    for (const std::string& output : {c.first, c.second}) {
        // An empty second name means a one-file case, and a device is neither in the test's folder
        // nor readable as an empty file.
        if (!output.empty() && !output.starts_with("/dev/")) {
            // This covers the healthy output too: when one output fails, the other is emptied
            // although all its writes went through.
            EXPECT_EQ(testing::readFile(path(output)), "") << output;
            content.push_back(output);
        }
    }
    EXPECT_EQ(folderContent(folder_), content);
}

// On Linux /dev/full opens normally and refuses what is written with "No space left on device".
// Short outputs wait in a buffer, so their failure shows at the end, after the hook's message. The
// large ones fail during the hook, before "Done". A thousand further writes add no second message,
// and the hooks run to their end.
const WriteFailure kWriteFailures[] = {
    {.name = "FullDiskFoundAtTheEnd",
     .declaration = kOneFile,
     .hooks = &kNetNames,
     .first = "/dev/full",
     .second = "",
     .messages = {"Creating Netlist...",
                  "[FMT0025] Can't write /dev/full: No space left on device"}},
    {.name = "FullDiskOnTheSecondOutput",
     .declaration = kTwoFiles,
     .hooks = &kWriteBoth,
     .first = "out1.net",
     .second = "/dev/full",
     .messages = {"[FMT0025] Can't write /dev/full: No space left on device"}},
    {.name = "FullDiskWhileTheHooksRunOn",
     .declaration = kTwoFiles,
     .hooks = &kWriteMuch,
     .first = "/dev/full",
     .second = "out2.net",
     .messages = {"[FMT0025] Can't write /dev/full: No space left on device", "Done"}},
    {.name = "FullDiskAfterTheOtherOutputWasWritten",
     .declaration = kTwoFiles,
     .hooks = &kWriteMuch,
     .first = "out1.net",
     .second = "/dev/full",
     .messages = {"[FMT0025] Can't write /dev/full: No space left on device", "Done"}},
};

INSTANTIATE_TEST_SUITE_P(Entry, WriteFailureTest, ::testing::ValuesIn(kWriteFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// More than the file size limit set below, into the work file only.
int writeMuchToTheWorkFile(Formatter& f) {
    std::string line(1000, 'w');
    line += '\n';
    for (int i = 0; i < 1000; ++i)
        f.WriteString(3, line);
    // The first output can take this short line, so finding the file empty afterwards shows that
    // the call emptied it.
    f.WriteString(1, "first\n");
    return 0;
}

constexpr FormatHooks kWriteMuchToTheWorkFile = {.FormatInit = writeMuchToTheWorkFile};

TEST_F(EntryTest, AFailedWriteToTheWorkFileFailsTheCall) {
    // A limit on the size of files this process writes: past it, writes fail with EFBIG.
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // Going past the limit also raises SIGXFSZ, which by default ends the process. Ignored, it
    // lets the write return its error to the call.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = previous;
    // Lowers the soft limit and keeps the hard one, so that the old value can be set again without
    // privileges. The work file's text of about 1 MB is well past 100000 bytes.
    limited.rlim_cur = 100000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    int result = run(kOneFile, kWriteMuchToTheWorkFile);
    // Put back before the checks, so that neither they nor the tests that follow in this process
    // run under the limit.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_EQ(result, 2);
    EXPECT_EQ(messages_.back(), "[FMT0025] Can't write the temporary file: File too large");
    // The count line and the failure: the many writes after the first failed one are not reported
    // again.
    EXPECT_EQ(messages_.size(), 2u);
    EXPECT_EQ(testing::readFile(path("out1.net")), "");
    EXPECT_EQ(folderContent(folder_), (std::vector<std::string>{"DESIGN.KNL", "out1.net"}));
}

// Symbols, table texts, pipetext position and format state from one call must not reach the
// next one.
struct Leftovers {
    int calls = 0;
};

// Reads each kind of state before it sets it, so that a value left by an earlier call would show
// in the output. Of all the writes two leave a mark: the counter, 0 in a new state, and the check
// of "was here" against the legal characters A and B, which gives 0. Together they make "00".
int useEverything(Formatter& f) {
    int symbol = f.DeclareSymbol("Kept");
    f.WriteSymbol(1, symbol);
    f.SetSymbolText(symbol, "was here");
    f.WriteTableText(1, 3);
    f.SetTableText(3, "table");
    f.WriteNumber(1, f.FormatState<Leftovers>().calls++);
    f.WriteSymbol(1, 21);
    f.RewindPipeText();
    f.WriteSymbol(1, kExitType);
    // Makes the call end with 1 although the hook returns 0, and would show in the next call's
    // output if it were kept.
    f.SetSymbolText(kExitType, "W");
    f.SetLegalChars("AB");
    f.WriteNumber(1, f.HasOnlyLegalChars(symbol));
    f.WriteString(1, "\n");
    // No WriteNewLine(0) follows, so this text stays in the message line when the call ends.
    f.WriteString(0, "pending");
    return 0;
}

constexpr FormatHooks kUseEverything = {.FormatInit = useEverything};

TEST_F(EntryTest, TwoCallsInARowGiveTheSameOutput) {
    EXPECT_EQ(run(kOneFile, kUseEverything), 1);
    std::string firstOutput = testing::readFile(path("out1.net"));
    std::vector<std::string> firstMessages = messages_;
    // The second call's messages must stand alone to be compared with the copy of the first's.
    messages_.clear();
    EXPECT_EQ(run(kOneFile, kUseEverything), 1);
    EXPECT_EQ(testing::readFile(path("out1.net")), firstOutput);
    EXPECT_EQ(messages_, firstMessages);
    // Comparing the calls with each other would not notice a fault they share, so the text itself
    // is fixed here as well.
    EXPECT_EQ(firstOutput, "00\r\n");
    // The message line left pending is not sent.
    EXPECT_EQ(firstMessages.size(), 1u);
}

}  // namespace
}  // namespace netfmt

// The entry: its files, its failures with their messages in order, the count line, and that
// calls do not see each other.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "netfmt_framework.h"
#include "test_support.h"

namespace netfmt {
namespace {

namespace fs = std::filesystem;

int writeNetNames(Formatter& f) {
    f.WriteSymbol(1, 0);
    f.WriteNewLine(1);
    return 0;
}

int messageInInit(Formatter& f) {
    f.WriteString(0, "Creating Netlist...");
    f.WriteNewLine(0);
    return 0;
}

int writeToSecondFile(Formatter& f) {
    f.WriteString(2, "second\n");
    return 0;
}

constexpr FormatHooks kNetNames = {.FormatInit = messageInInit, .FormatNetBegin = writeNetNames};
constexpr FormatHooks kSecondWriter = {.FormatInit = writeToSecondFile};

constexpr std::string_view kOneFile = "NVSWITCHES ";
constexpr std::string_view kTwoFiles = "NVSWITCHES /2 Two files\n";

class EntryTest : public testing::TempFolderTest {
  protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        writeFile("DESIGN.KNL", testing::testData("design.KNL"));
    }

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
    EXPECT_EQ(messages_, (std::vector<std::string>{"3 Parts, 2 Library Parts, 5 Nets, 9 Pins\n",
                                                   "Creating Netlist..."}));
    EXPECT_EQ(testing::readFile(path("out1.net")), testing::crlf("N1\nN2\nN3\nGND\nVCC\n"));
    EXPECT_FALSE(exists("IFORM.TMP"));
    EXPECT_FALSE(exists("out2.net"));  // no "/2": the second name is not looked at
}

TEST_F(EntryTest, AppendsKnlToTheDesignPathAsItStands) {
    fs::create_directory(path("WORK"));
    fs::rename(path("DESIGN.KNL"), path("WORK/BOARD.KNL"));
    EXPECT_EQ(run(kOneFile, kNetNames, "WORK/BOARD"), 0);
    // A design path that already ends in an extension keeps it.
    writeFile("BOARD.SCH.KNL", testing::testData("design.KNL"));
    EXPECT_EQ(run(kOneFile, kNetNames, "BOARD.SCH"), 0);
}

TEST_F(EntryTest, LongPathsAreNeverCut) {
    std::string longName(200, 'd');
    fs::create_directories(path(longName) / longName);
    std::string design = longName + "/" + longName + "/" + std::string(120, 'B');
    writeFile(design + ".KNL", testing::testData("design.KNL"));
    EXPECT_EQ(run(kOneFile, kNetNames, design, longName + "/" + std::string(150, 'o')), 0);
    EXPECT_EQ(messages_.size(), 2u);
}

TEST_F(EntryTest, WritingToAnUndeclaredSecondFileIsReported) {
    EXPECT_EQ(run(kOneFile, kSecondWriter), 0);
    EXPECT_EQ(messages_.back(), "[FMT0001] WriteString to illegal file 2");
}

TEST_F(EntryTest, SecondFileWhenDeclared) {
    EXPECT_EQ(run(kTwoFiles, kSecondWriter), 0);
    EXPECT_EQ(testing::readFile(path("out2.net")), "second\r\n");
}

struct EntryFailure {
    const char* name;
    std::string_view declaration;
    void (*prepare)(const fs::path& folder);
    std::string first;
    std::string second;
    std::vector<std::string> messages;
    bool firstCreated;   // and left empty
    bool secondCreated;  // and left empty
};
void PrintTo(const EntryFailure& value, std::ostream* out) {
    *out << value.name;
}

void writeKnl(const fs::path& folder, const char* content) {
    std::ofstream(folder / "DESIGN.KNL", std::ios::binary) << content;
}

class EntryFailureTest : public EntryTest, public ::testing::WithParamInterface<EntryFailure> {};

TEST_P(EntryFailureTest, ClosesDeletesAndReturns2) {
    const EntryFailure& failure = GetParam();
    if (failure.prepare != nullptr)
        failure.prepare(folder_);
    EXPECT_EQ(run(failure.declaration, kNetNames, "DESIGN", failure.first, failure.second), 2);
    EXPECT_EQ(messages_, failure.messages);
    EXPECT_EQ(exists(failure.first), failure.firstCreated);
    if (failure.firstCreated) {
        EXPECT_EQ(testing::readFile(path(failure.first)), "");
    }
    EXPECT_EQ(fs::is_regular_file(path("out2.net")), failure.secondCreated);
    if (failure.secondCreated) {
        EXPECT_EQ(testing::readFile(path("out2.net")), "");
    }
    EXPECT_FALSE(fs::is_regular_file(path("IFORM.TMP")));
}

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
     .prepare = [](const fs::path& folder) { fs::create_directory(folder / "IFORM.TMP"); },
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
     .messages = {"[FMT0016] Internal error - can't open intermediate file"},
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
             writeKnl(folder,
                      "(pcb (placement (component A (place U1))) (network (net N) (net M)))");
         },
     .first = "out1.net",
     .second = "out2.net",
     .messages = {"[FMT0022] No nets in the design"},
     .firstCreated = true,
     .secondCreated = false},
};

INSTANTIATE_TEST_SUITE_P(Entry, EntryFailureTest, ::testing::ValuesIn(kEntryFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EntryTest, TempFolderOfTheNameIsLeftAlone) {
    fs::create_directory(path("IFORM.TMP"));
    EXPECT_EQ(run(kOneFile, kNetNames), 2);
    EXPECT_TRUE(fs::is_directory(path("IFORM.TMP")));
}

// Symbols, table texts, pipetext position and format state from one call must not reach the
// next one.
struct Leftovers {
    int calls = 0;
};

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
    f.SetSymbolText(kExitType, "W");
    f.SetLegalChars("AB");
    f.WriteNumber(1, f.HasOnlyLegalChars(symbol));
    f.WriteString(1, "\n");
    f.WriteString(0, "pending");
    return 0;
}

constexpr FormatHooks kUseEverything = {.FormatInit = useEverything};

TEST_F(EntryTest, TwoCallsInARowGiveTheSameOutput) {
    EXPECT_EQ(run(kOneFile, kUseEverything), 1);
    std::string firstOutput = testing::readFile(path("out1.net"));
    std::vector<std::string> firstMessages = messages_;
    messages_.clear();
    EXPECT_EQ(run(kOneFile, kUseEverything), 1);
    EXPECT_EQ(testing::readFile(path("out1.net")), firstOutput);
    EXPECT_EQ(messages_, firstMessages);
    EXPECT_EQ(firstOutput, "00\r\n");
    // The message line left pending is not sent.
    EXPECT_EQ(firstMessages.size(), 1u);
}

}  // namespace
}  // namespace netfmt

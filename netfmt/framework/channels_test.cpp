// Output channels: the message line, the files in text mode, numbers, table texts and the
// appending of one channel's file to another.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "netfmt_framework.h"
#include "test_support.h"

namespace netfmt {
namespace {

namespace fs = std::filesystem;

class ChannelsTest : public testing::TempFolderTest {
  protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        formatter = std::make_unique<Formatter>("DESIGN", "", "NVSWITCHES ", collect());
        ASSERT_EQ(formatter->ReadIntermediateNetlistText(testing::testData("design.KNL")), 1);
        ASSERT_EQ(formatter->OpenChannel(1, path("one.txt").string()), 1);
        ASSERT_EQ(formatter->OpenChannel(3, path("IFORM.TMP").string()), 1);
    }

    std::string closeAndRead(const std::string& name) {
        formatter->CloseChannels();
        return testing::readFile(path(name));
    }

    std::unique_ptr<Formatter> formatter;
};

TEST_F(ChannelsTest, MessageLineIsSentAsOneText) {
    EXPECT_EQ(formatter->WriteString(0, "Creating "), 1);
    EXPECT_EQ(formatter->WriteString(0, "Netlist..."), 1);
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(formatter->WriteNewLine(0), 1);
    EXPECT_EQ(formatter->WriteNewLine(0), 1);
    EXPECT_EQ(messages_, (std::vector<std::string>{"Creating Netlist...", ""}));
}

TEST_F(ChannelsTest, MessageLineHolds125Characters) {
    std::string text(120, 'a');
    formatter->WriteString(0, text);
    formatter->WriteString(0, "bcdef");  // 125: still fits
    EXPECT_TRUE(messages_.empty());
    formatter->WriteString(0, "g");  // 126: the line goes first, the text starts the next
    EXPECT_EQ(messages_, (std::vector<std::string>{text + "bcdef"}));
    formatter->WriteString(0, std::string(200, 'h'));
    formatter->WriteNewLine(0);
    EXPECT_EQ(messages_, (std::vector<std::string>{text + "bcdef", "g", std::string(125, 'h')}));
}

// Pieces fill the line as WriteString does: each up to its first NUL, and one that does not fit
// sends the line so far and starts the next.
TEST_F(ChannelsTest, MessagePiecesFillTheLineAsWritesDo) {
    const std::string text(120, 'a');
    const std::string many(200, 'h');
    SendMessage(*formatter, {std::string_view(text), "bcdef", std::string_view("g\0gg", 4), "ij"});
    SendMessage(*formatter, {"k", std::string_view(many), std::string_view("\0m", 2)});
    SendMessage(*formatter, {"n", std::string_view("o\0p", 3), "q"});
    EXPECT_EQ(messages_,
              (std::vector<std::string>{text + "bcdef", "gij", "k", std::string(125, 'h'), "noq"}));
}

TEST_F(ChannelsTest, FilesGetCrLfLineEnds) {
    EXPECT_EQ(formatter->WriteString(1, "a\nb"), 1);
    EXPECT_EQ(formatter->WriteNewLine(1), 1);
    EXPECT_EQ(formatter->WriteString(1, "\n\n"), 1);
    // A text ends at its first NUL.
    EXPECT_EQ(formatter->WriteString(1, std::string_view("c\nd\0e\n", 6)), 1);
    EXPECT_EQ(closeAndRead("one.txt"), "a\r\nb\r\n\r\n\r\nc\r\nd");
}

// Texts are checked for line ends and NULs a word at a time: one at every place of texts of
// every length up to three words, among bytes next to them in value.
TEST_F(ChannelsTest, LineEndsAndNulsAtEveryPlace) {
    constexpr std::string_view kFill = "\x0b\x8a\xff\x01\x09x\x80\x7f";
    std::string expected;
    for (std::size_t size = 1; size <= 24; ++size) {
        for (std::size_t at = 0; at < size; ++at) {
            for (char special : {'\n', '\0'}) {
                std::string text;
                for (std::size_t i = 0; i < size; ++i)
                    text += kFill[(i + size) % kFill.size()];
                text[at] = special;
                EXPECT_EQ(formatter->WriteString(1, text), 1);
                expected += text.substr(0, at);
                if (special == '\n')
                    expected += "\r\n" + text.substr(at + 1);
            }
        }
        EXPECT_EQ(formatter->WriteString(1, std::string(size, 'y')), 1);
        expected += std::string(size, 'y');
    }
    EXPECT_EQ(closeAndRead("one.txt"), expected);
}

// Messages and symbols end a text at its first NUL, looked for a word at a time: one at every
// place of texts of every length up to three words.
TEST_F(ChannelsTest, MessagesAndSymbolsEndAtANulAtEveryPlace) {
    const int symbol = formatter->DeclareSymbol("text");
    for (std::size_t size = 1; size <= 24; ++size) {
        for (std::size_t at = 0; at <= size; ++at) {
            std::string text;
            for (std::size_t i = 0; i < size; ++i)
                text += static_cast<char>('\x01' + (i * 37 + size) % 250);
            if (at < size)
                text[at] = '\0';
            messages_.clear();
            formatter->WriteString(0, text);
            formatter->WriteNewLine(0);
            EXPECT_EQ(messages_, std::vector<std::string>{text.substr(0, at)}) << size << " " << at;
            formatter->SetSymbolText(symbol, text);
            EXPECT_EQ(UserText(*formatter, symbol), text.substr(0, at)) << size << " " << at;
        }
    }
}

TEST_F(ChannelsTest, IllegalChannelsAreReported) {
    struct Case {
        int channel;
        const char* message;
    };
    const Case cases[] = {
        {.channel = 2, .message = "[FMT0001] WriteString to illegal file 2"},
        {.channel = 4, .message = "[FMT0001] WriteString to illegal file 4"},
        {.channel = -1, .message = "[FMT0001] WriteString to illegal file -1"},
    };
    for (const Case& c : cases) {
        messages_.clear();
        EXPECT_EQ(formatter->WriteString(c.channel, "x"), 0);
        EXPECT_EQ(formatter->WriteNewLine(c.channel), 0);
        EXPECT_EQ(messages_, (std::vector<std::string>{c.message, c.message}));
    }
}

TEST_F(ChannelsTest, NumbersAreFilledToTheWidth) {
    struct Case {
        int width;
        int value;
        const char* text;
    };
    const Case cases[] = {
        {.width = 1, .value = 7, .text = "7"},           {.width = 3, .value = 7, .text = "007"},
        {.width = 5, .value = 42, .text = "00042"},      {.width = 5, .value = -1, .text = "000-1"},
        {.width = 5, .value = 123456, .text = "123456"}, {.width = 0, .value = 0, .text = "0"},
    };
    for (const Case& c : cases) {
        formatter->SetNumberWidth(c.width);
        EXPECT_EQ(formatter->FormatNumber(c.value), c.text);
        EXPECT_EQ(formatter->WriteNumber(1, c.value), 1);
        formatter->WriteString(1, " ");
    }
    EXPECT_EQ(closeAndRead("one.txt"), "7 007 00042 000-1 123456 0 ");
}

TEST_F(ChannelsTest, WritingSymbols) {
    int it = formatter->DeclareSymbol("it");
    formatter->SetSymbolText(it, "U1");
    formatter->SelectPartByRef(it);
    formatter->RewindPipeText();  // current line |A
    formatter->SetNumberWidth(2);
    struct Case {
        int id;
        int returned;
    };
    const Case cases[] = {{.id = 11, .returned = 1}, {.id = 21, .returned = 1},
                          {.id = 38, .returned = 1}, {.id = 24, .returned = 1},
                          {.id = 35, .returned = 1}, {.id = it, .returned = 1},
                          {.id = 41, .returned = 0}, {.id = 120, .returned = 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(formatter->WriteSymbol(1, c.id), c.returned) << c.id;
        formatter->WriteString(1, "|");
    }
    // The timestamp cut to 8, the pipetext line from its second character, nothing for
    // symbol 38, the letter A, PartCursor in two digits, the user symbol's text.
    EXPECT_EQ(closeAndRead("one.txt"), "01234567|A||A|03|U1|||");
    EXPECT_EQ(formatter->WriteSymbol(2, 3), 1);  // written or not, a valid symbol gives 1
}

// Pieces are written as the operations they stand for: a Padded symbol as a copy of it that
// PadSymbol filled or cut, to a file and to the message line alike.
TEST_F(ChannelsTest, PiecesAreWrittenAsTheirSymbols) {
    const int it = formatter->DeclareSymbol("it");
    formatter->SetSymbolText(it, "U1");
    formatter->SelectPartByRef(it);
    const int text = formatter->DeclareSymbol("text");
    const int copy = formatter->DeclareSymbol("copy");
    formatter->SetNumberWidth(3);
    struct Case {
        const char* name;
        std::string text;  // of the user symbol `text`
        Piece piece;
        std::string written;
    };
    const Case cases[] = {
        {"FixedText", "", "abc", "abc"},
        {"UserSymbol", "a\nb", Sym{text}, "a\r\nb"},
        {"ShorterIsFilled", "ab", Padded{text, 5}, "ab   "},
        {"LongerIsCut", "abcdefghijkl", Padded{text, 9}, "abcdefghi"},
        {"ExactStays", "abcd", Padded{text, 4}, "abcd"},
        {"NoWidthIsEmpty", "abcd", Padded{text, 0}, ""},
        {"NegativeWidthIsEmpty", "abcd", Padded{text, -3}, ""},
        {"EmptyIsAllBlanks", "", Padded{text, 40}, std::string(40, ' ')},
        {"LineFeedCountsOnce", "a\nb", Padded{text, 4}, "a\r\nb "},
        {"NulEndsTheText", std::string("ab\0cd", 5), Padded{text, 6}, "ab    "},
        {"SystemText", "", Padded{3, 4}, "U1  "},
        {"SystemTextCut", "", Padded{3, 1}, "U"},
        {"NumberSymbol", "", Padded{35, 5}, "003  "},
        {"InvalidSymbol", "", Padded{41, 3}, ""},
        {"InvalidUserSymbol", "", Padded{130, 3}, ""},
    };
    std::string file;
    std::string copies;
    for (const Case& c : cases) {
        formatter->FindUserSymbol(text)->text = c.text;
        WritePieces(*formatter, 1, {"[", c.piece, "]"});
        file += "[" + c.written + "]";
        messages_.clear();
        SendMessage(*formatter, {"<", c.piece, ">"});
        std::string message = "<";
        for (char ch : c.written) {
            if (ch != '\r')
                message += ch;
        }
        EXPECT_EQ(messages_, std::vector<std::string>{message + ">"}) << c.name;
        if (c.piece.width >= 0 && formatter->CopySymbol(c.piece.symbol, copy) == 1) {
            formatter->PadSymbol(copy, c.piece.width);
            formatter->WriteSymbol(3, copy);
            copies += c.written;
        }
    }
    WriteLine(*formatter, {"end", Padded{3, 3}});
    file += "endU1 \r\n";
    EXPECT_EQ(closeAndRead("one.txt"), file);
    // Each Padded piece wrote what a copy filled or cut by PadSymbol writes.
    EXPECT_EQ(testing::readFile(path("IFORM.TMP")), copies);
}

TEST_F(ChannelsTest, TableTexts) {
    EXPECT_EQ(formatter->SetTableText(0, "zero"), 1);
    EXPECT_EQ(formatter->SetTableText(15, "fifteen"), 1);
    EXPECT_EQ(formatter->SetTableText(16, "x"), 0);
    EXPECT_EQ(formatter->SetTableText(-1, "x"), 0);
    EXPECT_EQ(formatter->SetTableText(0, "again"), 1);
    EXPECT_EQ(formatter->WriteTableText(1, 0), 1);
    EXPECT_EQ(formatter->WriteTableText(1, 15), 1);
    EXPECT_EQ(formatter->WriteTableText(1, 7), 1);
    EXPECT_EQ(formatter->WriteTableText(1, 16), 0);
    EXPECT_EQ(formatter->WriteTableText(1, -1), 0);
    EXPECT_EQ(closeAndRead("one.txt"), "againfifteen");
}

TEST_F(ChannelsTest, ConcatenateAppendsTheTemporaryFile) {
    formatter->WriteString(1, "head\n");
    formatter->WriteString(3, "tmp 1\ntmp 2\n");
    EXPECT_EQ(formatter->ConcatenateFiles(1, 3), 1);
    // The source stays open for reading: writes to it no longer reach its file.
    EXPECT_EQ(formatter->WriteString(3, "lost\n"), 1);
    formatter->WriteString(1, "tail\n");
    EXPECT_EQ(closeAndRead("one.txt"), "head\r\ntmp 1\r\ntmp 2\r\ntail\r\n");
    EXPECT_EQ(testing::readFile(path("IFORM.TMP")), "tmp 1\r\ntmp 2\r\n");
    EXPECT_TRUE(messages_.empty());
}

TEST_F(ChannelsTest, ConcatenateReadsBackWhatWasWrittenNotWhatTheNameNowHolds) {
    formatter->WriteString(3, "tmp\n");
    // Another file put in its place under the same name.
    writeFile("other", "not this");
    fs::rename(path("other"), path("IFORM.TMP"));
    EXPECT_EQ(formatter->ConcatenateFiles(1, 3), 1);
    EXPECT_EQ(closeAndRead("one.txt"), "tmp\r\n");
}

TEST_F(ChannelsTest, LongTextsAndManyPiecesKeepEveryByte) {
    // More than a buffer holds, in one text and in many small ones, CR LF across its edges.
    std::string text;
    for (int i = 0; i < 100000; ++i)
        text += std::to_string(i) + (i % 3 == 0 ? "\n" : " \r");
    formatter->WriteString(1, text);
    for (char c : text)
        formatter->WriteString(3, std::string_view(&c, 1));
    EXPECT_EQ(formatter->ConcatenateFiles(1, 3), 1);
    EXPECT_EQ(closeAndRead("one.txt"), testing::crlf(text) + testing::crlf(text));
}

TEST_F(ChannelsTest, AFailedWriteIsReportedOnceAndNothingMoreIsWritten) {
    ASSERT_EQ(formatter->OpenChannel(2, "/dev/full"), 1);
    std::string line(1000, 'x');
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(formatter->WriteString(2, line), 1);  // the format goes on
        EXPECT_EQ(formatter->WriteString(1, line), 1);
    }
    formatter->WriteString(3, "tmp\n");
    formatter->ConcatenateFiles(1, 3);
    EXPECT_EQ(messages_,
              std::vector<std::string>{"[FMT0025] Can't write /dev/full: No space left on device"});
    // What the first file got before the failure stays until the entry empties the outputs;
    // nothing after it arrives.
    std::string first = closeAndRead("one.txt");
    EXPECT_LT(first.size(), 200u * line.size());
    EXPECT_EQ(first.find("tmp"), std::string::npos);
    EXPECT_EQ(messages_.size(), 1u);
}

TEST_F(ChannelsTest, ConcatenateRefusals) {
    EXPECT_EQ(formatter->ConcatenateFiles(0, 3), 0);
    EXPECT_EQ(formatter->ConcatenateFiles(1, 4), 0);
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(formatter->ConcatenateFiles(1, 2), 0);
    EXPECT_EQ(messages_, (std::vector<std::string>{"[FMT0009] Internal error -- one or other "
                                                   "file for concatentate not open"}));
}

TEST_F(ChannelsTest, ReportedTexts) {
    EXPECT_EQ(formatter->ReportText("plain"), 1);
    EXPECT_EQ(formatter->ReportResourceText(21), 1);
    EXPECT_EQ(formatter->ReportResourceText(2), 0);
    EXPECT_EQ(messages_, (std::vector<std::string>{"plain", "[FMT0021] No parts in the design"}));
}

}  // namespace
}  // namespace netfmt

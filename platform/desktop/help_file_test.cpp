/*
 * Checks the help file parser on two files of test data and on short texts written in place.
 * Together they cover titles, topic lookup, both kinds of line end, texts without a title and
 * lines that merely resemble a topic header.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "desktop.h"

namespace desktop {
namespace {

std::string fixture(const std::string& name) {
    std::ifstream in(std::string(std::getenv("LESSONAR_TESTDATA")) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(HelpFile, TitleAndOneTopicPerContext) {
    auto file = parseHelpFile(fixture("TUTOR.HLP"));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->title, "Help for Learning Skemra");
    ASSERT_EQ(file->topics.size(), 3u);
    EXPECT_EQ(file->topic(1001)->heading, "The start-up window");
    EXPECT_EQ(file->topic(1001)->text, "Choose Lessons to see the lesson menu.");
    EXPECT_EQ(file->topic(1003)->text,
              "Continue shows the next screen.\nGo Back shows the one before.");
    // A header with a number and no heading still starts a topic.
    EXPECT_EQ(file->topic(1004)->heading, "");
    EXPECT_EQ(file->topic(1004)->text, "The exercise window.");
    EXPECT_EQ(file->topic(1002), nullptr);
}

TEST(HelpFile, CarriageReturnsAndEmptyFiles) {
    auto file = parseHelpFile(fixture("CRLF.HLP"));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->title, "Help for Learning Skemra");
    EXPECT_EQ(file->topic(1002)->heading, "Lesson menu");
    EXPECT_EQ(file->topic(1002)->text, "Pick a lesson.");
    EXPECT_FALSE(parseHelpFile(""));
    // The first line is empty, so there is no title although a topic follows.
    EXPECT_FALSE(parseHelpFile("\n#1001 x\n"));
    // The second "#" line has no digit after the sign and the third has a letter right after its
    // number, so both stay text of topic 1001.
    auto hashes = parseHelpFile("T\n#1001 Topic\n#not a header\n#12x neither\n");
    ASSERT_TRUE(hashes);
    EXPECT_EQ(hashes->topic(1001)->text, "#not a header\n#12x neither");
}

}  // namespace
}  // namespace desktop

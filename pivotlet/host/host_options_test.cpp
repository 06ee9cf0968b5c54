/*
 * Checks the reading of the command line by calling ParseHostOptions directly, without starting
 * the program: which command follows from the options, where each value ends up and how each
 * refusal is worded. Two of the tests go through a table, so a new case is one more row.
 */
#include "host_options.h"

#include <gtest/gtest.h>

namespace pivotlet::host {
namespace {

TEST(HostOptions, ChoosesTheCommandFromWhatIsSelected) {
    struct Case {
        std::vector<std::string> arguments;
        Command command;
    };
    // The first four rows leave the choice to the parser; the last has no selection at all, so
    // there the page command can come only from --command.
    const Case cases[] = {
        {{"d.design"}, Command::kDesignManager},
        {{"d.design", "--pages", "PAGE1,SCHEM2/PAGE4"}, Command::kDesignManager},
        {{"d.design", "--objects", "A1,T1"}, Command::kPageEditor},
        {{"d.design", "--page", "PAGE1"}, Command::kPageEditor},
        {{"d.design", "--command", "page"}, Command::kPageEditor},
    };
    for (const Case& c : cases) {
        std::string error;
        auto options = ParseHostOptions(c.arguments, error);
        ASSERT_TRUE(options) << error;
        EXPECT_EQ(options->command, c.command) << c.arguments.back();
    }
}

TEST(HostOptions, ReadsEveryOption) {
    std::string error;
    // Options stand on both sides of the design file here, and the doubled comma must not give an
    // object with an empty name.
    auto options = ParseHostOptions(
        {"--objects", "A1,,T1", "--page", "SCHEM1/PAGE1", "d.design", "--answer", "cancel",
         "--physical", "--output", "out.design", "--plugin", "/x/pivotlet.so"},
        error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->designFile, "d.design");
    EXPECT_EQ(options->objects, (std::vector<std::string>{"A1", "T1"}));
    EXPECT_EQ(options->openPage, "SCHEM1/PAGE1");
    EXPECT_EQ(options->answer, Answer::kCancel);
    EXPECT_TRUE(options->physicalView);
    EXPECT_EQ(options->outputFile, "out.design");
    EXPECT_EQ(options->pluginPath, "/x/pivotlet.so");
    EXPECT_TRUE(ParseHostOptions({"--help"}, error)->help);
}

TEST(HostOptions, RefusesWhatMakesNoSense) {
    struct Case {
        std::vector<std::string> arguments;
        const char* error;
    };
    // In the last two rows each option is right by itself; they are refused only by the checks
    // made after all words have been read.
    const Case cases[] = {
        {{}, "no design file given"},
        {{"a", "b"}, "one design file only"},
        {{"a", "--answer", "maybe"}, "--answer is ok or cancel, not 'maybe'"},
        {{"a", "--command", "run"}, "--command is design or page, not 'run'"},
        {{"a", "--pages"}, "--pages needs a value"},
        {{"a", "--verbose"}, "unknown option --verbose"},
        {{"a", "--command", "design", "--objects", "A1"},
         "--objects and --page belong to the page editor's command"},
        {{"a", "--objects", "A1", "--pages", "P"},
         "--pages belongs to the Design Manager's command"},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so that a message left by an earlier one cannot pass for this
        // one's.
        std::string error;
        EXPECT_FALSE(ParseHostOptions(c.arguments, error));
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
}  // namespace pivotlet::host

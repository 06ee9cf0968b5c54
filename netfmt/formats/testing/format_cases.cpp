// Tables of format cases: one design each, run through the module and checked.
#include "format_testing.h"

namespace netfmt::testing {

// With `nodes` 2 the net gets "U1-1" and "U1-2"; with 0 it stays in the design without nodes. The
// part names no component, so it gets one of its own.
DesignSpec OneNet(const std::string& name, const std::string& type, int nodes) {
    DesignSpec design{.parts = {{"U1", "CHIP", "DIP"}}};
    NetSpec net{name, type, {}};
    for (int pin = 1; pin <= nodes; ++pin)
        net.nodes.push_back("U1-" + std::to_string(pin));
    design.nets.push_back(net);
    return design;
}

void PrintTo(const FormatCase& formatCase, std::ostream* out) {
    *out << formatCase.name;
}

// GoogleTest builds the test name from this, so case names must be unique in their table and made
// of letters, digits and underscores.
std::string CaseName(const ::testing::TestParamInfo<FormatCase>& info) {
    return info.param.name;
}

void ExpectCase(const std::string& modulePath, const std::string& first,
                const FormatCase& formatCase) {
    // Only the switches are set, so the second output name keeps its default and is passed even
    // for cases that expect nothing in that file.
    const FormatRun run =
        RunModule(modulePath, BuildNetlist(formatCase.design), {.switches = formatCase.switches});
    EXPECT_TRUE(HasLines(run.output, formatCase.lines)) << run.output;
    EXPECT_TRUE(HasLines(run.secondOutput, formatCase.secondLines)) << run.secondOutput;
    // The whole list is compared, so an additional, missing or reordered message fails the case,
    // unlike the output checks, which look for a part of the file.
    EXPECT_EQ(run.messages, RunMessages(first, formatCase.design, formatCase.warnings));
    EXPECT_EQ(run.result, formatCase.result);
    EXPECT_FALSE(run.temporaryFileLeft);
}

void ExpectGolden(const std::string& modulePath, const Golden& golden) {
    const std::string output = ReadTestData(golden.output);
    // Without a named second fixture nothing is read here and the second output is not compared
    // below.
    const std::string secondOutput =
        golden.secondOutput.empty() ? "" : ReadTestData(golden.secondOutput);
    int call = 0;
    for (const FormatRun& run :
         RunModuleRepeatedly(modulePath, ReadTestData(golden.netlist), golden.options, 2)) {
        // Tells in a failure whether the first or the second call differed; a failure in call 2
        // alone points to state left behind by the first.
        SCOPED_TRACE("call " + std::to_string(++call));
        EXPECT_EQ(run.output, output);
        if (!golden.secondOutput.empty()) {
            EXPECT_EQ(run.secondOutput, secondOutput);
        }
        EXPECT_EQ(run.messages, golden.messages);
        EXPECT_EQ(run.result, golden.result);
        EXPECT_FALSE(run.temporaryFileLeft);
    }
}

void ExpectModuleTexts(const std::string& modulePath, const std::string& switchDeclaration,
                       const std::string& versionText) {
    const ModuleTexts texts = ReadModuleTexts(modulePath);
    EXPECT_EQ(texts.switchDeclaration, switchDeclaration);
    EXPECT_EQ(texts.versionText, versionText);
}

}  // namespace netfmt::testing

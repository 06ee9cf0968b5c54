// Test support for formatter modules: a run of a real module through its IformDLL72 export, and
// a builder of small intermediate netlists.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace netfmt::testing {

// What one call of a module gave: its result, every text its callback received (one entry per
// call) and the bytes of its output files.
struct FormatRun {
    int result = -1;
    std::vector<std::string> messages;
    std::string output;
    std::string secondOutput;
    // A file other than the netlist and the outputs in the folder after the call: the
    // work file is never seen there.
    bool temporaryFileLeft = false;
};

struct RunOptions {
    std::string switches = {};
    // The second output name, in the run's folder; empty: an empty name is passed.
    std::string secondOutputName = "SECOND.NET";
};

// Loads the module at `modulePath`, writes `netlist` as DESIGN.KNL in a fresh temporary folder,
// makes that folder current (the work file lives there) and calls IformDLL72 once.
FormatRun RunModule(const std::string& modulePath, const std::string& netlist,
                    const RunOptions& options = {});

// Calls IformDLL72 `calls` times in a row on one loaded module, in one folder, and gives what
// each call sent and left in the files.
std::vector<FormatRun> RunModuleRepeatedly(const std::string& modulePath,
                                           const std::string& netlist, const RunOptions& options,
                                           int calls);

// The two exported texts of a module.
struct ModuleTexts {
    std::string switchDeclaration;
    std::string versionText;
};
ModuleTexts ReadModuleTexts(const std::string& modulePath);

// The message texts that every run sends around the format's own: the count line.
std::string CountLine(int parts, int components, int nets, int pins);

// Turns line feeds into the CR LF that output files hold.
std::string Crlf(const std::string& text);

// Reads a test fixture from the folder named by LESSONAR_TESTDATA.
std::string ReadTestData(const std::string& name);

// A design in table form. Each part has a component of its own unless `component` names a
// shared one; the library image of a component lists the pins its parts use on nets, plus the
// pins given in `pins`.
struct PinSpec {
    std::string component = {};
    std::string pin = {};
    std::string pinName = {};
    std::string pinType = {};  // the pintype value as written in the netlist; empty: none
};
struct PartSpec {
    std::string reference = {};
    std::string value = {};
    std::string footprint = {};
    std::string component = {};  // empty: "C_" + reference
};
struct NetSpec {
    std::string name = {};
    std::string type = {};                // the nettype value; empty: none (the reader's "L")
    std::vector<std::string> nodes = {};  // reference "-" pin
};
struct DesignSpec {
    std::vector<std::pair<std::string, std::string>> description = {};  // keyword, value
    std::vector<PartSpec> parts = {};
    std::vector<NetSpec> nets = {};
    std::vector<PinSpec> pins = {};
};

// The intermediate netlist of a design: values through partvaluecombine "{VALUE}", footprints
// through pcbfootprintcombine "{FOOTPRINT}" (a part with an empty footprint has none).
std::string BuildNetlist(const DesignSpec& design);

// The count line that a run of `design` sends before the format's hooks run.
std::string CountLine(const DesignSpec& design);

// The messages of a run of a format whose first message is `first` and whose last is "Done":
// the count line (sent before the hooks run), `first`, the format's own messages, "Done".
std::vector<std::string> RunMessages(const std::string& first, const DesignSpec& design,
                                     const std::vector<std::string>& own);

// Whether `output` holds `lines` (line feeds standing for CR LF) as a run of whole lines: the run
// starts at the start of a line, and ends at a line end, or at the end of the file when `lines`
// does not end with a line feed. Empty `lines` ask nothing.
bool HasLines(const std::string& output, const std::string& lines);

// The part of `output` from the line `line` (without its line end) on; empty when no line holds
// exactly that text.
std::string OutputFrom(const std::string& output, const std::string& line);

// A design of one part U1 (value CHIP, footprint DIP) and one net of `name` and `type` whose
// nodes are U1's pins 1, 2, ... `nodes`.
DesignSpec OneNet(const std::string& name, const std::string& type, int nodes);

// One edge case of a format, for a table of cases.
struct FormatCase {
    std::string name;
    DesignSpec design = {};
    std::string switches = {};
    std::string lines = {};                  // a run of whole lines the first output must hold
    std::string secondLines = {};            // and the second output, for a "/2" format
    std::vector<std::string> warnings = {};  // the format's own messages
    int result = 0;
};

// Failures name the case, not its bytes.
void PrintTo(const FormatCase& formatCase, std::ostream* out);
std::string CaseName(const ::testing::TestParamInfo<FormatCase>& info);

// Runs a case through the module and checks the outputs, the messages (the count line, `first`,
// the case's warnings, "Done") and the result.
void ExpectCase(const std::string& modulePath, const std::string& first,
                const FormatCase& formatCase);

// A golden run: fixtures of testdata/ by name, and what the run must send and return.
struct Golden {
    std::string netlist;
    std::string output;
    std::string secondOutput = {};  // for a "/2" format
    std::vector<std::string> messages = {};
    int result = 0;
    RunOptions options = {};
};

// Runs the netlist fixture through the module twice in a row and checks, for each call, the
// output files byte for byte, the messages and the result, and that the temporary file is gone:
// a second call in the same module must give what the first gave.
void ExpectGolden(const std::string& modulePath, const Golden& golden);

// The two exported texts of a module.
void ExpectModuleTexts(const std::string& modulePath, const std::string& switchDeclaration,
                       const std::string& versionText);

}  // namespace netfmt::testing

// The entry of every formatter: files, reading, checks, the count line and the run.

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>

#include "call_state.h"
#include "messages.h"

namespace netfmt {
namespace {

// The call's files, so that every way out closes the same things: a call that fails leaves
// its output files empty.
class OpenedFiles {
  public:
    explicit OpenedFiles(Formatter::CallState& state) : state_(state) {}
    ~OpenedFiles() {
        if (!finished_)
            AbandonChannels(state_);
    }
    // False when a write, flush or close of the call failed.
    bool finish() {
        finished_ = true;
        return FinishChannels(state_);
    }

  private:
    Formatter::CallState& state_;
    bool finished_ = false;
};

int fail(Formatter& formatter, int message) {
    formatter.ReportResourceText(message);
    return kErrors;
}

// Text 16, then the path looked for and why it could not be opened.
int failMissingNetlist(Formatter& formatter, const std::string& netlistPath, int error) {
    fail(formatter, 16);
    std::error_code ignored;
    std::string shown = std::filesystem::absolute(netlistPath, ignored).string();
    Report(formatter.state(),
           formatText(kNetlistLookedForText, {textArgument(shown.empty() ? netlistPath : shown),
                                              textArgument(std::strerror(error))}));
    return kErrors;
}

int runCall(Formatter& formatter, const FormatModule& module, const FormatterCall& call) {
    bool twoOutputs = module.switchDeclaration.find("/2") != std::string_view::npos;
    std::string netlistPath = std::string(call.designPath) + ".KNL";
    // An output that is the netlist or the other output would be emptied before it is read
    // or written: refused before any file is opened.
    if (std::optional<SharedFile> shared = FindSharedFile(
            netlistPath, call.firstOutputPath, twoOutputs ? call.secondOutputPath : "")) {
        Report(formatter.state(), formatText(kSameFileText, {textArgument(shared->output),
                                                             textArgument(shared->other)}));
        return kErrors;
    }
    OpenedFiles opened(formatter.state());
    if (formatter.OpenChannel(kFirstOutputChannel, std::string(call.firstOutputPath)) == 0)
        return fail(formatter, 12);
    if (twoOutputs) {
        if (call.secondOutputPath.empty())
            return fail(formatter, 14);
        if (formatter.OpenChannel(kSecondOutputChannel, std::string(call.secondOutputPath)) == 0) {
            return fail(formatter, 13);
        }
    }
    if (OpenWorkFile(formatter.state()) == 0)
        return fail(formatter, 15);

    std::FILE* netlist = std::fopen(netlistPath.c_str(), "rb");
    if (netlist == nullptr)
        return failMissingNetlist(formatter, netlistPath, errno);
    std::fclose(netlist);
    if (formatter.ReadIntermediateNetlist(netlistPath) == 0)
        return fail(formatter, 18);
    if (formatter.PartCount() == 0)
        return fail(formatter, 21);
    if (formatter.NetCount() == 0 || formatter.PinCount() == 0)
        return fail(formatter, 22);

    formatter.ReportText(std::to_string(formatter.PartCount()) + " Parts, " +
                         std::to_string(formatter.ComponentCount()) + " Library Parts, " +
                         std::to_string(formatter.NetCount()) + " Nets, " +
                         std::to_string(formatter.PinCount()) + " Pins\n");
    int result = formatter.RunFormat(module.hooks);
    if (formatter.state().netlistWarned)
        result = std::max(result, static_cast<int>(kWarnings));
    // A file that did not get every byte fails the call, whatever the format made of it.
    if (!opened.finish())
        return kErrors;
    return result;
}

}  // namespace

int RunFormatter(const FormatModule& module, const FormatterCall& call) {
    try {
        Formatter formatter(call.designPath, call.switches, module.switchDeclaration, call.report);
        return runCall(formatter, module, call);
    } catch (const std::exception&) {
        // Out of memory (or a text past what the library can hold): the files are closed, the
        // outputs emptied, and the call state is gone with all it held.
        return kErrors;
    }
}

}  // namespace netfmt

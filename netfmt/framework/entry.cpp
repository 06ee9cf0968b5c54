// The entry of every formatter: files, reading, checks, the count line and the run.

#include <cstdio>
#include <exception>

#include "call_state.h"
#include "messages.h"

namespace netfmt {
namespace {

constexpr const char* kTempFileName = "IFORM.TMP";

// What one call opened, so that every way out closes and deletes the same things.
class OpenedFiles {
  public:
    explicit OpenedFiles(Formatter& formatter) : formatter_(formatter) {}
    ~OpenedFiles() { close(); }
    void tempFileCreated() { tempFileCreated_ = true; }
    void close() {
        formatter_.CloseChannels();
        if (tempFileCreated_)
            std::remove(kTempFileName);
        tempFileCreated_ = false;
    }

  private:
    Formatter& formatter_;
    bool tempFileCreated_ = false;
};

int fail(Formatter& formatter, int message) {
    formatter.ReportResourceText(message);
    return kErrors;
}

int runCall(Formatter& formatter, const FormatModule& module, const FormatterCall& call) {
    if (formatter.OpenChannel(kFirstOutputChannel, std::string(call.firstOutputPath)) == 0) {
        return fail(formatter, 12);
    }
    OpenedFiles opened(formatter);
    if (module.switchDeclaration.find("/2") != std::string_view::npos) {
        if (call.secondOutputPath.empty())
            return fail(formatter, 14);
        if (formatter.OpenChannel(kSecondOutputChannel, std::string(call.secondOutputPath)) == 0) {
            return fail(formatter, 13);
        }
    }
    if (formatter.OpenChannel(kTempFileChannel, kTempFileName) == 0)
        return fail(formatter, 15);
    opened.tempFileCreated();

    std::string netlistPath = std::string(call.designPath) + ".KNL";
    std::FILE* netlist = std::fopen(netlistPath.c_str(), "rb");
    if (netlist == nullptr)
        return fail(formatter, 16);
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
    opened.close();
    return result;
}

}  // namespace

int RunFormatter(const FormatModule& module, const FormatterCall& call) {
    try {
        Formatter formatter(call.designPath, call.switches, module.switchDeclaration, call.report);
        return runCall(formatter, module, call);
    } catch (const std::exception&) {
        // Out of memory (or a text past what the library can hold): the files are closed and
        // IFORM.TMP deleted on the way out, and the call state is gone with all it held.
        return kErrors;
    }
}

}  // namespace netfmt

// Fuzzes the intermediate netlist reader and a whole formatter call on what it read: the
// reader and every walk over the tables must survive any file, and a network section read on
// several threads must read as it does on one.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "call_state.h"
#include "netfmt_framework.h"

namespace {

// Every call makes its work file and the output file in the current folder, so each input runs in
// a scratch folder of its own; the fuzzer's own folder is current again between inputs, as
// its corpus paths may be relative.
class InScratchFolder {
  public:
    InScratchFolder() : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(scratch());
    }
    ~InScratchFolder() { std::filesystem::current_path(previous_); }

  private:
    static const std::filesystem::path& scratch() {
        static const std::filesystem::path folder = [] {
            std::string pattern =
                (std::filesystem::temp_directory_path() / "netfmt-fuzz-XXXXXX").string();
            if (mkdtemp(pattern.data()) == nullptr)
                std::abort();
            return std::filesystem::path(pattern);
        }();
        return folder;
    }
    std::filesystem::path previous_;
};

int declare(netfmt::Formatter& f, const char* name, const char* text) {
    int id = f.DeclareSymbol(name);
    f.SetSymbolText(id, text);
    return id;
}

// Every walk the formats use, over whatever was read.
void walkEverything(netfmt::Formatter& f) {
    int all = declare(f, "all", "ALL");
    int nodes = declare(f, "nodes", "NODES");
    int signals = declare(f, "signals", "SIGNALS");
    int name = declare(f, "name", "");
    int value = declare(f, "value", "");
    for (int id = 0; id <= 40; ++id)
        f.SymbolLength(id);
    if (f.PartCount() > 0 && f.IterateFirst(all) == 1) {
        do {
            for (int more = f.IterateFirst(nodes); more == 1; more = f.IterateNext(nodes)) {
                f.SystemText(4);
                f.SystemText(5);
                for (int p = f.FirstPinProperty(name, value); p == 1;
                     p = f.NextPinProperty(name, value)) {
                }
            }
            for (int p = f.FirstPartProperty(name, value); p == 1;
                 p = f.NextPartProperty(name, value)) {
            }
            f.SystemText(8);
            f.SystemText(11);
        } while (f.IterateNext(all) == 1);
    }
    if (f.NetCount() > 0 && f.IterateFirst(signals) == 1) {
        do {
            for (int p = f.FirstNetProperty(name, value); p == 1;
                 p = f.NextNetProperty(name, value)) {
            }
            f.IsLastNetNode();
        } while (f.IterateNext(signals) == 1);
    }
    int heading = declare(f, "heading", "PLD");
    for (int more = f.RewindPipeText(); more == 1; more = f.NextPipeTextLine()) {
        f.LineHasBlockHeading();
    }
    f.RewindPipeText();
    f.FindPipeTextBlock(heading);
    for (const char* key : {"PARTVALUE", "LIBRARY", "LOOKUP", "REFERENCE"}) {
        f.SortPartsBy(key);
        while (f.SkipPartGroup() == 1 && f.NextPartInGroup() == 1) {
        }
    }
    f.SortNetsByName();
    f.SortPartsByRef();
}

struct NetDump {
    std::string text;
};

constexpr netfmt::FormatHooks kNetDumpHooks = {
    .FormatNetBegin =
        [](netfmt::Formatter& f) {
            f.FormatState<NetDump>().text += std::string(f.SystemText(0)) + ":";
            return 0;
        },
    .FormatNode =
        [](netfmt::Formatter& f) {
            f.FormatState<NetDump>().text +=
                " " + std::string(f.SystemText(3)) + "." + std::string(f.SystemText(4));
            return 0;
        },
    .FormatNetEnd =
        [](netfmt::Formatter& f) {
            f.FormatState<NetDump>().text += ";";
            return 0;
        }};

// The result, messages and nets of a read whose network sections are scanned in stretches of
// `stretchBytes` (one thread: none).
std::string readNets(std::string_view netlist, std::size_t stretchBytes, unsigned threads) {
    std::string dump;
    netfmt::Formatter formatter("DESIGN", "", "", [&](const char* text) { dump += text; });
    formatter.state().sectionStretchBytes = stretchBytes;
    formatter.state().readThreads = threads;
    int result = formatter.ReadIntermediateNetlistText(netlist);
    dump += std::to_string(result);
    if (result == 1) {
        dump += std::to_string(formatter.PinCount());
        formatter.RunFormat(kNetDumpHooks);
        dump += formatter.FormatState<NetDump>().text;
    }
    return dump;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    InScratchFolder scratch;
    std::string_view netlist(reinterpret_cast<const char*>(data), size);
    {
        netfmt::Formatter formatter("DESIGN", "", "NVSWITCHES ", nullptr);
        if (formatter.ReadIntermediateNetlistText(netlist) == 1)
            walkEverything(formatter);
    }
    if (readNets(netlist, 16, 4) != readNets(netlist, static_cast<std::size_t>(-1), 1))
        std::abort();
    if (std::FILE* file = std::fopen("DESIGN.KNL", "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    netfmt::FormatterCall call{.designPath = "DESIGN",
                               .firstOutputPath = "out.net",
                               .secondOutputPath = "",
                               .switches = "W",
                               .report = [](const char*) {}};
    netfmt::RunFormatter({.switchDeclaration = SwitchDeclaration, .hooks = netfmt::kFormatHooks},
                         call);
    return 0;
}

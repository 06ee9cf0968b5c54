// A netlist file that another program changes while it is read is not read: the read fails
// as for a bad file, and nothing is read from what the file held.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "call_state.h"
#include "netfmt_framework.h"
#include "test_support.h"

namespace netfmt {
namespace {

constexpr std::string_view kNetlist =
    "(pcb (placement (component A (place U1))) (library (image A (pin 0 1)))\n"
    " (network (net N (pins U1-1))))\n";

// A file changed by another program: its bytes as they become.
struct FileChange {
    const char* name;
    std::size_t padding;  // blank lines after the netlist, so that the file takes several reads
    std::function<void(const std::string& path)> change;
    int result;
};
void PrintTo(const FileChange& value, std::ostream* out) {
    *out << value.name;
}

void overwriteStart(const std::string& path, std::string_view bytes) {
    int descriptor = open(path.c_str(), O_WRONLY);
    ASSERT_GE(descriptor, 0);
    ASSERT_EQ(pwrite(descriptor, bytes.data(), bytes.size(), 0),
              static_cast<ssize_t>(bytes.size()));
    close(descriptor);
}

const FileChange kChanges[] = {
    {.name = "Unchanged", .padding = 0, .change = [](const std::string&) {}, .result = 1},
    {.name = "Shortened",
     .padding = 0,
     .change = [](const std::string& path) { ASSERT_EQ(truncate(path.c_str(), 20), 0); },
     .result = 0},
    {.name = "ShortenedBeforeTheRestIsRead",
     .padding = std::size_t{9} << 20,
     .change = [](const std::string& path) { ASSERT_EQ(truncate(path.c_str(), 5 << 20), 0); },
     .result = 0},
    // Past its first stretch a file this large is read on several threads.
    {.name = "UnchangedReadOnThreads",
     .padding = std::size_t{40} << 20,
     .change = [](const std::string&) {},
     .result = 1},
    {.name = "ShortenedWhileReadOnThreads",
     .padding = std::size_t{40} << 20,
     .change = [](const std::string& path) { ASSERT_EQ(truncate(path.c_str(), 20 << 20), 0); },
     .result = 0},
    {.name = "Extended",
     .padding = 0,
     .change =
         [](const std::string& path) {
             std::ofstream(path, std::ios::binary | std::ios::app) << " (network)\n";
         },
     .result = 0},
    // The same size: only the change time tells.
    {.name = "Rewritten",
     .padding = 0,
     .change = [](const std::string& path) { overwriteStart(path, "(PCB"); },
     .result = 0},
};

class NetlistFileTest : public testing::TempFolderTest,
                        public ::testing::WithParamInterface<FileChange> {};

TEST_P(NetlistFileTest, AFileChangedWhileReadFailsTheRead) {
    std::string path = this->path("DESIGN.KNL").string();
    // Blank lines of 64 characters as the padding.
    std::string padding(GetParam().padding, ' ');
    for (std::size_t end = 63; end < padding.size(); end += 64)
        padding[end] = '\n';
    writeFile("DESIGN.KNL", std::string(kNetlist) + padding);
    // A change time long past, so that a change within the clock's tick still shows.
    const timespec longAgo[2] = {{.tv_sec = 1000000000, .tv_nsec = 0},
                                 {.tv_sec = 1000000000, .tv_nsec = 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), longAgo, 0), 0);

    Formatter formatter("DESIGN", "", "NVSWITCHES ", collect());
    int changes = 0;
    formatter.state().whileReadingNetlist = [&] {
        ++changes;
        GetParam().change(path);
    };
    EXPECT_EQ(formatter.ReadIntermediateNetlist(path), GetParam().result);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(messages_, std::vector<std::string>{});
    EXPECT_EQ(formatter.PartCount(), GetParam().result == 1 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Reader, NetlistFileTest, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

struct NetDump {
    std::string text;
};

constexpr FormatHooks kNetDumpHooks = {
    .FormatNetBegin =
        [](Formatter& f) {
            f.FormatState<NetDump>().text += std::string(f.SystemText(0)) + ":";
            return 0;
        },
    .FormatNode =
        [](Formatter& f) {
            f.FormatState<NetDump>().text +=
                " " + std::string(f.SystemText(3)) + "." + std::string(f.SystemText(4));
            return 0;
        },
    .FormatNetEnd =
        [](Formatter& f) {
            f.FormatState<NetDump>().text += ";";
            return 0;
        }};

// The counts, the title and every net with its nodes.
std::string dumpOf(Formatter& formatter) {
    std::string dump =
        std::to_string(formatter.PartCount()) + " " + std::to_string(formatter.NetCount()) + " " +
        std::to_string(formatter.PinCount()) + " " + std::string(formatter.SystemText(28)) + "\n";
    formatter.RunFormat(kNetDumpHooks);
    return dump + formatter.FormatState<NetDump>().text;
}

// A netlist of several megabytes read from its file reads as its text does: the memory of
// the text already read is given back, on one thread as the entries are read, on several as
// their scans are taken, and the entries that the scans refuse, the sections after it, are read
// all the same.
class LargeNetlistFileTest : public testing::TempFolderTest,
                             public ::testing::WithParamInterface<unsigned> {};

TEST_P(LargeNetlistFileTest, ReadsAsItsText) {
    std::string netlist = "(pcb\n (placement\n  (component C\n";
    for (int part = 1; part <= 40000; ++part)
        netlist += "   (place U" + std::to_string(part) + " (property (VALUE 10K)))\n";
    netlist += "  )\n )\n (library (image C";
    for (int pin = 1; pin <= 8; ++pin)
        netlist += " (pin 0 " + std::to_string(pin) + ")";
    netlist += "))\n (network\n";
    auto node = [](int n, char dash = '-') {
        return "U" + std::to_string(1 + n % 40000) + dash + std::to_string(1 + n / 40000);
    };
    // What the dump shows of the nets, each with its nodes.
    std::string nets;
    int refused = 300000;  // the nodes of the entries refused
    for (int net = 0; net < 150000; ++net) {
        std::string name = std::to_string(net);
        if (net % 5000 != 1) {
            netlist +=
                "  (net N" + name + " (pins " + node(2 * net) + " " + node(2 * net + 1) + "))\n";
            nets += "N" + name + ": " + node(2 * net, '.') + " " + node(2 * net + 1, '.') + ";";
            continue;
        }
        // Refused by the entries, over more than a page of lines.
        netlist += "  (net \"Q " + name + "\"\n   (pins";
        nets += "Q " + name + ":";
        for (int line = 0; line < 30; ++line) {
            netlist += "\n   ";
            for (int k = 0; k < 20; ++k) {
                netlist += " " + node(refused);
                nets += " " + node(refused++, '.');
            }
        }
        netlist += " (property (a b)))\n  )\n";
        nets += ";";
    }
    netlist +=
        " )\n (description (title \"After the network\"))\n (library (image C (pin 0 9)))\n)\n";
    // The network alone takes several steps of the text given back as it is read.
    ASSERT_GT(netlist.size(), std::size_t{7} << 20);
    writeFile("DESIGN.KNL", netlist);

    Formatter fromText("DESIGN", "", "NVSWITCHES ", nullptr);
    ASSERT_EQ(fromText.ReadIntermediateNetlistText(netlist), 1);
    Formatter fromFile("DESIGN", "", "NVSWITCHES ", nullptr);
    fromFile.state().readThreads = GetParam();
    ASSERT_EQ(fromFile.ReadIntermediateNetlist(path("DESIGN.KNL").string()), 1);
    std::string expected = "40000 150000 317940 After the network\n" + nets;
    EXPECT_EQ(dumpOf(fromText), expected);
    EXPECT_EQ(dumpOf(fromFile), expected);
}

INSTANTIATE_TEST_SUITE_P(Reader, LargeNetlistFileTest, ::testing::Values(1U, 0U),
                         [](const auto& info) {
                             return info.param == 1 ? std::string("OneThread")
                                                    : std::string("AllThreads");
                         });

}  // namespace
}  // namespace netfmt

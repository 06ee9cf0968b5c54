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
// the text already read is given back, and the sections after it are read all the same.
using LargeNetlistFileTest = testing::TempFolderTest;

TEST_F(LargeNetlistFileTest, ReadsAsItsText) {
    std::string netlist = "(pcb\n (placement\n  (component C\n";
    for (int part = 1; part <= 40000; ++part)
        netlist += "   (place U" + std::to_string(part) + " (property (VALUE 10K)))\n";
    netlist += "  )\n )\n (library (image C (pin 0 1) (pin 0 2)))\n (network\n";
    for (int net = 1; net <= 40000; ++net) {
        netlist += "  (net N" + std::to_string(net) + " (pins U" + std::to_string(net) + "-1 U" +
                   std::to_string(40001 - net) + "-2))\n";
    }
    netlist +=
        " )\n (description (title \"After the network\"))\n (library (image C (pin 0 3)))\n)\n";
    ASSERT_GT(netlist.size(), std::size_t{2} << 20);
    writeFile("DESIGN.KNL", netlist);

    Formatter fromText("DESIGN", "", "NVSWITCHES ", nullptr);
    ASSERT_EQ(fromText.ReadIntermediateNetlistText(netlist), 1);
    Formatter fromFile("DESIGN", "", "NVSWITCHES ", nullptr);
    ASSERT_EQ(fromFile.ReadIntermediateNetlist(path("DESIGN.KNL").string()), 1);
    std::string expected = dumpOf(fromText);
    std::string_view start = "40000 40000 80000 After the network\nN1: U1.1 U40000.2;";
    EXPECT_EQ(expected.substr(0, start.size()), start);
    EXPECT_EQ(dumpOf(fromFile), expected);
}

}  // namespace
}  // namespace netfmt

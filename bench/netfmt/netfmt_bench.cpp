// The framework's read and a full walk over generated netlists of 10^3 to 10^6 parts, and
// netfmt with netfa on the same files end to end. The generated files are kept in the build
// tree and made once per size.
//
// Each is measured twice. Run back to back, a small design reuses the memory its previous run
// has just given back, while a large one runs once or twice and takes most of its memory
// fresh from the system; on a virtual machine that returns freed memory to its host, fresh
// memory costs about ten times as much to touch first. The settled runs therefore wait before
// each measured run until the memory of the run before has gone back, so that every size
// starts from the same state, as a formatter that a user starts does.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "full_walk.h"
#include "netfmt_framework.h"
#include "netlist_generator.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path netlistOf(int parts) {
    fs::path folder = fs::path(NETFMT_BENCH_DATA_DIR);
    fs::create_directories(folder);
    fs::path design = folder / ("board" + std::to_string(parts));
    fs::path file = design;
    file += ".KNL";
    if (!fs::exists(file)) {
        fs::path partial = file;
        partial += ".part";
        std::ofstream out(partial, std::ios::binary);
        netfmt::bench::writeNetlist({.parts = parts}, out);
        out.close();
        fs::rename(partial, file);
    }
    return design;
}

// The CPU time of every thread of the process: the read runs on several.
double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

std::size_t heapInUse() {
    struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// A field of /proc/self/status in bytes.
long statusBytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) {
            std::istringstream value(line.substr(std::string_view(field).size()));
            long kilobytes = 0;
            value >> kilobytes;
            return kilobytes * 1024;
        }
    }
    return 0;
}

// The peak memory that reading the netlist adds, measured in a child process so that nothing
// the benchmark itself holds counts: its high-water mark less what it held before the read.
double peakReadBytes(const std::string& design, const std::string& file) {
    int channel[2];
    if (pipe(channel) != 0)
        return 0;
    pid_t child = fork();
    if (child == 0) {
        malloc_trim(0);
        // The child starts with its parent's high-water mark: it is set back to what the
        // child holds now, so that only the read's own memory counts.
        std::ofstream("/proc/self/clear_refs") << "5";
        long before = statusBytes("VmRSS:");
        {
            netfmt::Formatter formatter(design, "", "NVSWITCHES ", nullptr);
            formatter.ReadIntermediateNetlist(file);
        }
        double peak = static_cast<double>(statusBytes("VmHWM:") - before);
        if (write(channel[1], &peak, sizeof peak) != sizeof peak)
            _exit(1);
        _exit(0);
    }
    double peak = 0;
    close(channel[1]);
    if (child > 0 && read(channel[0], &peak, sizeof peak) != sizeof peak)
        peak = 0;
    close(channel[0]);
    if (child > 0)
        waitpid(child, nullptr, 0);
    return peak;
}

// Long enough for freed memory to go back to the host (the kernel reports free pages after
// two seconds).
constexpr auto kSettleTime = std::chrono::seconds(3);
constexpr int kSettledRuns = 3;

void settle(benchmark::State& state) {
    state.PauseTiming();
    std::this_thread::sleep_for(kSettleTime);
    state.ResumeTiming();
}

void readAndWalk(benchmark::State& state, bool settled) {
    fs::path design = netlistOf(static_cast<int>(state.range(0)));
    std::string file = design.string() + ".KNL";
    auto bytes = static_cast<double>(fs::file_size(file));
    double heapRatio = 0;
    double readSeconds = 0;
    double readCpuSeconds = 0;
    for (auto _ : state) {
        if (settled)
            settle(state);
        netfmt::Formatter formatter(design.string(), "", "NVSWITCHES ", nullptr);
        std::size_t before = heapInUse();
        auto start = std::chrono::steady_clock::now();
        double cpuStart = processCpuSeconds();
        if (formatter.ReadIntermediateNetlist(file) != 1)
            state.SkipWithError("read failed");
        readCpuSeconds += processCpuSeconds() - cpuStart;
        readSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        heapRatio = static_cast<double>(heapInUse() - before) / bytes;
        formatter.RunFormat(netfmt::bench::kFullWalk);
        benchmark::DoNotOptimize(formatter.FormatState<netfmt::bench::WalkSum>().characters);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
    state.SetComplexityN(state.range(0));
    // The read alone, against the goal of 100 MB/s: by the clock, and by the CPU time all the
    // read's threads took (the work it costs, whatever the machine does besides).
    auto readBytes = bytes * static_cast<double>(state.iterations());
    state.counters["read_MB_per_s"] = readSeconds > 0 ? readBytes / readSeconds / 1e6 : 0;
    state.counters["read_MB_per_cpu_s"] = readCpuSeconds > 0 ? readBytes / readCpuSeconds / 1e6 : 0;
    state.counters["heap_per_netlist_byte"] = heapRatio;
    state.counters["peak_per_netlist_byte"] = peakReadBytes(design.string(), file) / bytes;
    state.counters["netlist_MB"] = bytes / 1e6;
}
void ReadAndWalk(benchmark::State& state) {
    readAndWalk(state, false);
}
void ReadAndWalkSettled(benchmark::State& state) {
    readAndWalk(state, true);
}
// Back to back, each size for several seconds: also the largest runs a few times in a row, as
// the smaller ones do, and one run that the machine slowed counts for less.
constexpr double kBackToBackSeconds = 8.0;

BENCHMARK(ReadAndWalk)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->MinTime(kBackToBackSeconds)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(ReadAndWalkSettled)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Iterations(kSettledRuns)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// netfmt netfa DESIGN OUTPUT, as a user runs it.
void netfmtWithNetfa(benchmark::State& state, bool settled) {
    fs::path program = fs::path(NETFMT_STAGE_DIR) / "netfmt";
    if (!fs::exists(fs::path(NETFMT_STAGE_DIR) / "netfa.so")) {
        state.SkipWithError("netfa.so is not built");
        return;
    }
    fs::path design = netlistOf(static_cast<int>(state.range(0)));
    std::string output = design.string() + ".netfa";
    std::vector<std::string> arguments = {program.string(), "netfa", design.string(), output};
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        if (settled)
            settle(state);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        int status = -1;
        if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
            waitpid(child, &status, 0);
        }
        posix_spawn_file_actions_destroy(&actions);
        if (!WIFEXITED(status) || WEXITSTATUS(status) > 1)
            state.SkipWithError("netfmt failed");
    }
    auto bytes = static_cast<double>(fs::file_size(design.string() + ".KNL"));
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
    state.SetComplexityN(state.range(0));
}
void NetfmtWithNetfa(benchmark::State& state) {
    netfmtWithNetfa(state, false);
}
void NetfmtWithNetfaSettled(benchmark::State& state) {
    netfmtWithNetfa(state, true);
}
BENCHMARK(NetfmtWithNetfa)
    ->UseRealTime()
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->MinTime(kBackToBackSeconds)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(NetfmtWithNetfaSettled)
    ->UseRealTime()
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Iterations(kSettledRuns)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();

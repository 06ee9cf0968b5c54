// netfmt_floors [--stage DIR] [--pairs N] [FORMAT...]: the floors of the formatters end to
// end, each as a ratio to a baseline measured in the same run.
//
// The baseline is a single-threaded pass that reads the netlist whole and only counts its
// parentheses and tokens (token_count.h), run as a process of its own as netfmt is. Every
// point runs the baseline and `netfmt FORMAT DESIGN OUTPUT` by turns, under the same
// processor affinity, and takes the median of the pairs' figures; sizes that a growth
// compares are run by turns as well, and the growth is the ratio of their median times. The floors are printed for people to read, with each
// figure and whether it holds; the exit status says only whether the runs themselves worked.
//
// With FORMAT names only those formats are measured; --stage measures another staged build.

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "netlist_generator.h"
#include "token_count.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using netfmt::bench::NetlistShape;

// Each large size is ten times its small one, which the growth limits assume. Some floor labels
// spell 10^4, 10^5 and 10^6 out as text, so they must be changed together with these.
constexpr int kSmallBoard = 100000;
constexpr int kLargeBoard = 1000000;
constexpr int kFewPins = 10000;
constexpr int kManyPins = 100000;

// The floors.
constexpr double kNetfaRatio = 6;
// Looser than kNetfaRatio: the baseline has a single thread either way, so the loss of the other
// processors falls on netfmt alone.
constexpr double kNetfaRatioOneProcessor = 10;
constexpr double kFormatRatio = 9;
// Strictly linear time grows by 10 here, so the limit leaves a tenth above that. Time of the order
// n log n would grow by 10 * 6 / 5 = 12 from 10^5 to 10^6 and miss it.
constexpr double kTenfoldGrowth = 11;
// From 10^4 to 10^5 pins, n log n grows by 10 * 5 / 4 = 12.5, which this limit still admits.
constexpr double kTenfoldPinGrowth = 13;
constexpr double kPeakPerNetlistByte = 2.5;

// The defaults stay when a program could not be started or waited for, so worked must be read
// before a time of zero is believed.
struct Run {
    double seconds = 0;
    double peakBytes = 0;
    bool worked = false;
};

// Runs a program without a shell, its output to /dev/null, and waits for it.
Run runProgram(const std::vector<std::string>& arguments) {
    // The pointers lead into the caller's strings, which must stay unchanged until the spawn.
    // posix_spawn wants char* but does not write through them, hence the cast; the null pointer
    // ends the list.
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Run run;
    auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        // wait4 returns the resource usage of this one child. getrusage with RUSAGE_CHILDREN would
        // give the largest peak of all children waited for so far, and a small run after a large
        // one would show the wrong figure.
        if (wait4(child, &status, 0, &usage) == child) {
            run.seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            // Linux reports ru_maxrss in kilobytes.
            run.peakBytes = static_cast<double>(usage.ru_maxrss) * 1024;
            // 0 to 2 are a format's results (done, warnings, errors); 3 and 64 are failures.
            run.worked = WIFEXITED(status) && WEXITSTATUS(status) <= 2;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

// What a program writes to its standard output.
std::string outputOf(const std::vector<std::string>& arguments) {
    // An empty result stands for a failed pipe or start as well as for a program that printed
    // nothing; the caller can't tell them apart.
    int channel[2];
    if (pipe(channel) != 0)
        return {};
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, channel[1], 1);
    posix_spawn_file_actions_addclose(&actions, channel[0]);
    pid_t child = 0;
    bool started = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to go before the reading starts: while it is open,
    // read would never report the end of the output and the loop below would hang.
    close(channel[1]);
    std::string output;
    char buffer[4096];
    // The pipe is drained before the child is waited for. In the other order, a child with more
    // output than the pipe holds would block on its write while this process blocked on the child.
    for (ssize_t count; started && (count = read(channel[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(count));
    close(channel[0]);
    if (started)
        waitpid(child, nullptr, 0);
    return output;
}

// Takes a copy, so the sorting leaves the caller's figures in the order of their rounds.
double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    std::size_t middle = values.size() / 2;
    // {3, 1, 2} gives 2; {4, 1, 3, 2} gives the mean of the middle two, 2.5.
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Format {
    std::string name;
    bool secondOutput = false;  // declares "/2"
};

// The installed formats, from `netfmt --list`; the test formatter is not one of them.
std::vector<Format> installedFormats(const fs::path& netfmt) {
    std::vector<Format> formats;
    std::string listing = outputOf({netfmt.string(), "--list"});
    std::size_t start = 0;
    while (start < listing.size()) {
        std::size_t end = listing.find('\n', start);
        // A last line without a newline runs to the end of the listing; start then lands one past
        // the size and the loop ends.
        if (end == std::string::npos)
            end = listing.size();
        std::string line = listing.substr(start, end - start);
        start = end + 1;
        // A line that starts in the first column opens a new format, named by its text up to the
        // first space. Indented lines belong to the format above them, and "/2" in one of them
        // marks its second output.
        if (!line.empty() && line[0] != ' ') {
            formats.push_back({.name = line.substr(0, line.find(' '))});
        } else if (!formats.empty() && line.find("/2") != std::string::npos) {
            formats.back().secondOutput = true;
        }
    }
    std::erase_if(formats, [](const Format& format) { return format.name == "netftest"; });
    return formats;
}

// The name appears in the printed labels and also in the file names of the kept netlists, so
// renaming a shape makes its files be generated anew.
std::string shapeName(NetlistShape shape) {
    for (const auto& known : netfmt::bench::kNetlistShapes) {
        if (known.shape == shape)
            return std::string(known.name);
    }
    return "?";
}

// Runs the measurements and gathers the floors. measure can be called many times, its results are
// turned into floors by the caller through addFloor, and printFloors judges them all at the end;
// failed_ stays set once any pair has failed.
class Bench {
  public:
    Bench(fs::path stage, int pairs) : stage_(std::move(stage)), pairs_(pairs) {
        // The baseline is this same executable started with --count, so its own path is looked up
        // once here.
        self_ = fs::read_symlink("/proc/self/exe").string();
        // The netlists go into the parent of "out", so this one call creates both folders.
        fs::create_directories(dataFolder() / "out");
    }

    struct Point {
        std::string format;
        bool secondOutput = false;
        NetlistShape shape = NetlistShape::Board;
        int size = 0;
    };
    // One entry per round in each vector, and the same index means the same pair. The ratio is
    // formed within a pair, whose two runs were next to each other in time, before any median is
    // taken.
    struct Figures {
        std::vector<double> baseline;
        std::vector<double> subject;
        std::vector<double> ratio;
        std::vector<double> peakBytes;
        double netlistBytes = 0;
    };

    // Each point's pairs, the points taken by turns in every round; the order within a pair
    // and of the points alternates between rounds, so that a drift of the machine's speed
    // weighs on both sides alike.
    std::vector<Figures> measure(const std::vector<Point>& points) {
        std::vector<Figures> figures(points.size());
        std::vector<std::string> files;
        // All netlists are generated before the first round, so that no writing of files falls
        // between the timed runs.
        for (std::size_t p = 0; p < points.size(); ++p) {
            files.push_back(netlistOf(points[p].shape, points[p].size));
            figures[p].netlistBytes = static_cast<double>(fs::file_size(files.back() + ".KNL"));
        }
        for (int round = 0; round < pairs_; ++round) {
            for (std::size_t k = 0; k < points.size(); ++k) {
                // With two points, even rounds take 0, 1 and odd rounds take 1, 0. Even rounds
                // also run the baseline first and odd rounds netfmt first.
                std::size_t p = round % 2 == 0 ? k : points.size() - 1 - k;
                std::vector<std::string> baseline = {self_, "--count", files[p] + ".KNL"};
                std::vector<std::string> subject = subjectOf(points[p], files[p]);
                Run first = runProgram(round % 2 == 0 ? baseline : subject);
                Run second = runProgram(round % 2 == 0 ? subject : baseline);
                // Undoes the swap, so that base and run mean the same in every round whichever ran
                // first.
                const Run& base = round % 2 == 0 ? first : second;
                const Run& run = round % 2 == 0 ? second : first;
                // A failure is printed and remembered for the exit status, but the remaining
                // rounds still run.
                if (!base.worked || !run.worked) {
                    std::printf("  run failed: %s %s\n", points[p].format.c_str(),
                                files[p].c_str());
                    failed_ = true;
                }
                figures[p].baseline.push_back(base.seconds);
                figures[p].subject.push_back(run.seconds);
                figures[p].ratio.push_back(run.seconds / base.seconds);
                figures[p].peakBytes.push_back(run.peakBytes);
            }
        }
        return figures;
    }

    struct Floor {
        std::string what;
        double figure = 0;
        double limit = 0;
    };
    void addFloor(std::string what, double figure, double limit) {
        floors_.push_back({.what = std::move(what), .figure = figure, .limit = limit});
    }
    bool failed() const { return failed_; }
    int pairs() const { return pairs_; }

    void printFloors() const {
        std::printf("\nfloors (each figure the median of %d pairs; limit: at most)\n", pairs_);
        std::size_t width = 0;
        for (const Floor& floor : floors_)
            width = std::max(width, floor.what.size());
        int holding = 0;
        for (const Floor& floor : floors_) {
            // A figure equal to its limit holds. The comparison uses the unrounded figure, so
            // 11.004 against 11 is printed as 11.00 and still fails.
            bool holds = floor.figure <= floor.limit;
            holding += holds ? 1 : 0;
            std::printf("  %-*s %8.2f %6.2f  %s\n", static_cast<int>(width), floor.what.c_str(),
                        floor.figure, floor.limit, holds ? "holds" : "FAILS");
        }
        std::printf("%d of %zu floors hold\n", holding, floors_.size());
    }

  private:
    fs::path dataFolder() const { return fs::path(NETFMT_BENCH_DATA_DIR); }

    // The outputs are named after the format alone, so each run overwrites the one before and the
    // folder does not grow with the number of pairs.
    std::vector<std::string> subjectOf(const Point& point, const std::string& design) const {
        fs::path out = dataFolder() / "out" / point.format;
        std::vector<std::string> arguments = {(stage_ / "netfmt").string(), point.format, design,
                                              out.string() + ".1"};
        // The second output path is passed only to a format that declares one in the listing.
        if (point.secondOutput)
            arguments.push_back(out.string() + ".2");
        return arguments;
    }

    // The design (its path without ".KNL"), generated once and kept in the build tree.
    std::string netlistOf(NetlistShape shape, int size) const {
        std::string name = shapeName(shape);
        fs::path design = dataFolder() / (name + std::to_string(size));
        fs::path file = design;
        file += ".KNL";
        // An existing file is used as it is, so after a change to the generator the kept files
        // must be deleted to take effect.
        if (!fs::exists(file)) {
            // Written under another name and renamed when complete: an interrupted run leaves a
            // ".part" file behind, never a short ".KNL" that later runs would measure.
            fs::path partial = file;
            partial += ".part";
            std::ofstream out(partial, std::ios::binary);
            netfmt::bench::writeNetlist({.parts = size, .shape = shape}, out);
            out.close();
            if (!out) {
                std::fprintf(stderr, "netfmt_floors: cannot write %s\n", partial.c_str());
                std::exit(1);
            }
            fs::rename(partial, file);
        }
        return design.string();
    }

    fs::path stage_;
    int pairs_;
    std::string self_;
    std::vector<Floor> floors_;
    bool failed_ = false;
};

// Expects an exact power of ten: 100000 is divided five times down to 1 and gives "10^5".
std::string powerOfTen(int size) {
    int exponent = 0;
    for (int rest = size; rest >= 10 && rest % 10 == 0; rest /= 10)
        ++exponent;
    return "10^" + std::to_string(exponent);
}

// The ratio shown is the median of the pairs' ratios, so it need not equal the quotient of the two
// median times printed before it.
void printPoint(const Bench::Point& point, const Bench::Figures& figures) {
    std::printf(
        "  %-6s %-22s %7s  %7.1f MB  baseline %7.3f s  netfmt %7.3f s  ratio %6.2f  "
        "peak %5.2f x netlist\n",
        point.format.c_str(), shapeName(point.shape).c_str(), powerOfTen(point.size).c_str(),
        figures.netlistBytes / 1e6, median(figures.baseline), median(figures.subject),
        median(figures.ratio), median(figures.peakBytes) / figures.netlistBytes);
}

// The tenfold growth from one point to the other: the ratio of their times, each the median
// of its runs.
double medianGrowth(const Bench::Figures& small, const Bench::Figures& large) {
    // With medians of 0.4 s and 4.2 s the growth is 10.5. Both points should come from one call of
    // measure, which interleaves their runs.
    return median(large.subject) / median(small.subject);
}

// Keeps the process, and so every program it starts, on its first allowed processor.
std::optional<cpu_set_t> runOnOneProcessor() {
    // The mask found at the start is what the caller gets back, to restore it afterwards. An empty
    // result means that the affinity was not changed.
    cpu_set_t all;
    if (sched_getaffinity(0, sizeof all, &all) != 0)
        return std::nullopt;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &all)) {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(cpu, &one);
            if (sched_setaffinity(0, sizeof one, &one) != 0)
                return std::nullopt;
            std::printf("on processor %d only\n", cpu);
            return all;
        }
    }
    return std::nullopt;
}

int allowedProcessors() {
    cpu_set_t all;
    return sched_getaffinity(0, sizeof all, &all) == 0 ? CPU_COUNT(&all) : 0;
}

int runFloors(const fs::path& stage, int pairs, const std::vector<std::string>& only) {
    std::vector<Format> formats;
    // The listing is fetched inside the condition, so it is asked for only once the program is
    // known to exist.
    if (!fs::exists(stage / "netfmt") || (formats = installedFormats(stage / "netfmt")).empty()) {
        std::fprintf(stderr, "netfmt_floors: no netfmt with formats in %s\n", stage.c_str());
        return 1;
    }
    // A name that is not installed simply selects nothing.
    if (!only.empty()) {
        std::erase_if(formats, [&](const Format& format) {
            return std::find(only.begin(), only.end(), format.name) == only.end();
        });
    }
    Bench bench(stage, pairs);
    // The small point comes first: the callers below take figures[0] as the small size and
    // figures[1] as the large one.
    auto pointsOf = [](const std::string& format, bool second, NetlistShape shape, int small,
                       int large) {
        return std::vector<Bench::Point>{
            {.format = format, .secondOutput = second, .shape = shape, .size = small},
            {.format = format, .secondOutput = second, .shape = shape, .size = large}};
    };
    std::printf("netfmt floors: %s, %d processors allowed\n", stage.c_str(), allowedProcessors());

    // Asked after the filter, so naming only other formats also skips the one-processor part and
    // the adversarial shapes.
    bool hasNetfa = std::any_of(formats.begin(), formats.end(),
                                [](const auto& format) { return format.name == "netfa"; });
    if (hasNetfa) {
        std::printf("\nnetfa on one processor\n");
        // If the affinity can't be set, this part is passed over and adds no floors, so the total
        // printed at the end is smaller.
        if (std::optional<cpu_set_t> all = runOnOneProcessor()) {
            auto points = pointsOf("netfa", false, NetlistShape::Board, kSmallBoard, kLargeBoard);
            auto figures = bench.measure(points);
            for (std::size_t p = 0; p < points.size(); ++p) {
                printPoint(points[p], figures[p]);
                bench.addFloor(
                    "netfa / baseline, one processor, " + powerOfTen(points[p].size) + " parts",
                    median(figures[p].ratio), kNetfaRatioOneProcessor);
            }
            // Without this, everything measured below would stay on the one processor, since
            // started programs inherit the mask.
            sched_setaffinity(0, sizeof *all, &*all);
        }
    }

    std::printf("\nevery format on all allowed processors\n");
    for (const auto& format : formats) {
        auto points = pointsOf(format.name, format.secondOutput, NetlistShape::Board, kSmallBoard,
                               kLargeBoard);
        auto figures = bench.measure(points);
        for (std::size_t p = 0; p < points.size(); ++p) {
            printPoint(points[p], figures[p]);
            std::string where = ", " + powerOfTen(points[p].size) + " parts";
            // netfa's floor is the stricter one.
            bench.addFloor(format.name + " / baseline" + where, median(figures[p].ratio),
                           format.name == "netfa" ? kNetfaRatio : kFormatRatio);
        }
        bench.addFloor(format.name + " time at 10^6 / at 10^5 parts",
                       medianGrowth(figures[0], figures[1]), kTenfoldGrowth);
        if (format.name == "netfa") {
            bench.addFloor("netfa peak memory / netlist, 10^6 parts",
                           median(figures[1].peakBytes) / figures[1].netlistBytes,
                           kPeakPerNetlistByte);
        }
    }

    if (hasNetfa) {
        std::printf("\nnetfa on the adversarial shapes\n");
        struct Shape {
            NetlistShape shape;
            int small;
            int large;
            double limit;
        };
        // The two pin shapes have a single part and their size counts its pins, hence their
        // smaller sizes and their own growth limit.
        constexpr Shape kShapes[] = {
            {NetlistShape::OneNetOfEveryPart, kSmallBoard, kLargeBoard, kTenfoldGrowth},
            {NetlistShape::ComponentPerPart, kSmallBoard, kLargeBoard, kTenfoldGrowth},
            {NetlistShape::LongNames, kSmallBoard, kLargeBoard, kTenfoldGrowth},
            {NetlistShape::ManyProperties, kSmallBoard, kLargeBoard, kTenfoldGrowth},
            {NetlistShape::PinsInTextOrder, kFewPins, kManyPins, kTenfoldPinGrowth},
            {NetlistShape::PinsOnShuffledNets, kFewPins, kManyPins, kTenfoldPinGrowth},
        };
        for (const Shape& shape : kShapes) {
            auto points = pointsOf("netfa", false, shape.shape, shape.small, shape.large);
            auto figures = bench.measure(points);
            for (std::size_t p = 0; p < points.size(); ++p)
                printPoint(points[p], figures[p]);
            // The label is chosen by the small size, so a new shape that starts at kFewPins is
            // described in pins.
            bool pins = shape.small == kFewPins;
            bench.addFloor(
                "netfa " + shapeName(shape.shape) +
                    (pins ? " time at 10^5 / at 10^4 pins" : " time at 10^6 / at 10^5 parts"),
                medianGrowth(figures[0], figures[1]), shape.limit);
        }
    }
    bench.printFloors();
    return bench.failed() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Each figure as it comes, also into a file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::vector<std::string> arguments(argv + 1, argv + argc);
    // The baseline side of each pair enters here. It has to come before the option loop, which
    // would answer --count with the usage text.
    if (arguments.size() == 2 && arguments[0] == "--count") {
        netfmt::bench::TokenCounts counts;
        if (!netfmt::bench::countTokensOfFile(arguments[1].c_str(), counts))
            return 1;
        std::printf("%llu ( %llu ) %llu tokens\n", static_cast<unsigned long long>(counts.opens),
                    static_cast<unsigned long long>(counts.closes),
                    static_cast<unsigned long long>(counts.tokens));
        return 0;
    }
    fs::path stage = NETFMT_STAGE_DIR;
    int pairs = 5;
    std::vector<std::string> only;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // An option given last, without its value, fails this test and falls through to the usage
        // branch.
        if (arguments[i] == "--stage" && i + 1 < arguments.size()) {
            stage = arguments[++i];
        } else if (arguments[i] == "--pairs" && i + 1 < arguments.size()) {
            // Five pairs are the minimum: "--pairs 3" runs five, and so does text that is no
            // number, which atoi turns into 0.
            pairs = std::max(5, std::atoi(arguments[++i].c_str()));
        } else if (arguments[i].rfind("--", 0) == 0) {
            std::fprintf(stderr, "usage: netfmt_floors [--stage DIR] [--pairs N] [FORMAT...]\n");
            return 64;
        } else {
            only.push_back(arguments[i]);
        }
    }
    return runFloors(stage, pairs, only);
}

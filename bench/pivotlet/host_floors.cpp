// pivotlet-host against the plug-in's own work: each generated design (three shapes, 10^3 to
// 10^5 aliases) is turned by the host as a user runs it, cancelled in the host (the same run
// without the rotation), and rotated in-process with the FreeType catalog the host measures
// with. The three run back to back as one trial, every size and shape in each round, and each
// figure is a median of ratios taken within a trial or a round, so that the machine's drift
// from minute to minute falls out.
//
// Floors: the host's turn at most its cancelled run plus three times the in-process rotation;
// ten times the aliases at most eleven times the host's turn. The program prints each floor
// with its figures and whether it holds.
//
//   pivotlet_host_floors [--rounds N] [--largest N] [--host PATH] [--plugin PATH]

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "design_generator.h"
#include "editor_host.h"
#include "freetype_font_catalog.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using pivotlet::bench::DesignShape;
using pivotlet::bench::kShapes;
using Clock = std::chrono::steady_clock;

struct Settings {
    int rounds = 5;
    int largest = 100000;
    std::string host = PIVOTLET_HOST_PATH;
    std::string plugin = PIVOTLET_PLUGIN_PATH;
};

fs::path DesignFile(std::string_view shape, DesignShape kind, int aliases) {
    const fs::path folder = PIVOTLET_BENCH_DATA_DIR;
    fs::create_directories(folder);
    const fs::path file = folder / (std::string(shape) + "-" + std::to_string(aliases) + ".design");
    if (!fs::exists(file)) {
        fs::path partial = file;
        partial += ".part";
        std::ofstream out(partial, std::ios::binary);
        vaultlib::WriteDesign(*pivotlet::bench::GenerateDesign(kind, aliases), out);
        out.close();
        fs::rename(partial, file);
    }
    return file;
}

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// One run of the host in `folder`, its log to a file there; the wall time of the process.
double RunHost(const Settings& settings, const fs::path& design, const fs::path& folder,
               const char* answer) {
    std::vector<std::string> arguments = {settings.host, design.string(),
                                          "--answer",    answer,
                                          "--output",    (folder / "out.design").string(),
                                          "--plugin",    settings.plugin};
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, (folder / "session.log").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, (folder / "boxes.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const auto previous = fs::current_path();
    fs::current_path(folder);
    const auto start = Clock::now();
    pid_t child = 0;
    const int started = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    int status = 0;
    if (started == 0) {
        waitpid(child, &status, 0);
    }
    const double seconds = Seconds(start);
    fs::current_path(previous);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::cerr << "pivotlet-host failed on " << design << "\n";
        std::exit(2);
    }
    return seconds;
}

void DiscardLog(const vaultlib::CString&) {}

// The plug-in's rotation alone, in this process: the design read and the catalog made
// before the clock starts, a fresh catalog each time so that its faces are matched inside
// the measured time, as in the host.
double RotateInProcess(const pivotlet::host::Plugin& plugin, const fs::path& design,
                       const fs::path& folder) {
    std::ifstream in(design);
    auto loaded = vaultlib::ReadDesign(in);
    fonts::FreeTypeFontCatalog catalog(96);
    pivotlet::host::EditorSession session(catalog);
    const auto previous = fs::current_path();
    fs::current_path(folder);
    const auto start = Clock::now();
    plugin.rotateDesignAliases(loaded.get(), &DiscardLog, 0);
    const double seconds = Seconds(start);
    fs::current_path(previous);
    return seconds;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Times {
    std::vector<double> turn, cancelled, inProcess;  // one per trial
    std::vector<double> roundTurn;                   // the median turn of each round
};

// Trials per round: more for the smaller designs, on which a few milliseconds of noise weigh
// more, and at least three for each, so that one run the machine slowed does not set a
// round's figure.
int TrialsFor(int aliases) {
    return aliases <= 1000 ? 9 : aliases <= 10000 ? 5 : 3;
}

Settings ParseSettings(int argc, char** argv) {
    Settings settings;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const std::string value = argv[i + 1];
        if (option == "--rounds") {
            settings.rounds = std::max(1, std::stoi(value));
        } else if (option == "--largest") {
            settings.largest = std::stoi(value);
        } else if (option == "--host") {
            settings.host = value;
        } else if (option == "--plugin") {
            settings.plugin = value;
        } else {
            std::cerr << "unknown option " << option << "\n";
            std::exit(2);
        }
    }
    return settings;
}

using Key = std::pair<std::string, int>;  // shape and aliases
using Measurements = std::map<Key, Times>;

Measurements Measure(const Settings& settings, const std::map<Key, fs::path>& designs,
                     const fs::path& folder) {
    pivotlet::host::Plugin plugin(settings.plugin);
    Measurements times;
    for (int round = 0; round < settings.rounds; ++round) {
        for (const auto& [key, design] : designs) {
            Times& t = times[key];
            std::vector<double> turns;
            for (int trial = 0; trial < TrialsFor(key.second); ++trial) {
                // Alternate which host run comes first, so that neither always runs warm.
                double turn = 0;
                if ((round + trial) % 2 == 0) {
                    turn = RunHost(settings, design, folder, "ok");
                    t.cancelled.push_back(RunHost(settings, design, folder, "cancel"));
                } else {
                    t.cancelled.push_back(RunHost(settings, design, folder, "cancel"));
                    turn = RunHost(settings, design, folder, "ok");
                }
                t.turn.push_back(turn);
                turns.push_back(turn);
                t.inProcess.push_back(RotateInProcess(plugin, design, folder));
            }
            t.roundTurn.push_back(Median(turns));
        }
    }
    return times;
}

// The turn's extra time over the cancelled run, in in-process rotations: at most 3.
bool PrintTurnFloor(Measurements& times, const std::vector<int>& sizes) {
    bool allHold = true;
    std::printf("%-10s %8s %12s %12s %12s %10s %12s  %s\n", "shape", "aliases", "turn ms",
                "cancelled ms", "in-proc ms", "us/alias", "extra/in-proc",
                "turn <= cancelled + 3 x in-process");
    for (const auto& shape : kShapes) {
        for (int n : sizes) {
            const Times& t = times[{std::string(shape.name), n}];
            std::vector<double> extra;
            for (std::size_t r = 0; r < t.turn.size(); ++r) {
                extra.push_back((t.turn[r] - t.cancelled[r]) / t.inProcess[r]);
            }
            const double ratio = Median(extra);
            const bool holds = ratio <= 3.0;
            allHold = allHold && holds;
            std::printf("%-10s %8d %12.1f %12.1f %12.2f %10.2f %12.2f  %s\n",
                        std::string(shape.name).c_str(), n, Median(t.turn) * 1e3,
                        Median(t.cancelled) * 1e3, Median(t.inProcess) * 1e3,
                        Median(t.turn) * 1e6 / n, ratio, holds ? "holds" : "FAILS");
        }
    }
    return allHold;
}

// The turn at ten times the aliases over the turn in the same round: at most 11.
bool PrintLinearFloor(Measurements& times, const std::vector<int>& sizes) {
    bool allHold = true;
    std::printf("\n%-10s %16s %12s  %s\n", "shape", "aliases", "time ratio",
                "ten times the aliases at most eleven times the turn");
    for (const auto& shape : kShapes) {
        const std::string name(shape.name);
        for (std::size_t i = 0; i + 1 < sizes.size(); ++i) {
            const Times& small = times[{name, sizes[i]}];
            const Times& large = times[{name, sizes[i + 1]}];
            std::vector<double> ratios;
            for (std::size_t r = 0; r < small.roundTurn.size(); ++r) {
                ratios.push_back(large.roundTurn[r] / small.roundTurn[r]);
            }
            const double ratio = Median(ratios);
            const bool holds = ratio <= 11.0;
            allHold = allHold && holds;
            std::printf("%-10s %7d->%-8d %12.2f  %s\n", name.c_str(), sizes[i], sizes[i + 1], ratio,
                        holds ? "holds" : "FAILS");
        }
    }
    return allHold;
}

}  // namespace

int main(int argc, char** argv) {
    const Settings settings = ParseSettings(argc, argv);
    std::vector<int> sizes;
    for (int n = 1000; n <= settings.largest; n *= 10) {
        sizes.push_back(n);
    }
    std::string pattern = (fs::temp_directory_path() / "pivotlet-floors-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return 2;
    }
    const fs::path folder = pattern;
    std::map<Key, fs::path> designs;
    for (const auto& shape : kShapes) {
        for (int n : sizes) {
            designs[{std::string(shape.name), n}] = DesignFile(shape.name, shape.shape, n);
        }
    }
    Measurements times = Measure(settings, designs, folder);
    fs::remove_all(folder);
    const bool turnHolds = PrintTurnFloor(times, sizes);
    const bool linearHolds = PrintLinearFloor(times, sizes);
    std::printf("\n%s\n", turnHolds && linearHolds ? "every floor holds" : "a floor FAILS");
    return 0;
}

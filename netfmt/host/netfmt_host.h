#pragma once
// netfmt, the host that calls a formatter module as the editor does:
//   netfmt [options] FORMATTER DESIGN OUTPUT [SECOND-OUTPUT]

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace netfmt::host {

// Exit codes beside the formatter's own 0, 1 and 2.
inline constexpr int kModuleNotLoaded = 3;
inline constexpr int kUsageError = 64;

struct HostOptions {
    bool help = false;
    bool list = false;
    std::string switches;
    std::string formatter;  // a module name, or a path when it holds a "/"
    std::string designPath;
    std::string firstOutputPath;
    std::string secondOutputPath;
};

// The options of a command line (without the program name); nullopt with `error` set when
// the command line is not valid.
std::optional<HostOptions> parseArguments(const std::vector<std::string>& arguments,
                                          std::string& error);

std::string usageText();

// The folders searched for modules: the program's own folder (the staged layout) and
// ../lib/netfmt beside it (the installed layout).
std::vector<std::filesystem::path> moduleFolders(const std::filesystem::path& programPath);

// The module file of a formatter name (or the path itself); empty when none is found.
std::filesystem::path findModule(const std::string& formatter,
                                 const std::vector<std::filesystem::path>& folders);

// Prints each installed formatter with its version text and switch declaration.
void listFormatters(const std::vector<std::filesystem::path>& folders, std::FILE* out);

// A design given with its ".KNL" ending: the ending is dropped when DESIGN.KNL.KNL does not
// exist; an ending in other letters that cannot be dropped is refused after a message on
// `err` (false).
bool takeDesignEnding(HostOptions& options, std::FILE* err);

// True, after a message on `err`, when an output is the formatter's module file, the netlist
// or (with two outputs) the other output: the formatter would empty it.
bool refuseSharedFiles(const HostOptions& options, bool twoOutputs,
                       const std::filesystem::path& module, std::FILE* err);

// Loads the module and, unless refuseSharedFiles refuses the files, calls its IformDLL72;
// prints every message on its own line to the standard output (the callback has no context
// to carry another stream). Returns the formatter's result, or kModuleNotLoaded or
// kUsageError after a message on `err`.
int runModule(const std::filesystem::path& module, const HostOptions& options, std::FILE* err);

// The whole program.
int runHost(const std::vector<std::string>& arguments, const std::filesystem::path& programPath,
            std::FILE* out, std::FILE* err);

}  // namespace netfmt::host

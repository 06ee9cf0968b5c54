/*
 * Runs a formatter module from a command line: it parses the arguments, finds and loads the shared
 * library, and calls its entry function with the design, the outputs and the switches. runHost
 * drives the steps and returns the exit status. The HostOptions from parseArguments pass through
 * them, and takeDesignEnding may shorten the design path before runModule uses it. runModule
 * checks the outputs against the netlist and the module before the call, as the call may write to
 * them. listFormatters shares the loading code but just prints the texts that the modules export.
 */
#include "netfmt_host.h"

#include <dlfcn.h>
#include <stdio.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>

#include "netfmt_framework.h"
#include "termination_held.h"

namespace netfmt::host {
namespace {

using EntryFunction = int (*)(const char*, const char*, const char*, const char*,
                              void (*)(const char*), void*);

constexpr std::string_view kModuleSuffix = ".so";
constexpr std::string_view kNetlistEnding = ".KNL";

// The message callback: the module gives no context, so messages go to standard output,
// each on its own line. Only the thread that called the module prints while it runs, so the
// stream is not locked for each message (a design can bring a million warnings).
void printMessage(const char* text) {
    // A null message counts as empty and prints a blank line; one that already ends in a line feed
    // gets no second.
    std::string_view message = text == nullptr ? std::string_view() : text;
    // Failures are not looked at here: they leave the stream's error flag set, which runModule
    // reads after the call.
    fwrite_unlocked(message.data(), 1, message.size(), stdout);
    if (!message.ends_with('\n'))
        putc_unlocked('\n', stdout);
}

// Unloads the module when its handle goes out of scope. Functions and texts found through dlsym
// lie in the module, so they must not be used after that.
struct ModuleCloser {
    void operator()(void* handle) const { dlclose(handle); }
};
using ModuleHandle = std::unique_ptr<void, ModuleCloser>;

ModuleHandle loadModule(const std::filesystem::path& module, std::string& error) {
    // Clears an error left by an earlier call, so that the reason read below belongs to this load.
    dlerror();
    // RTLD_NOW makes a missing function fail the load here rather than in the middle of a run.
    // RTLD_LOCAL keeps the module's symbols from resolving those of modules loaded later, which
    // export the same names.
    ModuleHandle handle(dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL));
    if (!handle) {
        const char* reason = dlerror();
        error = reason == nullptr ? "cannot load " + module.string() : reason;
    }
    return handle;
}

// The symbol's own address is taken as the text, so the module has to define it as a character
// array, not as a pointer to one. Null when the module has no such symbol.
const char* moduleText(void* handle, const char* name) {
    return static_cast<const char*>(dlsym(handle, name));
}

void printIndented(std::string_view text, std::FILE* out) {
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The line is a view without a NUL at its end, so its length is passed as the precision.
        std::fprintf(out, "    %.*s\n", static_cast<int>(line.size()), line.data());
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
}

// The text must be longer than the ending: a bare ".KNL" does not match, so cutting the ending off
// cannot leave an empty design name.
bool endsWithIgnoringCase(std::string_view text, std::string_view ending) {
    return text.size() > ending.size() &&
           std::equal(
               ending.begin(), ending.end(), text.end() - static_cast<long>(ending.size()),
               [](unsigned char a, unsigned char b) { return std::toupper(a) == std::toupper(b); });
}

}  // namespace

// Settles whether a design name that ends in .KNL includes the ending by mistake. "board.KNL"
// becomes "board", unless board.KNL.KNL exists and the name is therefore right as given.
// "board.knl" is refused, because cutting it would lead to board.KNL, a different file where case
// counts. False means that the message has been printed.
bool takeDesignEnding(HostOptions& options, std::FILE* err) {
    const std::string& design = options.designPath;
    std::error_code ignored;
    if (!endsWithIgnoringCase(design, kNetlistEnding) ||
        std::filesystem::exists(design + std::string(kNetlistEnding), ignored)) {
        return true;
    }
    if (design.ends_with(kNetlistEnding)) {
        options.designPath.resize(design.size() - kNetlistEnding.size());
        return true;
    }
    std::fprintf(err,
                 "netfmt: %s.KNL does not exist: name the design without its ending (the "
                 "formatter reads DESIGN.KNL for DESIGN)\n",
                 design.c_str());
    return false;
}

// True means that the run must stop and the reason has been printed. The second output takes part
// only if the module declares two outputs; otherwise it counts as empty and cannot clash.
bool refuseSharedFiles(const HostOptions& options, bool twoOutputs,
                       const std::filesystem::path& module, std::FILE* err) {
    std::string netlist = options.designPath + std::string(kNetlistEnding);
    // The views that FindSharedFile hands back point into these strings.
    std::string_view second = twoOutputs ? std::string_view(options.secondOutputPath) : "";
    // The module is mapped while it runs: emptied under it, it would end the run by a signal.
    std::string moduleFile = module.string();
    for (std::string_view output : {std::string_view(options.firstOutputPath), second}) {
        if (!output.empty() && FindSharedFile(moduleFile, output, "")) {
            std::fprintf(err,
                         "netfmt: the output %s is the formatter module %s: give another output "
                         "file\n",
                         std::string(output).c_str(), moduleFile.c_str());
            return true;
        }
    }
    std::optional<SharedFile> shared = FindSharedFile(netlist, options.firstOutputPath, second);
    if (!shared)
        return false;
    std::string output(shared->output);
    // The name that the output clashes with tells the cases apart: either it is the netlist, or
    // the two outputs are one file.
    if (shared->other == netlist) {
        std::fprintf(err, "netfmt: the output %s is the netlist %s: give another output file\n",
                     output.c_str(), netlist.c_str());
    } else {
        std::fprintf(err,
                     "netfmt: the outputs %s and %s are the same file: give two different files\n",
                     options.firstOutputPath.c_str(), output.c_str());
    }
    return true;
}

std::string usageText() {
    return "usage: netfmt [options] FORMATTER DESIGN OUTPUT [SECOND-OUTPUT]\n"
           "Writes the netlist of DESIGN (read from DESIGN.KNL) with a formatter module.\n"
           "FORMATTER is a module name such as netfa, or the path of a module file.\n"
           "options:\n"
           "  --switches LETTERS  the formatter's switch letters, such as WN\n"
           "  --list              list the installed formatters with their switches\n"
           "  --help              show this text\n"
           "Exit status: the formatter's result (0 done, 1 warnings, 2 errors), 3 when the\n"
           "module cannot be loaded, 64 for a wrong command line.\n";
}

// Options and names may be mixed in any order, and a repeated --switches replaces the earlier
// letters. On failure the result is empty and `error` holds the reason.
std::optional<HostOptions> parseArguments(const std::vector<std::string>& arguments,
                                          std::string& error) {
    HostOptions options;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--list") {
            options.list = true;
        } else if (argument == "--switches") {
            if (i + 1 == arguments.size()) {
                error = "--switches needs the switch letters";
                return std::nullopt;
            }
            // Takes the next argument whatever it looks like: "--switches --list" sets the
            // switches to "--list" and lists nothing.
            options.switches = arguments[++i];
        } else if (argument.starts_with("--switches=")) {
            options.switches = argument.substr(std::string_view("--switches=").size());
        } else if (argument == "--") {
            // What follows "--" is taken as names, so a design or file whose name starts with two
            // dashes can be given.
            positional.insert(positional.end(), arguments.begin() + static_cast<long>(i) + 1,
                              arguments.end());
            break;
        } else if (argument.starts_with("--")) {
            error = "unknown option " + argument;
            return std::nullopt;
        } else {
            positional.push_back(argument);
        }
    }
    // Comes before the count of names, so that --help and --list work without any.
    if (options.help || options.list)
        return options;
    if (positional.size() < 3 || positional.size() > 4) {
        error = "FORMATTER, DESIGN and OUTPUT are needed";
        return std::nullopt;
    }
    options.formatter = positional[0];
    options.designPath = positional[1];
    options.firstOutputPath = positional[2];
    if (positional.size() == 4)
        options.secondOutputPath = positional[3];
    return options;
}

// For a program at /opt/bin/netfmt these are /opt/bin and /opt/lib/netfmt, searched in that order.
std::vector<std::filesystem::path> moduleFolders(const std::filesystem::path& programPath) {
    std::filesystem::path folder = programPath.parent_path();
    return {folder, folder.parent_path() / "lib" / "netfmt"};
}

std::filesystem::path findModule(const std::string& formatter,
                                 const std::vector<std::filesystem::path>& folders) {
    std::error_code ignored;
    // A slash makes it a path, used as given: no folder is searched and no suffix added. An empty
    // result means that there is no such file.
    if (formatter.find('/') != std::string::npos) {
        return std::filesystem::is_regular_file(formatter, ignored) ? formatter : "";
    }
    std::string fileName = formatter;
    if (!fileName.ends_with(kModuleSuffix))
        fileName += kModuleSuffix;
    // The first folder that has the file wins, so a module beside the program hides one of the
    // same name in the library folder.
    for (const std::filesystem::path& folder : folders) {
        std::filesystem::path candidate = folder / fileName;
        if (std::filesystem::is_regular_file(candidate, ignored))
            return candidate;
    }
    return {};
}

void listFormatters(const std::vector<std::filesystem::path>& folders, std::FILE* out) {
    std::vector<std::filesystem::path> modules;
    for (const std::filesystem::path& folder : folders) {
        std::error_code error;
        // With an error code passed, a folder that cannot be opened gives an empty range instead
        // of an exception, and the other folder is still listed.
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            if (entry.path().extension() == kModuleSuffix)
                modules.push_back(entry.path());
        }
    }
    // Sorted by file name alone, so that modules of both folders form one alphabetical list.
    std::sort(modules.begin(), modules.end(),
              [](const auto& a, const auto& b) { return a.filename() < b.filename(); });
    for (const std::filesystem::path& module : modules) {
        std::string error;
        ModuleHandle handle = loadModule(module, error);
        // Other shared libraries may lie in these folders; those without the entry function, or
        // that fail to load, are passed over silently.
        if (!handle || dlsym(handle.get(), "IformDLL72") == nullptr)
            continue;
        const char* version = moduleText(handle.get(), "VersionText");
        const char* switches = moduleText(handle.get(), "SwitchDeclaration");
        std::fprintf(out, "%s  %s\n", module.stem().c_str(), version == nullptr ? "" : version);
        printIndented(switches == nullptr ? "" : switches, out);
    }
}

// Returns the module's own result, or a status of the host when the call cannot be made or its
// messages cannot be printed. The handle lives to the end of the function, so that the entry
// function and the declaration text stay mapped while they are used.
int runModule(const std::filesystem::path& module, const HostOptions& options, std::FILE* err) {
    std::string error;
    ModuleHandle handle = loadModule(module, error);
    if (!handle) {
        std::fprintf(err, "netfmt: cannot load formatter %s: %s\n", module.c_str(), error.c_str());
        return kModuleNotLoaded;
    }
    auto entry = reinterpret_cast<EntryFunction>(dlsym(handle.get(), "IformDLL72"));
    if (entry == nullptr) {
        std::fprintf(err, "netfmt: %s is not a formatter module (no IformDLL72)\n", module.c_str());
        return kModuleNotLoaded;
    }
    const char* declaration = moduleText(handle.get(), "SwitchDeclaration");
    // The module tells of a second output through "/2" in its switch text; without that text it
    // counts as having one output.
    bool twoOutputs = declaration != nullptr &&
                      std::string_view(declaration).find("/2") != std::string_view::npos;
    if (refuseSharedFiles(options, twoOutputs, module, err))
        return kUsageError;
    std::fflush(stdout);
    int result = 0;
    {
        // A Ctrl+C, hang-up or kill during the call takes effect once the call has written or
        // emptied its outputs, never halfway through a file.
        signals::TerminationHeld held;
        result = entry(options.designPath.c_str(), options.firstOutputPath.c_str(),
                       options.secondOutputPath.c_str(), options.switches.c_str(), printMessage,
                       handle.get());
    }
    // The messages are the user's report of the run: when they cannot be printed, the run
    // cannot count as done.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(err, "netfmt: cannot print the formatter's messages: %s\n",
                     std::strerror(errno));
        // Raises a lower result, such as 0 or 1, to kErrors, but keeps a higher one that the
        // module returned.
        return std::max(result, static_cast<int>(kErrors));
    }
    return result;
}

// Wrong arguments end the run first, then help and the list are served, and only then are the
// module and the design looked at. A problem with the module is therefore reported before one with
// the design name.
int runHost(const std::vector<std::string>& arguments, const std::filesystem::path& programPath,
            std::FILE* out, std::FILE* err) {
    std::string error;
    std::optional<HostOptions> options = parseArguments(arguments, error);
    if (!options) {
        std::fprintf(err, "netfmt: %s\n%s", error.c_str(), usageText().c_str());
        return kUsageError;
    }
    if (options->help || options->list) {
        if (options->help)
            std::fputs(usageText().c_str(), out);
        else
            listFormatters(moduleFolders(programPath), out);
        // Both checks are needed: the flush can succeed although an earlier write had failed,
        // which the error flag still shows.
        if (std::fflush(out) != 0 || std::ferror(out)) {
            std::fprintf(err, "netfmt: cannot print the %s: %s\n",
                         options->help ? "help" : "formatters", std::strerror(errno));
            return kErrors;
        }
        return 0;
    }
    std::vector<std::filesystem::path> folders = moduleFolders(programPath);
    std::filesystem::path module = findModule(options->formatter, folders);
    if (module.empty()) {
        std::fprintf(err, "netfmt: cannot load formatter %s: no such module\n",
                     options->formatter.c_str());
        return kModuleNotLoaded;
    }
    // Has to come before runModule, which appends .KNL to the design path when it compares files:
    // with "board.KNL" left as it is, the outputs would be checked against board.KNL.KNL.
    if (!takeDesignEnding(*options, err))
        return kUsageError;
    std::fflush(out);
    return runModule(module, *options, err);
}

}  // namespace netfmt::host

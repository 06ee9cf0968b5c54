// Runs a formatter module as the editor does: loads it, calls IformDLL72 once, collects what it
// sent and wrote.
#include <dlfcn.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "format_testing.h"

namespace netfmt::testing {
namespace {

using MessageCallback = void (*)(const char*);
using EntryPoint = int (*)(const char*, const char*, const char*, const char*, MessageCallback,
                           void*);

// The callback carries no context of its own, so the run in progress is found here.
std::vector<std::string>* collectingMessages = nullptr;

// The text is copied into a string, so it may change or go away once the callback returns. It may
// only be called while a run has set collectingMessages.
void CollectMessage(const char* text) {
    collectingMessages->emplace_back(text);
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Keeps a shared library loaded for as long as the object lives; addresses taken from it are valid
// only until then. Copying is disabled because each copy would call dlclose on the same handle.
class LoadedModule {
  public:
    // RTLD_NOW resolves undefined functions at load, so a missing one fails here with a message
    // and not in the middle of a run. When the constructor throws, the destructor does not run, so
    // dlclose never gets a null handle.
    explicit LoadedModule(const std::string& path) : handle_(dlopen(path.c_str(), RTLD_NOW)) {
        if (handle_ == nullptr)
            throw std::runtime_error(std::string("dlopen: ") + dlerror());
    }
    ~LoadedModule() { dlclose(handle_); }
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    void* handle() const { return handle_; }
    void* symbol(const char* name) const {
        void* found = dlsym(handle_, name);
        if (found == nullptr)
            throw std::runtime_error(std::string("missing export ") + name);
        return found;
    }

  private:
    void* handle_;
};

class TemporaryFolder {
  public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "netfmt-XXXXXX").string();
        // Throwing stops the run before any path is built on an empty folder name.
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Makes a folder current for the lifetime of the object.
class CurrentFolder {
  public:
    // The old folder is recorded before the change, so it can be restored even when a test throws.
    explicit CurrentFolder(const std::filesystem::path& folder)
        : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~CurrentFolder() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

  private:
    std::filesystem::path previous_;
};

}  // namespace

std::vector<FormatRun> RunModuleRepeatedly(const std::string& modulePath,
                                           const std::string& netlist, const RunOptions& options,
                                           int calls) {
    // The order of the local objects matters: they are destroyed in reverse, so the old current
    // folder is restored first, then the module is unloaded, and the folder is removed last, when
    // nothing uses it.
    TemporaryFolder folder;
    const std::filesystem::path design = folder.path() / "DESIGN";
    const std::filesystem::path first = folder.path() / "FIRST.NET";
    // With an empty second name this path ends in a separator and its filename is empty, so it
    // matches no file in the scan for leftovers.
    const std::filesystem::path second = folder.path() / options.secondOutputName;
    // The stream is a temporary that is flushed and closed at the end of this statement, so the
    // module finds the complete netlist.
    std::ofstream(folder.path() / "DESIGN.KNL", std::ios::binary) << netlist;

    LoadedModule module(modulePath);
    // dlsym gives an untyped address and nothing checks the cast: EntryPoint must match the
    // parameters and result of the module's export exactly.
    auto entry = reinterpret_cast<EntryPoint>(module.symbol("IformDLL72"));
    CurrentFolder current(folder.path());

    std::vector<FormatRun> runs(static_cast<std::size_t>(calls));
    for (FormatRun& run : runs) {
        collectingMessages = &run.messages;
        // The design is passed without ".KNL", and the paths include the run's folder. An unused
        // second output is passed as an empty string, not as null.
        run.result = entry(design.c_str(), first.c_str(),
                           options.secondOutputName.empty() ? "" : second.c_str(),
                           options.switches.c_str(), CollectMessage, module.handle());
        collectingMessages = nullptr;

        // The files are read before the next call because each call is given the same output
        // names.
        run.output = ReadFile(first);
        if (!options.secondOutputName.empty())
            run.secondOutput = ReadFile(second);
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            std::filesystem::path name = entry.path().filename();
            // Anything except the netlist and the two outputs counts as left over, whatever its
            // name.
            if (name != "DESIGN.KNL" && name != first.filename() && name != second.filename())
                run.temporaryFileLeft = true;
        }
    }
    return runs;
}

FormatRun RunModule(const std::string& modulePath, const std::string& netlist,
                    const RunOptions& options) {
    // One call is asked for, so the vector has exactly one element and front() is valid.
    return RunModuleRepeatedly(modulePath, netlist, options, 1).front();
}

ModuleTexts ReadModuleTexts(const std::string& modulePath) {
    LoadedModule module(modulePath);
    // The address of each symbol is itself the start of the text, so it is cast directly and not
    // read as a pointer. Both texts are copied into strings before the module is unloaded on
    // return.
    return {.switchDeclaration = static_cast<const char*>(module.symbol("SwitchDeclaration")),
            .versionText = static_cast<const char*>(module.symbol("VersionText"))};
}

std::string CountLine(int parts, int components, int nets, int pins) {
    // Four int values take at most 11 characters each and the fixed text 37, so the longest line
    // is 81 characters and fits.
    char line[128];
    std::snprintf(line, sizeof line, "%d Parts, %d Library Parts, %d Nets, %d Pins\n", parts,
                  components, nets, pins);
    return line;
}

std::string ReadTestData(const std::string& name) {
    const char* folder = std::getenv("LESSONAR_TESTDATA");
    if (folder == nullptr)
        throw std::runtime_error("LESSONAR_TESTDATA is not set");
    const std::filesystem::path path = std::filesystem::path(folder) / name;
    // Checked separately because ReadFile gives an empty string for a missing file, which would
    // compare equal to an empty output and hide a misspelt fixture name.
    if (!std::filesystem::exists(path))
        throw std::runtime_error("no fixture " + path.string());
    return ReadFile(path);
}

}  // namespace netfmt::testing

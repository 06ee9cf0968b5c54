// Fuzzes the sixteen formatter modules as the editor calls them. The input's first byte chooses
// the module (its value modulo 16: 0 netfa ... 15 netfp), the low six bits of the second byte
// choose which of the module's switch letters are given, and the rest is the intermediate
// netlist. Every call must return 0, 1 or 2 and leave no file of its own behind.
//
// At exit each module's counts are printed: the inputs it was given and how many of them came
// through the reader to the format's hooks (the count line is sent just before they run), so
// that a short run shows that every format is reached.

#include <dlfcn.h>
#include <stdlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <system_error>

namespace {

using MessageCallback = void (*)(const char* text);
using EntryPoint = int (*)(const char* designPath, const char* firstOutputPath,
                           const char* secondOutputPath, const char* switches,
                           MessageCallback messageCallback, void* moduleHandle);

constexpr std::size_t kModuleCount = 16;
constexpr int kSwitchBits = 6;

struct Module {
    std::string name;
    void* handle = nullptr;
    EntryPoint entry = nullptr;
    std::string switchLetters;  // the letters its declaration names after a slash, in order
    unsigned long inputs = 0;
    unsigned long reachedHooks = 0;
};

std::array<Module, kModuleCount> modules;
bool countLineSeen = false;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "netfmt_formats_fuzz: %s\n", what.c_str());
    std::abort();
}

// The count line, "%d Parts, %d Library Parts, %d Nets, %d Pins" and a line feed.
void WatchMessage(const char* text) {
    const std::string_view message(text);
    if (!message.empty() && message[0] >= '0' && message[0] <= '9' &&
        message.find(" Parts, ") != std::string_view::npos &&
        message.find(" Library Parts, ") != std::string_view::npos && message.ends_with(" Pins\n"))
        countLineSeen = true;
}

std::string SwitchLetters(const char* declaration) {
    std::string letters;
    for (const char* at = declaration; *at != '\0'; ++at) {
        if (at[0] == '/' && at[1] != '\0')
            letters += at[1];
    }
    return letters;
}

void LoadModules() {
    for (std::size_t index = 0; index < kModuleCount; ++index) {
        Module& module = modules[index];
        module.name = std::string("netf") + static_cast<char>('a' + index);
        const std::string path = std::string(NETFMT_MODULE_DIR) + "/" + module.name + ".so";
        module.handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module.handle == nullptr)
            Fail(std::string("cannot load ") + path + ": " + dlerror());
        module.entry = reinterpret_cast<EntryPoint>(dlsym(module.handle, "IformDLL72"));
        const auto* declaration =
            static_cast<const char*>(dlsym(module.handle, "SwitchDeclaration"));
        if (module.entry == nullptr || declaration == nullptr)
            Fail("missing export in " + path);
        module.switchLetters = SwitchLetters(declaration);
    }
}

void PrintCounts() {
    for (const Module& module : modules) {
        std::fprintf(stderr, "%s: %lu inputs, %lu through the reader to the hooks\n",
                     module.name.c_str(), module.inputs, module.reachedHooks);
    }
}

// A scratch folder, current during each call: the modules write their files beside the
// netlist and in the current folder. The fuzzer's own folder is current again between
// inputs, as its corpus paths may be relative; the folder is removed at exit.
class InScratchFolder {
  public:
    InScratchFolder() : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(Folder());
    }
    ~InScratchFolder() { std::filesystem::current_path(previous_); }

    // Fails unless the folder holds only what the fuzzer itself names.
    static void ExpectOnly(std::initializer_list<std::string_view> names) {
        for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
            const std::string name = entry.path().filename().string();
            bool expected = false;
            for (std::string_view allowed : names)
                expected = expected || name == allowed;
            if (!expected)
                Fail("a call left " + name + " behind");
        }
    }

    static const std::filesystem::path& Folder() {
        static const std::filesystem::path folder = [] {
            std::string pattern =
                (std::filesystem::temp_directory_path() / "netfmt-formats-fuzz-XXXXXX").string();
            if (mkdtemp(pattern.data()) == nullptr)
                Fail("cannot make a scratch folder");
            return std::filesystem::path(pattern);
        }();
        return folder;
    }

  private:
    std::filesystem::path previous_;
};

void AtExit() {
    PrintCounts();
    std::error_code ignored;
    std::filesystem::remove_all(InScratchFolder::Folder(), ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    LoadModules();
    InScratchFolder::Folder();  // made before the exit handler, so it outlives it
    std::atexit(AtExit);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    Module& module = modules[data[0] % kModuleCount];
    std::string switches;
    for (int bit = 0; bit < kSwitchBits && bit < static_cast<int>(module.switchLetters.size());
         ++bit) {
        if (data[1] & (1u << bit))
            switches += module.switchLetters[bit];
    }
    const std::string_view netlist(reinterpret_cast<const char*>(data + 2), size - 2);

    InScratchFolder scratch;
    {
        std::ofstream file("DESIGN.KNL", std::ios::binary | std::ios::trunc);
        file.write(netlist.data(), static_cast<std::streamsize>(netlist.size()));
        if (!file.flush())
            Fail("cannot write DESIGN.KNL");
    }
    countLineSeen = false;
    const int result = module.entry("DESIGN", "first.net", "second.net", switches.c_str(),
                                    WatchMessage, module.handle);
    if (result < 0 || result > 2)
        Fail(module.name + " returned " + std::to_string(result));
    ++module.inputs;
    if (countLineSeen)
        ++module.reachedHooks;
    InScratchFolder::ExpectOnly({"DESIGN.KNL", "first.net", "second.net"});
    return 0;
}

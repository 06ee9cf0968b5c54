#include "command_context.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace pivotlet {
namespace {

template <typename Function>
Function LookUp(void* program, const char* name) {
    return reinterpret_cast<Function>(dlsym(program, name));
}

}  // namespace

void CommandContext::Log(const std::string& message) const {
    if (sessionLog != nullptr) {
        const CString text(message);
        sessionLog(text);
    }
}

void FindHostFunctions(CommandContext& context) {
    // The handle of the calling program: its own exports and those of the libraries it
    // started with, never this plug-in's.
    void* program = dlopen(nullptr, RTLD_LAZY);
    context.getNextSelectedPage =
        LookUp<GetNextSelectedPageFunction>(program, kGetNextSelectedPageName);
    context.getNextSelectedObject =
        LookUp<GetNextSelectedObjectFunction>(program, kGetNextSelectedObjectName);
    auto getApplication = LookUp<GetEditorApplicationFunction>(program, kGetEditorApplicationName);
    context.application = getApplication != nullptr ? getApplication() : nullptr;
    if (program != nullptr) {
        dlclose(program);
    }
}

std::string Format(const char* format, ...) {
    // Most texts fit the buffer on the stack and are formatted once; a longer one again into
    // a buffer of its size.
    char buffer[256];
    va_list arguments;
    va_start(arguments, format);
    va_list again;
    va_copy(again, arguments);
    const int size = std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    std::string text;
    if (size > 0 && static_cast<std::size_t>(size) < sizeof buffer) {
        text.assign(buffer, static_cast<std::size_t>(size));
    } else if (size > 0) {
        std::vector<char> longer(static_cast<std::size_t>(size) + 1);
        std::vsnprintf(longer.data(), longer.size(), format, again);
        text.assign(longer.data(), static_cast<std::size_t>(size));
    }
    va_end(again);
    return text;
}

}  // namespace pivotlet

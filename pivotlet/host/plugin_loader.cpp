/*
 * Loads the plug-in's shared library and resolves its seven exports into typed function pointers
 * while a Plugin is constructed, so a constructed Plugin has each pointer set; they stay usable
 * until the destructor unloads the library.
 */
#include <dlfcn.h>

#include <stdexcept>

#include "editor_host.h"

namespace pivotlet::host {
namespace {

template <typename Function>
void Bind(void* handle, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    if (function == nullptr) {
        throw std::runtime_error(std::string("the plug-in does not export ") + name);
    }
}

}  // namespace

Plugin::Plugin(const std::string& path) {
    // RTLD_NOW makes an unresolved function in the library fail here, not halfway through a
    // command.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        const char* reason = dlerror();
        throw std::runtime_error(reason != nullptr ? reason : "cannot load " + path);
    }
    try {
        Bind(handle_, "GetDatabaseVersion", getDatabaseVersion);
        Bind(handle_, "GetDesignManagerEntries", getDesignManagerEntries);
        Bind(handle_, "GetDesignManagerEntryData", getDesignManagerEntryData);
        Bind(handle_, "GetSchematicPageEntries", getSchematicPageEntries);
        Bind(handle_, "GetSchematicPageEntryData", getSchematicPageEntryData);
        Bind(handle_, "RotateDesignAliases", rotateDesignAliases);
        Bind(handle_, "RotatePageAliases", rotatePageAliases);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the handle is
        // closed here before the error goes on.
        dlclose(handle_);
        throw;
    }
}

Plugin::~Plugin() {
    dlclose(handle_);
}

void* Plugin::Symbol(const char* name) const {
    return dlsym(handle_, name);
}

}  // namespace pivotlet::host

#pragma once
// What one command works with: the session log it was given and the editor functions found
// for it. The plug-in's application object holds one for the command that runs.

#include <string>

#include "pivotlet.h"

namespace pivotlet {

struct CommandContext {
    SessionLogCallback sessionLog = nullptr;
    GetNextSelectedPageFunction getNextSelectedPage = nullptr;
    GetNextSelectedObjectFunction getNextSelectedObject = nullptr;
    EditorApplication* application = nullptr;

    // Sends one message to the command's session log.
    void Log(const std::string& message) const;
};

// Looks the editor's functions up by name in the calling program; a missing one stays null.
void FindHostFunctions(CommandContext& context);

// printf-style formatting of the texts in pivotlet_texts.h.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace pivotlet

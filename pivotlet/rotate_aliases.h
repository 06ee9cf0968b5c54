#pragma once
// The command behind both menu entries.

#include "command_context.h"

namespace pivotlet {

enum class CommandKind {
    kDesignManager,  // needs GetNextSelectedPage
    kPageEditor,     // needs GetNextSelectedObject
};

// With a design (the Design Manager's command) or a page (the page editor's command); with
// neither nothing is asked and an empty run is reported.
void RotateAliases(CommandContext& context, CommandKind command, vaultlib::DboDesign* design,
                   int viewKind, vaultlib::DboPage* page, int physicalView);

}  // namespace pivotlet

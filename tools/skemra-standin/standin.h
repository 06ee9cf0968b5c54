#pragma once
// The stand-in editor program: the desktop layer's model of the editor, on the user's shared
// desktop, drawn with the forms layer. It lets the tutorial's start of the editor and its
// exercises run on Linux; it is not an editor.
#include <string>
#include <string_view>
#include <vector>

#include "desktop.h"
#include "forms.h"

namespace standin {

inline constexpr std::string_view FrameForm = "Skemra_Frame";
inline constexpr std::string_view HelpForm = "Skemra_Help";

// The working folder of a start: the folder after "-i" (or "/i", any case) when the arguments
// hold one, else `currentFolder`.
std::string WorkingFolder(const std::vector<std::string_view>& arguments,
                          std::string_view currentFolder);

// Defines the program's two windows: the frame, which shows the open designs by name and what
// the editor is doing, and the online help. Closing the frame ends the program.
void DefineEditorForms(forms::App& app, desktop::StandInEditor& editor);

// Brings the windows up to date with the model and with what other programs did to the
// editor's main window (shown, minimised).
void ShowEditorState(forms::App& app, const desktop::StandInEditor& editor,
                     const desktop::WindowTable& windows);

}  // namespace standin

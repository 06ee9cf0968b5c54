#pragma once
// The stand-in editor model and the text viewers, as programs on a window table.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "file_system.h"
#include "window_table.h"

namespace desktop {

// Texts and classes of the editor's windows.
inline constexpr std::string_view editorFrameClass = "NvSkemraFrame";
inline constexpr std::string_view editorFrameTitle = "Norvane Skemra";
inline constexpr std::string_view editorOnlineHelpTitle = "Norvane Skemra for Windows Online Help";
inline constexpr std::string_view editorViewClass = "AfxFrameOrView";
inline constexpr std::string_view editorButtonClass = "Button";

// What the probe of the editor's child windows finds.
enum class EditorPane {
    Plain,       // the second-last child is a control bar: the probe gives 0
    View,        // the second-last child is a view without a button: the probe gives 1
    OpenDialog,  // the fifth child is a view holding a dialog's button: the probe gives it
};

// A model of the editor on a window table: a main window of class NvSkemraFrame whose first
// child holds the document windows (titled by the design's name without extension, the active
// one on top), its dialogs as pop-ups, and its online-help window. It records every key and
// acts on the key sequences the tutorial sends:
//   {ESC}                 closes the open menu, question or dialog, one per press
//   %F or %(F), then O, D the open dialog; typed text, then {Enter}: a folder (or a name that
//                         matches nothing) becomes the dialog's folder, an existing design is
//                         opened (and held) and the dialog closes
//   %F, C, N              closes the active design without saving
//   %(O), P, {Right}      the preferences dialog, moved to its next page
//   %(W), C               cascades the document windows
//   C in a dialog         the dialog's Cancel
//   F1                    the online help
class StandInEditor final : public WindowOwner {
  public:
    StandInEditor(WindowTable& windows, FileSystem& files, std::string_view workingFolder);
    ~StandInEditor() override;  // the editor ends: its windows go, its designs are released

    ProcessId process() const;
    Handle mainWindow() const;
    Handle documentArea() const;  // the main window's first child
    Handle documentWindow(std::string_view title) const;
    Handle onlineHelpWindow() const;  // 0 when closed
    Handle dialogWindow() const;      // the open dialog's pop-up; 0 when none

    // Open designs, the active (top) one first, as absolute DOS paths.
    std::vector<std::string> openDesigns() const;
    std::string dialogFolder() const;  // the open dialog's folder
    bool preferencesOpen() const;
    int preferencesPage() const;
    bool openDialogShown() const;
    int cascadeCount() const;

    // Every key received, in brace notation ("{ESC}{ESC}%fo..."), and as strokes.
    std::string receivedKeys() const;
    const std::vector<forms::KeyStroke>& receivedStrokes() const;
    void clearReceivedKeys();

    // A person's actions in the editor.
    bool openDesign(std::string_view path);
    void openOnlineHelp();
    void closeOnlineHelp();
    // Puts the child windows in the arrangement that the probe tests (without opening a dialog).
    void setPane(EditorPane pane);

    void receiveKeys(Handle target, std::span<const forms::KeyStroke> keys) override;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// The text viewers in which the user reads reports.
enum class TextViewer { Notepad, WordPad, Write };

// A text viewer's main window (classes "Notepad", "WordPadClass", "MSWRITE_MENU") with a
// title; it records the keys it receives. The window goes when the viewer does.
class StandInViewer final : public WindowOwner {
  public:
    StandInViewer(WindowTable& windows, TextViewer viewer, std::string_view title);
    ~StandInViewer() override;

    Handle window() const { return window_; }
    std::string receivedKeys() const;
    void receiveKeys(Handle target, std::span<const forms::KeyStroke> keys) override;

  private:
    WindowTable& windows_;
    ProcessId process_ = 0;
    Handle window_ = 0;
    std::string keys_;
};

}  // namespace desktop

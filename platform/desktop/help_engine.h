#pragma once
// The help engine in place of WinHelpA, and the help files it shows.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "file_system.h"
#include "window_table.h"

namespace forms {
class App;
}  // namespace forms

namespace desktop {

// Help file format (UTF-8 text, lines end in LF or CR LF):
//   the first line is the title of the help window;
//   a line "#<context number> <heading>" begins a topic ("#1003 Lesson windows");
//   the lines after it, up to the next topic, are the topic's text.
// Lines between the title and the first topic are ignored; a context number that appears twice
// keeps its first topic.

struct HelpTopic {
    int context = 0;
    std::string heading = {};
    std::string text = {};  // lines joined with "\n", without the trailing empty lines
};

struct HelpFile {
    std::string title = {};
    std::vector<HelpTopic> topics = {};

    // The topic of `context`; nullptr when the file has none.
    const HelpTopic* topic(int context) const;
};

// Nullopt when the text has no title line.
std::optional<HelpFile> parseHelpFile(std::string_view text);

// WinHelpA commands, with the Windows values.
enum class HelpCommand : unsigned { Context = 1, Quit = 2 };

// The help window's form name in the program's forms.
inline constexpr std::string_view helpFormName = "WinHelp_Window";

// WinHelpA in place of the Windows help engine. Its help window is a form of the program's
// forms (titled by the file, showing one topic), so it is one of the program's windows.
class HelpEngine {
  public:
    HelpEngine(forms::App& app, FileSystem& files);
    ~HelpEngine();

    // Context: opens `helpFile` (a DOS path) at topic `data` on behalf of `window`, reusing
    // the help window; a missing or unreadable file is reported in a message box that names it.
    // Quit: closes the help window. The engine serves one program, so a quit from any of its
    // windows (or with window 0) closes the help of the program as a whole.
    // False when nothing was shown or closed.
    bool winHelp(Handle window, std::string_view helpFile, HelpCommand command, std::uint32_t data);

    bool isOpen() const;
    std::string openFile() const;  // absolute DOS path of the file shown; empty when closed
    std::string title() const;
    int context() const;  // the context shown; 0 when closed
    const HelpTopic* shownTopic() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace desktop

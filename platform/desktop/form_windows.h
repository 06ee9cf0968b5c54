#pragma once
// The tutorial's own forms in the window table.
#include <memory>
#include <string>
#include <string_view>

#include "window_table.h"

namespace forms {
class App;
}  // namespace forms

namespace desktop {

// Keeps one window of class `tutorialWindowClass` per loaded form of `app`, titled by its
// caption, visible, minimised and topmost as the form is; keys sent to one of them reach the
// form as key events, and fronting one from the table activates the form.
class FormWindows {
  public:
    FormWindows(forms::App& app, WindowTable& windows, std::string_view programName = "LESSONAR");
    ~FormWindows();

    ProcessId process() const;
    // The window of a loaded form; 0 when it is not loaded. Does not load it.
    Handle windowOf(std::string_view formName) const;
    // The form name of one of the windows; empty for another window.
    std::string formOf(Handle window) const;
    // Brings the table up to date with the forms (the forms layer calls it after each change).
    void sync();

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace desktop

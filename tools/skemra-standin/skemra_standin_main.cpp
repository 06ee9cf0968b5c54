// SKEMRA.EXE as the tutorial starts it on Linux: the stand-in editor on the user's shared
// desktop. Arguments: none, or "-i" and the working folder (a DOS path).
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "desktop.h"
#include "forms.h"
#include "qtview.h"
#include "standin.h"

int main(int argc, char** argv) {
    qtview::Application qt(argc, argv);
    const desktop::Settings settings = desktop::Settings::fromEnvironment();
    std::string error;
    std::unique_ptr<desktop::SharedWindowTable> windows =
        desktop::SharedWindowTable::join(settings, &error);
    if (!windows) {
        std::fprintf(stderr, "SKEMRA.EXE: the desktop cannot be joined: %s\n", error.c_str());
        return 1;
    }
    desktop::HostFileSystem files{desktop::DriveTable(settings)};
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    desktop::StandInEditor editor(*windows, files,
                                  standin::WorkingFolder(arguments, files.currentFolder()));

    forms::App app;
    app.setTitle(desktop::editorFrameTitle);
    qtview::View view(app, {.printTo = std::nullopt});
    standin::DefineEditorForms(app, editor);
    app.run([&] {
        app.show(standin::FrameForm);
        standin::ShowEditorState(app, editor, *windows);
    });
    view.watch(windows->eventDescriptor(), [&] {
        app.run([&] {
            windows->deliverPendingKeys();
            standin::ShowEditorState(app, editor, *windows);
            if (!windows->connected()) {
                // Its designs are released as it ends; the reason came before this.
                std::fprintf(stderr, "SKEMRA.EXE: the stand-in editor ends without its desktop\n");
                app.endNow();
            }
        });
    });
    return view.exec();
}

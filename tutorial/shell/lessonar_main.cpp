// Lessonar: the tutorial program, drawn by the Qt view on the host's desktop.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "desktop.h"
#include "forms.h"
#include "qtview.h"
#include "shell.h"
#include "string_table.h"
#include "tutorial_windows.h"

namespace {

// The program's own folder as a DOS path, through the drive table.
std::string ProgramFolder(const desktop::FileSystem& files) {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::string hostFolder =
        error ? std::filesystem::current_path().string() : program.parent_path().string();
    return files.dosPath(hostFolder).value_or(files.currentFolder());
}

}  // namespace

int main(int argc, char** argv) {
    // A file size limit fails the write that passes it, as a full disk does, instead of ending
    // the program in the middle of a copy.
    std::signal(SIGXFSZ, SIG_IGN);
    // A message to an error output whose reader has gone (a pipe ended by the same Ctrl+C) fails
    // instead of ending the program on its way out.
    std::signal(SIGPIPE, SIG_IGN);
    // A signal while the program starts (the desktop's broker may keep the join waiting) takes
    // the program's own way out once its event loop runs.
    qtview::catchTerminationSignalsEarly();
    qtview::Application qt(argc, argv);
    const desktop::Settings settings = desktop::Settings::fromEnvironment();
    desktop::HostFileSystem files{desktop::DriveTable(settings)};
    // The user's shared desktop, where the editor and another copy of the tutorial are seen;
    // without it the tutorial still runs, alone with its own windows.
    std::string joinError;
    std::unique_ptr<desktop::SharedWindowTable> shared =
        desktop::SharedWindowTable::join(settings, &joinError);
    if (!shared) {
        std::fprintf(stderr, "lessonar: the desktop is not shared (%s)\n", joinError.c_str());
    }
    desktop::InProcessWindowTable alone;
    desktop::WindowTable& windows = shared ? static_cast<desktop::WindowTable&>(*shared) : alone;
    desktop::HostProgramStarter programs{files};
    // The desktop's own resolution unless LESSONAR_DPI says otherwise.
    desktop::Display display{windows, desktop::logicalDpi(settings, qtview::desktopLogicalDpi())};

    forms::App app;
    qtview::View view(app, {.printTo = settings.value(desktop::settingPrintTo)});
    desktop::HelpEngine help{app, files};
    desktop::Desktop desk{settings, windows, files, programs, display, help};
    desktop::FormWindows formWindows{app, windows};
    if (shared) {
        const std::vector<desktop::ProcessId> copies = shared->programsNamed("LESSONAR");
        app.setPreviousInstance(!copies.empty() && copies.front() != formWindows.process());
        view.watch(shared->eventDescriptor(),
                   [&app, &shared] { app.run([&shared] { shared->deliverPendingKeys(); }); });
    }
    const resources::StringTable strings{resources::tutorialStringEntries()};

    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    tutorial::Tutorial t(app, desk, formWindows, strings,
                         {.appPath = ProgramFolder(files),
                          .commandLine = tutorial::CommandLineFromArguments(arguments)});
    tutorial::DefineTutorialWindows(t);
    // A signal or the session's end takes the program's own way out, from the event loop.
    view.onEndRequest([&t](bool mayAsk) { return tutorial::EndOnRequest(t, mayAsk); });
    app.run([&t] { tutorial::Main(t); });
    if (app.ended()) {
        return 0;
    }
    return view.exec();
}

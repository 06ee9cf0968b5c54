#pragma once
// The desktop as the tutorial sees it, in the terms of the Windows functions it was written for:
// the windows of every program (its own forms, the editor, the text viewers) in one window
// table, keystrokes to the foreground window, the start of a program, DOS paths and the file
// calls on them, the Windows folder, display metrics and the help engine.
//
// Every service sits behind an interface with a host implementation and a test one:
//   WindowTable     InProcessWindowTable (tests) and SharedWindowTable (the per-user table
//                   shared between processes).
//   FileSystem      HostFileSystem (the host's files, through the drive table) and
//                   TestFileSystem (in memory; read-only, held and failing files, missing drives).
//   ProgramStarter  HostProgramStarter (posix_spawn with an argument vector, never a shell) and
//                   TestProgramStarter (records each start).
// Settings are environment variables, read once into a Settings object that is passed along.
//
// Each service has its own header; this one gathers them, with the Desktop that the tutorial
// holds.

#include "display.h"
#include "dos_path.h"
#include "file_system.h"
#include "form_windows.h"
#include "help_engine.h"
#include "program_start.h"
#include "send_keys.h"
#include "settings.h"
#include "shared_window_table.h"
#include "stand_in_editor.h"
#include "test_file_system.h"
#include "window_table.h"

namespace desktop {

// Everything together, as the tutorial holds it.
struct Desktop {
    const Settings& settings;
    WindowTable& windows;
    FileSystem& files;
    ProgramStarter& programs;
    Display& display;
    HelpEngine& help;
};

}  // namespace desktop

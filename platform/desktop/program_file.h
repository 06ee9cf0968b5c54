#pragma once
// Finding the program file of a start, shared by the program starters.

#include "file_system.h"
#include "program_start.h"

namespace desktop {

struct ProgramFile {
    int error = 0;        // a WinExec failure code, or 0 when the file was found
    std::string dosPath;  // absolute, with the names as stored
};

// Looks the program up in the current folder without regard to case: 2 when the folder holds
// no such file, 3 when the folder is missing, 5 when the name is a folder.
ProgramFile findProgramFile(const FileSystem& files, std::string_view program);

}  // namespace desktop

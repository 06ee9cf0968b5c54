/*
 * Resolves a program name to a stored file and stands in for starting it: a failed lookup ends the
 * call unrecorded, otherwise the start is recorded before the callback picks the result.
 */
#include "program_file.h"

namespace desktop {

ProgramFile findProgramFile(const FileSystem& files, std::string_view program) {
    std::string absolute = files.absolutePath(program);
    // Three characters is a bare drive root such as C:\, reported as 2 rather than as a folder.
    if (absolute.empty() || absolute.size() == 3) {
        return {.error = startFileNotFound, .dosPath = {}};
    }
    auto info = files.lookUp(absolute);
    if (!info) {
        // The parent tells the codes apart: ..\MISSING.EXE gives 2 because its folder exists,
        // ..\NOWHERE\SKEMRA.EXE gives 3.
        auto folder = files.lookUp(dosParent(absolute));
        return {.error = folder && folder->folder ? startFileNotFound : startPathNotFound,
                .dosPath = {}};
    }
    if (info->folder) {
        return {.error = startAccessDenied, .dosPath = {}};
    }
    return {.error = 0, .dosPath = dosJoin(dosParent(absolute), info->name)};
}

int TestProgramStarter::winExec(const StartRequest& request) {
    ProgramFile file = findProgramFile(files_, request.program);
    if (file.error != 0) {
        return file.error;
    }
    StartedProgram program{.program = file.dosPath,
                           .hostProgram = files_.hostPath(file.dosPath).value_or(""),
                           .arguments = request.arguments,
                           .workingFolder = files_.currentFolder(),
                           .show = request.show};
    started_.push_back(program);
    int result = onStart_ ? onStart_(program) : startedFirst + 1;
    // A start never reports 0: that would read as "not started" to the caller.
    return result == 0 ? startFailed : result;
}

}  // namespace desktop

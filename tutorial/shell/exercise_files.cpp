// Copying the exercise sources into the working folder and cleaning it again.
#include "shell.h"
#include "text_rules.h"

namespace tutorial {
namespace {

std::string InWorkDir(const Tutorial& t, std::string_view name) {
    return t.WorkDir + "\\" + std::string(name);
}

// Before the tutorial first writes into the working folder, the files there that a broad entry
// of the list matches are the user's own: remember them, so that cleaning up spares them.
void NoteSparedWorkFiles(Tutorial& t) {
    if (t.SparedWorkFiles) {
        return;
    }
    std::set<std::string> spared;
    for (const WorkFile& entry : WorkFileList) {
        if (entry.sparesUserFiles) {
            for (const std::string& name : t.desktop.files.list(InWorkDir(t, entry.name))) {
                spared.insert(text::Upper(name));
            }
        }
    }
    t.SparedWorkFiles = std::move(spared);
}

}  // namespace

void CopyExerciseFiles(Tutorial& t) {
    if (t.WorkDir.empty()) {
        return;
    }
    NoteSparedWorkFiles(t);
    for (const ExerciseFile& file : ExerciseFileTable) {
        const std::string source = t.SrcDir + "\\" + std::string(file.source);
        if (t.desktop.files.copyFile(source, InWorkDir(t, file.working)) ==
            desktop::FileError::None) {
            // Replaced by the tutorial's own copy: from now on it is the tutorial's to delete.
            t.SparedWorkFiles->erase(text::Upper(file.working));
        }
    }
}

void DeleteWorkFiles(Tutorial& t) {
    if (t.WorkDir.empty()) {
        return;
    }
    NoteSparedWorkFiles(t);
    for (const WorkFile& entry : WorkFileList) {
        for (const std::string& name : t.desktop.files.list(InWorkDir(t, entry.name))) {
            if (!t.SparedWorkFiles->contains(text::Upper(name))) {
                t.desktop.files.deleteFile(InWorkDir(t, name));
            }
        }
    }
}

}  // namespace tutorial

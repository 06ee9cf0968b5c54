// Copying the exercise sources into the working folder and cleaning it again, never touching a
// file of the user's.
#include "shell.h"
#include "text_rules.h"

namespace tutorial {
namespace {

// The first line of the record of the user's files: a file of that name without it is not the
// tutorial's record, and is left alone.
constexpr std::string_view RecordHeading =
    "Learning Skemra leaves these files of yours in this folder as they are:";

std::string InWorkDir(const Tutorial& t, std::string_view name) {
    return t.WorkDir + "\\" + std::string(name);
}

// Every file of the working folder under a name of the tutorial's (a working copy, or a name
// or pattern of WorkFileList), in any case, as upper-case names.
std::set<std::string> FilesUnderTutorialNames(const Tutorial& t) {
    std::set<std::string> found;
    const auto add = [&](std::string_view pattern) {
        for (const std::string& name : t.desktop.files.list(InWorkDir(t, pattern))) {
            found.insert(text::Upper(name));
        }
    };
    for (const ExerciseFile& file : ExerciseFileTable) {
        add(file.working);
    }
    for (const WorkFile& entry : WorkFileList) {
        add(entry.name);
    }
    return found;
}

std::optional<std::set<std::string>> ReadUsersFilesRecord(const Tutorial& t) {
    std::string content;
    if (t.desktop.files.readFile(InWorkDir(t, UsersFilesRecordName), content) !=
        desktop::FileError::None) {
        return std::nullopt;
    }
    std::set<std::string> names;
    bool heading = true;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        end = end == std::string::npos ? content.size() : end;
        std::string line = content.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        start = end + 1;
        if (heading) {
            if (line != RecordHeading) {
                return std::nullopt;
            }
            heading = false;
        } else if (!line.empty()) {
            names.insert(text::Upper(line));
        }
    }
    if (heading) {
        return std::nullopt;
    }
    return names;
}

// Made new, never over a file of that name; true when the record is there whole.
bool WriteUsersFilesRecord(const Tutorial& t, const std::set<std::string>& names) {
    desktop::FileSystem& files = t.desktop.files;
    const std::string path = InWorkDir(t, UsersFilesRecordName);
    if (files.createExclusive(path) != desktop::FileError::None) {
        return false;
    }
    std::string content = std::string(RecordHeading) + "\r\n";
    for (const std::string& name : names) {
        content += name + "\r\n";
    }
    if (files.writeFile(path, content) != desktop::FileError::None) {
        files.deleteFile(path);
        return false;
    }
    return true;
}

// Before the tutorial first writes into the working folder, the files there under its names are
// the user's own. The record of an earlier run that did not end cleanly says which they were,
// so that what that run left is cleaned up now. True on the run's first call.
bool NoteUsersFiles(Tutorial& t) {
    if (t.UsersFiles) {
        return false;
    }
    if (t.desktop.files.exists(InWorkDir(t, UsersFilesRecordName))) {
        if (std::optional<std::set<std::string>> listed = ReadUsersFilesRecord(t)) {
            t.UsersFiles = std::move(*listed);
            t.UsersFilesRecorded = true;
            return true;
        }
        t.UsersFiles = FilesUnderTutorialNames(t);
        return true;
    }
    t.UsersFiles = FilesUnderTutorialNames(t);
    t.UsersFilesRecorded = WriteUsersFilesRecord(t, *t.UsersFiles);
    return true;
}

}  // namespace

bool IsUsersFile(const Tutorial& t, std::string_view name) {
    return t.UsersFiles && t.UsersFiles->contains(text::Upper(name));
}

void CopyExerciseFiles(Tutorial& t) {
    if (t.WorkDir.empty()) {
        return;
    }
    const bool first = NoteUsersFiles(t);
    std::string kept;
    bool didNotFit = false;
    for (const ExerciseFile& file : ExerciseFileTable) {
        if (IsUsersFile(t, file.working)) {
            kept += (kept.empty() ? "" : t.CrLf) + std::string(file.working);
            continue;
        }
        const std::string source = t.SrcDir + "\\" + std::string(file.source);
        if (t.desktop.files.copyFile(source, InWorkDir(t, file.working)) ==
            desktop::FileError::WriteFault) {
            didNotFit = true;
        }
    }
    if (first && !kept.empty()) {
        AskMessage(t, message::UsersFilesKept, kept);
    }
    if (didNotFit && !t.CopyFailureReported) {
        t.CopyFailureReported = true;
        AskMessage(t, message::ExerciseFilesDidNotFit, t.WorkDir);
    }
}

void DeleteWorkFiles(Tutorial& t) {
    // Before the run's first copy nothing in the folder is this run's to delete (an end while
    // the start-up still asks its questions); what a killed run left goes after the next copy.
    if (t.WorkDir.empty() || !t.UsersFiles) {
        return;
    }
    for (const WorkFile& entry : WorkFileList) {
        for (const std::string& name : t.desktop.files.list(InWorkDir(t, entry.name))) {
            if (!IsUsersFile(t, name)) {
                t.desktop.files.deleteFile(InWorkDir(t, name));
            }
        }
    }
}

void CleanUpWorkFolder(Tutorial& t) {
    if (t.WorkDir.empty()) {
        return;
    }
    DeleteWorkFiles(t);
    if (!t.UsersFilesRecorded) {
        return;
    }
    // A file of the tutorial's that is still there needs the record at the next start.
    for (const std::string& name : FilesUnderTutorialNames(t)) {
        if (!IsUsersFile(t, name)) {
            return;
        }
    }
    if (t.desktop.files.deleteFile(InWorkDir(t, UsersFilesRecordName)) ==
        desktop::FileError::None) {
        t.UsersFilesRecorded = false;
    }
}

}  // namespace tutorial

// Files in memory. Each node is keyed by its absolute path in upper case and keeps the names
// in the case they were made with.
#include <algorithm>
#include <cctype>
#include <set>

#include "desktop.h"

namespace desktop {
namespace {

// The cast to unsigned char matters: std::toupper is undefined for a negative value, which a plain
// char above 127 can be.
std::string upperText(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return result;
}

bool isRoot(std::string_view absolute) {
    return absolute.size() == 3;
}

}  // namespace

// The failing paths stand apart from the nodes, so a path can be set to fail before any file is
// there, and it goes on failing after the file is deleted. The code that changes nodes must keep
// the folder of each node in the map too, since renameFile uses the parent without a null check.
struct TestFileSystem::State {
    struct Node {
        std::string path;  // absolute, as stored
        bool folder = false;
        bool readOnly = false;
        std::string content;
        // A count, not a flag: two calls of hold need two of release before the file can be
        // written, deleted or renamed again.
        int holds = 0;
    };
    std::map<std::string, Node> nodes;  // by upper-case absolute path
    std::set<char> drives;
    std::set<std::string> failing;  // upper-case absolute paths

    Node* find(std::string_view absolute) {
        auto found = nodes.find(upperText(absolute));
        return found == nodes.end() ? nullptr : &found->second;
    }
    const Node* find(std::string_view absolute) const {
        auto found = nodes.find(upperText(absolute));
        return found == nodes.end() ? nullptr : &found->second;
    }
    bool isFailing(std::string_view absolute) const {
        std::string key = upperText(absolute);
        for (const std::string& prefix : failing) {
            // A prefix counts only where a path part ends: C:\WORK covers C:\WORK\A.TXT but not
            // C:\WORKED.TXT. A root already ends in a backslash, so the next character is not
            // looked at for it. A key shorter than the prefix fails the compare, which keeps the
            // index in range.
            if (key == prefix || (key.compare(0, prefix.size(), prefix) == 0 &&
                                  (prefix.back() == '\\' || key[prefix.size()] == '\\'))) {
                return true;
            }
        }
        return false;
    }
    // Why a file at `absolute` cannot be made or replaced; None when it can.
    FileError writeCheck(std::string_view absolute) const {
        // Callers turn away an empty path first, as the first character is read here unchecked. It
        // is compared as it stands with the upper-case letters in drives.
        if (!drives.count(absolute[0])) {
            return FileError::DriveNotReady;
        }
        if (isRoot(absolute)) {
            return FileError::AccessDenied;
        }
        const Node* parent = find(dosParent(absolute));
        if (parent == nullptr || !parent->folder) {
            return FileError::PathNotFound;
        }
        if (parent->readOnly) {
            return FileError::AccessDenied;
        }
        // A missing target is no error here, since the file may be about to be made. That is why
        // deleteFile runs readCheck first.
        if (const Node* target = find(absolute)) {
            if (target->folder || target->readOnly) {
                return FileError::AccessDenied;
            }
            if (target->holds > 0) {
                return FileError::SharingViolation;
            }
        }
        // Comes last, so the other reasons win: a read-only file in a failing folder gives
        // AccessDenied, not WriteFault.
        if (isFailing(absolute)) {
            return FileError::WriteFault;
        }
        return FileError::None;
    }
    // Why a file cannot be read; None when it can. Holds are not looked at, so a held file stays
    // readable.
    FileError readCheck(std::string_view absolute) const {
        if (!drives.count(absolute[0])) {
            return FileError::DriveNotReady;
        }
        const Node* node = find(absolute);
        if (node == nullptr) {
            // Tells a missing file from a missing folder: for C:\A\B.TXT the answer is NotFound
            // when C:\A is a folder, and PathNotFound when it is absent or a file.
            const Node* parent = find(dosParent(absolute));
            return parent != nullptr && parent->folder ? FileError::NotFound
                                                       : FileError::PathNotFound;
        }
        return node->folder ? FileError::AccessDenied : FileError::None;
    }
    // Makes or replaces a node without any check, so the overriding calls must run writeCheck
    // before it, while the set-up calls may skip it. A replaced node keeps its readOnly flag and
    // its holds.
    void put(std::string_view absolute, bool folder, std::string content) {
        const Node* parent = isRoot(absolute) ? nullptr : find(dosParent(absolute));
        // The folder part comes from the parent's stored path, so a file put at c:\WORK\a.txt
        // under a folder made as C:\Work is kept as C:\Work\a.txt.
        std::string stored = parent != nullptr ? dosJoin(parent->path, dosFileName(absolute))
                                               : std::string(absolute);
        Node& node = nodes[upperText(absolute)];
        // An empty path marks a node that the line above has just made. An existing node keeps the
        // case of its first name, as when a file is overwritten under another spelling.
        if (node.path.empty()) {
            node.path = stored;
        }
        node.folder = folder;
        node.content = std::move(content);
    }
};

TestFileSystem::TestFileSystem(DriveTable drives)
    : drives_(std::move(drives)), state_(std::make_unique<State>()) {
    // Works on state_, which the initialiser list has made by now.
    addDrive('C');
    setCurrent('C', "C:\\");
}

// Defined here because unique_ptr needs the complete State to delete it, and the header only
// declares that type.
TestFileSystem::~TestFileSystem() = default;

// Adding a drive that is already there changes nothing: its root and files stay.
void TestFileSystem::addDrive(char drive) {
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(drive)));
    state_->drives.insert(letter);
    std::string root{letter, ':', '\\'};
    if (!state_->find(root)) {
        state_->put(root, true, {});
    }
}

void TestFileSystem::removeDrive(char drive) {
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(drive)));
    state_->drives.erase(letter);
    // Every key starts with its upper-case drive letter, so this takes the root and all below it.
    // The failing paths are not touched and apply again if the drive comes back.
    std::erase_if(state_->nodes, [letter](const auto& entry) { return entry.first[0] == letter; });
}

void TestFileSystem::addFolder(std::string_view path) {
    std::string absolute = absolutePath(path);
    addDrive(absolute[0]);
    std::string step = absolute.substr(0, 3);
    std::string_view rest = std::string_view(absolute).substr(3);
    while (!rest.empty()) {
        std::size_t cut = rest.find('\\');
        step = dosJoin(step, rest.substr(0, cut));
        if (!state_->find(step)) {
            state_->put(step, true, {});
        }
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    }
}

// Goes round writeCheck, so a test can place a file in a read-only or failing folder, or change a
// held one.
void TestFileSystem::addFile(std::string_view path, std::string_view content) {
    std::string absolute = absolutePath(path);
    addFolder(dosParent(absolute));
    state_->put(absolute, false, std::string(content));
}

// Does nothing when the path has no node, so the file or folder must be added first.
void TestFileSystem::setReadOnly(std::string_view path, bool readOnly) {
    if (State::Node* node = state_->find(absolutePath(path))) {
        node->readOnly = readOnly;
    }
}

void TestFileSystem::setFailingWrites(std::string_view path, bool failing) {
    std::string key = upperText(absolutePath(path));
    if (failing) {
        state_->failing.insert(key);
    } else {
        state_->failing.erase(key);
    }
}

bool TestFileSystem::isHeld(std::string_view path) const {
    const State::Node* node = state_->find(absolutePath(path));
    return node != nullptr && node->holds > 0;
}

// An empty result may also mean a folder or an empty file; lookUp tells these apart.
std::string TestFileSystem::content(std::string_view path) const {
    const State::Node* node = state_->find(absolutePath(path));
    return node != nullptr && !node->folder ? node->content : std::string();
}

std::optional<FileInfo> TestFileSystem::lookUp(std::string_view path) const {
    std::string absolute = absolutePath(path);
    if (absolute.empty() || !state_->drives.count(absolute[0])) {
        return std::nullopt;
    }
    const State::Node* node = state_->find(absolute);
    if (node == nullptr) {
        return std::nullopt;
    }
    // A root has no file name of its own, so its whole path serves as the name.
    return FileInfo{.name = isRoot(node->path) ? node->path : dosFileName(node->path),
                    .folder = node->folder,
                    .readOnly = node->readOnly,
                    .length = node->content.size()};
}

// Lists files, not folders, and only those directly in the folder; the last part of the pattern
// alone is used as the wildcard. A missing folder or drive gives an empty list, not an error.
std::vector<std::string> TestFileSystem::list(std::string_view pattern) const {
    std::string absolute = absolutePath(pattern);
    std::vector<std::string> names;
    if (absolute.empty() || isRoot(absolute) || !state_->drives.count(absolute[0])) {
        return names;
    }
    std::string folderKey = upperText(dosParent(absolute));
    std::string wildcard = dosFileName(absolute);
    for (const auto& [key, node] : state_->nodes) {
        // The folder is compared in upper case, but the name is matched and returned as stored.
        if (!node.folder && !isRoot(key) && upperText(dosParent(key)) == folderKey &&
            matchesDosPattern(dosFileName(node.path), wildcard)) {
            names.push_back(dosFileName(node.path));
        }
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return upperText(a) < upperText(b);
    });
    return names;
}

// On any error `content` is left as the caller had it.
FileError TestFileSystem::readFile(std::string_view path, std::string& content) const {
    std::string absolute = absolutePath(path);
    if (absolute.empty()) {
        return FileError::NotFound;
    }
    if (FileError error = state_->readCheck(absolute); error != FileError::None) {
        return error;
    }
    content = state_->find(absolute)->content;
    return FileError::None;
}

FileError TestFileSystem::writeFile(std::string_view path, std::string_view content) {
    std::string absolute = absolutePath(path);
    if (absolute.empty()) {
        return FileError::PathNotFound;
    }
    if (FileError error = state_->writeCheck(absolute); error != FileError::None) {
        return error;
    }
    state_->put(absolute, false, std::string(content));
    return FileError::None;
}

// The whole content passes through a local string, so a source error is reported before the target
// is looked at. The read-only flag is not copied.
FileError TestFileSystem::copyFile(std::string_view from, std::string_view to) {
    std::string content;
    if (FileError error = readFile(from, content); error != FileError::None) {
        return error;
    }
    return writeFile(to, content);
}

FileError TestFileSystem::deleteFile(std::string_view path) {
    std::string absolute = absolutePath(path);
    if (absolute.empty()) {
        return FileError::NotFound;
    }
    // Both checks are needed: readCheck reports a missing file, which writeCheck would let
    // through, and writeCheck reports read-only, held and failing ones.
    if (FileError error = state_->readCheck(absolute); error != FileError::None) {
        return error;
    }
    if (FileError error = state_->writeCheck(absolute); error != FileError::None) {
        return error;
    }
    state_->nodes.erase(upperText(absolute));
    return FileError::None;
}

FileError TestFileSystem::createExclusive(std::string_view path) {
    std::string absolute = absolutePath(path);
    if (absolute.empty()) {
        return FileError::PathNotFound;
    }
    // A folder of that name counts as existing too. A missing drive falls through to writeFile,
    // which answers DriveNotReady.
    if (state_->drives.count(absolute[0]) && state_->find(absolute)) {
        return FileError::AlreadyExists;
    }
    return writeFile(absolute, {});
}

// Replaces an existing target file if writeCheck allows it. The read-only flag of the source
// itself does not stop the move and goes along with the file.
FileError TestFileSystem::renameFile(std::string_view from, std::string_view to) {
    std::string source = absolutePath(from);
    std::string target = absolutePath(to);
    if (source.empty() || target.empty()) {
        return FileError::NotFound;
    }
    if (FileError error = state_->readCheck(source); error != FileError::None) {
        return error;
    }
    const State::Node* node = state_->find(source);
    if (node->holds > 0) {
        return FileError::SharingViolation;
    }
    const State::Node* sourceFolder = state_->find(dosParent(source));
    if (sourceFolder->readOnly) {
        return FileError::AccessDenied;
    }
    // A rename that changes only the case, such as readme.txt to ReadMe.txt, skips writeCheck,
    // which would otherwise look at the source as if it were a target to replace.
    bool sameFile = upperText(source) == upperText(target);
    if (!sameFile) {
        if (FileError error = state_->writeCheck(target); error != FileError::None) {
            return error;
        }
    }
    // Copied before the erase, because `node` points into the map and dangles afterwards.
    State::Node moved = *node;
    state_->nodes.erase(upperText(source));
    if (!sameFile) {
        state_->nodes.erase(upperText(target));
    }
    const State::Node* parent = state_->find(dosParent(target));
    moved.path = dosJoin(parent->path, dosFileName(target));
    state_->nodes[upperText(target)] = moved;
    return FileError::None;
}

FileError TestFileSystem::createFolder(std::string_view path) {
    std::string absolute = absolutePath(path);
    if (absolute.empty()) {
        return FileError::PathNotFound;
    }
    if (!state_->drives.count(absolute[0])) {
        return FileError::DriveNotReady;
    }
    // An existing folder is a success, even a read-only one. This also ends the recursion below,
    // at the latest at the root.
    if (const State::Node* node = state_->find(absolute)) {
        return node->folder ? FileError::None : FileError::AccessDenied;
    }
    // Makes the folders above first: for C:\A\B on an empty drive, C:\A is made and then C:\A\B.
    // If a lower step fails, the folders made before it stay.
    if (FileError error = createFolder(dosParent(absolute)); error != FileError::None) {
        return error;
    }
    if (FileError error = state_->writeCheck(absolute); error != FileError::None) {
        return error;
    }
    state_->put(absolute, true, {});
    return FileError::None;
}

FileError TestFileSystem::hold(std::string_view path) {
    std::string absolute = absolutePath(path);
    if (absolute.empty()) {
        return FileError::NotFound;
    }
    if (FileError error = state_->readCheck(absolute); error != FileError::None) {
        return error;
    }
    ++state_->find(absolute)->holds;
    return FileError::None;
}

void TestFileSystem::release(std::string_view path) {
    State::Node* node = state_->find(absolutePath(path));
    // A release too many is ignored, so the count never drops below zero.
    if (node != nullptr && node->holds > 0) {
        --node->holds;
    }
}

std::optional<std::string> TestFileSystem::hostPath(std::string_view path) const {
    std::string absolute = absolutePath(path);
    // The drive must exist here as well as in the mapping; the file itself need not exist.
    if (absolute.empty() || !hasDrive(absolute[0])) {
        return std::nullopt;
    }
    return drives_.toHost(absolute);
}

std::optional<std::string> TestFileSystem::dosPath(std::string_view hostPath) const {
    return drives_.toDos(hostPath);
}

bool TestFileSystem::hasDrive(char drive) const {
    return state_->drives.count(
               static_cast<char>(std::toupper(static_cast<unsigned char>(drive)))) > 0;
}

}  // namespace desktop

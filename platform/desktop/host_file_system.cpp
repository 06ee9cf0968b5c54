// The host's files: DOS paths go through the drive table, and each name is matched against the
// folder's entries without regard to case (an exact match first).
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <map>
#include <random>

#include "desktop.h"

namespace desktop {
namespace {

// Gives list its sort key; the names returned keep their own case.
std::string upperText(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return result;
}

// The check for a trailing slash keeps the root correct: "/" and "a" give "/a", not "//a".
std::string hostJoin(const std::string& folder, std::string_view name) {
    std::string result = folder;
    if (result.empty() || result.back() != '/') {
        result += '/';
    }
    result += name;
    return result;
}

// "/a/b" gives "/a"; "/a" gives "/", as does a path without a slash.
std::string hostParent(const std::string& path) {
    std::size_t cut = path.find_last_of('/');
    return cut == 0 || cut == std::string::npos ? std::string("/") : path.substr(0, cut);
}

// The entry of `folder` that `name` names: itself when it exists, else the first entry (in
// byte order) equal to it without regard to case, else nullopt.
std::optional<std::string> matchEntry(const std::string& folder, const std::string& name) {
    struct stat info {};
    // lstat looks at the entry itself, so a symbolic link whose target is gone still counts as
    // existing.
    if (lstat(hostJoin(folder, name).c_str(), &info) == 0) {
        return name;
    }
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) {
        return std::nullopt;
    }
    std::optional<std::string> best;
    while (dirent* entry = readdir(dir)) {
        std::string candidate = entry->d_name;
        // Folders are read in no fixed order, so the smallest name is kept to get the same answer
        // each time: for "readme", "README" wins over "Readme".
        if (candidate != "." && candidate != ".." && equalsIgnoringCase(candidate, name) &&
            (!best || candidate < *best)) {
            best = candidate;
        }
    }
    closedir(dir);
    return best;
}

// Errors not listed, such as a full disk, become WriteFault. ENOENT gives plain NotFound here;
// callers that must tell a missing file from a missing folder use missing() or decide for
// themselves.
FileError fromErrno(int error) {
    switch (error) {
        case 0:
            return FileError::None;
        case ENOENT:
            return FileError::NotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return FileError::PathNotFound;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ENOTEMPTY:
        case EBUSY:
            return FileError::AccessDenied;
        case EEXIST:
            return FileError::AlreadyExists;
        case ETXTBSY:
            return FileError::SharingViolation;
        default:
            return FileError::WriteFault;
    }
}

// NotFound when the folder exists, PathNotFound when the way to it does not.
FileError missing(const std::string& host) {
    struct stat info {};
    std::string parent = hostParent(host);
    return stat(parent.c_str(), &info) == 0 && S_ISDIR(info.st_mode) ? FileError::NotFound
                                                                     : FileError::PathNotFound;
}

// Read-only means that nobody has write permission: 0444 is, 0644 and 0200 are not. Whether this
// process may write plays no part.
bool isReadOnly(const struct stat& info) {
    return (info.st_mode & 0222) == 0;
}

// Puts the folder's entries (a name just made or renamed) on the disk.
FileError flushFolder(const std::string& folder) {
    // fsync needs a descriptor, and a folder can only be opened for reading.
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return FileError::WriteFault;
    }
    // Some file systems cannot flush a folder at all; that is no failure of the write.
    bool flushed = fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    close(fd);
    return flushed ? FileError::None : FileError::WriteFault;
}

// Writes `content` to a new file beside `target` and renames it over the target, so a failure
// (a disk that is full, a file size limit) never leaves a half-written file. With `flush` the
// new content is on the disk before the rename, and the rename before the call returns.
FileError replaceWhole(const std::string& target, std::string_view content, mode_t mode,
                       bool flush) {
    // One generator per thread, so concurrent calls do not share its state.
    static thread_local std::mt19937 random{std::random_device{}()};
    std::string temporary;
    int fd = -1;
    // Only a name that is already taken leads to another try; any other failure would just repeat
    // and is returned at once.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        // The temporary file lies in the target's folder because rename cannot move a file from
        // one file system to another.
        temporary = hostJoin(hostParent(target), ".lessonar-" + std::to_string(random()));
        // O_EXCL makes sure that an existing file is never opened and overwritten. The file is
        // private to its owner until fchmod sets the final mode, which, unlike the mode given to
        // open, is not cut down by the umask.
        fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) {
            return errno == ENOENT ? FileError::PathNotFound : fromErrno(errno);
        }
    }
    if (fd < 0) {
        return FileError::WriteFault;
    }
    fchmod(fd, mode);
    std::size_t written = 0;
    while (written < content.size()) {
        // A write may take only part of the data, so the loop continues from the count reached;
        // one interrupted by a signal is repeated.
        ssize_t n = write(fd, content.data() + written, content.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            close(fd);
            unlink(temporary.c_str());
            return FileError::WriteFault;
        }
        written += static_cast<std::size_t>(n);
    }
    // The order matters: the content is flushed and the file closed before the rename, and the
    // first failure skips the rest, so the target is replaced only by a complete file.
    if ((flush && fsync(fd) != 0) || close(fd) != 0 ||
        rename(temporary.c_str(), target.c_str()) != 0) {
        // Saved first because unlink may change errno.
        int error = errno;
        unlink(temporary.c_str());
        return error == EISDIR ? FileError::AccessDenied : FileError::WriteFault;
    }
    // By now the target has its new content, so an error from here concerns only whether the
    // rename has reached the disk.
    return flush ? flushFolder(hostParent(target)) : FileError::None;
}

// Why `host` cannot be made or replaced (None when it can), and the permissions it keeps.
FileError checkReplaceable(const std::string& host, const std::map<std::string, int>& held,
                           mode_t& mode) {
    struct stat info {};
    mode = 0644;
    if (stat(host.c_str(), &info) == 0) {
        // The permission check has to be made here, because rename asks only for write access to
        // the folder and would replace a read-only file.
        if (S_ISDIR(info.st_mode) || isReadOnly(info)) {
            return FileError::AccessDenied;
        }
        if (held.count(host)) {
            return FileError::SharingViolation;
        }
        // Keeps the permission bits and drops those that give the file type. A file that does not
        // exist yet gets the 0644 set above.
        mode = info.st_mode & 07777;
        return FileError::None;
    }
    if (errno != ENOENT) {
        return fromErrno(errno);
    }
    // NotFound is the good case here: the file is absent but its folder exists, so it can be made.
    // A missing folder gives PathNotFound.
    return missing(host) == FileError::NotFound ? FileError::None : missing(host);
}

// Replaces the file at `host` whole unless it may not be replaced.
FileError replaceChecked(const std::optional<std::string>& host,
                         const std::map<std::string, int>& held, std::string_view content,
                         bool flush) {
    if (!host) {
        return FileError::DriveNotReady;
    }
    mode_t mode = 0644;
    if (FileError error = checkReplaceable(*host, held, mode); error != FileError::None) {
        return error;
    }
    return replaceWhole(*host, content, mode, flush);
}

}  // namespace

HostFileSystem::HostFileSystem(DriveTable drives) : drives_(std::move(drives)) {
    // Used when the working folder cannot be read or lies outside the folders of the drive table.
    std::string start = "C:\\";
    if (char* cwd = getcwd(nullptr, 0)) {
        if (auto dos = drives_.toDos(cwd)) {
            start = *dos;
        }
        // Called with a null buffer, getcwd allocates the result, which has to be released with
        // free.
        free(cwd);
    }
    setCurrent(start[0], start);
}

// Walks the absolute DOS path one name at a time, replacing each with the matching entry on the
// disk. The result need not exist, which lets callers use it for files still to be made. Nullopt
// means that no absolute path could be formed or that the drive has no folder in the table.
std::optional<std::string> HostFileSystem::hostPath(std::string_view path) const {
    std::string absolute = absolutePath(path);
    if (absolute.empty()) {
        return std::nullopt;
    }
    auto folder = drives_.hostFolder(absolute[0]);
    if (!folder) {
        return std::nullopt;
    }
    std::string host = *folder;
    bool resolving = true;
    // Skips the drive, colon and backslash; for a root such as "C:\" nothing remains and the
    // drive's folder is the answer.
    std::string_view rest = std::string_view(absolute).substr(3);
    while (!rest.empty()) {
        std::size_t cut = rest.find('\\');
        std::string name(rest.substr(0, cut));
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
        std::optional<std::string> entry = resolving ? matchEntry(host, name) : std::nullopt;
        // Once a name is not found there is no folder left to search, so the rest is taken as
        // written. With SKEMRA on the disk but nothing called new in it, "C:\skemra\new\a.txt"
        // becomes the drive's folder followed by "/SKEMRA/new/a.txt".
        resolving = entry.has_value();
        host = hostJoin(host, entry.value_or(name));
    }
    return host;
}

std::optional<std::string> HostFileSystem::dosPath(std::string_view hostPath) const {
    return drives_.toDos(hostPath);
}

bool HostFileSystem::hasDrive(char drive) const {
    auto folder = drives_.hostFolder(drive);
    struct stat info {};
    // A drive in the table counts only while its folder exists.
    return folder && stat(folder->c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::optional<FileInfo> HostFileSystem::lookUp(std::string_view path) const {
    std::string absolute = absolutePath(path);
    auto host = hostPath(absolute);
    struct stat info {};
    if (!host || stat(host->c_str(), &info) != 0) {
        return std::nullopt;
    }
    // The name is returned in the case it has on the disk. A drive's root has no name of its own,
    // so "C:\" stands for it, not the name of the host folder behind it.
    std::string name = absolute.size() == 3 ? absolute : host->substr(host->find_last_of('/') + 1);
    return FileInfo{.name = name,
                    .folder = S_ISDIR(info.st_mode),
                    .readOnly = isReadOnly(info),
                    .length = static_cast<std::uint64_t>(info.st_size)};
}

std::vector<std::string> HostFileSystem::list(std::string_view pattern) const {
    std::string absolute = absolutePath(pattern);
    std::vector<std::string> names;
    // Three characters are a bare root such as "C:\", which has no pattern to match.
    if (absolute.size() <= 3) {
        return names;
    }
    auto folder = hostPath(dosParent(absolute));
    if (!folder) {
        return names;
    }
    std::string wildcard = dosFileName(absolute);
    DIR* dir = opendir(folder->c_str());
    if (dir == nullptr) {
        return names;
    }
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        struct stat info {};
        // stat follows links, so a link to a regular file is listed, while folders and links to
        // folders are not.
        if (name != "." && name != ".." && matchesDosPattern(name, wildcard) &&
            stat(hostJoin(*folder, name).c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            names.push_back(name);
        }
    }
    closedir(dir);
    // Sorted without regard to case, because the order from readdir is arbitrary.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return upperText(a) < upperText(b);
    });
    return names;
}

// The content is gathered in a local and handed over at the end, so the caller's string is
// unchanged on any failure.
FileError HostFileSystem::readFile(std::string_view path, std::string& content) const {
    auto host = hostPath(path);
    if (!host) {
        return FileError::DriveNotReady;
    }
    int fd = open(host->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A missing file and a missing folder give the same errno, and missing() tells them apart.
        return errno == ENOENT ? missing(*host) : fromErrno(errno);
    }
    struct stat info {};
    // Opening a folder for reading succeeds on the host, so it has to be refused explicitly.
    if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        close(fd);
        return FileError::AccessDenied;
    }
    std::string result;
    char buffer[65536];
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            close(fd);
            return FileError::AccessDenied;
        }
        if (n == 0) {
            break;
        }
        result.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    content = std::move(result);
    return FileError::None;
}

FileError HostFileSystem::writeFile(std::string_view path, std::string_view content) {
    // Asks for the flush, so success means that both the content and the new name have been put on
    // the disk.
    return replaceChecked(hostPath(path), held_, content, true);
}

// Goes through memory and uses the same replacement as writeFile, but without the flush. The
// source's permissions are not copied: an existing target keeps its own, and a new one gets 0644.
FileError HostFileSystem::copyFile(std::string_view from, std::string_view to) {
    std::string content;
    if (FileError error = readFile(from, content); error != FileError::None) {
        return error;
    }
    return replaceChecked(hostPath(to), held_, content, false);
}

FileError HostFileSystem::deleteFile(std::string_view path) {
    auto host = hostPath(path);
    if (!host) {
        return FileError::DriveNotReady;
    }
    struct stat info {};
    // The entry itself is examined, so a link is deleted as a link, even when its target is gone.
    if (lstat(host->c_str(), &info) != 0) {
        return errno == ENOENT ? missing(*host) : fromErrno(errno);
    }
    // unlink needs write access to the folder, not to the file, so a read-only file would go
    // without this check. A link is exempt because its target stays.
    if (S_ISDIR(info.st_mode) || (!S_ISLNK(info.st_mode) && isReadOnly(info))) {
        return FileError::AccessDenied;
    }
    if (held_.count(*host)) {
        return FileError::SharingViolation;
    }
    return unlink(host->c_str()) == 0 ? FileError::None : fromErrno(errno);
}

FileError HostFileSystem::createExclusive(std::string_view path) {
    auto host = hostPath(path);
    if (!host) {
        return FileError::DriveNotReady;
    }
    // With O_CREAT and O_EXCL the test and the creation are one step, so of several callers just
    // one succeeds and the others get AlreadyExists.
    int fd = open(host->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        // When a file is being created, ENOENT points to the folder, hence PathNotFound and not
        // NotFound.
        return errno == ENOENT ? FileError::PathNotFound : fromErrno(errno);
    }
    close(fd);
    return FileError::None;
}

FileError HostFileSystem::renameFile(std::string_view from, std::string_view to) {
    auto source = hostPath(from);
    auto target = hostPath(to);
    if (!source || !target) {
        return FileError::DriveNotReady;
    }
    struct stat info {};
    if (lstat(source->c_str(), &info) != 0) {
        return errno == ENOENT ? missing(*source) : fromErrno(errno);
    }
    if (S_ISDIR(info.st_mode)) {
        return FileError::AccessDenied;
    }
    if (held_.count(*source)) {
        return FileError::SharingViolation;
    }
    // rename replaces an existing target without asking, so a folder, a read-only file or a held
    // file is refused beforehand. When both names lead to the same entry there is no other file to
    // protect.
    if (*source != *target && stat(target->c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode) || isReadOnly(info)) {
            return FileError::AccessDenied;
        }
        if (held_.count(*target)) {
            return FileError::SharingViolation;
        }
    }
    if (rename(source->c_str(), target->c_str()) != 0) {
        return fromErrno(errno);
    }
    return flushFolder(hostParent(*target));
}

// Makes the missing folders above first by calling itself: for "C:\A\B" with neither present, A is
// made and then B. A folder that already exists is a success; a file of that name is not.
FileError HostFileSystem::createFolder(std::string_view path) {
    std::string absolute = absolutePath(path);
    auto host = hostPath(absolute);
    if (!host) {
        return FileError::DriveNotReady;
    }
    struct stat info {};
    if (stat(host->c_str(), &info) == 0) {
        return S_ISDIR(info.st_mode) ? FileError::None : FileError::AccessDenied;
    }
    // Ends the recursion at the drive's root, which has no parent.
    if (absolute.size() > 3) {
        if (FileError error = createFolder(dosParent(absolute)); error != FileError::None) {
            return error;
        }
        host = hostPath(absolute);  // the folder above may have another case now
    }
    // EEXIST is accepted because something else may have made the folder since the check above.
    if (mkdir(host->c_str(), 0755) != 0 && errno != EEXIST) {
        return fromErrno(errno);
    }
    return FileError::None;
}

// Holds exist in this object alone; nothing is locked on the disk. Replacing, deleting and
// renaming consult them. They are counted by host path, so two spellings of one file share a
// count, and two holds need two releases.
FileError HostFileSystem::hold(std::string_view path) {
    auto host = hostPath(path);
    struct stat info {};
    if (!host || stat(host->c_str(), &info) != 0 || S_ISDIR(info.st_mode)) {
        return FileError::NotFound;
    }
    ++held_[*host];
    return FileError::None;
}

void HostFileSystem::release(std::string_view path) {
    auto host = hostPath(path);
    if (!host) {
        return;
    }
    auto found = held_.find(*host);
    // The entry is erased at zero because the checks elsewhere ask only whether it exists.
    // Releasing a file that is not held does nothing.
    if (found != held_.end() && --found->second <= 0) {
        held_.erase(found);
    }
}

}  // namespace desktop

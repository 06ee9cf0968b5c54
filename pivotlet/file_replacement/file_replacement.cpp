#include "file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <streambuf>

#include "termination_held.h"

namespace pivotlet {
namespace {

std::string SystemReason(int error) {
    return std::strerror(error);
}

// A stream onto a file descriptor that keeps the reason of the first write that failed and
// writes nothing after it.
class DescriptorBuffer : public std::streambuf {
  public:
    explicit DescriptorBuffer(int descriptor) : descriptor_(descriptor) {
        setp(buffer_, buffer_ + sizeof buffer_);
    }
    const std::string& Failure() const { return failure_; }

  protected:
    int_type overflow(int_type c) override {
        if (!Drain()) {
            return traits_type::eof();
        }
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return Drain() ? 0 : -1; }

  private:
    bool Drain() {
        const char* next = pbase();
        while (failure_.empty() && next < pptr()) {
            const ssize_t written =
                ::write(descriptor_, next, static_cast<std::size_t>(pptr() - next));
            if (written < 0 && errno == EINTR) {
                continue;
            }
            if (written <= 0) {
                failure_ = SystemReason(written < 0 ? errno : ENOSPC);
            } else {
                next += written;
            }
        }
        setp(buffer_, buffer_ + sizeof buffer_);
        return failure_.empty();
    }

    int descriptor_;
    std::string failure_;
    char buffer_[1 << 16];
};

// Runs `write` on a stream onto `descriptor`; false with the reason when a write failed.
bool WriteThrough(int descriptor, const std::function<void(std::ostream&)>& write,
                  std::string& reason) {
    DescriptorBuffer buffer(descriptor);
    std::ostream out(&buffer);
    write(out);
    out.flush();
    if (!buffer.Failure().empty()) {
        reason = buffer.Failure();
        return false;
    }
    return true;
}

bool CloseChecked(int descriptor, std::string& reason) {
    if (close(descriptor) != 0 && errno != EINTR) {
        reason = SystemReason(errno);
        return false;
    }
    return true;
}

// A device or a pipe: written where it is. A pipe without a reader is refused at once
// rather than waited for.
bool WriteInPlace(const std::string& path, const std::function<void(std::ostream&)>& write,
                  std::string& reason) {
    const int descriptor = open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0) {
        reason = SystemReason(errno);
        return false;
    }
    const int flags = fcntl(descriptor, F_GETFL);
    if (flags != -1) {
        fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
    }
    const bool written = WriteThrough(descriptor, write, reason);
    std::string closeReason;
    const bool closed = CloseChecked(descriptor, closeReason);
    if (written && !closed) {
        reason = closeReason;
    }
    return written && closed;
}

// A name beside `path` that no file has: ".NAME.PID-COUNT-CLOCK.tmp", made exclusively, so
// that another run or a planted file is never opened in its place.
int CreateBeside(const std::string& path, std::string& created, std::string& reason) {
    static std::atomic<unsigned> counter{0};
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto clock = std::chrono::steady_clock::now().time_since_epoch().count();
        created = folder + "." + name + "." + std::to_string(getpid()) + "-" +
                  std::to_string(counter++) + "-" + std::to_string(clock % 1000000007) + ".tmp";
        // The process's file-creation mask applies to the mode, as for any new file.
        const int descriptor =
            open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (descriptor >= 0) {
            return descriptor;
        }
        if (errno != EEXIST) {
            reason = SystemReason(errno);
            return -1;
        }
    }
    reason = SystemReason(EEXIST);
    return -1;
}

// The mode and owner of the file being replaced go to its replacement (an owner that cannot
// be given, as when the process does not run as root, stays the process's own).
void KeepAttributes(int descriptor, const struct stat& old) {
    fchmod(descriptor, old.st_mode & 07777);
    if (fchown(descriptor, old.st_uid, old.st_gid) != 0) {
        // Not this process's to give: the replacement stays its own.
    }
}

}  // namespace

bool ReplaceFile(const std::string& path, std::string_view bytes, std::string& reason) {
    return ReplaceFile(
        path,
        [bytes](std::ostream& out) {
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        },
        reason);
}

bool ReplaceFile(const std::string& path, const std::function<void(std::ostream&)>& write,
                 std::string& reason) {
    struct stat old {};
    const bool exists = lstat(path.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) {
        reason = SystemReason(errno);
        return false;
    }
    if (exists) {
        if (S_ISLNK(old.st_mode)) {
            reason = "it is a symbolic link, which is not followed";
            return false;
        }
        if (S_ISDIR(old.st_mode)) {
            reason = SystemReason(EISDIR);
            return false;
        }
        if (!S_ISREG(old.st_mode)) {
            return WriteInPlace(path, write, reason);
        }
        // A file without write permission is read-only also to a process that could write
        // it anyway (root).
        if ((old.st_mode & 0222) == 0 || access(path.c_str(), W_OK) != 0) {
            reason = SystemReason(EACCES);
            return false;
        }
    }
    // A signal that arrives while the replacement lies beside its file takes effect once the
    // file is replaced or left as it was, never with the replacement left behind.
    signals::TerminationHeld held;
    std::string created;
    const int descriptor = CreateBeside(path, created, reason);
    if (descriptor < 0) {
        return false;
    }
    if (exists) {
        KeepAttributes(descriptor, old);
    }
    bool written = false;
    try {
        written = WriteThrough(descriptor, write, reason);
    } catch (...) {
        close(descriptor);
        unlink(created.c_str());
        throw;
    }
    if (written && fsync(descriptor) != 0) {
        reason = SystemReason(errno);
        written = false;
    }
    std::string closeReason;
    if (!CloseChecked(descriptor, closeReason) && written) {
        reason = closeReason;
        written = false;
    }
    if (written && rename(created.c_str(), path.c_str()) != 0) {
        reason = SystemReason(errno);
        written = false;
    }
    if (!written) {
        unlink(created.c_str());
    }
    return written;
}

}  // namespace pivotlet

#pragma once
// Replacing a file whole, for pivotlet's report and pivotlet-host's saved design: the new
// bytes are written beside the file under a name nobody else uses, flushed to the disk and
// renamed over it, so that a write that fails (a full disk) leaves the old file as it was.

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace pivotlet {

// Puts what `write` writes to its stream in place of the file at `path` (or makes it). A
// symbolic link is not followed and a folder or a read-only file is not replaced; a device or
// a pipe (/dev/full, say) has no old bytes to keep and is written in place. False, with the
// reason in `reason` (the system's wording where the system refused), when the file could
// not be written; then nothing at `path` changed, and nothing is left beside it.
bool ReplaceFile(const std::string& path, const std::function<void(std::ostream&)>& write,
                 std::string& reason);
bool ReplaceFile(const std::string& path, std::string_view bytes, std::string& reason);

}  // namespace pivotlet

#pragma once
// The broker's window table on disk, so that a broker that follows one that was killed takes it
// over. Two files are written in turn, in place (a rename over the old file would make some file
// systems write it through to the disk each time); each holds a whole record with its sequence
// number and a checksum, so that a broker killed in the middle of a write leaves the other one
// whole.
#include <cstdint>
#include <map>
#include <string>

#include "shared_desktop_socket.h"
#include "window_table.h"

namespace desktop::shared {

struct SavedTable {
    std::map<ProcessId, ProcessIdentity> processes = {};  // the process that holds each program
    WindowTableImage image = {};
};

class TableFile {
  public:
    explicit TableFile(int folder);

    // The newest whole record; a table without programs when there is none.
    SavedTable load();
    // Writes the table when it differs from the one written last; false when it could not.
    bool save(const SavedTable& table);
    // Removes both files: nothing is kept after a broker that ended as it should.
    void remove();

  private:
    int folder_;
    FileDescriptor slots_[2];
    std::uint64_t sequence_ = 0;  // of the record written last
    std::string written_;         // its table, encoded
};

}  // namespace desktop::shared

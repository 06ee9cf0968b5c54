#pragma once
// The file channels of a call: each holds its file and a buffer of what is still to be
// written. Internal to the framework.

#include <cstddef>
#include <memory>
#include <string>

#include "netfmt_framework.h"

namespace netfmt {

struct ChannelFile {
    int descriptor = -1;
    bool readOnly = false;  // read back by ConcatenateFiles: writes go nowhere
    std::string name;       // the name it was opened under; empty for the work file
    std::unique_ptr<char[]> buffer;
    std::size_t buffered = 0;

    ChannelFile() = default;
    ChannelFile(const ChannelFile&) = delete;
    ChannelFile& operator=(const ChannelFile&) = delete;
    ~ChannelFile();
    bool isOpen() const { return descriptor >= 0; }
};

// Makes the call's work file channel 3: a file in the current folder that no name reaches, so
// that no other file is ever opened, overwritten or deleted in its place and no other run
// sees it. 1 on success.
int OpenWorkFile(Formatter::CallState& state);

// Writes out what the channels hold and closes them, each failure reported once; after any
// failed write of the call the output files are left empty. Returns false when a write,
// flush or close of the call failed.
bool FinishChannels(Formatter::CallState& state);

// Closes the channels of a call that failed: nothing more is written, the output files are
// left empty.
void AbandonChannels(Formatter::CallState& state);

}  // namespace netfmt

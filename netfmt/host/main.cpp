// netfmt: calls a netlist formatter module as the editor does.

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "netfmt_host.h"

int main(int argc, char** argv) {
    // An output or message pipe whose reader has gone, and a write past the file-size limit
    // (a shell's "ulimit -f"), fail the write like a full disk does, so the run reports it
    // and cleans up instead of dying of the signal.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    // A design can bring a warning a part: where the messages go to a file or a pipe, they go
    // out a large block at a time.
    if (isatty(STDOUT_FILENO) == 0)
        std::setvbuf(stdout, nullptr, _IOFBF, std::size_t{1} << 16);
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        program = std::filesystem::absolute(argv[0], error);
    return netfmt::host::runHost(arguments, program, stdout, stderr);
}

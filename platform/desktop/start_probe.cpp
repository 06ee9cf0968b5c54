// Started by the program-start tests: writes its working folder, the show command it was given
// and each argument on a line of its own to "probe-output.txt" in its working folder, and
// before that to "probe-group.txt" whether it leads a process group of its own.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

int main(int argc, char** argv) {
    char folder[4096] = {};
    if (getcwd(folder, sizeof folder) == nullptr) {
        return 1;
    }
    {
        std::ofstream group("probe-group.txt");
        group << (getpgrp() == getpid() ? "own" : "shared") << '\n';
    }
    const char* show = std::getenv("LESSONAR_SHOW_COMMAND");
    {
        std::ofstream out("probe-output.tmp");
        out << folder << '\n' << (show ? show : "") << '\n';
        for (int i = 1; i < argc; ++i) {
            out << argv[i] << '\n';
        }
    }
    // Renamed when complete, so a reader never sees half of it.
    return std::rename("probe-output.tmp", "probe-output.txt") == 0 ? 0 : 1;
}

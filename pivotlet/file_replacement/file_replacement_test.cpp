// A file replaced while a signal that ends the program arrives.
#include "file_replacement.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace pivotlet {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// The signal arrives halfway through the new bytes: it ends the program only once the file
// has been replaced whole, and nothing is left beside it.
TEST(FileReplacementDeathTest, ASignalHalfwayEndsTheProgramOnlyOnceTheFileIsWhole) {
    for (int number : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(number);
        std::string pattern = (fs::temp_directory_path() / "replacement-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        const fs::path folder = pattern;
        const fs::path file = folder / "Pivotlet.log";
        std::ofstream(file, std::ios::binary) << "old report\r\n";
        EXPECT_EXIT(
            {
                std::signal(number, SIG_DFL);
                std::string reason;
                ReplaceFile(
                    file.string(),
                    [number](std::ostream& out) {
                        out << "first half\r\n";
                        out.flush();
                        raise(number);
                        out << "second half\r\n";
                    },
                    reason);
                std::exit(0);
            },
            ::testing::KilledBySignal(number), "");
        EXPECT_EQ(ReadFile(file), "first half\r\nsecond half\r\n");
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
        fs::remove_all(folder);
    }
}

}  // namespace
}  // namespace pivotlet

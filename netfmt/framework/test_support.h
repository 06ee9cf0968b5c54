/*
 * Gives tests a scratch folder and byte-exact access to files. A test derived from TempFolderTest
 * runs inside its own new folder, passes collect() as the message sink and compares what it wrote
 * by means of readFile and crlf.
 */
#pragma once
// Helpers of the framework's tests: a temporary folder that is also the current folder (the
// entry keeps its work file there), message capture and file reading.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "netfmt_framework.h"

namespace netfmt::testing {

// Binary mode keeps CR LF as it is. A file that can't be opened reads as an empty text, not as an
// error.
inline std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

inline std::filesystem::path testDataPath(const std::string& name) {
    const char* folder = std::getenv("LESSONAR_TESTDATA");
    // The fallback is relative, so it depends on the current folder, which TempFolderTest changes.
    return std::filesystem::path(folder == nullptr ? "testdata" : folder) / name;
}

inline std::string testData(const std::string& name) {
    return readFile(testDataPath(name));
}

class TempFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "netfmt-XXXXXX").string();
        // mkdtemp replaces the X characters in place, hence the writable string.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
    }
    void TearDown() override {
        // Leaves the folder before deleting it. A failed removal does not fail the test.
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::filesystem::path path(const std::string& name) const { return folder_ / name; }

    void writeFile(const std::string& name, const std::string& content) const {
        std::ofstream(path(name), std::ios::binary) << content;
    }

    MessageSink collect() {
        // The sink holds this, so it must not outlive the test object.
        return [this](const char* text) { messages_.emplace_back(text); };
    }

    std::filesystem::path folder_;
    std::filesystem::path previous_;
    std::vector<std::string> messages_;
};

// CR LF line ends as every output file has them.
inline std::string crlf(const std::string& text) {
    std::string result;
    for (char c : text) {
        // A line end that already has its CR would get a second one.
        if (c == '\n')
            result += '\r';
        result += c;
    }
    return result;
}

}  // namespace netfmt::testing

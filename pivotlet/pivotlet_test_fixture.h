/*
 * Runs each test against the loaded plug-in in a temporary current folder, so that a report
 * written by relative name lands there and disappears with it. SetUp enters the folder and
 * TearDown leaves and deletes it. A test loads a design, starts a command through RunDesign or
 * RunPage, and then reads the session's log, the objects by their ids and the bytes of the report.
 */
#pragma once
// A test editor for pivotlet.so: the real plug-in loaded by path, a design from testdata/,
// the fixed font catalog, and a temporary current folder for Pivotlet.log.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "editor_host.h"

namespace pivotlet::testing_support {

class PivotletTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so it needs a writable string, which
        // afterwards holds the real folder name.
        std::string pattern = (std::filesystem::temp_directory_path() / "pivotlet-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
    }

    void TearDown() override {
        // Leaving comes before deleting, so the process does not stand in a removed folder.
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
    }

    static std::unique_ptr<vaultlib::DboDesign> Load(const std::string& name) {
        const char* testdata = std::getenv("LESSONAR_TESTDATA");
        std::ifstream in(std::string(testdata != nullptr ? testdata : "testdata") + "/" + name);
        // ASSERT_TRUE returns without a value and would not compile in a function that returns
        // one.
        EXPECT_TRUE(in) << name;
        return vaultlib::ReadDesign(in);
    }

    template <typename Object>
    static Object& Find(const vaultlib::DboDesign& design, const char* id) {
        // An id that belongs to an object of another type gives null here, just like an unknown
        // id.
        auto* object = dynamic_cast<Object*>(design.FindById(id));
        EXPECT_NE(object, nullptr) << id;
        return *object;
    }

    // The bytes of Pivotlet.log, or "<none>" when there is no such file.
    static std::string Report() {
        std::ifstream in(kReportFileName, std::ios::binary);
        if (!in) {
            return "<none>";
        }
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    void RunDesign(vaultlib::DboDesign* design, int viewKind = 0) {
        plugin.rotateDesignAliases(design, &host::EditorSession::SessionLog, viewKind);
    }

    void RunPage(vaultlib::DboPage* page, int physicalView = 0) {
        plugin.rotatePageAliases(page, &host::EditorSession::SessionLog, physicalView);
    }

    // The log lines between the banner and the completion message.
    std::vector<std::string> WorkLines() const {
        const auto& log = session.Log();
        std::vector<std::string> lines;
        bool inside = false;
        for (const std::string& message : log) {
            if (message.starts_with("Rotating 270 degree aliases and names complete")) {
                break;
            }
            // The flag is tested before the banner sets it, so the banner itself stays out of the
            // result.
            if (inside) {
                lines.push_back(message);
            }
            inside = inside || message.find("Rotating and moving") != std::string::npos;
        }
        return lines;
    }

    // The order matters: the session is built on the catalog, and destruction runs backwards, with
    // the plug-in first and the catalog last.
    fonts::FixedFontCatalog catalog;
    host::EditorSession session{catalog};
    host::Plugin plugin{PIVOTLET_PLUGIN_PATH};

  private:
    std::filesystem::path folder_;
    std::filesystem::path previous_;
};

}  // namespace pivotlet::testing_support

#pragma once
// The staged Lessonar run as a process for a test: on a shared desktop of the test's own, off
// screen, at the normal resolution, with a Windows folder and a working folder of its own.
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "desktop.h"
#include "shared_test_support.h"

namespace lessonar_testing {

class LessonarProcessEnvironment {
  protected:
    LessonarProcessEnvironment() {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("LESSONAR_DPI", "96", 1);  // no large-font question
        setenv("LESSONAR_WINDOWS_DIR", windowsFolder.path().c_str(), 1);
    }

    // The working folder's files and their contents, `except` aside; a link or a folder is
    // named as such.
    std::map<std::string, std::string> WorkFolder(const std::string& except = {}) const {
        std::map<std::string, std::string> found;
        for (const std::filesystem::directory_entry& entry :
             std::filesystem::directory_iterator(work.path())) {
            const std::string name = entry.path().filename().string();
            if (entry.is_symlink()) {
                found[name] = "(a link)";
            } else if (entry.is_directory()) {
                found[name] = "(a folder)";
            } else if (name != except) {
                found[name] = work.read(name);
            }
        }
        return found;
    }

    desktop::testing::TestDesktop desktop;
    desktop::testing::TempFolder windowsFolder;
    desktop::testing::TempFolder work;
    std::unique_ptr<desktop::SharedWindowTable> table = desktop.join();
};

}  // namespace lessonar_testing

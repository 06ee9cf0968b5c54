#pragma once
// The command line of pivotlet-host.

#include <optional>
#include <string>
#include <vector>

namespace pivotlet::host {

enum class Command { kDesignManager, kPageEditor };
enum class Answer { kTerminal, kOk, kCancel };

struct HostOptions {
    std::string designFile;
    Command command = Command::kDesignManager;
    std::vector<std::string> pages;    // selected in the Design Manager
    std::vector<std::string> objects;  // identifiers selected on the open page
    std::string openPage;              // the page editor's page; empty: none given
    Answer answer = Answer::kTerminal;
    bool physicalView = false;
    std::string outputFile;
    std::string pluginPath;  // empty: pivotlet.so beside the host
    bool help = false;
};

// The options of `arguments` (without the program name); nullopt with `error` set when they
// do not make sense.
std::optional<HostOptions> ParseHostOptions(const std::vector<std::string>& arguments,
                                            std::string& error);

extern const char* const kHostUsage;

}  // namespace pivotlet::host

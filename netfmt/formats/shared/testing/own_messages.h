#pragma once
// The messages of a format run after the framework's count line, for the tests of the formats
// that start with "Creating Netlist..." and end with "Done".

#include <string>
#include <vector>

#include "format_testing.h"

namespace netfmt::testing {

inline std::vector<std::string> OwnMessages(const FormatRun& run) {
    if (run.messages.empty())
        return {};
    return {run.messages.begin() + 1, run.messages.end()};
}

// `start` (the format's opening messages), then `own`, then "Done".
inline std::vector<std::string> FormatMessages(const std::vector<std::string>& own,
                                               const std::vector<std::string>& start = {
                                                   "Creating Netlist..."}) {
    std::vector<std::string> messages = start;
    messages.insert(messages.end(), own.begin(), own.end());
    messages.push_back("Done");
    return messages;
}

}  // namespace netfmt::testing

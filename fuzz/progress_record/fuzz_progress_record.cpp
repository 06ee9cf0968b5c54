// Any progress record reads as far as it goes: never more than sixteen values, the rest 0, and
// a record read whole comes back the same after it is written. The working-folder rules take
// the same text as a command line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "shell.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const tutorial::ProgressReading reading = tutorial::ParseProgressRecord(text);
    if (reading.count < 0 || reading.count > tutorial::ProgressValueCount) {
        std::abort();
    }
    for (std::size_t i = static_cast<std::size_t>(reading.count); i < reading.values.size(); ++i) {
        if (reading.values[i] != 0) {
            std::abort();
        }
    }
    if (reading.complete()) {
        const tutorial::ProgressReading again =
            tutorial::ParseProgressRecord(tutorial::FormatProgressRecord(reading.values));
        if (!again.complete() || again.values != reading.values) {
            std::abort();
        }
    }
    if (const auto folder = tutorial::OptionFolder(text); folder && folder->size() > text.size()) {
        std::abort();
    }
    const std::string shown = tutorial::ShortWorkDir(text);
    if (shown.size() > text.size() + 3) {
        std::abort();
    }
    return 0;
}

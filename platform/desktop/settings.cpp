/*
 * Copies a fixed set of environment variables into a map, so later changes to the environment do
 * not show; lookups treat an empty value as unset.
 */
#include <cstdlib>
#include <string>

#include "settings.h"

namespace desktop {

Settings Settings::fromEnvironment() {
    std::map<std::string, std::string> values;
    auto take = [&values](const std::string& name) {
        // getenv gives null for an unset variable, which must not reach the string assignment;
        // such names stay out of the map.
        if (const char* text = std::getenv(name.c_str())) {
            values[name] = text;
        }
    };
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        take(std::string(settingDrivePrefix) + letter);
    }
    for (std::string_view name :
         {settingWindowsDir, settingDpi, settingPrintTo, settingDesktopBroker,
          std::string_view("HOME"), std::string_view("XDG_DATA_HOME"),
          std::string_view("XDG_RUNTIME_DIR")}) {
        take(std::string(name));
    }
    return Settings(values);
}

std::optional<std::string> Settings::value(std::string_view name) const {
    auto found = values_.find(name);
    if (found == values_.end() || found->second.empty()) {
        return std::nullopt;
    }
    return found->second;
}

}  // namespace desktop

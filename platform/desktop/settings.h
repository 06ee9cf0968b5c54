#pragma once
// The settings of the platform layers: environment variables, read once into a Settings
// object that is passed along.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace desktop {

// Names of the environment variables that the platform layers read.
inline constexpr std::string_view settingDrivePrefix = "LESSONAR_DRIVE_";  // + letter: host folder
inline constexpr std::string_view settingWindowsDir = "LESSONAR_WINDOWS_DIR";
inline constexpr std::string_view settingDpi = "LESSONAR_DPI";
inline constexpr std::string_view settingPrintTo = "LESSONAR_PRINT_TO";
inline constexpr std::string_view settingDesktopBroker = "LESSONAR_DESKTOP_BROKER";

// A snapshot of the settings (and of HOME and XDG_DATA_HOME, which give the defaults). Tests
// build one from a map; the programs read the environment once at start.
class Settings {
  public:
    Settings() = default;
    explicit Settings(const std::map<std::string, std::string>& values)
        : values_(values.begin(), values.end()) {}
    static Settings fromEnvironment();

    // The value of `name`; nullopt when it is not set or set to the empty text.
    std::optional<std::string> value(std::string_view name) const;

  private:
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace desktop

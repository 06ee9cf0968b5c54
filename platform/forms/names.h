#pragma once
// Names of forms and controls match without regard to case: they are kept by this key.

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace forms {

inline std::string nameKey(std::string_view name) {
    std::string key(name);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

}  // namespace forms

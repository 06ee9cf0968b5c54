#pragma once
// Texts handed to the framework end at their first NUL character, if any.

#include <cstddef>
#include <string_view>

namespace netfmt {

// The text up to its first NUL. Most texts are short: they are looked through here rather
// than by a library call.
inline std::string_view UntilNul(std::string_view text) {
    constexpr std::size_t kShort = 32;
    if (text.size() > kShort) {
        std::size_t nul = text.find('\0');
        return nul == std::string_view::npos ? text : text.substr(0, nul);
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\0')
            return text.substr(0, i);
    }
    return text;
}

}  // namespace netfmt

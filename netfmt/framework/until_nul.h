#pragma once
// Texts handed to the framework end at their first NUL character, if any.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace netfmt {

namespace until_nul_detail {

// Whether the word of T (2, 4 or 8 bytes) at `at` holds a NUL.
template <class T>
inline bool wordHoldsNul(const char* at) {
    constexpr T kEach = static_cast<T>(0x0101010101010101);
    T word;
    std::memcpy(&word, at, sizeof word);
    return static_cast<T>((word - kEach) & ~word & static_cast<T>(kEach << 7)) != 0;
}

// Whether a text holds a NUL, looked through a word at a time (the last word may overlap the
// one before it).
inline bool holdsNul(const char* at, std::size_t size) {
    if (size >= 8) {
        for (std::size_t i = 0; i + 8 < size; i += 8) {
            if (wordHoldsNul<std::uint64_t>(at + i))
                return true;
        }
        return wordHoldsNul<std::uint64_t>(at + size - 8);
    }
    if (size >= 4)
        return wordHoldsNul<std::uint32_t>(at) || wordHoldsNul<std::uint32_t>(at + size - 4);
    if (size >= 2)
        return wordHoldsNul<std::uint16_t>(at) || wordHoldsNul<std::uint16_t>(at + size - 2);
    return size == 1 && at[0] == '\0';
}

}  // namespace until_nul_detail

// The text up to its first NUL. Most texts hold none, which a look a word at a time tells
// without a library call.
inline std::string_view UntilNul(std::string_view text) {
    if (!until_nul_detail::holdsNul(text.data(), text.size()))
        return text;
    return text.substr(0, text.find('\0'));
}

}  // namespace netfmt

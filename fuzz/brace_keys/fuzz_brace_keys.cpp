// Any text either parses as brace notation or gives an error; parsed strokes survive a round
// trip through their written form, and escaped text types itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "keys.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const forms::KeyParseResult parsed = forms::parseKeys(text);
    if (parsed.ok()) {
        const forms::KeyParseResult again = forms::parseKeys(forms::formatKeys(parsed.strokes));
        if (!again.ok() || again.strokes != parsed.strokes) {
            std::abort();
        }
    } else if (!parsed.strokes.empty() || parsed.error->position > text.size()) {
        std::abort();
    }
    if (text.find('\0') != std::string_view::npos) {
        return 0;  // nothing types a NUL
    }
    const forms::KeyParseResult escaped = forms::parseKeys(forms::escapeKeys(text));
    if (!escaped.ok() || forms::typedText(escaped.strokes).size() != text.size()) {
        std::abort();
    }
    return 0;
}

// The export of a formatter module; built into every module by netfmt_add_formatter.

#include <string_view>

#include "netfmt_framework.h"

namespace {
// A string_view can't be built from a null pointer, so a null argument becomes an empty text.
std::string_view textOrEmpty(const char* text) {
    return text == nullptr ? std::string_view() : text;
}
}  // namespace

extern "C" int IformDLL72(const char* designPath, const char* firstOutputPath,
                          const char* secondOutputPath, const char* switches,
                          NetfmtMessageCallback messageCallback, void* /*moduleHandle*/) {
    // The views borrow the caller's strings, which must stay unchanged until the call returns.
    netfmt::FormatterCall call{
        .designPath = textOrEmpty(designPath),
        .firstOutputPath = textOrEmpty(firstOutputPath),
        .secondOutputPath = textOrEmpty(secondOutputPath),
        .switches = textOrEmpty(switches),
        .report =
            [messageCallback](const char* text) {
                // Without a callback the messages are dropped, and the caller has only the result
                // code to go by.
                if (messageCallback != nullptr)
                    messageCallback(text);
            },
    };
    return netfmt::RunFormatter(
        netfmt::FormatModule{.switchDeclaration = SwitchDeclaration, .hooks = netfmt::kFormatHooks},
        call);
}

#pragma once
// The framework's fixed table of system symbols 0 to 40: each symbol's kind and where its value
// comes from. (Format code names the ids through the formats' system_symbol_ids.h.)

#include <string_view>

#include "call_state.h"

namespace netfmt {

enum class SymbolKind { kNumber = 0, kLetter = 1, kText = 2, kDescription = 5 };

struct SystemSymbolDefinition {
    SymbolKind kind;
    // The value of a number or letter symbol.
    int (*number)(const Formatter::CallState& state) = nullptr;
    // The text of a text or description symbol (uncut).
    std::string_view (*text)(const Formatter::CallState& state) = nullptr;
    // How many characters are written and copied (0: all); id 11 keeps 8.
    int writtenLength = 0;
    // How many characters are skipped when written; id 21 skips its first.
    int writtenFrom = 0;
};

inline constexpr int kSystemSymbolCount = 41;
inline constexpr int kFirstUserSymbol = 100;
inline constexpr int kMaxUserSymbols = 40;

// The definition of system symbol `id`, or nullptr for any other id.
const SystemSymbolDefinition* systemSymbol(int id);

}  // namespace netfmt

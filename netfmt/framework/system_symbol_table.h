#pragma once
// The framework's fixed table of system symbols 0 to 40: each symbol's kind and where its value
// comes from. (Format code names the ids through the formats' system_symbol_ids.h.)

#include <array>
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

// The definitions of the system symbols, by id.
extern const std::array<SystemSymbolDefinition, kSystemSymbolCount> kSystemSymbols;

// The definition of system symbol `id`, or nullptr for any other id.
inline const SystemSymbolDefinition* systemSymbol(int id) {
    auto index = static_cast<unsigned>(id);
    return index < kSystemSymbols.size() ? &kSystemSymbols[index] : nullptr;
}

// The user symbol `id`, or nullptr for any other id.
inline const UserSymbolEntry* UserSymbolOf(const Formatter::CallState& state, int id) {
    const auto& symbols = state.userSymbols;
    std::size_t index = static_cast<unsigned>(id) - unsigned{kFirstUserSymbol};
    return index < symbols.size() ? &symbols[index] : nullptr;
}
inline UserSymbolEntry* UserSymbolOf(Formatter::CallState& state, int id) {
    const Formatter::CallState& constState = state;
    return const_cast<UserSymbolEntry*>(UserSymbolOf(constState, id));
}

}  // namespace netfmt

#pragma once
// Reading a large placement section on several threads. Its parts, "(place REF (property
// ...))" inside "(component NAME ...)", make up nearly all of it, and each is read into
// records and texts of its own: stretches of the section are scanned side by side into
// storage of their own, and the reader takes the scans in file order, the design taking on
// their storage, and goes on by itself from the first place where a scan had to stop.

#include <exception>
#include <memory>
#include <string_view>
#include <vector>

#include "call_state.h"
#include "stretches.h"
#include "token_reader.h"

namespace netfmt {

struct PlacementScan {
    // A part's component: a place in `components`, or this for the component in effect where
    // the stretch starts.
    static constexpr int kInheritedComponent = -1;

    std::unique_ptr<TokenReader> tokens;
    std::size_t startToken = 0;
    TextPool pool;  // the parts' references, properties and values
    RecentTexts propertyNames;
    RecentTexts propertyValues;
    std::vector<std::string_view> components;  // the names of the components begun, in order
    // In file order. A part that has no property list has a null value: its component's name.
    ChunkedTable<PartRecord> parts;
    ScanEnd end = ScanEnd::kStopped;
    TokenReader::Place resume;  // where the reader goes on
    std::size_t endToken = 0;   // kBound: where the next part's "(" starts
    int endDepth = 1;           // at `resume`: 1 between components, 2 inside one
    std::exception_ptr failure;
};

// Scans the placement section from just after its keyword in stretches of at least
// `stretchBytes` on up to `threads` threads (0: as many as the machine runs at once, up to
// eight). Empty when the text left is too short to be worth it. Reads the design only.
std::vector<PlacementScan> ScanPlacement(const Design& design, const TokenReader& tokens,
                                         std::size_t stretchBytes, unsigned threads);

}  // namespace netfmt

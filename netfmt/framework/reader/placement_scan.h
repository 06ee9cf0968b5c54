#pragma once
// The plain entries of a placement section, "(component NAME" and "(place REF (property ...))"
// inside it, which make up nearly all of it: their grammar. The section reader reads them
// through PlacementEntries, straight into the design, and takes on itself only what they
// refuse. A large section is also scanned ahead in stretches side by side (ScanPlacement), each
// part read into records and texts of the scan's own; the reader takes a stretch's scan, the
// design taking on its storage, where it arrives at the stretch's first token.

#include <exception>
#include <memory>
#include <string>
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
    std::size_t bound = 0;  // where the next stretch's first token starts
    int startDepth = 1;     // 1 between components (the first stretch), 2 inside one
    TextPool pool;          // the parts' references, properties and values
    RecentTexts propertyNames;
    RecentTexts propertyValues;
    RecentPropertyLists propertyLists;
    std::vector<std::string_view> components;  // the names of the components begun, in order
    // In file order. A part that has no property list has a null value: its component's name.
    ChunkedTable<PartRecord> parts;
    ScanEnd end = ScanEnd::kStopped;
    TokenReader::Place resume;  // where the reader goes on
    std::size_t endToken = 0;   // kBound: where the next part's "(" starts
    int endDepth = 1;           // at `resume`: 1 between components, 2 inside one
    std::exception_ptr failure;
};

// Where the placement reader stands between two tokens.
struct PlacementPlace {
    int depth = 1;  // 1 between components, 2 inside one, more inside other lists
    int componentIndex = -1;
    int lastPart = -1;  // the part read last in this section
};

// Appends a part read to the design, after those read before: one without a property list
// (a null value) takes its component's name as its value.
void AddReadPart(Design& design, PlacementPlace& at, PartRecord part);

// Reads plain entries into the design.
class PlacementEntries {
  public:
    PlacementEntries(Design& design, TokenReader& tokens) : design_(design), tokens_(tokens) {}

    // Whether read() takes on from `at`: between components, or inside a component.
    static bool CanRead(const PlacementPlace& at) {
        return at.depth == 1 || (at.depth == 2 && at.componentIndex >= 0);
    }
    // Reads entries from `at` up to one it does not take (the tokens stand before it), the
    // section's end (after it), or the first token at or after `bound` (before it; where it
    // starts goes to `endToken`); `at` follows.
    ScanEnd read(std::size_t bound, std::size_t& endToken, PlacementPlace& at);

  private:
    Design& design_;
    TokenReader& tokens_;
    std::string expansion_;
};

// Scans the placement section from where `tokens` stands, between components, in stretches of
// at least `stretchBytes` on up to `threads` threads (ThreadsToUse() bounds it), while the
// reader goes on. Empty when the text left is too short to be worth it. The scans read only the
// design's part value template.
PendingScans<PlacementScan> ScanPlacement(const Design& design, const TokenReader& tokens,
                                          std::size_t stretchBytes, unsigned threads);

}  // namespace netfmt

#pragma once
// Reading a large network section on several threads. Net entries of the plain form
// "(net NAME (pins NODE ...))" make up nearly all of it, and each can be read and its nodes
// looked up without the design changing: stretches of the section are scanned side by side
// for such entries, and the reader takes the scans in file order, going on by itself from the
// first place where a scan had to stop (anything else, or a node that fails).

#include <cstdint>
#include <exception>
#include <memory>
#include <string_view>
#include <vector>

#include "call_state.h"
#include "stretches.h"
#include "token_reader.h"

namespace netfmt {

struct ScannedNet {
    std::string_view name;  // a view into the text or into the scan's own reader
    std::uint32_t nodeCount = 0;
};

struct NetworkScan {
    std::unique_ptr<TokenReader> tokens;
    std::size_t startToken = 0;  // where the stretch's first token starts
    std::vector<ScannedNet> nets;
    ChunkedTable<PendingNode> nodes;  // the nets' nodes in turn, in file order
    ScanEnd end = ScanEnd::kStopped;
    TokenReader::Place resume;  // where the reader goes on
    std::size_t endToken = 0;   // kBound: where the next entry's "(" starts
    std::exception_ptr failure;
};

// Scans the network section from where `tokens` stands (between two of its entries) in
// stretches of at least `stretchBytes` on up to `threads` threads (0: as many as the machine
// runs at once, up to eight). Empty when the text left is too short to be worth it. Prepares
// the design's node lookups, then only reads the design.
std::vector<NetworkScan> ScanNetwork(Design& design, const TokenReader& tokens,
                                     std::size_t stretchBytes, unsigned threads);

}  // namespace netfmt

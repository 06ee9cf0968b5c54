#pragma once
// The plain entries of a network section, "(net NAME (pins NODE ...))", which make up nearly
// all of it: their grammar and the lookup of their nodes. The section reader reads them through
// NetworkEntries, straight into the design, and takes on itself only what they refuse. A large
// section is also scanned ahead in stretches side by side (ScanNetwork), each into storage of
// its own, since an entry can be read and its nodes looked up without the design changing; the
// reader takes a stretch's scan where it arrives at the stretch's first token.

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "call_state.h"
#include "stretches.h"
#include "token_reader.h"

namespace netfmt {

// A node on its way through the lookups: `net` is where its net stands (in the design, or
// among a scan's nets).
struct QueuedNode {
    std::string_view reference;
    std::string_view pin;
    int net = -1;
    std::uint64_t hash = 0;
    int partIndex = -1;
    std::uint32_t pinLookup = 0;
    int pinId = -1;
};

// A node whose part or pin was not found, with the message that says so.
std::string NodeFailureMessage(const QueuedNode& node);

struct ScannedNet {
    std::string_view name;  // a view into the text or into the scan's own reader
    std::uint32_t nodeCount = 0;
};

struct NetworkScan {
    std::unique_ptr<TokenReader> tokens;
    std::size_t startToken = 0;  // where the stretch's first token starts
    std::size_t bound = 0;       // where the next stretch's first token starts
    // In tables of their own, not the heap: what a thread's heap is given back it keeps.
    ChunkedTable<ScannedNet> nets;
    ChunkedTable<PendingNode> nodes;  // the nets' nodes in turn, in file order
    ScanEnd end = ScanEnd::kStopped;
    TokenReader::Place resume;  // where the reader goes on
    std::size_t endToken = 0;   // kBound: where the next entry's "(" starts
    QueuedNode failedNode;      // kFailed: the node whose part or pin is missing
    std::exception_ptr failure;
};

// Reads plain entries into the design. The nodes that the section reader meets outside them
// join the same lookups, so that every node of the section is looked up one way, in file order.
class NetworkEntries {
  public:
    NetworkEntries(Design& design, TokenReader& tokens) : design_(design), tokens_(tokens) {}

    // Reads entries from where the tokens stand (between two entries) up to one it does not
    // take (the tokens stand before it), the section's end (after it), or the first token at or
    // after `bound` (before it; where it starts goes to `endToken`); kFailed when a node's part
    // or pin is missing. `netIndex` follows the nets added.
    ScanEnd read(std::size_t bound, std::size_t& endToken, int& netIndex);
    // Queues a node met outside an entry, for the net at `netIndex` (-1: before any net);
    // false when a node queued so far fails.
    bool queueNode(std::string_view reference, std::string_view pin, int netIndex);
    // Keeps every node queued so far; false at the first whose part or pin is missing, or
    // that comes before any net.
    bool flush();
    // What the failing node's message is (empty for none: a node before any net).
    const std::string& failureMessage() const { return failureMessage_; }
    // Whether read() gives back the text of the entries it has read as it goes: only where no
    // scan reads that text.
    void releaseTextAsRead(bool release) { releaseTextAsRead_ = release; }

  private:
    Design& design_;
    TokenReader& tokens_;
    std::vector<QueuedNode> queued_;
    bool failed_ = false;
    std::string failureMessage_;
    bool releaseTextAsRead_ = false;
};

// Scans the network section from where `tokens` stands (between two of its entries) in
// stretches of at least `stretchBytes` on up to `threads` threads (ThreadsToUse() bounds it),
// while the reader goes on. Empty when the text left is too short to be worth it. Prepares the
// design's node lookups; the scans then only read the design, of which the reader changes only
// the nets, the pending nodes and the pool while they run.
PendingScans<NetworkScan> ScanNetwork(Design& design, const TokenReader& tokens,
                                      std::size_t stretchBytes, unsigned threads);

}  // namespace netfmt

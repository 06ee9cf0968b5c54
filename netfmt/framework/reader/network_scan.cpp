#include "network_scan.h"

#include <algorithm>

#include "design_tables.h"
#include "prefetch.h"
#include "section_tokens.h"
#include "stretches.h"

namespace netfmt {
namespace {

// Scans one stretch: whole plain net entries, their nodes looked up in batches so that the
// memory fetches of many lookups overlap, until the stretch's bound, the section's end, or an
// entry it does not take.
class StretchScanner {
  public:
    StretchScanner(const Design& design, NetworkScan& scan, std::size_t bound)
        : design_(design), scan_(scan), tokens_(*scan.tokens), bound_(bound) {}

    void run();

  private:
    struct Entry {
        TokenReader::Place before;
        std::string_view name;
        std::size_t firstNode = 0;  // in queued_
    };
    struct QueuedNode {
        std::string_view reference;
        std::string_view pin;
        std::uint64_t hash = 0;
        int partIndex = -1;
        std::uint32_t pinLookup = 0;
        int pinId = -1;
    };

    bool next() { return tokens_.NextToken(token_) == 1; }
    bool readEntry(const TokenReader::Place& before);
    bool resolve();
    void commit(std::size_t entries, std::size_t nodes);
    void finish(ScanEnd end, const TokenReader::Place& resume);

    static constexpr std::size_t kBatch = 256;  // nodes looked up together
    static constexpr std::size_t kPartLookupDistance = 16;
    static constexpr std::size_t kPinLookupDistance = 8;

    const Design& design_;
    NetworkScan& scan_;
    TokenReader& tokens_;
    std::size_t bound_;
    std::string_view token_;
    std::vector<Entry> entries_;
    std::vector<QueuedNode> queued_;
};

void StretchScanner::run() {
    for (;;) {
        TokenReader::Place before = tokens_.place();
        if (std::optional<ScanEnd> end = NextTopToken(tokens_, token_, bound_, scan_.endToken))
            return finish(*end, before);
        if (isClose(token_))
            return finish(ScanEnd::kSectionEnd, tokens_.place());
        if (!isOpen(token_) || !readEntry(before))
            return finish(ScanEnd::kStopped, before);
        if (queued_.size() >= kBatch && !resolve())
            return;
    }
}

// Ends the scan at `resume`, once the entries before it are looked up; a lookup that fails
// ends it before that node's entry instead.
void StretchScanner::finish(ScanEnd end, const TokenReader::Place& resume) {
    if (!resolve())
        return;
    scan_.end = end;
    scan_.resume = resume;
}

// One entry "(net NAME (pins NODE ...))" after its "(", queued; false for anything else, which
// the reader itself takes on.
bool StretchScanner::readEntry(const TokenReader::Place& before) {
    if (!next() || !EqualsKeyword(token_, "net"))
        return false;
    if (!next() || isOpen(token_) || isClose(token_))
        return false;
    std::string_view name = token_;
    if (!next() || !isOpen(token_) || !next() || !EqualsKeyword(token_, "pins"))
        return false;
    std::size_t first = queued_.size();
    auto refuse = [&] {
        queued_.resize(first);
        return false;
    };
    for (;;) {
        if (!next())
            return refuse();
        if (isClose(token_))
            break;
        // A keyword among the nodes ("net", "pins", "property") is no node either.
        QueuedNode node;
        if (isOpen(token_) || !splitNode(token_, node.reference, node.pin))
            return refuse();
        queued_.push_back(node);
    }
    if (!next() || !isClose(token_))
        return refuse();
    entries_.push_back({.before = before, .name = name, .firstNode = first});
    return true;
}

// Looks up the queued nodes in a pipeline: a node's part slot is fetched as its hash is made,
// its part found and its pin keys fetched some nodes later, its pin found some after that.
// Commits the entries; false when a node fails, after the entries before its own, with the
// scan stopped before that entry.
bool StretchScanner::resolve() {
    std::size_t count = queued_.size();
    constexpr std::size_t kDepth = kPartLookupDistance + kPinLookupDistance;
    for (std::size_t i = 0; i < count + kDepth; ++i) {
        if (i < count) {
            QueuedNode& node = queued_[i];
            node.hash = PartIndex::hashOf(node.reference);
            design_.partIndex.prefetch(node.hash);
        }
        if (i >= kPartLookupDistance && i - kPartLookupDistance < count) {
            QueuedNode& node = queued_[i - kPartLookupDistance];
            node.partIndex =
                design_.partIndex.find(node.reference, node.hash, design_.parts, node.pinLookup);
            if (node.partIndex >= 0 && (node.pinLookup & Design::kMappedPins) == 0)
                PrefetchRecord(&design_.pinKeys[node.pinLookup]);
        }
        if (i >= kDepth && i - kDepth < count) {
            std::size_t at = i - kDepth;
            QueuedNode& node = queued_[at];
            if (node.partIndex >= 0)
                node.pinId = FindComponentPin(design_, node.pinLookup, node.pin);
            if (node.pinId < 0) {
                // The entries before the failing node's own are whole.
                auto failing = std::upper_bound(
                    entries_.begin(), entries_.end(), at,
                    [](std::size_t node, const Entry& entry) { return node < entry.firstNode; });
                std::size_t entry = static_cast<std::size_t>(failing - entries_.begin()) - 1;
                TokenReader::Place before = entries_[entry].before;
                commit(entry, entries_[entry].firstNode);
                scan_.end = ScanEnd::kStopped;
                scan_.resume = before;
                return false;
            }
        }
    }
    commit(entries_.size(), count);
    return true;
}

// Hands the first `entries` entries, which hold the first `nodes` queued nodes, to the scan.
void StretchScanner::commit(std::size_t entries, std::size_t nodes) {
    for (std::size_t e = 0; e < entries; ++e) {
        std::size_t end = e + 1 < entries ? entries_[e + 1].firstNode : nodes;
        scan_.nets.push_back(
            {.name = entries_[e].name,
             .nodeCount = static_cast<std::uint32_t>(end - entries_[e].firstNode)});
    }
    for (std::size_t n = 0; n < nodes; ++n) {
        scan_.nodes.push_back({.pin = static_cast<std::uint32_t>(queued_[n].pinId),
                               .partIndex = static_cast<std::uint32_t>(queued_[n].partIndex)});
    }
    entries_.clear();
    queued_.clear();
}

}  // namespace

std::vector<NetworkScan> ScanNetwork(Design& design, const TokenReader& tokens,
                                     std::size_t stretchBytes, unsigned threads) {
    StretchPlan plan = SplitIntoStretches(tokens, "net", stretchBytes, threads);
    const std::vector<Stretch>& stretches = plan.stretches;
    if (stretches.empty())
        return {};
    PrepareNodeLookups(design);
    std::vector<NetworkScan> scans(stretches.size());
    for (std::size_t k = 0; k < scans.size(); ++k) {
        scans[k].tokens = std::make_unique<TokenReader>(tokens, stretches[k].start);
        scans[k].startToken = stretches[k].startToken;
    }
    ScanSideBySide(scans, plan.threads, [&](std::size_t k) {
        StretchScanner(design, scans[k], stretches[k].bound).run();
    });
    return scans;
}

}  // namespace netfmt

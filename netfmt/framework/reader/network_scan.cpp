#include "network_scan.h"

#include <span>

#include "design_tables.h"
#include "messages.h"
#include "prefetch.h"
#include "section_tokens.h"

namespace netfmt {
namespace {

constexpr std::size_t kBatch = 256;  // nodes looked up together

// Looks the nodes up in a pipeline, so that the memory fetches of many lookups overlap: a
// node's part slot is fetched as its hash is made, its part found and its pin keys fetched
// some nodes later, its pin found some after that. The place of the first node whose part or
// pin is missing, or the count.
std::size_t LookUpNodes(const Design& design, std::span<QueuedNode> nodes) {
    constexpr std::size_t kPartLookupDistance = 16;
    constexpr std::size_t kPinLookupDistance = 8;
    constexpr std::size_t kDepth = kPartLookupDistance + kPinLookupDistance;
    std::size_t count = nodes.size();
    for (std::size_t i = 0; i < count + kDepth; ++i) {
        if (i < count) {
            QueuedNode& node = nodes[i];
            node.hash = PartIndex::hashOf(node.reference);
            design.partIndex.prefetch(node.hash);
        }
        if (i >= kPartLookupDistance && i - kPartLookupDistance < count) {
            QueuedNode& node = nodes[i - kPartLookupDistance];
            node.partIndex =
                design.partIndex.find(node.reference, node.hash, design.parts, node.pinLookup);
            if (node.partIndex >= 0 && (node.pinLookup & Design::kMappedPins) == 0)
                PrefetchRecord(&design.pinKeys[node.pinLookup]);
        }
        if (i >= kDepth && i - kDepth < count) {
            QueuedNode& node = nodes[i - kDepth];
            node.pinId =
                node.partIndex >= 0 ? FindComponentPin(design, node.pinLookup, node.pin) : -1;
            if (node.pinId < 0)
                return i - kDepth;
        }
    }
    return count;
}

PendingNode pendingNodeOf(const QueuedNode& node) {
    return {.pin = static_cast<std::uint32_t>(node.pinId),
            .partIndex = static_cast<std::uint32_t>(node.partIndex)};
}

// One entry "(net NAME (pins NODE ...))" after its "(": its name, its nodes queued; false for
// anything else, with nothing queued.
bool ReadNetEntry(TokenReader& tokens, std::string_view& token, std::string_view& name,
                  std::vector<QueuedNode>& queued) {
    auto next = [&] { return tokens.NextToken(token) == 1; };
    if (!next() || !EqualsKeyword(token, "net"))
        return false;
    if (!next() || isOpen(token) || isClose(token))
        return false;
    name = token;
    if (!next() || !isOpen(token) || !next() || !EqualsKeyword(token, "pins"))
        return false;
    std::size_t first = queued.size();
    auto refuse = [&] {
        queued.resize(first);
        return false;
    };
    for (;;) {
        if (!next())
            return refuse();
        if (isClose(token))
            break;
        // A keyword among the nodes ("net", "pins", "property") is no node either.
        QueuedNode node;
        if (isOpen(token) || !splitNode(token, node.reference, node.pin))
            return refuse();
        queued.push_back(node);
    }
    if (!next() || !isClose(token))
        return refuse();
    return true;
}

// Scans one stretch into its scan: whole plain entries, until the stretch's bound, the
// section's end, an entry it does not take, or a node that fails.
class StretchScanner {
  public:
    StretchScanner(const Design& design, NetworkScan& scan, std::size_t bound)
        : design_(design), scan_(scan), tokens_(*scan.tokens), bound_(bound) {}

    void run() {
        for (;;) {
            TokenReader::Place before = tokens_.place();
            if (std::optional<ScanEnd> end =
                    NextTopToken(tokens_, token_, bound_, scan_.endToken)) {
                return finish(*end, before);
            }
            if (isClose(token_))
                return finish(ScanEnd::kSectionEnd, tokens_.place());
            std::string_view name;
            std::size_t first = queued_.size();
            if (!isOpen(token_) || !ReadNetEntry(tokens_, token_, name, queued_))
                return finish(ScanEnd::kStopped, before);
            auto net = static_cast<int>(scan_.nets.size());
            scan_.nets.push_back({.name = name});
            for (std::size_t n = first; n < queued_.size(); ++n)
                queued_[n].net = net;
            if (queued_.size() >= kBatch && !keepNodes())
                return;
        }
    }

  private:
    void finish(ScanEnd end, const TokenReader::Place& resume) {
        if (!keepNodes())
            return;
        scan_.end = end;
        scan_.resume = resume;
    }

    // Keeps the queued nodes; false, with the scan failed at it, at a node that fails.
    bool keepNodes() {
        std::size_t kept = LookUpNodes(design_, queued_);
        for (std::size_t n = 0; n < kept; ++n) {
            ++scan_.nets[static_cast<std::size_t>(queued_[n].net)].nodeCount;
            scan_.nodes.push_back(pendingNodeOf(queued_[n]));
        }
        if (kept < queued_.size()) {
            scan_.end = ScanEnd::kFailed;
            scan_.failedNode = queued_[kept];
            return false;
        }
        queued_.clear();
        return true;
    }

    const Design& design_;
    NetworkScan& scan_;
    TokenReader& tokens_;
    std::size_t bound_;
    std::string_view token_;
    std::vector<QueuedNode> queued_;
};

}  // namespace

std::string NodeFailureMessage(const QueuedNode& node) {
    if (node.partIndex < 0)
        return formatMessage(24);
    return formatMessage(23, {textArgument(node.reference), textArgument(node.pin)});
}

ScanEnd NetworkEntries::read(std::size_t bound, std::size_t& endToken, int& netIndex) {
    PrepareNodeLookups(design_);
    ScanEnd end = ScanEnd::kStopped;
    for (;;) {
        TokenReader::Place before = tokens_.place();
        if (std::optional<ScanEnd> top = NextTopToken(tokens_, token_, bound, endToken)) {
            tokens_.resume(before);
            end = *top;
            break;
        }
        if (isClose(token_)) {
            end = ScanEnd::kSectionEnd;
            break;
        }
        std::string_view name;
        std::size_t first = queued_.size();
        if (!isOpen(token_) || !ReadNetEntry(tokens_, token_, name, queued_)) {
            tokens_.resume(before);
            break;
        }
        AddNet(design_, name, netIndex);
        for (std::size_t n = first; n < queued_.size(); ++n)
            queued_[n].net = netIndex;
        if (queued_.size() >= kBatch && !flush())
            return ScanEnd::kFailed;
    }
    return flush() ? end : ScanEnd::kFailed;
}

bool NetworkEntries::queueNode(std::string_view reference, std::string_view pin, int netIndex) {
    PrepareNodeLookups(design_);
    queued_.push_back({.reference = reference, .pin = pin, .net = netIndex});
    return queued_.size() < kBatch || flush();
}

bool NetworkEntries::flush() {
    if (failed_)
        return false;
    std::size_t looked = LookUpNodes(design_, queued_);
    for (std::size_t n = 0; n < queued_.size(); ++n) {
        const QueuedNode& node = queued_[n];
        // The failing node counts among the nodes read.
        ++design_.pinCount;
        if (n == looked) {
            failed_ = true;
            failureMessage_ = NodeFailureMessage(node);
            break;
        }
        // A node belongs to the net named before it; without one the file is bad.
        if (node.net < 0) {
            failed_ = true;
            break;
        }
        // A net's nodes follow one another in file order, after those of the sections
        // before: its stretch starts at its first node.
        NetRecord& net = design_.nets[static_cast<std::size_t>(node.net)];
        if (net.nodeCount++ == 0) {
            net.firstNode =
                static_cast<std::uint32_t>(design_.netNodes.size() + design_.pendingNodes.size());
        }
        design_.pendingNodes.push_back(pendingNodeOf(node));
    }
    queued_.clear();
    return !failed_;
}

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

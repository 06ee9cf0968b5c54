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

// Reads whole plain entries from between two entries, up to `bound`, the section's end, an
// entry it does not take, or a node that fails (kFailed): each entry's net is begun with
// beginNet(name), which says where it stands, and its nodes queued; keepNodes() takes the
// nodes queued, false at one that fails. `resume` is where the reader goes on.
template <class BeginNet, class KeepNodes>
ScanEnd ReadNetEntries(TokenReader& tokens, std::size_t bound, std::size_t& endToken,
                       std::vector<QueuedNode>& queued, const BeginNet& beginNet,
                       const KeepNodes& keepNodes, TokenReader::Place& resume) {
    std::string_view token;
    ScanEnd end = ScanEnd::kStopped;
    for (;;) {
        TokenReader::Place before = tokens.place();
        if (std::optional<ScanEnd> top = NextTopToken(tokens, token, bound, endToken)) {
            end = *top;
            resume = before;
            break;
        }
        if (isClose(token)) {
            end = ScanEnd::kSectionEnd;
            resume = tokens.place();
            break;
        }
        std::string_view name;
        std::size_t first = queued.size();
        if (!isOpen(token) || !ReadNetEntry(tokens, token, name, queued)) {
            resume = before;
            break;
        }
        int net = beginNet(name);
        for (std::size_t n = first; n < queued.size(); ++n)
            queued[n].net = net;
        if (queued.size() >= kBatch && !keepNodes())
            return ScanEnd::kFailed;
    }
    return keepNodes() ? end : ScanEnd::kFailed;
}

// Scans one stretch into its scan.
void ScanStretch(const Design& design, NetworkScan& scan, std::size_t bound) {
    std::vector<QueuedNode> queued;
    auto beginNet = [&](std::string_view name) {
        scan.nets.push_back({.name = name});
        return static_cast<int>(scan.nets.size()) - 1;
    };
    // The nodes before a failing one are kept, and the scan remembers the failing one.
    auto keepNodes = [&] {
        std::size_t kept = LookUpNodes(design, queued);
        for (std::size_t n = 0; n < kept; ++n) {
            ++scan.nets[static_cast<std::size_t>(queued[n].net)].nodeCount;
            scan.nodes.push_back(pendingNodeOf(queued[n]));
        }
        if (kept < queued.size()) {
            scan.failedNode = queued[kept];
            return false;
        }
        queued.clear();
        return true;
    };
    scan.end = ReadNetEntries(*scan.tokens, bound, scan.endToken, queued, beginNet, keepNodes,
                              scan.resume);
}

}  // namespace

std::string NodeFailureMessage(const QueuedNode& node) {
    if (node.partIndex < 0)
        return formatMessage(24);
    return formatMessage(23, {textArgument(node.reference), textArgument(node.pin)});
}

ScanEnd NetworkEntries::read(std::size_t bound, std::size_t& endToken, int& netIndex) {
    PrepareNodeLookups(design_);
    auto beginNet = [&](std::string_view name) {
        AddNet(design_, name, netIndex);
        return netIndex;
    };
    TokenReader::Place resume;
    ScanEnd end = ReadNetEntries(
        tokens_, bound, endToken, queued_, beginNet, [this] { return flush(); }, resume);
    if (end != ScanEnd::kFailed)
        tokens_.resume(resume);
    return end;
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
    ScanSideBySide(scans, plan.threads,
                   [&](std::size_t k) { ScanStretch(design, scans[k], stretches[k].bound); });
    return scans;
}

}  // namespace netfmt

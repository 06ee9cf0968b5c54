#include "network_scan.h"

#include <span>

#include "design_tables.h"
#include "messages.h"
#include "prefetch.h"
#include "section_tokens.h"

namespace netfmt {
namespace {

constexpr std::size_t kBatch = 256;  // nodes looked up together
// An entry with this many nodes has them looked up in a scan as they come, so that its queued
// nodes take little room however many it has.
constexpr std::size_t kLongEntry = 4096;

// Looks the nodes up in a pipeline, so that the memory fetches of many lookups overlap: a
// node's part slot is fetched as its hash is made; for a long reference, the part its slot
// names and then that part's reference are fetched some nodes later each; its part is found
// and its pin keys fetched after that, its pin found some after that. The place of the first
// node whose part or pin is missing, or the count.
std::size_t LookUpNodes(const Design& design, std::span<QueuedNode> nodes) {
    constexpr std::size_t kStepDistance = 8;
    constexpr std::size_t kPartLookupDistance = 3 * kStepDistance;
    constexpr std::size_t kPinLookupDistance = kStepDistance;
    constexpr std::size_t kDepth = kPartLookupDistance + kPinLookupDistance;
    std::size_t count = nodes.size();
    for (std::size_t i = 0; i < count + kDepth; ++i) {
        if (i < count) {
            QueuedNode& node = nodes[i];
            node.hash = PartIndex::hashOf(node.reference);
            design.partIndex.prefetch(node.hash);
        }
        for (int step = 0; step < 2; ++step) {
            std::size_t distance = kStepDistance * static_cast<std::size_t>(step + 1);
            if (i >= distance && i - distance < count) {
                const QueuedNode& node = nodes[i - distance];
                if (node.reference.size() >= PartIndex::kComparedWhole)
                    design.partIndex.prefetchCandidate(node.reference, node.hash, design.parts,
                                                       step);
            }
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
// anything else, with nothing queued. The entry's nodes are queued from `first` on. Where an
// entry has very many nodes, `sink` may take them on in batches before the entry is known whole:
// sink.takeEarly(name, first) takes what it will of the queue and says where the entry's nodes
// left in it start; it drops what it took of the entry again if the entry is refused.
template <class Sink>
bool ReadNetEntry(TokenReader& tokens, std::string_view& token, std::string_view& name,
                  std::vector<QueuedNode>& queued, std::size_t& first, Sink& sink) {
    auto next = [&] { return tokens.NextToken(token) == 1; };
    if (!next() || !EqualsKeyword(token, "net"))
        return false;
    if (!next() || isOpen(token) || isClose(token))
        return false;
    name = token;
    if (!next() || !isOpen(token) || !next() || !EqualsKeyword(token, "pins"))
        return false;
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
        if (queued.size() - first >= kLongEntry)
            first = sink.takeEarly(name, first);
    }
    if (!next() || !isClose(token))
        return refuse();
    return true;
}

// Reads whole plain entries from between two entries, up to `bound`, the section's end, an
// entry it does not take, or a node that fails (kFailed): each entry's net is begun with
// sink.beginNet(name), which says where it stands, and its nodes queued; sink.keepNodes() takes
// the nodes queued, false at one that fails. `resume` is where the reader goes on.
template <class Sink>
ScanEnd ReadNetEntries(TokenReader& tokens, std::size_t bound, std::size_t& endToken,
                       std::vector<QueuedNode>& queued, Sink& sink, TokenReader::Place& resume) {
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
        if (!isOpen(token) || !ReadNetEntry(tokens, token, name, queued, first, sink)) {
            sink.dropEarly();
            resume = before;
            break;
        }
        bool tookEarly = sink.tookEarly();
        int net = sink.beginNet(name);
        for (std::size_t n = first; n < queued.size(); ++n)
            queued[n].net = net;
        // A long entry's nodes are all kept at once, as a batch would be.
        if (queued.size() >= kBatch || tookEarly) {
            if (!sink.keepNodes())
                return ScanEnd::kFailed;
            // Nothing before the tokens is read again.
            sink.kept();
        }
    }
    return sink.keepNodes() ? end : ScanEnd::kFailed;
}

// Where a scan's entries go: its own nets and nodes. The nodes before a failing one are kept,
// and the scan remembers the failing one.
class IntoScan {
  public:
    IntoScan(const Design& design, NetworkScan& scan, std::vector<QueuedNode>& queued)
        : design_(design), scan_(scan), queued_(queued) {}

    int beginNet(std::string_view name) {
        int net = entryNet_;
        if (net < 0) {
            scan_.nets.push_back({.name = name});
            net = static_cast<int>(scan_.nets.size()) - 1;
        }
        // The entry is whole: what failed in it fails the scan.
        if (entryFailed_ && !failed_) {
            failed_ = true;
            scan_.failedNode = entryFailure_;
        }
        entryNet_ = -1;
        entryFailed_ = false;
        return net;
    }
    bool keepNodes() {
        if (!failed_ && !keep(queued_, scan_.failedNode))
            failed_ = true;
        queued_.clear();
        return !failed_;
    }
    // The nodes of the entries before are kept; those of this entry are kept in its own net,
    // begun now, or dropped when something before failed. Nothing stays queued.
    std::size_t takeEarly(std::string_view name, std::size_t first) {
        if (entryNet_ < 0) {
            std::span<QueuedNode> before(queued_.data(), first);
            if (!failed_ && !keep(before, scan_.failedNode))
                failed_ = true;
            queued_.erase(queued_.begin(), queued_.begin() + static_cast<std::ptrdiff_t>(first));
            first = 0;
            scan_.nets.push_back({.name = name});
            entryNet_ = static_cast<int>(scan_.nets.size()) - 1;
            entryNodes_ = scan_.nodes.size();
        }
        std::span<QueuedNode> entry(queued_.data() + first, queued_.size() - first);
        for (QueuedNode& node : entry)
            node.net = entryNet_;
        if (!failed_ && !entryFailed_ && !keep(entry, entryFailure_))
            entryFailed_ = true;
        queued_.clear();
        return 0;
    }
    bool tookEarly() const { return entryNet_ >= 0; }
    void kept() {}
    // The entry is refused: what was taken of it goes.
    void dropEarly() {
        if (entryNet_ < 0)
            return;
        scan_.nets.truncate(scan_.nets.size() - 1);
        scan_.nodes.truncate(entryNodes_);
        entryNet_ = -1;
        entryFailed_ = false;
    }

  private:
    // Looks the nodes up and keeps them up to the first that fails, which goes to `failure`.
    bool keep(std::span<QueuedNode> nodes, QueuedNode& failure) {
        std::size_t kept = LookUpNodes(design_, nodes);
        for (std::size_t n = 0; n < kept; ++n) {
            ++scan_.nets[static_cast<std::size_t>(nodes[n].net)].nodeCount;
            scan_.nodes.push_back(pendingNodeOf(nodes[n]));
        }
        if (kept < nodes.size()) {
            failure = nodes[kept];
            return false;
        }
        return true;
    }

    const Design& design_;
    NetworkScan& scan_;
    std::vector<QueuedNode>& queued_;
    bool failed_ = false;
    int entryNet_ = -1;           // the net of the entry being read, begun early
    std::size_t entryNodes_ = 0;  // the scan's nodes when it was begun
    bool entryFailed_ = false;
    QueuedNode entryFailure_;
};

// Where the section reader's entries go: the design, through NetworkEntries.
class IntoDesign {
  public:
    IntoDesign(Design& design, NetworkEntries& entries, TokenReader& tokens, bool releaseText,
               int& netIndex)
        : design_(design),
          entries_(entries),
          tokens_(tokens),
          releaseText_(releaseText),
          netIndex_(netIndex) {}
    int beginNet(std::string_view name) {
        AddNet(design_, name, netIndex_);
        return netIndex_;
    }
    bool keepNodes() { return entries_.flush(); }
    std::size_t takeEarly(std::string_view, std::size_t first) { return first; }
    bool tookEarly() const { return false; }
    void dropEarly() {}
    void kept() {
        if (releaseText_)
            tokens_.ReleaseTextReadPast(kReleaseStep);
    }

  private:
    // The text read goes in steps of this many bytes, each release a few calls to the system.
    static constexpr std::size_t kReleaseStep = std::size_t{4} << 20;
    Design& design_;
    NetworkEntries& entries_;
    TokenReader& tokens_;
    bool releaseText_;
    int& netIndex_;
};

// Scans one stretch into its scan.
void ScanStretch(const Design& design, NetworkScan& scan) {
    std::vector<QueuedNode> queued;
    IntoScan sink(design, scan, queued);
    scan.end = ReadNetEntries(*scan.tokens, scan.bound, scan.endToken, queued, sink, scan.resume);
}

}  // namespace

std::string NodeFailureMessage(const QueuedNode& node) {
    if (node.partIndex < 0)
        return formatMessage(24);
    return formatMessage(23, {textArgument(node.reference), textArgument(node.pin)});
}

ScanEnd NetworkEntries::read(std::size_t bound, std::size_t& endToken, int& netIndex) {
    PrepareNodeLookups(design_);
    IntoDesign sink(design_, *this, tokens_, releaseTextAsRead_, netIndex);
    TokenReader::Place resume;
    ScanEnd end = ReadNetEntries(tokens_, bound, endToken, queued_, sink, resume);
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

PendingScans<NetworkScan> ScanNetwork(Design& design, const TokenReader& tokens,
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
        scans[k].bound = stretches[k].bound;
    }
    return {std::move(scans), plan.threads,
            [&design](NetworkScan& scan) { ScanStretch(design, scan); }};
}

}  // namespace netfmt

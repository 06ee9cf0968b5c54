#include "placement_scan.h"

#include "design_tables.h"
#include "section_tokens.h"

namespace netfmt {
namespace {

// Scans one stretch: components begun and whole parts, until the stretch's bound, the
// section's end, or anything else, which the reader takes on itself.
class PlacementScanner {
  public:
    PlacementScanner(const Design& design, PlacementScan& scan, std::size_t bound, int depth)
        : design_(design), scan_(scan), tokens_(*scan.tokens), bound_(bound), depth_(depth) {}

    void run();

  private:
    bool next() { return tokens_.NextToken(token_) == 1; }
    bool isName() const { return !isOpen(token_) && !isClose(token_); }
    bool readComponent();
    bool readPart();
    bool readProperties(PropertyList& list);
    void finish(ScanEnd end, const TokenReader::Place& resume) {
        scan_.end = end;
        scan_.resume = resume;
        scan_.endDepth = depth_;
    }

    const Design& design_;
    PlacementScan& scan_;
    TokenReader& tokens_;
    std::size_t bound_;
    int depth_;  // 1 between components, 2 inside one
    int component_ = PlacementScan::kInheritedComponent;
    std::string_view token_;
    std::string expansion_;
};

void PlacementScanner::run() {
    for (;;) {
        TokenReader::Place before = tokens_.place();
        if (std::optional<ScanEnd> end = NextTopToken(tokens_, token_, bound_, scan_.endToken))
            return finish(*end, before);
        if (isClose(token_)) {
            if (depth_ == 1)
                return finish(ScanEnd::kSectionEnd, tokens_.place());
            depth_ = 1;
            continue;
        }
        if (!isOpen(token_) || !(depth_ == 1 ? readComponent() : readPart()))
            return finish(ScanEnd::kStopped, before);
    }
}

// "component NAME" after a "(": the component's parts follow.
bool PlacementScanner::readComponent() {
    if (!next() || !EqualsKeyword(token_, "component") || !next() || !isName())
        return false;
    component_ = static_cast<int>(scan_.components.size());
    scan_.components.push_back(token_);
    depth_ = 2;
    return true;
}

// "place REF", then property lists, up to the part's ")" after a "(": the part, kept only
// when whole.
bool PlacementScanner::readPart() {
    if (!next() || !EqualsKeyword(token_, "place") || !next() || !isName())
        return false;
    PartRecord part;
    part.reference = scan_.pool.copy(token_);
    part.referenceLength = static_cast<std::uint32_t>(token_.size());
    part.componentIndex = component_;
    part.value = nullptr;
    for (;;) {
        if (!next())
            return false;
        if (isClose(token_))
            break;
        if (!isOpen(token_) || !next() || !EqualsKeyword(token_, "property") ||
            !readProperties(part.properties)) {
            return false;
        }
        part.value =
            ExpandCombineText(scan_.pool, design_.partValueCombine, part.properties, expansion_);
    }
    scan_.parts.push_back(part);
    return true;
}

bool PlacementScanner::readProperties(PropertyList& list) {
    PropertyStore store{
        .pool = scan_.pool, .names = scan_.propertyNames, .values = scan_.propertyValues};
    return ReadPairs(tokens_, token_, [&](std::string_view name, std::string_view value) {
        AppendProperty(store, list, name, value);
    });
}

}  // namespace

std::vector<PlacementScan> ScanPlacement(const Design& design, const TokenReader& tokens,
                                         std::size_t stretchBytes, unsigned threads) {
    StretchPlan plan = SplitIntoStretches(tokens, "place", stretchBytes, threads);
    const std::vector<Stretch>& stretches = plan.stretches;
    std::vector<PlacementScan> scans(stretches.size());
    for (std::size_t k = 0; k < scans.size(); ++k) {
        scans[k].tokens = std::make_unique<TokenReader>(tokens, stretches[k].start);
        scans[k].startToken = stretches[k].startToken;
    }
    ScanSideBySide(scans, plan.threads, [&](std::size_t k) {
        // The first stretch starts between components, the others inside one.
        PlacementScanner(design, scans[k], stretches[k].bound, k == 0 ? 1 : 2).run();
    });
    return scans;
}

}  // namespace netfmt

/*
 * Reads a placement section with one grammar, PlacementGrammar, whose sink decides where
 * components and parts go: straight into the design, or into a scan's own storage.
 * PlacementEntries::read runs it on the reader's own tokens, and ScanPlacement runs it over
 * several stretches on threads, each with a token reader of its own. What the grammar doesn't take
 * ends the run with `resume` set before it. The pool, property tables and component numbering come
 * from the sink, so a scan never writes to the design.
 */
#include "placement_scan.h"

#include "design_tables.h"
#include "section_tokens.h"

namespace netfmt {
namespace {

// Where the entries go: the design itself, or a scan's own storage until the design takes it.
class IntoDesign {
  public:
    IntoDesign(Design& design, PlacementPlace& at) : design_(design), at_(at) {}
    PropertyStore store() {
        return {.pool = design_.pool,
                .names = design_.propertyNames,
                .values = design_.propertyValues,
                .lists = design_.partPropertyLists};
    }
    // AddComponent leaves the component's index in `at_`, so the place the caller holds stays
    // current during the run.
    int beginComponent(std::string_view name) {
        AddComponent(design_, name, at_.componentIndex);
        return at_.componentIndex;
    }
    void addPart(const PartRecord& part) { AddReadPart(design_, at_, part); }

  private:
    Design& design_;
    PlacementPlace& at_;
};

class IntoScan {
  public:
    explicit IntoScan(PlacementScan& scan) : scan_(scan) {}
    PropertyStore store() {
        return {.pool = scan_.pool,
                .names = scan_.propertyNames,
                .values = scan_.propertyValues,
                .lists = scan_.propertyLists};
    }
    // The index counts from this scan's first component, 0, and is not an index into the design's
    // components.
    int beginComponent(std::string_view name) {
        scan_.components.push_back(name);
        return static_cast<int>(scan_.components.size()) - 1;
    }
    void addPart(const PartRecord& part) { scan_.parts.push_back(part); }

  private:
    PlacementScan& scan_;
};

// Reads components begun and whole parts, until `bound`, the section's end, or anything else.
template <class Sink>
class PlacementGrammar {
  public:
    PlacementGrammar(const Design& design, TokenReader& tokens, Sink sink, std::string& expansion,
                     int depth, int component)
        : design_(design),
          tokens_(tokens),
          sink_(sink),
          expansion_(expansion),
          depth_(depth),
          component_(component) {}

    // How the reading ended; `resume` is where the reader goes on.
    ScanEnd run(std::size_t bound, std::size_t& endToken, TokenReader::Place& resume) {
        for (;;) {
            // Taken before the "(" is read, so that an entry refused halfway is handed back whole.
            TokenReader::Place before = tokens_.place();
            if (std::optional<ScanEnd> end = NextTopToken(tokens_, token_, bound, endToken)) {
                resume = before;
                return *end;
            }
            // At depth 1 a ")" closes the section and the reader goes on after it; at depth 2 it
            // closes only the component.
            if (isClose(token_)) {
                if (depth_ == 1) {
                    resume = tokens_.place();
                    return ScanEnd::kSectionEnd;
                }
                depth_ = 1;
                continue;
            }
            if (!isOpen(token_) || !(depth_ == 1 ? readComponent() : readPart())) {
                resume = before;
                return ScanEnd::kStopped;
            }
        }
    }
    int depth() const { return depth_; }

  private:
    bool next() { return tokens_.NextToken(token_) == 1; }
    bool isName() const { return !isOpen(token_) && !isClose(token_); }

    // "component NAME" after a "(": the component's parts follow.
    bool readComponent() {
        if (!next() || !EqualsKeyword(token_, "component") || !next() || !isName())
            return false;
        // Reached only once the name is read, so a refused component adds nothing to the sink.
        component_ = sink_.beginComponent(token_);
        depth_ = 2;
        return true;
    }

    // "place REF", then property lists, up to the part's ")" after a "(": the part, kept only
    // when whole.
    bool readPart() {
        if (!next() || !EqualsKeyword(token_, "place") || !next() || !isName())
            return false;
        PropertyStore store = sink_.store();
        PartRecord part;
        // Copied before the part is known to be whole: a refusal later leaves this text unused in
        // the pool, but no part.
        part.reference = store.pool.copy(token_);
        part.referenceLength = static_cast<std::uint32_t>(token_.size());
        part.componentIndex = component_;
        // Null marks a part without a property list; AddReadPart then gives it its component's
        // name.
        part.value = nullptr;
        // The part's properties are gathered, and its list made once it is read whole: it may
        // then share the entries of an equal list.
        pairs_.clear();
        bool listed = false;
        for (;;) {
            if (!next())
                return false;
            if (isClose(token_))
                break;
            if (!isOpen(token_) || !next() || !EqualsKeyword(token_, "property"))
                return false;
            // Several lists add to the same pairs in order: "(property (A 1)) (property (VALUE
            // 2))" gives A, then VALUE.
            bool whole =
                ReadPairs(tokens_, token_, [&](std::string_view name, std::string_view value) {
                    pairs_.push_back({.name = name, .value = value});
                });
            if (!whole)
                return false;
            listed = true;
        }
        if (listed) {
            part.properties = store.lists.take(store.pool, store.names, store.values, pairs_).first;
            // With the template "{VALUE}-x" and VALUE 2 the value becomes "2-x".
            part.value = ExpandCombineText(store.pool, design_.partValueCombine, part.properties,
                                           expansion_);
        }
        sink_.addPart(part);
        return true;
    }

    const Design& design_;
    TokenReader& tokens_;
    Sink sink_;
    std::string& expansion_;
    int depth_;  // 1 between components, 2 inside one
    // In the design's numbering or the scan's, as the sink returns it; until a scan meets a
    // component it is kInheritedComponent.
    int component_;
    std::string_view token_;
    std::vector<RecentPropertyLists::Pair> pairs_;
};

}  // namespace

void AddReadPart(Design& design, PlacementPlace& at, PartRecord part) {
    // Left until here because a scan may not know the name of the component its stretch began in.
    // `componentIndex` must be a valid index into the design's components by now.
    if (part.value == nullptr)
        part.value = design.components[static_cast<std::size_t>(part.componentIndex)]->name;
    // The size before the push is the new part's index: after 40 parts it is 40.
    at.lastPart = static_cast<int>(design.parts.size());
    design.parts.push_back(part);
    design.partIndexValid = false;
}

ScanEnd PlacementEntries::read(std::size_t bound, std::size_t& endToken, PlacementPlace& at) {
    PlacementGrammar<IntoDesign> grammar(design_, tokens_, IntoDesign(design_, at), expansion_,
                                         at.depth, at.componentIndex);
    TokenReader::Place resume;
    ScanEnd end = grammar.run(bound, endToken, resume);
    tokens_.resume(resume);
    // The grammar stops at depth 1 on the section's end, so 0, outside the section, is set here.
    // The component index needs no copying back, since the sink writes it to `at`.
    at.depth = end == ScanEnd::kSectionEnd ? 0 : grammar.depth();
    return end;
}

PendingScans<PlacementScan> ScanPlacement(const Design& design, const TokenReader& tokens,
                                          std::size_t stretchBytes, unsigned threads) {
    StretchPlan plan = SplitIntoStretches(tokens, "place", stretchBytes, threads);
    const std::vector<Stretch>& stretches = plan.stretches;
    std::vector<PlacementScan> scans(stretches.size());
    for (std::size_t k = 0; k < scans.size(); ++k) {
        scans[k].tokens = std::make_unique<TokenReader>(tokens, stretches[k].start);
        scans[k].startToken = stretches[k].startToken;
        scans[k].bound = stretches[k].bound;
        // The first stretch starts between components, the others inside one.
        scans[k].startDepth = k == 0 ? 1 : 2;
    }
    // The design is captured by reference and must outlive the scans. `expansion` is local to each
    // call, so threads share no buffer.
    return {std::move(scans), plan.threads, [&design](PlacementScan& scan) {
                std::string expansion;
                PlacementGrammar<IntoScan> grammar(design, *scan.tokens, IntoScan(scan), expansion,
                                                   scan.startDepth,
                                                   PlacementScan::kInheritedComponent);
                scan.end = grammar.run(scan.bound, scan.endToken, scan.resume);
                // Stays 1 when the scan reached the section's end, unlike the 0 that read() sets.
                scan.endDepth = grammar.depth();
            }};
}

}  // namespace netfmt

/*
 * Cuts the unread rest of a section near evenly spaced places, moving each cut forward to a line
 * that looks like the start of an entry. Only the text at the cut is checked, so a match may still
 * lie inside an entry. Each cut is both the start of one stretch and the bound of the one before,
 * and the scan of a stretch tests that bound before each token it reads between entries.
 */
#include "stretches.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "design_tables.h"

namespace netfmt {
namespace {

// How far a stretch's start looks for a line that starts an entry.
constexpr std::size_t kSearchLines = 4096;

struct EntryLine {
    std::size_t line = 0;
    std::size_t token = 0;  // its "("
};

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// The first line after `from` whose first token is "(" followed by the keyword `entry`.
std::optional<EntryLine> findEntryLine(std::string_view text, std::size_t from,
                                       std::string_view entry) {
    for (std::size_t lines = 0; lines < kSearchLines; ++lines) {
        const void* lineFeed = std::memchr(text.data() + from, '\n', text.size() - from);
        if (lineFeed == nullptr)
            return std::nullopt;
        std::size_t line = static_cast<const char*>(lineFeed) - text.data() + 1;
        std::size_t at = line;
        while (at < text.size() && isBlank(text[at]))
            ++at;
        // The character after the keyword. With "(" at 10 and a keyword of three characters it is
        // 14, and its being inside the text keeps the reads at 10 to 13 inside too.
        std::size_t after = at + 1 + entry.size();
        if (after < text.size() && text[at] == '(' &&
            EqualsKeyword(text.substr(at + 1, entry.size()), entry) &&
            (isBlank(text[after]) || text[after] == '\n')) {
            return EntryLine{.line = line, .token = at};
        }
        from = line;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ScanEnd> NextTopToken(TokenReader& tokens, std::string_view& token, std::size_t bound,
                                    std::size_t& endToken) {
    if (tokens.NextToken(token) == 0)
        return ScanEnd::kStopped;
    // A token can start past the bound without any starting on it, hence >=. The token is already
    // consumed here.
    if (tokens.lastTokenStart() >= bound) {
        endToken = tokens.lastTokenStart();
        return ScanEnd::kBound;
    }
    return std::nullopt;
}

StretchPlan SplitIntoStretches(const TokenReader& tokens, std::string_view entry,
                               std::size_t stretchBytes, unsigned threads) {
    std::string_view text = tokens.text();
    TokenReader::Place start = tokens.place();
    std::size_t rest = text.size() - start.position;
    std::size_t count = rest / std::max<std::size_t>(stretchBytes, 1);
    // Below two stretches the scans do not pay, nor on one processor.
    if (count < 2)
        return {};
    StretchPlan plan{.stretches = {}, .threads = threads != 0 ? threads : ThreadsToUse()};
    if (plan.threads < 2)
        return {};
    // With 3 threads, a count of 100 becomes 12 longer stretches.
    count = std::min<std::size_t>(count, std::size_t{4} * plan.threads);
    auto& stretches = plan.stretches;
    stretches.push_back({.start = start, .startToken = start.position});
    for (std::size_t k = 1; k < count; ++k) {
        // The line found last may lie beyond this even cut, so the search never goes back before
        // it. Where no line is found, the previous stretch just grows.
        std::size_t from =
            std::max(start.position + k * (rest / count), stretches.back().start.position);
        if (std::optional<EntryLine> found = findEntryLine(text, from, entry)) {
            stretches.back().bound = found->token;
            stretches.push_back(
                {.start = TokenReader::LineStart(found->line), .startToken = found->token});
        }
    }
    // The first stretch alone is no split.
    if (stretches.size() < 2)
        stretches.clear();
    return plan;
}

}  // namespace netfmt

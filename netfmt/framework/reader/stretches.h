#pragma once
// Splitting the rest of a section into stretches that threads scan side by side. A stretch
// after the first starts at a line whose first token opens an entry of the section; whether
// that line really stands between two entries only the scan of the stretch before can tell,
// so the reader takes the scans in order and trusts one only where the one before ended just
// before its first token.

#include <cstddef>
#include <exception>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "parallel.h"
#include "token_reader.h"

namespace netfmt {

// How the scan of a stretch ended.
enum class ScanEnd {
    kStopped,     // before what it does not take: the reader goes on from there itself
    kBound,       // at the next stretch's first token, if that started at the scan's end token
    kSectionEnd,  // after the section's closing parenthesis
};

struct Stretch {
    TokenReader::Place start;
    std::size_t startToken = 0;  // where its first token starts (the first: where it starts)
    std::size_t bound = std::numeric_limits<std::size_t>::max();  // the next one's startToken
};

struct StretchPlan {
    std::vector<Stretch> stretches;
    unsigned threads = 1;
};

// Stretches of the text from where `tokens` stands for up to `threads` threads (0: as many as
// the machine runs at once, up to eight), four a thread so that threads that finish early take
// on more: each at least `stretchBytes` long, and each after the first starting at a line whose
// first token is "(" followed by the keyword `entry`. No stretches when the text left is too
// short or no such line is found.
StretchPlan SplitIntoStretches(const TokenReader& tokens, std::string_view entry,
                               std::size_t stretchBytes, unsigned threads);

// Reads the next token of a scan between two entries; or, where the scan ends there, how:
// kStopped at the end of the text, kBound at the next stretch's first token (where it starts
// goes to `endToken`).
std::optional<ScanEnd> NextTopToken(TokenReader& tokens, std::string_view& token, std::size_t bound,
                                    std::size_t& endToken);

// Takes the scans in file order, handing each to `take`, as long as each ended just before the
// next one's first token and `nextMayFollow(scan)` (the next scan started in the state this
// one ended in); then leaves `tokens` where the last scan taken ended. 1 when that was the
// section's end, else 0.
template <class Scan, class Take, class NextMayFollow>
int TakeScansInOrder(std::vector<Scan>& scans, TokenReader& tokens, const Take& take,
                     const NextMayFollow& nextMayFollow) {
    for (std::size_t k = 0; k < scans.size(); ++k) {
        Scan& scan = scans[k];
        take(scan);
        bool goesOn = scan.end == ScanEnd::kBound && k + 1 < scans.size() &&
                      scan.endToken == scans[k + 1].startToken && nextMayFollow(scan);
        if (!goesOn) {
            tokens.resume(scan.resume);
            return scan.end == ScanEnd::kSectionEnd ? 1 : 0;
        }
    }
    return 0;
}

// Runs scanOne(k) for each of the scans on up to `threads` threads; once all are done, the
// failure of the first scan that failed is thrown again.
template <class Scan, class ScanOne>
void ScanSideBySide(std::vector<Scan>& scans, unsigned threads, const ScanOne& scanOne) {
    RunSideBySide(
        scans.size(),
        [&](std::size_t k) {
            try {
                scanOne(k);
            } catch (...) {
                scans[k].failure = std::current_exception();
            }
        },
        threads);
    for (const Scan& scan : scans) {
        if (scan.failure)
            std::rethrow_exception(scan.failure);
    }
}

}  // namespace netfmt

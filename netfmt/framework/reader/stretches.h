#pragma once
// Splitting the rest of a section into stretches that threads scan side by side. A stretch
// after the first starts at a line whose first token opens an entry of the section; whether
// that line really stands between two entries only the reading before it can tell, so the
// reader trusts a scan only where it arrives, between two entries, at the stretch's first
// token.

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
    kFailed,      // at an entry that fails the read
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

// Stretches of the text from where `tokens` stands for `threads` threads (0: ThreadsToUse()),
// four a thread so that threads that finish early take on more: each at least `stretchBytes`
// long, and each after the first starting at a line whose first token is "(" followed by the
// keyword `entry`. No stretches for one thread, when the text left is shorter than two
// stretches, or when no such line is found. The scans run on at most ThreadsToUse() threads.
StretchPlan SplitIntoStretches(const TokenReader& tokens, std::string_view entry,
                               std::size_t stretchBytes, unsigned threads);

// Reads the next token of a scan between two entries; or, where the scan ends there, how:
// kStopped at the end of the text, kBound at the next stretch's first token (where it starts
// goes to `endToken`).
std::optional<ScanEnd> NextTopToken(TokenReader& tokens, std::string_view& token, std::size_t bound,
                                    std::size_t& endToken);

// The scans of a section's stretches that the reader has not yet reached, in file order. The
// reader takes a scan where it stands between two entries, in the state the scan started in, at
// the stretch's first token; a stretch whose first token it passes otherwise is dropped.
template <class Scan>
class PendingScans {
  public:
    explicit PendingScans(std::vector<Scan> scans) : scans_(std::move(scans)) {}

    // The scan of the first stretch, which starts where the reader stands (none: no scans).
    Scan* first() { return next_ == 0 && !scans_.empty() ? &scans_[next_++] : nullptr; }
    // Where the next stretch's first token starts (none: the largest place).
    std::size_t nextStart() const {
        return next_ < scans_.size() ? scans_[next_].startToken
                                     : std::numeric_limits<std::size_t>::max();
    }
    // The reader stands before the token at `token`, at or after nextStart(): the scan of the
    // stretch that starts there, if `canTake` (the reader is in the state that the stretch
    // starts in), else none; either way the stretches up to there are left behind.
    Scan* arrivedAt(std::size_t token, bool canTake) {
        while (next_ < scans_.size() && scans_[next_].startToken < token)
            ++next_;
        if (next_ < scans_.size() && scans_[next_].startToken == token) {
            Scan& scan = scans_[next_++];
            if (canTake)
                return &scan;
        }
        return nullptr;
    }

  private:
    std::vector<Scan> scans_;
    std::size_t next_ = 0;
};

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

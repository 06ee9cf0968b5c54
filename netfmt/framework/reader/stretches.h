#pragma once
// Splitting the rest of a section into stretches that threads scan side by side. A stretch
// after the first starts at a line whose first token opens an entry of the section; whether
// that line really stands between two entries only the reading before it can tell, so the
// reader trusts a scan only where it arrives, between two entries, at the stretch's first
// token.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "large_blocks.h"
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

// The scans of a section's stretches, run in file order on helper threads while the reader goes
// on, so that the reader takes each scan soon after it is done and the text and the storage of
// the scans taken go while the others run. The reader takes a scan where it stands between two
// entries, in the state the scan started in, at the stretch's first token; a stretch whose first
// token it passes otherwise is dropped. Waiting for a scan, the reader runs the next scan not yet
// begun itself, so that all the threads, the reader's among them, are at most `threads`. A scan
// begins only a few stretches ahead of the reader: where the reader waits for a long stretch,
// the scans after it would otherwise all end and hold what they read at once.
// The scans read nothing the reader changes meanwhile, and only text at or after their
// stretch's start; the reader gives text back only before a stretch whose scan has ended.
template <class Scan>
class PendingScans {
  public:
    PendingScans() = default;
    // Runs scanOne(scan) for each of `scans` on up to `threads` threads (ThreadsToUse() bounds it).
    PendingScans(std::vector<Scan> scans, unsigned threads, std::function<void(Scan&)> scanOne)
        : scans_(std::move(scans)),
          done_(std::make_unique<std::atomic<bool>[]>(scans_.size())),
          scanOne_(std::move(scanOne)) {
        std::size_t helpers =
            std::min<std::size_t>(std::min(threads, ThreadsToUse()), scans_.size());
        ahead_ = 2 * std::max<std::size_t>(helpers, 1);
        for (std::size_t i = 1; i < helpers; ++i) {
            try {
                helpers_.emplace_back([this] {
                    PagesAsWritten lazily;
                    while (std::optional<std::size_t> k = claim(true))
                        run(*k);
                });
            } catch (const std::system_error&) {
                break;
            }
        }
        // While the helpers run, no thread starts more threads to make pages ready.
        if (!helpers_.empty())
            lazily_.emplace();
    }
    PendingScans(const PendingScans&) = delete;
    PendingScans& operator=(const PendingScans&) = delete;
    // No scan begins after this; those running end first.
    ~PendingScans() { stop(); }
    void stop() {
        stop_ = true;
        reached_.store(std::numeric_limits<std::size_t>::max() / 2);
        reached_.notify_all();
        for (std::thread& helper : helpers_)
            helper.join();
        helpers_.clear();
    }

    bool empty() const { return scans_.empty(); }
    // The scan of the first stretch, which starts where the reader stands (none: no scans).
    Scan* first() { return reaching_ == 0 && !scans_.empty() ? &reach() : nullptr; }
    // Where the next stretch's first token starts (none: the largest place).
    std::size_t nextStart() const {
        return reaching_ < scans_.size() ? scans_[reaching_].startToken
                                         : std::numeric_limits<std::size_t>::max();
    }
    // The reader stands before the token at `token`, at or after nextStart(): the scan of the
    // stretch that starts there, if `canTake` (the reader is in the state that the stretch
    // starts in), else none; either way the stretches up to there are left behind, their scans
    // ended. The failure of a scan reached is thrown again.
    Scan* arrivedAt(std::size_t token, bool canTake) {
        while (reaching_ < scans_.size() && scans_[reaching_].startToken < token)
            reach();
        if (reaching_ < scans_.size() && scans_[reaching_].startToken == token) {
            Scan& scan = reach();
            if (canTake)
                return &scan;
        }
        return nullptr;
    }

  private:
    // The next scan not yet begun, once it is near enough the reader (a helper waits for that;
    // the reader does not); none when there is none or the scans stop.
    std::optional<std::size_t> claim(bool wait) {
        for (;;) {
            std::size_t k = next_.load();
            if (k >= scans_.size() || stop_)
                return std::nullopt;
            std::size_t reached = reached_.load(std::memory_order_acquire);
            if (k >= reached + ahead_) {
                if (!wait)
                    return std::nullopt;
                reached_.wait(reached);
                continue;
            }
            if (next_.compare_exchange_weak(k, k + 1))
                return k;
        }
    }
    void run(std::size_t k) {
        try {
            scanOne_(scans_[k]);
        } catch (...) {
            scans_[k].failure = std::current_exception();
        }
        done_[k].store(true, std::memory_order_release);
        done_[k].notify_all();
    }
    // The next scan once it has ended.
    Scan& reach() {
        std::size_t k = reaching_++;
        reached_.store(reaching_, std::memory_order_release);
        reached_.notify_all();
        while (!done_[k].load(std::memory_order_acquire)) {
            if (std::optional<std::size_t> other = claim(false)) {
                run(*other);
            } else {
                done_[k].wait(false, std::memory_order_acquire);
            }
        }
        if (scans_[k].failure)
            std::rethrow_exception(scans_[k].failure);
        return scans_[k];
    }

    std::vector<Scan> scans_;
    std::unique_ptr<std::atomic<bool>[]> done_;
    std::function<void(Scan&)> scanOne_;
    std::atomic<std::size_t> next_{0};  // the next scan not yet begun
    std::atomic<bool> stop_{false};
    std::vector<std::thread> helpers_;
    std::size_t reaching_ = 0;  // the next scan the reader comes to
    // The scans the reader has come to, which the scans begun go only a few beyond.
    std::atomic<std::size_t> reached_{0};
    std::size_t ahead_ = 2;
    std::optional<PagesAsWritten> lazily_;  // the reader's
};

}  // namespace netfmt

/*
 * Steps a test clock forward alarm by alarm, clearing each one before it rings so the handler can
 * set the next.
 */
#include <algorithm>

#include "services.h"

namespace forms {

void TestClock::advance(std::int64_t milliseconds) {
    const std::int64_t target = now_ + std::max<std::int64_t>(milliseconds, 0);
    while (alarm_ && *alarm_ <= target) {
        now_ = std::max(now_, *alarm_);
        alarm_.reset();
        ring();
    }
    now_ = std::max(now_, target);
}

}  // namespace forms

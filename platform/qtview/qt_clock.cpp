// The run time's clock on Qt: elapsed milliseconds, and the alarm as a single-shot QTimer. The
// timer fires from any running event loop, so the program's timers tick while a message box
// is open.
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

#include "qtview.h"

namespace qtview {

struct QtClock::Impl {
    QElapsedTimer elapsed;
    QTimer alarm;
};

QtClock::QtClock(std::function<void()> afterRing)
    : impl_(std::make_unique<Impl>()), afterRing_(std::move(afterRing)) {
    impl_->elapsed.start();
    impl_->alarm.setSingleShot(true);
    impl_->alarm.setTimerType(Qt::PreciseTimer);
    QObject::connect(&impl_->alarm, &QTimer::timeout, [this] {
        ring();
        if (afterRing_) {
            afterRing_();
        }
    });
}

QtClock::~QtClock() = default;

std::int64_t QtClock::now() const {
    return impl_->elapsed.elapsed();
}

void QtClock::setAlarm(std::optional<std::int64_t> when) {
    if (!when) {
        impl_->alarm.stop();
        return;
    }
    const std::int64_t wait = std::max<std::int64_t>(0, *when - now());
    impl_->alarm.start(static_cast<int>(std::min<std::int64_t>(wait, 24LL * 3600 * 1000)));
}

}  // namespace qtview

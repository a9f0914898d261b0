#include "controls/timer.h"

#include <algorithm>

namespace zq {

Timer::Timer(QObject* parent) : QObject(parent) {
  // A coarse timer may shift a tick by 5% of its interval.
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, [this] {
    ++ticks_;
    emit ticked();
  });
}

void Timer::setPeriod(std::int32_t milliseconds) {
  milliseconds = std::max(milliseconds, 0);
  if (milliseconds == period_) {
    return;
  }
  period_ = milliseconds;
  if (period_ > 0) {
    timer_.start(period_);
  } else {
    timer_.stop();
  }
}

}  // namespace zq

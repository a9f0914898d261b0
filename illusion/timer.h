#pragma once

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QObject>
#include <cstdint>

#include "illusion/tick_schedule.h"

namespace zq {

// A timer control: no appearance, one setting (the period in ms, 0 = stopped), and ticked()
// on every tick. Ticks are drift-free and never pile up (see TickSchedule): a plain repeating
// QTimer loses ticks whenever a wake-up comes late.
class Timer : public QObject {
  Q_OBJECT

 public:
  explicit Timer(QObject* parent);

  std::int32_t period() const noexcept { return period_; }

  // Negative counts as 0. The same period changes nothing and keeps the rhythm; a different
  // one cancels the countdown and, if positive, starts a new one whose first tick comes one
  // period after this call.
  void setPeriod(std::int32_t milliseconds);

  // For tests and benchmarks: what the timer is doing, how many ticks it delivered, its clock
  // (the one the schedule counts in), and how long the wait it asked the toolkit for still
  // has to run, in ms (-1 when it waits for nothing).
  bool running() const noexcept { return timer_.isActive(); }
  std::uint64_t ticks() const noexcept { return ticks_; }
  const TickSchedule& schedule() const noexcept { return schedule_; }
  std::int64_t clockNs() const noexcept { return clock_.nsecsElapsed(); }
  int remainingWaitMs() const;

 signals:
  void ticked();

 protected:
  void timerEvent(QTimerEvent* event) override;

 private:
  void arm();

  std::int32_t period_ = 0;
  std::uint64_t ticks_ = 0;
  QBasicTimer timer_;
  QElapsedTimer clock_;
  TickSchedule schedule_;
};

}  // namespace zq

#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>

namespace zq {

// A timer control: no appearance, one setting (the period in ms, 0 = stopped), and ticked()
// on every tick. Built on the toolkit's precise timer: drift-free while the thread keeps up,
// and a tick that comes late is delivered once, not once for every period it missed.
class Timer : public QObject {
  Q_OBJECT

 public:
  explicit Timer(QObject* parent);

  std::int32_t period() const noexcept { return period_; }

  // Negative counts as 0. The same period changes nothing and keeps the rhythm; a different
  // one cancels the countdown and, if positive, starts a new one whose first tick comes one
  // period after this call.
  void setPeriod(std::int32_t milliseconds);

  // For tests and benchmarks: whether it runs, how many ticks it delivered, and how long
  // until the next one, in ms (-1 when stopped).
  bool running() const { return timer_.isActive(); }
  std::uint64_t ticks() const noexcept { return ticks_; }
  int remainingMs() const { return timer_.remainingTime(); }

 signals:
  void ticked();

 private:
  std::int32_t period_ = 0;
  std::uint64_t ticks_ = 0;
  QTimer timer_{this};
};

}  // namespace zq

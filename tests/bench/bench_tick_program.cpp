// The program as a per-tick benchmark subject: the real start-up sequence, the chaser started as
// a click on its button starts it, the window closed once the ring has moved as many times as
// asked. See tick_options.h; scripts/bench runs it beside its peers.
#include <QTimer>

#include "controls/timer.h"
#include "program/chaser.h"
#include "program/control_table.h"
#include "program_run.h"
#include "tick_options.h"

namespace {

// Counts the ticks it sees and closes the window after the last one.
class TickCounter : public QObject {
 public:
  TickCounter(zq::MainWindow& window, int ticks) : window_(window), ticks_(ticks) {}

  void counted() {
    if (ticks_ > 0 && ++seen_ == ticks_) {
      window_.close();
    }
  }

 private:
  zq::MainWindow& window_;
  int ticks_;
  int seen_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const zq::bench::TickOptions options = zq::bench::tickOptions(argc, argv);
  std::unique_ptr<TickCounter> counter;
  return zq::bench::runProgram([&](zq::MainWindow& window) {
    counter = std::make_unique<TickCounter>(window, options.ticks);
    if (options.idle) {
      auto* idle = new QTimer(&window);
      QObject::connect(idle, &QTimer::timeout, counter.get(), &TickCounter::counted);
      idle->start(100);
      return;
    }
    // Connected after the chaser's own handler: a tick is counted once its step is done.
    QObject::connect(window.timer(zq::names::kTimer), &zq::Timer::ticked, counter.get(),
                     &TickCounter::counted);
    QTimer::singleShot(0, &window, [] { zq::ToggleChaser(); });
  });
}

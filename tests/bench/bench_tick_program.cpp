// The program as a per-tick benchmark subject: the real start-up sequence, the chaser started as
// a click on its button starts it, the window closed once the ring has moved as many times as
// asked (a tick hides one panel). See tick_options.h; scripts/bench runs it beside its peers.
#include <QEvent>
#include <QTimer>

#include "app/main_window.h"
#include "app/program.h"
#include "illusion/chaser.h"
#include "illusion/draw_panel.h"
#include "support/fake_desktop.h"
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

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide && qobject_cast<zq::DrawPanel*>(watched) != nullptr) {
      counted();
    }
    return false;
  }

 private:
  zq::MainWindow& window_;
  int ticks_;
  int seen_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const zq::bench::TickOptions options = zq::bench::tickOptions(argc, argv);
  zq::testing::FakeDesktop desktop;
  zq::StartupProbe probe;
  probe.desktop = &desktop;
  std::unique_ptr<TickCounter> counter;
  probe.shown = [&](zq::MainWindow& window) {
    counter = std::make_unique<TickCounter>(window, options.ticks);
    if (options.idle) {
      auto* idle = new QTimer(&window);
      QObject::connect(idle, &QTimer::timeout, counter.get(), &TickCounter::counted);
      idle->start(100);
      return;
    }
    for (QWidget* child : window.findChildren<QWidget*>()) {
      child->installEventFilter(counter.get());
    }
    QTimer::singleShot(0, &window, [] { zq::ToggleChaser(); });
  };
  return zq::RunProgram(probe);
}
